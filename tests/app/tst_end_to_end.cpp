// Starts the built program the way a desktop does, in a private data folder.
#include "data_file.h"
#include "settings_file.h"
#include "support/bytes.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {



// The program sees the same locale as this test, so it writes the same short date.
QString todayShortDate() {
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
}

} // namespace

class TestEndToEnd : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void onceEndsAtOnceWhenRunToday();
    void terminationSavesLikeAClose();
    void checkOnlyWithNobodyEndsByItself();
    void checkOnlyWithABirthdayStaysOpen();

private:
    void start(const QStringList& arguments);
    // Waits for the program to end by itself, with status 0.
    void expectCleanEnd();
    // The settings file the program left, read whole.
    Settings writtenSettings();

    std::unique_ptr<QTemporaryDir> m_home;
    QString m_dataDir;
    QProcess m_process;
};

void TestEndToEnd::init() {
    m_home = std::make_unique<QTemporaryDir>();
    m_dataDir = m_home->filePath(QStringLiteral("share/velmora"));
}

void TestEndToEnd::start(const QStringList& arguments) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_home->filePath(QStringLiteral("share")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    m_process.setProcessEnvironment(env);
    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
    m_process.start(QStringLiteral(VELMORA_BINARY), arguments);
    QVERIFY(m_process.waitForStarted(10000));
}

void TestEndToEnd::expectCleanEnd() {
    QVERIFY(m_process.waitForFinished(20000));
    QCOMPARE(m_process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_process.exitCode(), 0);
}

Settings TestEndToEnd::writtenSettings() {
    Settings saved;
    const auto result = readSettingsFile(m_dataDir + QStringLiteral("/Velmora.ini"), saved);
    if (result.status != SettingsReadStatus::Complete)
        QTest::qFail("no complete settings file", __FILE__, __LINE__);
    return saved;
}

void TestEndToEnd::onceEndsAtOnceWhenRunToday() {
    QVERIFY(QDir().mkpath(m_dataDir));
    Settings settings = defaultSettings(m_dataDir);
    settings.lastRunDate = todayShortDate();
    const QByteArray ini = encodeSettings(settings);
    const QByteArray dat = bytes::record({"Ann"}) + bytes::record({"*~EnDe~*"});
    bytes::writeFile(m_dataDir + QStringLiteral("/Velmora.ini"), ini);
    bytes::writeFile(m_dataDir + QStringLiteral("/Velmora.dat"), dat);

    start({QStringLiteral("/checkonly"), QStringLiteral("/once")});
    expectCleanEnd();
    QCOMPARE(bytes::readFile(m_dataDir + QStringLiteral("/Velmora.ini")), ini);
    QCOMPARE(bytes::readFile(m_dataDir + QStringLiteral("/Velmora.dat")), dat);
    QVERIFY(!QFile::exists(m_dataDir + QStringLiteral("/velmora.lock")));
}

void TestEndToEnd::terminationSavesLikeAClose() {
    start({});
    // The lock appears once start-up is through; then the program runs its event loop.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_dataDir + QStringLiteral("/velmora.lock")), 20000);
    m_process.terminate();
    expectCleanEnd();
    const Settings saved = writtenSettings();
    Settings expected = defaultSettings(m_dataDir);
    expected.lastRunDate = todayShortDate();
    QCOMPARE(saved, expected);
    QVERIFY(!QFile::exists(m_dataDir + QStringLiteral("/Velmora.dat")));
    QVERIFY(!QFile::exists(m_dataDir + QStringLiteral("/velmora.lock")));
}


void TestEndToEnd::checkOnlyWithNobodyEndsByItself() {
    start({QStringLiteral("/checkonly")});
    expectCleanEnd();
    QCOMPARE(writtenSettings().lastRunDate, todayShortDate());
    QVERIFY(!QFile::exists(m_dataDir + QStringLiteral("/Velmora.dat")));
}

void TestEndToEnd::checkOnlyWithABirthdayStaysOpen() {
    QVERIFY(QDir().mkpath(m_dataDir));
    const QByteArray today = QDate::currentDate().toString(QStringLiteral("dd.MM.1980")).toLatin1();
    const QByteArray dat = bytes::record({"Ann", "", "", today}) + bytes::record({"*~EnDe~*"});
    bytes::writeFile(m_dataDir + QStringLiteral("/Velmora.dat"), dat);
    start({QStringLiteral("/checkonly")});
    QVERIFY(!m_process.waitForFinished(3000)); // the checker waits for the user
    m_process.terminate();
    expectCleanEnd();
    QCOMPARE(bytes::readFile(m_dataDir + QStringLiteral("/Velmora.dat")), dat);
}

QTEST_GUILESS_MAIN(TestEndToEnd)
#include "tst_end_to_end.moc"
