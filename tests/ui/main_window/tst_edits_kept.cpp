// Whatever a person changes in the editor reaches the data file, however the change was
// made. Keys and mouse clicks go to the window, which routes them as a desktop does.

#include "core/data/data_file.h"
#include "support/bytes.h"
#include "support/view_rows.h"
#include "support/window_fixture.h"
#include "ui/birthday/gebcheck.h"
#include "ui/contact/contact_actions.h"
#include "ui/editor/address_editor.h"
#include "ui/editor/multi_value_combo.h"
#include "ui/main_window/velmora.h"
#include "ui/sort/sortieren.h"
#include "ui/widgets/clickable_label.h"

#include "ui/main_window/entry_list.h"
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QTreeView>

namespace {

const QString kData = QStringLiteral("Velmora.dat");

// Events sent to this handle are routed by Qt to the widget under the pointer or with the focus.
// The handle is null until the widget's window has a native window.
QWindow* windowOf(QWidget* widget) {
    return widget->window()->windowHandle();
}

// Where a person points to reach a control's text: its start, or its middle.
QPoint textStart(QWidget* control) {
    // A combo's text is in its inner line edit, whose left edge need not be that of the combo.
    if (auto* combo = qobject_cast<QComboBox*>(control))
        control = combo->lineEdit();
    // The text of a plain text edit is drawn in its viewport, inside the frame.
    if (auto* text = qobject_cast<QPlainTextEdit*>(control))
        control = text->viewport();
    // Eight pixels in and at most eight down. A field 12 high is hit at 6, its middle, while the
    // tall information box is still hit on its first line.
    return control->mapTo(control->window(), QPoint(8, std::min(8, control->height() / 2)));
}

QPoint middle(QWidget* control) {
    return control->mapTo(control->window(), control->rect().center());
}

void click(QWidget* control, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(windowOf(control), button, {}, middle(control));
}

// Picks an entry of an open popup menu with the mouse.
void choose(QAction* action) {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY2(menu, "no menu open");
    // Makes sure that the open menu is the one holding this action, because the rectangle asked
    // for below means something only in that menu.
    QVERIFY(menu->actions().contains(action));
    QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {},
                      menu->actionGeometry(action).center());
}

// The entry of the open context menu that reads label.
QAction* contextAction(const QString& label) {
    QWidget* menu = QApplication::activePopupWidget();
    if (!menu)
        return nullptr;
    for (QAction* action : menu->actions()) {
        // Drops the shortcut after the tab and the mnemonic mark, so an entry "&Paste\tCtrl+V" is
        // found as "Paste".
        if (action->text().section(u'\t', 0, 0).remove(u'&') == label)
            return action;
    }
    return nullptr;
}

// Runs act on the modal dialog of type T as soon as it is open.
template <typename T> void whenModal(const std::function<void(T&)>& act) {
    // Must be called before the step that opens the dialog. That step does not return while the
    // dialog is open, so the timer runs from the dialog's own event loop. It lives on the heap
    // because this function has returned by then.
    auto* poll = new QTimer;
    // Both are captured by value, since the locals they come from are gone when the timer fires.
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            // Stopped before act runs, because act may spin the event loop and a further tick
            // would handle the dialog twice. It is deleted later and not at once, as this code is
            // still running inside the timer's signal.
            poll->deleteLater();
            poll->stop();
            act(*dialog);
        }
    });
    poll->start(5);
}

// Reads the file into a fresh table, so the tests compare what is on disk and not what the window
// still has in memory.
AddressTable readBack(const WindowFixture& f) {
    AddressTable table;
    readAddressFile(f.path(kData), table);
    return table;
}

// Maps a control's object name to the record member it edits. The two combos are named differently
// from their fields and are mapped by hand.
QString AddressRecord::*recordField(const QString& control) {
    if (control == QLatin1String("telcombo"))
        return &AddressRecord::tel;
    if (control == QLatin1String("emailcombo"))
        return &AddressRecord::email;
    // The order has to match AddressRecord::fields, as only the position is used: "ort" is at 4
    // and takes fields[4]. "tel" and "email" keep their places so that the later names line up. A
    // name not in the list would give index -1, so pass only known controls.
    const QStringList names = {"vn",  "nn",   "tel",  "geb",   "ort",
                               "str", "land", "info", "email", "url"};
    return AddressRecord::fields[names.indexOf(control)];
}

