#pragma once

#include <QLineEdit>

// A field shows the part of its text around the caret, which setText() puts at the end: a
// text wider than the field then shows its end (a phone number's comment, not the number).
// Such a text is shown from its start; a short one keeps the caret at its end, for typing on.
inline void showStart(QLineEdit& field) {
    const int room = field.contentsRect().width() - 2 * field.textMargins().left() - 8;
    if (field.fontMetrics().horizontalAdvance(field.text()) > room)
        field.setCursorPosition(0);
}
