/*
 * Works out what an import would add to the address book and later carries that plan out. The
 * planner takes entries one at a time, sorts out empty ones, duplicates and those without room,
 * and writes the rest into the caller's plan without touching the table. applyImport() then
 * changes the table, checking again whatever the plan assumed about it. Entries should pass
 * through fitForDataFile() first, as the planner reports the marks it sets.
 */
#include "core/exchange/import_plan.h"

#include "core/data/address_table.h"
#include "core/data/atomic_file.h"
#include "core/data/codepage.h"
#include "core/data/data_file.h"
#include "core/data/record_hash.h"
#include "core/data/storable_text.h"
#include "core/data/welcome_entry.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMultiHash>

#include <algorithm>

// The entries of the book and those the plan adds, found by their content: an index
// from 1 names an entry of the book, one below 1 the plan's entry -index.
class ImportPlanner::Known {
public:
    // Both lists are held by reference and found by position, so while the planner is in use the
    // table must stay as it is and toAdd may only grow at its end.
    Known(const AddressTable& table, const QList<ImportPlan::NewEntry>& toAdd)
        : m_table(table), m_toAdd(toAdd) {
        m_byHash.reserve(table.count + 1024);
        for (int i = 1; i <= table.count; ++i)
            m_byHash.insert(recordHash(table[i]), i);
    }
    // The hash only narrows the search; equal hashes can belong to different records, so the
    // records themselves decide.
    bool contains(const AddressRecord& record, size_t hash) const {
        for (auto it = m_byHash.find(hash); it != m_byHash.end() && it.key() == hash; ++it) {
            // For example, 3 is table[3], 0 is the plan's first entry and -2 its third.
            const int index = it.value();
            if (index >= 1 ? m_table[index] == record : m_toAdd[-index].record == record)
                return true;
        }
        return false;
    }
    // The plan's latest entry.
    void addLastPlanned(size_t hash) { m_byHash.insert(hash, -int(m_toAdd.size() - 1)); }

private:
    const AddressTable& m_table;
    const QList<ImportPlan::NewEntry>& m_toAdd;
    QMultiHash<size_t, int> m_byHash;
};

namespace {

// Every field made storable; true when anything had to change.
bool makeStorable(AddressRecord& r) {
    bool changed = false;
    for (auto field : AddressRecord::fields) {
        const QString& text = r.*field;
        if (std::all_of(text.cbegin(), text.cend(), [](QChar c) {
                return c.unicode() < 0x80 || windows1252Holds(c.unicode());
            }))
            continue; // most texts fit as they are: no copy
        const StorableText storable = storableText(text);
        if (storable.changed()) {
            r.*field = storable.text;
            changed = true;
        }
    }
    return changed;
}

// Whether the file at path holds bytes. Only a plain file of that very size is read, so
// that a device, a pipe or a huge file named in a card is never opened.
bool fileHolds(const QString& path, const QByteArray& bytes) {
    const QFileInfo info(path);
    if (!info.isFile() || info.size() != bytes.size())
        return false;
    QFile file(path);
    // Asking for one byte more than expected makes a file that has grown since the size check
    // compare as different.
    return file.open(QIODevice::ReadOnly) && file.read(bytes.size() + 1) == bytes;
}

} // namespace

void fitForDataFile(ImportedEntry& entry) {
    // Characters come first, so that the cut measures the text as it will be stored.
    entry.unstorable = makeStorable(entry.record);
    entry.shortened = cutFieldsToLength(entry.record);
}

QString readImportFile(const QString& path, QByteArray& bytes, const QString& tooLarge) {
    constexpr qint64 most = 256LL * 1024 * 1024;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    // Bounded by what is read, not by the size the file claims (a device claims none).
    bytes.clear();
    // The claimed size serves only as a hint for the reservation, capped at the limit.
    bytes.reserve(qsizetype(std::min(file.size(), most)));
    for (;;) {
        const QByteArray chunk = file.read(qint64{1} << 20);
        if (chunk.isEmpty())
            break;
        bytes += chunk;
        // Tested after each chunk of 1 MB, so bytes passes the limit by one chunk at most; a file
        // of exactly 256 MB is still accepted.
        if (bytes.size() > most) {
            bytes.clear();
            bytes.squeeze();
            return tooLarge;
        }
    }
    // read() returns nothing at the end of the file and on a failure alike; only error() tells
    // them apart.
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    return {};
}

