#include "core/sort/table_sort.h"

#include "core/data/address_table.h"

#include <algorithm>
#include <numeric>

Field sortFieldOf(SortField field) {
    switch (field) {
    case SortField::FamilyName:
        return Field::nn;
    case SortField::City:
        return Field::ort;
    case SortField::FirstName:
        break;
    }
    return Field::vn;
}

ExchangeSort::ExchangeSort(const AddressTable& table, SortField field, bool descending)
    : m_descending(descending) {
    const Field sorted = sortFieldOf(field);
    const int n = table.count;
    // Equal texts get equal ranks, so the loop below sees exactly the comparisons of texts.
    std::vector<int> byText(static_cast<std::size_t>(n));
    std::iota(byText.begin(), byText.end(), 1);
    std::vector<FieldView> texts(std::size_t(n) + 1); // looked up once, not at every compare
    for (int i = 1; i <= n; ++i)
        texts[std::size_t(i)] = table[i].view(sorted);
    const auto text = [&](int entry) { return texts[std::size_t(entry)]; };
    std::stable_sort(byText.begin(), byText.end(),
                     [&](int a, int b) { return text(a).compare(text(b)) < 0; });
    std::vector<std::uint32_t> rank(std::size_t(n) + 1);
    std::uint32_t current = 0;
    for (std::size_t k = 0; k < byText.size(); ++k) {
        if (k > 0 && text(byText[k - 1]) != text(byText[k]))
            ++current;
        rank[std::size_t(byText[k])] = current;
    }
    m_rankCount = n > 0 ? current + 1 : 0;
    m_shown.resize(std::size_t(n));
    std::iota(m_shown.begin(), m_shown.end(), 1);
    m_places.resize(std::size_t(n));
    for (int i = 1; i <= n; ++i)
        m_places[std::size_t(i - 1)] =
            (std::uint64_t(rank[std::size_t(i)]) << 32) | std::uint32_t(i - 1);
    while (m_leaves < std::size_t(std::max(n, 1)))
        m_leaves *= 2;
    m_tree.assign(2 * m_leaves, UINT32_MAX);
    for (std::size_t place = 0; place < m_places.size(); ++place)
        m_tree[m_leaves + place] = key(m_places[place]);
    for (std::size_t node = m_leaves - 1; node >= 1; --node)
        m_tree[node] = std::min(m_tree[2 * node], m_tree[2 * node + 1]);
}

std::uint32_t ExchangeSort::key(std::uint64_t place) const {
    const auto rank = std::uint32_t(place >> 32);
    return m_descending ? UINT32_MAX - 1 - rank : rank;
}

void ExchangeSort::setLeaf(std::size_t place) {
    setLeafKey(place, key(m_places[place]));
}

void ExchangeSort::setLeafKey(std::size_t place, std::uint32_t value) {
    std::size_t node = m_leaves + place;
    m_tree[node] = value;
    for (node /= 2; node >= 1; node /= 2)
        m_tree[node] = std::min(m_tree[2 * node], m_tree[2 * node + 1]);
}

// After a plain step changed any place from place on: the leaves there, then every node
// above them, level by level.
void ExchangeSort::rebuildFrom(std::size_t place) {
    for (std::size_t p = place; p < m_places.size(); ++p)
        m_tree[m_leaves + p] = key(m_places[p]);
    std::size_t first = (m_leaves + place) / 2;
    std::size_t last = (m_leaves + m_places.size() - 1) / 2;
    while (first >= 1) {
        for (std::size_t node = first; node <= last; ++node)
            m_tree[node] = std::min(m_tree[2 * node], m_tree[2 * node + 1]);
        first /= 2;
        last /= 2;
    }
}

std::ptrdiff_t ExchangeSort::lastBelow(std::ptrdiff_t from, std::ptrdiff_t to,
                                       std::uint32_t bound) const {
    if (from > to)
        return -1;
    return lastBelow(1, 0, std::ptrdiff_t(m_leaves) - 1, from, to, bound);
}

std::ptrdiff_t ExchangeSort::lastBelow(std::size_t node, std::ptrdiff_t low, std::ptrdiff_t high,
                                       std::ptrdiff_t from, std::ptrdiff_t to,
                                       std::uint32_t bound) const {
    if (high < from || low > to || m_tree[node] >= bound)
        return -1;
    if (low == high)
        return low;
    const std::ptrdiff_t middle = low + (high - low) / 2;
    const std::ptrdiff_t right = lastBelow(2 * node + 1, middle + 1, high, from, to, bound);
    return right >= 0 ? right : lastBelow(2 * node, low, middle, from, to, bound);
}

