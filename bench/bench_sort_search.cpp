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

#include <cstdio>
#include <memory>
#include <random>

namespace {

// Each direction sorts a fresh copy, so the descending run does not start from the ascending
// result and the caller's table stays as it was. One run only: a repeat would find the copy
// already sorted.
void sortBoth(const AddressTable& table, const QString& what) {
    for (bool descending : {false, true}) {
        auto copy = std::make_unique<AddressTable>(table);
        const double fast = bestOfMs(1, [&] {
            ExchangeSort sort(*copy, SortField::FirstName, descending);
            sort.runTo(sort.count());
            sort.syncTable(*copy);
        });
        reportBudget(
            QStringLiteral("sort by first name, %1, %2")
                .arg(what, descending ? QStringLiteral("descending") : QStringLiteral("ascending")),
            fast, 50.0);
    }
}

void benchSort() {
    auto table = std::make_unique<AddressTable>();
    constexpr int literalEntries = 8000;
    // Time that grows with the square of the entries: 32000 / 8000 is 4, so the loop's time on
    // 8000 entries is multiplied by 16. A measured 500 ms stands for 8000 ms.
    constexpr double scale = double(AddressTable::capacity) / literalEntries *
                             (double(AddressTable::capacity) / literalEntries);
    const std::pair<SortField, const char*> fields[] = {{SortField::FirstName, "first name"},
                                                        {SortField::FamilyName, "family name"},
                                                        {SortField::City, "city"}};
    for (const auto& [sortField, name] : fields) {
        // Clang 14 does not let lambdas capture structured bindings.
        const SortField field = sortField;
        for (bool descending : {false, true}) {
            // Undoes the sort before, and brings the table back from the 8000 entries of the
            // literal loop to its full size.
            fillSampleTable(*table, AddressTable::capacity);
            const double fast = bestOfMs(1, [&] {
                ExchangeSort sort(*table, field, descending);
                sort.runTo(sort.count());
                sort.syncTable(*table);
            });
            // The fast sort has reordered the table; the literal loop gets unsorted entries again,
            // but fewer of them.
            fillSampleTable(*table, literalEntries);
            const double literal =
                bestOfMs(1, [&] { literalExchangeSort(*table, field, descending); }) * scale;
            reportBudget(QStringLiteral("sort by %1, %2")
                             .arg(QString::fromLatin1(name), descending
                                                                 ? QStringLiteral("descending")
                                                                 : QStringLiteral("ascending")),
                         fast, 50.0);
            std::printf("%-58s %9.0f ms  (8000 entries, scaled by n^2) literal/ours %.1fx\n",
                        "  whole-record exchange loop", literal, literal / fast);
        }
    }
    // No two first names alike: random letters, and the sample's names numbered in
    // table order ("Anna1", "Anna2", ...), whose order by text runs along the table's in
    // long stretches.
    fillSampleTable(*table, AddressTable::capacity);
    // A fixed seed gives the same names in every run, so figures from different runs can be
    // compared. Eight letters make about 209 thousand million names, so two alike among 32000 are
    // very unlikely.
    std::mt19937 rng(11);
    for (int i = 1; i <= table->count; ++i) {
        QString name;
        for (int k = 0; k < 8; ++k)
            name += QChar(u'a' + int(rng() % 26));
        (*table)[i].setText(Field::vn, name);
    }
    sortBoth(*table, QStringLiteral("no two alike, random letters"));
    // Brings back the sample's names in place of the random ones before they are numbered.
    fillSampleTable(*table, AddressTable::capacity);
    for (int i = 1; i <= table->count; ++i)
        (*table)[i].setText(Field::vn, (*table)[i].text(Field::vn) + QString::number(i));
    sortBoth(*table, QStringLiteral("no two alike, numbered in table order"));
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
    // Leaves 100 slots free, so that an entry can be added. Each round adds one and removes one,
    // which keeps the size the same for every round.
    fillSampleTable(state.table, AddressTable::capacity - 100);
    Velmora window(state);
    const MainControls c = controlsOf(window);
    window.show();
    window.fillList();
    constexpr int rounds = 50;
    double add = 0;
    double remove = 0;
    for (int i = 0; i < rounds; ++i) {
        // Selects the middle row, so about half the entries lie behind the place of the change:
        // 31900 entries give row 15950.
        c.List1->setCurrentRow(state.table.count / 2);
        add += bestOfMs(1, [&] { c.Image2->click(); });
        // The answer must be there before the click that removes, and is set anew in each round.
        platform.answers = {Platform::Answer::Yes};
        remove += bestOfMs(1, [&] { c.Image3->click(); });
    }
    // The sums are divided by the 50 rounds, so these figures are means and not the best of
    // several runs. Each click is timed once, because a repeat would change the table again.
    reportBudget(QStringLiteral("adding in the middle, list included"), add / rounds, 5.0);
    reportBudget(QStringLiteral("removing in the middle, list included"), remove / rounds, 5.0);
}

} // namespace

void benchSortSearch() {
    benchSearch();
    benchAddRemove();
    benchSort();
}