QString keepPicture(const QString& path, const QByteArray& bytes) {
    if (fileHolds(path, bytes))
        return {}; // the same picture is there already
    return replaceFileAtomically(path, [&](QIODevice& out) { return writeAll(out, bytes); });
}

namespace {

bool onlyWelcome(const AddressTable& table) {
    return table.count == 1 && table[1] == welcomeEntry();
}

} // namespace

ImportPlanner::ImportPlanner(const AddressTable& table, ImportPlan& plan, qsizetype expected)
    : m_plan(plan), m_room(AddressTable::capacity - table.count),
      m_welcomeAlone(onlyWelcome(table)) {
    // With the welcome entry alone, the room is the full capacity rather than one less.
    if (m_welcomeAlone)
        ++m_room; // its place, should the file need it
    plan.toAdd.reserve(std::min<qsizetype>(m_room, expected));
    m_known = std::make_unique<Known>(table, plan.toAdd);
}

ImportPlanner::~ImportPlanner() = default;

void ImportPlanner::add(ImportedEntry&& mapped, const QString& place) {
    ImportPlan& plan = m_plan;
    if (mapped.empty) {
        plan.refused << ImportPlan::Refusal{
            place, QCoreApplication::translate("ImportPlan", "it holds nothing an entry can keep")};
        return;
    }
    // These notes are taken before the checks below, so they also cover entries that turn out to
    // be duplicates or find no room.
    for (const QString& property : mapped.unplaced)
        ++plan.unplaced[property];
    if (mapped.unstorable)
        plan.unstorable << mapped.record.reportName();
    if (!mapped.shortened.isEmpty())
        plan.shortened << mapped.record.reportName() + QStringLiteral(" (") +
                              mapped.shortened.join(QStringLiteral(", ")) + u')';
    AddressRecord& record = mapped.record;
    const size_t hash = recordHash(record);
    // Asked before the room, so that a known entry counts as a duplicate even when the book is
    // full.
    if (m_known->contains(record, hash)) {
        ++plan.duplicates;
        return;
    }
    if (m_room == 0) {
        ++plan.overCapacity;
        return;
    }
    --m_room;
    // The welcome entry goes only when the last place is taken. With one entry fewer, m_room ends
    // at 1 and it stays.
    plan.welcomeGivesWay = m_welcomeAlone && m_room == 0;
    plan.toAdd << ImportPlan::NewEntry{std::move(record), std::move(mapped.picture)};
    m_known->addLastPlanned(hash);
}

QStringList applyImport(AddressTable& table, const ImportPlan& plan) {
    QStringList failed;
    // The book may have changed since planning, so the welcome entry is removed only if it is
    // still alone.
    if (plan.welcomeGivesWay && onlyWelcome(table)) {
        table[1] = AddressRecord{};
        table.count = 0;
        table.dataChanged = true;
    }
    // A copy, since merges that no longer fit are appended to it below while the plan stays const.
    QList<ImportPlan::NewEntry> toAdd = plan.toAdd;
    for (const ImportPlan::Merge& merge : plan.merges) {
        // The position is checked before the table is read there, and the contents must still
        // equal what the plan saw; otherwise the person's later change would be overwritten.
        if (merge.entry <= table.count && table[merge.entry] == merge.before) {
            table[merge.entry] = merge.merged;
            table.dataChanged = true;
        } else {
            toAdd << ImportPlan::NewEntry{merge.incoming, std::nullopt};
        }
    }
    for (const ImportPlan::NewEntry& entry : toAdd) {
        if (table.count >= AddressTable::capacity)
            break;
        AddressRecord record = entry.record;
        if (entry.picture) {
            // Saved before the entry is appended, so that on failure the entry goes in without
            // naming a picture that was not written.
            if (const QString error = keepPicture(record.bild, entry.picture->bytes);
                !error.isEmpty()) {
                failed << QStringLiteral("%1 (%2)").arg(record.bild, error);
                record.bild.clear();
            }
        }
        // Entries count from 1, so the raised count is the index of the new last one.
        ++table.count;
        table[table.count] = record;
        table.dataChanged = true;
    }
    return failed;
}
