/*
 * Changes the data file's place through the options window and checks what then happens to the
 * data in memory, the old file, the chosen file and the stored path. Yes reads the chosen file in
 * after unsaved edits have gone to the old one; No keeps the data in memory and makes the chosen
 * file the target of the next save. The tests share choose(), which plays the dialog and the
 * question against the fake platform, so files must be in place and load() must have run before it
 * is called. Some tests then build a second window on the same folder to see what a restart reads.
 */
#include "support/bytes.h"
#include "support/window_fixture.h"
#include "ui/editor/address_editor.h"
#include "ui/main_window/velmora.h"
#include "ui/options/optionen.h"

#include "ui/main_window/entry_list.h"
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// Chooses path in the file dialog of the options and answers the question.
void choose(WindowFixture& f, const QString& path, QList<Platform::Answer> answers) {
    // The options window is looked up as a child of the main window, so the menu entry has to be
    // triggered first. The file choice and the answers are put in place before the click, because
    // the dialog and the question run inside it. Both lists are replaced and not extended, so
    // nothing left from an earlier call is used up here.
    f.ui.mnuRechtsSub1->trigger();
    Optionen* options = f.window->findChild<Optionen*>();
    QVERIFY(options);
    f.platform.fileChoices = {path};
    f.platform.answers = answers;
    QTest::mouseClick(options->Command2, Qt::LeftButton);
}

// The wording is compared as a whole, including its spelling and the "\r" line breaks, so a change
// to the program's text has to be made here too.
QString question() {
    return QStringLiteral(
        "This file already exist.\rDo you want the specified file read in now and used as new "
        "location?\rIf not, the current data will be saved in the specified file and be used as "
        "new location.\rSo, yes or no?");
}

} // namespace

class TestLocationChange : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void yesSavesUnsavedChangesFirst_data();
    void yesSavesUnsavedChangesFirst();
    void noThenExitWithoutSaving();
    void noThenExitReplacesTheChosenFile();
    void yesWithAShorterFile();
    void nothingChanges_data();
    void nothingChanges();
    void damagedChosenFile();
    void aFileAnotherProgramHasOpenIsNotTaken();
    void yesOnAFileThatCannotBeOpened();
    void pathCheckedWithTheDateOfTheSave();
    void chosenPlaceUnderAnyFolderName_data();
    void chosenPlaceUnderAnyFolderName();
};

void TestLocationChange::yesSavesUnsavedChangesFirst_data() {
    QTest::addColumn<bool>("sameFile");
    // Choosing the file already in use is the harder case: if it were read in before the edits
    // were saved, it would bring back the old entries and the edits would be gone.
    QTest::newRow("the same file") << true;
    QTest::newRow("another file") << false;
}

// Yes reads the chosen file in; the edits made so far go into the old file first, as the
// exit would save them, instead of being thrown away.
void TestLocationChange::yesSavesUnsavedChangesFirst() {
    QFETCH(bool, sameFile);
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), WindowFixture::dataFile({"A", "B"}));
    f.writeFile(QStringLiteral("other.dat"), WindowFixture::dataFile({"X", "Y"}));
    f.load();
    // The click adds an entry behind the current one, which is the first, and the typing fills it.
    // A, B becomes A, New, B, with the new entry as number 2.
    QTest::mouseClick(f.ui.Image2, Qt::LeftButton); // an unsaved change
    QTest::keyClicks(f.ui.Frame1->vn, QStringLiteral("New"));
    f.window->statbar();
    QVERIFY(f.window->windowTitle().endsWith(QStringLiteral(" (data changed)")));
    choose(f, sameFile ? f.state.settings.dataPath : f.path(QStringLiteral("other.dat")),
           {Platform::Answer::Yes});
    QCOMPARE(f.readFile(QStringLiteral("Velmora.dat")),
             WindowFixture::dataFile({"A", "New", "B"})); // added behind the current entry
    // The other file's row ends with the list now showing that file. The checks below concern the
    // wording of the dialog and the case where the same entries come back.
    if (!sameFile) {
        QCOMPARE(f.listLines(), (QStringList{"X ", "Y "}));
        return;
    }

    QCOMPARE(f.platform.fileDialogs.size(), 1);
    QCOMPARE(f.platform.fileDialogs[0].mode, Platform::FileDialogMode::Save);
    QCOMPARE(f.platform.fileDialogs[0].filter, QStringLiteral("address-databse (*.dat)|*.dat"));
    // The dialog opens in the data file's folder.
    QCOMPARE(f.platform.fileDialogs[0].presetName, f.path(QStringLiteral("Velmora.dat")));
    // The dialog is opened in Save mode but has to insist on an existing file.
    QVERIFY(f.platform.fileDialogs[0].mustExist);
    QCOMPARE(f.platform.boxes.size(), 1);
    QCOMPARE(f.platform.boxes[0].text, question());
    QCOMPARE(f.platform.boxes[0].caption, QStringLiteral("Database-location-change"));
    QCOMPARE(f.platform.boxes[0].buttons, Platform::Buttons::YesNoCancel);

    QCOMPARE(f.listLines(), (QStringList{"A ", "New ", "B "}));
    QCOMPARE(f.ui.status->text(), QStringLiteral("2. of 3 entries")); // current stays
    // The edits are on disk, so the flag is clear, while the title keeps its mark once it has been
    // set.
    QVERIFY(!f.state.table.dataChanged);
    QVERIFY(f.window->windowTitle().endsWith(QStringLiteral(" (data changed)")));
}

