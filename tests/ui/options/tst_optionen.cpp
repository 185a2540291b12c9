/*
 * Checks the options window in both directions: what stored settings show in its controls, and
 * what the controls change in f.state.settings and in Velmora.ini. Tests that need certain
 * settings write them before load(), open the window through the menu action and then act on its
 * widgets. Edits reach f.state.settings while the window is open, but a port switched off becomes
 * 0 only on closing: until then the setting can hold a port number beside an unticked Check1.
 * Closing also saves the ini and applies the editor's phone rule.
 */
#include "support/bytes.h"
#include "support/record_builder.h"
#include "support/window_fixture.h"
#include "ui/editor/address_editor.h"
#include "ui/main_window/velmora.h"
#include "ui/options/optionen.h"
#include "ui/widgets/clickable_label.h"
#include "ui/widgets/twips.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

namespace {

Optionen* openOptions(WindowFixture& f) {
    f.ui.mnuRechtsSub1->trigger();
    return f.window->findChild<Optionen*>();
}

// The selection makes the first key replace the old text. Keys go in one by one, so the window
// sees each partial text and the last one decides.
void retype(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

// Starts from fresh Settings and reads the file, so a value left only in memory does not pass as
// saved.
Settings savedSettings(const WindowFixture& f) {
    Settings saved;
    readSettingsFile(f.path(QStringLiteral("Velmora.ini")), saved);
    return saved;
}

} // namespace

class TestOptionen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensWithTheStoredSettings();
    void portOffOkVersusCloseBox_data();
    void portOffOkVersusCloseBox();
    void portAboveFour();
    void portNumberTyped_data();
    void portNumberTyped();
    void spans_data();
    void spans();
    void internetAccessRulesAtOnce();
    void tapiHidesTheModemFrame();
    void tapiMessage();
    void closingAppliesThePhoneRule();
    void dialPrefixTakesTheRoomLeft();
    void activationKeepsTheChoice_data();
    void activationKeepsTheChoice();
    void backFromTheMainWindowReloads();
};

void TestOptionen::opensWithTheStoredSettings() {
    WindowFixture f;
    f.writeSettings([](Settings& s) {
        s.comPort = 2;
        s.toneDial = 0;
        s.dialPrefix = QStringLiteral("0W");
        s.daysBack = 11;
        s.daysForward = 22;
        s.sortableDates = -1;
        s.internetAccess = 0;
        s.useTapi = -1;
    });
    f.load();
    Optionen* options = openOptions(f);
    QVERIFY(options && options->isVisible());
    QCOMPARE(options->windowTitle(), QStringLiteral("Options"));
    QCOMPARE(options->zurueck->text(), QStringLiteral("11"));
    QCOMPARE(options->vor->text(), QStringLiteral("22"));
    QVERIFY(options->Check1->isChecked());
    QCOMPARE(options->ModemCOM->height(), twips(3525));
    QVERIFY(!options->modem->isChecked());
    QVERIFY(options->wformat->isChecked());
    QCOMPARE(options->Text1->text(), QStringLiteral("2"));
    QCOMPARE(options->VScroll1->value(), 2);
    QVERIFY(options->puls->isChecked());
    QCOMPARE(options->vw->text(), QStringLiteral("0W"));
    QVERIFY(options->tapian->isChecked());
    QVERIFY(!options->modemk->isVisible());
    QCOMPARE(options->Command2->toolTip(), f.state.settings.dataPath);

    // From here on each change is checked in f.state.settings with the window still open, so no OK
    // is needed to make it count.
    options->ton->click();
    QCOMPARE(f.state.settings.toneDial, qint16(-1));
    retype(options->vw, QStringLiteral("9"));
    QCOMPARE(f.state.settings.dialPrefix, QStringLiteral("9"));
    options->wformat->click();
    QCOMPARE(f.state.settings.sortableDates, qint16(0));
    options->VScroll1->setValue(3);
    QCOMPARE(options->Text1->text(), QStringLiteral("3"));
    QCOMPARE(f.state.settings.comPort, quint8(3));
}

