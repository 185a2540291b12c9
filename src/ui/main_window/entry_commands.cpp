/*
 * Adds, removes and searches entries in the shared table and brings the list, the editor and the
 * status line after it. The three commands store the editor through neu2 before they move
 * table.current or change the table, since neu2 writes into whatever entry is current. After that
 * the table changes first and the list second, with table.current telling both which entry is
 * meant.
 */
#include "ui/main_window/entry_commands.h"

#include "core/main_window/search.h"
#include "core/main_window/table_edit.h"
#include "core/platform/platform.h"
#include "core/program/update_form.h"
#include "ui/editor/address_editor.h"
#include "ui/main_view/main_view.h"
#include "ui/main_window/entry_list.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

QString kTableFull() {
    return QCoreApplication::translate("EntryCommands", "No more entries possible!");
}
QString kReallyRemove() {
    return QCoreApplication::translate("EntryCommands", "Do you really wanna remove the address?");
}
QString kRemoveCaption() {
    return QCoreApplication::translate("EntryCommands", "Deletetion");
}
QString kSearchPrompt() {
    return QCoreApplication::translate("EntryCommands", "Please enter a keyword to search for!");
}
QString kSearchCaption() {
    return QCoreApplication::translate("EntryCommands", "Search");
}
QString kContinue() {
    return QCoreApplication::translate("EntryCommands", "Continue?");
}

} // namespace

void EntryCommands::selectLine(int entry) {
    list.setCurrentRow(entry - 1);
}

QRect EntryCommands::foundEntryArea() const {
    // The list and the editor's fields have coordinates of their own, so the rectangles are turned
    // into screen coordinates before they are united.
    const auto onScreen = [](const QWidget* widget, const QRect& rect) {
        return QRect(widget->mapToGlobal(rect.topLeft()), rect.size());
    };
    QRect area =
        onScreen(editor.vn, editor.vn->rect()).united(onScreen(editor.nn, editor.nn->rect()));
    if (list.currentRow() >= 0)
        area = area.united(onScreen(list.viewport(), list.lineRect(list.currentRow())));
    return area;
}

void EntryCommands::add() {
    AddressTable& table = state.table;
    table.dataChanged = true;
    view.neu2();
    if (table.count >= AddressTable::capacity) {
        state.platform.messageBox(kTableFull(), Platform::Buttons::Ok, applicationTitle);
        return;
    }
    // From here on table.current is taken as the new entry: if it is 4, the empty line goes in at
    // row 3.
    insertBlankAfterCurrent(table);
    view.statbar();
    list.insertLine(table.current - 1, QString());
    view.inform();
    selectLine(table.current);
}

void EntryCommands::remove() {
    AddressTable& table = state.table;
    table.dataChanged = true;
    view.neu2();
    if (state.platform.messageBox(kReallyRemove(), Platform::Buttons::YesNo, kRemoveCaption()) !=
        Platform::Answer::Yes)
        return;
    // A pending Move was for the entry that is going away.
    view.cancelMove();
    // Noted before removeCurrentEntry, which may change table.current.
    const int removedLine = table.current - 1;
    const bool onlyEntry = table.count <= 1;
    removeCurrentEntry(table);
    if (!onlyEntry) {
        {
            // Taking the line out is no selection of the user's.
            const QSignalBlocker quiet(&list);
            list.removeLine(removedLine);
        }
        selectLine(table.current);
    }
    // Called outright, as selectLine raises no signal when the wanted row is current already.
    view.inform();
}

void EntryCommands::search() {
    view.neu2();
    const QString keyword = state.platform.inputBox(kSearchPrompt(), kSearchCaption(), QString());
    if (keyword.isEmpty())
        return;
    const QList<int> hits = searchHits(state.table, keyword);
    const int n = int(hits.size());
    for (int k = 1; k <= n; ++k) {
        state.table.current = hits[k - 1];
        selectLine(state.table.current);
        view.inform();
        // With three hits the question comes after the first and the second; the third stays on
        // show without one. The area is worked out after the line was selected, so it belongs to
        // the hit on show.
        if (k < n && state.platform.messageBoxBeside(kContinue(), Platform::Buttons::YesNo,
                                                     hitCaption(k, n, keyword),
                                                     foundEntryArea()) != Platform::Answer::Yes)
            return;
    }
}