void TestLocationChange::noThenExitWithoutSaving() {
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), WindowFixture::dataFile({"A"}));
    f.writeFile(QStringLiteral("other.dat"), WindowFixture::dataFile({"X", "Y"}));
    f.load();
    const QString other = f.path(QStringLiteral("other.dat"));
    choose(f, other, {Platform::Answer::No});
    QCOMPARE(f.state.settings.dataPath, other);
    // The chosen file does not hold the data in memory yet, so No has to mark the table as
    // changed. Without that, nothing would show that a save is due.
    QVERIFY(f.state.table.dataChanged);
    QCOMPARE(f.window->findChild<Optionen*>()->Command2->toolTip(), other);
    f.ui.mnurechtsSub2->trigger();
    QCOMPARE(f.platform.exitCode, std::optional<int>(0));
    // Leaving without saving keeps the chosen file's own entries X and Y, but the settings already
    // name it, so the next start reads those and not A.
    QCOMPARE(f.readFile(QStringLiteral("other.dat")), WindowFixture::dataFile({"X", "Y"}));
    Settings saved;
    readSettingsFile(f.path(QStringLiteral("Velmora.ini")), saved);
    QCOMPARE(saved.dataPath, other);
}

void TestLocationChange::noThenExitReplacesTheChosenFile() {
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), WindowFixture::dataFile({"A"}));
    f.writeFile(QStringLiteral("other.dat"), WindowFixture::dataFile({"X", "Y"}));
    f.load();
    choose(f, f.path(QStringLiteral("other.dat")), {Platform::Answer::No});
    QTest::mouseClick(f.ui.Image5, Qt::LeftButton);
    QCOMPARE(f.platform.exitCode, std::optional<int>(0));
    // The exit writes to the new place, so X and Y are replaced by A. The old file is left as it
    // was and is not moved or deleted.
    QCOMPARE(f.readFile(QStringLiteral("other.dat")), WindowFixture::dataFile({"A"}));
    QCOMPARE(f.readFile(QStringLiteral("Velmora.dat")), WindowFixture::dataFile({"A"}));

    // A fresh platform, state and window on the same folder act as a restart: what they know comes
    // from the files the first run left behind.
    FakePlatform again(f.dir.path());
    UpdateForm restarted(again);
    Velmora window(restarted);
    window.load();
    QCOMPARE(restarted.settings.dataPath, f.path(QStringLiteral("other.dat")));
    QCOMPARE(controlsOf(window).List1->count(), 1);
    QCOMPARE(controlsOf(window).List1->lineText(0), QStringLiteral("A "));
}

void TestLocationChange::yesWithAShorterFile() {
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), WindowFixture::dataFile({"A", "B", "C"}));
    f.writeFile(QStringLiteral("one.dat"), WindowFixture::dataFile({"Z"}));
    f.load();
    // Row 2 is entry 3, which the chosen file with its single entry does not have. Keeping that
    // number would point past the end, so current has to fall back to 1.
    f.ui.List1->setCurrentRow(2);
    choose(f, f.path(QStringLiteral("one.dat")), {Platform::Answer::Yes});
    QCOMPARE(f.state.table.current, 1);
    QCOMPARE(f.listLines(), QStringList{"Z "});
    QCOMPARE(f.ui.Frame1->vn->text(), QStringLiteral("Z"));
}

