/*
 * Drives the complete main window with clicks and key presses and checks that the list, the editor
 * fields, the address table and the data file agree. Each test builds its own WindowFixture,
 * writes the data file, settings or today's date first where it needs them, and then calls
 * loadActive, since the first entry is shown from them at that point. An edit passes through
 * stages: the editor field, the table once the entry is stored, and the file on exit; the checks
 * say which stage they look at. List rows count from 0 and table entries from 1, so entry n is row
 * n - 1.
 */
#include "support/bytes.h"
#include "support/record_builder.h"
#include "support/window_fixture.h"
#include "ui/editor/address_editor.h"
#include "ui/editor/multi_value_combo.h"
#include "ui/main_window/velmora.h"
#include "ui/widgets/clickable_label.h"

#include "ui/main_window/entry_list.h"
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

// Five entries A..E with family names a..e.
QByteArray fiveEntries() {
    QByteArray data;
    // Adding 32 to an ASCII capital gives its small letter: 'A' is 65 and 'a' is 97, so the first
    // entry reads "A a" in the list.
    for (char c = 'A'; c <= 'E'; ++c)
        data += bytes::record({QByteArray(1, c), QByteArray(1, char(c + 32))});
    return data + bytes::endMark();
}

// Joins the first names in table order with nothing between them, so one string compare checks the
// whole order: E moved behind B reads "ABECD".
QString order(const UpdateForm& state) {
    QString result;
    for (int i = 1; i <= state.table.count; ++i)
        result += state.table[i].text(Field::vn);
    return result;
}

// The point is used for clicks on the list's viewport, so it must be taken again after the lines
// have changed place.
QPoint rowCentre(EntryList* list, int row) {
    return list->lineRect(row).center();
}

// The click goes to the viewport and not to the list itself, because a Qt item view receives its
// mouse events there.
void clickRow(EntryList* list, int row, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(list->viewport(), button, {}, rowCentre(list, row));
}

} // namespace

// Qt Test runs a slot ending in _data before the slot of the same name and then calls that one
// once for each row. A new test must be declared here as a private slot, or it is never run.
class TestMainWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void moveEntries_data();
    void moveEntries();
    void aCancelledMoveClearsTheStatusLine();
    void theFilterNarrowsTheListAsOneTypes();
    void closingTheFilterKeepsTheCurrentEntryInView();
    void moveIsKeptByExit();
    void aLineIsAlwaysSelected_data();
    void aLineIsAlwaysSelected();
    void rightClickCancelsMoveAndKeepsSelection();
    void editSurvivesOtherEntryAndRestart();
    void listLineFollowsNames();
    void keyPressesMarkData_data();
    void keyPressesMarkData();
    void programChangesDoNotMarkData();
    void birthdayNormalisedOnLeaving();
    void ageShownByInform();
    void pictureIndicators_data();
    void pictureIndicators();
    void comboEdits_data();
    void comboEdits();
    void escapeClosesADropDownOnly();
    void retypingAValue_data();
    void retypingAValue();
    void theNewPlaceholderIsNeverText_data();
    void theNewPlaceholderIsNeverText();
    void comboCaretStaysWhileEditing();
    void comboIndexResetByInform();
    void exitCommitsComboEdit();
    void enablingRules();
    void enterInListRunsSelection();
    void escapePressesSearchButton();
    void fieldsHoldAtMostFileLength();
};

// "source" and "target" are entry numbers before the move. "current" is the target's number,
// whichever entry stands there afterwards: E behind B (5, 2) gives ABECD with B current at 2,
// while A behind D (1, 4) closes the gap A left, so A itself is entry 4.
void TestMainWindow::moveEntries_data() {
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("order");
    QTest::addColumn<int>("current");
    QTest::newRow("E behind B") << 5 << 2 << "ABECD" << 2;
    QTest::newRow("A behind D") << 1 << 4 << "BCDAE" << 4;
    // C already stands behind B, so the order stays, yet the current entry still goes from 3 to 2.
    // The next row keeps both, since an entry behind itself moves nothing.
    QTest::newRow("C behind B") << 3 << 2 << "ABCDE" << 2;
    QTest::newRow("C behind itself") << 3 << 3 << "ABCDE" << 3;
    QTest::newRow("B behind E") << 2 << 5 << "ACDEB" << 5;
}

