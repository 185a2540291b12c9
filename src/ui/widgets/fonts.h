#pragma once

#include <QFont>
#include <QWidget>

// The look of the windows: a small sans serif for controls, Times for captions, and
// each window's background colour.
inline QFont controlFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(8.25);
    return font;
}

inline QFont timesNewRoman(qreal pointSize, bool bold) {
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

// A window's own background colour.
inline void setBackground(QWidget& window, const QColor& colour) {
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, colour);
    window.setPalette(palette);
}
