/*
 * Drives the add, remove and search commands of the main window with mouse clicks and keys, then
 * compares the address table, the list, the editor and the status line. Where a test needs entries
 * it writes a data file before loading. Answers and keywords are queued on the fixture's platform
 * before the click, because the boxes are answered while the click is being handled. Table indices
 * and table.current count from 1, list rows from 0, so the checks convert between them by one.
 */
#include "support/bytes.h"
#include "support/record_builder.h"
#include "support/window_fixture.h"
#include "ui/editor/address_editor.h"
#include "ui/main_window/velmora.h"

#include "ui/main_window/entry_list.h"
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace {

// Reads the table in its own order, so a name's place in the result is its table index minus one.
QStringList firstNames(const UpdateForm& state) {
    QStringList names;
    // Index 1 is the first entry and count itself is the last.
    for (int i = 1; i <= state.table.count; ++i)
        names << state.table[i].text(Field::vn);
    return names;
}

// The click goes to the viewport, the widget that receives the mouse in an item view, and lineRect
// is in its coordinates. row counts from 0.
void clickRow(EntryList* list, int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->lineRect(row).center());
}

} // namespace

// Each test builds its own WindowFixture, so none depends on what another left behind. A slot
// ending in _data supplies the rows for the test of the same name.
class TestEntryCommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void add_data();
    void add();
    void addRefusedWhenFull();
    void remove_data();
    void remove();
    void removeDeclinedByDeleteMenu();
    void searchSteps_data();
    void searchSteps();
    void searchFindsAnUnsavedEdit();
    void hitBoxLeavesTheEntryInSight();
    void searchStepsThroughAThousand();
    void escapeOpensTheSearch();
};

// The new entry goes in directly behind the selected one: with 2 of A, B, C selected, it becomes
// number 3 and C moves on to 4.
void TestEntryCommands::add_data() {
    QTest::addColumn<int>("selected");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("current");
    QTest::newRow("after the second of three") << 2 << QStringList{"A", "B", "", "C"} << 3;
    QTest::newRow("after the last") << 3 << QStringList{"A", "B", "C", ""} << 4;
}

void TestEntryCommands::add() {
    QFETCH(int, selected);
    QFETCH(QStringList, names);
    QFETCH(int, current);
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), WindowFixture::dataFile({"A", "B", "C"}));
    f.load();
    clickRow(f.ui.List1, selected - 1);
    QTest::mouseClick(f.ui.Image2, Qt::LeftButton);
    QCOMPARE(firstNames(f.state), names);
    QCOMPARE(f.state.table.current, current);
    QCOMPARE(f.ui.List1->currentRow(), current - 1);
    // A list line is first name, blank, family name, so an entry without names still shows the
    // blank.
    QCOMPARE(f.ui.List1->lineText(current - 1), QStringLiteral(" "));
    QCOMPARE(f.listLines().size(), 4);
    QCOMPARE(f.ui.status->text(), QStringLiteral("%1. of 4 entries").arg(current));
    // The entries from the file all have a first name, so an empty field shows that the editor has
    // moved on to the new entry.
    QCOMPARE(f.ui.Frame1->vn->text(), QString());
    QVERIFY(f.state.table.dataChanged);
}

void TestEntryCommands::addRefusedWhenFull() {
    WindowFixture f;
    f.load();
    // Only the count is raised, without writing entries. The list does not learn of this by
    // itself, hence the fillList call before the click.
    f.state.table.count = AddressTable::capacity;
    f.window->fillList();
    QTest::mouseClick(f.ui.Image2, Qt::LeftButton);
    QCOMPARE(f.platform.boxes.size(), 1);
    QCOMPARE(f.platform.boxes[0].text, QStringLiteral("No more entries possible!"));
    QCOMPARE(f.platform.boxes[0].caption, QStringLiteral("Velmora+"));
    QCOMPARE(f.state.table.count, AddressTable::capacity);
    QCOMPARE(f.ui.List1->count(), AddressTable::capacity);
    QVERIFY(f.state.table.dataChanged); // set before the refusal
}

// Removing the last entry makes the one before it current (3 becomes 2). Removing the first keeps
// 1, which is now B. Removing the only entry leaves a single "new entry", so the count stays at 1.
void TestEntryCommands::remove_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("current");
    QTest::newRow("the last") << QStringList{"A", "B", "C"} << 3 << QStringList{"A ", "B "} << 2;
    QTest::newRow("the first") << QStringList{"A", "B", "C"} << 1 << QStringList{"B ", "C "} << 1;
    QTest::newRow("the only") << QStringList{"A"} << 1 << QStringList{"new entry "} << 1;
}