void TestLocationChange::nothingChanges_data() {
    QTest::addColumn<QString>("chosen"); // "@" stands for the test's folder
    QTest::addColumn<QList<Platform::Answer>>("answers");
    QTest::addColumn<int>("boxes");
    // The number of boxes tells how far the choice got. Cancel reaches the question and gives 1, a
    // cancelled dialog and a missing file stop silently with 0, and a path that is too long gives
    // 1, the message that says so.
    QTest::newRow("Cancel") << "@/other.dat" << QList<Platform::Answer>{Platform::Answer::Cancel}
                            << 1;
    QTest::newRow("dialog cancelled") << "" << QList<Platform::Answer>{} << 0;
    QTest::newRow("missing file") << "@/missing.dat" << QList<Platform::Answer>{} << 0;
    QTest::newRow("path too long")
        << "@/" + QString(120, u'x') + ".dat" << QList<Platform::Answer>{} << 1;
}

void TestLocationChange::nothingChanges() {
    QFETCH(QString, chosen);
    QFETCH(QList<Platform::Answer>, answers);
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), WindowFixture::dataFile({"A"}));
    f.writeFile(QStringLiteral("other.dat"), WindowFixture::dataFile({"X"}));
    // The file with the long name really exists, so the refusal comes from the length of its path
    // and not from a missing file.
    f.writeFile(QString(120, u'x') + QStringLiteral(".dat"), WindowFixture::dataFile({"X"}));
    f.load();
    const QString before = f.state.settings.dataPath;
    chosen.replace(u'@', f.dir.path());
    choose(f, chosen, answers);
    QTEST(int(f.platform.boxes.size()), "boxes");
    if (chosen.contains(QStringLiteral("xxxx")))
        QVERIFY(f.platform.boxes[0].text.contains(QStringLiteral("too long")));
    QCOMPARE(f.state.settings.dataPath, before);
    QCOMPARE(f.listLines(), QStringList{"A "});
    QVERIFY(!f.state.table.dataChanged);
}

void TestLocationChange::damagedChosenFile() {
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), WindowFixture::dataFile({"A"}));
    f.writeFile(QStringLiteral("cut.dat"), WindowFixture::dataFile({"X", "Y"}).chopped(5));
    f.load();
    const QString cut = f.path(QStringLiteral("cut.dat"));
    choose(f, cut, {Platform::Answer::Yes});
    // The first box is the question and the second reports the damage. Both entries are whole
    // despite the 5 missing bytes, so they are shown, but the file is marked as untrusted.
    QCOMPARE(f.platform.boxes.size(), 2);
    QVERIFY(f.platform.boxes[1].text.contains(QStringLiteral("is damaged")));
    QCOMPARE(f.listLines(), (QStringList{"X ", "Y "}));
    QVERIFY(f.state.dataFileUntrusted);
    // The damaged file is not replaced at exit without a question.
    QTest::keyClicks(f.ui.Frame1->nn, QStringLiteral("changed"));
    f.platform.answers = {Platform::Answer::Cancel};
    QTest::mouseClick(f.ui.Image5, Qt::LeftButton);
    QVERIFY(f.platform.exitCode == std::nullopt);
    QCOMPARE(f.readFile(QStringLiteral("cut.dat")), WindowFixture::dataFile({"X", "Y"}).chopped(5));
}

void TestLocationChange::aFileAnotherProgramHasOpenIsNotTaken() {
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), WindowFixture::dataFile({"A"}));
    QVERIFY(QDir(f.dir.path()).mkdir(QStringLiteral("shared")));
    f.writeFile(QStringLiteral("shared/family.dat"), WindowFixture::dataFile({"X"}));
    const QString chosen = f.path(QStringLiteral("shared/family.dat"));
    // A file counts as open elsewhere when the lock named after it, with ".lock" added, is held.
    // The lock belongs to the chosen file and not to the data folder, so it is found in a
    // subfolder as well.
    f.platform.heldLocks.insert(chosen + QStringLiteral(".lock"), {4242, QStringLiteral("here")});
    f.load();
    const QString before = f.state.settings.dataPath;
    choose(f, chosen, {Platform::Answer::Yes});
    QCOMPARE(f.platform.boxes.size(), 1); // told, not asked
    QVERIFY2(f.platform.boxes[0].text.contains(QStringLiteral("is open in another Velmora+")),
             qPrintable(f.platform.boxes[0].text));
    QCOMPARE(f.state.settings.dataPath, before);
    QCOMPARE(f.listLines(), QStringList{"A "});
}

