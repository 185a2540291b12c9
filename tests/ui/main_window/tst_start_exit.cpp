/*
 * Runs the program's start and its ways out against a fake platform, from reading the settings and
 * the data file to the exit code. A test builds a WindowFixture with its own folder, puts files,
 * command line and canned answers in place, and then calls load(), which runs the start-up. What
 * happened is read from the fixture: message boxes, exit code, window state and the bytes left on
 * disk. The order matters, because load() acts on what it finds at that moment, while answers for
 * later questions are set just before the click or menu entry that asks them.
 */
#include "core/data/data_file.h"
#include "core/data/recovery_file.h"
#include "core/program/about_text.h"
#include "core/program/instance_channel.h"
#include "support/bytes.h"
#include "support/window_fixture.h"
#include "ui/editor/address_editor.h"
#include "ui/main_window/starty.h"
#include "ui/main_window/velmora.h"
#include "ui/options/optionen.h"
#include "ui/widgets/clickable_label.h"

#include "ui/main_window/entry_list.h"
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLocalSocket>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// Rows that mean "ran today" store exactly this text, and the settings saved by a run are compared
// with it, so it must match the fake platform's date character for character.
const QString kToday = QStringLiteral("16.12.2026"); // the fake platform's short date
const QString kCaption = QStringLiteral("Velmora+ v5.3e");

} // namespace

// Qt Test finds the tests through the private slots, so a new test runs once it is declared here.
// A slot ending in _data fills a table, and the slot of the same name without the ending runs once
// for each row of it.
class TestStartExit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startOrder_data();
    void startOrder();
    void checkOnlySwitch();
    void secondInstance();
    void secondInstanceEndedWhileItSaysSo();
    void aSecondStartBringsTheWindowToTheFront();
    void theBookIsReadOnceTheLockIsHeld();
    void damagedFileAskedBeforeEveryWrite_data();
    void damagedFileAskedBeforeEveryWrite();
    void endMarkQuestionAtStart_data();
    void endMarkQuestionAtStart();
    void splashTimerCallsStatbar();
    void captionMarkComesOnceAndStays();
    void exitWithoutSavingGreyedWhileUnchanged();
    void exitProcedure_data();
    void exitProcedure();
    void exitWithoutSavingKeepsDataFile();
    void failedSaveAtExitKeepsRunning();
    void secondExitRequestWhileTheFirstAsks();
    void startMessageCountsEntriesRead_data();
    void startMessageCountsEntriesRead();
    void damagedDataFileIsNotOverwrittenUnasked();
    void infoShowsSplashAndAbout();
    void backgroundClickShowsSplashAgain();
    void help();
    void helpFoundWhenInstalled();
    void menusInTheirOrder();
};

// A row combines the files present, the stored date and the command line, and states whether the
// program ends at once or which lines the list shows. The column names must match the QFETCH names
// in startOrder().
void TestStartExit::startOrder_data() {
    QTest::addColumn<bool>("settingsFile");
    QTest::addColumn<QString>("lastRunDate");
    QTest::addColumn<bool>("dataFile");
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<bool>("ends");
    QTest::addColumn<QStringList>("list");

    // Without a data file the list shows one built-in example entry. The lines of stored entries
    // carry a trailing blank, so the expected text is "Ann " and not "Ann".
    const QStringList defaultEntry{QStringLiteral("Velmora+ (c) The Velmora+ developers")};
    const QStringList stored{QStringLiteral("Ann "), QStringLiteral("Bob ")};
    QTest::newRow("no files") << false << "" << false << "" << false << defaultEntry;
    QTest::newRow("settings only") << true << "1.1.2020" << false << "" << false << defaultEntry;
    QTest::newRow("both files") << true << "1.1.2020" << true << "" << false << stored;
    QTest::newRow("data file only") << false << "" << true << "" << false << stored;
    // Two things must come together for the program to end at once: the switch and a stored date
    // equal to today. This row and the next have both, and the next also shows that case and
    // surrounding text do not matter. The two rows after them lack one of the two, so the start
    // goes on and the list is filled.
    QTest::newRow("/once, ran today") << true << kToday << true << "/once" << true << QStringList();
    QTest::newRow("/ONCE in capitals, ran today")
        << true << kToday << true << "x /ONCE y" << true << QStringList();
    QTest::newRow("/once, ran another day")
        << true << "15.12.2026" << true << "/once" << false << stored;
    QTest::newRow("ran today, no /once") << true << kToday << true << "" << false << stored;
}

