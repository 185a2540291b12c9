// Sorting, searching, adding and removing with a full table.
#include "bench_util.h"
#include "core/data/address_table.h"
#include "core/main_window/search.h"
#include "core/program/update_form.h"
#include "core/sort/table_sort.h"
#include "sample_table.h"
#include "support/fake_platform.h"
#include "support/literal_sort.h"
#include "support/main_controls.h"
#include "ui/main_window/velmora.h"

#include "ui/main_window/entry_list.h"
#include <QTemporaryDir>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <numeric>
#include <random>

namespace {

// std::sort of the same texts, by index: the least any sort by text costs.
double stdSortMs(const AddressTable& table) {
    // The views are gathered before the clock starts, so the timing holds only the index setup and
    // the sort.
    std::vector<FieldView> texts(std::size_t(table.count));
    for (int i = 1; i <= table.count; ++i)
        texts[std::size_t(i - 1)] = table[i].view(Field::vn);
    std::vector<int> order(texts.size());
    return bestOfMs(5, [&] {
        // Each run starts from the unsorted order again. Without this, runs two to five would sort
        // a sorted list and the best time would be too low.
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&](int a, int b) {
            return texts[std::size_t(a)].compare(texts[std::size_t(b)]) < 0;
        });
    });
}

// The sort window's sort of the table by first name, both ways: the time, against the
// literal loop (run whole) and against std::sort of the same texts.
void sortBoth(const AddressTable& table, const QString& what) {
    // This ascending sort is the reference for both directions below.
    const double floor = stdSortMs(table);
    for (bool descending : {false, true}) {
        auto copy = std::make_unique<AddressTable>(table);
        // The table is restored inside the timed work, because a later run would otherwise get the
        // sorted result of the one before. Our time therefore includes a copy of the whole table,
        // which the std::sort figure doesn't.
        const double fast = bestOfMs(5, [&] {
            *copy = table;
            ExchangeSort sort(*copy, SortField::FirstName, descending);
            sort.runTo(sort.count());
            sort.syncTable(*copy);
        });
        *copy = table;
        // Run once only, so one restore before it is enough, and that restore stays outside the
        // timing.
        const double literal =
            bestOfMs(1, [&] { literalExchangeSort(*copy, SortField::FirstName, descending); });
        const QString name =
            QStringLiteral("sort, %1, %2")
                .arg(what, descending ? QStringLiteral("descending") : QStringLiteral("ascending"));
        reportBudget(name, fast, 20.0);
        reportRatio(QStringLiteral("  against std::sort of the texts"), fast, floor, 3.0);
        // The factor is the literal time over ours: 5000 ms against 10 ms prints 500x.
        std::printf("%-58s %9.0f ms  literal/ours %.0fx\n", "  the literal exchange loop", literal,
                    literal / fast);
    }
}

// First names for a full table, from generate(i) for entry i.
void setNames(AddressTable& table, const std::function<QString(int)>& generate) {
    // Fills the other fields and sets the count; the loop then replaces just the one field that is
    // sorted by.
    fillSampleTable(table, AddressTable::capacity);
    for (int i = 1; i <= table.count; ++i)
        table[i].setText(Field::vn, generate(i));
}

void benchSort() {
    auto table = std::make_unique<AddressTable>();
    // The fixed seed gives the same names in each run of the program. The random cases below draw
    // from this one generator in turn, so reordering them changes their data.
    std::mt19937 rng(11);
    const auto letters = [&rng](int length, int alphabet) {
        QString name;
        for (int k = 0; k < length; ++k)
            name += QChar(u'a' + int(rng() % unsigned(alphabet)));
        return name;
    };
    setNames(*table, [&](int) { return letters(8, 26); });
    sortBoth(*table, QStringLiteral("distinct texts (random letters)"));
    fillSampleTable(*table, AddressTable::capacity);
    sortBoth(*table, QStringLiteral("few texts (the sample's first names)"));
    setNames(*table, [&](int) { return letters(1, 5); });
    sortBoth(*table, QStringLiteral("five texts"));
    // Odd entries share one text, 16000 of 32000, and the even ones get random letters.
    setNames(*table, [&](int i) { return i % 2 ? QStringLiteral("Anna") : letters(6, 26); });
    sortBoth(*table, QStringLiteral("half one text"));
    // Padding to six digits makes text order the same as number order: n000002 comes before
    // n000010, while n10 would come before n2.
    setNames(*table, [](int i) { return QStringLiteral("n%1").arg(i, 6, 10, QChar(u'0')); });
    sortBoth(*table, QStringLiteral("already ascending"));
    // Entry 1 gets n031999 and entry 32000 gets n000000, so an ascending sort has to reverse the
    // whole table.
    setNames(*table, [](int i) {
        return QStringLiteral("n%1").arg(AddressTable::capacity - i, 6, 10, QChar(u'0'));
    });
    sortBoth(*table, QStringLiteral("already descending"));
}

void benchSearch() {
    auto table = std::make_unique<AddressTable>();
    fillSampleTable(*table, AddressTable::capacity);
    const double none = bestOfMs(10, [&] { searchHits(*table, QStringLiteral("Xylophon")); });
    reportBudget(QStringLiteral("search that finds nothing"), none, 20.0);
}

void benchAddRemove() {
    QTemporaryDir dir;
    FakePlatform platform(dir.path());
    UpdateForm state(platform);
    state.windowsDir = dir.path();
    state.settings = defaultSettings(dir.path());
    // The 100 free places leave room for the 50 entries added below, even if none were removed.
    fillSampleTable(state.table, AddressTable::capacity - 100);
    Velmora window(state);
    const MainControls c = controlsOf(window);
    window.show();
    window.fillList();
    constexpr int rounds = 50;
    double add = 0;
    double remove = 0;
    for (int i = 0; i < rounds; ++i) {
        // Picks the middle row anew in each round, outside the timing, since adding and removing
        // may move the selection.
        c.List1->setCurrentRow(state.table.count / 2);
        // A single run, because a repeat would add another entry. The times are summed and
        // reported as an average over the rounds, not as a best.
        add += bestOfMs(1, [&] { c.Image2->click(); });
        // The answer has to be in place before the click that removes the entry, and it is set
        // afresh for each round.
        platform.answers = {Platform::Answer::Yes};
        remove += bestOfMs(1, [&] { c.Image3->click(); });
    }
    reportBudget(QStringLiteral("adding in the middle, list included"), add / rounds, 5.0);
    reportBudget(QStringLiteral("removing in the middle, list included"), remove / rounds, 5.0);
}

} // namespace

void benchSortSearch() {
    benchSearch();
    benchAddRemove();
    benchSort();
}
