#pragma once

class UpdateForm;
class MainView;

// Writes one entry (Nummer) or all entries (0) to the listing file in the data folder,
// in the form the user picks, and opens it in the desktop's text viewer.
void liste(UpdateForm& state, MainView& window, int Nummer);