void TestStartExit::startOrder() {
    QFETCH(bool, settingsFile);
    QFETCH(QString, lastRunDate);
    QFETCH(bool, dataFile);
    QFETCH(QString, commandLine);
    QFETCH(bool, ends);
    QFETCH(QStringList, list);

    WindowFixture f;
    // The settings name a data file outside the data folder, so reading them shows.
    const QString dataPath = f.path(QStringLiteral("elsewhere.dat"));
    if (settingsFile) {
        f.writeSettings([&](Settings& s) {
            s.lastRunDate = lastRunDate;
            s.daysBack = 9;
            s.dataPath = dataPath;
        });
    }
    // The file has to lie where start-up will look: at the path the settings name if there are
    // settings, otherwise at the default place in the data folder. With "both files" that is
    // elsewhere.dat, with "data file only" it is Velmora.dat.
    if (dataFile)
        f.writeFile(settingsFile ? QStringLiteral("elsewhere.dat") : QStringLiteral("Velmora.dat"),
                    WindowFixture::dataFile({QStringLiteral("Ann"), QStringLiteral("Bob")}));
    f.platform.commandLineText = commandLine;
    f.load();

    // An exit code is present exactly when the run has ended, and the window is visible exactly
    // when it has not, so one flag settles these three checks.
    QCOMPARE(f.state.ended, ends);
    QCOMPARE(f.platform.exitCode.has_value(), ends);
    QCOMPARE(f.window->isVisible(), !ends);
    QCOMPARE(f.window->windowTitle(), kCaption);
    // The 9 comes from the settings file, the 4 is the default without one. The rows that end at
    // once check this too, which shows that the settings were read although the data file was not.
    QCOMPARE(f.state.settings.daysBack, qint16(settingsFile ? 9 : 4));
    QCOMPARE(f.state.settings.dataPath,
             settingsFile ? dataPath : f.path(QStringLiteral("Velmora.dat")));
    // The rest of the test describes a running window, and the rows that end have an empty list as
    // their expectation, so they stop here.
    if (ends) {
        QCOMPARE(f.state.table.count, 0); // the data file was never read
        QVERIFY(f.platform.boxes.isEmpty());
        return;
    }
    QCOMPARE(f.listLines(), list);
    // Entries are counted from 1 and list rows from 0, so entry 1 is row 0. With two stored
    // entries the status reads "1. of 2 entries".
    QCOMPARE(f.state.table.current, 1);
    QCOMPARE(f.ui.List1->currentRow(), 0);
    QCOMPARE(f.ui.status->text(), QStringLiteral("1. of %1 entries").arg(list.size()));
    QVERIFY(!f.state.checkOnly);
    QVERIFY(f.window->splash()->isVisible());
    QCOMPARE(f.window->splash()->v->text(), QStringLiteral("Version v5.3e"));
    QVERIFY(f.platform.boxes.isEmpty());
}

// The run has no data file and no settings file. It must still record itself in the settings,
// while the example entry it works with must not end up on disk as a data file.
void TestStartExit::checkOnlySwitch() {
    // Nobody has a birthday near today: the check ends the program before any window.
    WindowFixture f;
    f.platform.commandLineText = QStringLiteral("/CheckOnly");
    // A run that died left a recovery copy: the check leaves it for the window.
    AddressTable died;
    died.count = 1;
    died[1].setText(Field::vn, QStringLiteral("Zed"));
    const QByteArray copy = encodeRecovery(died, {}, QDateTime::currentDateTimeUtc());
    f.writeFile(QStringLiteral("Velmora.recover"), copy);
    f.load();
    // The recovery copy is a valid one, so a normal start would have something to offer. No
    // question was asked and the bytes are the same, which shows that the check neither offered
    // nor removed it.
    QVERIFY(f.platform.choicesAsked.isEmpty());
    QCOMPARE(f.readFile(QStringLiteral("Velmora.recover")), copy);
    QVERIFY(f.state.checkOnly);
    QCOMPARE(f.window->splash()->stat->text(), QStringLiteral("Searching..."));
    QCOMPARE(f.platform.exitCode, std::optional<int>(0));
    QVERIFY(!f.window->isVisible());
    QVERIFY(!f.window->splash()->isVisible());
    // The check counts as a run: today's date goes into the settings file. By the rule tested in
    // startOrder(), a start with /once later the same day then ends at once.
    Settings saved;
    QCOMPARE(readSettingsFile(f.path(QStringLiteral("Velmora.ini")), saved).status,
             SettingsReadStatus::Complete);
    QCOMPARE(saved.lastRunDate, kToday);
    QVERIFY(!QFile::exists(f.path(QStringLiteral("Velmora.dat"))));
}

