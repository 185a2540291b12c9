#pragma once

#include "core/vcard/vcard.h"

#include <QByteArrayView>
#include <QList>

#include <functional>

// Reading vCard files of versions 2.1, 3.0 and 4.0: many cards a file, folded lines,
// QUOTED-PRINTABLE and CHARSET (2.1), grouped properties, parameters in every spelling
// the versions allow. It never fails as a whole: what it cannot read it reports.
struct VCardReadResult {
    struct Refusal {
        int line = 0; // where the card begins, from 1
        QString name; // its FN where one was read, else empty
        QString reason;
    };
    QList<VCard> cards;
    QList<Refusal> refused;
    QList<Refusal> cutCards; // cards without END:VCARD, read up to the next card
    QList<Refusal> nested;   // cards inside cards (2.1 AGENT), named but not read
    int unreadableLines = 0; // lines inside cards that are no property
    QString encoding;        // how the file was read when not UTF-8 (a byte-order mark)
};

VCardReadResult readVCards(QByteArrayView bytes);
// The same, handing each card over as soon as it is read (result.cards stays empty); the
// card is valid only during the call.
void readVCards(QByteArrayView bytes, const std::function<void(const VCard&)>& onCard,
                VCardReadResult& result);
