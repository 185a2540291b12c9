/*
 * Checks the byte layout of the settings record and what happens when it is cut, overfull or saved
 * through the form. The expected bytes come from handBuilt, which joins the fields in file order
 * without calling encodeSettings, so a mistake in the writer cannot hide in the expectation. Tests
 * that need a file use their own QTemporaryDir and read the result back as raw bytes or through
 * readSettingsFile. The damaged cases rely on Settings starting with known values, because a field
 * that cannot be read whole keeps the value it had before.
 */
#include "settings_file.h"
#include "support/bytes.h"
#include "support/fake_platform.h"
#include "update_form.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {


// A settings record built field by field, independently of the writer.
QByteArray handBuilt(quint8 com, int tone, const QByteArray& prefix, int back, int forward,
                     const QByteArray& date, int sortable, int internet, int reserved, int tapi,
                     const QByteArray& path) {
    // The port takes one byte and the other numbers two; a text is a two-byte length followed by
    // its characters. With empty texts that makes 21 bytes, from which the sizes and cuts in the
    // tests below are counted.
    QByteArray r(1, char(com));
    r += bytes::u16(tone) + bytes::field(prefix) + bytes::u16(back) + bytes::u16(forward) +
         bytes::field(date) + bytes::u16(sortable) + bytes::u16(internet) + bytes::u16(reserved) +
         bytes::u16(tapi) + bytes::field(path);
    return r;
}

} // namespace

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
};

void TestSettingsFile::layout() {
    Settings s = defaultSettings(QStringLiteral("/home/u/.local/share/velmora"));
    s.comPort = 3;
    s.toneDial = 0;
    const QByteArray record = encodeSettings(s);
    QCOMPARE(record.size(), settingsRecordSize);
    QCOMPARE(record[0], char(3));
    QCOMPARE(record.mid(1, 2), bytes::u16(0)); // toneDial right after the single byte
    QCOMPARE(record.mid(3, 2), QByteArray(2, '\0')); // empty dialPrefix: just its length
    const QByteArray expected =
        handBuilt(3, 0, "", 4, 7, "1.1.1999", 0, 0, 0, 0, "/home/u/.local/share/velmora/Velmora.dat");
    QCOMPARE(record.left(expected.size()), expected);
    QCOMPARE(record.mid(expected.size()), QByteArray(settingsRecordSize - expected.size(), '\0'));
}

void TestSettingsFile::exampleTakesFiftyOneBytes() {
    Settings s;
    s.lastRunDate = QStringLiteral("16.12.26");
    s.dataPath = QStringLiteral("C:\\WINDOWS\\Velmora.dat");
    QCOMPARE(s.dataPath.size(), 22);
    const QByteArray record = encodeSettings(s);
    // 21 fixed bytes, 8 for the date and 22 for the path make 51, and the rest of the record must
    // be zero. The -1 is the toneDial of an untouched Settings.
    QCOMPARE(record.left(51), handBuilt(0, -1, "", 4, 7, "16.12.26", 0, 0, 0, 0,
                                        "C:\\WINDOWS\\Velmora.dat"));
    QCOMPARE(record.mid(51), QByteArray(settingsRecordSize - 51, '\0'));
}

void TestSettingsFile::roundTrip() {
    QTemporaryDir dir;
    Settings s;
    s.comPort = 4;
    s.toneDial = 0;
    // A character outside ASCII has to survive the text encoding in both directions.
    s.dialPrefix = QString::fromUtf8("0,Ü");
    s.daysBack = -12;
    s.daysForward = 32767;
    s.lastRunDate = QStringLiteral("16.12.2026");
    s.sortableDates = -1;
    s.internetAccess = -1;
    s.useTapi = 1; // stored as it is, not folded to -1
    s.dataPath = dir.filePath(QStringLiteral("Adressen.dat"));
    const QString path = dir.filePath(QStringLiteral("Velmora.ini"));
    QVERIFY(writeSettingsFile(path, s).isEmpty());
    QCOMPARE(bytes::readFile(path).size(), settingsRecordSize);
    Settings back;
    QCOMPARE(readSettingsFile(path, back).status, SettingsReadStatus::Complete);
    QCOMPARE(back, s);
}