void TestOptionen::portOffOkVersusCloseBox_data() {
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("stored");
    QTest::newRow("OK") << true << 0;
    QTest::newRow("close box") << false << 0; // the choice counts however the window closes
}

// Without a port the window opens with Check1 clear, the frame folded and 1 in the box, and the
// setting holds that 1 while the window is open. Closing it in either way turns the port into 0.
void TestOptionen::portOffOkVersusCloseBox() {
    QFETCH(bool, ok);
    WindowFixture f;
    f.load();
    Optionen* options = openOptions(f);
    QVERIFY(!options->Check1->isChecked());
    QCOMPARE(options->ModemCOM->height(), twips(1365));
    QVERIFY(!options->Label6->isVisible());
    QCOMPARE(options->Text1->text(), QStringLiteral("1"));
    QCOMPARE(f.state.settings.comPort, quint8(1));
    if (ok)
        QTest::mouseClick(options->Command1, Qt::LeftButton);
    else
        options->close();
    QTRY_VERIFY(!f.window->findChild<Optionen*>());
    QTEST(int(f.state.settings.comPort), "stored");
    const Settings saved = savedSettings(f);
    QTEST(int(saved.comPort), "stored");
    // The save replaces the stored date too, which is 1.1.1999 after a load() without written
    // settings.
    QCOMPARE(saved.lastRunDate, QStringLiteral("16.12.2026"));
}

// Ports go up to 4. The stored 9 is brought down on opening, in the box and in the setting alike,
// without a key being pressed.
void TestOptionen::portAboveFour() {
    WindowFixture f;
    f.writeSettings([](Settings& s) { s.comPort = 9; });
    f.load();
    Optionen* options = openOptions(f);
    QCOMPARE(options->Text1->text(), QStringLiteral("4"));
    QCOMPARE(f.state.settings.comPort, quint8(4));
}

void TestOptionen::portNumberTyped_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("append");
    QTest::addColumn<bool>("clearCheck");
    QTest::addColumn<int>("afterOk");
    QTest::newRow("3, port on") << "3" << false << false << 3;
    QTest::newRow("3, port off") << "3" << false << true << 0;
    // The box holds 1 from the settings; 2 typed behind it would read 12, which is above 4 and so
    // becomes 4.
    QTest::newRow("a second digit gives 4") << "2" << true << false << 4;
    QTest::newRow("no number gives 1") << "x" << false << false << 1;
}

void TestOptionen::portNumberTyped() {
    QFETCH(QString, typed);
    QFETCH(bool, append);
    QFETCH(bool, clearCheck);
    WindowFixture f;
    f.writeSettings([](Settings& s) { s.comPort = 1; });
    f.load();
    Optionen* options = openOptions(f);
    QVERIFY(options->Check1->isChecked());
    options->Text1->setFocus();
    // end(false) puts the cursor behind the text without selecting it, so the key is added; the
    // other branch replaces the text.
    if (append)
        options->Text1->end(false);
    else
        options->Text1->selectAll();
    QTest::keyClicks(options->Text1, typed);
    if (clearCheck)
        options->Check1->click();
    QVERIFY(options->Label6->isVisible() != clearCheck);
    QTest::mouseClick(options->Command1, Qt::LeftButton);
    QTEST(int(f.state.settings.comPort), "afterOk");
}

void TestOptionen::spans_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::newRow("number then letters") << "12abc" << 12;
    QTest::newRow("letters") << "abc" << 0;
    // Halves go to the even neighbour: 2.5 lies between 2 and 3 and gives 2, while 3.5 gives 4.
    QTest::newRow("half to even down") << "2.5" << 2;
    QTest::newRow("half to even up") << "3.5" << 4;
    // 32767 is the largest signed 16-bit number; 99999 stops there instead of wrapping round.
    QTest::newRow("beyond 16 bits") << "99999" << 32767;
}

