#pragma once

#include <QLabel>

// A label or picture that reports a click of the left mouse button, and, when it takes
// the focus, Space, Enter or the menu key.
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    // Lets the keyboard reach it with Tab and shows where the focus is.
    void takeKeyboardFocus();

Q_SIGNALS:
    void clicked();
    void keyActivated();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};