// Goes through the move in a person's order: a left click selects the source, a right click opens
// the entry menu, the menu item remembers the source, and the next left click names the target.
void TestMainWindow::moveEntries() {
    QFETCH(int, source);
    QFETCH(int, target);
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), fiveEntries());
    f.loadActive();
    EntryList* list = f.ui.List1;
    clickRow(list, source - 1);
    // The right click must land on a line other than the selected one, or the check below that it
    // did not select would prove nothing. When source and target are the same, as with 3 and 3, it
    // goes to the first row instead.
    clickRow(list, target - 1 == source - 1 ? 0 : target - 1, Qt::RightButton);
    QTRY_VERIFY(f.ui.m_eintrag->isVisible());
    QCOMPARE(list->currentRow(), source - 1); // the right click did not select
    f.ui.m_verschieben->trigger();
    // Triggering the action from code does not close the open menu as a person's click on it
    // would, so the test hides it before clicking in the list again.
    f.ui.m_eintrag->hide();
    // While a move waits for its target this holds the entry number of the source; 0 means that no
    // move is pending, as checked after the target click.
    QCOMPARE(f.window->pendingMoveSource(), source);
    QCOMPARE(f.ui.status->text(), QStringLiteral("...behind which entry?"));
    QCOMPARE(list->viewport()->cursor().shape(), Qt::CrossCursor);

    clickRow(list, target - 1); // the selected line too: a click on it chooses it again
    // QTEST compares with the column of that name in the current data row, so the expected order
    // and current entry need no QFETCH.
    QTEST(order(f.state), "order");
    QTEST(f.state.table.current, "current");
    QCOMPARE(list->currentRow(), f.state.table.current - 1);
    QCOMPARE(f.ui.Frame1->vn->text(), f.state.table[f.state.table.current].text(Field::vn));
    QCOMPARE(f.window->pendingMoveSource(), 0);
    QCOMPARE(list->viewport()->cursor().shape(), Qt::ArrowCursor);
    // Row 2 is entry 3, the place where E arrives in the first data row. Comparing it with the
    // record shows that the visible lines were renewed along with the table.
    QCOMPARE(list->lineText(2), f.state.table[3].listLine());
    // A new order is the person's work: marked and saved like an edit.
    QCOMPARE(f.state.table.dataChanged, order(f.state) != QStringLiteral("ABCDE"));
    // The title must carry the mark exactly when the table does, so the rows that leave the order
    // at ABCDE also check that no mark appears.
    QCOMPARE(f.window->windowTitle().endsWith(QStringLiteral(" (data changed)")),
             f.state.table.dataChanged);
}

void TestMainWindow::aCancelledMoveClearsTheStatusLine() {
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), fiveEntries());
    f.loadActive();
    clickRow(f.ui.List1, 1);
    f.ui.m_verschieben->trigger();
    QCOMPARE(f.ui.status->text(), QStringLiteral("...behind which entry?"));
    clickRow(f.ui.List1, 3, Qt::RightButton); // a right click cancels the move
    QTRY_VERIFY(f.ui.m_eintrag->isVisible());
    f.ui.m_eintrag->hide();
    QCOMPARE(f.window->pendingMoveSource(), 0);
    // Entry 2 is the one selected before the move began. The right click on row 3 must not turn
    // this into "4. of 5 entries".
    QCOMPARE(f.ui.status->text(), QStringLiteral("2. of 5 entries"));
    QCOMPARE(order(f.state), QStringLiteral("ABCDE"));
}

// Ctrl+F, a few letters: the list shows only the entries that hold them, in the table's
// order; a click on a shown line is that entry; Esc shows every entry again.
void TestMainWindow::theFilterNarrowsTheListAsOneTypes() {
    WindowFixture f;
    QByteArray data;
    // "na" occurs in Anna, Hanna and Jana but not in Bert and Otto, so hidden and shown lines
    // alternate. Typing it in capitals also checks that the case does not matter.
    for (const char* name : {"Anna", "Bert", "Hanna", "Otto", "Jana"})
        data += bytes::record({name});
    f.writeFile(QStringLiteral("Velmora.dat"), data + bytes::endMark());
    f.loadActive();
    // Keys sent to the window's handle are passed on by Qt to shortcuts or the control with the
    // focus, as real ones are. Sent straight to a widget, they would not show where the focus is.
    QWindow* window = f.window->windowHandle();
    // Kept to check that the window returns to exactly this size once the filter line is gone.
    const QSize closedSize = f.window->size();
    QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
    auto* field = f.window->findChild<QLineEdit*>(QStringLiteral("filterField"));
    QVERIFY(field && field->isVisible());
    QCOMPARE(QApplication::focusWidget(), field);
    QVERIFY(f.window->height() > closedSize.height()); // a line more at the foot
    QVERIFY(!field->accessibleName().isEmpty());
    typeKeys(window, QStringLiteral("NA"));
    QStringList shown;
    // Hidden lines still count and keep their row numbers, so the loop goes over all five rows and
    // asks each whether it shows.
    for (int row = 0; row < f.ui.List1->count(); ++row) {
        if (!f.ui.List1->isRowHidden(row))
            shown << f.ui.List1->lineText(row);
    }
    // A line is the first name, a blank and the family name. These entries have no family name,
    // which leaves the blank at the end.
    QCOMPARE(shown, (QStringList{"Anna ", "Hanna ", "Jana "}));
    QCOMPARE(f.state.table.current, 1); // Anna was current and still shows
    clickRow(f.ui.List1, 2);            // Hanna's line: entry 3, whatever is hidden
    QCOMPARE(f.state.table.current, 3);
    QCOMPARE(f.ui.Frame1->vn->text(), QStringLiteral("Hanna"));
    // A letter that hides the current entry moves the selection to the first shown one.
    field->setFocus();
    // Selecting the old text makes "JA" replace "NA"; otherwise the filter would hold both.
    field->selectAll();
    typeKeys(window, QStringLiteral("JA"));
    // Only Jana contains "ja". Hanna, entry 3, is hidden by it, so entry 5 becomes current without
    // a click.
    QCOMPARE(f.state.table.current, 5);
    QTest::keyClick(window, Qt::Key_Escape);
    QVERIFY(!field->isVisible());
    QCOMPARE(f.window->size(), closedSize);
    for (int row = 0; row < f.ui.List1->count(); ++row)
        QVERIFY(!f.ui.List1->isRowHidden(row));
    QVERIFY(f.platform.inputs.isEmpty() && f.platform.boxes.isEmpty()); // Esc did not search
    // The filter only hides lines; the table itself must keep its entries and their order.
    QCOMPARE(order(f.state), QStringLiteral("AnnaBertHannaOttoJana"));
}

