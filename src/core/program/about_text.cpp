#include "core/program/about_text.h"

#include <QStringList>

QString aboutCaption(const QString& mainWindowCaption) {
    return QStringLiteral("About ") + mainWindowCaption;
}

QString aboutText() {
    return QStringList{QStringLiteral("Velmora+ , 2026 by the Velmora+ developers"),
                       QString(),
                       QStringLiteral("Contacts:"),
                       QStringLiteral("     Email:  ") + makerEmail(),
                       QStringLiteral("     Homepage: ") + makerHomepage(),
                       QString()}
        .join(u'\r');
}

QString makerEmail() {
    return QStringLiteral("velmora@example.org");
}

QString makerHomepage() {
    return QStringLiteral("https://velmora.example.org");
}
