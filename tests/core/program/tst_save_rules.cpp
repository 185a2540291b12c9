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

void TestSaveRules::writeDataFile_data() {
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("untrusted");
    QTest::addColumn<bool>("atExit");
    QTest::addColumn<Answers>("answers");
    QTest::addColumn<bool>("unwritable");
    QTest::addColumn<bool>("goOn");
    QTest::addColumn<bool>("written");
    using A = Platform::Answer;
    QTest::newRow("nothing changed")
        << false << false << true << Answers{} << false << true << false;
    QTest::newRow("changed") << true << false << false << Answers{} << false << true << true;
    QTest::newRow("damaged file, exit, Yes")
        << true << true << true << Answers{A::Yes} << false << true << true;
    QTest::newRow("damaged file, exit, No")
        << true << true << true << Answers{A::No} << false << true << false;
    QTest::newRow("damaged file, exit, Cancel")
        << true << true << true << Answers{A::Cancel} << false << false << false;
    QTest::newRow("damaged file, save, Yes")
        << true << true << false << Answers{A::Yes} << false << true << true;
    QTest::newRow("damaged file, save, No")
        << true << true << false << Answers{A::No} << false << true << false;
    QTest::newRow("write fails") << true << false << true << Answers{} << true << false << false;
}

void TestSaveRules::writeDataFile() {
    QFETCH(bool, changed);
    QFETCH(bool, untrusted);
    QFETCH(bool, atExit);
    QFETCH(Answers, answers);
    QFETCH(bool, unwritable);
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

    QTEST(::writeDataFile(state, atExit), "goOn");
    QFETCH(bool, written);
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
