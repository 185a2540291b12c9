#pragma once

#include "core/data/settings.h"

#include <QString>
#include <QtGlobal>

// When the editor's contact buttons may be pressed.

// "&Phone #" by the entry's phone field: a number and a modem port.
inline bool phoneFieldRule(const QString& tel, quint8 comPort) {
    return !tel.isEmpty() && comPort != 0;
}

// "&Phone #" when an entry is shown: a modem port, numbers or not.
inline bool phoneEntryRule(quint8 comPort) {
    return comPort != 0;
}

// "&Email" by the e-mail combo's text: something with "@", and internet access on.
inline bool emailRule(const QString& emailText, qint16 internetAccess) {
    return !emailText.isEmpty() && emailText.contains(u'@') && flagIsTrue(internetAccess);
}

// "&Homepage" by the homepage text: something with ".", and internet access on.
inline bool homepageRule(const QString& url, qint16 internetAccess) {
    return !url.isEmpty() && url.contains(u'.') && flagIsTrue(internetAccess);
}