void TestLocationChange::yesOnAFileThatCannotBeOpened() {
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), WindowFixture::dataFile({"A"}));
    f.load();
    const QString gone = f.path(QStringLiteral("gone.dat"));
    // The path passes the dialog and the question, and the file turns out to be gone when it is
    // read. That differs from the missing file in nothingChanges(), which stops before any box.
    // The entries and the path in use have to stay as they were.
    f.platform.vanishingFiles = {gone};
    choose(f, gone, {Platform::Answer::Yes});
    QCOMPARE(f.platform.boxes.size(), 2);
    QVERIFY(f.platform.boxes[1].text.contains(gone));
    QVERIFY(f.platform.boxes[1].text.contains(QStringLiteral("Nothing was changed")));
    QVERIFY(!f.platform.boxes[1].text.contains(QStringLiteral("example entry")));
    QCOMPARE(f.listLines(), QStringList{"A "});
    QCOMPARE(f.state.settings.dataPath, f.path(QStringLiteral("Velmora.dat")));
}

void TestLocationChange::pathCheckedWithTheDateOfTheSave() {
    // The stored date "1.1.1999" takes 8 bytes, the date of a save up to 10.
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), WindowFixture::dataFile({"A"}));
    const int folder = int(f.dir.path().size()) + 1;
    // The slash is counted in folder and ".dat" takes 4, so this path is 8 below the limit and the
    // next one 10 below. With the stored date of 8 bytes the first would just fit, but with a date
    // of 10 it is 2 over and has to be refused when chosen, not when saved. The second reaches the
    // limit exactly and is accepted.
    const QString tooLong = f.path(QString(maxSettingsTextBytes - 8 - folder - 4, u'x') + ".dat");
    const QString fitting = f.path(QString(maxSettingsTextBytes - 10 - folder - 4, u'y') + ".dat");
    f.writeFile(QFileInfo(tooLong).fileName(), WindowFixture::dataFile({"X"}));
    f.writeFile(QFileInfo(fitting).fileName(), WindowFixture::dataFile({"Y"}));
    f.load();
    QCOMPARE(f.state.settings.lastRunDate, QStringLiteral("1.1.1999"));
    choose(f, tooLong, {});
    QCOMPARE(f.platform.boxes.size(), 1);
    QVERIFY(f.platform.boxes[0].text.contains(QStringLiteral("too long")));
    QCOMPARE(f.state.settings.dataPath, f.path(QStringLiteral("Velmora.dat")));

    choose(f, fitting, {Platform::Answer::Yes});
    QCOMPARE(f.state.settings.dataPath, fitting);
    // An empty result means that the settings were saved. Reading them back shows that the path at
    // the limit was stored in full.
    QVERIFY(f.state.saveSettings().isEmpty());
    Settings saved;
    readSettingsFile(f.path(QStringLiteral("Velmora.ini")), saved);
    QCOMPARE(saved.dataPath, fitting);
}

void TestLocationChange::chosenPlaceUnderAnyFolderName_data() {
    QTest::addColumn<QString>("folder");
    // None of these names can be written in Latin-1, and they come from three scripts. The path
    // has to survive being written to the settings file and read again by the restarted program
    // below.
    for (const char* folder : {"Łukasz", "Дом", "山田"})
        QTest::newRow(folder) << QString::fromUtf8(folder);
}

void TestLocationChange::chosenPlaceUnderAnyFolderName() {
    QFETCH(QString, folder);
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), WindowFixture::dataFile({"A"}));
    QVERIFY(QDir(f.dir.path()).mkdir(folder));
    const QString chosen = f.path(folder + QStringLiteral("/Velmora.dat"));
    f.writeFile(folder + QStringLiteral("/Velmora.dat"), WindowFixture::dataFile({"Z"}));
    f.load();
    choose(f, chosen, {Platform::Answer::Yes});
    QCOMPARE(f.listLines(), QStringList{"Z "});
    f.window->findChild<Optionen*>()->close(); // saves the options
    QVERIFY(f.platform.boxes.size() == 1);

    FakePlatform again(f.dir.path());
    UpdateForm restarted(again);
    Velmora window(restarted);
    window.load();
    QCOMPARE(restarted.settings.dataPath, chosen);
    QCOMPARE(controlsOf(window).List1->lineText(0), QStringLiteral("Z "));
}

QTEST_MAIN(TestLocationChange)
#include "tst_location_change.moc"
