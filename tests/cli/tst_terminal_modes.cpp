// The built program's options for terminals and scripts, run as a shell runs them: no
// display, a private data folder.
#include "core/data/address_table.h"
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

#include <sys/stat.h>
#include <unistd.h>

namespace {

// What one finished run of the program left behind. The status stays -1 when the run gave no exit
// code: it did not start, crashed or took too long. No test expects -1, so such a run fails at the
// first status check.
struct Run {
    int status = -1;
    QString out;
    QString err;
};

} // namespace

// Qt Test calls each private slot as a test, with init() before it; a slot ending in _data
// supplies the rows for the test of the same name, and init() then runs again for each row. The
// class sits in a .cpp file with Q_OBJECT, so the .moc include further down is needed to link.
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
    void importCsv();
    void csvRoundTrip();
    void importRefusedWhileTheProgramRuns();
    void switchesInFileNamesDoNothing();
    void wrongUse_data();
    void wrongUse();
    void damagedBook_data();
    void damagedBook();
    void theProgramsFilesAreNoTarget_data();
    void theProgramsFilesAreNoTarget();
    void aWriterWaitsForNoOne();
    void shortenedTextsAreNamed();
    void aFileThatFillsTheBook();
    void aReadOnlyFolderIsReadFrom();

private:
    // Kept out of the slots section, where Qt Test looks for its tests.
    void startIn(QProcess& process, const QStringList& arguments);
    Run run(const QStringList& arguments);
    QString dataPath() const { return m_dataDir + QStringLiteral("/Velmora.dat"); }

    // Owns the folder on disk: replacing or destroying the object deletes it with all it holds.
    // Both the data and the config folder of a run lie below it.
    std::unique_ptr<QTemporaryDir> m_home;
    QString m_dataDir;
};

// Gives each test and each data row a new, empty data folder. No data file is made here, so a test
// that writes none starts the program without a book.
void TestTerminalModes::init() {
    m_home = std::make_unique<QTemporaryDir>();
    m_dataDir = m_home->filePath(QStringLiteral("share/velmora"));
    QVERIFY(QDir().mkpath(m_dataDir));
}

void TestTerminalModes::startIn(QProcess& process, const QStringList& arguments) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The variable takes the parent folder, "share"; the program's own folder "velmora" lies below
    // it. Were m_dataDir itself passed, the program would look one level too deep and miss the
    // files the tests put there.
    env.insert(QStringLiteral("XDG_DATA_HOME"), QFileInfo(m_dataDir).path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home->filePath(QStringLiteral("config")));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM")); // no display is needed at all
    process.setProcessEnvironment(env);
    // Only starts the program and returns at once, so a caller can act while it runs. A failed
    // start shows up later, when waiting for the end fails.
    process.start(QStringLiteral(VELMORA_BINARY), arguments);
}

// Runs the program to its end and collects what it wrote. For a run that has to overlap with
// something else, use startIn() with a process of your own.
Run TestTerminalModes::run(const QStringList& arguments) {
    QProcess process;
    startIn(process, arguments);
    Run result;
    // False from the wait means no start or no end within 20 seconds. The exit status is asked as
    // well, since a crashed process has finished too but its exit code means nothing. A process
    // still running is killed when the QProcess goes out of scope.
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
    QTest::newRow("exit statuses") << "--help"
                                   << "6  the data file is damaged";
    // The version is spelled out in full, so this row has to change together with the program's
    // version.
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

// The rows count on the book birthdays() writes: Ann today, Bob two days ago, Cy in 40 days. With
// no options Ann and Bob are listed, so the stored spans reach two days back but not 40 ahead.
// With no days back Bob drops out and one row is left.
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
        // The digits 1980 are no format letters, so they are copied as they stand: 7 March becomes
        // 07.03.1980. As 1980 was a leap year, 29 February gives a valid date too.
        return d.toString(QStringLiteral("dd.MM.1980")).toLatin1();
    };
    bytes::writeFile(dataPath(), bytes::record({"Ann", "Lee", "", birthday(today)}) +
                                     bytes::record({"Bob", "", "", birthday(today.addDays(-2))}) +
                                     bytes::record({"Cy", "", "", birthday(today.addDays(40))}) +
                                     bytes::endMark());
    const Run r = run(QStringList{"--birthdays"} + options);
    QTEST(r.status, "status");
    // The output ends in a newline; without SkipEmptyParts the empty piece after it would count as
    // a row.
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    // A failed check leaves the function, and every data row expects at least one line, so
    // lines[0] below exists.
    QTEST(int(lines.size()), "rows");
    QCOMPARE(lines[0].split(u'\t').size(), 3);
    // Ann has to come first also when Bob, whose birthday was earlier, is listed. The columns are
    // split by tabs; the second is the name and the third holds the age.
    QCOMPARE(lines[0].split(u'\t')[1], QStringLiteral("Ann Lee"));
    const int age = today.year() - 1980; // born 1980, the birthday today
    QVERIFY(lines[0].split(u'\t')[2].contains(QString::number(age)));
}