// The fake platform reports that another instance holds the data. This start may say so and end
// with code 0, but must leave the shared folder as it was: no question about the recovery copy, no
// change to it and no settings file.
void TestStartExit::secondInstance() {
    WindowFixture f;
    f.platform.anotherInstance = true;
    f.writeFile(QStringLiteral("Velmora.recover"), "the running instance's recovery copy");
    f.load();
    QVERIFY(f.platform.choicesAsked.isEmpty()); // it belongs to the one that runs
    QCOMPARE(f.readFile(QStringLiteral("Velmora.recover")),
             QByteArray("the running instance's recovery copy"));
    QCOMPARE(f.state.table.count, 1); // start-up ran whole before the test
    QCOMPARE(f.platform.boxes.size(), 1);
    QCOMPARE(f.platform.boxes[0].text, QStringLiteral("Program is already running!"));
    QCOMPARE(f.platform.boxes[0].caption, QStringLiteral("Velmora+"));
    QCOMPARE(f.platform.boxes[0].buttons, Platform::Buttons::Ok);
    QCOMPARE(f.platform.exitCode, std::optional<int>(0));
    QVERIFY(!f.window->isVisible());
    QVERIFY(!QFile::exists(f.path(QStringLiteral("Velmora.ini")))); // nothing saved
}

// Two windows live in one test process here. The second start shows its message and ends, and in
// doing so makes the minimized first window come back.
void TestStartExit::aSecondStartBringsTheWindowToTheFront() {
    WindowFixture running;
    running.writeFile(QStringLiteral("Velmora.dat"), WindowFixture::dataFile({"Ann", "Bob"}));
    running.loadActive();
    running.window->showMinimized();
    QTRY_VERIFY(running.window->isMinimized());

    WindowFixture second;
    // The channel's name is derived from the data folder, as nameFor() below shows, so the second
    // start reaches the first window when both use the same folder. Setting dataDir must come
    // before load(), which does the asking.
    second.platform.dataDir = running.dir.path(); // the same person starts it again
    second.platform.anotherInstance = true;
    second.load();
    QCOMPARE(second.platform.boxes.size(), 1); // the message, then the window
    QCOMPARE(second.platform.exitCode, std::optional<int>(0));
    QTRY_VERIFY(!running.window->isMinimized());
    QVERIFY(running.window->isVisible());

    // A request for an entry (a notification's action) shows it.
    QVERIFY(InstanceChannel::askToShow(running.dir.path(), 2));
    // The request travels over a local socket and is handled when the event loop runs, so the
    // value is polled instead of read once. It moves from entry 1 to entry 2.
    QTRY_COMPARE(running.state.table.current, 2);
    // Anything else on the socket does nothing.
    QLocalSocket stranger;
    stranger.connectToServer(InstanceChannel::nameFor(running.dir.path()));
    QVERIFY(stranger.waitForConnected(5000));
    // The junk is followed by a line that looks like a request. Had that line been carried out,
    // current would be 1 afterwards instead of 2.
    stranger.write(QByteArray(4096, 'x') + "\nshow 1\n");
    stranger.waitForBytesWritten(5000);
    // Waiting until the window's side has closed the connection makes the check below meaningful:
    // by then the bytes have been dealt with, whereas an earlier look could pass before anything
    // was read.
    QTRY_VERIFY(stranger.state() == QLocalSocket::UnconnectedState);
    QCOMPARE(running.state.table.current, 2);
}

void TestStartExit::secondInstanceEndedWhileItSaysSo() {
    WindowFixture f;
    f.writeFile(QStringLiteral("liste.adl"), "the first instance's listing");
    f.platform.anotherInstance = true;
    // The session asks to end while the second instance still shows its message. The usual exit
    // saves the settings and deletes the scratch files, but here both belong to the first
    // instance, so neither may happen and liste.adl has to survive.
    f.platform.whileBoxOpen = [&] { f.window->sessionEnding(); };
    f.load();
    QCOMPARE(f.platform.exitCode, std::optional<int>(0));
    QVERIFY(!QFile::exists(f.path(QStringLiteral("Velmora.ini"))));
    QVERIFY(f.platform.deletedFiles.isEmpty());
    QCOMPARE(f.readFile(QStringLiteral("liste.adl")), QByteArray("the first instance's listing"));
}

