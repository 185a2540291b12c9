#pragma once

#include <QSize>

class QApplication;
class QWidget;

// Gives a window its fixed size. On X11 the window manager is told the size is fixed (no
// maximize, no resize). On Wayland the title bar is the program's own (Qt draws it) and
// offers to maximize whatever the window says; the compositor then configures the window
// to the whole screen, and a window that will not take a size it was configured to is a
// protocol error that ends the program, losing what was typed. There the window is no
// smaller than its size and takes any larger one it is given, its contents in their places,
// and then asks for its maximized state to be taken back: it comes back to its size.
void fixWindowSize(QWidget& window, QSize size);

// The same for every window whose size Qt fixes itself (message boxes, dialogs whose layout
// fixes their size): on Wayland, once shown, such a window takes a larger size it is
// configured to, and a maximized state is taken back. Nothing happens on other platforms.
void guardFixedSizes(QApplication& app);

// A window the person may not minimise: its hints already say so, but a window manager
// that offers it anyway (openbox does for every window) gets the window back at once, so
// that a minimised modal dialog never leaves the program blocked with nothing to return to.
void refuseMinimize(QWidget& window);
