// The save rules the windows share, without any window.
#include "core/data/entry_identities.h"
#include "core/program/save_rules.h"
#include "core/program/update_form.h"
#include "support/bytes.h"
#include "support/fake_platform.h"
#include "support/table_column.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using Answers = QList<Platform::Answer>;

class TestSaveRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void writeDataFile_data();
    void writeDataFile();
    void mergedWithTheOtherProgram();
    void settingsFailureIsTold();
    void nothingWrittenAfterTheEnd();
};

namespace {

// One way of saving: the state before, what the person answers, what comes of it.
struct SaveCase {
    bool changed = false;           // the table holds changes
    bool untrusted = false;         // the data file was not read whole at start
    bool atExit = false;            // the save of the exit, not of "Save data"
    Answers answers = {};           // the person's answers to the boxes, in turn
    bool unwritable = false;        // the data file's folder is gone
    bool rewritten = false;         // another program wrote the data file since it was read
    std::optional<int> choice = {}; // what the person picks then; nothing: closes the question
    QString copy = {};              // the other name the person chooses, in the folder
    bool goOn = true;               // the save rule lets the caller go on
    bool written = false;           // the data file was replaced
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
    // Another program wrote the file meanwhile: it is never written over.
    QTest::newRow("rewritten, save, do not save now")
        << SaveCase{.changed = true, .rewritten = true, .choice = 2};
    QTest::newRow("rewritten, exit, exit without saving")
        << SaveCase{.changed = true, .atExit = true, .rewritten = true, .choice = 2};
    QTest::newRow("rewritten, exit, question closed")
        << SaveCase{.changed = true, .atExit = true, .rewritten = true, .goOn = false};
    QTest::newRow("rewritten, save, another name")
        << SaveCase{.changed = true, .rewritten = true, .choice = 1, .copy = "mine.dat"};
    QTest::newRow("rewritten, exit, another name, the name dialog cancelled")
        << SaveCase{.changed = true, .atExit = true, .rewritten = true, .choice = 1, .goOn = false};
    // "put together" needs real books: mergedWithTheOtherProgram
}

void TestSaveRules::writeDataFile() {
    QFETCH(SaveCase, c);
    QTemporaryDir dir;
    FakePlatform platform(dir.path());
    platform.answers = c.answers;
    platform.oneAnswers = {c.choice};
    if (!c.copy.isEmpty())
        platform.fileChoices = {dir.filePath(c.copy)};
    UpdateForm state(platform);
    state.startUp();
    QByteArray before = "old file";
    const QString path = c.unwritable ? dir.filePath(QStringLiteral("missing/Velmora.dat"))
                                      : state.settings.dataPath;
    state.settings.dataPath = path;
    if (!c.unwritable) {
        bytes::writeFile(path, before);
        state.savedStamp = stampOf(path); // the file as this book was read from it
        state.savedPath = path;
    }
    if (c.rewritten) {
        before = "the other program's file";
        bytes::writeFile(path, before);
    }
    state.table.dataChanged = c.changed;
    state.dataFileUntrusted = c.untrusted;

    QCOMPARE(::writeDataFile(state, c.atExit), c.goOn);
    QCOMPARE(!c.unwritable && bytes::readFile(path) != before, c.written);
    const bool copied = !c.copy.isEmpty();
    QCOMPARE(state.table.dataChanged, c.changed && !c.written && !copied);
    QCOMPARE(QFile::exists(dir.filePath(c.copy.isEmpty() ? QStringLiteral("-") : c.copy)), copied);
    const qsizetype asked = c.untrusted || c.unwritable ? 1 : 0;
    QCOMPARE(platform.boxes.size(), asked + (copied ? 1 : 0));
    if (c.untrusted)
        QCOMPARE(platform.boxes[0].buttons,
                 c.atExit ? Platform::Buttons::YesNoCancel : Platform::Buttons::YesNo);
    if (c.unwritable)
        QVERIFY(platform.boxes[0].text.contains(path));
    QCOMPARE(platform.choicesAsked.size(), c.rewritten ? 1 : 0);
    if (c.rewritten) {
        const QString& question = platform.choicesAsked[0];
        QVERIFY2(question.contains(QStringLiteral("changed by another program")),
                 qPrintable(question));
        QVERIFY2(question.contains(c.atExit ? QStringLiteral("Exit without saving")
                                            : QStringLiteral("Do not save now")),
                 qPrintable(question));
    }
    if (copied) // offered beside the data file
        QCOMPARE(platform.fileDialogs[0].presetName,
                 QFileInfo(path).dir().filePath(QStringLiteral("Velmora-mine.dat")));
}

// Two writers on one data file: the second is told, and with "put together" nothing of
// either is lost.
void TestSaveRules::mergedWithTheOtherProgram() {
    QTemporaryDir dir;
    FakePlatform platform(dir.path());
    UpdateForm state(platform);
    state.startUp();
    const auto name = [](AddressTable& table, int i, const char* text) {
        table[i].setText(Field::vn, QString::fromLatin1(text));
    };
    state.table.count = 3;
    for (const auto& [i, text] : {std::pair{1, "Ann"}, {2, "Bob"}, {3, "Cid"}})
        name(state.table, i, text);
    state.table.dataChanged = true;
    QVERIFY(state.writeBook().written);
    const QString path = state.settings.dataPath;

    // The other program: Ann renamed, Eve added.
    AddressTable other;
    QCOMPARE(readAddressFile(path, other).status, DataFileStatus::Complete);
    name(other, 1, "Anna");
    name(other, 4, "Eve");
    other.count = 4;
    giveIdentities(other);
    QVERIFY(writeAddressFile(other, path).isEmpty());
    // Here meanwhile: Bob renamed, Cid removed, Dan added.
    name(state.table, 2, "Bobby");
    name(state.table, 3, "Dan");
    state.table[3].setIdentity(0);
    state.table.dataChanged = true;

    platform.oneAnswers = {0};
    QVERIFY(::writeDataFile(state, false));
    AddressTable saved;
    QCOMPARE(readAddressFile(path, saved).status, DataFileStatus::Complete);
    QCOMPARE(column(saved, &AddressRecord::vn), (QStringList{"Anna", "Bobby", "Eve", "Dan"}));
    QCOMPARE(column(state.table, &AddressRecord::vn), column(saved, &AddressRecord::vn));
    QVERIFY(!state.table.dataChanged);
    QCOMPARE(state.tableReplaced, 1);
    QCOMPARE(platform.boxes.size(), 1);
    QVERIFY2(platform.boxes[0].text.contains(QStringLiteral("Entries from here: 2")),
             qPrintable(platform.boxes[0].text));
    // Saving again writes at once: the file is the one read now.
    state.table.dataChanged = true;
    QVERIFY(state.writeBook().written);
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