void TestMainWindow::closingTheFilterKeepsTheCurrentEntryInView() {
    WindowFixture f;
    QByteArray data;
    // Three hundred lines are far more than the list can show at once, so an entry near the end is
    // in view only if the list has scrolled to it.
    for (int i = 1; i <= 300; ++i)
        data += bytes::record({QByteArray("Name") + QByteArray::number(i)});
    f.writeFile(QStringLiteral("Velmora.dat"), data + bytes::endMark());
    f.loadActive();
    QWindow* window = f.window->windowHandle();
    QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
    // No other name from Name1 to Name300 contains this text, so exactly one line is left.
    typeKeys(window, QStringLiteral("Name280"));
    QCOMPARE(f.state.table.current, 280); // the only line shown, so the current one
    QTest::keyClick(window, Qt::Key_Escape);
    EntryList* list = f.ui.List1;
    QCOMPARE(list->currentRow(), 279);
    // All lines are back, and the list shows the current one, not its top.
    const QRect line = list->visualRect(list->currentIndex());
    // The rectangle is in viewport coordinates. Testing its centre lets a line that is slightly
    // cut at the edge still count as shown.
    QVERIFY2(list->viewport()->rect().contains(line.center()),
             qPrintable(QStringLiteral("line at %1").arg(line.y())));
}

// Moves E behind B, leaves the program and starts it again on the same folder, so the order can
// only have come through the file.
void TestMainWindow::moveIsKeptByExit() {
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), fiveEntries());
    f.loadActive();
    clickRow(f.ui.List1, 4);
    f.ui.m_verschieben->trigger();
    clickRow(f.ui.List1, 1);
    QCOMPARE(order(f.state), QStringLiteral("ABECD"));
    // The fake platform records the exit code instead of ending the process, which lets the test
    // go on and look at what was written.
    QTest::mouseClick(f.ui.Image5, Qt::LeftButton);
    QCOMPARE(f.platform.exitCode, std::optional<int>(0));
    // A second platform and state share nothing with the first but the folder. No window is
    // needed, as startUp alone fills the table.
    FakePlatform again(f.dir.path());
    UpdateForm restarted(again);
    restarted.startUp();
    QCOMPARE(order(restarted), QStringLiteral("ABECD"));
}

// The list's selected line is always the current entry, the one "Delete" would remove.
void TestMainWindow::aLineIsAlwaysSelected_data() {
    // The test compares these words to pick the action, and its last branch takes whatever is
    // left. A new route needs a branch of its own, or it would silently run as Ctrl+Down.
    QTest::addColumn<QString>("route");
    QTest::newRow("click below the last line") << QStringLiteral("below");
    QTest::newRow("Ctrl+click on the selected line") << QStringLiteral("ctrl click");
    QTest::newRow("Ctrl+Down") << QStringLiteral("ctrl down");
}

// Depending on the selection mode, a Ctrl+click in a Qt view can deselect a line, and Ctrl+Down
// can move the current line without the selection. Each route therefore tries to pull the current
// line, the selected line and the current entry apart.
void TestMainWindow::aLineIsAlwaysSelected() {
    QFETCH(QString, route);
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), fiveEntries());
    f.loadActive();
    EntryList* list = f.ui.List1;
    clickRow(list, 1);
    // Four pixels above the lower edge is below the fifth line only as long as the viewport is
    // taller than five lines.
    if (route == QStringLiteral("below"))
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          QPoint(10, list->viewport()->height() - 4));
    else if (route == QStringLiteral("ctrl click"))
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          rowCentre(list, 1));
    else
        QTest::keyClick(f.window->windowHandle(), Qt::Key_Down, Qt::ControlModifier);
    // Read after the action, because the route may have changed the entry. The test asks that
    // table and list agree, not which entry they agree on.
    const int current = f.state.table.current;
    QCOMPARE(list->currentRow(), current - 1);
    const QModelIndexList selected = list->selectionModel()->selectedIndexes();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected[0].row(), current - 1);
}

void TestMainWindow::rightClickCancelsMoveAndKeepsSelection() {
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), fiveEntries());
    f.loadActive();
    clickRow(f.ui.List1, 0);
    f.ui.m_verschieben->trigger();
    clickRow(f.ui.List1, 3, Qt::RightButton);
    QCOMPARE(f.window->pendingMoveSource(), 0);
    QCOMPARE(f.ui.List1->viewport()->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(f.ui.List1->currentRow(), 0);
    f.ui.m_eintrag->hide();
    // With the move cancelled, this is an ordinary choice again: the order stays and entry 4
    // becomes current. Were the move still pending, A would end up behind D.
    clickRow(f.ui.List1, 3);
    QCOMPARE(order(f.state), QStringLiteral("ABCDE"));
    QCOMPARE(f.state.table.current, 4);
}

