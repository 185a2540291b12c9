/*
 * Merges two versions of an address entry against the one both sides last shared, and compares
 * entries and item lists. mergeEntry runs one Merger over the record: part() settles a group of
 * fields as a whole, items() settles a phone or e-mail list after align() has paired each side's
 * items with the base's. Both add clashes to one conflict list, and a clash's position there picks
 * its answer from takeTheirs. No state outlives a call, so merging the same records again finds
 * the same conflicts in the same order.
 */
#include "core/sync/sync_merge.h"

#include <QCoreApplication>

#include <algorithm>
#include <optional>

namespace {

using R = AddressRecord;

// Kept items are not trimmed: "a;; b" gives "a" and " b", which differ as text from "a" and "b".
QStringList itemsOf(const QString& field) {
    QStringList items = field.split(u';');
    items.removeIf([](const QString& item) { return item.trimmed().isEmpty(); });
    return items;
}

// What tells one item from another whatever its label: a phone's digits, an address in
// lower case. "mobile: 0170 12-34" and "0170 1234" are one number.
QString itemKey(const QString& item, bool phone) {
    if (phone) {
        const qsizetype colon = item.lastIndexOf(QStringLiteral(": "));
        const QStringView number = colon >= 0 ? QStringView(item).mid(colon + 2) : item;
        QString digits;
        for (QChar c : number) {
            if (c.isDigit() || c == u'+')
                digits += c;
        }
        // Without this fallback all items lacking a digit or plus would share an empty key and
        // pair with one another.
        return digits.isEmpty() ? number.trimmed().toString() : digits;
    }
    const qsizetype colon = item.lastIndexOf(u':');
    return (colon >= 0 ? item.mid(colon + 1) : item).trimmed().toLower();
}

// How one side's items stand to the base's: for each base item the side's item it became
// (the same, relabelled or edited), or -1 where it went; the side's items that are new.
struct Alignment {
    QList<int> sideOf;
    QList<bool> isNew;
};

// Pairs in three passes, the surest first, using each side item at most once, so duplicates pair
// one to one. Base "a;b" against side "b;c": b finds b by its text, then a and c are left over and
// count as an edit, so sideOf is {1, 0} and nothing is new.
Alignment align(const QStringList& base, const QStringList& side, bool phone) {
    Alignment a{QList<int>(base.size(), -1), QList<bool>(side.size(), true)};
    const auto pair = [&](const auto& same) {
        for (qsizetype b = 0; b < base.size(); ++b) {
            for (qsizetype s = 0; s < side.size() && a.sideOf[b] < 0; ++s) {
                if (a.isNew[s] && same(base[b], side[s])) {
                    a.sideOf[b] = int(s);
                    a.isNew[s] = false;
                }
            }
        }
    };
    // Exact texts go first over the whole base, so an unchanged item cannot lose its partner to a
    // relabelled one with the same number.
    pair([](const QString& x, const QString& y) { return x == y; });
    pair(
        [&](const QString& x, const QString& y) { return itemKey(x, phone) == itemKey(y, phone); });
    // What is left on both sides, in order: an item edited in place.
    qsizetype s = 0;
    for (qsizetype b = 0; b < base.size(); ++b) {
        if (a.sideOf[b] >= 0)
            continue;
        while (s < side.size() && !a.isNew[s])
            ++s;
        if (s == side.size())
            break;
        a.sideOf[b] = int(s);
        a.isNew[s++] = false;
    }
    return a;
}

class Merger {
public:
    // Both lists are held by reference and must outlive the Merger; conflicts must start empty, as
    // its size numbers them.
    Merger(const QList<bool>& takeTheirs, QList<PartConflict>& conflicts)
        : m_takeTheirs(takeTheirs), m_conflicts(conflicts) {}

