/*
 * Loads Qt's and the program's translations independently, so either can be missing without
 * stopping the other.
 */
#include "core/program/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool installTranslations(QCoreApplication& app, const QLocale& locale) {
    // The application owns an installed translator as its child; one that loads nothing is deleted
    // at once.
    auto* qt = new QTranslator(&app);
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    // Installed last, so Qt searches it before its own texts.
    auto* own = new QTranslator(&app);
    if (own->load(locale, QStringLiteral("velmora"), QStringLiteral("_"),
                  QStringLiteral(":/i18n"))) {
        QCoreApplication::installTranslator(own);
        return true;
    }
    delete own;
    return false;
}

bool installTranslations(QCoreApplication& app) {
    return installTranslations(app, QLocale());
}