void TestMainWindow::editSurvivesOtherEntryAndRestart() {
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), fiveEntries());
    {
        f.loadActive();
        AddressEditor* editor = f.ui.Frame1;
        // Set directly in the record, as no typing in this test touches it. It shows later that
        // storing the editor's fields does not wipe the picture.
        f.state.table[1].setText(Field::bild, QStringLiteral("/pics/a.png"));
        editor->nn->setFocus();
        // The field already holds "a", so the typed letters complete it to "arnold".
        QTest::keyClicks(editor->nn, QStringLiteral("rnold"));
        QTest::keyClicks(editor->str, QStringLiteral("Gartenweg 2"));
        QTest::keyClicks(editor->info, QStringLiteral("one"));
        QTest::keyClick(editor->info, Qt::Key_Return);
        QTest::keyClicks(editor->info, QStringLiteral("two"));
        clickRow(f.ui.List1, 2); // the list takes the focus: the edit is stored
        QCOMPARE(f.state.table[1].text(Field::nn), QStringLiteral("arnold"));
        // The table and the file keep line breaks as CR LF, while the text box uses a single LF.
        // Both forms are checked, since a mix-up would change the text on each round trip.
        QCOMPARE(f.state.table[1].text(Field::info), QStringLiteral("one\r\ntwo"));
        QCOMPARE(f.state.table[1].text(Field::bild), QStringLiteral("/pics/a.png"));
        QCOMPARE(editor->vn->text(), QStringLiteral("C"));
        // Coming back fills the editor from the table again, so these checks cover the way from
        // record to field as well as the way in.
        clickRow(f.ui.List1, 0);
        QCOMPARE(editor->nn->text(), QStringLiteral("arnold"));
        QCOMPARE(editor->str->text(), QStringLiteral("Gartenweg 2"));
        QCOMPARE(editor->info->toPlainText(), QStringLiteral("one\ntwo"));
        QTest::mouseClick(f.ui.Image5, Qt::LeftButton);
        QCOMPARE(f.platform.exitCode, std::optional<int>(0));
    }
    // A fresh state and window on the same folder, so the values below must come from the file and
    // not from memory.
    FakePlatform again(f.dir.path());
    UpdateForm restarted(again);
    Velmora window(restarted);
    window.load();
    QCOMPARE(controlsOf(window).Frame1->nn->text(), QStringLiteral("arnold"));
    QCOMPARE(restarted.table[1].text(Field::info), QStringLiteral("one\r\ntwo"));
    QCOMPARE(restarted.table[1].text(Field::bild), QStringLiteral("/pics/a.png"));
    QCOMPARE(controlsOf(window).List1->lineText(0), QStringLiteral("A arnold"));
}

void TestMainWindow::listLineFollowsNames() {
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), fiveEntries());
    f.loadActive();
    clickRow(f.ui.List1, 1);
    AddressEditor* editor = f.ui.Frame1;
    editor->vn->setFocus();
    editor->vn->selectAll();
    QTest::keyClick(editor->vn, Qt::Key_Backspace);
    // The blank between the names stays even when the first name is empty.
    QCOMPARE(f.ui.List1->lineText(1), QStringLiteral(" b"));
    // Ü is not an ASCII character and so has no place in keyClicks here; the event carries it as
    // text with an unknown key.
    QTest::sendKeyEvent(QTest::KeyAction::Click, editor->vn, Qt::Key_unknown, QStringLiteral("Ü"),
                        Qt::NoModifier);
    QTest::keyClicks(editor->vn, QStringLiteral("lf"));
    QCOMPARE(f.ui.List1->lineText(1), QStringLiteral("Ülf b"));
    QVERIFY(f.state.table.dataChanged);
    QCOMPARE(f.state.table[2].text(Field::vn), QStringLiteral("B")); // stored only by neu2
}

// Characters, the blank, Backspace, Return and a paste count as edits; Delete, an arrow, a
// function key and Home do not.
void TestMainWindow::keyPressesMarkData_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("marks");
    // The key and modifier columns are declared as int, so the enum values are cast here and
    // turned back into Qt types in the test.
    const int none = Qt::NoModifier;
    QTest::newRow("letter in vn") << "vn" << int(Qt::Key_A) << none << true;
    QTest::newRow("digit in geb") << "geb" << int(Qt::Key_5) << none << true;
    QTest::newRow("blank in str") << "str" << int(Qt::Key_Space) << none << true;
    QTest::newRow("backspace in nn") << "nn" << int(Qt::Key_Backspace) << none << true;
    QTest::newRow("enter in info") << "info" << int(Qt::Key_Return) << none << true;
    QTest::newRow("paste in url") << "url" << int(Qt::Key_V) << int(Qt::ControlModifier) << true;
    QTest::newRow("letter in the phone combo") << "telcombo" << int(Qt::Key_7) << none << true;
    QTest::newRow("letter in the e-mail combo") << "emailcombo" << int(Qt::Key_X) << none << true;
    QTest::newRow("delete in ort") << "ort" << int(Qt::Key_Delete) << none << false;
    QTest::newRow("arrow in land") << "land" << int(Qt::Key_Left) << none << false;
    QTest::newRow("function key in vn") << "vn" << int(Qt::Key_F2) << none << false;
    QTest::newRow("home in info") << "info" << int(Qt::Key_Home) << none << false;
}

