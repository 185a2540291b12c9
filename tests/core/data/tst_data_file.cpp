/*
 * Checks how the address table is saved to and read from its data file, down to single bytes. A
 * file is a run of records made of fields, each with a two-byte length before its text, and ends
 * with a record whose first name is the terminator. Tests either fill an AddressTable from
 * position 1, save it with speichern and read it back, or build the bytes themselves for
 * readAddressFile or parseAddressData. speichern writes only when dataChanged is set and clears it
 * on success. The last tests make writing fail and check that the old file stays.
 */
#include "core/data/atomic_file.h"
#include "core/data/data_file.h"
#include "core/data/settings_file.h"
#include "core/program/update_form.h"
#include "support/bytes.h"
#include "support/failing_device.h"
#include "support/fake_platform.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QByteArray kTerminator = terminatorText;

AddressRecord makeRecord(const QString& vn, const QString& nn = {}) {
    AddressRecord r;
    r.vn = vn;
    r.nn = nn;
    return r;
}

// Limits the size of files this process may write, as a full disk would.
class FileSizeLimit {
public:
    // A write past RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process; with the signal
    // ignored, the write fails with an error instead. So the signal is silenced before the limit
    // drops. Only the soft limit is lowered, since an ordinary process could not raise the hard
    // one again.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undoes the two steps in reverse order, so the signal is still ignored for as long as the low
    // limit holds.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

} // namespace

class TestDataFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void writtenLayout();
    void unchangedTableIsNotWritten();
    void terminatorOnlyInFirstNameEndsReading_data();
    void terminatorOnlyInFirstNameEndsReading();
    void roundTripKeepsWhatTheCodePageHolds();
    void damagedFiles_data();
    void damagedFiles();
    void endMarkFollowedBy_data();
    void endMarkFollowedBy();
    void fileFarTooLargeIsNotRead();
    void placesThatAreNoFile_data();
    void placesThatAreNoFile();
    void fullTable_data();
    void fullTable();
    void missingFileLeavesTableAlone();
    void terminatorAsFirstNameSurvives();
    void overlongFieldIsShortened();
    void unholdableCharactersAreReported();
    void failingDevice_data();
    void failingDevice();
    void fullDiskKeepsOldFile_data();
    void fullDiskKeepsOldFile();
    void unwritableFolderKeepsOldFile();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

// Qt Test calls this before every test function and every data row, so each starts with an empty
// directory; the assignment deletes the one before.
void TestDataFile::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath(QStringLiteral("Velmora.dat"));
}

void TestDataFile::writtenLayout() {
    AddressTable table;
    AddressRecord first = makeRecord(QStringLiteral("Anna"), QStringLiteral("Berg"));
    first.tel = QStringLiteral("123;456");
    first.geb = QStringLiteral("01.02.1970");
    first.info = QStringLiteral("line one\r\nline two");
    first.bild = QStringLiteral("/pics/anna.jpg");
    table[1] = first;
    table[2] = makeRecord(QStringLiteral("Bert"));
    table[3] = AddressRecord{};
    table.count = 3;
    table.dataChanged = true;

    const SaveOutcome outcome = speichern(table, m_path);
    QVERIFY2(!outcome.failed(), qPrintable(outcome.errorText));
    QVERIFY(outcome.written);
    QVERIFY(!table.dataChanged);
    // The closing record is the first entry with the terminator as its first name; that name must
    // not end up in the table itself.
    QCOMPARE(table[1].text(Field::vn), QStringLiteral("Anna"));

    const QByteArray data = bytes::readFile(m_path);
    const auto records = bytes::splitRecords(data);
    QCOMPARE(records.size(), 4);
    QCOMPARE(records[0][0], QByteArray("Anna"));
    QCOMPARE(records[0][7], QByteArray("line one\r\nline two"));
    QCOMPARE(records[1][0], QByteArray("Bert"));
    // The record has eleven fields; with two length bytes each and no text they make the 22 bytes
    // counted below.
    for (const QByteArray& f : records[2])
        QVERIFY(f.isEmpty());
    QCOMPARE(records[3][0], kTerminator);
    QCOMPARE(records[3].mid(1), records[0].mid(1));
    // An empty field is two zero bytes and nothing else: the third record is 22 bytes.
    QCOMPARE(data.size(),
             qsizetype(bytes::record(records[0]).size() + bytes::record(records[1]).size() + 22 +
                       bytes::record(records[3]).size()));
}

