/*
 * Checks the settings record from its bytes up to the program's start and save. Records built by
 * hand are held against what encodeSettings, parseSettings and the file functions write and read,
 * including short, damaged and overlong ones. Two tables cover how a data path and a date are
 * turned into text that the record's code page can hold. The later tests drive an UpdateForm on a
 * FakePlatform, which supplies the folder, the date and the answers and collects the message
 * boxes.
 */
#include "core/data/settings_file.h"
#include "core/program/update_form.h"
#include "support/bytes.h"
#include "support/fake_platform.h"

#include "core/data/codepage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A settings record built field by field, independently of the writer.
QByteArray handBuilt(quint8 com, int tone, const QByteArray& prefix, int back, int forward,
                     const QByteArray& date, int sortable, int internet, int reserved, int tapi,
                     const QByteArray& path) {
    // The port is the single one-byte value. Every number after it takes two bytes, and every text
    // is its length in two bytes followed by its characters, so a text moves all that comes after
    // it.
    QByteArray r(1, char(com));
    r += bytes::u16(tone) + bytes::field(prefix) + bytes::u16(back) + bytes::u16(forward) +
         bytes::field(date) + bytes::u16(sortable) + bytes::u16(internet) + bytes::u16(reserved) +
         bytes::u16(tapi) + bytes::field(path);
    return r;
}

} // namespace

// The slots share no members. Those that write files do so in a QTemporaryDir of their own, so
// each test can run alone or in any order.
class TestSettingsFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void layout();
    void exampleTakesFiftyOneBytes();
    void roundTrip();
    void reservedIsIgnoredAndWrittenAsZero();
    void shortOrDamagedRecords_data();
    void shortOrDamagedRecords();
    void textsTooLongAreRefused();
    void saveSettingsStampsToday();
    void recordedDataPaths_data();
    void recordedDataPaths();
    void lastRunStamps_data();
    void lastRunStamps();
    void lengthCheckedWithTheLongestDate();
    void defaultPlaceTooLongIsRecordedEmpty();
    void damagedSettingsFileNeedsConsent_data();
    void damagedSettingsFileNeedsConsent();
    void unusableDataFolder_data();
    void unusableDataFolder();
};

void TestSettingsFile::layout() {
    Settings s = defaultSettings(QStringLiteral("/home/u/.local/share/velmora"));
    // 3 and 0 differ from the 0 and -1 of a default Settings, so a field written in the wrong
    // place shows.
    s.comPort = 3;
    s.toneDial = 0;
    const QByteArray record = encodeSettings(s);
    QCOMPARE(record.size(), settingsRecordSize);
    QCOMPARE(record[0], char(3));
    QCOMPARE(record.mid(1, 2), bytes::u16(0));       // toneDial right after the single byte
    QCOMPARE(record.mid(3, 2), QByteArray(2, '\0')); // empty dialPrefix: just its length
    const QByteArray expected = handBuilt(3, 0, "", 4, 7, "1.1.1999", 0, 0, 0, 0,
                                          "/home/u/.local/share/velmora/Velmora.dat");
    QCOMPARE(record.left(expected.size()), expected);
    // The record has a fixed size: whatever the texts leave over is filled with zero bytes.
    QCOMPARE(record.mid(expected.size()), QByteArray(settingsRecordSize - expected.size(), '\0'));
}

void TestSettingsFile::exampleTakesFiftyOneBytes() {
    Settings s;
    s.lastRunDate = QStringLiteral("16.12.26");
    s.dataPath = QStringLiteral("C:\\WINDOWS\\Velmora.dat");
    QCOMPARE(s.dataPath.size(), 22);
    const QByteArray record = encodeSettings(s);
    // 9 bytes up to daysForward with an empty prefix, 2 + 8 for the date, 4 × 2 for the four
    // numbers and 2 + 22 for the path make 51.
    QCOMPARE(record.left(51),
             handBuilt(0, -1, "", 4, 7, "16.12.26", 0, 0, 0, 0, "C:\\WINDOWS\\Velmora.dat"));
    QCOMPARE(record.mid(51), QByteArray(settingsRecordSize - 51, '\0'));
}

