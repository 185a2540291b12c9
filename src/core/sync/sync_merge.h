#pragma once

#include "core/data/address_record.h"

#include <QList>
#include <QString>

// Merging an entry with its card, part by part: the name, each phone, each e-mail address,
// the address, the birthday, the note, the homepage and the picture. What changed on one
// side only since the last sync is taken; the same change on both sides is none; the order
// of phones and e-mail addresses is no change. Only a part changed differently on both
// sides is a conflict, which the person decides.

enum class EntryPart { Name, Phone, Email, Address, Birthday, Note, Homepage, Picture };

// The part as the person reads it: "name", "phone"...
QString partName(EntryPart part);

struct PartConflict {
    EntryPart part;
    QString here;  // this book's text ("Ann Lee", one phone, the address on one line)
    QString there; // the server's; an empty text: removed on that side
};

struct EntryMerge {
    AddressRecord merged; // both sides' changes, each conflict as chosen (this book's unless)
    QList<PartConflict> conflicts;
};

// base: the entry as both sides had it at the last sync; nullptr when there is none (a
// first sync pairing an entry with a card), where a part empty on one side takes the
// other's and the phones and e-mail addresses of both are kept. takeTheirs[i], when
// given, chooses the server's side of conflict i.
EntryMerge mergeEntry(const AddressRecord* base, const AddressRecord& ours,
                      const AddressRecord& theirs, const QList<bool>& takeTheirs = {});

// Whether two versions of an entry say the same, the order of their phones and e-mail
// addresses aside.
bool sameEntry(const AddressRecord& a, const AddressRecord& b);

// Whether a phone or e-mail list holds the same items, in any order.
bool sameItems(const QString& a, const QString& b);

// Whether two entries are the same person as a person would tell: the same name, and a
// phone, an e-mail address or the birthday in common.
bool samePerson(const AddressRecord& a, const AddressRecord& b);
