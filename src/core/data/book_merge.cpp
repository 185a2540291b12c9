/*
 * Merges two versions of the book in three stages. First each side's entries are traced to the
 * base entries they come from, by identity and then by texts. Then a walk over theirs settles each
 * entry against its counterpart in mine and marks that one done, and a walk over mine handles
 * those left. Last, the collected records fill a new table. Slots count from 1 throughout, so
 * index 0 is free to mean "none".
 */
#include "core/data/book_merge.h"

#include "core/data/entry_identities.h"
#include "core/data/record_hash.h"

#include <QHash>
#include <QMultiHash>

#include <vector>

namespace {

// Entries of a table found by identity, or else by texts.
class EntryIndex {
public:
    explicit EntryIndex(const AddressTable& table) : m_table(table) {
        for (int i = 1; i <= table.count; ++i) {
            // Identity 0 means an entry has none, so it is left out here and can be found by its
            // texts alone.
            if (table[i].identity() != 0)
                m_byIdentity.insert(table[i].identity(), i);
            m_byTexts.insert(recordHash(table[i]), i);
        }
    }
    int withIdentity(quint64 identity) const { return identity ? m_byIdentity.value(identity) : 0; }
    // An entry with the same texts that taken does not hold yet; 0 when none.
    int withTexts(const PackedRecord& record, const std::vector<bool>& taken) const {
        for (auto it = m_byTexts.find(recordHash(record));
             it != m_byTexts.end() && it.key() == recordHash(record); ++it) {
            // Different texts can share a hash, so the records themselves are compared as well.
            if (!taken[std::size_t(*it)] && m_table[*it] == record)
                return *it;
        }
        return 0;
    }

private:
    // Held by reference: the table must outlive the index and stay unchanged meanwhile.
    const AddressTable& m_table;
    QHash<quint64, int> m_byIdentity;
    QMultiHash<size_t, int> m_byTexts;
};

// For each entry of side (from 1), the base entry it comes from; 0 for one the side added.
std::vector<int> originsIn(const AddressTable& side, const AddressTable& base,
                           const EntryIndex& baseIndex) {
    std::vector<int> origins(std::size_t(side.count) + 1, 0);
    std::vector<bool> taken(std::size_t(base.count) + 1, false);
    for (int i = 1; i <= side.count; ++i) {
        const int b = baseIndex.withIdentity(side[i].identity());
        if (b != 0 && !taken[std::size_t(b)]) {
            origins[std::size_t(i)] = b;
            taken[std::size_t(b)] = true;
        }
    }
    // A second pass, after all identities are settled: in a single pass, an entry matched by texts
    // could take the base entry that a later one claims by identity.
    for (int i = 1; i <= side.count; ++i) {
        if (origins[std::size_t(i)] != 0)
            continue;
        if (const int b = baseIndex.withTexts(side[i], taken); b != 0) {
            origins[std::size_t(i)] = b;
            taken[std::size_t(b)] = true;
        }
    }
    return origins;
}

} // namespace

std::vector<int> matchEntries(const AddressTable& side, const AddressTable& base) {
    return originsIn(side, base, EntryIndex(base));
}