void TestStartExit::theBookIsReadOnceTheLockIsHeld() {
    // A terminal import that writes the book as the window takes the lock: the window
    // reads what it wrote, so its next save keeps the imported entry.
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), WindowFixture::dataFile({"Ann"}));
    // The callback runs while the lock is being claimed and makes the file grow from one entry to
    // two. A count of 2 is possible only if the book is read after the claim; reading it earlier
    // would give 1, and the next save would drop the second entry.
    f.platform.whileClaiming = [&f] {
        f.writeFile(QStringLiteral("Velmora.dat"), WindowFixture::dataFile({"Ann", "Bob"}));
    };
    f.load();
    QCOMPARE(f.state.table.count, 2);
    QCOMPARE(f.state.table[2].text(Field::vn), QStringLiteral("Bob"));
}

// Three routes with two answers give six rows. They cover that the question comes on the way out
// and on "Save data", and also when the damaged file became the data file through the options and
// not at start.
void TestStartExit::damagedFileAskedBeforeEveryWrite_data() {
    QTest::addColumn<QString>("route");
    QTest::addColumn<Platform::Answer>("answer");
    QTest::addColumn<bool>("replaced");
    for (const char* route : {"exit", "Save data", "location change"}) {
        // The question at exit has a Cancel button, which keeps the program running, so that is
        // how this route is declined. The other two are declined with No.
        const bool exit = QByteArray(route) == "exit";
        QTest::addRow("%s, declined", route)
            << QString::fromLatin1(route)
            << (exit ? Platform::Answer::Cancel : Platform::Answer::No) << false;
        QTest::addRow("%s, Yes", route)
            << QString::fromLatin1(route) << Platform::Answer::Yes << true;
    }
}

void TestStartExit::damagedFileAskedBeforeEveryWrite() {
    QFETCH(QString, route);
    QFETCH(Platform::Answer, answer);
    // Cutting the last 3 bytes removes part of the file's end and leaves both entries whole. The
    // file therefore counts as damaged although it still yields two entries, which is the case
    // where overwriting it unasked would be easiest to miss.
    const QByteArray damaged =
        WindowFixture::dataFile({QStringLiteral("Ann"), QStringLiteral("Bob")}).chopped(3);
    WindowFixture f;
    QString path = f.path(QStringLiteral("Velmora.dat"));
    // Start-up reads a whole file here, and the damaged one is taken over afterwards by choosing
    // it in the options and answering Yes. The write itself then goes through "Save data", as in
    // the second route.
    if (route == QLatin1String("location change")) {
        f.writeFile(QStringLiteral("Velmora.dat"), WindowFixture::dataFile({QStringLiteral("A")}));
        path = f.path(QStringLiteral("cut.dat"));
        f.writeFile(QStringLiteral("cut.dat"), damaged);
        f.load();
        f.platform.fileChoices = {path};
        f.platform.answers = {Platform::Answer::Yes};
        f.ui.mnuRechtsSub1->trigger();
        QTest::mouseClick(f.window->findChild<Optionen*>()->Command2, Qt::LeftButton);
        QCOMPARE(f.state.settings.dataPath, path);
    } else {
        f.writeFile(QStringLiteral("Velmora.dat"), damaged);
        f.load();
    }
    // Loading has already shown messages about the damage. Clearing them makes boxes[0] below the
    // question asked before the write.
    f.platform.boxes.clear();
    f.state.table.dataChanged = true;
    f.platform.answers = {answer};
    if (route == QLatin1String("exit"))
        QTest::mouseClick(f.ui.Image5, Qt::LeftButton);
    else
        f.ui.menu_speichern->trigger();
    QVERIFY(!f.platform.boxes.isEmpty());
    QVERIFY(f.platform.boxes[0].text.contains(QStringLiteral("Replace it")));
    QFETCH(bool, replaced);
    // Bytes that differ from the damaged ones mean that the file was written. After a declined
    // question they must be identical, so a partial write would fail the test as well.
    QCOMPARE(bytes::readFile(path) != damaged, replaced);
}

void TestStartExit::endMarkQuestionAtStart_data() {
    QTest::addColumn<Platform::Answer>("answer");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("untrusted");
    // Reading on gives three lines, the middle one being the entry whose own text equals the end
    // mark. Stopping gives just the first entry and marks the file as untrusted, since saving one
    // entry over it would lose the other two.
    QTest::newRow("Yes reads on") << Platform::Answer::Yes
                                  << QStringList{"Ann ", "*~EnDe~* own", "Bob "} << false;
    QTest::newRow("No stops at the mark") << Platform::Answer::No << QStringList{"Ann "} << true;
}

