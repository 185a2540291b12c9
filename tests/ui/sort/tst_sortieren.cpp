/*
 * Works the modal sort dialog on a book of three entries, then checks the list, the table and the
 * editor, and in one test the order found after a restart. The data file must be written before
 * the fixture loads it. Triggering the menu action blocks while the dialog is open, so the tests
 * hand their clicks to withSortDialog, which runs them from inside. Each such callback has to end
 * by closing the dialog, or the trigger would not return.
 */
#include "core/program/update_form.h"
#include "support/bytes.h"
#include "support/window_fixture.h"
#include "ui/editor/address_editor.h"
#include "ui/main_window/velmora.h"
#include "ui/sort/sortieren.h"

#include "ui/main_window/entry_list.h"
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// The file order b, a, c matches none of the orders expected in sorts, so a sort that did nothing
// would fail every row. The third entry has no city, for the empty-first case.
QByteArray people() {
    return bytes::record({"b", "Berg", "", "", "Bonn"}) +
           bytes::record({"a", "Zahn", "", "", "Aachen"}) +
           bytes::record({"c", "Adler", "", "", ""}) + bytes::endMark();
}

// Opens the sort dialog from the menu and lets act() work it while it is open.
void withSortDialog(WindowFixture& f, const std::function<void(sortieren&)>& act) {
    bool seen = false;
    // Queued before the trigger, so it fires in the dialog's own event loop. If another window or
    // none is active, the lambda returns early and seen stays false.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<sortieren*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        seen = true;
        act(*dialog);
    });
    f.ui.m_sort->trigger();
    QVERIFY(seen);
}

} // namespace

class TestSortieren : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensWithItsDefaults();
    void sorts_data();
    void sorts();
    void cancelChangesNothing_data();
    void cancelChangesNothing();
    void sortIsKeptByExit();
};

void TestSortieren::opensWithItsDefaults() {
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), people());
    f.load();
    withSortDialog(f, [](sortieren& d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("Sort"));
        QVERIFY(d.isModal());
        QVERIFY(d.k1->isChecked());
        QVERIFY(d.o1->isChecked());
        QCOMPARE(d.Frame1->title(), QStringLiteral("Criterion"));
        QCOMPARE(d.k2->text(), QStringLiteral("Family Name"));
        QCOMPARE(d.bar1->value(), 0);
        // One step for each entry in the book.
        QCOMPARE(d.bar1->maximum(), 3);
        d.Command2->click();
    });
}

void TestSortieren::sorts_data() {
    QTest::addColumn<QString>("criterion");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("first name ascending")
        << "k1" << false << QStringList{"a Zahn", "b Berg", "c Adler"};
    QTest::newRow("first name descending")
        << "k1" << true << QStringList{"c Adler", "b Berg", "a Zahn"};
    QTest::newRow("family name") << "k2" << false << QStringList{"c Adler", "b Berg", "a Zahn"};
    QTest::newRow("city, empty first")
        << "k3" << false << QStringList{"c Adler", "a Zahn", "b Berg"};
}

void TestSortieren::sorts() {
    QFETCH(QString, criterion);
    QFETCH(bool, descending);
    QFETCH(QStringList, lines);
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), people());
    f.load();
    // Copied inside the callback, while the dialog is sure to exist; -1 cannot be mistaken for a
    // bar that was read.
    int barAtEnd = -1;
    withSortDialog(f, [&](sortieren& d) {
        // The criterion column holds the object name of the radio button.
        d.findChild<QRadioButton*>(criterion)->click();
        if (descending)
            d.o2->click();
        QTest::mouseClick(d.Command1, Qt::LeftButton);
        barAtEnd = d.bar1->value();
    });
    QCOMPARE(barAtEnd, 3);
    QCOMPARE(f.listLines(), lines);
    // The table counts entries from 1 and the list counts rows from 0, so entry 3 is row 2.
    QCOMPARE(f.state.table.current, 3); // the last entry is selected and shown
    QCOMPARE(f.ui.List1->currentRow(), 2);
    QCOMPARE(f.ui.Frame1->vn->text() + u' ' + f.ui.Frame1->nn->text(), lines[2]);
    QVERIFY(f.state.table.dataChanged); // the new order is kept like an edit
    QVERIFY(f.window->windowTitle().endsWith(QStringLiteral(" (data changed)")));
}

void TestSortieren::cancelChangesNothing_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("Cancel") << false;
    QTest::newRow("Esc") << true;
}

void TestSortieren::cancelChangesNothing() {
    QFETCH(bool, escape);
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), people());
    f.load();
    // Row 1 is entry 2, "a Zahn". Being neither first nor last, it shows whether cancelling moved
    // the selection.
    f.ui.List1->setCurrentRow(1);
    withSortDialog(f, [&](sortieren& d) {
        if (escape)
            QTest::keyClick(&d, Qt::Key_Escape);
        else
            QTest::mouseClick(d.Command2, Qt::LeftButton);
    });
    QCOMPARE(f.listLines(), (QStringList{"b Berg", "a Zahn", "c Adler"}));
    QCOMPARE(f.state.table.current, 2);
    QCOMPARE(f.state.table[1].text(Field::vn), QStringLiteral("b"));
}

void TestSortieren::sortIsKeptByExit() {
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), people());
    f.load();
    withSortDialog(f, [](sortieren& d) {
        // The criterion stays at its default, the first name, so the order becomes c, b, a.
        d.o2->click(); // descending
        d.Command1->click();
    });
    // This click ends the program with exit code 0. Nothing was saved before it, so the new order
    // has to be written on the way out.
    QTest::mouseClick(f.ui.Image5, Qt::LeftButton);
    QCOMPARE(f.platform.exitCode, std::optional<int>(0));
    // A second platform and form on the same folder read the book from disk, so the result does
    // not come from the first program's memory.
    FakePlatform again(f.dir.path());
    UpdateForm restarted(again);
    restarted.startUp();
    QCOMPARE(restarted.table[1].text(Field::vn) + restarted.table[2].text(Field::vn) +
                 restarted.table[3].text(Field::vn),
             QStringLiteral("cba"));
}

QTEST_MAIN(TestSortieren)
#include "tst_sortieren.moc"
