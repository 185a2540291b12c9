/*
 * Checks QtPlatform against real folders and child processes, and qtFileFilter as a plain string
 * conversion. Temporary folders hold the files, and a shell script named xdg-open takes the place
 * of the desktop's opener, recording its arguments and ending with a chosen exit code. Environment
 * variables lead the platform to these folders, so they are set before the calls that depend on
 * them.
 */
#include "ui/platform/desktop_opener.h"
#include "ui/platform/qt_platform.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class TestQtPlatform : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dataDirectoryIsPrivate();
    void foldersDoNotCountAsFiles();
    void desktopOpenerOutcome_data();
    void desktopOpenerOutcome();
    void fileDialogFilters_data();
    void fileDialogFilters();
};

void TestQtPlatform::dataDirectoryIsPrivate() {
    QTemporaryDir home;
    // The share folder does not exist yet, so dataDirectory has to create both it and velmora
    // inside it.
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("share")).toLocal8Bit());
    QtPlatform platform;
    const QString dir = platform.dataDirectory();
    QCOMPARE(dir, home.filePath(QStringLiteral("share/velmora")));
    QVERIFY(QFileInfo(dir).isDir());
    // The mask keeps the read and write bits of group and others, which must all be clear: mode
    // 0700 passes, 0750 does not.
    QCOMPARE(QFileInfo(dir).permissions() &
                 (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
             QFile::Permissions());
    QCOMPARE(platform.dataDirectory(), dir); // an existing folder is taken as it is
}

void TestQtPlatform::foldersDoNotCountAsFiles() {
    QTemporaryDir dir;
    QtPlatform platform;
    const QString file = dir.filePath(QStringLiteral("a.txt"));
    QVERIFY(!platform.fileExists(file));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QVERIFY(platform.fileExists(file));
    QVERIFY(!platform.fileExists(dir.path()));
    QVERIFY(platform.deleteFile(file));
    QVERIFY(!platform.fileExists(file));
    QVERIFY(!platform.deleteFile(file));
}

void TestQtPlatform::desktopOpenerOutcome_data() {
    QTest::addColumn<int>("exitCode"); // -1: no opener on the PATH
    QTest::addColumn<bool>("call");
    QTest::addColumn<bool>("failed");
    // Both kinds of request go through the same four outcomes, which makes eight rows.
    for (bool call : {false, true}) {
        const char* what = call ? "tel:" : "web page";
        QTest::addRow("%s, opener succeeds", what) << 0 << call << false;
        QTest::addRow("%s, no program for it (3)", what) << 3 << call << true;
        QTest::addRow("%s, the program failed (4)", what) << 4 << call << true;
        QTest::addRow("%s, no opener", what) << -1 << call << true;
    }
}

void TestQtPlatform::desktopOpenerOutcome() {
    QFETCH(int, exitCode);
    QFETCH(bool, call);
    QTemporaryDir bin;
    const QString received = bin.filePath(QStringLiteral("received"));
    if (exitCode >= 0) {
        QFile stub(bin.filePath(QStringLiteral("xdg-open")));
        QVERIFY(stub.open(QIODevice::WriteOnly));
        // The script writes the number of arguments, then each argument on its own line. An
        // address split at its space would therefore show 2 on the first line instead of 1.
        stub.write("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + QFile::encodeName(received) +
                   "'\nexit " + QByteArray::number(exitCode) + "\n");
        stub.close();
        QVERIFY(stub.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    const QByteArray path = qgetenv("PATH");
    // The temporary folder becomes the whole PATH, so in the -1 rows no installed opener can be
    // found. The stub still runs because it names /bin/sh in full.
    qputenv("PATH", QFile::encodeName(bin.path()));
    QtPlatform platform;
    int failures = 0;
    // A count rather than a flag, so that one failure reported twice is noticed.
    const auto report = [&failures] { ++failures; };
    if (call)
        platform.requestCall(QStringLiteral("555 12"), report);
    else
        platform.openUrl(QUrl(QStringLiteral("https://example.org/a b")), report);
    qputenv("PATH", path);
    // The shell creates the file before printf fills it, so existing is not enough: the size must
    // be above 0 too.
    if (exitCode >= 0)
        QTRY_VERIFY(QFile::exists(received) && QFile(received).size() > 0);
    QFETCH(bool, failed);
    QTRY_COMPARE(failures, failed ? 1 : 0);
    QTRY_COMPARE(openersRunning(), 0); // ended: nothing more can be reported
    // Where 0 is expected, the first comparison passes at once, perhaps while the opener still
    // runs. Only this one, after the openers have ended, rules out a late report.
    QCOMPARE(failures, failed ? 1 : 0);
    if (exitCode >= 0) {
        QFile args(received);
        QVERIFY(args.open(QIODevice::ReadOnly));
        QCOMPARE(args.readAll(), call ? QByteArray("1\ntel:555%2012\n")
                                      : QByteArray("1\nhttps://example.org/a%20b\n"));
    }
}

// The input alternates descriptions and patterns, separated by |. Patterns go in brackets behind
// the description, with spaces for semicolons, unless the description has them already; several
// filters are joined by ;;. Text without a | stays as it is.
void TestQtPlatform::fileDialogFilters_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("shown");
    QTest::newRow("patterns in the description") << "address-databse (*.dat)|*.dat"
                                                 << "address-databse (*.dat)";
    QTest::newRow("kinds in the description") << "Picture (bmp;gif)|*.bmp;*.gif"
                                              << "Picture (bmp;gif) (*.bmp *.gif)";
    QTest::newRow("two filters") << "Picture (bmp)|*.bmp|Pictures (png;jpeg)|*.png;*.jpeg"
                                 << "Picture (bmp) (*.bmp);;Pictures (png;jpeg) (*.png *.jpeg)";
    QTest::newRow("no patterns") << "All files (*)"
                                 << "All files (*)";
}

void TestQtPlatform::fileDialogFilters() {
    QFETCH(QString, filter);
    QTEST(qtFileFilter(filter), "shown");
}

QTEST_GUILESS_MAIN(TestQtPlatform)
#include "tst_qt_platform.moc"
