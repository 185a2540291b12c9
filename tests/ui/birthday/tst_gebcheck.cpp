/*
 * Tests the birthday checker in its two modes, each test with a window, a data folder and a
 * platform of its own. Opened from the main window, the checker is not modal, and a test drives it
 * step by step through openChecker(). With /checkonly, load() itself shows it as a modal window
 * and returns only when it is gone, so those tests queue their clicks with a timer first and check
 * the outcome afterwards. Nearly all expected lists follow from the six people in
 * birthdayEntries() and the default spans of 4 days back and 7 forward.
 */
#include "support/bytes.h"
#include "support/view_rows.h"
#include "support/window_fixture.h"
#include "ui/birthday/gebcheck.h"
#include "ui/editor/address_editor.h"
#include "ui/main_window/velmora.h"

#include "ui/main_window/entry_list.h"
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

namespace {

// Birthdays around the fake platform's today, 16 December 2026.
QByteArray birthdayEntries() {
    // The order matters: tests reach Clara as entry 3 and Fritz as entry 6, and lists that are not
    // sorted show the people in this order. Emil and Fritz lie outside the default spans, so that
    // a wider span or a changed date has someone to bring in.
    QByteArray data;
    const QList<QPair<QByteArray, QByteArray>> people = {
        {"Anna", "16.12.1990"},  // today
        {"Bert", "17.12.1970"},  // tomorrow
        {"Clara", "21.12.1985"}, // in 5 days
        {"Dora", "13.12.2001"},  // 3 days ago
        {"Emil", "10.12.1960"},  // 6 days ago
        {"Fritz", "30.12.1960"}, // in 14 days
    };
    for (const auto& [name, geb] : people)
        data += bytes::record({name, "", "", geb});
    return data + bytes::endMark();
}

QStringList column(QTreeView* list, int c) {
    return columnTexts(list, c);
}

// Clicks the middle of a section, away from its edges, where a press would start resizing the
// column instead of sorting.
void clickHeader(QTreeView* list, int section) {
    QHeaderView* header = list->header();
    const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

// Gives null when no checker came up. The checker is made the active window so that focus and keys
// go to it. This does not serve /checkonly, where load() would not return before the checker is
// gone.
gebcheck* openChecker(WindowFixture& f) {
    f.load();
    QTest::mouseClick(f.ui.Frame1->gt, Qt::LeftButton);
    gebcheck* checker = f.window->birthdayChecker();
    if (checker)
        QApplication::setActiveWindow(checker);
    return checker;
}

} // namespace

// Qt Test runs a slot once for each row that the slot of the same name with _data at its end sets
// up, so the two names have to change together.
class TestGebcheck : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensWithTheSpansOfTheSettings();
    void openingAgainOnlyRaises();
    void typingIntoASpan();
    void stepPictures_data();
    void stepPictures();
    void quickDoubleClicksStepTwice();
    void rightDoubleClickOnARowKeepsTheChecker();
    void headerClicks();
    void escapeLeavesAndEnterRescans();
    void rowClickShowsTheEntry();
    void rowOfARenamedEntrySelectsNothing();
    void checkOnlyClickThenDoubleClick();
    void sessionEndDuringCheckKeepsEntries();
    void checkOnlySpanEditingKeepsRunning();
    void checkOnlyExitEndsTheProgram_data();
    void theLoginCheckTellsTheDesktop_data();
    void theLoginCheckTellsTheDesktop();
    void theNumbersSayWhatTheyAre();
    void checkOnlyExitEndsTheProgram();
};

// No settings file is written, so the spans are the defaults. Dora, 3 days ago, is within the 4
// days back, while Emil, 6 days ago, is not; Clara, in 5 days, is within the 7 forward, while
// Fritz, in 14, is not.
void TestGebcheck::opensWithTheSpansOfTheSettings() {
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), birthdayEntries());
    gebcheck* checker = openChecker(f);
    QVERIFY(checker);
    QVERIFY(checker->isVisible());
    QVERIFY(!checker->isModal());
    QCOMPARE(checker->windowTitle(), QStringLiteral("Birthday-Checker"));
    QCOMPARE(checker->zurueck->text(), QStringLiteral("4"));
    QCOMPARE(checker->vor->text(), QStringLiteral("7"));
    QCOMPARE(column(checker->ListView1, 0), (QStringList{"Anna", "Bert", "Clara", "Dora"}));
    QCOMPARE(column(checker->ListView1, 2),
             (QStringList{"today !", "tomorrow", "in   5 days", "3 days ago"}));
    // The number is the year of the birthday less the year of birth: 2026 - 1990 = 36 for Anna.
    QCOMPARE(column(checker->ListView1, 3),
             (QStringList{"36. birthday", "56. birthday", "41. birthday", "25. birthday"}));
}