// The plain loop's branch runs some 500 million times for a full book sorted descending
// with many equal texts, and where its loop starts decides how well the processor foresees
// it: 0.46 s against 0.67 s, measured with GCC 12 here.
#if defined(__GNUC__) && !defined(__clang__)
#define VELMORA_LOOPS_ALIGNED __attribute__((optimize("align-loops=64")))
#else
#define VELMORA_LOOPS_ALIGNED
#endif

// One outer step as the loop runs it, every later place looked at.
VELMORA_LOOPS_ALIGNED void ExchangeSort::plainStep(std::ptrdiff_t i) {
    std::uint64_t* a = m_places.data();
    const std::ptrdiff_t n = std::ptrdiff_t(m_places.size());
    // Place i is held in v while j runs from the last place back; an exchange with place i
    // itself (descending, j = i) changes nothing and is left out.
    std::uint64_t v = a[i];
    if (m_descending) {
        for (std::ptrdiff_t j = n - 1; j > i; --j) {
            const std::uint64_t x = a[j];
            const bool exchange = (v >> 32) <= (x >> 32); // not greater
            a[j] = exchange ? v : x;
            v = exchange ? x : v;
        }
    } else {
        for (std::ptrdiff_t j = n - 1; j > i; --j) {
            const std::uint64_t x = a[j];
            const bool exchange = (v >> 32) > (x >> 32);
            a[j] = exchange ? v : x;
            v = exchange ? x : v;
        }
    }
    a[i] = v;
}

void ExchangeSort::runTo(int step) {
    const std::ptrdiff_t n = std::ptrdiff_t(m_places.size());
    step = std::min<int>(step, int(n));
    for (std::ptrdiff_t i = m_stepsDone; i < step; ++i) {
        // After a long chain the next steps are likely long too: they run as the plain
        // loop, and the tree is tried again after a run that doubles with each failed try
        // (made anew first).
        if (m_plainSteps > 0) {
            --m_plainSteps;
            plainStep(i);
            m_treeStale = true;
            continue;
        }
        if (m_treeStale) {
            rebuildFrom(std::size_t(i));
            m_treeStale = false;
        }
        // A link costs some hundreds of looks at one place in the plain loop.
        const std::ptrdiff_t longest = std::max<std::ptrdiff_t>(8, (n - i) / 512);
        bool done = false;
        if (m_descending) {
            if (!m_ringsInUse) {
                ringsFromPlaces(std::size_t(i));
                m_ringsInUse = true;
            }
            done = ringStep(i, longest);
            if (!done) {
                placesFromRings(std::size_t(i));
                m_ringsInUse = false;
            }
        } else {
            done = chainStep(i, longest);
        }
        if (done) {
            m_plainRun = 32;
            continue;
        }
        plainStep(i);
        m_treeStale = true;
        m_plainRun = std::min(2 * m_plainRun, 4096);
        m_plainSteps = m_plainRun;
    }
    m_stepsDone = std::max(m_stepsDone, step);
}

bool ExchangeSort::findChain(std::ptrdiff_t i, std::uint32_t bound, std::ptrdiff_t longest) {
    const std::ptrdiff_t n = std::ptrdiff_t(m_places.size());
    m_chain.clear();
    for (std::ptrdiff_t to = n - 1;;) {
        const std::ptrdiff_t j = lastBelow(i + 1, to, bound);
        if (j < 0)
            return true;
        if (std::ptrdiff_t(m_chain.size()) == longest)
            return false;
        m_chain.push_back(j);
        bound = m_tree[m_leaves + std::size_t(j)];
        to = j - 1;
    }
}

bool ExchangeSort::chainStep(std::ptrdiff_t i, std::ptrdiff_t longest) {
    std::uint64_t* a = m_places.data();
    // The held entry is exchanged at place j when the entry there has a smaller rank.
    if (!findChain(i, key(a[i]), longest))
        return false;
    // Along the chain each place takes the entry held before it; place i the last.
    std::uint64_t passed = a[i];
    for (const std::ptrdiff_t j : m_chain) {
        std::swap(passed, a[j]);
        setLeaf(std::size_t(j));
    }
    a[i] = passed;
    setLeaf(std::size_t(i));
    return true;
}

