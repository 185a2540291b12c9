#include "ui/widgets/fixed_size.h"

#include <QGuiApplication>
#include <QWidget>

void fixWindowSize(QWidget& window, QSize size) {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        window.setFixedSize(size);
        return;
    }
    // No smaller than its contents, and any larger size a compositor configures is taken:
    // the contents keep their places.
    window.setMinimumSize(size);
    window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window.resize(size);
}
