#pragma once

#include <QFont>

// The fonts of the windows: a small sans serif for controls, Times for captions.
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
