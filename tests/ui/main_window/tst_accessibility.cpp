// Every control a person can reach by keyboard has a name assistive tools can read, which
// says what the control is for rather than what it holds, and Tab reaches only what a
// person can see.
#include "support/bytes.h"
#include "support/record_builder.h"
#include "support/window_fixture.h"
#include "ui/birthday/gebcheck.h"
#include "ui/main_window/velmora.h"
#include "ui/options/optionen.h"
#include "ui/sort/sortieren.h"
#include "ui/sync/sync_progress_dialog.h"
#include "ui/sync/sync_window.h"

#include "ui/main_window/entry_list.h"
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

bool hasBuddyLabel(const QWidget* window, const QWidget* control) {
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (label->buddy() == control && !label->text().isEmpty())
            return true;
    }
    return false;
}

// Parts of a compound control (a combo's edit field and list, a scroll area's viewport)
// are named through the control itself.
bool isPartOfAnotherControl(const QWidget* w) {
    if (qobject_cast<const QAbstractScrollArea*>(w->parentWidget()))
        return true;
    for (const QWidget* up = w->parentWidget(); up; up = up->parentWidget()) {
        if (qobject_cast<const QComboBox*>(up))
            return true;
    }
    return w->inherits("QComboBoxListView");
}

// What a control holds, which its name must not merely repeat.
QString content(const QWidget* w) {
    if (const auto* combo = qobject_cast<const QComboBox*>(w))
        return combo->currentText();
    if (const auto* edit = qobject_cast<const QLineEdit*>(w))
        return edit->text();
    return {};
}

// The purpose a screen reader hears: on Linux an editable combo's name is its value, so
// its purpose comes from the label it is tied to.
QString heardPurpose(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    if (!a)
        return {};
    if (qobject_cast<QComboBox*>(w)) {
        for (const auto& [label, relation] : a->relations(QAccessible::Label)) {
            if (!qobject_cast<QGroupBox*>(label->object()))
                return label->text(QAccessible::Name);
        }
        return {};
    }
    return a->text(QAccessible::Name);
}

// Controls whose heard name is missing or only repeats their content.
QStringList namedByContent(QWidget* window) {
    QStringList wrong;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(window) ||
            isPartOfAnotherControl(w))
            continue;
        const QString heard = heardPurpose(w);
        if (heard.isEmpty() || (!content(w).isEmpty() && heard == content(w)))
            wrong << QStringLiteral("%1 heard as '%2'").arg(w->objectName(), heard);
    }
    return wrong;
}

// Tab through the window: every stop must be a control a person can see in it.
QStringList unseenTabStops(QWidget* window) {
    QStringList unseen;
    QWidget* first = QApplication::focusWidget();
    for (int i = 0; i < 100; ++i) {
        QTest::keyClick(window->windowHandle(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (!now || now == first)
            break;
        const QRect shown(now->mapTo(window, QPoint(0, 0)), now->size());
        if (!now->isVisible() || !window->rect().intersects(shown))
            unseen << now->objectName();
    }
    return unseen;
}

// The reachable controls of a window that nothing names.
QStringList unnamed(const QWidget* window) {
    QStringList missing;
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(window))
            continue;
        if (isPartOfAnotherControl(w))
            continue;
        const auto* button = qobject_cast<const QAbstractButton*>(w);
        const bool named = !w->accessibleName().isEmpty() ||
                           (button && !button->text().remove(u'&').isEmpty()) ||
                           hasBuddyLabel(window, w);
        if (!named)
            missing << QStringLiteral("%1 (%2)").arg(
                w->objectName(), QString::fromLatin1(w->metaObject()->className()));
    }
    return missing;
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyWindow();
    void namesSayWhatFor();
    void tabReachesOnlyWhatIsSeen();
};

void TestAccessibility::everyWindow() {
    WindowFixture f;
    f.load();
    QCOMPARE(unnamed(f.window.get()), QStringList());

    f.window->openBirthdayChecker();
    QCOMPARE(unnamed(f.window->birthdayChecker()), QStringList());

    f.ui.mnuRechtsSub1->trigger();
    QCOMPARE(unnamed(f.window->findChild<Optionen*>()), QStringList());

    sortieren sort(f.state, *f.window);
    QCOMPARE(unnamed(&sort), QStringList());

    SyncWindow sync(f.state, *f.window);
    QCOMPARE(unnamed(&sync), QStringList());
    SyncProgressDialog progress(&sync);
    QCOMPARE(unnamed(&progress.dialog), QStringList());
}

void TestAccessibility::namesSayWhatFor() {
    WindowFixture f;
    // Values in every field, so a name that is only the value shows.
    f.writeFile(QStringLiteral("Velmora.dat"),
                bytes::record({"Anna", "Berg", "555", "16.12.1990", "Bonn", "Weg 1", "DE", "info",
                               "a@example.org", "example.org"}) +
                    bytes::endMark());
    f.loadActive();
    QCOMPARE(namedByContent(f.window.get()), QStringList());
    f.ui.mnuRechtsSub1->trigger();
    QCOMPARE(namedByContent(f.window->findChild<Optionen*>()), QStringList());
    SyncWindow sync(f.state, *f.window);
    sync.server->setText(QStringLiteral("https://dav.example.org"));
    sync.user->setText(QStringLiteral("ann"));
    QCOMPARE(namedByContent(&sync), QStringList());
    // A group inside a group is announced by its own caption.
    for (const char* name : {"modemk", "anschluss", "Frame2"}) {
        auto* group = f.window->findChild<QGroupBox*>(QString::fromLatin1(name));
        QVERIFY(group);
        QCOMPARE(QAccessible::queryAccessibleInterface(group)->text(QAccessible::Name),
                 group->title());
    }
}

void TestAccessibility::tabReachesOnlyWhatIsSeen() {
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"),
                entry().vn("Anna").bild("/pics/a.png").bytes() + bytes::endMark());
    f.loadActive();
    f.ui.List1->setFocus();
    QCOMPARE(unseenTabStops(f.window.get()), QStringList());
    f.window->openBirthdayChecker();
    gebcheck* checker = f.window->birthdayChecker();
    QApplication::setActiveWindow(checker);
    QTRY_VERIFY(checker->isActiveWindow());
    QCOMPARE(unseenTabStops(checker), QStringList());
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