void TestMainWindow::keyPressesMarkData() {
    QFETCH(QString, field);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    WindowFixture f;
    f.loadActive();
    auto* widget = f.ui.Frame1->findChild<QWidget*>(field);
    QVERIFY(widget);
    widget->setFocus();
    // Loading and taking the focus must leave the data unmarked, or the check after the key press
    // could not tell what set the mark.
    QVERIFY(!f.state.table.dataChanged);
    QTest::keyClick(f.window->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTEST(f.state.table.dataChanged, "marks");
}

void TestMainWindow::programChangesDoNotMarkData() {
    WindowFixture f;
    // The values of a record come in a fixed order: first name, family name, phone, birthday. B
    // therefore has two empty strings before its date.
    f.writeFile(QStringLiteral("Velmora.dat"),
                bytes::record({"A"}) + bytes::record({"B", "", "", "1.2.1970"}) + bytes::endMark());
    f.loadActive();
    clickRow(f.ui.List1, 1);
    QVERIFY(!f.state.table.dataChanged);
    f.ui.Frame1->geb->setFocus();
    f.ui.Frame1->str->setFocus(); // leaving geb normalises it
    // So far the normalised date stands only in the editor. The table still matches the file,
    // which is why the next line expects no mark.
    QCOMPARE(f.ui.Frame1->geb->text(), QStringLiteral("01.02.1970"));
    QVERIFY(!f.state.table.dataChanged);
    // Once stored, the table no longer matches the file.
    f.window->neu2();
    QCOMPARE(f.state.table[2].text(Field::geb), QStringLiteral("01.02.1970"));
    QVERIFY(f.state.table.dataChanged);
}

void TestMainWindow::birthdayNormalisedOnLeaving() {
    WindowFixture f;
    f.loadActive();
    AddressEditor* editor = f.ui.Frame1;
    editor->geb->setFocus();
    QTest::keyClicks(editor->geb, QStringLiteral("1.2.1970"));
    editor->str->setFocus();
    QCOMPARE(editor->geb->text(), QStringLiteral("01.02.1970"));
    QCOMPARE(editor->alter->text(), QString()); // the age waits for the next inform
    // The order matters: neu2 stores the typed birthday in the table first, then inform shows the
    // entry with its age.
    f.window->neu2();
    f.window->inform();
    // The age rests on the fixture's own date for today, as this test sets none. A change of that
    // default changes this number.
    QCOMPARE(editor->alter->text(), QStringLiteral("Age: 56 years"));
}

void TestMainWindow::ageShownByInform() {
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), bytes::record({"A", "", "", "16.12.1990"}) +
                                                   bytes::record({"B", "", "", "17.12.1990"}) +
                                                   bytes::endMark());
    // Today is A's 36th birthday and the day before B's, so A is 36 and B still 35. It must be set
    // before loading, because that already shows the age of the first entry.
    f.platform.todayDate = QDate(2026, 12, 16);
    f.loadActive();
    QCOMPARE(f.ui.Frame1->alter->text(), QStringLiteral("Age: 36 years"));
    clickRow(f.ui.List1, 1);
    QCOMPARE(f.ui.Frame1->alter->text(), QStringLiteral("Age: 35 years"));
}

// "picture" is expected for any value that is not empty, "www" only for an internet address, so an
// address shows both signs.
void TestMainWindow::pictureIndicators_data() {
    QTest::addColumn<QByteArray>("bild");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<bool>("www");
    QTest::newRow("drive path") << QByteArray("c:\\pics\\anna.bmp") << true << false;
    QTest::newRow("absolute path") << QByteArray("/home/u/anna.png") << true << false;
    QTest::newRow("internet address") << QByteArray("http://example.org/a.jpg") << true << true;
    QTest::newRow("none") << QByteArray() << false << false;
}

void TestMainWindow::pictureIndicators() {
    QFETCH(QByteArray, bild);
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"),
                entry().vn("A").bild(bild).bytes() + bytes::endMark());
    f.loadActive();
    QTEST(f.ui.Frame1->Image8->isVisible(), "picture");
    QTEST(f.ui.Frame1->bildWWW->isVisible(), "www");
    // The tool tip is the path exactly as the record holds it, and empty when there is none, so no
    // tip of an earlier picture may stay.
    QCOMPARE(f.ui.Frame1->Image8->toolTip(), QString::fromLatin1(bild));
}

void TestMainWindow::comboEdits_data() {
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<int>("select"); // item picked before typing
    QTest::addColumn<bool>("clear"); // text removed before typing
    QTest::addColumn<QString>("typed");
    // "items" is what the drop-down holds straight after typing, with the placeholder last;
    // "committed" is the stored field once the combo has lost the focus, where the placeholder
    // must not appear.
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("committed");
    const QString n = QStringLiteral("(new...)");
    // The field "a" gives the items "a" and "(new...)", so index 1 is the placeholder. Typing "b"
    // there makes it a value, a new placeholder follows, and "a;b" is stored.
    QTest::newRow("typing over the placeholder")
        << QByteArray("a") << 1 << true << "b" << QStringList{"a", "b", n} << "a;b";
    QTest::newRow("typing straight over the selected placeholder")
        << QByteArray("a") << 1 << false << "b" << QStringList{"a", "b", n} << "a;b";
    QTest::newRow("clearing a value")
        << QByteArray("a;b") << 0 << true << "" << QStringList{"b", n} << "b";
    QTest::newRow("clearing the last value")
        << QByteArray("a;b") << 1 << true << "" << QStringList{"a", n} << "a";
    QTest::newRow("clearing the only value")
        << QByteArray("a") << 0 << true << "" << QStringList{n} << "";
    // An empty field has the placeholder as its only item, at index 0, and not an empty value in
    // front of it.
    QTest::newRow("first value into an empty field")
        << QByteArray() << 0 << false << "x" << QStringList{"x", n} << "x";
    QTest::newRow("editing a value in place")
        << QByteArray("a;b") << 1 << false << "2" << QStringList{"a", "b2", n} << "a;b2";
    // "a;" splits into "a" and an empty value and must be joined to "a;" again. Dropping the empty
    // one would alter the data of a person who only passed through.
    QTest::newRow("passing through keeps a trailing separator")
        << QByteArray("a;") << 0 << false << "" << QStringList{"a", "", n} << "a;";
    QTest::newRow("empty values kept")
        << QByteArray("a;;b") << 0 << false << "" << QStringList{"a", "", "b", n} << "a;;b";
}

