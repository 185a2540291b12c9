#pragma once

#include <QString>

// The main window's own texts.
namespace velmora_texts {

inline const QString statusOf = QStringLiteral(". of ");
inline const QString statusEntries = QStringLiteral(" entries");
inline const QString dataChangedMark = QStringLiteral(" (data changed)");
inline const QString alreadyRunning = QStringLiteral("Program is already running!");

inline const QString tipAdd = QStringLiteral("add entry (after the selected one)");
inline const QString tipRemove = QStringLiteral("remove selected entry");
inline const QString tipSearch = QStringLiteral("Search");
inline const QString tipMenu = QStringLiteral("Menue");
inline const QString tipExit = QStringLiteral("EXIT");

inline const QString menuSaveData = QStringLiteral("Save data");
inline const QString menuExitWithoutSaving = QStringLiteral("Exit without saving");
inline const QString menuExit = QStringLiteral("EXIT (and save)");
inline const QString menuInfo = QStringLiteral("&Info");
inline const QString menuHelp = QStringLiteral("Help");

inline const QString menuBirthdayChecker = QStringLiteral("Birthday Checker");
inline const QString menuSort = QStringLiteral("Sort list");
inline const QString menuDelete = QStringLiteral("Delete");
inline const QString menuShowInList = QStringLiteral("Show in list");
inline const QString menuAllInList = QStringLiteral("All addresses in list");
inline const QString menuOptions = QStringLiteral("&Options");
inline const QString menuMove = QStringLiteral("Move");
inline const QString moveBehind = QStringLiteral("...behind which entry?");

// Added after the menu's own entries, apart from them.
inline const QString menuImportVCards = QStringLiteral("Import vCards...");
inline const QString menuExportAllVCards = QStringLiteral("Export all as vCards...");
inline const QString menuExportOneVCard = QStringLiteral("Export this entry as vCard...");
inline const QString menuImportCsv = QStringLiteral("Import CSV...");
inline const QString menuExportCsv = QStringLiteral("Export all as CSV...");
inline const QString menuLoginCheck = QStringLiteral("Check birthdays at login");
inline const QString menuSync = QStringLiteral("Sync with server...");
inline const QString menuUndoSync = QStringLiteral("Undo last sync...");

inline const QString helpFileName = QStringLiteral("velmora-help.html");

} // namespace velmora_texts
