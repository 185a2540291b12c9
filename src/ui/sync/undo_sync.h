#pragma once

class MainView;
class UpdateForm;

// "Undo last sync...": after a question naming when, the book is put back as it was
// before the last sync that changed it, and written.
void undoLastSyncAsked(UpdateForm& state, MainView& view);