void TestSettingsFile::roundTrip() {
    QTemporaryDir dir;
    Settings s;
    s.comPort = 4;
    s.toneDial = 0;
    s.dialPrefix = QString::fromUtf8("0,Ü");
    s.daysBack = -12;
    // The largest value a signed 16-bit number holds; the negative daysBack above checks that the
    // sign survives too.
    s.daysForward = 32767;
    s.lastRunDate = QStringLiteral("16.12.2026");
    s.sortableDates = -1;
    s.internetAccess = -1;
    s.useTapi = 1; // stored as it is, not folded to -1
    s.dataPath = dir.filePath(QStringLiteral("Adressen.dat"));
    const QString path = dir.filePath(QStringLiteral("Velmora.ini"));
    QVERIFY(writeSettingsFile(path, s).isEmpty());
    QCOMPARE(bytes::readFile(path).size(), settingsRecordSize);
    // Starts out with the defaults, and every value set above differs from its default, so a field
    // that is not read back makes the comparison fail.
    Settings back;
    QCOMPARE(readSettingsFile(path, back).status, SettingsReadStatus::Complete);
    QCOMPARE(back, s);
}

void TestSettingsFile::reservedIsIgnoredAndWrittenAsZero() {
    // 0x1234 sits in the reserved slot. Reading must accept it, and the record encoded from the
    // result has 0 there with all else unchanged.
    const QByteArray stored = handBuilt(1, -1, "9", 4, 7, "1.1.2000", 0, 0, 0x1234, 0, "/x.dat");
    Settings s;
    QCOMPARE(parseSettings(stored, s).status, SettingsReadStatus::Complete);
    QCOMPARE(s.comPort, quint8(1));
    QCOMPARE(s.dialPrefix, QStringLiteral("9"));
    QCOMPARE(encodeSettings(s).left(stored.size()),
             handBuilt(1, -1, "9", 4, 7, "1.1.2000", 0, 0, 0, 0, "/x.dat"));
}

void TestSettingsFile::shortOrDamagedRecords_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<SettingsReadStatus>("status");
    QTest::addColumn<int>("comPort");
    QTest::addColumn<int>("daysBack");
    QTest::addColumn<QString>("lastRunDate");
    QTest::addColumn<QString>("dataPath");

    // 35 bytes in all: 9 up to daysForward, 10 for the date, 8 for the four numbers and 8 for the
    // path. The cuts below count from these.
    const QByteArray full = handBuilt(2, 0, "", 9, 7, "2.2.2002", 0, 0, 0, 0, "/a.dat");
    // The zero filling may be missing: a record is complete once its last field is.
    QTest::newRow("shorter than a record, fields whole")
        << full << SettingsReadStatus::Complete << 2 << 9 << "2.2.2002"
        << "/a.dat";
    QTest::newRow("empty file") << QByteArray() << SettingsReadStatus::Partial << 0 << 4
                                << "1.1.1999"
                                << "/default.dat";
    // The path announces 6 bytes and 4 are left. It is dropped as a whole rather than shortened,
    // and the fields before it count.
    QTest::newRow("cut inside the path")
        << full.left(full.size() - 2) << SettingsReadStatus::Partial << 2 << 9 << "2.2.2002"
        << "/default.dat";
    // Port, toneDial and the empty prefix take 5 bytes, so the sixth is half of daysBack, which
    // keeps its default 4.
    QTest::newRow("cut inside daysBack")
        << full.left(6) << SettingsReadStatus::Partial << 2 << 4 << "1.1.1999"
        << "/default.dat";
    // The empty path at the end, two bytes of length, is swapped for one of 200 letters. All 200
    // are present, so it is the size of the record and not the end of the data that rules the path
    // out. The empty date is read as empty.
    QByteArray beyond = handBuilt(2, 0, "", 9, 7, "", 0, 0, 0, 0, "");
    beyond.chop(2);
    beyond += bytes::u16(200) + QByteArray(200, 'p');
    QTest::newRow("path beyond the record") << beyond << SettingsReadStatus::Partial << 2 << 9 << ""
                                            << "/default.dat";
    // The first 9 bytes are whole; the date then claims 65535 bytes with none following, so it
    // keeps the default, unlike the empty date in the row above.
    QTest::newRow("length beyond the end")
        << handBuilt(2, 0, "", 9, 7, "", 0, 0, 0, 0, "").left(9) + bytes::u16(0xFFFF)
        << SettingsReadStatus::Partial << 2 << 9 << "1.1.1999"
        << "/default.dat";
}

