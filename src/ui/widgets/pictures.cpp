/*
 * Paints the program's icons and window backdrops in code, so no image files are loaded. Each icon
 * function hands a lambda to drawIcon, which prepares a painter on a transparent pixmap, runs the
 * lambda and wraps the result in a QIcon. The lambdas work on a 24 by 24 grid with its origin at
 * the top left, and later shapes cover earlier ones. Nothing is cached here, so a call paints
 * afresh.
 */
#include "ui/widgets/pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace pictures {

namespace {

constexpr int kIconSize = 24;

// The pixmap has 48 by 48 pixels and the painter is scaled by 2, so draw works in units from 0 to
// 24: its point (12, 12) lands on pixel (24, 24).
QIcon drawIcon(const std::function<void(QPainter&)>& draw) {
    QPixmap pixmap(kIconSize * 2, kIconSize * 2);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(2, 2);
    draw(p);
    // Painting ends before the pixmap is changed and copied into the icon. The ratio is set only
    // now because a painter opened on a pixmap that already had it would scale by 2 itself, on top
    // of the scale above.
    p.end();
    pixmap.setDevicePixelRatio(2);
    return QIcon(pixmap);
}

void roundBadge(QPainter& p, const QColor& color) {
    // The gradient's centre lies up and left of the disc's centre (12, 12), so the badge looks lit
    // from there. Pen and brush stay set afterwards; callers choose their own before drawing the
    // sign.
    QRadialGradient fill(9, 8, 14);
    fill.setColorAt(0, color.lighter(150));
    fill.setColorAt(1, color);
    p.setPen(QPen(color.darker(160), 1));
    p.setBrush(fill);
    p.drawEllipse(QRectF(2.5, 2.5, 19, 19));
}

QPen whiteLine(qreal width) {
    return QPen(Qt::white, width, Qt::SolidLine, Qt::RoundCap);
}

} // namespace

QPixmap background(QSize size) {
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    QLinearGradient sky(0, 0, size.width() * 0.3, size.height());
    sky.setColorAt(0, QColor(0x1f, 0x3a, 0x5f));
    sky.setColorAt(1, QColor(0x0e, 0x1c, 0x2e));
    // A new pixmap's content is undefined, so the fill has to cover all of it before the
    // translucent rings go on top.
    p.fillRect(pixmap.rect(), sky);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // A few soft rings as the address book's mark.
    for (int i = 0; i < 6; ++i) {
        // These are full discs laid over each other: alpha grows from 10 to 25 while the radius
        // shrinks from 0.9 to 0.3 of the height, so the middle, under all six, is brightest.
        p.setBrush(QColor(255, 255, 255, 10 + 3 * i));
        const qreal r = size.height() * (0.9 - 0.12 * i);
        p.drawEllipse(QPointF(size.width() * 0.85, size.height() * 0.15), r, r);
    }
    return pixmap;
}

QPixmap splashBackground(QSize size) {
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    QLinearGradient fade(0, 0, 0, size.height());
    fade.setColorAt(0, QColor(0xfb, 0xf1, 0xc8));
    fade.setColorAt(0.42, QColor(0xf3, 0xe3, 0xa6));
    // The change from light to dark is squeezed between 42% and 52% of the height, which leaves
    // two nearly even areas for text.
    fade.setColorAt(0.52, QColor(0x1f, 0x3a, 0x5f));
    fade.setColorAt(1, QColor(0x0e, 0x1c, 0x2e));
    p.fillRect(pixmap.rect(), fade);
    p.setPen(QPen(QColor(0x0e, 0x1c, 0x2e), 2));
    // The two pixel pen is centred on the rectangle's edge; moving that edge in by one pixel keeps
    // the whole frame inside the pixmap.
    p.drawRect(pixmap.rect().adjusted(1, 1, -1, -1));
    return pixmap;
}

QIcon addEntry() {
    return drawIcon([](QPainter& p) {
        roundBadge(p, QColor(0x2e, 0x9d, 0x45));
        p.setPen(whiteLine(2.6));
        p.drawLine(QPointF(12, 7), QPointF(12, 17));
        p.drawLine(QPointF(7, 12), QPointF(17, 12));
    });
}

QIcon removeEntry() {
    return drawIcon([](QPainter& p) {
        roundBadge(p, QColor(0xc6, 0x3b, 0x2f));
        p.setPen(whiteLine(2.6));
        p.drawLine(QPointF(7, 12), QPointF(17, 12));
    });
}