// Three entries A, B, C; every field of A holds "old", B has its birthday today.
QByteArray threeEntries() {
    return bytes::record({"old", "old", "old", "old", "old", "old", "old", "old", "old", "old"}) +
           bytes::record({"B", "", "1", "16.12.1990"}) + bytes::record({"C", "", "2"}) +
           bytes::endMark();
}

} // namespace

// Each slot ending in _data supplies the rows for the slot of the same name, which then runs once
// per row.
class TestEditsKept : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyEditReachesTheFile_data();
    void everyEditReachesTheFile();
    void pendingComboEditSurvives_data();
    void pendingComboEditSurvives();
    void removeEndsPendingMove();
    void shownEntryStoredByteForByte();
    void refusedCharactersAndHint_data();
    void refusedCharactersAndHint();
};

void TestEditsKept::everyEditReachesTheFile_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("result");
    const QStringList controls = {"vn",  "nn",  "str",  "ort",      "land",
                                  "url", "geb", "info", "telcombo", "emailcombo"};
    // Each action starts with the whole word "old" selected, so the second value is the full text
    // expected afterwards. The test branches on the first value, so a new action needs a branch
    // there too. Ten controls and eleven actions make 110 rows.
    const QList<QPair<QString, QString>> actions = {
        {"typed", "new"},
        {"Ctrl+V", "new"},
        {"Shift+Insert", "new"},
        {"context menu Paste", "new"},
        {"Ctrl+X", ""},
        {"Shift+Delete", ""},
        {"context menu Delete", ""},
        {"Delete", ""},
        {"Backspace", ""},
        {"input method", QString::fromUtf8("né")},
        {"dead key", QString::fromUtf8("é")},
    };
    for (const QString& control : controls) {
        for (const auto& [action, result] : actions)
            QTest::addRow("%s, %s", qPrintable(control), qPrintable(action))
                << control << action << result;
    }
}

void TestEditsKept::everyEditReachesTheFile() {
    QFETCH(QString, control);
    QFETCH(QString, action);
    WindowFixture f;
    f.writeFile(kData, threeEntries());
    f.loadActive();
    // Filled for the paste actions. The cutting ones may overwrite it, which does no harm because
    // the result is read from the file.
    QApplication::clipboard()->setText(QStringLiteral("new"));
    QWindow* window = f.window->windowHandle();
    auto* widget = f.ui.Frame1->findChild<QWidget*>(control);
    QVERIFY(widget);

    // A double click selects the word "old", as a person selects with the mouse.
    QTest::mouseDClick(window, Qt::LeftButton, {}, textStart(widget));
    // A compound control may pass the focus on to a proxy, so either of the two is accepted.
    QVERIFY(QApplication::focusWidget() == widget ||
            QApplication::focusWidget() == widget->focusProxy());
    // Clicking and selecting must not count as a change. Otherwise the check after the action
    // would prove nothing.
    QVERIFY(!f.state.table.dataChanged);

    if (action == QLatin1String("typed")) {
        typeKeys(window, QStringLiteral("new"));
    } else if (action == QLatin1String("Ctrl+V")) {
        QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
    } else if (action == QLatin1String("Shift+Insert")) {
        QTest::keyClick(window, Qt::Key_Insert, Qt::ShiftModifier);
    } else if (action == QLatin1String("Ctrl+X")) {
        QTest::keyClick(window, Qt::Key_X, Qt::ControlModifier);
    } else if (action == QLatin1String("Shift+Delete")) {
        QTest::keyClick(window, Qt::Key_Delete, Qt::ShiftModifier);
    } else if (action == QLatin1String("Delete")) {
        QTest::keyClick(window, Qt::Key_Delete);
    } else if (action == QLatin1String("Backspace")) {
        QTest::keyClick(window, Qt::Key_Backspace);
    } else if (action.startsWith(QLatin1String("context menu"))) {
        QTest::mouseClick(window, Qt::RightButton, {}, textStart(widget));
        // Everything from the third word on is the label: "context menu Paste" gives "Paste".
        QAction* entry = contextAction(action.section(u' ', 2));
        QVERIFY(entry);
        choose(entry);
    } else if (action == QLatin1String("input method")) {
        // An unfinished "n" is shown first and then replaced by the committed text. The field must
        // end as "né", without the "n" of the composition left in front.
        QInputMethodEvent composing(QStringLiteral("n"), {});
        QApplication::sendEvent(QApplication::focusWidget(), &composing);
        QInputMethodEvent commit;
        commit.setCommitString(QString::fromUtf8("né"));
        QApplication::sendEvent(QApplication::focusWidget(), &commit);
    } else if (action == QLatin1String("dead key")) {
        // The accent key brings no text of its own. The composed letter arrives with the next key,
        // whose text differs from its key code.
        QTest::sendKeyEvent(QTest::KeyAction::Click, window, Qt::Key_Dead_Acute, QString(),
                            Qt::NoModifier);
        QTest::sendKeyEvent(QTest::KeyAction::Click, window, Qt::Key_E, QString::fromUtf8("é"),
                            Qt::NoModifier);
    }
    // The edit itself has to set the mark, before any focus change. This holds for the combos too,
    // although their text reaches the table later.
    QVERIFY(f.state.table.dataChanged);

    click(f.ui.Image5); // exit; the picture button takes no focus
    QCOMPARE(f.platform.exitCode, std::optional<int>(0));
    const AddressTable back = readBack(f);
    QCOMPARE(back.count, 3);
    QTEST(back[1].toRecord().*recordField(control), "result");
}