void TestSettingsFile::shortOrDamagedRecords() {
    QFETCH(QByteArray, data);
    QFETCH(SettingsReadStatus, status);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Velmora.ini"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
    f.close();
    Settings s;
    // Reading fills in the Settings it is given, and a field it cannot read keeps its earlier
    // value. This path makes that visible.
    s.dataPath = QStringLiteral("/default.dat");
    QCOMPARE(readSettingsFile(path, s).status, status);
    QTEST(int(s.comPort), "comPort");
    QTEST(int(s.daysBack), "daysBack");
    QTEST(s.lastRunDate, "lastRunDate");
    QTEST(s.dataPath, "dataPath");
}

void TestSettingsFile::textsTooLongAreRefused() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Velmora.ini"));
    Settings s;
    s.lastRunDate = QStringLiteral("1.1.2000"); // 8 bytes
    // All texts share one limit: 8 bytes of date and this path, with an empty prefix, use it up
    // exactly.
    s.dataPath = QString(maxSettingsTextBytes - 8, u'p');
    QVERIFY(settingsFitRecord(s));
    QVERIFY(writeSettingsFile(path, s).isEmpty());
    const QByteArray fitting = bytes::readFile(path);
    QCOMPARE(fitting.size(), settingsRecordSize);

    s.dataPath += u'p';
    QVERIFY(!settingsFitRecord(s));
    // A refused save returns a message and must leave the earlier file as it was, not cut short or
    // half written.
    QVERIFY(!writeSettingsFile(path, s).isEmpty());
    QCOMPARE(bytes::readFile(path), fitting);
}

void TestSettingsFile::saveSettingsStampsToday() {
    QTemporaryDir dir;
    FakePlatform platform(dir.path());
    UpdateForm state(platform);
    // startUp is not called here, so the folder and the settings are set by hand.
    state.windowsDir = dir.path();
    state.settings = defaultSettings(state.windowsDir);
    QVERIFY(state.saveSettings().isEmpty());
    // Saving stamps the date of the platform into the settings in memory as well, so they match
    // the file afterwards.
    QCOMPARE(state.settings.lastRunDate, QStringLiteral("16.12.2026"));

    Settings back;
    QCOMPARE(readSettingsFile(dir.filePath(QStringLiteral("Velmora.ini")), back).status,
             SettingsReadStatus::Complete);
    Settings expected = defaultSettings(dir.path());
    expected.lastRunDate = QStringLiteral("16.12.2026");
    QCOMPARE(back, expected);
}

void TestSettingsFile::recordedDataPaths_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("recorded");
    const auto u = [](const char* s) { return QString::fromUtf8(s); };
    QTest::newRow("Western letters as they are")
        << u("/home/jörg/Velmora.dat") << u("/home/jörg/Velmora.dat");
    // The drive letter and colon look like the scheme of a URL, yet the path must come back as it
    // is.
    QTest::newRow("earlier Windows path")
        << u("C:\\Daten\\Velmora.dat") << u("C:\\Daten\\Velmora.dat");
    // Windows-1252 has no Ł, so the whole path is recorded as a file URL. Ł is C5 81 in UTF-8 and
    // becomes %C5%81; ö above is in the code page and needs no such form.
    QTest::newRow("Polish") << u("/home/Łukasz/Velmora.dat")
                            << u("file:///home/%C5%81ukasz/Velmora.dat");
    // Once the URL form is used, the blank is escaped as well, as %20.
    QTest::newRow("Cyrillic") << u("/home/u/Документы/a b.dat")
                              << u("file:///home/u/%D0%94%D0%BE%D0%BA%D1%83%D0%BC%D0%B5%D0%BD"
                                   "%D1%82%D1%8B/a%20b.dat");
    QTest::newRow("CJK") << u("/home/山田/Velmora.dat")
                         << u("file:///home/%E5%B1%B1%E7%94%B0/Velmora.dat");
}