    // One part of fields: the side that changed it, or this book's or the server's as the
    // person chose.
    void part(EntryPart which, const R* base, const R& ours, const R& theirs, R& out,
              std::initializer_list<QString R::*> fields, QStringView separator) {
        const auto same = [&](const R& x, const R& y) {
            return std::all_of(fields.begin(), fields.end(), [&](auto f) { return x.*f == y.*f; });
        };
        const auto empty = [&](const R& x) {
            return std::all_of(fields.begin(), fields.end(),
                               [&](auto f) { return (x.*f).isEmpty(); });
        };
        // The fields are taken together, never mixed: with base "Ann Lee", "Anna Lee" here and
        // "Ann Li" there are a conflict, although different fields changed.
        bool theirsWins = false;
        if (!same(ours, theirs)) {
            const bool oursAsBefore = base ? same(ours, *base) : empty(ours);
            const bool theirsAsBefore = base ? same(theirs, *base) : empty(theirs);
            if (oursAsBefore)
                theirsWins = true;
            else if (!theirsAsBefore)
                theirsWins = conflict(which, joined(ours, fields, separator),
                                      joined(theirs, fields, separator));
        }
        const R* take = theirsWins ? &theirs : &ours;
        for (auto f : fields)
            out.*f = take->*f;
    }

    // A phone or e-mail list, item by item.
    QString items(EntryPart which, const QString* base, const QString& ours,
                  const QString& theirs) {
        const bool phone = which == EntryPart::Phone;
        const QStringList b = base ? itemsOf(*base) : QStringList();
        const QStringList o = itemsOf(ours);
        const QStringList t = itemsOf(theirs);
        const Alignment ao = align(b, o, phone);
        const Alignment at = align(b, t, phone);
        QStringList out;
        QList<std::optional<QString>> fate(b.size()); // what base item i becomes, nullopt: gone
        for (qsizetype i = 0; i < b.size(); ++i) {
            const std::optional<QString> mine =
                ao.sideOf[i] >= 0 ? std::optional<QString>(o[ao.sideOf[i]]) : std::nullopt;
            const std::optional<QString> yours =
                at.sideOf[i] >= 0 ? std::optional<QString>(t[at.sideOf[i]]) : std::nullopt;
            // Labels count here, so a relabelled number is a change. An item unchanged here takes
            // the server's fate, even nullopt: removed there, it goes here too. The test mine ==
            // yours also covers removal on both sides.
            if (mine == b[i])
                fate[i] = yours;
            else if (yours == b[i] || mine == yours)
                fate[i] = mine;
            else if (!mine || !yours) // edited on one side, removed on the other: kept
                fate[i] = mine ? mine : yours;
            else
                fate[i] = conflict(which, *mine, *yours) ? yours : mine;
        }
        // This book's order; what became of an item stands where the item stands here.
        QList<bool> placed(b.size(), false);
        for (qsizetype s = 0; s < o.size(); ++s) {
            const auto from = std::find(ao.sideOf.cbegin(), ao.sideOf.cend(), int(s));
            if (from == ao.sideOf.cend()) {
                out << o[s]; // new here
                continue;
            }
            const qsizetype i = from - ao.sideOf.cbegin();
            placed[i] = true;
            if (fate[i])
                out << *fate[i];
        }
        // Left over with a fate are items removed here but edited on the server; having no place
        // in this book's order, they follow its items.
        for (qsizetype i = 0; i < b.size(); ++i) {
            if (!placed[i] && fate[i])
                out << *fate[i];
        }
        // Comparing keys keeps a number from being added twice: without a base, "mobile: 0170
        // 12-34" here and "0170 1234;555" there add only 555. Each added key joins the list, so
        // repeats among the server's new items drop out too.
        QStringList keys;
        for (const QString& item : out)
            keys << itemKey(item, phone);
        for (qsizetype s = 0; s < t.size(); ++s) {
            if (at.isNew[s] && !keys.contains(itemKey(t[s], phone))) {
                out << t[s]; // new on the server
                keys << itemKey(t[s], phone);
            }
        }
        // Nothing taken from the server: the field stays as this book spells it.
        return sameItems(out.join(u';'), ours) && out.size() == o.size() ? ours : out.join(u';');
    }

private:
    // Records a conflict; whether the server's side is taken.
    bool conflict(EntryPart which, const QString& here, const QString& there) {
        // The size before the append is this conflict's index. Beyond the end of takeTheirs this
        // book's side stays: with {true}, conflict 0 takes the server's and conflict 1 does not.
        const auto index = m_conflicts.size();
        m_conflicts << PartConflict{which, here, there};
        return index < m_takeTheirs.size() && m_takeTheirs[index];
    }