std::optional<MergedBook> mergeBooks(const AddressTable* base, const AddressTable& mine,
                                     const AddressTable& theirs) {
    static const AddressTable noBase;
    const AddressTable& before = base ? *base : noBase;
    const EntryIndex baseIndex(before);
    const std::vector<int> mineOrigin = originsIn(mine, before, baseIndex);
    const std::vector<int> theirsOrigin = originsIn(theirs, before, baseIndex);
    // The reverse of mineOrigin: the entry of mine for each base entry. Entries without an origin
    // all land in index 0, which is not read, since lookups come after the b == 0 case.
    std::vector<int> mineOf(std::size_t(before.count) + 1, 0);
    for (int m = 1; m <= mine.count; ++m)
        mineOf[std::size_t(mineOrigin[std::size_t(m)])] = m;
    const EntryIndex mineIndex(mine);
    const EntryIndex theirsIndex(theirs);

    MergedBook merged;
    std::vector<PackedRecord> out;
    out.reserve(std::size_t(std::max(mine.count, theirs.count)) + 16);
    std::vector<bool> mineDone(std::size_t(mine.count) + 1, false);
    const auto keepMine = [&](int m, bool asAnother) {
        PackedRecord record = mine[m];
        // Theirs keeps the old identity; mine gets a new one, so that two entries of the merged
        // table don't share it.
        if (asAnother)
            record.setIdentity(newIdentity());
        out.push_back(std::move(record));
        ++merged.fromMine;
    };

    for (int t = 1; t <= theirs.count; ++t) {
        const PackedRecord& theirsEntry = theirs[t];
        const int b = theirsOrigin[std::size_t(t)];
        if (b == 0) { // added there, or kept by both without a base
            out.push_back(theirsEntry);
            const int m = mineIndex.withIdentity(theirsEntry.identity());
            // Both sides can know an entry that the base lacks, as when there is no base. Equal
            // versions go in once, differing ones both.
            if (m != 0 && mineOrigin[std::size_t(m)] == 0 && !mineDone[std::size_t(m)]) {
                mineDone[std::size_t(m)] = true;
                if (!(mine[m] == theirsEntry)) {
                    keepMine(m, true);
                    ++merged.keptTwice;
                }
            }
            continue;
        }
        const PackedRecord& baseEntry = before[b];
        const int m = mineOf[std::size_t(b)];
        if (m == 0) { // removed here: gone unless changed there
            if (!(theirsEntry == baseEntry))
                out.push_back(theirsEntry);
            continue;
        }
        mineDone[std::size_t(m)] = true;
        const PackedRecord& mineEntry = mine[m];
        // Example: base has phone "1". Theirs "2" and mine "1" or "2" give "2"; theirs "1" and
        // mine "3" give "3"; theirs "2" and mine "3" give both, and keptTwice grows by one.
        if (mineEntry == baseEntry || mineEntry == theirsEntry) {
            out.push_back(theirsEntry);
        } else if (theirsEntry == baseEntry) {
            keepMine(m, false);
        } else {
            out.push_back(theirsEntry);
            keepMine(m, true);
            ++merged.keptTwice;
        }
    }
    // Stays all false, so one entry of theirs can answer for several alike in mine.
    std::vector<bool> noneTaken(std::size_t(theirs.count) + 1, false);
    for (int m = 1; m <= mine.count; ++m) {
        if (mineDone[std::size_t(m)])
            continue;
        if (const int b = mineOrigin[std::size_t(m)]; b != 0) {
            // removed there: gone unless changed here
            if (!(mine[m] == before[b]))
                keepMine(m, false);
        } else if (theirsIndex.withTexts(mine[m], noneTaken) == 0) {
            keepMine(m, false); // added here, and not there too
        }
    }

    // Checked before the table is filled, as its slots end just past capacity.
    if (out.size() > std::size_t(AddressTable::capacity))
        return std::nullopt;
    AddressTable& table = merged.table;
    // With nothing left over, the book still has one entry, the empty record in slot 1.
    table.count = std::max(1, int(out.size()));
    // The selection is carried over by identity, since positions shift. If the selected entry was
    // kept twice, theirs holds that identity and gets selected; if it is gone or has none, entry 1
    // is.
    const quint64 current = mine[std::clamp(mine.current, 1, std::max(1, mine.count))].identity();
    table.current = 1;
    for (std::size_t i = 0; i < out.size(); ++i) {
        table[int(i) + 1] = out[i];
        if (current != 0 && out[i].identity() == current)
            table.current = int(i) + 1;
    }
    giveIdentities(table);
    table.dataChanged = true;
    return merged;
}