void TestSettingsFile::recordedDataPaths() {
    QFETCH(QString, path);
    QTEST(recordedDataPath(path), "recorded");
    // Both forms must lead back to the same path, since the reader has nothing but the recorded
    // text to tell them apart.
    QCOMPARE(dataPathFromRecord(recordedDataPath(path)), path);
    // What the record holds survives the code page.
    QCOMPARE(fromWindows1252(toWindows1252(recordedDataPath(path))), recordedDataPath(path));
}

void TestSettingsFile::lastRunStamps_data() {
    QTest::addColumn<QString>("shortDate");
    QTest::addColumn<QString>("stamp");
    const auto u = [](const char* s) { return QString::fromUtf8(s); };
    QTest::newRow("C") << u("17 Dec 2026") << u("17 Dec 2026");
    QTest::newRow("de_DE") << u("17.12.26") << u("17.12.26");
    QTest::newRow("ja_JP") << u("2026/12/17") << u("2026/12/17");
    // Persian digits are outside the code page and become the ASCII digits of the same value.
    QTest::newRow("fa_IR") << u("۲۰۲۶/۱۲/۱۷") << u("2026/12/17");
    // The right-to-left marks, U+200F, are dropped along with the change of digits.
    QTest::newRow("ar_EG") << u("١٧\u200F/١٢\u200F/٢٠٢٦") << u("17/12/2026");
    // The Cyrillic letter is written as a Latin one instead of being lost.
    QTest::newRow("bg_BG") << u("17.12.26 г.") << u("17.12.26 g.");
}

void TestSettingsFile::lastRunStamps() {
    QFETCH(QString, shortDate);
    QTEST(lastRunStamp(shortDate), "stamp");
    QCOMPARE(fromWindows1252(toWindows1252(lastRunStamp(shortDate))), lastRunStamp(shortDate));
}

void TestSettingsFile::lengthCheckedWithTheLongestDate() {
    QTemporaryDir dir;
    FakePlatform platform(dir.path());
    platform.todayDate = QDate(2026, 1, 1); // "1.1.2026": 8 bytes; "28.12.2026": 10
    UpdateForm state(platform);
    state.windowsDir = dir.path();
    state.settings = defaultSettings(dir.path());
    Settings candidate = state.settings;
    // With today's 8-byte date this uses the limit up. On a day such as 28.12.2026 the date takes
    // 10 bytes and the texts would be 2 over, so the setting must be refused now and not fail at a
    // later save.
    candidate.dataPath = QString(maxSettingsTextBytes - 8, u'p'); // fits with the stored date
    QVERIFY(settingsFitRecord(candidate));
    QVERIFY(!settingsFitEveryDay(candidate, dir.path(), state.recordStamps()));
    // Two bytes less make room for the longest date exactly, so even a prefix of one digit is then
    // too much.
    candidate.dataPath.chop(2);
    QVERIFY(settingsFitEveryDay(candidate, dir.path(), state.recordStamps()));
    candidate.dialPrefix = QStringLiteral("0");
    QVERIFY(!settingsFitEveryDay(candidate, dir.path(), state.recordStamps()));

    // The prefix gets what the path and the longest date leave; a save then fits.
    state.settings.dataPath = QString(50, u'p');
    QCOMPARE(dialPrefixRoom(state.settings, dir.path(), state.recordStamps()),
             maxSettingsTextBytes - 10 - 50);
    state.settings.dialPrefix =
        QString(dialPrefixRoom(state.settings, dir.path(), state.recordStamps()), u'9');
    QVERIFY(state.saveSettings().isEmpty());
}