void TestMainWindow::comboEdits() {
    QFETCH(QByteArray, field);
    QFETCH(int, select);
    QFETCH(bool, clear);
    QFETCH(QString, typed);
    QFETCH(QStringList, items);
    QFETCH(QString, committed);
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), bytes::record({"A", "", field}) + bytes::endMark());
    f.loadActive();
    MultiValueCombo* combo = f.ui.Frame1->telcombo;
    combo->setFocus();
    combo->setCurrentIndex(select);
    // The combo keeps its own note of the value being edited. It must follow the chosen item, or
    // the typing would change another value.
    QCOMPARE(combo->editIndex(), select);
    QWindow* window = f.window->windowHandle();
    // Clearing goes through the keyboard, so the combo reacts as it does for a person; an empty
    // "typed" afterwards leaves the value removed.
    if (clear) {
        combo->lineEdit()->selectAll();
        QTest::keyClick(window, Qt::Key_Backspace);
    }
    typeKeys(window, typed);
    QStringList shown;
    for (int i = 0; i < combo->count(); ++i)
        shown << combo->itemText(i);
    QCOMPARE(shown, items);
    f.ui.List1->setFocus(); // leaving the combo commits it
    QCOMPARE(f.state.table[1].text(Field::tel), committed);
    // The plain phone field of the editor holds all the values joined and must match the record
    // after the commit.
    QCOMPARE(f.ui.Frame1->tel->text(), committed);
}

// Escape in an open drop-down closes it, and only that: the main window's Escape (the
// search) is not asked as well.
void TestMainWindow::escapeClosesADropDownOnly() {
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"),
                bytes::record({"A", "", "111;222"}) + bytes::endMark());
    f.loadActive();
    MultiValueCombo* combo = f.ui.Frame1->telcombo;
    QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
    combo->showPopup();
    QWidget* popup = QApplication::activePopupWidget();
    QVERIFY(popup);
    // The drop-down may have no native window of its own; the key then goes to the main window's
    // handle.
    QTest::keyClick(popup->windowHandle() ? popup->windowHandle() : f.window->windowHandle(),
                    Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    // A search triggered by mistake could arrive a little later. Without this pause the check
    // could pass before it did.
    QTest::qWait(50);
    QVERIFY(f.platform.inputBoxes.isEmpty());
    // With the drop-down closed, Escape searches as ever.
    QTest::keyClick(f.window->windowHandle(), Qt::Key_Escape);
    QCOMPARE(f.platform.inputBoxes.size(), 1);
}

// The commonest edit of a number: select it whole, clear it, type the new one. However it
// is cleared, the new number takes the old one's place and the next one is left alone.
void TestMainWindow::retypingAValue_data() {
    QTest::addColumn<bool>("email");
    QTest::addColumn<QString>("route");
    // Two fields and four routes give eight rows, named for example "phone, Ctrl+A, Delete".
    for (const bool email : {false, true}) {
        for (const char* route :
             {"Ctrl+A, BackSpace", "Ctrl+A, Delete", "Ctrl+A, Ctrl+X", "mouse drag, typing over"})
            QTest::addRow("%s, %s", email ? "e-mail" : "phone", route)
                << email << QString::fromLatin1(route);
    }
}

void TestMainWindow::retypingAValue() {
    QFETCH(bool, email);
    QFETCH(QString, route);
    const QByteArray values = email ? "a@x.org;b@x.org;c@x.org" : "111;222;333";
    const QString typed = email ? QStringLiteral("d@x.org") : QStringLiteral("444");
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"),
                (email ? entry().vn("A").email(values).bytes() : bytes::record({"A", "", values})) +
                    bytes::endMark());
    f.loadActive();
    MultiValueCombo* combo = email ? f.ui.Frame1->emailcombo : f.ui.Frame1->telcombo;
    QWindow* window = f.window->windowHandle();
    QLineEdit* edit = combo->lineEdit();
    // The action is chosen by how the route's text begins and ends, so rewording a route in the
    // data function can send it to the wrong branch.
    if (route.startsWith(QStringLiteral("mouse"))) {
        const int middle = edit->height() / 2;
        // The drag starts near the right edge, beyond the short text, and ends at the left one, so
        // it covers the whole value.
        QTest::mousePress(edit, Qt::LeftButton, {}, QPoint(edit->width() - 4, middle));
        QTest::mouseMove(edit, QPoint(1, middle));
        QTest::mouseRelease(edit, Qt::LeftButton, {}, QPoint(1, middle));
        // Proves that the drag took the value whole; with only part selected, typing would mix old
        // and new characters.
        QCOMPARE(edit->selectedText(), combo->itemText(0));
    } else {
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        if (route.endsWith(QStringLiteral("BackSpace")))
            QTest::keyClick(window, Qt::Key_Backspace);
        else if (route.endsWith(QStringLiteral("Delete")))
            QTest::keyClick(window, Qt::Key_Delete);
        else
            QTest::keyClick(window, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(edit->text(), QString()); // the next value does not move in
    }
    typeKeys(window, typed);
    QCOMPARE(edit->text(), typed);
    f.ui.List1->setFocus(); // leaving the combo commits it
    const QString stored =
        email ? f.state.table[1].text(Field::email) : f.state.table[1].text(Field::tel);
    // Everything after the first separator: "111;222;333" leaves "222;333", so the stored field
    // must be "444;222;333".
    const QString rest = QString::fromLatin1(values).section(u';', 1);
    QCOMPARE(stored, typed + u';' + rest);
}