// An undamaged book with no birthday in the spans is told apart by status 1 alone: nothing is
// printed, so a script can test the status without reading text.
void TestTerminalModes::nobodyNearIsStatusOne() {
    const QByteArray far =
        QDate::currentDate().addDays(40).toString(QStringLiteral("dd.MM.1980")).toLatin1();
    bytes::writeFile(dataPath(), bytes::record({"Cy", "", "", far}) + bytes::endMark());
    const Run r = run({"--birthdays"});
    QCOMPARE(r.status, 1);
    QVERIFY(r.out.isEmpty());
}

void TestTerminalModes::exportAndImportBack() {
    // The values are chosen to need escaping in a vCard: a semicolon inside the phone text and a
    // line break inside the note. Both have to survive the way out and back.
    const QByteArray data = bytes::record({"Ann", "Lee", "1;2", "24.05.1980", "Town", "Main St 1",
                                           "Land", "note\r\nline", "work:a@example.org"}) +
                            bytes::endMark();
    bytes::writeFile(dataPath(), data);
    const QString file = m_home->filePath(QStringLiteral("out.vcf"));
    // Both versions go to the same file, so the second export also shows that an existing file is
    // replaced. Version 3.0 comes last and is the one imported below.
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

// Without --yes an import only reports: how many entries it would add, which properties have no
// place in an entry (here TITLE), and the option that would carry it out. Status 1 marks that
// nothing was added.
void TestTerminalModes::importWithoutYesKeepsNothing() {
    bytes::writeFile(dataPath(), bytes::record({"A"}) + bytes::endMark());
    const QString file = m_home->filePath(QStringLiteral("in.vcf"));
    bytes::writeFile(file, "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:New\r\nTITLE:Boss\r\nEND:VCARD\r\n");
    const Run r = run({"--import-vcard", file});
    QCOMPARE(r.status, 1);
    QVERIFY(r.out.contains(QStringLiteral("Entries to add: 1")));
    QVERIFY(r.out.contains(QStringLiteral("TITLE on 1 card(s)")));
    QVERIFY(r.out.contains(QStringLiteral("--yes")));
    QCOMPARE(bytes::readFile(dataPath()), bytes::record({"A"}) + bytes::endMark());
}

// A CSV file as Outlook writes it in German: semicolons, Windows-1252; the report, then
// with --yes the entry.
void TestTerminalModes::importCsv() {
    bytes::writeFile(dataPath(), bytes::record({"A"}) + bytes::endMark());
    const QString file = m_home->filePath(QStringLiteral("in.csv"));
    // The escape \xFC ends before the "r", which is no hex digit. The byte is the u with two dots
    // in Windows-1252 and cannot stand there in UTF-8, so reading the file as UTF-8 would lose the
    // letter. "Firma" has no field in an entry and must turn up in the report.
    bytes::writeFile(file, "Vorname;Nachname;Mobiltelefon;Firma\r\nJ\xFCrgen;Ng;0170 1;ACME\r\n");
    const Run report = run({"--import-csv", file});
    QCOMPARE(report.status, 1);
    QVERIFY(report.out.contains(QStringLiteral("Rows read: 1")));
    QVERIFY(report.out.contains(QStringLiteral("Firma on 1 row(s)")));
    const Run r = run({"--import-csv", file, "--yes"});
    QCOMPARE(r.status, 0);
    const auto records = bytes::splitRecords(bytes::readFile(dataPath()));
    QCOMPARE(records.size(), 3); // A, the new entry, the end mark
    // The name keeps its single byte in the data file, and the phone column's heading becomes the
    // label "mobile: " in front of the number.
    QCOMPARE(records[1].mid(0, 3), (QList<QByteArray>{"J\xFCrgen", "Ng", "mobile: 0170 1"}));
}

// What --export-csv writes, --import-csv reads back into a new book as the same entries.
void TestTerminalModes::csvRoundTrip() {
    // Each awkward case has a field: a separator in the phone text, a birthday without a year, a
    // line break in the note and an empty last field. The byte comparison below fails if one of
    // them is changed on the way.
    const QByteArray data = bytes::record({"Ann", "Lee", "work: 1;2", "03.02.", "Town", "Main St 1",
                                           "DE", "two\r\nlines", "a@b.org", "example.org", ""}) +
                            bytes::endMark();
    bytes::writeFile(dataPath(), data);
    const QString file = m_home->filePath(QStringLiteral("out.csv"));
    QCOMPARE(run({"--export-csv", file}).status, 0);
    QVERIFY(QFile::remove(dataPath()));
    QCOMPARE(run({"--import-csv", file, "--yes"}).status, 0);
    const auto records = bytes::splitRecords(bytes::readFile(dataPath()));
    QCOMPARE(records.size(), 3); // the example entry, Ann, the end mark
    QCOMPARE(records[1], bytes::splitRecords(data)[0]);
    QCOMPARE(run({"--export-csv", dataPath()}).status, 2); // never onto the data file
}

void TestTerminalModes::importRefusedWhileTheProgramRuns() {
    const QByteArray data = bytes::record({"A"}) + bytes::endMark();
    bytes::writeFile(dataPath(), data);
    const QString file = m_home->filePath(QStringLiteral("in.vcf"));
    bytes::writeFile(file, "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:New\r\nEND:VCARD\r\n");
    // The lock is held until the end of the function, so it covers the whole run. tryLock(0) does
    // not wait; in a new folder it has to succeed at once.
    QLockFile lock(m_dataDir + QStringLiteral("/velmora.lock")); // as the window program holds it
    QVERIFY(lock.tryLock(0));
    const Run r = run({"--import-vcard", file, "--yes"});
    // Status 4 is the answer to a held lock. The import file is valid and --yes is given, so the
    // lock is the only thing that stops this import.
    QCOMPARE(r.status, 4);
    QVERIFY(r.err.contains(QStringLiteral("close it")));
    QCOMPARE(bytes::readFile(dataPath()), data);
}

void TestTerminalModes::switchesInFileNamesDoNothing() {
    // The window program's "/once" would end a run on a day already stamped.
    Settings settings = defaultSettings(m_dataDir);
    // Stamps today as the last run, the state in which a recognised "/once" would end the program.
    // The started program inherits this process's environment and so its locale settings, which
    // keeps the short date format the same on both sides.
    settings.lastRunDate = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    bytes::writeFile(m_dataDir + QStringLiteral("/Velmora.ini"), encodeSettings(settings));
    bytes::writeFile(dataPath(), bytes::record({"A"}) + bytes::endMark());
    // The path contains "/once" and "/checkonly". If a part of it were taken for a switch, the run
    // could end without the export, and the checks on the file would fail.
    const QString file = m_home->filePath(QStringLiteral("once/checkonly.vcf"));
    QVERIFY(QDir().mkpath(QFileInfo(file).path()));
    const Run r = run({"--export-vcard", file});
    QCOMPARE(r.status, 0);
    QCOMPARE(readVCards(bytes::readFile(file)).cards.size(), 1);
}

// Status 2 stands for options that make no sense, 3 for an import file that is missing or holds no
// card.
void TestTerminalModes::wrongUse_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::newRow("unknown option") << QStringList{"--bogus"} << 2;
    QTest::newRow("two modes") << QStringList{"--birthdays", "--export-vcard", "x.vcf"} << 2;
    QTest::newRow("bad span") << QStringList{"--birthdays", "--days-back", "many"} << 2;
    QTest::newRow("bad version") << QStringList{"--export-vcard", "x.vcf", "--vcard-version", "2.1"}
                                 << 2;
    QTest::newRow("missing file") << QStringList{"--import-vcard", "/nonexistent/in.vcf"} << 3;
    // "@empty" is a placeholder for a path. The rows are built before init() makes the folder for
    // a row, so the test itself puts the real path in.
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
    // Also a failed import must not leave a new book behind: init() made none, so any data file
    // here would come from the run.
    QVERIFY(!QFile::exists(dataPath())); // nothing written
}

