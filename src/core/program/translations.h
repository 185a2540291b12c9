#pragma once

class QCoreApplication;
class QLocale;

// Installs the texts in the language of the locale given (by default the person's, from
// LC_ALL, LC_MESSAGES or LANG): the program's own, built in as ":/i18n/velmora_<lang>.qm",
// and Qt's (the buttons of its dialogs). Where there is no translation the English source
// texts stay. Returns whether the program's own texts were found in that language.
bool installTranslations(QCoreApplication& app, const QLocale& locale);
bool installTranslations(QCoreApplication& app);