// Fritz is moved to two days ahead behind the checker's back. A new scan would list five people,
// so four rows show that the second opening left the list alone.
void TestGebcheck::openingAgainOnlyRaises() {
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), birthdayEntries());
    gebcheck* checker = openChecker(f);
    f.state.table[6].setText(Field::geb,
                             QStringLiteral("18.12.1960")); // would be found by a new scan
    f.ui.b_gebcheck->trigger();
    QCOMPARE(f.window->birthdayChecker(), checker);
    QCOMPARE(rowCount(checker->ListView1), 4);
}

void TestGebcheck::typingIntoASpan() {
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), birthdayEntries());
    gebcheck* checker = openChecker(f);
    checker->vor->setFocus();
    checker->vor->selectAll();
    QTest::keyClicks(checker->vor, QStringLiteral("abc"));
    // Text that is no number counts as 0 days, which leaves today's Anna and, through the
    // untouched span back, Dora.
    QCOMPARE(f.state.settings.daysForward, qint16(0));
    QCOMPARE(column(checker->ListView1, 0), (QStringList{"Anna", "Dora"}));
    checker->zurueck->selectAll();
    QTest::keyClicks(checker->zurueck, QStringLiteral("99999"));
    // So many days would hold dozens of each person's birthdays, but the list goes back one year
    // only. Anna comes twice, 0 and 365 days ago, and Bert once, 364 days ago; the forward span is
    // still 0 from the step before.
    QCOMPARE(f.state.settings.daysBack, qint16(32767)); // held to the 16-bit range
    // Today, and every birthday of the last year behind (Anna's a year ago too).
    QCOMPARE(column(checker->ListView1, 0),
             (QStringList{"Anna", "Anna", "Bert", "Clara", "Dora", "Emil", "Fritz"}));
}

void TestGebcheck::stepPictures_data() {
    QTest::addColumn<QString>("picture");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("expected");
    // Each value in a row must have exactly the type of its column, so the button enums are made
    // ints first.
    const int left = Qt::LeftButton;
    const int right = Qt::RightButton;
    // A step up needs a value below 365 and a step down one above 0, and the value is not pulled
    // into that range beforehand. So 400 can go down to 399 but not up, and -5 can go up to -4 but
    // not down.
    QTest::newRow("forward up") << "Image3" << left << "7" << 8;
    QTest::newRow("forward down") << "Image3" << right << "7" << 6;
    QTest::newRow("forward at 365 stays") << "Image3" << left << "365" << 365;
    QTest::newRow("forward 364 reaches 365") << "Image3" << left << "364" << 365;
    QTest::newRow("backward at 0 stays") << "Image2" << right << "0" << 0;
    QTest::newRow("typed 400 goes down") << "Image3" << right << "400" << 399;
    QTest::newRow("typed 400 does not go up") << "Image3" << left << "400" << 400;
    QTest::newRow("typed -5 goes up") << "Image2" << left << "-5" << -4;
    QTest::newRow("typed -5 does not go down") << "Image2" << right << "-5" << -5;
    QTest::newRow("middle button does nothing") << "Image2" << int(Qt::MiddleButton) << "4" << 4;
}

void TestGebcheck::stepPictures() {
    QFETCH(QString, picture);
    QFETCH(int, button);
    QFETCH(QString, typed);
    QFETCH(int, expected);
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), birthdayEntries());
    gebcheck* checker = openChecker(f);
    // Image3 steps the span forward and Image2 the span back, so the box and the setting to check
    // follow from the picture.
    const bool forward = picture == QLatin1String("Image3");
    QLineEdit* box = forward ? checker->vor : checker->zurueck;
    box->selectAll();
    QTest::keyClicks(box, typed);
    auto* step = checker->findChild<QToolButton*>(picture);
    QTest::mousePress(step, Qt::MouseButton(button));
    QTest::mouseRelease(step, Qt::MouseButton(button));
    QCOMPARE(int(forward ? f.state.settings.daysForward : f.state.settings.daysBack), expected);
    // The box must show the stepped value too, or the person would see another span than the one
    // in use.
    QCOMPARE(box->text(), QString::number(expected));
}

void TestGebcheck::quickDoubleClicksStepTwice() {
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), birthdayEntries());
    gebcheck* checker = openChecker(f);
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        // Read anew for each button, since the second round starts where the first ended: 7 goes
        // to 9, then 9 back to 7.
        const int before = f.state.settings.daysForward;
        // Through the window, as the system delivers it: the second press is a double click.
        QTest::mouseDClick(checker->windowHandle(), button, {},
                           checker->Image3->geometry().center());
        QCOMPARE(int(f.state.settings.daysForward), before + (button == Qt::LeftButton ? 2 : -2));
    }
}

