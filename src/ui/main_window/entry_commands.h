#pragma once

#include <QRect>

class AddressEditor;
class EntryList;
class MainView;
class UpdateForm;

// Adding, removing and searching entries from the main window: the table changes and
// the list, the editor and the status line follow.
class EntryCommands {
public:
    EntryCommands(UpdateForm& programState, MainView& mainView, EntryList& addressList,
                  const AddressEditor& entryEditor)
        : state(programState), view(mainView), list(addressList), editor(entryEditor) {}

    // Adds a blank entry directly after the selected one.
    void add();
    // Removes the selected entry after asking.
    void remove();
    // Asks for a keyword and steps through the entries that hold it.
    void search();

private:
    void selectLine(int entry);
    // Where the found entry shows: its name fields and its list line, on the screen.
    QRect foundEntryArea() const;

    UpdateForm& state;
    MainView& view;
    EntryList& list;
    const AddressEditor& editor;
};