// "(new...)" is a hint in an empty field: what comes into it by any route is the new value.
void TestMainWindow::theNewPlaceholderIsNeverText_data() {
    QTest::addColumn<QString>("route");
    QTest::newRow("typing") << QStringLiteral("typing");
    QTest::newRow("paste") << QStringLiteral("paste");
    QTest::newRow("middle click") << QStringLiteral("middle click");
}

void TestMainWindow::theNewPlaceholderIsNeverText() {
    QFETCH(QString, route);
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Only some platforms, such as X11, have a selection apart from the clipboard. Without one
    // this route cannot be tried, so the row is skipped, not failed.
    if (route == QStringLiteral("middle click") && !clipboard->supportsSelection())
        QSKIP("this platform has no selection to paste with the middle button");
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), bytes::record({"A", "", "111"}) + bytes::endMark());
    f.loadActive();
    MultiValueCombo* combo = f.ui.Frame1->telcombo;
    QLineEdit* edit = combo->lineEdit();
    QWindow* window = f.window->windowHandle();
    QTest::mouseClick(edit, Qt::LeftButton);
    // With the single value "111", the item after it at index 1 is the placeholder.
    QTest::keyClick(window, Qt::Key_Down); // the next item: "(new...)"
    QCOMPARE(combo->currentIndex(), 1);
    // The item is called "(new...)", but the edit field must be empty and show it only as a hint.
    // As real text it would end up in the stored number.
    QCOMPARE(edit->text(), QString());
    QCOMPARE(edit->placeholderText(), QStringLiteral("(new...)"));
    QTest::mouseClick(edit, Qt::LeftButton);
    if (route == QStringLiteral("typing")) {
        typeKeys(window, QStringLiteral("555"));
    } else if (route == QStringLiteral("paste")) {
        clipboard->setText(QStringLiteral("555"));
        QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
    } else {
        // Fills the selection, which the middle button pastes, and not the clipboard that Ctrl+V
        // uses.
        clipboard->setText(QStringLiteral("555"), QClipboard::Selection);
        QTest::mouseClick(edit, Qt::MiddleButton);
    }
    f.ui.List1->setFocus();
    QCOMPARE(f.state.table[1].text(Field::tel), QStringLiteral("111;555"));
}

void TestMainWindow::comboCaretStaysWhileEditing() {
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"),
                bytes::record({"A", "", "abc;d"}) + bytes::endMark());
    f.loadActive();
    QLineEdit* edit = f.ui.Frame1->telcombo->lineEdit();
    f.ui.Frame1->telcombo->setFocus();
    // The caret stands behind the "a", so "Z" gives "aZbc" with the caret at 2. Each key also
    // rewrites the item, and refilling the field from it would throw the caret to the end.
    edit->setCursorPosition(1);
    typeKeys(f.window->windowHandle(), QStringLiteral("Z"));
    QCOMPARE(edit->text(), QStringLiteral("aZbc"));
    QCOMPARE(edit->cursorPosition(), 2);
    QCOMPARE(f.ui.Frame1->telcombo->itemText(0), QStringLiteral("aZbc"));
    // Clearing the value removes it; the field stays empty for the value that replaces it.
    edit->selectAll();
    QTest::keyClick(f.window->windowHandle(), Qt::Key_Backspace);
    QCOMPARE(edit->text(), QString());
    QCOMPARE(f.ui.Frame1->telcombo->editIndex(), 0);
    // The next value has moved up to index 0 while the field stays empty and the edit index stays
    // 0. What is typed now is therefore a new first value and does not overwrite "d".
    QCOMPARE(f.ui.Frame1->telcombo->itemText(0), QStringLiteral("d"));
}

void TestMainWindow::comboIndexResetByInform() {
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), bytes::record({"A", "", "1;2;3"}) +
                                                   bytes::record({"B", "", "4;5"}) +
                                                   bytes::endMark());
    f.loadActive();
    // Index 2 is the third number of A. For B, with "4;5", the same index would be the
    // placeholder, so the index must start again at 0 for each entry shown.
    f.ui.Frame1->telcombo->setCurrentIndex(2);
    clickRow(f.ui.List1, 1);
    QCOMPARE(f.ui.Frame1->telcombo->editIndex(), 0);
    QCOMPARE(f.ui.Frame1->telcombo->currentText(), QStringLiteral("4"));
    clickRow(f.ui.List1, 0);
    QCOMPARE(f.ui.Frame1->telcombo->editIndex(), 0);
    // Choosing an item and leaving the entry without typing must not change the stored numbers.
    QCOMPARE(f.state.table[1].text(Field::tel), QStringLiteral("1;2;3"));
}