    static QString joined(const R& r, std::initializer_list<QString R::*> fields,
                          QStringView separator) {
        QStringList texts;
        for (auto f : fields) {
            // Skipping empty fields avoids stray separators; if all are empty, so is the text,
            // which stands for a removed part.
            if (!(r.*f).isEmpty())
                texts << r.*f;
        }
        return texts.join(separator);
    }

    const QList<bool>& m_takeTheirs;
    QList<PartConflict>& m_conflicts;
};

QString namePart(const QString& text) {
    return text.simplified().toCaseFolded();
}

} // namespace

QString partName(EntryPart part) {
    switch (part) {
    case EntryPart::Name:
        return QCoreApplication::translate("SyncMerge", "name");
    case EntryPart::Phone:
        return QCoreApplication::translate("SyncMerge", "phone");
    case EntryPart::Email:
        return QCoreApplication::translate("SyncMerge", "e-mail");
    case EntryPart::Address:
        return QCoreApplication::translate("SyncMerge", "address");
    case EntryPart::Birthday:
        return QCoreApplication::translate("SyncMerge", "birthday");
    case EntryPart::Note:
        return QCoreApplication::translate("SyncMerge", "information");
    case EntryPart::Homepage:
        return QCoreApplication::translate("SyncMerge", "homepage");
    case EntryPart::Picture:
        return QCoreApplication::translate("SyncMerge", "picture");
    }
    return {};
}

EntryMerge mergeEntry(const AddressRecord* base, const AddressRecord& ours,
                      const AddressRecord& theirs, const QList<bool>& takeTheirs) {
    EntryMerge result;
    Merger m(takeTheirs, result.conflicts);
    R& out = result.merged;
    // The order of these calls numbers the conflicts: if only phone and note clash, one each,
    // {false, true} keeps this book's phone and takes the server's note. A field no call covers
    // would be missing from the merged record.
    m.part(EntryPart::Name, base, ours, theirs, out, {&R::vn, &R::nn}, u" ");
    out.tel = m.items(EntryPart::Phone, base ? &base->tel : nullptr, ours.tel, theirs.tel);
    out.email = m.items(EntryPart::Email, base ? &base->email : nullptr, ours.email, theirs.email);
    m.part(EntryPart::Address, base, ours, theirs, out, {&R::str, &R::ort, &R::land}, u", ");
    m.part(EntryPart::Birthday, base, ours, theirs, out, {&R::geb}, u"");
    m.part(EntryPart::Note, base, ours, theirs, out, {&R::info}, u"");
    m.part(EntryPart::Homepage, base, ours, theirs, out, {&R::url}, u"");
    m.part(EntryPart::Picture, base, ours, theirs, out, {&R::bild}, u"");
    return result;
}

bool sameItems(const QString& a, const QString& b) {
    if (a == b)
        return true;
    QStringList x = itemsOf(a);
    QStringList y = itemsOf(b);
    if (x.size() != y.size())
        return false;
    // Sorting drops the order but not the repeats: "a;a;b" still differs from "a;b;b".
    x.sort();
    y.sort();
    return x == y;
}

bool sameEntry(const AddressRecord& a, const AddressRecord& b) {
    for (auto field : AddressRecord::fields) {
        const bool list = field == &R::tel || field == &R::email;
        if (list ? !sameItems(a.*field, b.*field) : a.*field != b.*field)
            return false;
    }
    return true;
}

bool samePerson(const AddressRecord& a, const AddressRecord& b) {
    // Joined before folding, so it does not matter where a name splits between vn and nn. Entries
    // without a name never match, whatever else they share.
    const QString name = namePart(a.vn + u' ' + a.nn);
    if (name.isEmpty() || name != namePart(b.vn + u' ' + b.nn))
        return false;
    if (!a.geb.isEmpty() && a.geb == b.geb)
        return true;
    for (const auto& [field, isPhone] : {std::pair{&R::tel, true}, std::pair{&R::email, false}}) {
        const QStringList theirs = itemsOf(b.*field);
        // A plain copy, because lambdas could not capture structured bindings before C++20.
        const bool phone = isPhone;
        for (const QString& item : itemsOf(a.*field)) {
            const QString key = itemKey(item, phone);
            if (std::any_of(theirs.cbegin(), theirs.cend(),
                            [&](const QString& other) { return itemKey(other, phone) == key; }))
                return true;
        }
    }
    return false;
}
