#pragma once

#include "core/data/address_record.h"

class QString;
class QWidget;

// What the other windows (birthday checker, sort dialog, options, listing, exchange,
// sync) may do with the main window. They see this and nothing of its widgets, the
// editor's neither; the main window implements it.
class MainView {
public:
    // The window itself: the parent of the others, shown, raised and activated by them.
    virtual QWidget& widget() = 0;
    // Whether the editor holds edits not stored into the entry shown yet.
    virtual bool hasUnstoredEdits() const = 0;
    // Entry current as storing the editor now would make it.
    virtual AddressRecord typedEntry() const = 0;
    // The editor follows the options again: the e-mail and homepage buttons (internet
    // access) and the phone field (dialling).
    virtual void applyOptions() = 0;

    // Stores the editor into entry current and its list line (neu2).
    virtual void neu2() = 0;
    // Shows entry current in the editor and refreshes the status line (inform).
    virtual void inform() = 0;
    // Rebuilds the list from the table and shows entry current.
    virtual void fillList() = 0;
    // Rewrites the list lines from the table where they differ, keeping the selection and
    // the scroll position; the editor shows entry current again unless it holds edits not
    // stored yet, where only the fields not typed in follow the entry. For changes the
    // person did not make (a sync that ran by itself).
    virtual void refreshList() = 0;
    // Rewrites the status line and marks the caption once data changed.
    virtual void statbar() = 0;

    // Selects the list line of entry n (counted from 1) and shows that entry.
    virtual void showEntry(int entry) = 0;
    // Rewrites the list line of entry n from the text given.
    virtual void setListLine(int entry, const QString& text) = 0;
    // The entry whose list line is selected; 0 when none is.
    virtual int selectedEntry() const = 0;
    // Gives the keyboard focus to the address list.
    virtual void focusList() = 0;
    // Ends a pending Move without moving anything.
    virtual void cancelMove() = 0;

protected:
    ~MainView() = default;
};