void TestMainWindow::exitCommitsComboEdit() {
    WindowFixture f;
    f.loadActive();
    MultiValueCombo* combo = f.ui.Frame1->emailcombo;
    combo->setFocus();
    combo->lineEdit()->selectAll();
    typeKeys(f.window->windowHandle(), QStringLiteral("new@example.org"));
    // Nothing commits the combo by hand beforehand, so pressing the exit button must itself bring
    // the unfinished edit into the file.
    QTest::mouseClick(f.ui.Image5, Qt::LeftButton);
    QCOMPARE(f.platform.exitCode, std::optional<int>(0));
    // Read back from the file into a separate table, as the one in memory would not show whether
    // the address was written.
    AddressTable back;
    readAddressFile(f.path(QStringLiteral("Velmora.dat")), back);
    QCOMPARE(back[1].text(Field::email), QStringLiteral("new@example.org"));
}

void TestMainWindow::enablingRules() {
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"),
                entry().vn("A").email("a@example.org").url("www.example.org").bytes() +
                    entry().vn("B").email("no at sign").url("nodot").bytes() + bytes::endMark());
    f.writeSettings([](Settings& s) {
        // A port and internet access are both switched on, so at first only the entry's own values
        // decide which buttons are enabled.
        s.comPort = 2;
        s.internetAccess = -1;
    });
    f.loadActive();
    AddressEditor* editor = f.ui.Frame1;
    // Becoming active applies the phone-field rule: entry A has no number.
    QVERIFY(!editor->Command1->isEnabled());
    QVERIFY(editor->newmail->isEnabled());
    QVERIFY(editor->b_homepage->isEnabled());
    // Showing an entry enables dialling whenever there is a port, numbers or not.
    clickRow(f.ui.List1, 1);
    QVERIFY(editor->Command1->isEnabled());
    // Entry B's e-mail has no @ and its homepage no dot, which is enough to switch both buttons
    // off while internet access is on.
    QVERIFY(!editor->newmail->isEnabled());
    QVERIFY(!editor->b_homepage->isEnabled());

    // A second window takes the activation away, so that the main window can become active again
    // and apply its rule once more.
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QTRY_VERIFY(!f.window->isActiveWindow());
    QApplication::setActiveWindow(f.window.get());
    QTRY_VERIFY(f.window->isActiveWindow());
    // B has no number either. Showing it enabled dialling, and the return to the window takes that
    // back.
    QVERIFY(!editor->Command1->isEnabled());

    f.state.settings.internetAccess = 1; // anything but -1 is off
    // The changed setting takes effect when an entry is shown. Entry A has a usable address and
    // homepage, so only the setting can be what disables the buttons.
    clickRow(f.ui.List1, 0);
    QVERIFY(!editor->newmail->isEnabled());
    QVERIFY(!editor->b_homepage->isEnabled());
}

void TestMainWindow::enterInListRunsSelection() {
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), fiveEntries());
    f.loadActive();
    clickRow(f.ui.List1, 2);
    f.ui.m_verschieben->trigger();
    QTest::keyClick(f.ui.List1, Qt::Key_Return); // behind itself: ends the move
    QCOMPARE(f.window->pendingMoveSource(), 0);
    QCOMPARE(f.ui.status->text(), QStringLiteral("3. of 5 entries"));
    // With the move over, the arrow key simply goes on from entry 3 to entry 4.
    QTest::keyClick(f.ui.List1, Qt::Key_Down);
    QCOMPARE(f.state.table.current, 4);
    QCOMPARE(f.ui.Frame1->vn->text(), QStringLiteral("D"));
}

void TestMainWindow::escapePressesSearchButton() {
    WindowFixture f;
    f.loadActive();
    QSignalSpy pressed(f.ui.Command2, &QPushButton::clicked);
    f.ui.Frame1->str->setFocus();
    // The key goes to a text field of the editor, yet the search button must report exactly one
    // click, and Escape must not count as an edit.
    QTest::keyClick(f.ui.Frame1->str, Qt::Key_Escape);
    QCOMPARE(pressed.count(), 1);
    QVERIFY(!f.state.table.dataChanged);
}

void TestMainWindow::fieldsHoldAtMostFileLength() {
    WindowFixture f;
    f.loadActive();
    AddressEditor* editor = f.ui.Frame1;
    for (QLineEdit* field :
         {editor->vn, editor->nn, editor->str, editor->ort, editor->land, editor->url, editor->geb,
          editor->telcombo->lineEdit(), editor->emailcombo->lineEdit()})
        QCOMPARE(field->maxLength(), 32767);
    // A paste beyond the limit is cut, and the person is told.
    QSignalSpy told(editor, &AddressEditor::charactersRefused);
    editor->info->setFocus();
    // The paste must replace the whole text. Any characters left over would take up room and
    // change the number refused.
    editor->info->selectAll();
    QGuiApplication::clipboard()->setText(QString(40000, u'x'));
    QTest::keyClick(f.window->windowHandle(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(editor->info->toPlainText().size(), 32767);
    // One message for the whole paste, not one for each character cut off.
    QCOMPARE(told.size(), 1);
    // The first argument of the first signal is the hint's text. It must name the number refused:
    // 40000 - 32767 = 7233.
    const QString hint = told[0][0].toString();
    QVERIFY2(hint.contains(QStringLiteral("at most 32767 characters")) &&
                 hint.contains(QStringLiteral("7233")),
             qPrintable(hint));
}

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
