// Starts the built program the way a desktop does, in a private data folder.
#include "core/data/data_file.h"
#include "core/data/settings_file.h"
#include "support/bytes.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdio>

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
    void onceEndsAtOnceWhenRunToday_data();
    void onceEndsAtOnceWhenRunToday();
    void terminationSavesLikeAClose_data();
    void terminationSavesLikeAClose();
    void checkOnlyWithNobodyEndsByItself();
    void checkOnlyWithABirthdayStaysOpen();
    void dataFoundAgainUnderAnyFolderName_data();
    void dataFoundAgainUnderAnyFolderName();
    void onceHoldsInEveryLocale_data();
    void onceHoldsInEveryLocale();
    void bothCheckPathsLeaveTheSameFiles_data();
    void bothCheckPathsLeaveTheSameFiles();

private:
    // display off: started as at a login without a display (nothing may need one).
    void start(const QStringList& arguments, const QString& locale = {}, bool display = true);
    // Starts a check-only run and sees it stay open, which it does only when it found
    // the entry whose birthday is today; then ends it as the session would.
    void expectBirthdayFound();
    // Waits until the check-only run says it stays open for the person; false when it
    // ended instead.
    bool waitsForThePerson();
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

void TestEndToEnd::start(const QStringList& arguments, const QString& locale, bool display) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), QFileInfo(m_dataDir).path());
    if (!locale.isEmpty()) {
        env.insert(QStringLiteral("LC_ALL"), locale);
        env.insert(QStringLiteral("LANG"), locale);
    }
    if (display) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    } else {
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            env.remove(QString::fromLatin1(name));
    }
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("velmora.checker.info=true"));
    m_process.setProcessEnvironment(env);
    m_process.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    m_process.setReadChannel(QProcess::StandardError);
    m_process.start(QStringLiteral(VELMORA_BINARY), arguments);
    QVERIFY(m_process.waitForStarted(10000));
}

bool TestEndToEnd::waitsForThePerson() {
    const QByteArray waiting = "waiting for the person";
    QByteArray said;
    while (!said.contains(waiting)) {
        if (!m_process.waitForReadyRead(20000))
            break;
        said += m_process.readAllStandardError();
    }
    said += m_process.readAllStandardError();
    std::fputs(said.constData(), stderr); // whatever else it said, as it would show
    return said.contains(waiting) && m_process.state() == QProcess::Running;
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

void TestEndToEnd::onceEndsAtOnceWhenRunToday_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("display");
    QTest::newRow("/checkonly /once") << QStringList{"/checkonly", "/once"} << true;
    QTest::newRow("/checkonly /once, no display") << QStringList{"/checkonly", "/once"} << false;
    QTest::newRow("/once, no display") << QStringList{"/once"} << false;
}

void TestEndToEnd::onceEndsAtOnceWhenRunToday() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, display);
    QVERIFY(QDir().mkpath(m_dataDir));
    Settings settings = defaultSettings(m_dataDir);
    settings.lastRunDate = todayShortDate();
    const QByteArray ini = encodeSettings(settings);
    const QByteArray dat = bytes::record({"Ann"}) + bytes::endMark();
    bytes::writeFile(m_dataDir + QStringLiteral("/Velmora.ini"), ini);
    bytes::writeFile(m_dataDir + QStringLiteral("/Velmora.dat"), dat);

    start(arguments, {}, display);
    expectCleanEnd();
    QCOMPARE(bytes::readFile(m_dataDir + QStringLiteral("/Velmora.ini")), ini);
    QCOMPARE(bytes::readFile(m_dataDir + QStringLiteral("/Velmora.dat")), dat);
    QVERIFY(!QFile::exists(m_dataDir + QStringLiteral("/velmora.lock")));
}

void TestEndToEnd::terminationSavesLikeAClose_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGHUP") << int(SIGHUP);
    QTest::newRow("SIGINT (Ctrl+C)") << int(SIGINT);
}