void TestEditsKept::pendingComboEditSurvives_data() {
    QTest::addColumn<QString>("action");
    // Each of these leaves the entry, reloads the editor or writes the file while the number is
    // still in the combo, and so could lose it.
    for (const char* action : {"add", "remove answered No", "search hit", "list click", "sort",
                               "picture menu", "checker row click", "Save data", "exit"})
        QTest::newRow(action) << QString::fromLatin1(action);
}

void TestEditsKept::pendingComboEditSurvives() {
    QFETCH(QString, action);
    WindowFixture f;
    f.writeFile(kData, threeEntries());
    f.loadActive();
    Velmora& w = *f.window;
    const MainControls& c = f.ui;
    QWindow* window = w.windowHandle();
    gebcheck* checker = nullptr;
    // The checker is opened before the typing, so that opening it cannot be what stores the
    // number. The main window is then made active again to receive the keys.
    if (action == QLatin1String("checker row click")) {
        c.b_gebcheck->trigger();
        checker = w.birthdayChecker();
        QVERIFY(checker);
        QApplication::setActiveWindow(&w);
    }

    // A new phone number for A, still only in the combo.
    QTest::mouseDClick(window, Qt::LeftButton, {}, textStart(c.Frame1->telcombo));
    typeKeys(window, QStringLiteral("555"));
    // Proves that the number is still pending. If it were already in the table, the actions below
    // would test nothing.
    QCOMPARE(f.state.table[1].text(Field::tel), QStringLiteral("old"));

    if (action == QLatin1String("add")) {
        click(c.Image2);
    } else if (action == QLatin1String("remove answered No")) {
        // The entry stays, and with it the number typed into it.
        f.platform.answers = {Platform::Answer::No};
        click(c.Image3);
    } else if (action == QLatin1String("search hit")) {
        // The queued text answers the search prompt. "C" is the third entry, so the hit moves the
        // editor away from A.
        f.platform.inputs = {QStringLiteral("C")};
        click(c.Image4);
        QCOMPARE(f.state.table.current, 3);
    } else if (action == QLatin1String("list click")) {
        QTest::mouseClick(window, Qt::LeftButton, {},
                          c.List1->viewport()->mapTo(&w, c.List1->lineRect(1).center()));
        QCOMPARE(f.state.table.current, 2);
    } else if (action == QLatin1String("sort")) {
        // Set up before the menu is opened, because choosing the sort entry blocks until its
        // dialog is closed. Return accepts the dialog as it stands.
        whenModal<sortieren>(
            [](sortieren& dialog) { QTest::keyClick(dialog.windowHandle(), Qt::Key_Return); });
        QTest::mouseClick(window, Qt::LeftButton, {}, middle(c.Image6));
        choose(c.m_sort);
    } else if (action == QLatin1String("picture menu")) {
        f.platform.inputs = {QStringLiteral("http://example.org/a.png")};
        QTest::mouseClick(window, Qt::LeftButton, {}, middle(c.Frame1->Image7));
        choose(c.contact->bildurl);
        // The picture goes into the table at once. Showing it must not put the old phone number
        // back into the combo.
        QCOMPARE(f.state.table[1].text(Field::bild), QStringLiteral("http://example.org/a.png"));
    } else if (action == QLatin1String("checker row click")) {
        // The first row of the checker is B, the entry with the birthday, so the click moves the
        // editor to entry 2.
        QTest::mouseClick(checker->ListView1->viewport(), Qt::LeftButton, {},
                          rowCentre(checker->ListView1, 0));
        QCOMPARE(f.state.table.current, 2);
    } else if (action == QLatin1String("Save data")) {
        QTest::mouseClick(window, Qt::LeftButton, {}, middle(c.Image6));
        choose(c.menu_speichern);
        // Checked before exit, because exit would store the number as well and hide a save that
        // missed it.
        QCOMPARE(readBack(f)[1].text(Field::tel), QStringLiteral("555"));
    }
    // A menu still open would take the click on exit that follows.
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    // After "Save data" everything is on disk, so the mark may be gone. In all other cases it must
    // be set.
    QVERIFY(f.state.table.dataChanged || action == QLatin1String("Save data"));

    click(c.Image5);
    QCOMPARE(f.platform.exitCode, std::optional<int>(0));
    const AddressTable back = readBack(f);
    // The comparison counts as 1 for "add", which gives four entries, and as 0 otherwise, which
    // gives three.
    QCOMPARE(back.count, 3 + (action == QLatin1String("add")));
    // Sorting can move A, so it is looked up by its first name "old". Entries count from 1, and
    // the loop stops at the last one at the latest, which keeps the index in range.
    int a = 1;
    while (a < back.count && back[a].text(Field::vn) != QLatin1String("old"))
        ++a;
    QCOMPARE(back[a].text(Field::tel), QStringLiteral("555"));
}

