// The built program's options for terminals and scripts, run as a shell runs them: no
// display, a private data folder.
#include "core/data/data_file.h"
#include "core/data/settings_file.h"
#include "core/vcard/vcard_reader.h"
#include "support/bytes.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Run {
    int status = -1;
    QString out;
    QString err;
};

} // namespace

class TestTerminalModes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void helpAndVersion_data();
    void helpAndVersion();
    void birthdays_data();
    void birthdays();
    void nobodyNearIsStatusOne();
    void exportAndImportBack();
    void importWithoutYesKeepsNothing();
    void importRefusedWhileTheProgramRuns();
    void switchesInFileNamesDoNothing();
    void wrongUse_data();
    void wrongUse();

private:
    Run run(const QStringList& arguments);
    QString dataPath() const { return m_dataDir + QStringLiteral("/Velmora.dat"); }

    std::unique_ptr<QTemporaryDir> m_home;
    QString m_dataDir;
};

void TestTerminalModes::init() {
    m_home = std::make_unique<QTemporaryDir>();
    m_dataDir = m_home->filePath(QStringLiteral("share/velmora"));
    QVERIFY(QDir().mkpath(m_dataDir));
}

Run TestTerminalModes::run(const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), QFileInfo(m_dataDir).path());
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM")); // no display is needed at all
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(VELMORA_BINARY), arguments);
    Run result;
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.status = process.exitCode();
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

void TestTerminalModes::helpAndVersion_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("says");
    QTest::newRow("--help") << "--help"
                            << "--import-vcard <FILE>";
    QTest::newRow("-h") << "-h"
                        << "--birthdays";
    QTest::newRow("--version") << "--version"
                               << "velmora (Velmora+) 5.3e";
}

void TestTerminalModes::helpAndVersion() {
    QFETCH(QString, option);
    QFETCH(QString, says);
    const Run r = run({option});
    QCOMPARE(r.status, 0);
    QVERIFY2(r.out.contains(says), qPrintable(r.out));
}

void TestTerminalModes::birthdays_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("rows");
    QTest::newRow("stored spans") << QStringList{} << 0 << 2;
    QTest::newRow("today only") << QStringList{"--days-back", "0", "--days-forward", "0"} << 0 << 1;
    QTest::newRow("only ahead") << QStringList{"--days-back", "0"} << 0 << 1;
}

void TestTerminalModes::birthdays() {
    QFETCH(QStringList, options);
    const QDate today = QDate::currentDate();
    auto birthday = [](const QDate& d) {
        return d.toString(QStringLiteral("dd.MM.1980")).toLatin1();
    };
    bytes::writeFile(dataPath(), bytes::record({"Ann", "Lee", "", birthday(today)}) +
                                     bytes::record({"Bob", "", "", birthday(today.addDays(-2))}) +
                                     bytes::record({"Cy", "", "", birthday(today.addDays(40))}) +
                                     bytes::record({"*~EnDe~*"}));
    const Run r = run(QStringList{"--birthdays"} + options);
    QTEST(r.status, "status");
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    QTEST(int(lines.size()), "rows");
    QCOMPARE(lines[0].split(u'\t').size(), 3);
    QCOMPARE(lines[0].split(u'\t')[1], QStringLiteral("Ann Lee"));
    QVERIFY(lines[0].split(u'\t')[2].contains(QStringLiteral("46")));
}

void TestTerminalModes::nobodyNearIsStatusOne() {
    const QByteArray far =
        QDate::currentDate().addDays(40).toString(QStringLiteral("dd.MM.1980")).toLatin1();
    bytes::writeFile(dataPath(), bytes::record({"Cy", "", "", far}) + bytes::record({"*~EnDe~*"}));
    const Run r = run({"--birthdays"});
    QCOMPARE(r.status, 1);
    QVERIFY(r.out.isEmpty());
}