void TestEndToEnd::terminationSavesLikeAClose() {
    QFETCH(int, signal);
    start({});
    // The lock appears once start-up is through; then the program runs its event loop.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_dataDir + QStringLiteral("/velmora.lock")), 20000);
    QCOMPARE(::kill(pid_t(m_process.processId()), signal), 0);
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
    const QByteArray dat = bytes::record({"Ann", "", "", today}) + bytes::endMark();
    bytes::writeFile(m_dataDir + QStringLiteral("/Velmora.dat"), dat);
    start({QStringLiteral("/checkonly")});
    QVERIFY(waitsForThePerson());
    m_process.terminate();
    expectCleanEnd();
    QCOMPARE(bytes::readFile(m_dataDir + QStringLiteral("/Velmora.dat")), dat);
}

namespace {

QByteArray birthdayToday() {
    const QByteArray today = QDate::currentDate().toString(QStringLiteral("dd.MM.1980")).toLatin1();
    return bytes::record({"Ann", "", "", today}) + bytes::endMark();
}

} // namespace

void TestEndToEnd::expectBirthdayFound() {
    start({QStringLiteral("/checkonly")});
    QVERIFY2(waitsForThePerson(), "ended by itself: the entries were not found");
    m_process.terminate();
    expectCleanEnd();
}

void TestEndToEnd::dataFoundAgainUnderAnyFolderName_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("chosen"); // the data file elsewhere, as the options record it
    for (const char* folder : {"Jörg", "Łukasz", "Дом", "山田"}) {
        for (bool chosen : {false, true})
            QTest::addRow("%s, %s", folder, chosen ? "chosen place" : "default place")
                << QString::fromUtf8(folder) << chosen;
    }
}

void TestEndToEnd::dataFoundAgainUnderAnyFolderName() {
    QFETCH(QString, folder);
    QFETCH(bool, chosen);
    const QString home = m_home->filePath(folder);
    m_dataDir = home + QStringLiteral("/share/velmora");
    QVERIFY(QDir().mkpath(m_dataDir));
    QString dataPath = m_dataDir + QStringLiteral("/Velmora.dat");
    if (chosen) {
        dataPath = home + u'/' + folder + QStringLiteral(".dat");
        Settings settings = defaultSettings(m_dataDir);
        settings.dataPath = recordedDataPath(dataPath);
        QVERIFY(settingsFitRecord(settings));
        bytes::writeFile(m_dataDir + QStringLiteral("/Velmora.ini"), encodeSettings(settings));
    }
    bytes::writeFile(dataPath, birthdayToday());
    for (int run = 1; run <= 2; ++run) {
        expectBirthdayFound();
        QCOMPARE(dataPathFromRecord(writtenSettings().dataPath), dataPath);
    }
    QCOMPARE(bytes::readFile(dataPath), birthdayToday());
}

void TestEndToEnd::onceHoldsInEveryLocale_data() {
    QTest::addColumn<QString>("locale");
    for (const char* locale : {"C", "de_DE.UTF-8", "ru_RU.UTF-8", "fa_IR.UTF-8", "ja_JP.UTF-8",
                               "ar_EG.UTF-8", "bg_BG.UTF-8"})
        QTest::newRow(locale) << QString::fromLatin1(locale);
}

void TestEndToEnd::onceHoldsInEveryLocale() {
    QFETCH(QString, locale);
    // The first run of the day finds nobody and ends, stamping the day.
    start({QStringLiteral("/checkonly"), QStringLiteral("/once")}, locale);
    expectCleanEnd();
    const QByteArray stamped = bytes::readFile(m_dataDir + QStringLiteral("/Velmora.ini"));
    QVERIFY(!stamped.isEmpty());
    // The second ends at once, before it would show today's birthday.
    bytes::writeFile(m_dataDir + QStringLiteral("/Velmora.dat"), birthdayToday());
    start({QStringLiteral("/checkonly"), QStringLiteral("/once")}, locale);
    expectCleanEnd();
    QCOMPARE(bytes::readFile(m_dataDir + QStringLiteral("/Velmora.ini")), stamped);
}

namespace {

// Every file under folder, by its path there, with its bytes.
QMap<QString, QByteArray> filesUnder(const QString& folder) {
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path), bytes::readFile(path));
    }
    return files;
}

struct CheckRun {
    bool endedByItself = false;
    int status = -1;
    QMap<QString, QByteArray> files;
};

} // namespace