// The table differs from the file, but dataChanged was not set, so speichern leaves the disk alone
// and reports neither a write nor a failure. A missing file is not created either.
void TestDataFile::unchangedTableIsNotWritten() {
    const QByteArray old = bytes::record({"Old"}) + bytes::record({kTerminator});
    bytes::writeFile(m_path, old);
    AddressTable table;
    table[1] = makeRecord(QStringLiteral("Moved"));
    table[2] = makeRecord(QStringLiteral("Sorted"));
    table.count = 2;
    const SaveOutcome outcome = speichern(table, m_path);
    QVERIFY(!outcome.written);
    QVERIFY(!outcome.failed());
    QCOMPARE(bytes::readFile(m_path), old);

    const QString absent = m_dir->filePath(QStringLiteral("none.dat"));
    QVERIFY(!speichern(table, absent).written);
    QVERIFY(!QFile::exists(absent));
}

void TestDataFile::terminatorOnlyInFirstNameEndsReading_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("count");
    QTest::addColumn<DataFileStatus>("status");

    const QByteArray end = bytes::record({kTerminator});
    const auto complete = DataFileStatus::Complete;
    QTest::newRow("in the family name") << bytes::record({"A", kTerminator}) + end << 1 << complete;
    QTest::newRow("in the info") << bytes::record({"A", "", "", "", "", "", "", kTerminator}) + end
                                 << 1 << complete;
    QTest::newRow("other letter case") << bytes::record({"*~ende~*"}) + end << 1 << complete;
    // One blank more makes this an ordinary first name. terminatorAsFirstNameSurvives depends on
    // the reader being this exact.
    QTest::newRow("with a trailing blank") << bytes::record({"*~EnDe~* "}) + end << 1 << complete;
    // Reading stops at the first exact terminator: B is not counted, and the status tells that
    // something follows.
    QTest::newRow("exact first name, more behind it")
        << bytes::record({"A"}) + end + bytes::record({"B"}) << 1 << DataFileStatus::DataAfterEnd;
}

void TestDataFile::terminatorOnlyInFirstNameEndsReading() {
    QFETCH(QByteArray, data);
    QFETCH(int, count);
    AddressTable table;
    QTEST(parseAddressData(data, table).status, "status");
    QCOMPARE(table.count, count);
    // The terminator record is not counted as an entry but stays in the table right behind the
    // last one: with a count of 1 it is at table[2].
    QCOMPARE(table[count + 1].text(Field::vn), QString::fromLatin1(kTerminator));
}

void TestDataFile::roundTripKeepsWhatTheCodePageHolds() {
    AddressTable table;
    AddressRecord r = makeRecord(QString::fromUtf8("Jürgen"), QString::fromUtf8("Gödel–Œ €"));
    // The file writer does not spell letters in Latin as storableText does: these six Cyrillic
    // letters come back as six question marks.
    r.ort = QString::fromUtf8("Москва");
    // A lone LF and a CR LF are both kept; neither is turned into the other.
    r.info = QStringLiteral("a\nb\r\nc");
    table[1] = r;
    table[2] = makeRecord(QStringLiteral("x"));
    table.count = 2;
    table.dataChanged = true;
    QVERIFY(!speichern(table, m_path).failed());

    AddressTable back;
    QCOMPARE(readAddressFile(m_path, back).status, DataFileStatus::Complete);
    QCOMPARE(back.count, 2);
    QCOMPARE(back[1].text(Field::vn), r.vn);
    QCOMPARE(back[1].text(Field::nn), r.nn);
    QCOMPARE(back[1].text(Field::info), r.info);
    QCOMPARE(back[1].text(Field::ort), QStringLiteral("??????"));
    QCOMPARE(back[2], table[2]);
}