void TestEntryCommands::remove() {
    QFETCH(QStringList, before);
    QFETCH(int, selected);
    QFETCH(QStringList, lines);
    QFETCH(int, current);
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), WindowFixture::dataFile(before));
    f.load();
    clickRow(f.ui.List1, selected - 1);
    // Must be queued before the click, which does not return until the question has been answered.
    f.platform.answers = {Platform::Answer::Yes};
    QTest::mouseClick(f.ui.Image3, Qt::LeftButton);
    QCOMPARE(f.platform.boxes.size(), 1);
    QCOMPARE(f.platform.boxes[0].text, QStringLiteral("Do you really wanna remove the address?"));
    QCOMPARE(f.platform.boxes[0].caption, QStringLiteral("Deletetion"));
    QCOMPARE(f.platform.boxes[0].buttons, Platform::Buttons::YesNo);
    QCOMPARE(f.listLines(), lines);
    QCOMPARE(f.state.table.count, int(lines.size()));
    QCOMPARE(f.state.table.current, current);
    QCOMPARE(f.ui.List1->currentRow(), current - 1);
    // These entries have no family name, so the first name plus the separating blank is the whole
    // list line.
    QCOMPARE(f.ui.Frame1->vn->text() + u' ', lines[current - 1]);
    QCOMPARE(f.ui.status->text(),
             QStringLiteral("%1. of %2 entries").arg(current).arg(lines.size()));
}

void TestEntryCommands::removeDeclinedByDeleteMenu() {
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), WindowFixture::dataFile({"A", "B"}));
    f.load();
    f.platform.answers = {Platform::Answer::No};
    f.ui.m_loeschen->trigger();
    QCOMPARE(f.platform.boxes.size(), 1);
    QCOMPARE(firstNames(f.state), (QStringList{"A", "B"}));
    // The flag is up although nothing was removed, so it does not prove that the table differs
    // from the file.
    QVERIFY(f.state.table.dataChanged);
}

// Upper and lower case count as equal: "rome" hits entries 1, 3 and 5. A box comes up between one
// hit and the next, so three hits need two answers and the last hit shows no box.
void TestEntryCommands::searchSteps_data() {
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QList<Platform::Answer>>("answers");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<int>("current");
    QTest::newRow("one hit, no box") << "Bonn" << QList<Platform::Answer>{} << QStringList{} << 2;
    QTest::newRow("three hits, yes and yes")
        << "ROME" << QList<Platform::Answer>{Platform::Answer::Yes, Platform::Answer::Yes}
        << QStringList{"  Hit  1 / 3   of  ''ROME''", "  Hit  2 / 3   of  ''ROME''"} << 5;
    // The walk begins at the top of the table and not at the selected entry 4, so a No at the
    // first hit stays on 1.
    QTest::newRow("three hits, no at the first")
        << "rome" << QList<Platform::Answer>{Platform::Answer::No}
        << QStringList{"  Hit  1 / 3   of  ''rome''"} << 1;
    // Entry 4 was selected before the search, so 4 means that the current entry has not moved.
    QTest::newRow("no hit") << "Paris" << QList<Platform::Answer>{} << QStringList{} << 4;
    QTest::newRow("cancelled") << "" << QList<Platform::Answer>{} << QStringList{} << 4;
}

void TestEntryCommands::searchSteps() {
    QFETCH(QString, keyword);
    QFETCH(QList<Platform::Answer>, answers);
    QFETCH(QStringList, captions);
    WindowFixture f;
    // C has the word only inside its info text, so three hits also show that the search covers
    // that field and matches part of a text.
    f.writeFile(QStringLiteral("Velmora.dat"),
                bytes::record({"A", "", "", "", "Rome"}) +
                    bytes::record({"B", "", "", "", "Bonn"}) +
                    entry().vn("C").info("to rome").bytes() + bytes::record({"D"}) +
                    bytes::record({"E", "", "", "", "ROME"}) + bytes::endMark());
    f.load();
    clickRow(f.ui.List1, 3);
    f.platform.inputs = {keyword};
    f.platform.answers = answers;
    QTest::mouseClick(f.ui.Image4, Qt::LeftButton);
    QCOMPARE(f.platform.inputBoxes.size(), 1);
    QCOMPARE(f.platform.inputBoxes[0].text,
             QStringLiteral("Please enter a keyword to search for!"));
    QCOMPARE(f.platform.inputBoxes[0].caption, QStringLiteral("Search"));
    QCOMPARE(f.platform.inputDefaults[0], QString());
    // The captions are compared as one list, so a missing box fails as surely as a surplus or
    // wrong one.
    QStringList shown;
    for (const auto& box : f.platform.boxes) {
        QCOMPARE(box.text, QStringLiteral("Continue?"));
        shown << box.caption;
    }
    QCOMPARE(shown, captions);
    QTEST(f.state.table.current, "current");
    QCOMPARE(f.ui.List1->currentRow(), f.state.table.current - 1);
    QCOMPARE(f.ui.Frame1->vn->text(), f.state.table[f.state.table.current].text(Field::vn));
}

