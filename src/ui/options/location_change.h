#pragma once

class UpdateForm;
class MainView;

// Lets the user choose another existing data file and either read it in now or write the
// data in memory into it later; both make it the data file from now on. Returns whether
// the data file changed.
bool changeDataFileLocation(UpdateForm& state, MainView& window);