void TestGebcheck::rightDoubleClickOnARowKeepsTheChecker() {
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), birthdayEntries());
    gebcheck* checker = openChecker(f);
    // The window takes positions in its own coordinates, so the row's place is mapped from the
    // list's viewport to the checker.
    QTest::mouseDClick(
        checker->windowHandle(), Qt::RightButton, {},
        checker->ListView1->viewport()->mapTo(checker, rowCentre(checker->ListView1, 1)));
    QVERIFY(checker->isVisible());
    QCOMPARE(f.window->birthdayChecker(), checker);
}

void TestGebcheck::headerClicks() {
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), birthdayEntries());
    gebcheck* checker = openChecker(f);
    QTreeView* list = checker->ListView1;
    // The leading blanks of the "when" texts order them from tomorrow to the farthest.
    clickHeader(list, 2);
    QCOMPARE(column(list, 0), (QStringList{"Bert", "Anna", "Dora", "Clara"}));
    // sortColumn counts from 1, the header's sections from 0.
    QCOMPARE(checker->sortColumn, 3);
    QVERIFY(!checker->sortDescending);
    // A second click on the same header turns the order round.
    clickHeader(list, 2);
    QCOMPARE(column(list, 0), (QStringList{"Clara", "Dora", "Anna", "Bert"}));
    QVERIFY(checker->sortDescending);
    clickHeader(list, 0);
    QCOMPARE(column(list, 0), (QStringList{"Anna", "Bert", "Clara", "Dora"}));
    QVERIFY(!checker->sortDescending);
    // Coming from another column, the order starts ascending again, although this column was
    // descending when it was last used.
    clickHeader(list, 2);
    QCOMPARE(column(list, 0), (QStringList{"Bert", "Anna", "Dora", "Clara"}));
    QVERIFY(!checker->sortDescending);
    // A rescan keeps the order the header chose.
    checker->vor->setText(QStringLiteral("14"));
    // Fritz, exactly 14 days ahead, is now within the span and takes his place in the chosen
    // order. Bert still stands before Anna, which the table's order would not give.
    QCOMPARE(column(list, 0), (QStringList{"Bert", "Anna", "Dora", "Clara", "Fritz"}));
}

void TestGebcheck::escapeLeavesAndEnterRescans() {
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), birthdayEntries());
    // The pointer turns null when the checker is deleted, so the test can tell that Escape
    // destroys the window and does not merely hide it. The deletion may come later from the event
    // loop, hence the waiting check below.
    QPointer<gebcheck> checker = openChecker(f);
    f.state.table[6].setText(Field::geb, QStringLiteral("18.12.1960"));
    QTest::keyClick(checker->vor, Qt::Key_Return);
    // The four from before and Fritz, now two days ahead: Enter scans again even though the span
    // is unchanged.
    QCOMPARE(rowCount(checker->ListView1), 5);
    QTest::keyClick(checker->ListView1, Qt::Key_Escape);
    QTRY_VERIFY(checker.isNull());
    // Leaving the checker ends the program only in the /checkonly mode.
    QVERIFY(f.platform.exitCode == std::nullopt);
    QCOMPARE(f.state.settings.daysForward, qint16(7)); // kept for the next save
}

void TestGebcheck::rowClickShowsTheEntry() {
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), birthdayEntries());
    // Loaded by hand instead of through openChecker(), because the typing has to happen between
    // loading and opening.
    f.load();
    QTest::keyClicks(f.ui.Frame1->nn, QStringLiteral("Typed")); // entry 1, not stored yet
    QTest::mouseClick(f.ui.Frame1->gt, Qt::LeftButton);
    gebcheck* checker = f.window->birthdayChecker();
    QTest::mouseClick(checker->ListView1->viewport(), Qt::LeftButton, {},
                      rowCentre(checker->ListView1, 2));
    QCOMPARE(checker->pickedName, QStringLiteral("Clara "));
    // List rows count from 0 and entries from 1, so row 2 is entry 3.
    QCOMPARE(f.state.table.current, 3);
    QCOMPARE(f.ui.List1->currentRow(), 2);
    QCOMPARE(f.ui.Frame1->vn->text(), QStringLiteral("Clara"));
    // Moving to Clara must first store what was typed into entry 1, or it would be lost.
    QCOMPARE(f.state.table[1].text(Field::nn), QStringLiteral("Typed"));
}