// "hans" hits entries 1 and 3, so one box comes up, and the No leaves entry 1 on show.
void TestEntryCommands::hitBoxLeavesTheEntryInSight() {
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), WindowFixture::dataFile({"Hans", "Bert", "Hans"}));
    f.load();
    f.platform.inputs = {QStringLiteral("hans")};
    f.platform.answers = {Platform::Answer::No};
    QTest::mouseClick(f.ui.Image4, Qt::LeftButton);
    QCOMPARE(f.platform.keptVisible.size(), 1);
    // The area to be left uncovered is in screen coordinates, so the widgets and the list line are
    // mapped to the screen before they are compared with it.
    const QRect kept = f.platform.keptVisible[0];
    AddressEditor* editor = f.ui.Frame1;
    for (QWidget* name : {static_cast<QWidget*>(editor->vn), static_cast<QWidget*>(editor->nn)})
        QVERIFY(kept.contains(QRect(name->mapToGlobal(QPoint(0, 0)), name->size())));
    EntryList* list = f.ui.List1;
    const QRect line = list->lineRect(0);
    QVERIFY(kept.contains(QRect(list->viewport()->mapToGlobal(line.topLeft()), line.size())));
}

void TestEntryCommands::searchFindsAnUnsavedEdit() {
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), WindowFixture::dataFile({"A", "B"}));
    f.load();
    clickRow(f.ui.List1, 1);
    f.ui.Frame1->ort->setFocus();
    // The text is typed into B and not stored by the test itself. To be found, it has to reach
    // table entry 2 before the search looks there.
    QTest::keyClicks(f.ui.Frame1->ort, QStringLiteral("Hamburg"));
    f.platform.inputs = {QStringLiteral("hamburg")};
    QTest::mouseClick(f.ui.Image4, Qt::LeftButton);
    QCOMPARE(f.state.table.current, 2);
    QCOMPARE(f.state.table[2].text(Field::ort), QStringLiteral("Hamburg"));
    QCOMPARE(f.ui.Frame1->ort->text(), QStringLiteral("Hamburg"));
}

// A search takes in at most 1000 hits: with 1001 Smiths the caption still says 1000. There are 999
// steps between 1000 hits, so 999 Yes answers end on entry 1000 and entry 1001 is not reached.
void TestEntryCommands::searchStepsThroughAThousand() {
    WindowFixture f;
    const QStringList names(1001, QStringLiteral("Smith"));
    f.writeFile(QStringLiteral("Velmora.dat"), WindowFixture::dataFile(names));
    f.load();
    f.platform.inputs = {QStringLiteral("smith")};
    for (int i = 0; i < 999; ++i)
        f.platform.answers.append(Platform::Answer::Yes);
    QTest::mouseClick(f.ui.Image4, Qt::LeftButton);
    QCOMPARE(f.platform.boxes.size(), 999);
    QCOMPARE(f.platform.boxes.last().caption, QStringLiteral("  Hit  999 / 1000   of  ''smith''"));
    QCOMPARE(f.state.table.current, 1000);
}

void TestEntryCommands::escapeOpensTheSearch() {
    WindowFixture f;
    f.load();
    // A widget gets the keyboard focus only in the active window, so the activation is awaited
    // before setFocus.
    QApplication::setActiveWindow(f.window.get());
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    f.ui.Frame1->str->setFocus();
    QTest::keyClick(f.ui.Frame1->str, Qt::Key_Escape);
    QCOMPARE(f.platform.inputBoxes.size(), 1);
    QCOMPARE(f.platform.inputBoxes[0].caption, QStringLiteral("Search"));
}

QTEST_MAIN(TestEntryCommands)
#include "tst_entry_commands.moc"