void TestStartExit::endMarkQuestionAtStart() {
    QFETCH(Platform::Answer, answer);
    // The second record begins with the same text as the end mark, and the real mark comes after
    // the third. A reader that stops at the first match leaves two whole records unread, the "2
    // whole entries" named in the question.
    const QByteArray file = bytes::record({"Ann"}) + bytes::record({terminatorText, "own"}) +
                            bytes::record({"Bob"}) + bytes::endMark();
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), file);
    f.platform.answers = {answer};
    f.load();
    QCOMPARE(f.platform.boxes.size(), 1); // the question, and nothing more
    QVERIFY(f.platform.boxes[0].text.contains(QStringLiteral("Read on past the end mark?")));
    QVERIFY(f.platform.boxes[0].text.contains(QStringLiteral("2 whole entries")));
    QTEST(f.listLines(), "lines");
    QTEST(f.state.dataFileUntrusted, "untrusted");
    // Whatever the answer, start-up only reads: the file is the same byte for byte.
    QCOMPARE(f.readFile(QStringLiteral("Velmora.dat")), file);
}

void TestStartExit::splashTimerCallsStatbar() {
    WindowFixture f;
    f.load();
    // A QPointer turns null when its object is deleted, so the test can wait for the splash to
    // disappear without touching a dangling pointer.
    QPointer<starty> splash = f.window->splash();
    QCOMPARE(splash->Timer1->interval(), starty::startInterval);
    f.state.table.dataChanged = true; // seen only by the next status update
    QCOMPARE(f.window->windowTitle(), kCaption);
    QVERIFY(splash->Timer1->isActive());
    splash->restartTimer(1); // the count runs out now rather than in three seconds
    QTRY_VERIFY(splash.isNull());
    // The title was still unmarked before the timer ran out, so the mark shows that the end of the
    // splash triggers a status update.
    QCOMPARE(f.window->windowTitle(), kCaption + QStringLiteral(" (data changed)"));
}

// The mark is added to the title by statbar(). A second call must not append it again, and saving
// clears dataChanged without taking the mark away, so the title tells that something was changed
// during this run and not that something is unsaved.
void TestStartExit::captionMarkComesOnceAndStays() {
    WindowFixture f;
    f.load();
    f.state.table.dataChanged = true;
    f.window->statbar();
    f.window->statbar();
    QCOMPARE(f.window->windowTitle(), kCaption + QStringLiteral(" (data changed)"));
    f.ui.menu_speichern->trigger();
    QVERIFY(!f.state.table.dataChanged);
    QVERIFY(QFile::exists(f.path(QStringLiteral("Velmora.dat"))));
    QCOMPARE(f.state.settings.lastRunDate, kToday);
    f.window->statbar();
    QCOMPARE(f.window->windowTitle(), kCaption + QStringLiteral(" (data changed)"));
    QVERIFY(f.platform.exitCode == std::nullopt);
}

void TestStartExit::exitWithoutSavingGreyedWhileUnchanged() {
    WindowFixture f;
    f.load();
    // The menu opens on the press and not on the full click, and the left and the right button
    // both open it. The state of the entry is checked once the menu is visible, first without and
    // then with unsaved changes.
    QTest::mousePress(f.ui.Image6, Qt::LeftButton);
    QTRY_VERIFY(f.ui.mnurechts->isVisible());
    QVERIFY(!f.ui.mnurechtsSub2->isEnabled());
    f.ui.mnurechts->hide();
    QTest::mouseRelease(f.ui.Image6, Qt::LeftButton);

    f.state.table.dataChanged = true;
    QTest::mousePress(f.ui.Image6, Qt::RightButton);
    QTRY_VERIFY(f.ui.mnurechts->isVisible());
    QVERIFY(f.ui.mnurechtsSub2->isEnabled());
    f.ui.mnurechts->hide();
}

// Three ways out, each with and without a change, give six rows. They share one set of
// expectations, so a way that skipped a step of the exit would stand out.
void TestStartExit::exitProcedure_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("changed");
    for (const char* way : {"Image5", "m_ende", "close box"}) {
        QTest::addRow("%s, unchanged", way) << QString::fromLatin1(way) << false;
        QTest::addRow("%s, changed", way) << QString::fromLatin1(way) << true;
    }
}