void TestEditsKept::removeEndsPendingMove() {
    WindowFixture f;
    f.writeFile(kData, threeEntries());
    f.loadActive();
    Velmora& w = *f.window;
    const MainControls& c = f.ui;
    QWindow* window = w.windowHandle();
    // Takes a list row counted from 0, while the table counts from 1: row(1) is entry 2.
    const auto row = [&](int r) {
        return c.List1->viewport()->mapTo(&w, c.List1->lineRect(r).center());
    };
    QTest::mouseClick(window, Qt::LeftButton, {}, row(1)); // B
    QTest::mouseClick(window, Qt::RightButton, {}, row(1));
    choose(c.m_verschieben);
    // The entry number of the one being moved. Zero means that no move is pending.
    QCOMPARE(w.pendingMoveSource(), 2);
    f.platform.answers = {Platform::Answer::Yes};
    click(c.Image3); // B goes; C takes its place
    QCOMPARE(w.pendingMoveSource(), 0);
    QCOMPARE(c.List1->viewport()->cursor().shape(), Qt::ArrowCursor);
    // During a move this click would choose the target. With the move ended it must only select
    // the first entry, so the order below stays "old", C.
    QTest::mouseClick(window, Qt::LeftButton, {}, row(0));
    QCOMPARE(f.state.table.count, 2);
    QCOMPARE(f.state.table[1].text(Field::vn), QStringLiteral("old"));
    QCOMPARE(f.state.table[2].text(Field::vn), QStringLiteral("C"));
    QCOMPARE(f.state.table.current, 1);
}

