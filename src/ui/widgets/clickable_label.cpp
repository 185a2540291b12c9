/*
 * Makes a label work like a button: by mouse through clicked, and by keyboard through keyActivated
 * once takeKeyboardFocus() has been called.
 */
#include "ui/widgets/clickable_label.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>

void ClickableLabel::takeKeyboardFocus() {
    setFocusPolicy(Qt::TabFocus);
    // Appended, so the label's existing style is kept.
    setStyleSheet(styleSheet() + QStringLiteral("QLabel:focus { border: 1px solid #3060c0; }"));
}

void ClickableLabel::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (focusPolicy() != Qt::NoFocus) {
            Q_EMIT keyActivated();
            return;
        }
        break;
    default:
        break;
    }
    QLabel::keyPressEvent(event);
}

void ClickableLabel::contextMenuEvent(QContextMenuEvent* event) {
    // The menu key activates the label too; a right click keeps QLabel's handling.
    if (event->reason() == QContextMenuEvent::Keyboard && hasFocus()) {
        Q_EMIT keyActivated();
        return;
    }
    QLabel::contextMenuEvent(event);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    // A release outside the label is no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
    QLabel::mouseReleaseEvent(event);
}
