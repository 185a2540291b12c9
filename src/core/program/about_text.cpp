/*
 * Puts the About box's strings together anew at each call, so they follow the translator installed
 * at that moment.
 */
#include "core/program/about_text.h"

#include "core/data/welcome_entry.h"

#include <QCoreApplication>
#include <QStringList>

QString aboutCaption(const QString& mainWindowCaption) {
    return QCoreApplication::translate("AboutText", "About ") + mainWindowCaption;
}

QString aboutText() {
    // The empty strings count: one gives the blank line before the contacts, the last makes the
    // text end with a separator.
    return QStringList{
        QCoreApplication::translate("AboutText", "Velmora+ , 2026 by the Velmora+ developers"),
        QString(),
        QCoreApplication::translate("AboutText", "Contacts:"),
        QCoreApplication::translate("AboutText", "     Email:  ") + makerEmail(),
        QCoreApplication::translate("AboutText", "     Homepage: ") + makerHomepage(),
        QString()}
        .join(u'\r');
}