namespace {

// Three entries, the first with its birthday today.
QByteArray threeEntries(bool endMarkAfterFirst = false) {
    const QByteArray today = QDate::currentDate().toString(QStringLiteral("dd.MM.1980")).toLatin1();
    const QByteArray end = bytes::endMark();
    return bytes::record({"Ann", "Lee", "", today}) + (endMarkAfterFirst ? end : QByteArray()) +
           bytes::record({"Bob", "Bay"}) + bytes::record({"Cy", "Cole"}) + end;
}

} // namespace

// Every mode on every kind of damaged or unusable data file: a message on standard error,
// status 6, nothing written; what is listed or exported comes from the part read, and
// says so. Only a whole book gives the usual statuses.
void TestTerminalModes::damagedBook_data() {
    QTest::addColumn<QString>("state");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("said"); // on standard error
    QTest::addColumn<bool>("listed");  // standard output holds the rows or the report

    const QStringList states{"whole",  "cut",      "early end mark",    "unreadable",
                             "a pipe", "a folder", "a link to nothing", "1 GB"};
    const QList<QStringList> modes{{"--birthdays"},
                                   {"--export-vcard", "@out"},
                                   {"--import-vcard", "@in"},
                                   {"--import-vcard", "@in", "--yes"},
                                   {"--sync", "--yes"}};
    for (const QString& state : states) {
        const bool whole = state == u"whole";
        // Only these two states leave a readable part, Ann's entry. The others, apart from
        // "whole", give nothing to list or export.
        const bool part = state == u"cut" || state == u"early end mark";
        for (const QStringList& mode : modes) {
            // --yes marks the modes that would write: the second import and the sync.
            const bool writes = mode.contains(QStringLiteral("--yes"));
            const bool sync = mode.first() == u"--sync";
            int status = 6;
            QString said = part ? QStringLiteral("not from the whole book")
                                : QStringLiteral("Nothing was done.");
            if (part && writes)
                said = QStringLiteral("Nothing was changed");
            if (whole) {
                // On a whole book the plain import, two arguments long, only reports and gives 1;
                // with --yes it has three and gives 0. An export has two as well, hence the check
                // of the first. The sync gives 2, as no server is set up. An empty text is
                // contained in any message, so the other modes need not say anything.
                status = sync ? 2 : (mode.size() == 2 && mode.first() == u"--import-vcard") ? 1 : 0;
                said = sync ? QStringLiteral("No server is set up") : QString();
            }
            const bool listed = !sync && (whole || (part && !writes));
            QTest::addRow("%s, %s", qPrintable(state), qPrintable(mode.join(u' ')))
                << state << mode << status << said << listed;
        }
    }
}