void TestStartExit::exitProcedure() {
    QFETCH(QString, way);
    QFETCH(bool, changed);
    WindowFixture f;
    const QByteArray old = WindowFixture::dataFile({QStringLiteral("Ann")});
    f.writeFile(QStringLiteral("Velmora.dat"), old);
    // These files stand for what earlier work left in the folder. They must exist before the exit,
    // or the check that they are gone would prove nothing.
    for (const char* scratch : {"adrmail.url", "liste.adl", "mail.url"})
        f.writeFile(QString::fromLatin1(scratch), "x");
    f.load();
    // The typed letter goes behind the existing text, so "Ann" becomes "Anna". Typing into the
    // field, instead of setting the flag by hand, also checks that an edit marks the table as
    // changed.
    if (changed)
        QTest::keyClicks(f.ui.Frame1->vn, QStringLiteral("a"));
    QCOMPARE(f.state.table.dataChanged, changed);

    if (way == QLatin1String("Image5"))
        QTest::mouseClick(f.ui.Image5, Qt::LeftButton);
    else if (way == QLatin1String("m_ende"))
        f.ui.m_ende->trigger();
    else
        f.window->close();

    QCOMPARE(f.platform.exitCode, std::optional<int>(0));
    QVERIFY(!f.window->isVisible());
    // The results are read back from disk with the program's own readers, so the test covers what
    // the next start would find and not what the window still holds in memory.
    Settings saved;
    QCOMPARE(readSettingsFile(f.path(QStringLiteral("Velmora.ini")), saved).status,
             SettingsReadStatus::Complete);
    QCOMPARE(saved.lastRunDate, kToday);
    AddressTable back;
    readAddressFile(f.path(QStringLiteral("Velmora.dat")), back);
    QCOMPARE(back[1].text(Field::vn), changed ? QStringLiteral("Anna") : QStringLiteral("Ann"));
    QCOMPARE(f.platform.deletedFiles, f.state.scratchFiles());
    for (const QString& scratch : f.state.scratchFiles())
        QVERIFY(!QFile::exists(scratch));
    QVERIFY(f.platform.boxes.isEmpty());
}

// This way out leaves out the data file and the cleaning up: the typed letter is lost and
// liste.adl stays. The settings are still written, so the date of the run is recorded.
void TestStartExit::exitWithoutSavingKeepsDataFile() {
    WindowFixture f;
    const QByteArray old = WindowFixture::dataFile({QStringLiteral("Ann")});
    f.writeFile(QStringLiteral("Velmora.dat"), old);
    f.writeFile(QStringLiteral("liste.adl"), "x");
    f.load();
    QTest::keyClicks(f.ui.Frame1->vn, QStringLiteral("a"));
    f.ui.mnurechtsSub2->trigger();
    QCOMPARE(f.platform.exitCode, std::optional<int>(0));
    QCOMPARE(f.readFile(QStringLiteral("Velmora.dat")), old);
    QVERIFY(QFile::exists(f.path(QStringLiteral("liste.adl"))));
    Settings saved;
    readSettingsFile(f.path(QStringLiteral("Velmora.ini")), saved);
    QCOMPARE(saved.lastRunDate, kToday);
}

void TestStartExit::failedSaveAtExitKeepsRunning() {
    WindowFixture f;
    // The folder does not exist, so a save to this path fails on its own and needs no simulated
    // error.
    const QString unreachable = f.path(QStringLiteral("no such folder/Velmora.dat"));
    f.writeSettings([&](Settings& s) { s.dataPath = unreachable; });
    f.load();
    f.state.table.dataChanged = true;
    QTest::mouseClick(f.ui.Image5, Qt::LeftButton);

    // After a failed save the program must stay open with dataChanged still set. Ending here would
    // lose the changes, and clearing the flag would make them look saved.
    QVERIFY(f.platform.exitCode == std::nullopt);
    QVERIFY(f.window->isVisible());
    QVERIFY(f.state.table.dataChanged);
    QCOMPARE(f.platform.boxes.size(), 1);
    QVERIFY(f.platform.boxes[0].text.startsWith(
        QStringLiteral("The addresses could not be saved to\r") + unreachable));
    QCOMPARE(f.platform.boxes[0].caption, QStringLiteral("Velmora+"));

    f.ui.menu_speichern->trigger(); // "Save data" reports the same and goes on
    QCOMPARE(f.platform.boxes.size(), 2);
    QVERIFY(f.platform.exitCode == std::nullopt);

    f.ui.mnurechtsSub2->trigger(); // the way out that does not save
    QCOMPARE(f.platform.exitCode, std::optional<int>(0));
}

