#pragma once

#include <QFont>
#include <QFontMetrics>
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

// font, made smaller where its lines would be taller than height: for a text whose place
// is fixed that follows the desktop's font otherwise.
inline QFont fittedToHeight(QFont font, int height) {
    while (QFontMetrics(font).height() > height && font.pointSizeF() > 6)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    return font;
}

// Dark text for what stands on one of the program's own light backgrounds, whatever the
// desktop's theme: a dark theme's light text would vanish on them. Greyed text stays grey.
inline void setDarkText(QWidget& widget) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x6d, 0x6d, 0x6d));
    widget.setPalette(palette);
}

// A window's own background colour (a light one), with the text colours that go with it.
inline void setBackground(QWidget& window, const QColor& colour) {
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, colour);
    window.setPalette(palette);
    setDarkText(window);
}