void TestTerminalModes::damagedBook() {
    QFETCH(QString, state);
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, said);
    QFETCH(bool, listed);
    // The check cannot work for the super-user, whom file permissions do not stop from reading.
    if (state == u"unreadable" && geteuid() == 0)
        QSKIP("the super-user reads a file of mode 0200 all the same");
    const QByteArray whole = threeEntries();
    if (state == u"whole")
        bytes::writeFile(dataPath(), whole);
    else if (state == u"cut") // in the middle of the second entry
        bytes::writeFile(dataPath(), whole.left(whole.indexOf("Bob") + 2));
    else if (state == u"early end mark")
        bytes::writeFile(dataPath(), threeEntries(true));
    else if (state == u"unreadable") {
        bytes::writeFile(dataPath(), whole);
        QVERIFY(QFile::setPermissions(dataPath(), QFile::WriteOwner));
    } else if (state == u"a pipe")
        QCOMPARE(mkfifo(QFile::encodeName(dataPath()).constData(), 0600), 0);
    else if (state == u"a folder")
        QVERIFY(QDir().mkpath(dataPath()));
    else if (state == u"a link to nothing")
        QVERIFY(QFile::link(m_home->filePath(QStringLiteral("gone.dat")), dataPath()));
    else if (state == u"1 GB") {
        QFile big(dataPath());
        // Setting the size is enough; no data has to be written for the file to be too large.
        QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(qint64{1} << 30));
    }
    const QFileInfo before(dataPath());
    // Only a regular file is read here: reading the pipe would block the test itself.
    const QByteArray bytesBefore = before.isFile() ? bytes::readFile(dataPath()) : QByteArray();
    const QString in = m_home->filePath(QStringLiteral("in.vcf"));
    bytes::writeFile(in, "BEGIN:VCARD\r\nVERSION:3.0\r\nN:New;Nia;;;\r\nEND:VCARD\r\n");
    const QString out = m_home->filePath(QStringLiteral("out.vcf"));
    arguments.replaceInStrings(QStringLiteral("@in"), in);
    arguments.replaceInStrings(QStringLiteral("@out"), out);

    const Run r = run(arguments);
    QCOMPARE(r.status, status);
    QVERIFY2(r.err.contains(said), qPrintable(r.err));
    QCOMPARE(!r.out.isEmpty(), listed);
    if (state != u"whole") {
        QVERIFY(r.err.contains(dataPath())); // the message names the file
        if (before.isFile() && state != u"1 GB")
            QCOMPARE(bytes::readFile(dataPath()), bytesBefore);
        // An export holds what was read, the part, and is made only when there is a part.
        QCOMPARE(QFile::exists(out), arguments.first() == u"--export-vcard" &&
                                         (state == u"cut" || state == u"early end mark"));
        if (QFile::exists(out))
            QCOMPARE(readVCards(bytes::readFile(out)).cards.size(), 1);
    }
}

