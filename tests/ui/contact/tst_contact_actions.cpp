/*
 * Drives the phone, e-mail, homepage and picture controls of a loaded main window and checks what
 * leaves the program: bytes for a port, call requests, URLs, shortcut files and message boxes. A
 * test typically puts a data file and settings into a WindowFixture, calls load(), queues answers
 * in f.platform and then clicks. The platform object takes dialog answers from those queues and
 * records the requests it gets, so the checks read its lists afterwards. Files and settings have
 * to be in place before load(), since the window is built up from them.
 */
#include "core/data/data_file.h"
#include "support/bytes.h"
#include "support/record_builder.h"
#include "support/window_fixture.h"
#include "ui/contact/contact_actions.h"
#include "ui/editor/address_editor.h"
#include "ui/editor/multi_value_combo.h"
#include "ui/main_window/velmora.h"
#include "ui/widgets/clickable_label.h"

#include "ui/main_window/entry_list.h"
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

// Serves as the single field of a closing record when a book is put together by hand; annaBook()
// appends bytes::endMark() for the same purpose.
const QByteArray kEnd = terminatorText;

// One entry with a phone field, an e-mail field, a homepage and a picture.
QByteArray annaBook(const QByteArray& tel, const QByteArray& email = {}, const QByteArray& url = {},
                    const QByteArray& bild = {}) {
    // An argument left empty gives an empty field, so annaBook("", "", url) is a book whose entry
    // has a homepage but no phone or e-mail. The one entry is later reached as table[1], because
    // the table counts from 1.
    return entry().vn("Anna").nn("Berg").tel(tel).email(email).url(url).bild(bild).bytes() +
           bytes::endMark();
}

// The tests compare this text exactly, down to the \r and each letter, so it has to change
// together with the string the window shows. dialling() also uses it to decide which caption to
// expect.
QString pickUp() {
    return QStringLiteral("Please pick up your phone!\rOtherwise the connection will be "
                          "terminted immidiently when the dial-progress is done!");
}

} // namespace

// Qt Test pairs a slot with the one of the same name ending in _data and runs it once for each
// row. Every run builds its own WindowFixture, so no row sees settings, files or recorded calls of
// another.
class TestContactActions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aGreyButtonSaysWhy_data();
    void aGreyButtonSaysWhy();
    void dialling_data();
    void dialling();
    void noPortNoDialling();
    void emailAndHomepageFiles();
    void refusedAddresses_data();
    void refusedAddresses();
    void shortcutThatCannotBeWritten();
    void pictureMenuStates();
    void assignAndRemovePictures();
    void showPicture_data();
    void showPicture();
    void refusedHandOffsSayWhy_data();
    void refusedHandOffsSayWhy();
};