bool ExchangeSort::ringStep(std::ptrdiff_t i, std::ptrdiff_t longest) {
    const auto keyAt = [this](std::ptrdiff_t place) {
        return m_tree[m_leaves + std::size_t(place)];
    };
    // Where the chain reaches a greater text: first the last place whose text is not
    // smaller than the held one's, then each time the last place before whose text is
    // greater.
    const std::uint32_t held = keyAt(i);
    if (!findChain(i, held + 1, longest))
        return false;
    // Each such place takes the text of the one before it on the chain; place i the
    // greatest.
    std::uint32_t passed = held;
    for (const std::ptrdiff_t j : m_chain) {
        const std::uint32_t own = keyAt(j);
        setLeafKey(std::size_t(j), passed);
        passed = own;
    }
    setLeafKey(std::size_t(i), passed);
    // The held entry goes behind the others of its text; the first of the greatest text
    // takes place i.
    Ring& bottom = m_rings[rankOfKey(held)];
    const std::uint32_t moved = m_ringEntries[bottom.start + bottom.head];
    bottom.head = (bottom.head + 1) % bottom.size;
    m_ringEntries[bottom.start + (bottom.head + bottom.count - 1) % bottom.size] = moved;
    Ring& top = m_rings[rankOfKey(passed)];
    const std::uint32_t entry = m_ringEntries[top.start + top.head];
    top.head = (top.head + 1) % top.size;
    --top.count;
    m_places[std::size_t(i)] = (std::uint64_t(rankOfKey(passed)) << 32) | entry;
    return true;
}

void ExchangeSort::ringsFromPlaces(std::size_t place) {
    m_rings.assign(m_rankCount, Ring{});
    for (std::size_t p = place; p < m_places.size(); ++p)
        ++m_rings[m_places[p] >> 32].size;
    std::uint32_t start = 0;
    for (Ring& ring : m_rings) {
        ring.start = start;
        start += ring.size;
    }
    m_ringEntries.resize(start);
    for (std::size_t p = place; p < m_places.size(); ++p) {
        Ring& ring = m_rings[m_places[p] >> 32];
        m_ringEntries[ring.start + ring.count++] = std::uint32_t(m_places[p] & 0xFFFFFFFFu);
    }
}

void ExchangeSort::placesFromRings(std::size_t place) {
    std::vector<std::uint32_t> taken(m_rankCount, 0);
    for (std::size_t p = place; p < m_places.size(); ++p) {
        const std::uint32_t rank = rankOfKey(m_tree[m_leaves + p]);
        const Ring& ring = m_rings[rank];
        const std::uint32_t entry =
            m_ringEntries[ring.start + (ring.head + taken[rank]++) % ring.size];
        m_places[p] = (std::uint64_t(rank) << 32) | entry;
    }
}

std::vector<int> ExchangeSort::syncTable(AddressTable& table) {
    if (m_ringsInUse)
        placesFromRings(std::size_t(m_stepsDone));
    // Where each entry stands in the table now, and the place each place takes its record
    // from: the records move, none is copied.
    std::vector<int> where(std::size_t(count()) + 1);
    for (int place = 1; place <= count(); ++place)
        where[std::size_t(m_shown[std::size_t(place - 1)])] = place;
    std::vector<int> changed;
    std::vector<int> source(std::size_t(count()) + 1);
    for (int place = 1; place <= count(); ++place) {
        const int entry = entryAt(place);
        const int from = where[std::size_t(entry)];
        source[std::size_t(place)] = from;
        if (from == place)
            continue;
        // A new order the person asked for is their work, kept by the exit's save.
        if (!(table[place] == table[from]))
            table.dataChanged = true;
        m_shown[std::size_t(place - 1)] = entry;
        changed.push_back(place);
    }
    // Each cycle of the permutation in turn, its first record held aside.
    for (const int start : changed) {
        if (source[std::size_t(start)] == start)
            continue; // placed by an earlier cycle
        PackedRecord held = std::move(table[start]);
        int place = start;
        for (;;) {
            const int from = source[std::size_t(place)];
            source[std::size_t(place)] = place;
            if (from == start) {
                table[place] = std::move(held);
                break;
            }
            table[place] = std::move(table[from]);
            place = from;
        }
    }
    return changed;
}
