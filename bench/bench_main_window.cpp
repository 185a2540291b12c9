// The main window with a full table: filling the list, selecting, typing.
#include "bench_util.h"
#include "core/program/about_text.h"
#include "core/program/update_form.h"
#include "sample_table.h"
#include "support/main_controls.h"
#include "ui/editor/address_editor.h"
#include "ui/main_window/velmora.h"

#include "ui/platform/qt_platform.h"

#include "ui/main_window/entry_list.h"
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <cstdio>

namespace {

// Sends both events straight to the widget and returns once they are handled, so a timer around it
// sees the whole cost. The key code stays Key_A for every character, because a line edit inserts
// the event's text and not its key.
void typeCharacter(QWidget* target, QChar c) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(c));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QString(c));
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

} // namespace

void benchMainWindow() {
    QtPlatform platform;
    UpdateForm state(platform);
    state.settings = defaultSettings(QStringLiteral("/nonexistent"));
    fillSampleTable(state.table, AddressTable::capacity);
    Velmora window(state);
    const MainControls c = controlsOf(window);
    window.setWindowTitle(QStringLiteral("Velmora+ ") + programVersion());
    window.show();
    // Lets the first layout and paint happen here, outside the figures below.
    QApplication::processEvents();

    const double fill = bestOfMs(5, [&] {
        window.fillList();
        // repaint() paints before it returns; update() would only queue the paint, and it would
        // fall outside the timing.
        c.List1->viewport()->repaint();
    });
    reportBudget(QStringLiteral("fillList with its first paint"), fill, 50.0);

    constexpr int selections = 2000;
    int row = 0;
    const double select = bestOfMs(3,
                                   [&] {
                                       for (int i = 0; i < selections; ++i) {
                                           // 7919 shares no factor with 32000, so the rows jump
                                           // about and none comes twice in the 6000 selections of
                                           // the three runs: 7919, 15838, 23757, 31676, 7595 and
                                           // so on.
                                           row = (row + 7919) % AddressTable::capacity;
                                           c.List1->setCurrentRow(row);
                                       }
                                   }) /
                          selections;
    reportBudget(QStringLiteral("selecting another entry (inform, statbar)"), select, 2.0);

    constexpr int characters = 2000;
    QLineEdit* vn = c.Frame1->vn;
    vn->setFocus();
    const double typing = bestOfMs(3,
                                   [&] {
                                       for (int i = 0; i < characters; ++i)
                                           typeCharacter(vn, QChar(u'a' + i % 26));
                                       // Each run starts with an empty field; the clearing is
                                       // timed too and spread over the 2000 characters.
                                       vn->clear();
                                   }) /
                          characters;
    reportBudget(QStringLiteral("a character typed into the first name"), typing, 1.0);
}