// An export never takes the place of a file the program keeps, also through a link.
// A mode that writes nothing works from a data folder that cannot be written to (a
// backup, a read-only share); one that writes says why it cannot.
void TestTerminalModes::aReadOnlyFolderIsReadFrom() {
    if (geteuid() == 0)
        QSKIP("the super-user writes into a folder of mode 0555 all the same");
    bytes::writeFile(dataPath(), threeEntries());
    // Without the write permission no file can be created in the folder, neither a lock nor a new
    // data file.
    QVERIFY(QFile::setPermissions(m_dataDir, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const QString out = m_home->filePath(QStringLiteral("out.vcf"));
    const Run exported = run({"--export-vcard", out});
    const Run listed = run({"--birthdays", "--days-forward", "365"});
    // Imports the file exported just before. Its three cards are in the book already, yet the
    // answer is 3 for the folder, not 1 for nothing new.
    const Run imported = run({"--import-vcard", out, "--yes"});
    // Has to come before the checks: a failed one leaves the function at once, and the temporary
    // folder could not be cleared while its data folder is read-only.
    QFile::setPermissions(m_dataDir,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY2(exported.status == 0, qPrintable(exported.err));
    QCOMPARE(readVCards(bytes::readFile(out)).cards.size(), 3);
    QVERIFY2(listed.status == 0 || listed.status == 1, qPrintable(listed.err));
    QCOMPARE(imported.status, 3);
    // A missing import file gives status 3 as well, so the text is needed to tell the two apart.
    QVERIFY2(imported.err.contains(QStringLiteral("cannot be written to")),
             qPrintable(imported.err));
}

// Names starting with "@" stand for paths outside the data folder, filled in by the test. The last
// row is the counterpart: the folder as such is no reason to refuse, only the program's own files
// in it.
void TestTerminalModes::theProgramsFilesAreNoTarget_data() {
    QTest::addColumn<QString>("name"); // in the data folder
    QTest::addColumn<bool>("refused");
    QTest::newRow("the data file") << "Velmora.dat" << true;
    QTest::newRow("the options file") << "Velmora.ini" << true;
    QTest::newRow("the sync state") << "Velmora.sync" << true;
    QTest::newRow("a book kept before a sync") << "Velmora.before-sync-20260101-120000.dat" << true;
    QTest::newRow("a saved picture") << "photo-0123456789abcdef.jpg" << true;
    QTest::newRow("the entries' identities") << "Velmora.ids" << true;
    QTest::newRow("the login check's autostart entry") << "@autostart" << true;
    QTest::newRow("a link to the data file") << "@link" << true;
    QTest::newRow("a vCard file beside them") << "Velmora.vcf" << false;
}

void TestTerminalModes::theProgramsFilesAreNoTarget() {
    QFETCH(QString, name);
    QFETCH(bool, refused);
    const QByteArray book = threeEntries();
    bytes::writeFile(dataPath(), book);
    QString target = m_dataDir + u'/' + name;
    if (name == u"@link") {
        // The link has a harmless name and lies outside the data folder, so comparing names or
        // folders is not enough; the program has to follow it to the data file.
        target = m_home->filePath(QStringLiteral("backup.vcf"));
        QVERIFY(QFile::link(dataPath(), target));
    } else if (name == u"@autostart") {
        target = m_home->filePath(QStringLiteral("config/autostart/velmora-birthdays.desktop"));
        QVERIFY(QDir().mkpath(QFileInfo(target).path()));
        bytes::writeFile(target, "[Desktop Entry]\n");
    } else if (name != u"Velmora.dat" && name != u"Velmora.vcf") {
        bytes::writeFile(target, "kept");
    }
    const QByteArray held = bytes::readFile(target);
    const Run r = run({"--export-vcard", target});
    if (refused) {
        QCOMPARE(r.status, 2);
        QVERIFY2(r.err.contains(QStringLiteral("not written, it ")), qPrintable(r.err));
        // For the link this reads the book through it, so a link replaced by an export would be
        // noticed as well.
        QCOMPARE(bytes::readFile(target), held);
        QCOMPARE(bytes::readFile(dataPath()), book);
    } else {
        QCOMPARE(r.status, 0);
        QCOMPARE(readVCards(bytes::readFile(target)).cards.size(), 3);
    }
}

// A mode that writes holds the lock from before it reads the book. The import below waits
// on its vCard file (a pipe) after reading the book: another writer is turned away
// meanwhile. And an import started while the window holds the book is turned away at
// once, so the window's save afterwards is the one that counts.
void TestTerminalModes::aWriterWaitsForNoOne() {
    const QByteArray book = threeEntries();
    bytes::writeFile(dataPath(), book);
    const QString pipe = m_home->filePath(QStringLiteral("slow.vcf"));
    // Nobody writes to this pipe until the test does, so an import that opens it stands still for
    // as long as the test needs.
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QByteArray card = "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Late;Lou;;;\r\nEND:VCARD\r\n";
    const QString other = m_home->filePath(QStringLiteral("other.vcf"));
    bytes::writeFile(other, "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Else;Eli;;;\r\nEND:VCARD\r\n");

    // 1. The window holds the book; the import is turned away before it reads anything.
    {
        // Lives only in this block. Its end releases the lock, without which the import in the
        // second part would be turned away too.
        QLockFile window(m_dataDir + QStringLiteral("/velmora.lock"));
        QVERIFY(window.tryLock(0));
        QProcess import;
        startIn(import, {"--import-vcard", pipe, "--yes"});
        QVERIFY(import.waitForFinished(10000)); // it never waits on the pipe
        QCOMPARE(import.exitCode(), 4);
        const QByteArray edited = book + "edited"; // the window saves and ends
        bytes::writeFile(dataPath(), edited);
        QCOMPARE(bytes::readFile(dataPath()), edited);
    }
    // Undoes the "edited" tail, so the second part starts from an undamaged book.
    bytes::writeFile(dataPath(), book);

    // 2. The import holds the book while it waits; a second writer is turned away.
    QProcess import;
    startIn(import, {"--import-vcard", pipe, "--yes"});
    // The lock file of the first part is gone with its lock, so the file seen here belongs to the
    // import. Starting the second writer earlier could let it win the lock.
    QVERIFY(QTest::qWaitFor([&] { return QFile::exists(m_dataDir + "/velmora.lock"); }, 10000));
    // Reads an ordinary file, not the pipe, so that only the lock can hold it up.
    const Run second = run({"--import-vcard", other, "--yes"});
    QCOMPARE(second.status, 4);
    QCOMPARE(bytes::readFile(dataPath()), book);
    QFile writer(pipe);
    // Opening for writing waits until the import has opened the pipe for reading, which brings the
    // two together. The close() below gives the import its end of file; without it the import
    // would go on waiting for more.
    QVERIFY(writer.open(QIODevice::WriteOnly));
    writer.write(card);
    writer.close();
    QVERIFY(import.waitForFinished(10000));
    QCOMPARE(import.exitCode(), 0);
    const auto records = bytes::splitRecords(bytes::readFile(dataPath()));
    QCOMPARE(records.size(), 5); // the three, Lou, the end mark
    // Field 0 is the first name and field 1 the family name, the reverse of the order in the
    // vCard's N line.
    QCOMPARE(records[3][1], QByteArray("Late"));
}

// A text longer than the data file holds is named and the status says not all was kept.
void TestTerminalModes::shortenedTextsAreNamed() {
    bytes::writeFile(dataPath(), threeEntries());
    const QString in = m_home->filePath(QStringLiteral("long.vcf"));
    // The note has 40000 characters and the field keeps 32767, so 7233 are cut off. The entry is
    // still added; status 7 and the name with the field tell the user where text was lost.
    bytes::writeFile(in, "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Long;Lia;;;\r\nNOTE:" +
                             QByteArray(40000, 'n') + "\r\nEND:VCARD\r\n");
    const Run r = run({"--import-vcard", in, "--yes"});
    QCOMPARE(r.status, 7);
    QVERIFY2(r.out.contains(QStringLiteral("kept shortened:\n  Lia Long (information)")),
             qPrintable(r.out));
    QVERIFY(r.err.contains(QStringLiteral("Not every text was kept")));
    QCOMPARE(bytes::splitRecords(bytes::readFile(dataPath()))[3][7].size(), 32767);
}

// Uses a QCoreApplication, so the test program itself needs no display either.
QTEST_GUILESS_MAIN(TestTerminalModes)
#include "tst_terminal_modes.moc"

// A new book's welcome entry makes room for a file that fills the book; what stays out
// (no room, nothing to keep) gives a status of its own.
void TestTerminalModes::aFileThatFillsTheBook() {
    QByteArray cards;
    // The number in each first name keeps the cards distinct; equal ones would be skipped and the
    // book would not fill up.
    for (int i = 1; i <= AddressTable::capacity; ++i)
        cards += "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lee;Ann " + QByteArray::number(i) +
                 ";;;\r\nEND:VCARD\r\n";
    const QString full = m_home->filePath(QStringLiteral("full.vcf"));
    bytes::writeFile(full, cards);
    const Run filled = run({"--import-vcard", full, "--yes"}); // no data file yet: a new book
    QCOMPARE(filled.status, 0);
    QVERIFY2(filled.out.contains(QStringLiteral("The welcome entry makes room")),
             qPrintable(filled.out));
    auto records = bytes::splitRecords(bytes::readFile(dataPath()));
    // A new book starts with one entry of its own, so this many cards fit only if that entry goes.
    // Ann 1 is therefore at index 0, while in the imports into a new book above the first card
    // lands at index 1.
    QCOMPARE(records.size(), AddressTable::capacity + 1); // and the end mark
    QCOMPARE(records[0][0], QByteArray("Ann 1"));

    const QString more = m_home->filePath(QStringLiteral("more.vcf"));
    bytes::writeFile(more, "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Ng;Bo;;;\r\nEND:VCARD\r\n");
    const Run noRoom = run({"--import-vcard", more, "--yes"});
    QCOMPARE(noRoom.status, 8);
    QVERIFY(noRoom.out.contains(QStringLiteral("the address book is full")));

    // Back to a small book with room, so that what stays out now does so for its content: the
    // second card has only a REV line and nothing to make an entry of.
    bytes::writeFile(dataPath(), threeEntries());
    bytes::writeFile(more, "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Ng;Bo;;;\r\nEND:VCARD\r\n"
                           "BEGIN:VCARD\r\nVERSION:3.0\r\nREV:2020\r\nEND:VCARD\r\n");
    const Run refused = run({"--import-vcard", more, "--yes"});
    // Status 8 does not mean that nothing was added: Bo is in the book, and the three entries, Bo
    // and the end mark make five records.
    QCOMPARE(refused.status, 8);
    QVERIFY(refused.err.contains(QStringLiteral("Not every card or row was added")));
    QCOMPARE(bytes::splitRecords(bytes::readFile(dataPath())).size(), 5); // Bo was added
}