void TestOptionen::spans() {
    QFETCH(QString, typed);
    WindowFixture f;
    f.load();
    Optionen* options = openOptions(f);
    retype(options->zurueck, typed);
    QTEST(int(f.state.settings.daysBack), "stored");
    retype(options->vor, typed);
    QTEST(int(f.state.settings.daysForward), "stored");
}

// The switch acts on the main window's editor while the options are still open. It is only one
// condition: the button's own rule about its field must hold as well.
void TestOptionen::internetAccessRulesAtOnce() {
    WindowFixture f;
    // The mail address satisfies the rule of newmail, while localhost fails that of b_homepage. So
    // one button follows the switch and the other has to stay off.
    f.writeFile(QStringLiteral("Velmora.dat"),
                entry().vn("A").email("a@example.org").url("localhost").bytes() + bytes::endMark());
    f.writeSettings([](Settings& s) { s.internetAccess = -1; });
    f.load();
    AddressEditor* editor = f.ui.Frame1;
    QVERIFY(editor->newmail->isEnabled());
    QVERIFY(!editor->b_homepage->isEnabled());
    Optionen* options = openOptions(f);
    options->modem->click();
    QCOMPARE(f.state.settings.internetAccess, qint16(0));
    QVERIFY(!editor->newmail->isEnabled());
    options->modem->click();
    QCOMPARE(f.state.settings.internetAccess, qint16(-1));
    QVERIFY(editor->newmail->isEnabled());
    QVERIFY(!editor->b_homepage->isEnabled()); // its own rule still fails
}

void TestOptionen::tapiHidesTheModemFrame() {
    WindowFixture f;
    f.writeSettings([](Settings& s) { s.comPort = 2; });
    f.load();
    Optionen* options = openOptions(f);
    QVERIFY(!options->tapian->isChecked());
    QVERIFY(options->modemk->isVisible());
    // Check1 is cleared first to show that hiding the frame and bringing it back does not tick it
    // again.
    options->Check1->click();
    options->tapian->click();
    QCOMPARE(f.state.settings.useTapi, qint16(-1));
    QVERIFY(!options->modemk->isVisible());
    options->tapian->click();
    QCOMPARE(f.state.settings.useTapi, qint16(0));
    QVERIFY(options->modemk->isVisible());
    QVERIFY(!options->Check1->isChecked());
}

void TestOptionen::tapiMessage() {
    WindowFixture f;
    f.load();
    Optionen* options = openOptions(f);
    QTest::mouseClick(options->Image1, Qt::LeftButton);
    QCOMPARE(f.platform.boxes.size(), 1);
    QCOMPARE(f.platform.boxes[0].text, QStringLiteral("The TAPI "));
    QCOMPARE(f.platform.boxes[0].caption, QStringLiteral("Velmora+"));
}

void TestOptionen::closingAppliesThePhoneRule() {
    WindowFixture f;
    f.writeSettings([](Settings& s) { s.comPort = 2; });
    f.load();
    // inform() enables the button because a port is set. Without this step the check after closing
    // could pass on a button that was never enabled.
    f.window->inform();
    QVERIFY(f.ui.Frame1->Command1->isEnabled()); // a port, though no number
    Optionen* options = openOptions(f);
    options->close();
    QVERIFY(!f.ui.Frame1->Command1->isEnabled()); // the phone-field rule: no number
}

// Data path, date and dial prefix share one space in the settings record, so the prefix box takes
// only what the others leave. With a path of 40 characters and a date of 10 that is
// maxSettingsTextBytes - 50.
void TestOptionen::dialPrefixTakesTheRoomLeft() {
    WindowFixture f;
    f.writeSettings([](Settings&) {});
    f.loadActive();
    Optionen* options = openOptions(f);
    QVERIFY(options);
    // The record's 107 bytes less the data path and the longest date of the year.
    const int room = maxSettingsTextBytes - int(f.state.settings.dataPath.size()) -
                     int(QStringLiteral("28.12.2026").size());
    QCOMPARE(options->vw->maxLength(), room);
    options->vw->setFocus();
    // Five keys more than fit: the box drops them as they are typed, so the save on closing has
    // nothing to refuse.
    typeKeys(options->windowHandle(), QString(room + 5, u'9'));
    QCOMPARE(f.state.settings.dialPrefix, QString(room, u'9'));
    options->close();
    QVERIFY(f.platform.boxes.isEmpty()); // saved without a word
    QCOMPARE(savedSettings(f).dialPrefix, QString(room, u'9'));
}