// The row still says Clara while entry 3 is now Klara. The click must notice that the two no
// longer agree and leave the selection on entry 1, instead of showing whatever stands at that
// place.
void TestGebcheck::rowOfARenamedEntrySelectsNothing() {
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), birthdayEntries());
    gebcheck* checker = openChecker(f);
    f.state.table[3].setText(Field::vn, QStringLiteral("Klara"));
    QTest::mouseClick(checker->ListView1->viewport(), Qt::LeftButton, {},
                      rowCentre(checker->ListView1, 2));
    QCOMPARE(f.state.table.current, 1);
    QCOMPARE(f.ui.List1->currentRow(), 0);
}

void TestGebcheck::checkOnlyClickThenDoubleClick() {
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), birthdayEntries());
    f.platform.commandLineText = QStringLiteral("/checkonly");
    bool mainWindowHiddenMeanwhile = false;
    // Queued before load(), so that it runs in the event loop of the modal checker. A failing
    // QVERIFY in here leaves just the lambda, so what it saw is kept in a variable and checked
    // after load().
    QTimer::singleShot(0, [&] {
        auto* checker = qobject_cast<gebcheck*>(QApplication::activeModalWidget());
        QVERIFY(checker);
        mainWindowHiddenMeanwhile = !f.window->isVisible();
        const QPoint row = rowCentre(checker->ListView1, 2);
        QTest::mouseClick(checker->ListView1->viewport(), Qt::LeftButton, {}, row);
        QCOMPARE(f.state.table.current, 1); // a click selects nothing in this mode
        QCOMPARE(f.ui.List1->count(), 0);
        // The double click leaves the check and lets the program go on as a normal one: load()
        // returns with checkOnly off, the main window shown and Clara selected.
        QTest::mouseDClick(checker->ListView1->viewport(), Qt::LeftButton, {}, row);
    });
    f.load();
    QVERIFY(mainWindowHiddenMeanwhile);
    QVERIFY(!f.state.checkOnly);
    QVERIFY(f.platform.exitCode == std::nullopt);
    QVERIFY(f.window->isVisible());
    QCOMPARE(f.state.table.current, 3);
    QCOMPARE(f.ui.List1->currentRow(), 2);
    QCOMPARE(f.ui.Frame1->vn->text(), QStringLiteral("Clara"));
}

// When the session ends during the check, the editor's fields are still blank. Storing them as
// usual would wipe entry 1, so both the table and the bytes of the file must come out unchanged.
void TestGebcheck::sessionEndDuringCheckKeepsEntries() {
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), birthdayEntries());
    f.platform.commandLineText = QStringLiteral("/checkonly");
    QTimer::singleShot(0, [&] {
        f.window->sessionEnding(); // the editor has shown no entry yet
        // Hiding the modal checker ends its loop and lets load() return.
        if (auto* checker = QApplication::activeModalWidget())
            checker->hide();
    });
    f.load();
    QCOMPARE(f.platform.exitCode, std::optional<int>(0));
    QCOMPARE(f.state.table[1].text(Field::vn), QStringLiteral("Anna"));
    QCOMPARE(f.state.table[1].text(Field::geb), QStringLiteral("16.12.1990"));
    QCOMPARE(f.readFile(QStringLiteral("Velmora.dat")), birthdayEntries());
}

// A list that runs empty while a span is being typed must not end the program. Bert, one day
// ahead, is the only entry, so the forward span alone decides between no row and one.
void TestGebcheck::checkOnlySpanEditingKeepsRunning() {
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"),
                bytes::record({"Bert", "", "", "17.12.1970"}) + bytes::endMark());
    f.writeSettings([](Settings& s) { s.daysForward = 7; });
    f.platform.commandLineText = QStringLiteral("/checkonly");
    QList<int> rowsWhileTyping;
    bool endedWhileTyping = true;
    QTimer::singleShot(0, [&] {
        auto* checker = qobject_cast<gebcheck*>(QApplication::activeModalWidget());
        QVERIFY(checker);
        QWindow* window = checker->windowHandle();
        QTest::mouseClick(window, Qt::LeftButton, {}, checker->vor->geometry().center());
        // Selects the old 7, so that the first key replaces it.
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        // "0" and then nothing: no row for a while, and the person is still typing.
        for (Qt::Key key : {Qt::Key_0, Qt::Key_Backspace, Qt::Key_3}) {
            QTest::keyClick(window, key);
            rowsWhileTyping << rowCount(checker->ListView1);
        }
        // Read before the click on Command1, which ends the program and sets the exit code itself.
        endedWhileTyping = f.platform.exitCode.has_value();
        QTest::mouseClick(window, Qt::LeftButton, {}, checker->Command1->geometry().center());
    });
    f.load();
    QVERIFY(!endedWhileTyping);
    // The span reads 0, then nothing, then 3; only the last one reaches tomorrow.
    QCOMPARE(rowsWhileTyping, (QList<int>{0, 0, 1}));
    QCOMPARE(f.platform.exitCode, std::optional<int>(0));
    Settings saved;
    readSettingsFile(f.path(QStringLiteral("Velmora.ini")), saved);
    QCOMPARE(saved.daysForward, qint16(3));
}