// A check-only run that finds nobody ends before any window; with somebody near, a
// question due or a data file not whole the window does the check. Either way the run
// leaves the same files, byte for byte, and the same status as one where the window does
// it all (VELMORA_CHECK_WITH_WINDOW). A run that waits for the person is ended as the
// session would end it.
void TestEndToEnd::bothCheckPathsLeaveTheSameFiles_data() {
    QTest::addColumn<QString>("ini");    // "default", "ran today", "damaged" or "none"
    QTest::addColumn<QByteArray>("dat"); // empty: no data file
    QTest::addColumn<QStringList>("switches");
    QTest::addColumn<bool>("endsByItself");
    const QByteArray far = QDate::currentDate().addDays(100).toString("dd.MM.1980").toLatin1();
    const QByteArray nobody = bytes::record({"Ann", "Lee", "", far}) +
                              bytes::record({"Bob", "", "", "?"}) + bytes::endMark();
    const QStringList check{QStringLiteral("/checkonly")};
    QTest::newRow("nobody near") << "default" << nobody << check << true;
    QTest::newRow("somebody near") << "default" << birthdayToday() << check << false;
    QTest::newRow("\"/once\" today")
        << "ran today" << birthdayToday() << QStringList{"/checkonly", "/once"} << true;
    QTest::newRow("damaged settings") << "damaged" << nobody << check << false;
    QTest::newRow("damaged data file")
        << "default" << nobody.left(nobody.size() - 30) << check << true;
    QTest::newRow("no data file") << "none" << QByteArray() << check << true;
}

void TestEndToEnd::bothCheckPathsLeaveTheSameFiles() {
    QFETCH(QString, ini);
    QFETCH(QByteArray, dat);
    QFETCH(QStringList, switches);
    QFETCH(bool, endsByItself);
    // One home for both runs: the options file holds the data file's full path.
    const QString home = m_home->path();
    const QString data = m_dataDir;
    const auto runOnce = [&](bool withWindow) {
        CheckRun run;
        QDir(home).removeRecursively();
        QDir().mkpath(data);
        Settings settings = defaultSettings(data);
        if (ini == u"ran today")
            settings.lastRunDate = todayShortDate();
        const QByteArray iniBytes = encodeSettings(settings);
        if (ini != u"none")
            bytes::writeFile(data + QStringLiteral("/Velmora.ini"),
                             ini == u"damaged" ? iniBytes.left(iniBytes.size() / 2) : iniBytes);
        if (!dat.isEmpty())
            bytes::writeFile(data + QStringLiteral("/Velmora.dat"), dat);
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), QFileInfo(data).path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        if (withWindow)
            env.insert(QStringLiteral("VELMORA_CHECK_WITH_WINDOW"), QStringLiteral("1"));
        // It says when it waits for the person: the checker's list, or a question.
        env.insert(QStringLiteral("QT_LOGGING_RULES"),
                   QStringLiteral("velmora.checker.info=true;velmora.asking.info=true"));
        process.setProcessEnvironment(env);
        process.setReadChannel(QProcess::StandardError);
        process.start(QStringLiteral(VELMORA_BINARY), switches);
        // Until it ends or waits, however slow the build and busy the machine.
        QByteArray said;
        while (!said.contains("waiting for the person") &&
               process.state() != QProcess::NotRunning) {
            if (!process.waitForReadyRead(120000))
                break;
            said += process.readAllStandardError();
        }
        run.endedByItself =
            process.state() == QProcess::NotRunning ||
            (!said.contains("waiting for the person") && process.waitForFinished(120000));
        if (!run.endedByItself) {
            process.terminate();
            process.waitForFinished(20000);
        }
        run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.files = filesUnder(home);
        return run;
    };
    const CheckRun quick = runOnce(false);
    const CheckRun window = runOnce(true);
    QCOMPARE(quick.endedByItself, endsByItself);
    QCOMPARE(window.endedByItself, endsByItself);
    QCOMPARE(quick.status, window.status);
    QCOMPARE(quick.files.keys(), window.files.keys());
    QCOMPARE(quick.files, window.files);
}

QTEST_GUILESS_MAIN(TestEndToEnd)
#include "tst_end_to_end.moc"
