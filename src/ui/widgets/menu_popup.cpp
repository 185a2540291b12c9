/*
 * Opens menus beside the pointer or control, and turns Shift+F10 into the context menu event that
 * the menu key would send to the focused widget.
 */
#include "ui/widgets/menu_popup.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QMenu>
#include <QShortcut>

void popUpMenu(QMenu& menu, const QWidget& control, bool byKeyboard) {
    menu.popup(byKeyboard ? control.mapToGlobal(QPoint(0, control.height())) : QCursor::pos());
}

void addContextMenuKey(QWidget& window) {
    auto* key = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), &window);
    QObject::connect(key, &QShortcut::activated, &window, [] {
        QWidget* focus = QApplication::focusWidget();
        if (!focus)
            return;
        // The event needs the widget's middle twice, in its own coordinates and in the screen's.
        const QPoint at(focus->width() / 2, focus->height() / 2);
        QContextMenuEvent event(QContextMenuEvent::Keyboard, at, focus->mapToGlobal(at));
        QApplication::sendEvent(focus, &event);
    });
}