void TestGebcheck::checkOnlyExitEndsTheProgram_data() {
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("Exit button") << false;
    QTest::newRow("close box") << true;
}

// The button and the close box must end the program alike: exit code 0, the main window not shown
// and the settings written.
void TestGebcheck::checkOnlyExitEndsTheProgram() {
    QFETCH(bool, closeBox);
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), birthdayEntries());
    f.platform.commandLineText = QStringLiteral("/checkonly");
    QTimer::singleShot(0, [&] {
        auto* checker = qobject_cast<gebcheck*>(QApplication::activeModalWidget());
        QVERIFY(checker);
        // Differs from the default 4, so finding 9 in the file proves that it was saved on the way
        // out.
        checker->zurueck->setText(QStringLiteral("9"));
        if (closeBox)
            checker->close();
        else
            QTest::mouseClick(checker->Command1, Qt::LeftButton);
    });
    f.load();
    QCOMPARE(f.platform.exitCode, std::optional<int>(0));
    QVERIFY(!f.window->isVisible());
    Settings saved;
    QCOMPARE(readSettingsFile(f.path(QStringLiteral("Velmora.ini")), saved).status,
             SettingsReadStatus::Complete);
    QCOMPARE(saved.daysBack, qint16(9));
    // The fake platform's today, not the real date.
    QCOMPARE(saved.lastRunDate, QStringLiteral("16.12.2026"));
}

// Without a notification service nothing is sent, but the checker must still come up.
void TestGebcheck::theLoginCheckTellsTheDesktop_data() {
    QTest::addColumn<bool>("service"); // the desktop has a notification service
    QTest::newRow("notification service") << true;
    QTest::newRow("none: the checker alone") << false;
}

void TestGebcheck::theLoginCheckTellsTheDesktop() {
    QFETCH(bool, service);
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), birthdayEntries());
    f.platform.commandLineText = QStringLiteral("/checkonly");
    f.platform.notificationService = service;
    bool checkerShown = false;
    bool activeAfterClick = false;
    QTimer::singleShot(0, [&] {
        auto* checker = qobject_cast<gebcheck*>(QApplication::activeModalWidget());
        checkerShown = checker != nullptr;
        // Returns without a QVERIFY, since checkerShown is checked after load().
        if (!checker)
            return;
        f.platform.activateNotification(); // the person clicks the notification
        activeAfterClick = checker->isVisible();
        // Closing is needed in both rows, or load() would not return.
        checker->close();
    });
    f.load();
    QVERIFY(checkerShown);
    QCOMPARE(f.platform.notifications.size(), service ? 1 : 0);
    if (service) {
        const QString& sent = f.platform.notifications[0];
        // The count is that of the checker's rows with the default spans: Anna, Bert, Clara and
        // Dora.
        QVERIFY2(sent.startsWith(QStringLiteral("4 birthdays near\n")), qPrintable(sent));
        QVERIFY2(sent.contains(QStringLiteral("Anna")) && sent.contains(QStringLiteral("today")),
                 qPrintable(sent));
        QVERIFY(activeAfterClick);
    }
    QCOMPARE(f.platform.exitCode, std::optional<int>(0));
}

// Each span box needs a label tied to it as its buddy, visible and not overlapping it. There is no
// data file here, since the labels do not depend on any entry.
void TestGebcheck::theNumbersSayWhatTheyAre() {
    WindowFixture f;
    gebcheck* checker = openChecker(f);
    for (QLineEdit* box : {checker->zurueck, checker->vor}) {
        QLabel* named = nullptr;
        for (QLabel* label : checker->findChildren<QLabel*>()) {
            if (label->buddy() == box)
                named = label;
        }
        QVERIFY2(named && named->isVisible(), qPrintable(box->objectName()));
        // geometry() is relative to the parent widget, so this comparison means something only
        // while the label and its box share one.
        QVERIFY(!named->geometry().intersects(box->geometry()));
    }
}

// Makes the QApplication the widgets need. The class stands in a source file, so its moc file has
// to be included after it.
QTEST_MAIN(TestGebcheck)
#include "tst_gebcheck.moc"