void TestSettingsFile::defaultPlaceTooLongIsRecordedEmpty() {
    QTemporaryDir base;
    // Each of the 16 letters is three bytes in UTF-8 and so nine characters in the URL form, 16 ×
    // 9 = 144 for the folder name alone.
    const QString dir = base.filePath(QString::fromUtf8("山田太郎の住所録の保存先フォルダ"));
    QVERIFY(QDir().mkpath(dir));
    FakePlatform platform(dir);
    UpdateForm state(platform);
    state.startUp();
    QCOMPARE(state.settings.dataPath, defaultDataPath(dir));
    QVERIFY(toWindows1252(recordedDataPath(state.settings.dataPath)).size() > 97);
    // The default path is too long to record, but the save must not fail for that: it leaves the
    // path empty, which the next start takes as the default place.
    QVERIFY(state.saveSettings().isEmpty());
    Settings raw;
    // Reads the file directly, without a start, which would put the default path in.
    readSettingsFile(settingsFilePath(dir), raw);
    QCOMPARE(raw.dataPath, QString());

    // The next start finds the default place again.
    bytes::writeFile(defaultDataPath(dir), bytes::record({"Anna"}) + bytes::endMark());
    FakePlatform again(dir);
    UpdateForm restarted(again);
    restarted.startUp();
    QCOMPARE(restarted.settings.dataPath, defaultDataPath(dir));
    QCOMPARE(restarted.table[1].text(Field::vn), QStringLiteral("Anna"));
}

void TestSettingsFile::damagedSettingsFileNeedsConsent_data() {
    QTest::addColumn<Platform::Answer>("answer");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("Yes replaces it") << Platform::Answer::Yes << true;
    QTest::newRow("No keeps it") << Platform::Answer::No << false;
}

void TestSettingsFile::damagedSettingsFileNeedsConsent() {
    QFETCH(Platform::Answer, answer);
    QTemporaryDir dir;
    Settings stored = defaultSettings(dir.path());
    stored.dataPath = QStringLiteral("/elsewhere/Velmora.dat");
    // 27 bytes come before the path and 2 hold its length, so 11 of its 22 letters are left.
    const QByteArray damaged = encodeSettings(stored).first(40); // cut inside the data path
    bytes::writeFile(settingsFilePath(dir.path()), damaged);
    FakePlatform platform(dir.path());
    platform.answers = {answer};
    UpdateForm state(platform);
    state.startUp();
    // The question comes up at the start, before anything is saved.
    QCOMPARE(platform.boxes.size(), 1);
    QVERIFY(platform.boxes[0].text.contains(settingsFilePath(dir.path())));
    QVERIFY(platform.boxes[0].text.contains(QStringLiteral("is damaged")));
    QCOMPARE(platform.boxes[0].buttons, Platform::Buttons::YesNo);
    // The save reports no error after a No either, though it leaves the damaged bytes alone. An
    // empty result therefore does not mean that the file was written.
    QVERIFY(state.saveSettings().isEmpty());
    QFETCH(bool, replaced);
    QCOMPARE(bytes::readFile(settingsFilePath(dir.path())) != damaged, replaced);
}

void TestSettingsFile::unusableDataFolder_data() {
    QTest::addColumn<QString>("folder"); // "@" stands for a scratch folder
    QTest::addColumn<QString>("reason");
    QTest::newRow("a file in the way") << "@/file"
                                       << "a file of that name is in the way";
    // The parent folder is missing as well, and the start must not create it; the last check makes
    // sure of that.
    QTest::newRow("could not be created") << "@/missing/velmora"
                                          << "could not be created";
    QTest::newRow("no place at all") << ""
                                     << "no home folder";
}

void TestSettingsFile::unusableDataFolder() {
    QFETCH(QString, folder);
    QTemporaryDir scratch;
    // Made for every row, though just the first one points at it.
    bytes::writeFile(scratch.filePath(QStringLiteral("file")), "x");
    folder.replace(u'@', scratch.path());
    FakePlatform platform(folder);
    UpdateForm state(platform);
    state.startUp();
    // Without a usable folder the start ends with exit code 1 after a single message.
    QCOMPARE(platform.exitCode, std::optional<int>(1));
    QVERIFY(state.ended);
    QCOMPARE(platform.boxes.size(), 1);
    QFETCH(QString, reason);
    QVERIFY(platform.boxes[0].text.contains(reason));
    if (!folder.isEmpty())
        QVERIFY(platform.boxes[0].text.contains(folder));
    // An empty folder joined with the file name would give this path at the root of the disk, so
    // the row without a place must not get as far as writing.
    QVERIFY(!QFile::exists(QStringLiteral("/Velmora.ini")));
    QVERIFY(!QFile::exists(scratch.filePath(QStringLiteral("missing"))));
}

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settings_file.moc"
