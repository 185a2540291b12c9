// "Check birthdays at login" in the main menu: the autostart entry it writes and removes.
#include "core/program/login_check.h"
#include "support/window_fixture.h"
#include "ui/main_window/velmora.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTest>
#include <QToolButton>

class TestLoginCheck : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void menuWritesAndRemovesTheEntry();
    void failureIsToldAndTheTickFollowsTheFile();
    void theEntryFollowsTheProgram();
    void execArguments_data();
    void execArguments();
};

namespace {

QAction* loginEntry(WindowFixture& f) {
    return f.ui.mnurechts->findChild<QAction*>(QStringLiteral("m_loginCheck"));
}

} // namespace

void TestLoginCheck::menuWritesAndRemovesTheEntry() {
    WindowFixture f;
    f.load();
    const QString path = loginCheckPath(f.platform.configDirectory());
    QCOMPARE(path, f.path(QStringLiteral("config/autostart/velmora-birthdays.desktop")));
    QAction* entry = loginEntry(f);
    QVERIFY(entry && entry->isCheckable());
    QVERIFY(!entry->isChecked());

    entry->trigger(); // ticks it
    QVERIFY(entry->isChecked());
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray text = written.readAll();
    QVERIFY(text.startsWith("[Desktop Entry]\n"));
    // This program is not the one on the search path: the entry names it by its full path.
    QVERIFY(loginCheckProgram().startsWith(u'/'));
    QVERIFY2(text.contains("\nExec=" + execArgument(loginCheckProgram()).toUtf8() +
                           " /checkonly /once\n"),
             text.constData());
    QVERIFY(text.contains("\nType=Application\n"));
    QVERIFY(f.platform.boxes.isEmpty());

    // The tick shows the file as it is when the menu opens.
    QVERIFY(QFile::remove(path));
    QTest::mouseClick(f.ui.Image6, Qt::LeftButton);
    QTRY_VERIFY(f.ui.mnurechts->isVisible());
    QVERIFY(!entry->isChecked());
    f.ui.mnurechts->hide();

    entry->trigger(); // on again
    QVERIFY(QFile::exists(path));
    entry->trigger(); // and off
    QVERIFY(!entry->isChecked());
    QVERIFY(!QFile::exists(path));
}

void TestLoginCheck::failureIsToldAndTheTickFollowsTheFile() {
    WindowFixture f;
    f.load();
    // A file where the autostart folder must be: nothing can be written there.
    QVERIFY(QDir().mkpath(f.path(QStringLiteral("config"))));
    f.writeFile(QStringLiteral("config/autostart"), "in the way");
    QAction* entry = loginEntry(f);
    entry->trigger();
    QVERIFY(!entry->isChecked());
    QCOMPARE(f.platform.boxes.size(), 1);
    QVERIFY(f.platform.boxes[0].text.contains(QStringLiteral("could not be set up")));
}

// A login check set up by a copy that has moved since (or by another copy) runs this one
// once this one has started.
void TestLoginCheck::theEntryFollowsTheProgram() {
    WindowFixture f;
    QVERIFY(QDir().mkpath(f.path(QStringLiteral("config/autostart"))));
    f.writeFile(QStringLiteral("config/autostart/velmora-birthdays.desktop"),
                loginCheckEntry(QStringLiteral("/gone/build/velmora")));
    f.load();
    QCOMPARE(f.readFile(QStringLiteral("config/autostart/velmora-birthdays.desktop")),
             loginCheckEntry(loginCheckProgram()));
}

void TestLoginCheck::execArguments_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("argument"); // as the desktop file holds it
    QTest::newRow("installed") << "velmora"
                               << "velmora";
    QTest::newRow("plain path") << "/home/ann/src/build/velmora"
                                << "/home/ann/src/build/velmora";
    QTest::newRow("blank") << "/home/ann/my build/velmora"
                           << "\"/home/ann/my build/velmora\"";
    QTest::newRow("percent") << "/home/ann/100%/velmora"
                             << "/home/ann/100%%/velmora";
    QTest::newRow("quote and dollar") << "/home/ann/a\"b$c/velmora"
                                      << "\"/home/ann/a\\\\\"b\\\\$c/velmora\"";
    QTest::newRow("backslash") << "/home/ann/a\\b/velmora"
                               << "\"/home/ann/a\\\\\\\\b/velmora\"";
}

void TestLoginCheck::execArguments() {
    QFETCH(QString, program);
    QTEST(execArgument(program), "argument");
}

QTEST_MAIN(TestLoginCheck)
#include "tst_login_check.moc"
