/*
 * Lays a picture and two text labels on a small frameless window and starts a timer as soon as it
 * is made. Clicks and the end of the count go out as signals; what follows from them is left to
 * the owner.
 */
#include "ui/main_window/starty.h"

#include "core/program/about_text.h"
#include "ui/widgets/clickable_label.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/pictures.h"
#include "ui/widgets/twips.h"

#include <QFont>
#include <QScreen>

starty::starty(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint), Image1(new ClickableLabel(this)),
      v(new ClickableLabel(this)), stat(new ClickableLabel(this)), Timer1(new QTimer(this)) {
    setObjectName(QStringLiteral("starty"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twips(3885), twips(2280));
    setAccessibleName(QStringLiteral("Velmora+"));

    Image1->setObjectName(QStringLiteral("Image1"));
    // The picture fills the window and was made before the other labels, so it lies beneath them
    // and shows through their transparent backgrounds.
    Image1->setGeometry(rect());
    Image1->setPixmap(pictures::splashBackground(size()));
    Image1->setScaledContents(true);

    v->setObjectName(QStringLiteral("v"));
    v->setFont(timesNewRoman(15.75, true));
    v->setAlignment(Qt::AlignCenter);
    v->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
    v->setGeometry(twips(300), twips(450), twips(3285), twips(480));

    stat->setObjectName(QStringLiteral("stat"));
    stat->setFont(timesNewRoman(20.25, false));
    stat->setAlignment(Qt::AlignCenter);
    stat->setStyleSheet(QStringLiteral("color: #ffff00; background: transparent;"));
    stat->setGeometry(twips(120), twips(1320), twips(3645), twips(600));

    v->setText(tr("Version ") + programVersion());

    for (ClickableLabel* label : {Image1, v, stat})
        connect(label, &ClickableLabel::clicked, this, &starty::aboutRequested);

    Timer1->setObjectName(QStringLiteral("Timer1"));
    // One timeUp for one count; restartTimer begins a new one.
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &starty::timeUp);
    Timer1->start(startInterval);
}

void starty::restartTimer(int milliseconds) {
    Timer1->start(milliseconds);
}

void starty::placeOnScreen() {
    const QScreen* screen = this->screen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    // area.x() counts for a screen that does not begin at 0. On a screen 1920 wide at 0, a window
    // 260 wide gets x = 960 - 130 = 830.
    move(area.x() + area.width() / 2 - width() / 2, area.y() + twips(50));
}
