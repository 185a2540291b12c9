#include "ui/widgets/fixed_size.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

namespace {

class MinimizeRefusal : public QObject {
public:
    explicit MinimizeRefusal(QWidget& window) : QObject(&window), m_window(window) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_window && event->type() == QEvent::WindowStateChange &&
            m_window.isMinimized())
            QTimer::singleShot(0, this, [this] {
                m_window.setWindowState(m_window.windowState() & ~Qt::WindowMinimized);
                m_window.show();
                m_window.raise();
                m_window.activateWindow();
            });
        return false;
    }

private:
    QWidget& m_window;
};

} // namespace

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

void refuseMinimize(QWidget& window) {
    new MinimizeRefusal(window);
}
