// The save rules the windows share, without any window.
#include "core/program/save_rules.h"
#include "core/program/update_form.h"
#include "support/bytes.h"
#include "support/fake_platform.h"

#include <QTemporaryDir>
#include <QTest>

using Answers = QList<Platform::Answer>;

class TestSaveRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void writeDataFile_data();
    void writeDataFile();
    void settingsFailureIsTold();
    void nothingWrittenAfterTheEnd();
};

namespace {

// One way of saving: the state before, what the person answers, what comes of it.
struct SaveCase {
    bool changed = false;    // the table holds changes
    bool untrusted = false;  // the data file was not read whole at start
    bool atExit = false;     // the save of the exit, not of "Save data"
    Answers answers = {};    // the person's answers to the boxes, in turn
    bool unwritable = false; // the data file's folder is gone
    bool goOn = true;        // the save rule lets the caller go on
    bool written = false;    // the data file was replaced
};

} // namespace
Q_DECLARE_METATYPE(SaveCase)

void TestSaveRules::writeDataFile_data() {
    QTest::addColumn<SaveCase>("c");
    using A = Platform::Answer;
    QTest::newRow("nothing changed") << SaveCase{.atExit = true};
    QTest::newRow("changed") << SaveCase{.changed = true, .written = true};
    QTest::newRow("damaged file, exit, Yes") << SaveCase{
        .changed = true, .untrusted = true, .atExit = true, .answers = {A::Yes}, .written = true};
    QTest::newRow("damaged file, exit, No")
        << SaveCase{.changed = true, .untrusted = true, .atExit = true, .answers = {A::No}};
    QTest::newRow("damaged file, exit, Cancel") << SaveCase{
        .changed = true, .untrusted = true, .atExit = true, .answers = {A::Cancel}, .goOn = false};
    QTest::newRow("damaged file, save, Yes")
        << SaveCase{.changed = true, .untrusted = true, .answers = {A::Yes}, .written = true};
    QTest::newRow("damaged file, save, No")
        << SaveCase{.changed = true, .untrusted = true, .answers = {A::No}};
    QTest::newRow("write fails") << SaveCase{
        .changed = true, .atExit = true, .unwritable = true, .goOn = false};
}

void TestSaveRules::writeDataFile() {
    QFETCH(SaveCase, c);
    const auto& [changed, untrusted, atExit, answers, unwritable, goOn, written] = c;
    QTemporaryDir dir;
    FakePlatform platform(dir.path());
    platform.answers = answers;
    UpdateForm state(platform);
    state.startUp();
    const QByteArray before = "old file";
    const QString path =
        unwritable ? dir.filePath(QStringLiteral("missing/Velmora.dat")) : state.settings.dataPath;
    if (!unwritable)
        bytes::writeFile(path, before);
    state.settings.dataPath = path;
    state.table.dataChanged = changed;
    state.dataFileUntrusted = untrusted;

    QCOMPARE(::writeDataFile(state, atExit), goOn);
    QCOMPARE(!unwritable && bytes::readFile(path) != before, written);
    QCOMPARE(state.table.dataChanged, changed && !written);
    QCOMPARE(platform.boxes.size(), qsizetype(untrusted ? 1 : unwritable ? 1 : 0));
    if (untrusted)
        QCOMPARE(platform.boxes[0].buttons,
                 atExit ? Platform::Buttons::YesNoCancel : Platform::Buttons::YesNo);
    if (unwritable)
        QVERIFY(platform.boxes[0].text.contains(path));
}

void TestSaveRules::settingsFailureIsTold() {
    QTemporaryDir dir;
    FakePlatform platform(dir.path());
    UpdateForm state(platform);
    state.startUp();
    state.windowsDir = dir.filePath(QStringLiteral("gone"));
    saveSettingsOrSay(state);
    QCOMPARE(platform.boxes.size(), 1);
    QVERIFY(platform.boxes[0].text.contains(settingsFilePath(state.windowsDir)));
    QCOMPARE(state.settings.lastRunDate, QStringLiteral("16.12.2026"));
}

void TestSaveRules::nothingWrittenAfterTheEnd() {
    QTemporaryDir dir;
    FakePlatform platform(dir.path());
    UpdateForm state(platform);
    state.startUp();
    state.table.dataChanged = true;
    state.endProgram(3);
    state.endProgram(0); // a second end keeps the first one's code
    QCOMPARE(platform.exitCode, 3);
    QCOMPARE(state.exitCode, 3);

    QVERIFY(::writeDataFile(state, true));
    saveSettingsOrSay(state);
    QVERIFY(!QFile::exists(state.settings.dataPath));
    QVERIFY(!QFile::exists(settingsFilePath(state.windowsDir)));
    QVERIFY(platform.boxes.isEmpty());
}

QTEST_GUILESS_MAIN(TestSaveRules)
#include "tst_save_rules.moc"
