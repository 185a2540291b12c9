// Every command reachable without a mouse: Tab to the control, then its key. Keys go to
// the window, which hands them to its focus widget as a desktop does.

#include "support/bytes.h"
#include "support/view_rows.h"
#include "support/window_fixture.h"
#include "ui/birthday/gebcheck.h"
#include "ui/contact/contact_actions.h"
#include "ui/editor/address_editor.h"
#include "ui/main_window/velmora.h"
#include "ui/options/optionen.h"
#include "ui/widgets/clickable_label.h"

#include "ui/main_window/entry_list.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

namespace {

// Presses Tab in window until target has the focus; fails when Tab never gets there.
void tabTo(QWidget* window, QWidget* target) {
    // Tab goes round in a circle, so without the limit of 80 a control outside the tab order would
    // keep this loop running for ever. A target that already has the focus gets no key.
    for (int i = 0; i < 80 && QApplication::focusWidget() != target; ++i)
        QTest::keyClick(window->windowHandle(), Qt::Key_Tab);
    // A failed check returns from this helper only; the calling test goes on and may report
    // further failures.
    QVERIFY2(QApplication::focusWidget() == target, qPrintable(target->objectName()));
}

// The open popup menu sits at the control, not at the mouse pointer.
void expectMenuAt(QMenu* menu, QWidget* control) {
    // The popup may appear only after further events have been handled, so its showing is waited
    // for.
    QTRY_VERIFY(menu->isVisible());
    // Kept on the screen, the menu may move left or up, but it touches the control.
    const QRect at(control->mapToGlobal(QPoint(0, 0)), control->size());
    // Widening the control by 8 pixels on each side lets a menu that opens right beside it count
    // as touching.
    QVERIFY2(menu->geometry().intersects(at.adjusted(-8, -8, 8, 8)),
             qPrintable(control->objectName()));
    // Without this check, a menu opened at the pointer would pass whenever the pointer happened to
    // rest on the control.
    QVERIFY(QCursor::pos() != menu->pos());
    // An open popup takes mouse and keyboard for itself, so it is closed before the test goes on.
    menu->hide();
}

// Anna has a phone number, which the dial menu route needs: with a port set, it enables Command1,
// and Tab passes over disabled controls. Bert is the one the search routes look for.
QByteArray entries() {
    return bytes::record({"Anna", "", "555", "16.12.1990"}) +
           bytes::record({"Bert", "", "", "17.12.1970"}) + bytes::endMark();
}

} // namespace

// The tests open the window with loadActive, because Tab and the other keys reach a focus widget
// only in an active window.
class TestKeyboardRoutes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mainWindowCommands_data();
    void mainWindowCommands();
    void birthdayChecker();
    void optionsByKeyboard();
};

// The text is both the row's name and the value mainWindowCommands branches on. A new row needs
// its own branch there, as an unmatched text ends up in the last one, the dial menu.
void TestKeyboardRoutes::mainWindowCommands_data() {
    QTest::addColumn<QString>("command");
    for (const char* command :
         {"add", "remove", "search picture", "search by Esc", "menu", "exit", "birthday by Alt+B",
          "picture menu", "entry menu by Shift+F10", "dial menu by Shift+F10"})
        QTest::newRow(command) << QString::fromLatin1(command);
}

void TestKeyboardRoutes::mainWindowCommands() {
    QFETCH(QString, command);
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), entries());
    f.writeSettings([](Settings& s) { s.comPort = 1; });
    f.loadActive();
    Velmora& w = *f.window;
    const MainControls& c = f.ui;
    QWindow* window = w.windowHandle();
    // Gives the rows a common start. The Esc, Alt+B and first Shift+F10 routes send their key from
    // here without any Tab.
    c.List1->setFocus();
    // Meant for the question that "remove" asks; the No leaves the entry in place.
    f.platform.answers = {Platform::Answer::No};
    if (command == QLatin1String("add")) {
        tabTo(&w, c.Image2);
        QTest::keyClick(window, Qt::Key_Space);
        // The two entries from the file and the new one.
        QCOMPARE(f.state.table.count, 3);
    } else if (command == QLatin1String("remove")) {
        tabTo(&w, c.Image3);
        QTest::keyClick(window, Qt::Key_Space);
        QCOMPARE(f.platform.boxes.size(), 1);
    } else if (command.startsWith(QLatin1String("search"))) {
        // Bert is the only hit, so no hit box interrupts, and current goes from 1 to 2. The
        // keyword has to be queued before the key that opens the input box.
        f.platform.inputs = {QStringLiteral("Bert")};
        if (command.endsWith(QLatin1String("picture"))) {
            tabTo(&w, c.Image4);
            QTest::keyClick(window, Qt::Key_Space);
        } else {
            QTest::keyClick(window, Qt::Key_Escape);
        }
        QCOMPARE(f.state.table.current, 2);
    } else if (command == QLatin1String("menu")) {
        tabTo(&w, c.Image6);
        QTest::keyClick(window, Qt::Key_Space);
        expectMenuAt(c.mnurechts, c.Image6);
    } else if (command == QLatin1String("exit")) {
        tabTo(&w, c.Image5);
        QTest::keyClick(window, Qt::Key_Space);
        // Compared as an optional, so a command that does not exit at all is not mistaken for one
        // that exits with 0.
        QCOMPARE(f.platform.exitCode, std::optional<int>(0));
    } else if (command == QLatin1String("birthday by Alt+B")) {
        QTest::keyClick(window, Qt::Key_B, Qt::AltModifier);
        // The pointer is null until the checker has been opened, so it is tested before isVisible
        // is called.
        QTRY_VERIFY(w.birthdayChecker() && w.birthdayChecker()->isVisible());
    } else if (command == QLatin1String("picture menu")) {
        tabTo(&w, c.Frame1->Image7);
        QTest::keyClick(window, Qt::Key_Space);
        expectMenuAt(c.contact->bildmenu, c.Frame1->Image7);
    } else if (command == QLatin1String("entry menu by Shift+F10")) {
        // The menu key gives the same keyboard context-menu event (from the X11 platform).
        QTest::keyClick(window, Qt::Key_F10, Qt::ShiftModifier);
        // The list still has the focus, so the menu has to open at the list although no mouse was
        // involved.
        expectMenuAt(c.m_eintrag, c.List1);
    } else {
        tabTo(&w, c.Frame1->Command1);
        QTest::keyClick(window, Qt::Key_F10, Qt::ShiftModifier);
        expectMenuAt(c.contact->telefon, c.Frame1->Command1);
    }
}