// The values of a row must match the column types exactly. A bare literal is stored as a QString,
// which is why byte columns need an explicit QByteArray, even for an empty value.
void TestContactActions::dialling_data() {
    QTest::addColumn<QByteArray>("tel");
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("tapi");
    QTest::addColumn<int>("tone");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("way");       // button, dial, edit
    QTest::addColumn<QStringList>("typed"); // answers of the edit box
    QTest::addColumn<int>("callResult");
    QTest::addColumn<QString>("offered"); // the edit box's default; empty: no box
    QTest::addColumn<QByteArray>("sent"); // bytes to the port; empty: nothing
    QTest::addColumn<QString>("called");  // number handed to the call request
    QTest::addColumn<QString>("message"); // empty: none

    const QStringList none;
    // The cut removes everything up to the colon and one character more. Here that is "work: "
    // with its blank, which leaves "555 12".
    QTest::newRow("label and blank cut")
        << QByteArray("work: 555 12") << 1 << 0 << -1 << ""
        << "button" << none << 0 << "" << QByteArray("ATDT 555 12;H\r\r\n") << "" << pickUp();
    // The same cut without a blank: the character after the colon goes whatever it is, so
    // "work:555" loses its first 5 and 55 is dialled.
    QTest::newRow("character after colon dropped")
        << QByteArray("work:555") << 2 << 0 << -1 << ""
        << "dial" << none << 0 << "" << QByteArray("ATDT 55;H\r\r\n") << "" << pickUp();
    // Nothing remains after the cut, yet the port way still sends its command around the empty
    // number and shows the pick-up message.
    QTest::newRow("trailing colon, port way")
        << QByteArray("work:") << 1 << 0 << -1 << ""
        << "button" << none << 0 << "" << QByteArray("ATDT ;H\r\r\n") << "" << pickUp();
    // With the same empty number the telephony way makes no call request and shows nothing.
    QTest::newRow("trailing colon, telephony way")
        << QByteArray("work:") << 1 << -1 << -1 << ""
        << "button" << none << 0 << "" << QByteArray() << ""
        << "";
    // The edit box offers the prefix, one blank and the number: "0" and "555 12" become "0 555
    // 12".
    QTest::newRow("edit with prefix 0") << QByteArray("555 12") << 1 << 0 << -1 << "0"
                                        << "edit" << QStringList{"0 555 12"} << 0 << "0 555 12"
                                        << QByteArray("ATDT 0 555 12;H\r\r\n") << "" << pickUp();
    // The joining blank stays even when the prefix is empty. The port way does not trim the
    // answer, so the sent bytes have two blanks: one belonging to the command, one to the number.
    QTest::newRow("edit with empty prefix") << QByteArray("555 12") << 1 << 0 << -1 << ""
                                            << "edit" << QStringList{" 555 12"} << 0 << " 555 12"
                                            << QByteArray("ATDT  555 12;H\r\r\n") << "" << pickUp();
    // The box offers the field with its label still on, and the cut runs on the answer afterwards.
    // From "9 work: 123" it takes "9 work: ", so the prefix is lost and 123 is dialled.
    QTest::newRow("edit keeps the label, the cut removes it with the prefix")
        << QByteArray("work: 123") << 1 << 0 << -1 << "9"
        << "edit" << QStringList{"9 work: 123"} << 0 << "9 work: 123"
        << QByteArray("ATDT 123;H\r\r\n") << "" << pickUp();
    // No queued answer means the box is cancelled. The number is then empty, and the telephony way
    // makes no request, as with a trailing colon.
    QTest::newRow("edit cancelled, telephony way")
        << QByteArray("555") << 1 << -1 << -1 << ""
        << "edit" << none << 0 << " 555" << QByteArray() << ""
        << "";
    // A cancelled box on the port way sends the command with an empty number. The tone setting 0
    // also makes it ATDP instead of ATDT.
    QTest::newRow("edit cancelled, port way")
        << QByteArray("555") << 1 << 0 << 0 << ""
        << "edit" << none << 0 << " 555" << QByteArray("ATDP ;H\r\r\n") << "" << pickUp();
    // A leading tilde makes the plain button open the edit box as well. The tilde itself is not
    // offered: "~555" with an empty prefix appears as " 555", and the typed 777 is what gets
    // dialled.
    QTest::newRow("leading tilde through the button")
        << QByteArray("~555") << 1 << 0 << -1 << ""
        << "button" << QStringList{"777"} << 0 << " 555" << QByteArray("ATDT 777;H\r\r\n") << ""
        << pickUp();
    // In these rows -1 selects ATDT while both 0 and 1 give ATDP, so the setting must not be read
    // as "anything but zero is tone".
    QTest::newRow("tone 1 is pulse")
        << QByteArray("555") << 1 << 0 << 1 << ""
        << "button" << none << 0 << "" << QByteArray("ATDP 555;H\r\r\n") << "" << pickUp();
    // The telephony way trims both ends of the number, unlike the port way, which passes a leading
    // blank on.
    QTest::newRow("telephony way, trimmed") << QByteArray(" 555 12 ") << 3 << -1 << -1 << ""
                                            << "dial" << none << 0 << "" << QByteArray() << "555 12"
                                            << "";
    // A call result other than 0 counts as refused. The number is still expected in the list of
    // calls, because the request was made before the result was known.
    QTest::newRow("telephony refused") << QByteArray("555") << 3 << -1 << -1 << ""
                                       << "button" << none << 1 << "" << QByteArray() << "555"
                                       << "No connection possible!";
    // As with the tone setting, 1 is not the same as -1: only the latter leads to a call request
    // here, and 1 writes to the port.
    QTest::newRow("useTapi 1 is the port way")
        << QByteArray("555") << 4 << 1 << -1 << ""
        << "button" << none << 0 << "" << QByteArray("ATDT 555;H\r\r\n") << "" << pickUp();
}

