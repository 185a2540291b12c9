// Every control a person can reach by keyboard has a name assistive tools can read.
#include "birthday/gebcheck.h"
#include "main_window/velmora.h"
#include "options/optionen.h"
#include "sort/sortieren.h"
#include "support/window_fixture.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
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
            missing << QStringLiteral("%1 (%2)").arg(w->objectName(),
                                                     QString::fromLatin1(w->metaObject()->className()));
    }
    return missing;
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyWindow();
};

void TestAccessibility::everyWindow() {
    WindowFixture f;
    f.load();
    QCOMPARE(unnamed(f.window.get()), QStringList());

    f.window->openBirthdayChecker();
    QCOMPARE(unnamed(f.window->birthdayChecker()), QStringList());

    f.window->mnuRechtsSub1->trigger();
    QCOMPARE(unnamed(f.window->findChild<Optionen*>()), QStringList());

    sortieren sort(f.state, *f.window);
    QCOMPARE(unnamed(&sort), QStringList());
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