void TestOptionen::activationKeepsTheChoice_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("closing");
    for (const char* closing : {"OK", "close box", "Esc"}) {
        QTest::addRow("dialling off, %s", closing) << 0 << QString::fromLatin1(closing);
        QTest::addRow("port 2 cleared, %s", closing) << 2 << QString::fromLatin1(closing);
    }
}

// Coming back to the window can refill its boxes from the settings, where the port may read 1
// although dialling is off. Check1 must not be ticked from that, whichever window was active in
// between.
void TestOptionen::activationKeepsTheChoice() {
    QFETCH(int, stored);
    WindowFixture f;
    f.writeSettings([stored](Settings& s) { s.comPort = quint8(stored); });
    f.loadActive();
    Optionen* options = openOptions(f);
    QVERIFY(options);
    const auto activate = [](QWidget* window) {
        QApplication::setActiveWindow(window);
        QTRY_VERIFY(window->isActiveWindow());
    };
    activate(options); // what a window manager does right after the window shows
    QCOMPARE(options->Check1->isChecked(), stored != 0);
    // A stored 0 opens with the box already clear, and a click would tick it.
    if (stored != 0)
        QTest::mouseClick(options->Check1, Qt::LeftButton); // the person turns dialling off
    QVERIFY(!options->Check1->isChecked());

    // A box of the options window comes and goes: the choice stays.
    {
        // The box is destroyed at the end of this block, before the options become active again.
        QDialog box(options);
        box.show();
        activate(&box);
    }
    activate(options);
    QVERIFY(!options->Check1->isChecked());
    // The person clicks the main window and comes back: the choice stays too.
    activate(f.window.get());
    // The return from the main window is the one that reloads the boxes, as the last test shows,
    // so here Check1 could most easily be overwritten.
    activate(options);
    QVERIFY(!options->Check1->isChecked());

    QFETCH(QString, closing);
    if (closing == QStringLiteral("OK"))
        QTest::mouseClick(options->Command1, Qt::LeftButton);
    else if (closing == QStringLiteral("Esc"))
        QTest::keyClick(options->windowHandle(), Qt::Key_Escape);
    else
        options->close(); // as the window manager's close box asks
    QTRY_VERIFY(!f.window->findChild<Optionen*>());
    QCOMPARE(f.state.settings.comPort, quint8(0));
    QCOMPARE(savedSettings(f).comPort, quint8(0));
}

void TestOptionen::backFromTheMainWindowReloads() {
    WindowFixture f;
    f.writeSettings([](Settings& s) { s.daysBack = 3; });
    f.loadActive();
    Optionen* options = openOptions(f);
    QApplication::setActiveWindow(options);
    QTRY_VERIFY(options->isActiveWindow());
    // The typed 9 goes into the setting at once, so the 5 has to be set after it or it would be
    // overwritten.
    retype(options->zurueck, QStringLiteral("9"));
    f.state.settings.daysBack = 5; // as the birthday checker beside it would
    QApplication::setActiveWindow(f.window.get());
    QTRY_VERIFY(f.window->isActiveWindow());
    QApplication::setActiveWindow(options);
    QTRY_VERIFY(options->isActiveWindow());
    // The 5 shows that the box was filled again from the settings on return; without that it would
    // still read 9.
    QCOMPARE(options->zurueck->text(), QStringLiteral("5"));
}

QTEST_MAIN(TestOptionen)
#include "tst_optionen.moc"