void TestContactActions::dialling() {
    QFETCH(QByteArray, tel);
    QFETCH(int, port);
    QFETCH(int, tapi);
    QFETCH(int, tone);
    QFETCH(QString, prefix);
    QFETCH(QString, way);
    QFETCH(QStringList, typed);
    QFETCH(int, callResult);
    QFETCH(QString, offered);
    QFETCH(QByteArray, sent);
    QFETCH(QString, called);
    QFETCH(QString, message);
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), annaBook(tel));
    // The columns are plain int to keep the rows short, so the values are narrowed here to the
    // types the settings use.
    f.writeSettings([&](Settings& s) {
        s.comPort = quint8(port);
        s.useTapi = qint16(tapi);
        s.toneDial = qint16(tone);
        s.dialPrefix = prefix;
    });
    f.load();
    f.platform.inputs = typed;
    f.platform.callResult = callResult;
    ContactActions* contact = f.ui.contact;
    QPushButton* button = f.ui.Frame1->Command1;
    QVERIFY(button->isEnabled());
    if (way == QLatin1String("button")) {
        QTest::mouseClick(button, Qt::LeftButton);
    } else {
        // The right button opens the phone menu on the press, without a release. The menu may take
        // a moment to appear, hence the waiting check before an entry is triggered.
        QTest::mousePress(button, Qt::RightButton);
        QTRY_VERIFY(contact->telefon->isVisible());
        (way == QLatin1String("dial") ? contact->tel_waehle : contact->tel_edit)->trigger();
        // Triggering an action from code does not close the menu it belongs to, so it has to be
        // hidden by hand.
        contact->telefon->hide();
    }

    // An empty "offered" can stand for "no box" because a real default holds at least the joining
    // blank.
    QCOMPARE(f.platform.inputBoxes.size(), offered.isEmpty() ? 0 : 1);
    if (!offered.isEmpty()) {
        QCOMPARE(f.platform.inputBoxes[0].text, QStringLiteral("Please enter number to dial!"));
        QCOMPARE(f.platform.inputBoxes[0].caption, QString::fromUtf8("Wählautomat"));
        QCOMPARE(f.platform.inputDefaults[0], offered);
    }
    QCOMPARE(f.platform.portWrites.size(), sent.isEmpty() ? 0 : 1);
    if (!sent.isEmpty()) {
        // The setting counts ports from 1 and the device names from 0: comPort 4 is expected as
        // /dev/ttyS3.
        QCOMPARE(f.platform.portWrites[0].first, QStringLiteral("/dev/ttyS%1").arg(port - 1));
        QCOMPARE(f.platform.portWrites[0].second, sent);
    }
    // Comparing the whole list also catches a call made on the port way or a second request.
    QCOMPARE(f.platform.calls, called.isEmpty() ? QStringList() : QStringList{called});
    QCOMPARE(f.platform.boxes.size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty()) {
        QCOMPARE(f.platform.boxes[0].text, message);
        QCOMPARE(f.platform.boxes[0].caption,
                 message == pickUp() ? QStringLiteral("Dialing...") : QStringLiteral("Velmora+"));
    }
}

void TestContactActions::noPortNoDialling() {
    // With no port set the button stays grey on both ways, so even the telephony way depends on a
    // chosen port.
    for (int tapi : {0, -1}) {
        WindowFixture f;
        f.writeFile(QStringLiteral("Velmora.dat"), annaBook("555"));
        f.writeSettings([&](Settings& s) { s.useTapi = qint16(tapi); });
        f.load();
        QPushButton* button = f.ui.Frame1->Command1;
        QVERIFY(!button->isEnabled());
        // A disabled button ignores both mouse buttons, so neither dialling nor the menu may start
        // from here.
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mousePress(button, Qt::RightButton);
        QVERIFY(!f.ui.contact->telefon->isVisible());
        QVERIFY(f.platform.calls.isEmpty());
        QVERIFY(f.platform.portWrites.isEmpty());
        QVERIFY(f.platform.boxes.isEmpty());
    }

    // A port the system does not give us: nothing sent, the user learns why.
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), annaBook("555"));
    f.writeSettings([](Settings& s) { s.comPort = 7; });
    f.load();
    QTest::mouseClick(f.ui.Frame1->Command1, Qt::LeftButton);
    QVERIFY(f.platform.portWrites.isEmpty());
    QCOMPARE(f.platform.boxes.size(), 1);
    // The message names the port as COM7, the number from the settings, not as a device path.
    QVERIFY(f.platform.boxes[0].text.contains(QStringLiteral("COM7")));

    WindowFixture g;
    g.writeFile(QStringLiteral("Velmora.dat"), annaBook("555"));
    g.writeSettings([](Settings& s) { s.comPort = 1; });
    g.load();
    // Makes the port fail with a system error. The message must carry that error, the port name
    // and a mention of the dialout group, which on many Linux systems controls access to serial
    // ports.
    g.platform.portError = QStringLiteral("Permission denied");
    QTest::mouseClick(g.ui.Frame1->Command1, Qt::LeftButton);
    QCOMPARE(g.platform.boxes.size(), 1);
    QVERIFY(g.platform.boxes[0].text.contains(QStringLiteral("COM1")));
    QVERIFY(g.platform.boxes[0].text.contains(QStringLiteral("Permission denied")));
    QVERIFY(g.platform.boxes[0].text.contains(QStringLiteral("dialout")));
}