void TestSettingsFile::reservedIsIgnoredAndWrittenAsZero() {
    // 0x1234 goes in as the reserved number and 0 comes out, while the other fields are written
    // back unchanged.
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

    const QByteArray full = handBuilt(2, 0, "", 9, 7, "2.2.2002", 0, 0, 0, 0, "/a.dat");
    QTest::newRow("shorter than a record, fields whole")
        << full << SettingsReadStatus::Complete << 2 << 9 << "2.2.2002" << "/a.dat";
    QTest::newRow("empty file") << QByteArray() << SettingsReadStatus::Partial << 0 << 4
                                << "1.1.1999" << "/default.dat";
    // Four of the path's six characters are left. The cut text is dropped as a whole and
    // /default.dat stays.
    QTest::newRow("cut inside the path") << full.left(full.size() - 2)
                                         << SettingsReadStatus::Partial << 2 << 9 << "2.2.2002"
                                         << "/default.dat";
    // Port, toneDial and the prefix length fill five bytes, so the sixth is half of daysBack. Half
    // a number is not used and the default 4 stays.
    QTest::newRow("cut inside daysBack") << full.left(6) << SettingsReadStatus::Partial << 2 << 4
                                         << "1.1.1999" << "/default.dat";
    // The 200 characters are really there, 221 bytes in total, yet the path is refused because it
    // runs past the record.
    QByteArray beyond = handBuilt(2, 0, "", 9, 7, "", 0, 0, 0, 0, "");
    beyond.chop(2);
    beyond += bytes::u16(200) + QByteArray(200, 'p');
    QTest::newRow("path beyond the record")
        << beyond << SettingsReadStatus::Partial << 2 << 9 << "" << "/default.dat";
    // The first nine bytes end after daysForward; the date then claims 65535 characters and none
    // follow.
    QTest::newRow("length beyond the end")
        << handBuilt(2, 0, "", 9, 7, "", 0, 0, 0, 0, "").left(9) + bytes::u16(0xFFFF)
        << SettingsReadStatus::Partial << 2 << 9 << "1.1.1999" << "/default.dat";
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
    // A recognisable value, so the rows can tell an untouched path from one read out of the file.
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
    // Date and path share one limit: the 8 bytes of the date are taken off what the path may use,
    // and one more character is too many.
    s.dataPath = QString(maxSettingsTextBytes - 8, u'p');
    QVERIFY(settingsFitRecord(s));
    QVERIFY(writeSettingsFile(path, s).isEmpty());
    const QByteArray fitting = bytes::readFile(path);
    QCOMPARE(fitting.size(), settingsRecordSize);

    s.dataPath += u'p';
    QVERIFY(!settingsFitRecord(s));
    QVERIFY(!writeSettingsFile(path, s).isEmpty());
    // A refused write must leave the earlier file as it was, byte for byte.
    QCOMPARE(bytes::readFile(path), fitting);
}

void TestSettingsFile::saveSettingsStampsToday() {
    QTemporaryDir dir;
    FakePlatform platform(dir.path());
    UpdateForm state(platform);
    state.windowsDir = dir.path();
    state.settings = defaultSettings(state.windowsDir);
    QVERIFY(state.saveSettings().isEmpty());
    // defaultSettings had put 1.1.1999 here, so the save itself set the new date, in memory as
    // well as in the file read below.
    QCOMPARE(state.settings.lastRunDate, QStringLiteral("16.12.2026"));

    Settings back;
    QCOMPARE(readSettingsFile(dir.filePath(QStringLiteral("Velmora.ini")), back).status,
             SettingsReadStatus::Complete);
    Settings expected = defaultSettings(dir.path());
    expected.lastRunDate = QStringLiteral("16.12.2026");
    QCOMPARE(back, expected);
}

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settings_file.moc"
