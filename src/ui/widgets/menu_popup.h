#pragma once

class QMenu;
class QWidget;

// Opens a popup menu where the person is: at the mouse pointer for a click, under the
// control for a key (the menu key, Shift+F10, Space on a picture button).
void popUpMenu(QMenu& menu, const QWidget& control, bool byKeyboard);

// Shift+F10 in window asks the focused control for its context menu, as the menu key does.
void addContextMenuKey(QWidget& window);