void TestContactActions::emailAndHomepageFiles() {
    WindowFixture f;
    // The semicolon separates two addresses in one field; only the first has a label.
    f.writeFile(QStringLiteral("Velmora.dat"),
                annaBook("", "work: anna@example.org;other@example.org", "example.org"));
    f.writeSettings([](Settings& s) { s.internetAccess = -1; });
    f.load();
    AddressEditor* editor = f.ui.Frame1;
    QVERIFY(editor->newmail->isEnabled());
    QTest::mouseClick(editor->newmail, Qt::LeftButton);
    // Here the cut ends at the colon, so the blank after "work:" stays in the shortcut file. The
    // URL that is opened has no such blank.
    QCOMPARE(f.readFile(QStringLiteral("adrmail.url")),
             QByteArray("[InternetShortcut]\r\nURL=mailto: anna@example.org\r\n"));
    QCOMPARE(f.platform.openedUrls.value(0), QUrl(QStringLiteral("mailto:anna@example.org")));

    // Index 1 is the second address, which has no label and therefore no blank in the file.
    editor->emailcombo->setCurrentIndex(1);
    QTest::mouseClick(editor->newmail, Qt::LeftButton); // overwrites the same file
    QCOMPARE(f.readFile(QStringLiteral("adrmail.url")),
             QByteArray("[InternetShortcut]\r\nURL=mailto:other@example.org\r\n"));

    QTest::mouseClick(editor->b_homepage, Qt::LeftButton);
    QCOMPARE(f.readFile(QStringLiteral("mail.url")),
             QByteArray("[InternetShortcut]\r\nURL = example.org\r\n"));
    QCOMPARE(f.platform.openedUrls.value(2), QUrl(QStringLiteral("http://example.org")));
    // Homepage and e-mail use separate shortcut files, so opening one must leave the other as it
    // was.
    QCOMPARE(f.readFile(QStringLiteral("adrmail.url")),
             QByteArray("[InternetShortcut]\r\nURL=mailto:other@example.org\r\n"));
    QVERIFY(f.platform.boxes.isEmpty());
}

void TestContactActions::refusedAddresses_data() {
    QTest::addColumn<QByteArray>("url");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("a file") << QByteArray("file:///etc/hosts.txt")
                            << QByteArray("[InternetShortcut]\r\nURL = file:///etc/hosts.txt\r\n");
    // A homepage is not cut at its colon as an e-mail or phone number is, so "work: example.org"
    // stays whole and is then refused.
    QTest::newRow("colon kept whole")
        << QByteArray("work: example.org")
        << QByteArray("[InternetShortcut]\r\nURL = work: example.org\r\n");
}

void TestContactActions::refusedAddresses() {
    QFETCH(QByteArray, url);
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), annaBook("", "", url));
    f.writeSettings([](Settings& s) { s.internetAccess = -1; });
    f.load();
    QTest::mouseClick(f.ui.Frame1->b_homepage, Qt::LeftButton);
    // The shortcut is written even for an address that is refused; the refusal concerns only the
    // opening.
    QTEST(f.readFile(QStringLiteral("mail.url")), "written");
    QVERIFY(f.platform.openedUrls.isEmpty());
    QCOMPARE(f.platform.boxes.size(), 1);
    QVERIFY(f.platform.boxes[0].text.contains(QStringLiteral("not opened")));
}

