// The program in German, as a person whose locale is German sees it: the texts come from
// the built-in translation, the English stays the source (the other tests run in the C
// locale and see the English).
#include "core/program/translations.h"
#include "support/window_fixture.h"
#include "ui/main_window/velmora.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QTest>
#include <QToolButton>

class TestGerman : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void englishWithoutAGermanLocale();
    void theMainWindowInGerman();
};

void TestGerman::englishWithoutAGermanLocale() {
    QVERIFY(!installTranslations(*QCoreApplication::instance(), QLocale(QLocale::C)));
    QVERIFY(!installTranslations(*QCoreApplication::instance(),
                                 QLocale(QLocale::English, QLocale::UnitedStates)));
    WindowFixture f;
    f.load();
    QCOMPARE(f.ui.mnurechts->actions().first()->text(), QStringLiteral("Sort list"));
}

void TestGerman::theMainWindowInGerman() {
    QVERIFY(installTranslations(*QCoreApplication::instance(),
                                QLocale(QLocale::German, QLocale::Germany)));
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), WindowFixture::dataFile({"Ann", "Bob"}));
    f.load();
    QCOMPARE(f.ui.status->text(), QStringLiteral("1. von 2 Einträgen"));
    QCOMPARE(f.ui.Image6->toolTip(), QStringLiteral("Menü"));
    QStringList menu;
    for (const QAction* action : f.ui.mnurechts->actions())
        menu << action->text();
    QCOMPARE(menu.first(), QStringLiteral("Liste sortieren"));
    QVERIFY(menu.contains(QStringLiteral("ENDE (und speichern)")));
    QVERIFY(menu.contains(QStringLiteral("CSV importieren...")));

    // "Hilfe" opens the German guide beside the program.
    f.platform.programDir = f.dir.path();
    f.writeFile(QStringLiteral("velmora-help.html"), "<html lang=en></html>");
    f.writeFile(QStringLiteral("velmora-help.de.html"), "<html lang=de></html>");
    f.ui.m_hilfe->trigger();
    QCOMPARE(f.platform.openedUrls,
             QList<QUrl>{QUrl::fromLocalFile(f.path(QStringLiteral("velmora-help.de.html")))});
}

QTEST_MAIN(TestGerman)
#include "tst_german.moc"
