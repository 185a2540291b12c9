#include "core/sort/table_sort.h"

#include "core/data/address_table.h"

#include <algorithm>
#include <numeric>

QString AddressRecord::*sortFieldMember(SortField field) {
    switch (field) {
    case SortField::FamilyName:
        return &AddressRecord::nn;
    case SortField::City:
        return &AddressRecord::ort;
    case SortField::FirstName:
        break;
    }
    return &AddressRecord::vn;
}

ExchangeSort::ExchangeSort(const AddressTable& table, SortField field, bool descending)
    : m_descending(descending) {
    const auto member = sortFieldMember(field);
    const int n = table.count;
    // Equal texts get equal ranks, so the loop below sees exactly the comparisons of texts.
    std::vector<int> byText(static_cast<std::size_t>(n));
    std::iota(byText.begin(), byText.end(), 1);
    std::stable_sort(byText.begin(), byText.end(),
                     [&](int a, int b) { return table[a].*member < table[b].*member; });
    std::vector<std::uint32_t> rank(std::size_t(n) + 1);
    std::uint32_t current = 0;
    for (std::size_t k = 0; k < byText.size(); ++k) {
        if (k > 0 && table[byText[k - 1]].*member != table[byText[k]].*member)
            ++current;
        rank[std::size_t(byText[k])] = current;
    }
    m_records.reserve(std::size_t(n));
    m_shown.resize(std::size_t(n));
    for (int i = 1; i <= n; ++i) {
        m_records.push_back(table[i]);
        m_shown[std::size_t(i - 1)] = i;
    }
    m_places.resize(std::size_t(n));
    for (int i = 1; i <= n; ++i)
        m_places[std::size_t(i - 1)] =
            (std::uint64_t(rank[std::size_t(i)]) << 32) | std::uint32_t(i - 1);
}

void ExchangeSort::runTo(int step) {
    std::uint64_t* a = m_places.data();
    const std::ptrdiff_t n = std::ptrdiff_t(m_places.size());
    step = std::min<int>(step, int(n));
    for (std::ptrdiff_t i = m_stepsDone; i < step; ++i) {
        // Place i is held in v while j runs from the last place back; an exchange with
        // place i itself (descending, j = i) changes nothing and is left out.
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
    m_stepsDone = std::max(m_stepsDone, step);
}

std::vector<int> ExchangeSort::syncTable(AddressTable& table) {
    std::vector<int> changed;
    for (int place = 1; place <= count(); ++place) {
        const int entry = entryAt(place);
        if (m_shown[std::size_t(place - 1)] == entry)
            continue;
        const AddressRecord& record = m_records[std::size_t(entry - 1)];
        // A new order the person asked for is their work, kept by the exit's save.
        if (!(table[place] == record))
            table.dataChanged = true;
        table[place] = record;
        m_shown[std::size_t(place - 1)] = entry;
        changed.push_back(place);
    }
    return changed;
}