void TestStartExit::secondExitRequestWhileTheFirstAsks() {
    WindowFixture f;
    const QString unreachable = f.path(QStringLiteral("no such folder/Velmora.dat"));
    f.writeSettings([&](Settings& s) { s.dataPath = unreachable; });
    f.load();
    f.state.table.dataChanged = true;
    // The failure message of the first exit is open when the session asks to end.
    f.platform.whileBoxOpen = [&] { f.window->sessionEnding(); };
    f.window->exitProcedure();
    // sessionEnding() was called from inside the first exit, while its message was open. One box
    // in total shows that the inner call returned without starting an exit of its own.
    QCOMPARE(f.platform.boxes.size(), 1); // one exit, one message
    QVERIFY(f.window->isVisible());
    QVERIFY(f.platform.exitCode == std::nullopt);
    f.window->sessionEnding(); // once the first is over, the next request runs
    QCOMPARE(f.platform.boxes.size(), 2);
}

void TestStartExit::startMessageCountsEntriesRead_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("says");
    // Without its last 3 bytes the file still holds both entries whole, so the message speaks of
    // 2. Its first 10 bytes end inside the first entry, so nothing can be read and the example
    // entry takes its place.
    const QByteArray two = WindowFixture::dataFile({QStringLiteral("Ann"), QStringLiteral("Bob")});
    QTest::newRow("two read") << two.chopped(3)
                              << "The 2 complete entries before that point were read.";
    QTest::newRow("none read") << two.first(10)
                               << "No entry could be read, so the program shows the example entry.";
}

void TestStartExit::startMessageCountsEntriesRead() {
    QFETCH(QByteArray, file);
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), file);
    f.load();
    QCOMPARE(f.platform.boxes.size(), 1);
    QFETCH(QString, says);
    QVERIFY2(f.platform.boxes[0].text.contains(says), qPrintable(f.platform.boxes[0].text));
}

void TestStartExit::damagedDataFileIsNotOverwrittenUnasked() {
    WindowFixture f;
    const QByteArray damaged =
        WindowFixture::dataFile({QStringLiteral("Ann"), QStringLiteral("Bob")}).chopped(3);
    f.writeFile(QStringLiteral("Velmora.dat"), damaged);
    f.load();
    const QStringList expected{QStringLiteral("Ann "), QStringLiteral("Bob ")};
    QCOMPARE(f.listLines(), expected);
    QCOMPARE(f.platform.boxes.size(), 1);
    QVERIFY(f.platform.boxes[0].text.contains(QStringLiteral("is damaged")));

    f.state.table.dataChanged = true;
    // boxes[0] is the message from loading, so the question is boxes[1]. Cancel calls off the exit
    // as a whole: the window stays, no exit code is set and the damaged bytes remain.
    f.platform.answers = {Platform::Answer::Cancel};
    QTest::mouseClick(f.ui.Image5, Qt::LeftButton);
    QCOMPARE(f.platform.boxes.size(), 2);
    QCOMPARE(f.platform.boxes[1].buttons, Platform::Buttons::YesNoCancel);
    QVERIFY(f.platform.exitCode == std::nullopt);
    QVERIFY(f.window->isVisible());
    QCOMPARE(f.readFile(QStringLiteral("Velmora.dat")), damaged);

    // The second attempt asks again, and Yes replaces the file. It then reads as Complete with 2
    // entries, the two that were rescued from the damaged one.
    f.platform.answers = {Platform::Answer::Yes};
    QTest::mouseClick(f.ui.Image5, Qt::LeftButton);
    QCOMPARE(f.platform.exitCode, std::optional<int>(0));
    AddressTable back;
    QCOMPARE(readAddressFile(f.path(QStringLiteral("Velmora.dat")), back).status,
             DataFileStatus::Complete);
    QCOMPARE(back.count, 2);
}

void TestStartExit::infoShowsSplashAndAbout() {
    WindowFixture f;
    f.load();
    f.state.table.dataChanged = true;
    // The caption of the message is built from the window's title, so the change mark has to be in
    // the title first. That gives "About " followed by the title with its mark.
    f.window->statbar();
    f.ui.mnuRechtsSub3->trigger();
    QVERIFY(f.window->splash()->isVisible());
    QCOMPARE(f.window->splash()->Timer1->interval(), starty::infoInterval);
    QCOMPARE(f.platform.boxes.size(), 1);
    QCOMPARE(f.platform.boxes[0].caption, QStringLiteral("About Velmora+ v5.3e (data changed)"));
    QCOMPARE(f.platform.boxes[0].text,
             QStringLiteral("Velmora+ , 2026 by the Velmora+ developers\r\rContacts:\r"
                            "     Email:  velmora@example.org\r"
                            "     Homepage: https://velmora.example.org\r"));
    QCOMPARE(f.platform.boxes[0].buttons, Platform::Buttons::Ok);

    QTest::mouseClick(f.window->splash()->v, Qt::LeftButton); // a click on the splash too
    QCOMPARE(f.platform.boxes.size(), 2);
    QCOMPARE(f.platform.boxes[1].text, aboutText());
}