void TestContactActions::shortcutThatCannotBeWritten() {
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), annaBook("", "a@example.org"));
    f.writeSettings([](Settings& s) { s.internetAccess = -1; });
    f.load();
    // Pointing the folder to a path that does not exist makes the write fail. It is changed after
    // load(), so the start itself is undisturbed. Opening depends on the write: without the file
    // no URL may go out.
    f.state.windowsDir = f.path(QStringLiteral("gone"));
    QTest::mouseClick(f.ui.Frame1->newmail, Qt::LeftButton);
    QVERIFY(f.platform.openedUrls.isEmpty());
    QCOMPARE(f.platform.boxes.size(), 1);
    QVERIFY(f.platform.boxes[0].text.contains(QStringLiteral("could not be written")));
}

void TestContactActions::pictureMenuStates() {
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), bytes::record({"A"}) +
                                                   entry().vn("B").bild("C:\\p\\a.jpg").bytes() +
                                                   bytes::record({kEnd}));
    f.load();
    ContactActions* contact = f.ui.contact;
    // The first entry has no picture, so the menu offers ways to assign one but nothing to show or
    // remove.
    QTest::mousePress(f.ui.Frame1->Image7, Qt::RightButton);
    QTRY_VERIFY(contact->bildmenu->isVisible());
    QCOMPARE(contact->bildview->text(), QStringLiteral("No Picture available!"));
    QVERIFY(!contact->bildview->isEnabled());
    QVERIFY(!contact->bild_antizuw->isVisible());
    QVERIFY(contact->bilddatei->isVisible());
    QVERIFY(contact->bildurl->isVisible());
    contact->bildmenu->hide();

    // List rows count from 0, so row 1 is entry B. The picture button must open the same menu, now
    // filled for that entry.
    f.ui.List1->setCurrentRow(1);
    contact->bildknopf->click();
    QTRY_VERIFY(contact->bildmenu->isVisible());
    QCOMPARE(contact->bildview->text(), QStringLiteral("Show picture:C:\\p\\a.jpg"));
    QVERIFY(contact->bildview->isEnabled());
    QVERIFY(contact->bild_antizuw->isVisible());
    contact->bildmenu->hide();
}

void TestContactActions::assignAndRemovePictures() {
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), annaBook("", "", "", "/home/u/old.png"));
    f.load();
    ContactActions* contact = f.ui.contact;
    AddressEditor* editor = f.ui.Frame1;
    // Reads the table afresh at each call, so a check sees the stored value and not an earlier
    // copy.
    auto bild = [&] { return f.state.table[1].text(Field::bild); };
    QVERIFY(editor->Image8->isVisible());
    QVERIFY(!editor->bildWWW->isVisible());

    contact->bilddatei->trigger(); // cancelled
    QCOMPARE(f.platform.fileDialogs.size(), 1);
    // The described filter first, then the pictures most people have.
    QVERIFY(f.platform.fileDialogs[0].filter.startsWith(QStringLiteral(
        "Picture (bmp;gif;jpg;tif)|*.bmp;*.gif;*.jpg;*.tif|Pictures (png;jpg;jpeg;")));
    QVERIFY(f.platform.fileDialogs[0].filter.contains(QStringLiteral("|*.png;*.jpg;*.jpeg;")));
    QVERIFY(f.platform.fileDialogs[0].mustExist);
    QCOMPARE(f.platform.fileDialogs[0].presetName, QString());
    QCOMPARE(f.platform.fileDialogs[0].mode, Platform::FileDialogMode::Open);
    QCOMPARE(bild(), QStringLiteral("/home/u/old.png"));
    QVERIFY(f.state.table.dataChanged);

    // Cleared so that the check below proves the assignment itself marks the book as changed. The
    // same reset comes before the later steps.
    f.state.table.dataChanged = false;
    f.platform.fileChoices = {QStringLiteral("/home/u/new.jpg")};
    contact->bilddatei->trigger();
    QCOMPARE(bild(), QStringLiteral("/home/u/new.jpg"));
    QCOMPARE(editor->Image8->toolTip(), QStringLiteral("/home/u/new.jpg"));
    QVERIFY(f.state.table.dataChanged);

    // A name the address file cannot hold is refused before it is assigned.
    f.platform.fileChoices = {QString::fromUtf8("/home/Łukasz/a.jpg")};
    contact->bilddatei->trigger();
    // The refused name leaves the former picture in place, and the message shows both the path and
    // the character at fault.
    QCOMPARE(bild(), QStringLiteral("/home/u/new.jpg"));
    QVERIFY(f.platform.boxes.last().text.contains(QString::fromUtf8("/home/Łukasz/a.jpg")));
    QVERIFY(f.platform.boxes.last().text.contains(QString::fromUtf8("(Ł)")));

    f.state.table.dataChanged = false;
    f.platform.inputs = {QStringLiteral("http://example.org/a.jpg")};
    contact->bildurl->trigger();
    QCOMPARE(f.platform.inputBoxes.last().text,
             QStringLiteral("Please enter URL to the picture in Internet:"));
    QCOMPARE(f.platform.inputBoxes.last().caption, QStringLiteral("Assign internet-address"));
    QCOMPARE(bild(), QStringLiteral("http://example.org/a.jpg"));
    QVERIFY(editor->Image8->isVisible());
    QVERIFY(!editor->bildWWW->isVisible()); // the label waits for the next inform
    QVERIFY(f.state.table.dataChanged);
    f.window->inform();
    QVERIFY(editor->bildWWW->isVisible());

    // Cancel in either dialog leaves the picture the entry has.
    contact->bildurl->trigger();
    contact->bilddatei->trigger();
    QCOMPARE(bild(), QStringLiteral("http://example.org/a.jpg"));
    QVERIFY(editor->Image8->isVisible());

    // OK on an empty address takes the assignment away.
    f.platform.inputs = {QStringLiteral("")};
    contact->bildurl->trigger();
    QCOMPARE(bild(), QString());
    QVERIFY(!editor->Image8->isVisible());
    // The label is still visible after the removal because no inform() has run since; the picture
    // itself is hidden at once.
    QVERIFY(editor->bildWWW->isVisible());
    QVERIFY(f.state.table.dataChanged);

    f.platform.inputs = {QStringLiteral("/x.png")};
    contact->bildurl->trigger();
    // Reset after the new assignment, so that the flag checked below can come only from the
    // removal.
    f.state.table.dataChanged = false;
    contact->bild_antizuw->trigger();
    QCOMPARE(bild(), QString());
    QVERIFY(!editor->Image8->isVisible());
    QCOMPARE(editor->Image8->toolTip(), QString());
    QVERIFY(f.state.table.dataChanged);
    f.window->neu2(); // the editor never touches the picture
    QCOMPARE(bild(), QString());
}

