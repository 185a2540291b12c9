#pragma once

#include <QTimer>
#include <QWidget>

class ClickableLabel;

// The splash window: the version and a status line on the program's picture. It
// counts from the moment it is made; when the count ends it asks to be closed.
class starty : public QWidget {
    Q_OBJECT
public:
    static constexpr int startInterval = 3000;
    static constexpr int infoInterval = 8000;

    explicit starty(QWidget* owner);

    // Restarts the count with a new interval.
    void restartTimer(int milliseconds);

    // Top 50 twips, centred across the screen.
    void placeOnScreen();

    ClickableLabel* Image1;
    ClickableLabel* v;
    ClickableLabel* stat;
    QTimer* Timer1;

Q_SIGNALS:
    void aboutRequested();
    void timeUp();
};