// Opens the checker from the main window, changes a setting in it and walks its rows, while
// watching that the main window keeps up.
void TestKeyboardRoutes::birthdayChecker() {
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), entries());
    f.loadActive();
    Velmora& w = *f.window;
    const MainControls& c = f.ui;
    QTest::keyClick(w.windowHandle(), Qt::Key_B, Qt::AltModifier);
    QTRY_VERIFY(w.birthdayChecker());
    gebcheck* checker = w.birthdayChecker();
    QApplication::setActiveWindow(checker);
    QTRY_VERIFY(checker->isActiveWindow());
    // The checker is a window of its own, so from here on the keys go to its handle and no longer
    // to the main window's.
    QWindow* window = checker->windowHandle();

    // The "+/- days" pictures step both ways.
    tabTo(checker, checker->Image2);
    // The steps are one day each: from 4, Down gives 3, Up and Plus lead to 5, and Minus returns
    // to 4.
    QTest::keyClick(window, Qt::Key_Down);
    QCOMPARE(f.state.settings.daysBack, qint16(3));
    QTest::keyClick(window, Qt::Key_Up);
    QTest::keyClick(window, Qt::Key_Plus);
    QCOMPARE(f.state.settings.daysBack, qint16(5));
    QTest::keyClick(window, Qt::Key_Minus);
    QCOMPARE(checker->zurueck->text(), QStringLiteral("4"));

    // The main window follows the row; Enter goes to that person.
    tabTo(checker, checker->ListView1);
    // Home comes first so that Down starts at the first row, whichever one was current on opening.
    QTest::keyClick(window, Qt::Key_Home);
    QTest::keyClick(window, Qt::Key_Down);
    // Taken before Return is pressed, because Return closes the checker and its rows go with it.
    const QString name =
        cellText(checker->ListView1, checker->ListView1->currentIndex().row()).trimmed();
    QCOMPARE(c.Frame1->vn->text() + u' ', name + u' ');
    QTest::keyClick(window, Qt::Key_Return);
    QTRY_VERIFY(!w.birthdayChecker());
    QCOMPARE(c.List1->lineText(c.List1->currentRow()).trimmed(), name);
}

void TestKeyboardRoutes::optionsByKeyboard() {
    WindowFixture f;
    // With a port stored, Check1 starts out ticked, so a single Space unticks it.
    f.writeSettings([](Settings& s) { s.comPort = 2; });
    f.loadActive();
    Velmora& w = *f.window;
    const MainControls& c = f.ui;
    tabTo(&w, c.Image6);
    QTest::keyClick(w.windowHandle(), Qt::Key_Space);
    QTRY_VERIFY(c.mnurechts->isVisible());
    QTest::keyClick(w.windowHandle(), Qt::Key_O); // "&Options"
    // Looked up once, right after the key: the dialog has to exist by then, and only its showing
    // is waited for.
    Optionen* options = w.findChild<Optionen*>();
    QTRY_VERIFY(options && options->isVisible());
    QApplication::setActiveWindow(options);
    QTRY_VERIFY(options->isActiveWindow());
    tabTo(options, options->Check1);
    QTest::keyClick(options->windowHandle(), Qt::Key_Space);
    QVERIFY(!options->Check1->isChecked());
    tabTo(options, options->Command1);
    QTest::keyClick(options->windowHandle(), Qt::Key_Space);
    // Read after Command1 was pressed. The unticked box is stored as port 0 in place of the 2 from
    // the settings file.
    QCOMPARE(f.state.settings.comPort, quint8(0));
}

QTEST_MAIN(TestKeyboardRoutes)
#include "tst_keyboard_routes.moc"