void TestStartExit::backgroundClickShowsSplashAgain() {
    WindowFixture f;
    f.load();
    QPointer<starty> first = f.window->splash();
    // The splash from the start must be gone first. Otherwise the visible splash checked below
    // could be the old one and the click would prove nothing.
    first->restartTimer(1); // the start count runs out now
    QTRY_VERIFY(first.isNull());
    QTest::mouseClick(f.ui.Image1, Qt::LeftButton, {}, QPoint(430, 330));
    QVERIFY(f.window->splash()->isVisible());
    QCOMPARE(f.window->splash()->Timer1->interval(), starty::infoInterval);
    QVERIFY(f.window->splash()->Timer1->isActive());
    // Unlike the "&Info" entry, a click on the background brings back the splash without the
    // message.
    QVERIFY(f.platform.boxes.isEmpty());
}

void TestStartExit::help() {
    WindowFixture f;
    f.load();
    // The folder is set after load() and the guide is written after the first try, yet the second
    // try finds it. The search therefore happens when the entry is triggered, not at start-up.
    f.platform.programDir = f.dir.path();
    f.ui.m_hilfe->trigger();
    QCOMPARE(f.platform.boxes.size(), 1); // no guide in that folder
    QVERIFY(f.platform.openedUrls.isEmpty());

    f.writeFile(QStringLiteral("velmora-help.html"), "<html></html>");
    f.ui.m_hilfe->trigger();
    QCOMPARE(f.platform.openedUrls,
             QList<QUrl>{QUrl::fromLocalFile(f.path(QStringLiteral("velmora-help.html")))});
    QCOMPARE(f.platform.boxes.size(), 1);
}

void TestStartExit::helpFoundWhenInstalled() {
    WindowFixture f;
    f.load();
    // Installed: the program in <prefix>/bin, the guide in <prefix>/share/velmora.
    QVERIFY(QDir().mkpath(f.path(QStringLiteral("prefix/bin"))));
    QVERIFY(QDir().mkpath(f.path(QStringLiteral("prefix/share/velmora"))));
    f.writeFile(QStringLiteral("prefix/share/velmora/velmora-help.html"), "<html></html>");
    f.platform.programDir = f.path(QStringLiteral("prefix/bin"));
    f.ui.m_hilfe->trigger();
    QVERIFY(f.platform.boxes.isEmpty());
    // The expected address holds no "bin/.." part, so the path from the program's folder to the
    // guide has to be resolved before it is opened.
    QCOMPARE(f.platform.openedUrls, QList<QUrl>{QUrl::fromLocalFile(f.path(QStringLiteral(
                                        "prefix/share/velmora/velmora-help.html")))});
}

void TestStartExit::menusInTheirOrder() {
    WindowFixture f;
    // Separators have no text of their own, so they are written as "-" to make their places part
    // of the comparison. Texts keep their "&", which marks the shortcut letter.
    auto entries = [](const QMenu* menu) {
        QStringList out;
        for (const QAction* action : menu->actions())
            out << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return out;
    };
    // The program's own entries first, in their order; the additions after a separator.
    QCOMPARE(entries(f.ui.mnurechts), (QStringList{"Sort list",
                                                   "Show in list",
                                                   "All addresses in list",
                                                   "-",
                                                   "Birthday Checker",
                                                   "&Options",
                                                   "-",
                                                   "Help",
                                                   "&Info",
                                                   "Save data",
                                                   "Exit without saving",
                                                   "EXIT (and save)",
                                                   "-",
                                                   "Import vCards...",
                                                   "Export all as vCards...",
                                                   "Export this entry as vCard...",
                                                   "Import CSV...",
                                                   "Export all as CSV...",
                                                   "Check birthdays at login",
                                                   "Sync with server...",
                                                   "Undo last sync...",
                                                   "Filter the list"}));
    QCOMPARE(entries(f.ui.m_eintrag), (QStringList{"Move", "Delete", "Show in list"}));
    QCOMPARE(f.ui.mnurechts->title(), QStringLiteral("alternativ"));
    QCOMPARE(f.ui.m_eintrag->title(), QStringLiteral("Eintragsmenue"));
}

// The macro supplies main() with an application object. Because the class with Q_OBJECT is defined
// in this source file, the generated .moc has to be included below it.
QTEST_MAIN(TestStartExit)
#include "tst_start_exit.moc"
