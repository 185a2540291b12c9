#include "core/sort/table_sort.h"

#include "core/data/address_table.h"
#include "core/sort/exchange_order.h"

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

ExchangeSort::ExchangeSort(const AddressTable& table, SortField field, bool descending) {
    const Field sorted = sortFieldOf(field);
    const int n = table.count;
    // Equal texts get equal ranks, so the order sees exactly the comparisons of texts.
    std::vector<int> byText(static_cast<std::size_t>(n));
    std::iota(byText.begin(), byText.end(), 1);
    std::vector<FieldView> texts(std::size_t(n) + 1); // looked up once, not at every compare
    for (int i = 1; i <= n; ++i)
        texts[std::size_t(i)] = table[i].view(sorted);
    const auto text = [&](int entry) { return texts[std::size_t(entry)]; };
    std::sort(byText.begin(), byText.end(),
              [&](int a, int b) { return text(a).compare(text(b)) < 0; });
    std::vector<std::uint32_t> rank(static_cast<std::size_t>(n));
    std::uint32_t current = 0;
    for (std::size_t k = 0; k < byText.size(); ++k) {
        if (k > 0 && text(byText[k - 1]) != text(byText[k]))
            ++current;
        rank[std::size_t(byText[k] - 1)] = current;
    }
    m_from = exchangeOrder(rank, n > 0 ? current + 1 : 0, descending);
    m_shown.resize(std::size_t(n));
    std::iota(m_shown.begin(), m_shown.end(), 1);
}

void ExchangeSort::runTo(int step) {
    m_stepsDone = std::clamp(step, m_stepsDone, count());
}

std::vector<int> ExchangeSort::syncTable(AddressTable& table) {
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
