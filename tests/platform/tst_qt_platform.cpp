/*
 * Runs the real platform on temporary folders: first where the data directory lies and who may
 * enter it, then how files are told from folders and how deleting reports its result.
 */
#include "platform/qt_platform.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class TestQtPlatform : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dataDirectoryIsPrivate();
    void foldersDoNotCountAsFiles();
};

void TestQtPlatform::dataDirectoryIsPrivate() {
    QTemporaryDir home;
    // Must be set before dataDirectory() is asked, so that the folder appears under the temporary
    // home and not in the person's own.
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("share")).toLocal8Bit());
    QtPlatform platform;
    const QString dir = platform.dataDirectory();
    QCOMPARE(dir, home.filePath(QStringLiteral("share/velmora")));
    QVERIFY(QFileInfo(dir).isDir());
    // Masks out the owner's bits; an empty rest means group and others can neither read nor write.
    QCOMPARE(QFileInfo(dir).permissions() & (QFile::ReadGroup | QFile::ReadOther |
                                              QFile::WriteGroup | QFile::WriteOther),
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
    // The file is already gone, so a second delete has to report false.
    QVERIFY(!platform.deleteFile(file));
}

QTEST_GUILESS_MAIN(TestQtPlatform)
#include "tst_qt_platform.moc"