void TestTerminalModes::exportAndImportBack() {
    const QByteArray data = bytes::record({"Ann", "Lee", "1;2", "24.05.1980", "Town", "Main St 1",
                                           "Land", "note\r\nline", "work:a@example.org"}) +
                            bytes::record({"*~EnDe~*"});
    bytes::writeFile(dataPath(), data);
    const QString file = m_home->filePath(QStringLiteral("out.vcf"));
    for (const QString& version : {QStringLiteral("4.0"), QStringLiteral("3.0")}) {
        const Run exported = run({"--export-vcard", file, "--vcard-version", version});
        QCOMPARE(exported.status, 0);
        const VCardReadResult read = readVCards(bytes::readFile(file));
        QCOMPARE(read.cards.size(), 1);
        QCOMPARE(read.cards[0].first(QStringLiteral("VERSION"))->value, version);
    }
    // Into a new book, after its example entry: the same bytes come back.
    QVERIFY(QFile::remove(dataPath()));
    const Run imported = run({"--import-vcard", file, "--yes"});
    QCOMPARE(imported.status, 0);
    QVERIFY(imported.out.contains(QStringLiteral("Entries to add: 1")));
    const QByteArray written = bytes::readFile(dataPath());
    const auto records = bytes::splitRecords(written);
    QCOMPARE(records.size(), 3); // the example entry, Ann, the end mark
    QCOMPARE(records[1], bytes::splitRecords(data)[0]);
    // Again: nothing new, the file stays.
    const Run again = run({"--import-vcard", file, "--yes"});
    QCOMPARE(again.status, 1);
    QVERIFY(again.out.contains(QStringLiteral("Skipped: 1 card(s)")));
    QCOMPARE(bytes::readFile(dataPath()), written);
}

void TestTerminalModes::importWithoutYesKeepsNothing() {
    bytes::writeFile(dataPath(), bytes::record({"A"}) + bytes::record({"*~EnDe~*"}));
    const QString file = m_home->filePath(QStringLiteral("in.vcf"));
    bytes::writeFile(file, "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:New\r\nTITLE:Boss\r\nEND:VCARD\r\n");
    const Run r = run({"--import-vcard", file});
    QCOMPARE(r.status, 1);
    QVERIFY(r.out.contains(QStringLiteral("Entries to add: 1")));
    QVERIFY(r.out.contains(QStringLiteral("TITLE on 1 card(s)")));
    QVERIFY(r.out.contains(QStringLiteral("--yes")));
    QCOMPARE(bytes::readFile(dataPath()), bytes::record({"A"}) + bytes::record({"*~EnDe~*"}));
}

void TestTerminalModes::importRefusedWhileTheProgramRuns() {
    const QByteArray data = bytes::record({"A"}) + bytes::record({"*~EnDe~*"});
    bytes::writeFile(dataPath(), data);
    const QString file = m_home->filePath(QStringLiteral("in.vcf"));
    bytes::writeFile(file, "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:New\r\nEND:VCARD\r\n");
    QLockFile lock(m_dataDir + QStringLiteral("/velmora.lock")); // as the window program holds it
    QVERIFY(lock.tryLock(0));
    const Run r = run({"--import-vcard", file, "--yes"});
    QCOMPARE(r.status, 4);
    QVERIFY(r.err.contains(QStringLiteral("close it")));
    QCOMPARE(bytes::readFile(dataPath()), data);
}

void TestTerminalModes::switchesInFileNamesDoNothing() {
    // The window program's "/once" would end a run on a day already stamped.
    Settings settings = defaultSettings(m_dataDir);
    settings.lastRunDate = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    bytes::writeFile(m_dataDir + QStringLiteral("/Velmora.ini"), encodeSettings(settings));
    bytes::writeFile(dataPath(), bytes::record({"A"}) + bytes::record({"*~EnDe~*"}));
    const QString file = m_home->filePath(QStringLiteral("once/checkonly.vcf"));
    QVERIFY(QDir().mkpath(QFileInfo(file).path()));
    const Run r = run({"--export-vcard", file});
    QCOMPARE(r.status, 0);
    QCOMPARE(readVCards(bytes::readFile(file)).cards.size(), 1);
}

void TestTerminalModes::wrongUse_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::newRow("unknown option") << QStringList{"--bogus"} << 2;
    QTest::newRow("two modes") << QStringList{"--birthdays", "--export-vcard", "x.vcf"} << 2;
    QTest::newRow("bad span") << QStringList{"--birthdays", "--days-back", "many"} << 2;
    QTest::newRow("bad version") << QStringList{"--export-vcard", "x.vcf", "--vcard-version", "2.1"}
                                 << 2;
    QTest::newRow("missing file") << QStringList{"--import-vcard", "/nonexistent/in.vcf"} << 3;
    QTest::newRow("no card in it") << QStringList{"--import-vcard", "@empty"} << 3;
}

void TestTerminalModes::wrongUse() {
    QFETCH(QStringList, arguments);
    const QString empty = m_home->filePath(QStringLiteral("empty.vcf"));
    bytes::writeFile(empty, "hello\n");
    arguments.replaceInStrings(QStringLiteral("@empty"), empty);
    const Run r = run(arguments);
    QTEST(r.status, "status");
    QVERIFY(!r.err.isEmpty());
    QVERIFY(!QFile::exists(dataPath())); // nothing written
}

QTEST_GUILESS_MAIN(TestTerminalModes)
#include "tst_terminal_modes.moc"