void TestContactActions::showPicture_data() {
    QTest::addColumn<QString>("bild");
    QTest::addColumn<QString>("opened");  // empty: nothing opened
    QTest::addColumn<QString>("message"); // a piece of the message; empty: none
    QTest::newRow("missing drive path") << "c:\\pics\\a.bmp"
                                        << ""
                                        << "Assigned file not found!";
    QTest::newRow("missing absolute path") << "@/gone.png"
                                           << ""
                                           << "Assigned file not found!";
    QTest::newRow("existing picture") << "@/photo.png"
                                      << "@/photo.png"
                                      << "";
    // The file exists and has a picture's suffix but holds a shell script, so it must be refused
    // by its content.
    QTest::newRow("existing non-picture") << "@/photo.jpg"
                                          << ""
                                          << "neither a picture";
    QTest::newRow("web address") << "example.org/a.jpg"
                                 << "http://example.org/a.jpg"
                                 << "";
    QTest::newRow("network path") << "\\\\server\\share\\a.jpg"
                                  << ""
                                  << "neither a picture";
}

void TestContactActions::showPicture() {
    QFETCH(QString, bild);
    QFETCH(QString, opened);
    QFETCH(QString, message);
    WindowFixture f;
    // "@" stands for the test's own folder.
    bild.replace(u'@', f.dir.path());
    // Both columns are expanded before the book is written, because the entry has to hold the real
    // path.
    opened.replace(u'@', f.dir.path());
    f.writeFile(QStringLiteral("photo.png"),
                QByteArray::fromHex("89504E470D0A1A0A0000000D49484452"));
    f.writeFile(QStringLiteral("photo.jpg"), "#!/bin/sh\necho not a picture\n");
    f.writeFile(QStringLiteral("Velmora.dat"), annaBook("", "", "", bild.toLatin1()));
    f.load();
    QTest::mousePress(f.ui.Frame1->Image8, Qt::LeftButton);
    if (opened.isEmpty()) {
        QVERIFY(f.platform.openedUrls.isEmpty());
    } else {
        // A local path needs fromLocalFile() to get the file scheme; QUrl(path) would have none
        // and never compare equal.
        const QUrl expected = opened.startsWith(u'/') ? QUrl::fromLocalFile(opened) : QUrl(opened);
        QCOMPARE(f.platform.openedUrls, QList<QUrl>{expected});
    }
    QCOMPARE(f.platform.boxes.size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty())
        QVERIFY(f.platform.boxes[0].text.contains(message));
}