void TestDataFile::damagedFiles_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<DataFileStatus>("status");
    QTest::addColumn<QStringList>("firstNames");

    // In the rows below, a record that breaks off is dropped and the whole records before it are
    // kept.
    const QByteArray a = bytes::record({"A"});
    const QByteArray b = bytes::record({"B", "Bee"});
    const QByteArray end = bytes::record({kTerminator});
    // What the table holds when not one entry could be read, whether the file was Complete,
    // Incomplete or had data after its end.
    const QStringList defaultEntry{QStringLiteral("Velmora+")};

    QTest::newRow("complete") << a + b + end << DataFileStatus::Complete << QStringList{"A", "B"};
    QTest::newRow("bytes after the terminator")
        << a + end + QByteArray("junk") << DataFileStatus::DataAfterEnd << QStringList{"A"};
    QTest::newRow("cut in a length")
        << a + b.left(5) << DataFileStatus::Incomplete << QStringList{"A"};
    QTest::newRow("cut in a text")
        << a + b.left(4) << DataFileStatus::Incomplete << QStringList{"A"};
    // Both records are whole and both are kept; the missing terminator alone makes the file
    // Incomplete.
    QTest::newRow("no terminator") << a + b << DataFileStatus::Incomplete << QStringList{"A", "B"};
    // The length promises 65535 bytes and three follow, so the reader must compare it with what is
    // left before taking the text.
    QTest::newRow("length beyond the end") << a + bytes::u16(0xFFFF) + QByteArray("abc")
                                           << DataFileStatus::Incomplete << QStringList{"A"};
    QTest::newRow("first record is the terminator")
        << end << DataFileStatus::Complete << defaultEntry;
    QTest::newRow("first record is the terminator, more behind it")
        << end + a << DataFileStatus::DataAfterEnd << defaultEntry;
    QTest::newRow("empty file") << QByteArray() << DataFileStatus::Incomplete << defaultEntry;
    QTest::newRow("one stray byte")
        << QByteArray("\x05") << DataFileStatus::Incomplete << defaultEntry;
}

void TestDataFile::damagedFiles() {
    QFETCH(QByteArray, data);
    QFETCH(DataFileStatus, status);
    QFETCH(QStringList, firstNames);
    bytes::writeFile(m_path, data);
    AddressTable table;
    QCOMPARE(readAddressFile(m_path, table).status, status);
    QCOMPARE(table.count, firstNames.size());
    for (int i = 0; i < firstNames.size(); ++i)
        QCOMPARE(table[i + 1].text(Field::vn), firstNames[i]);
}

void TestDataFile::endMarkFollowedBy_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<qint64>("bytesAfter");
    QTest::addColumn<int>("wholeAfter");
    QTest::addColumn<DataFileStatus>("pastStatus");
    QTest::addColumn<QStringList>("pastNames");
    const QByteArray a = bytes::record({"A"});
    // An entry whose first name is the end mark, as an earlier version wrote it.
    const QByteArray falseEnd = bytes::record({kTerminator, "own", "555"});
    const QByteArray b = bytes::record({"B"});
    const QByteArray end = bytes::record({kTerminator});
    const QString mark = QString::fromLatin1(kTerminator);
    // The whole records behind the mark include the closing one, so b and end make 2. When reading
    // goes past the first mark, the last one still ends the file: the table gets A, the mark and
    // B, and no fourth entry.
    QTest::newRow("whole records and the real end")
        << a + falseEnd + b + end << qint64(b.size() + end.size()) << 2 << DataFileStatus::Complete
        << QStringList{"A", mark, "B"};
    QTest::newRow("whole records, no end")
        << a + falseEnd + b << qint64(b.size()) << 1 << DataFileStatus::Incomplete
        << QStringList{"A", mark, "B"};
    // The first two bytes of the junk, taken as a length, ask for far more than the three that
    // follow, so no whole record is found.
    QTest::newRow("garbage") << a + falseEnd + QByteArray("junk!") << qint64(5) << 0
                             << DataFileStatus::Incomplete << QStringList{"A", mark};
}

void TestDataFile::endMarkFollowedBy() {
    QFETCH(QByteArray, data);
    bytes::writeFile(m_path, data);
    AddressTable table;
    // By default reading ends at the first mark, even with entries behind it; the counts of bytes
    // and of whole records tell the caller what was left unread.
    const DataFileReadResult read = readAddressFile(m_path, table);
    QCOMPARE(read.status, DataFileStatus::DataAfterEnd);
    QCOMPARE(read.entriesRead, 1);
    QTEST(read.bytesAfterEnd, "bytesAfter");
    QTEST(read.wholeRecordsAfterEnd, "wholeAfter");
    QCOMPARE(table.count, 1);

    QFETCH(QStringList, pastNames);
    // The same table is filled again. With ReadPast, a mark that has data behind it is taken as an
    // entry of that name, and reading goes on.
    QTEST(readAddressFile(m_path, table, EndMarks::ReadPast).status, "pastStatus");
    QCOMPARE(table.count, pastNames.size());
    for (int i = 0; i < pastNames.size(); ++i)
        QCOMPARE(table[i + 1].text(Field::vn), pastNames[i]);
    QCOMPARE(table[2].text(Field::nn), QStringLiteral("own"));
}