void TestEditsKept::shownEntryStoredByteForByte() {
    // A no-break space, a lone CR, a lone LF and a field longer than the editor's limit.
    const QByteArray info = "a\xA0"
                            "b\rc\nd\r\ne";
    const QByteArray longText(40000, 'x');
    // The phone text "1;;2;" has an empty part and a trailing separator. A combo that split it and
    // joined it again could drop them, so it is a good probe for needless rewriting.
    const QByteArray entry =
        bytes::record({"A\xA0Z", "", "1;;2;", "", "", "", "", info, "", longText});
    // The file does not end with the plain end mark but with a record that has terminatorText as
    // its first name and other fields filled. Those extra bytes have to be kept as well.
    const QByteArray file =
        entry + bytes::record({"B"}) +
        bytes::record({terminatorText, "", "1;;2;", "", "", "", "", info, "", longText});
    WindowFixture f;
    f.writeFile(kData, file);
    f.loadActive();
    // A copy taken before the editor is touched, for comparison after the visit to B.
    const AddressRecord before = f.state.table[1].toRecord();
    QCOMPARE(before.url.size(), 40000);
    QCOMPARE(f.ui.Frame1->url->text().size(), 40000); // shown whole

    // Through the editor and the combos, then away to B and back.
    QWindow* window = f.window->windowHandle();
    // Each click moves the focus into one control and out of the one before, which is when an
    // editor would store its text. Nothing is typed, so nothing may change.
    for (QWidget* control : std::initializer_list<QWidget*>{
             f.ui.Frame1->info, f.ui.Frame1->telcombo, f.ui.Frame1->url})
        QTest::mouseClick(window, Qt::LeftButton, {}, textStart(control));
    QTest::mouseClick(
        window, Qt::LeftButton, {},
        f.ui.List1->viewport()->mapTo(f.window.get(), f.ui.List1->lineRect(1).center()));
    QCOMPARE(f.state.table.current, 2);
    QVERIFY(f.state.table[1] == before);
    QVERIFY(!f.state.table.dataChanged);
    click(f.ui.Image5);
    // Whether exit writes the file again or leaves it, every byte must be as before.
    QCOMPARE(f.readFile(kData), file);
}

void TestEditsKept::refusedCharactersAndHint_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("hint");
    const auto u = [](const char* s) { return QString::fromUtf8(s); };
    const QString prefix =
        u("The address file holds only Western European characters (Windows-1252): ");
    QTest::newRow("letter spelt plain")
        << "vn" << u("Łukasz") << u("Lukasz") << prefix + u("typed Ł as L.");
    // Only letters that Windows-1252 lacks are replaced: á is part of it and stays, while ř and ő
    // lose their accents.
    QTest::newRow("accents in the family name")
        << "nn" << u("Dvořák Erdős") << u("Dvorák Erdos") << prefix + u("typed ř as r, ő as o.");
    // Both kinds of refusal in one hint. What was left out is named first, then what was respelt,
    // with a semicolon between them.
    QTest::newRow("Cyrillic and emoji in the information")
        << "info" << u("Дa😀") << u("Da") << prefix + u("😀 left out; typed Д as D.");
    QTest::newRow("phone combo") << "telcombo" << u("１２") << u("12")
                                 << prefix + u("typed １ as 1, ２ as 2.");
    // The euro sign and the German quotation marks are in Windows-1252 too. The empty hint means
    // that no signal is expected.
    QTest::newRow("Western letters pass")
        << "str" << u("Straße € „x“") << u("Straße € „x“") << QString();
}

void TestEditsKept::refusedCharactersAndHint() {
    QFETCH(QString, control);
    QFETCH(QString, typed);
    // No data file is prepared here, so the one read back at the end is the one that exit wrote.
    WindowFixture f;
    f.loadActive();
    QWindow* window = f.window->windowHandle();
    auto* widget = f.ui.Frame1->findChild<QWidget*>(control);
    QVERIFY(widget);
    QStringList hints;
    connect(f.ui.Frame1, &AddressEditor::charactersRefused, this,
            [&](const QString& hint) { hints << hint; });
    QTest::mouseClick(window, Qt::LeftButton, {}, textStart(widget));
    // Selects what the field already holds, so that the new text replaces it.
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    if (control == QLatin1String("info")) {
        // Pasted as a whole, so the hint names every character at once.
        QApplication::clipboard()->setText(typed);
        QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
    } else {
        // Commits the whole text in one event, as an input method does, because letters such as Ł
        // need not have a key of their own.
        QInputMethodEvent commit;
        commit.setCommitString(typed);
        QApplication::sendEvent(QApplication::focusWidget(), &commit);
    }
    QFETCH(QString, hint);
    // An empty list counts as an empty hint, which covers the row where nothing is refused.
    // Otherwise the last hint is the one that counts.
    QCOMPARE(hints.isEmpty() ? QString() : hints.last(), hint);
    // The tooltip may appear a little after the signal, so the check is repeated for a while.
    if (!hint.isEmpty())
        QTRY_COMPARE(QToolTip::text(), hint);
    click(f.ui.Image5);
    QTEST(readBack(f)[1].toRecord().*recordField(control), "stored");
}

QTEST_MAIN(TestEditsKept)
#include "tst_edits_kept.moc"