void TestContactActions::refusedHandOffsSayWhy_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("message");
    QTest::newRow("new e-mail") << "email"
                                << "No program was found to open mailto:a@example.org.";
    QTest::newRow("homepage") << "homepage"
                              << "No program was found to open http://example.org.";
    QTest::newRow("picture") << "picture"
                             << "No program was found to show http://example.org/a.png.";
    QTest::newRow("listing") << "listing"
                             << "No program was found to show the listing";
    QTest::newRow("help") << "help"
                          << "No program was found to open the user guide.";
}

void TestContactActions::refusedHandOffsSayWhy() {
    QFETCH(QString, action);
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"),
                annaBook("555", "a@example.org", "example.org", "http://example.org/a.png"));
    f.writeSettings([](Settings& s) { s.internetAccess = -1; });
    f.writeFile(QStringLiteral("velmora-help.html"), "<p>help</p>");
    f.platform.programDir = f.dir.path();
    // The platform now turns down each URL it is handed but still records it, so a test can tell a
    // refused attempt from one never made.
    f.platform.urlsAccepted = false;
    f.load();
    const MainControls& c = f.ui;
    if (action == QLatin1String("email"))
        QTest::mouseClick(c.Frame1->newmail, Qt::LeftButton);
    else if (action == QLatin1String("homepage"))
        QTest::mouseClick(c.Frame1->b_homepage, Qt::LeftButton);
    else if (action == QLatin1String("picture"))
        c.contact->bildview->trigger();
    else if (action == QLatin1String("listing")) {
        // Queued before the trigger because printing the listing asks a question first.
        f.platform.answers = {Platform::Answer::No};
        c.menuinfoprintit->trigger();
    } else
        c.m_hilfe->trigger();
    // Exactly one attempt is expected, with no second try after the refusal.
    QCOMPARE(f.platform.openedUrls.size(), 1);
    QVERIFY(!f.platform.boxes.isEmpty());
    QFETCH(QString, message);
    // Only the start is compared since the message may go on, and the last box is used since
    // others may come before it.
    QVERIFY2(f.platform.boxes.last().text.startsWith(message),
             qPrintable(f.platform.boxes.last().text));
}

void TestContactActions::aGreyButtonSaysWhy_data() {
    // The rows have to stream qint16 values, as a plain int would not match this column.
    QTest::addColumn<qint16>("internetAccess");
    QTest::addColumn<bool>("hint");
    QTest::newRow("option off: the tip names it") << qint16(0) << true;
    QTest::newRow("option on: the described tip") << qint16(-1) << false;
}

void TestContactActions::aGreyButtonSaysWhy() {
    QFETCH(qint16, internetAccess);
    QFETCH(bool, hint);
    WindowFixture f; // the welcome entry has an e-mail address and a homepage
    f.writeSettings([internetAccess](Settings& s) { s.internetAccess = internetAccess; });
    f.load();
    for (QPushButton* button : {f.ui.Frame1->newmail, f.ui.Frame1->b_homepage}) {
        // With the option off, the buttons are grey and the tip names the option; with it on, they
        // work and the tip leaves it out.
        QCOMPARE(button->isEnabled(), !hint);
        QCOMPARE(button->toolTip().contains(QStringLiteral("\"Internet access available\"")), hint);
    }
    // The usual description must come first in both rows, so the hint is added to it and does not
    // replace it.
    QVERIFY(f.ui.Frame1->newmail->toolTip().startsWith(
        QStringLiteral("create Email using your default Email-Client")));
    // Clearing the field has to update the tip at once, without a reload. In the row with the
    // option off the hint must disappear too, because switching the option on would not help.
    f.ui.Frame1->url->clear(); // no address: grey for that, and nothing to hint at
    QVERIFY(!f.ui.Frame1->b_homepage->toolTip().contains(QStringLiteral("Internet access")));
}

// Supplies main() with an application object for the widgets. The moc file has to be included
// below the class, because a Q_OBJECT class declared in a .cpp file gets its generated code this
// way.
QTEST_MAIN(TestContactActions)
#include "tst_contact_actions.moc"
