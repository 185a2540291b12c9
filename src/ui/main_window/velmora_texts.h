/*
 * Supplies the main window's captions, tooltips and messages, each looked up through
 * QCoreApplication::translate under the context "Velmora" at the moment of the call. The English
 * literal is both the lookup key and the fallback, so a changed literal finds its translation
 * again only when the catalogue carries the same wording. A translator has to be installed before
 * the call; a text already handed to a widget does not follow a later change of language.
 */
#pragma once

#include <QCoreApplication>
#include <QString>

// The main window's own texts, in the person's language (the English is the source).
namespace velmora_texts {

// The dot and both spaces belong to the text: set between 3 and 120 it reads "3. of 120".
inline QString statusOf() {
    return QCoreApplication::translate("Velmora", ". of ");
}
// The leading space lets it follow a number directly, as in "120 entries"; a translation has to
// keep it.
inline QString statusEntries() {
    return QCoreApplication::translate("Velmora", " entries");
}
// Also starts with a space, so it can be appended to a finished status text as it stands.
inline QString dataChangedMark() {
    return QCoreApplication::translate("Velmora", " (data changed)");
}
inline QString alreadyRunning() {
    return QCoreApplication::translate("Velmora", "Program is already running!");
}

inline QString tipAdd() {
    return QCoreApplication::translate("Velmora", "add entry (after the selected one)");
}
inline QString tipRemove() {
    return QCoreApplication::translate("Velmora", "remove selected entry");
}
inline QString tipSearch() {
    return QCoreApplication::translate("Velmora", "Search");
}
inline QString tipMenu() {
    return QCoreApplication::translate("Velmora", "Menue");
}
inline QString tipExit() {
    return QCoreApplication::translate("Velmora", "EXIT");
}

inline QString menuSaveData() {
    return QCoreApplication::translate("Velmora", "Save data");
}
inline QString menuExitWithoutSaving() {
    return QCoreApplication::translate("Velmora", "Exit without saving");
}
inline QString menuExit() {
    return QCoreApplication::translate("Velmora", "EXIT (and save)");
}
// In a menu the ampersand makes the next letter the access key and is not shown; a translation
// sets its own.
inline QString menuInfo() {
    return QCoreApplication::translate("Velmora", "&Info");
}
inline QString menuHelp() {
    return QCoreApplication::translate("Velmora", "Help");
}

inline QString menuBirthdayChecker() {
    return QCoreApplication::translate("Velmora", "Birthday Checker");
}
inline QString menuSort() {
    return QCoreApplication::translate("Velmora", "Sort list");
}
inline QString menuDelete() {
    return QCoreApplication::translate("Velmora", "Delete");
}
inline QString menuShowInList() {
    return QCoreApplication::translate("Velmora", "Show in list");
}
inline QString menuAllInList() {
    return QCoreApplication::translate("Velmora", "All addresses in list");
}
// Carries an access key too, so its letter should differ from the others in the same menu.
inline QString menuOptions() {
    return QCoreApplication::translate("Velmora", "&Options");
}
inline QString menuMove() {
    return QCoreApplication::translate("Velmora", "Move");
}
inline QString moveBehind() {
    return QCoreApplication::translate("Velmora", "...behind which entry?");
}

// Added after the menu's own entries, apart from them.
inline QString menuImportVCards() {
    return QCoreApplication::translate("Velmora", "Import vCards...");
}
inline QString menuExportAllVCards() {
    return QCoreApplication::translate("Velmora", "Export all as vCards...");
}
inline QString menuExportOneVCard() {
    return QCoreApplication::translate("Velmora", "Export this entry as vCard...");
}
inline QString menuImportCsv() {
    return QCoreApplication::translate("Velmora", "Import CSV...");
}
inline QString menuExportCsv() {
    return QCoreApplication::translate("Velmora", "Export all as CSV...");
}
inline QString menuLoginCheck() {
    return QCoreApplication::translate("Velmora", "Check birthdays at login");
}
inline QString menuSync() {
    return QCoreApplication::translate("Velmora", "Sync with server...");
}
inline QString menuUndoSync() {
    return QCoreApplication::translate("Velmora", "Undo last sync...");
}

// The user guide in the person's language: the German one is "velmora-help.de.html".
inline QString helpFileName() {
    // Only a bare file name comes back, without a folder. With no translation loaded it is the
    // English guide's name.
    return QCoreApplication::translate("Velmora", "velmora-help.html");
}

} // namespace velmora_texts
