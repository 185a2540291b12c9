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
    QVERIFY(text.contains("\nExec=velmora /checkonly /once\n"));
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

QTEST_MAIN(TestLoginCheck)
#include "tst_login_check.moc"