void TestDataFile::fileFarTooLargeIsNotRead() {
    QFile file(m_path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(maxDataFileBytes + 1)); // sparse: no time, no disk
    file.close();
    AddressTable table;
    // This entry must still be there afterwards: a file refused for its size is no reason to empty
    // the table.
    table[1].setText(Field::vn, QStringLiteral("kept"));
    table.count = 1;
    const DataFileReadResult read = readAddressFile(m_path, table);
    QCOMPARE(read.status, DataFileStatus::TooLarge);
    QCOMPARE(read.fileBytes, maxDataFileBytes + 1);
    QCOMPARE(table.count, 1);
    QCOMPARE(table[1].text(Field::vn), QStringLiteral("kept"));
}

void TestDataFile::placesThatAreNoFile_data() {
    QTest::addColumn<QString>("kind");
    // The test picks its branch by these names, and its last branch treats any name it does not
    // know as a dangling symlink, so a new kind needs a branch there too.
    for (const char* kind :
         {"FIFO", "device node", "symlink loop", "directory", "dangling symlink"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

void TestDataFile::placesThatAreNoFile() {
    QFETCH(QString, kind);
    QString path = m_path;
    // Opening a FIFO for reading normally waits until something opens it for writing, so the path
    // has to be judged before it is opened.
    if (kind == QLatin1String("FIFO"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == QLatin1String("device node"))
        path = QStringLiteral("/dev/null");
    else if (kind == QLatin1String("symlink loop"))
        QVERIFY(QFile::link(path, path));
    else if (kind == QLatin1String("directory"))
        QVERIFY(QDir().mkdir(path));
    else
        QVERIFY(QFile::link(m_dir->filePath(QStringLiteral("gone.dat")), path));
    const QFileInfo before(path);
    QVERIFY(!notAFileReason(path).isEmpty());

    // Start-up says so and shows the example entry.
    Settings settings = defaultSettings(m_dir->path());
    settings.dataPath = path;
    // The settings go to disk first because startUp learns the data path from there.
    bytes::writeFile(settingsFilePath(m_dir->path()), encodeSettings(settings));
    FakePlatform platform(m_dir->path());
    UpdateForm state(platform);
    const StartUpReport report = state.startUp();
    QCOMPARE(report.dataPathProblem, notAFileReason(path));
    QVERIFY(!report.dataFileFound);
    QCOMPARE(state.table.count, 1);
    QCOMPARE(state.table[1].text(Field::vn), QStringLiteral("Velmora+"));

    // A save refuses to put a file in its place.
    state.table.dataChanged = true;
    const SaveOutcome outcome = speichern(state.table, path);
    QVERIFY(outcome.failed());
    QVERIFY(outcome.errorText.contains(notAFileReason(path)));
    const QFileInfo after(path);
    QCOMPARE(after.isSymLink(), before.isSymLink());
    QCOMPARE(after.isDir(), before.isDir());
    QCOMPARE(after.isFile(), before.isFile());
    // Writing through the dangling link would have created its target.
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("gone.dat"))));
}

void TestDataFile::fullTable_data() {
    QTest::addColumn<int>("records");
    QTest::addColumn<DataFileStatus>("status");
    QTest::newRow("exactly the capacity") << AddressTable::capacity << DataFileStatus::Complete;
    QTest::newRow("one more than the capacity")
        << AddressTable::capacity + 1 << DataFileStatus::TooManyEntries;
}

void TestDataFile::fullTable() {
    QFETCH(int, records);
    QFETCH(DataFileStatus, status);
    QByteArray data;
    for (int i = 1; i <= records; ++i)
        data += bytes::record({QByteArray::number(i)});
    data += bytes::record({kTerminator});
    AddressTable table;
    QCOMPARE(parseAddressData(data, table).status, status);
    QCOMPARE(table.count, AddressTable::capacity);
    // The record too many is the one dropped: the last place still holds the entry whose number
    // equals the capacity.
    QCOMPARE(table[AddressTable::capacity].text(Field::vn),
             QString::number(AddressTable::capacity));
}

// A file that cannot be opened gives an error text and leaves the table as it was, whereas an
// empty file gives the default entry.
void TestDataFile::missingFileLeavesTableAlone() {
    AddressTable table;
    table[1] = makeRecord(QStringLiteral("Kept"));
    table.count = 1;
    const DataFileReadResult result = readAddressFile(m_dir->filePath("absent.dat"), table);
    QCOMPARE(result.status, DataFileStatus::CannotOpen);
    QVERIFY(!result.errorText.isEmpty());
    QCOMPARE(table.count, 1);
    QCOMPARE(table[1].text(Field::vn), QStringLiteral("Kept"));
}

void TestDataFile::terminatorAsFirstNameSurvives() {
    AddressTable table;
    // Written unchanged, this name would end the reading at the very first record, and all four
    // entries would be lost.
    table[1] = makeRecord(QString::fromLatin1(kTerminator), QStringLiteral("first"));
    table[2] = makeRecord(QStringLiteral("B"));
    table[3] = makeRecord(QString::fromLatin1(kTerminator), QStringLiteral("third"));
    table[4] = makeRecord(QStringLiteral("D"));
    table.count = 4;
    table.dataChanged = true;
    const SaveOutcome outcome = speichern(table, m_path);
    QVERIFY(!outcome.failed());
    // Entries 1 and 3 are altered in the file only; the table keeps the name as it was given.
    QCOMPARE(outcome.report.renamedEntries, 2);
    QCOMPARE(table[1].text(Field::vn), QString::fromLatin1(kTerminator));

    AddressTable back;
    QCOMPARE(readAddressFile(m_path, back).status, DataFileStatus::Complete);
    QCOMPARE(back.count, 4);
    QCOMPARE(back[1].text(Field::nn), QStringLiteral("first"));
    QCOMPARE(back[3].text(Field::nn), QStringLiteral("third"));
    QCOMPARE(back[4].text(Field::vn), QStringLiteral("D"));
    // The name read back differs from the terminator only in white space at its ends, which is
    // enough for the reader to take the record as an ordinary entry.
    QCOMPARE(back[3].text(Field::vn).trimmed(), QString::fromLatin1(kTerminator));
}

void TestDataFile::overlongFieldIsShortened() {
    AddressTable table;
    table[1] = makeRecord(QStringLiteral("Long"));
    // Longer than a field may be in the file. It stands in entry 1 because the closing record
    // repeats that entry's other fields.
    table[1].setText(Field::info, QString(40000, u'x'));
    table[2] = makeRecord(QStringLiteral("After"));
    table.count = 2;
    table.dataChanged = true;
    const SaveOutcome outcome = speichern(table, m_path);
    QVERIFY(!outcome.failed());
    QCOMPARE(outcome.report.shortenedFields, 1); // the terminator's copy is no text of its own

    AddressTable back;
    QCOMPARE(readAddressFile(m_path, back).status, DataFileStatus::Complete);
    QCOMPARE(back.count, 2);
    // Text and length must be cut together: if the length still counted the lost part, the entry
    // behind it would be read from the wrong place.
    QCOMPARE(back[1].text(Field::info).size(), maxFieldBytes);
    QCOMPARE(back[2].text(Field::vn), QStringLiteral("After"));
}

void TestDataFile::unholdableCharactersAreReported() {
    AddressTable table;
    table[1] = makeRecord(QStringLiteral("A"));
    table[1].setText(Field::bild, QString::fromUtf8("/home/Łukasz/a.png"));
    table[2] = makeRecord(QStringLiteral("Why?"));
    table[2].setText(Field::info, QString::fromUtf8("Дом 😀"));
    table.count = 2;
    DataFileWriteReport report;
    const QByteArray bytes = encodeAddressData(table, &report);
    // Fields are counted, not characters: the four characters replaced in the info of entry 2 make
    // one. The bild of entry 1 is written again in the closing record but is not counted twice.
    QCOMPARE(report.replacedFields, 2); // a "?" of the text's own is no replacement
    QVERIFY(bytes.contains("/home/?ukasz/a.png"));
    QVERIFY(bytes.contains("??? ?"));
}

void TestDataFile::failingDevice_data() {
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("ok");
    AddressTable table;
    table[1] = makeRecord(QStringLiteral("Anna"), QStringLiteral("Berg"));
    table.count = 1;
    // The limits are measured against the encoded size of this table, so failingDevice must build
    // the same one.
    const int total = int(encodeAddressData(table).size());
    QTest::newRow("nothing") << 0 << false;
    QTest::newRow("one byte") << 1 << false;
    QTest::newRow("one short") << total - 1 << false;
    QTest::newRow("exactly enough") << total << true;
}

void TestDataFile::failingDevice() {
    QFETCH(int, limit);
    QFETCH(bool, ok);
    AddressTable table;
    table[1] = makeRecord(QStringLiteral("Anna"), QStringLiteral("Berg"));
    table.count = 1;
    FailingDevice device(limit);
    QVERIFY(device.open(QIODevice::WriteOnly));
    QCOMPARE(writeAddressData(device, table), ok);
}

void TestDataFile::fullDiskKeepsOldFile_data() {
    // How many bytes of the new file fit, or with a minus sign how many bytes are missing.
    QTest::addColumn<int>("limit");
    QTest::newRow("nothing fits") << 0;
    QTest::newRow("a few bytes") << 10;
    QTest::newRow("all but the last byte") << -1;
}

void TestDataFile::fullDiskKeepsOldFile() {
    QFETCH(int, limit);
    const QByteArray old = bytes::record({"Old", "Entry"}) + bytes::record({kTerminator, "Entry"});
    bytes::writeFile(m_path, old);

    AddressTable table;
    for (int i = 1; i <= 500; ++i)
        table[i] = makeRecord(QStringLiteral("First %1").arg(i), QStringLiteral("Family name"));
    table.count = 500;
    table.dataChanged = true;
    // The size has to be known before the limit is set: a limit of -1 becomes total - 1, so just
    // the last byte does not fit.
    const int total = int(encodeAddressData(table).size());
    SaveOutcome outcome;
    {
        // The limit binds every file this process writes, so it covers the save alone and is gone
        // before the checks, whose output may itself go to a file.
        FileSizeLimit full{rlim_t(limit >= 0 ? limit : total + limit)};
        outcome = speichern(table, m_path);
    }
    QVERIFY(outcome.failed());
    QVERIFY(!outcome.written);
    // Still set, so a later save tries again instead of taking the table as stored.
    QVERIFY(table.dataChanged);
    QCOMPARE(bytes::readFile(m_path), old);
    // No half-written file may stay beside the old one.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{"Velmora.dat"});
}

void TestDataFile::unwritableFolderKeepsOldFile() {
    const QByteArray old = bytes::record({"Old"}) + bytes::record({kTerminator});
    bytes::writeFile(m_path, old);
    // Readable and passable, not writable: the new file cannot be made beside the old one.
    QVERIFY(QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::ExeOwner |
                                                     QFile::ReadOther | QFile::ExeOther));
    // Returns its result instead of using QVERIFY, because it may run in the child process, where
    // only the exit code reaches the test.
    auto attempt = [this] {
        AddressTable table;
        table[1] = makeRecord(QStringLiteral("New"));
        table.count = 1;
        table.dataChanged = true;
        const SaveOutcome outcome = speichern(table, m_path);
        return outcome.failed() && !outcome.written && table.dataChanged;
    };
    bool keptRunning = false;
    if (geteuid() != 0) {
        keptRunning = attempt();
    } else {
        // Permissions do not bind the superuser: try as an ordinary user in a child.
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // The group goes first: once the process has given up the superuser, setgid would be
            // refused.
            const bool dropped = setgid(65534) == 0 && setuid(65534) == 0;
            // _exit runs no destructors, so the child does not delete the temporary directory the
            // parent still needs, nor go on to run further tests.
            _exit(dropped && attempt() ? 0 : 1);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        keptRunning = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    // Writable again before the checks below, which leave the function when they fail; otherwise
    // the temporary directory could not be emptied and removed by an ordinary user.
    QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(keptRunning);
    QCOMPARE(bytes::readFile(m_path), old);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{"Velmora.dat"});
}

QTEST_GUILESS_MAIN(TestDataFile)
#include "tst_data_file.moc"