QIcon search() {
    return drawIcon([](QPainter& p) {
        p.setPen(QPen(QColor(0xe8, 0xe8, 0xe8), 2.4));
        p.setBrush(QColor(0x9c, 0xd3, 0xff, 90));
        p.drawEllipse(QRectF(3.5, 3.5, 12, 12));
        p.setPen(QPen(QColor(0xd9, 0xa4, 0x41), 3.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(14.5, 14.5), QPointF(20.5, 20.5));
    });
}

QIcon menu() {
    return drawIcon([](QPainter& p) {
        roundBadge(p, QColor(0x3b, 0x6e, 0xc6));
        p.setPen(whiteLine(2));
        for (qreal y : {8.5, 12.0, 15.5})
            p.drawLine(QPointF(7.5, y), QPointF(16.5, y));
    });
}

QIcon exitProgram() {
    return drawIcon([](QPainter& p) {
        roundBadge(p, QColor(0x8a, 0x2a, 0x2a));
        p.setPen(whiteLine(2.2));
        // Angles count in sixteenths of a degree, anticlockwise from three o'clock. The arc runs
        // from 120 over 300 degrees to 60, leaving a gap at the top for the upright line.
        p.drawArc(QRectF(7, 7.5, 10, 10), 120 * 16, 300 * 16);
        p.drawLine(QPointF(12, 5.5), QPointF(12, 12));
    });
}

QIcon appIcon() {
    return drawIcon([](QPainter& p) {
        p.setPen(QPen(QColor(0x12, 0x24, 0x3a), 1));
        p.setBrush(QColor(0xf3, 0xe3, 0xa6));
        p.drawRoundedRect(QRectF(4.5, 2.5, 15, 19), 2, 2);
        p.setBrush(QColor(0x1f, 0x3a, 0x5f));
        p.drawEllipse(QRectF(9, 6, 6, 6));
        QPainterPath body;
        body.moveTo(7.5, 18);
        body.cubicTo(8, 13, 16, 13, 16.5, 18);
        // The path is left open at the bottom: the fill closes it by itself, but no outline is
        // drawn there.
        p.drawPath(body);
    });
}

QIcon assignPhoto() {
    return drawIcon([](QPainter& p) {
        p.setPen(QPen(QColor(0x22, 0x22, 0x22), 1.2));
        p.setBrush(QColor(0x55, 0x5f, 0x6b));
        p.drawRoundedRect(QRectF(2.5, 7.5, 19, 13), 2, 2);
        p.drawRect(QRectF(8.5, 4.5, 7, 3));
        p.setBrush(QColor(0x9c, 0xd3, 0xff));
        p.drawEllipse(QRectF(8, 9.5, 8, 8));
    });
}

QIcon viewPhoto() {
    return drawIcon([](QPainter& p) {
        p.setPen(QPen(QColor(0x6b, 0x4a, 0x1f), 1.6));
        p.setBrush(QColor(0xcf, 0xe8, 0xff));
        p.drawRect(QRectF(3, 4, 18, 16));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x3f, 0x8f, 0x3f));
        QPainterPath hill;
        // The hill keeps within 4 to 20 across and ends at 19 below, just inside the frame's 1.6
        // wide line.
        hill.moveTo(4, 19);
        hill.lineTo(10, 11);
        hill.lineTo(14, 16);
        hill.lineTo(16.5, 13);
        hill.lineTo(20, 19);
        hill.closeSubpath();
        p.drawPath(hill);
        p.setBrush(QColor(0xf2, 0xc1, 0x2e));
        p.drawEllipse(QRectF(14.5, 6, 4, 4));
    });
}

QIcon stepDays() {
    return drawIcon([](QPainter& p) {
        roundBadge(p, QColor(0xd0, 0x7a, 0x1c));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({QPointF(12, 5.5), QPointF(16.5, 10.5), QPointF(7.5, 10.5)}));
        p.drawPolygon(QPolygonF({QPointF(12, 18.5), QPointF(16.5, 13.5), QPointF(7.5, 13.5)}));
    });
}

QIcon dataFile() {
    return drawIcon([](QPainter& p) {
        p.setPen(QPen(QColor(0x6b, 0x4a, 0x1f), 1.2));
        p.setBrush(QColor(0xf2, 0xc1, 0x2e));
        QPainterPath folder;
        folder.moveTo(2.5, 6.5);
        folder.lineTo(9, 6.5);
        folder.lineTo(11, 8.5);
        folder.lineTo(21.5, 8.5);
        folder.lineTo(21.5, 19.5);
        folder.lineTo(2.5, 19.5);
        folder.closeSubpath();
        p.drawPath(folder);
        p.setPen(QPen(QColor(0x1f, 0x3a, 0x5f), 1.2));
        p.setBrush(QColor(0x3b, 0x6e, 0xc6));
        // Drawn after the folder so that the disk covers its lower right corner.
        p.drawRect(QRectF(11.5, 11.5, 8, 7));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(13, 11.5, 5, 2.5));
    });
}

QIcon telephone() {
    return drawIcon([](QPainter& p) {
        p.setPen(QPen(QColor(0x22, 0x22, 0x22), 1));
        p.setBrush(QColor(0x2e, 0x9d, 0x45));
        p.drawRoundedRect(QRectF(3.5, 10.5, 17, 10), 3, 3);
        p.drawRoundedRect(QRectF(2.5, 4.5, 19, 5), 2.5, 2.5);
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(9, 12.5, 6, 6));
    });
}

} // namespace pictures
