#include "core/exchange/same_person.h"

#include "core/data/address_table.h"

#include <QHash>
#include <QSet>

namespace {

// A name as two people's copies spell it alike: blanks and case aside.
QString nameKey(const AddressRecord& r) {
    const QString name = (r.vn.simplified() + u'\n' + r.nn.simplified()).toCaseFolded();
    return name.trimmed().isEmpty() ? QString() : name;
}

QStringList itemsOf(const QString& field) {
    QStringList items;
    for (const QString& item : field.split(u';', Qt::SkipEmptyParts)) {
        if (!item.trimmed().isEmpty())
            items << item;
    }
    return items;
}

// An item without its label: "work: 030 1" -> "030 1".
QString valueOf(const QString& item) {
    const qsizetype colon = item.indexOf(u':');
    return (colon < 0 ? item : item.mid(colon + 1)).trimmed();
}

// What makes two numbers the same: their digits ("030 1234" and "0301234"), at least five.
QString phoneKey(const QString& item) {
    QString digits;
    for (QChar c : valueOf(item)) {
        if (c.isDigit())
            digits += c;
    }
    return digits.size() >= 5 ? digits : QString();
}

QString emailKey(const QString& item) {
    const QString address = valueOf(item).toCaseFolded();
    return address.contains(u'@') ? address : QString();
}

QSet<QString> keysOf(const QString& field, QString (*key)(const QString&)) {
    QSet<QString> keys;
    for (const QString& item : itemsOf(field)) {
        if (const QString k = key(item); !k.isEmpty())
            keys.insert(k);
    }
    return keys;
}

// The items of incoming the book's field lacks, appended to it; how many.
int addMissing(QString& field, const QString& incoming, QString (*key)(const QString&)) {
    QSet<QString> known = keysOf(field, key);
    QStringList items = itemsOf(field);
    int added = 0;
    for (const QString& item : itemsOf(incoming)) {
        const QString k = key(item);
        if (k.isEmpty() || known.contains(k))
            continue;
        known.insert(k);
        items << item;
        ++added;
    }
    if (added > 0)
        field = items.join(u';');
    return added;
}

// The book's entry with what incoming adds, where incoming is the same person and says
// nothing otherwise; nullopt where it is another person or differs.
std::optional<ImportPlan::Merge> mergeOf(int entry, const AddressRecord& book,
                                         const AddressRecord& incoming) {
    const QSet<QString> phones = keysOf(book.tel, phoneKey);
    const QSet<QString> emails = keysOf(book.email, emailKey);
    const bool inCommon = keysOf(incoming.tel, phoneKey).intersects(phones) ||
                          keysOf(incoming.email, emailKey).intersects(emails) ||
                          (!book.geb.isEmpty() && book.geb == incoming.geb);
    if (!inCommon)
        return std::nullopt;
    ImportPlan::Merge merge{entry, book, book, incoming};
    for (const auto field : AddressRecord::fields) {
        if (field == &AddressRecord::tel || field == &AddressRecord::email ||
            field == &AddressRecord::vn || field == &AddressRecord::nn)
            continue;
        const QString& theirs = incoming.*field;
        QString& ours = merge.merged.*field;
        if (theirs.isEmpty() || theirs == ours)
            continue;
        if (!ours.isEmpty())
            return std::nullopt; // it says something otherwise: an entry of its own
        ours = theirs;
    }
    merge.phones = addMissing(merge.merged.tel, incoming.tel, phoneKey);
    merge.emails = addMissing(merge.merged.email, incoming.email, emailKey);
    return merge;
}

} // namespace

void findSamePeople(const AddressTable& table, ImportPlan& plan) {
    if (plan.toAdd.isEmpty())
        return;
    QMultiHash<QString, int> byName;
    for (int i = 1; i <= table.count; ++i) {
        if (const QString key = nameKey(table[i].toRecord()); !key.isEmpty())
            byName.insert(key, i);
    }
    QSet<int> merged; // one merge into an entry: a second copy stays apart, said in the report
    QList<ImportPlan::NewEntry> rest;
    for (ImportPlan::NewEntry& added : plan.toAdd) {
        std::optional<ImportPlan::Merge> merge;
        // A picture the file carries goes with a new entry only.
        if (const QString key = nameKey(added.record); !key.isEmpty() && !added.picture) {
            for (auto it = byName.find(key); it != byName.end() && it.key() == key && !merge;
                 ++it) {
                if (!merged.contains(it.value()))
                    merge = mergeOf(it.value(), table[it.value()].toRecord(), added.record);
            }
        }
        if (merge) {
            merged.insert(merge->entry);
            plan.merges << std::move(*merge);
        } else {
            rest << std::move(added);
        }
    }
    plan.toAdd = std::move(rest);
}

void keepSamePeopleApart(const AddressTable& table, ImportPlan& plan) {
    int room = AddressTable::capacity - table.count - int(plan.toAdd.size());
    for (ImportPlan::Merge& merge : plan.merges) {
        if (room > 0) {
            plan.toAdd << ImportPlan::NewEntry{std::move(merge.incoming), std::nullopt};
            --room;
        } else {
            ++plan.overCapacity;
        }
    }
    plan.merges.clear();
}
