#include "ui/widgets/fixed_size.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>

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

// On Wayland a maximized (or full-screen) fixed window is taken back to its own size once the
// compositor's configure for the larger one has been answered: the size is fixed, so the
// title bar's maximize button ends up doing nothing.
class MaximizeRefusal : public QObject {
public:
    explicit MaximizeRefusal(QWidget& window) : QObject(&window), m_window(window) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_window && event->type() == QEvent::WindowStateChange &&
            (m_window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            QTimer::singleShot(0, this, [this] {
                if (!(m_window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
                    return;
                m_window.windowHandle()->setWindowStates(
                    m_window.windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
            });
        return false;
    }

private:
    QWidget& m_window;
};

} // namespace

namespace {

bool onWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// On Wayland: the window takes any size a compositor configures that is no smaller than its
// minimum; a maximized state is taken back.
void acceptLargerSizes(QWidget& window) {
    window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    static const char* const refused = "maximizeRefused";
    if (!window.property(refused).toBool()) {
        window.setProperty(refused, true);
        new MaximizeRefusal(window);
    }
}

// Windows whose size, width or height Qt fixes itself (message boxes fix theirs when shown,
// a layout of fixed size on each layout pass): on Wayland they are given the same treatment
// once Qt has fixed it.
class FixedSizeGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show && event->type() != QEvent::LayoutRequest)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !widget->isWindow())
            return false;
        QTimer::singleShot(0, widget, [widget] {
            if (widget->maximumWidth() < QWIDGETSIZE_MAX ||
                widget->maximumHeight() < QWIDGETSIZE_MAX)
                acceptLargerSizes(*widget);
        });
        return false;
    }
};

} // namespace

void fixWindowSize(QWidget& window, QSize size) {
    if (!onWayland()) {
        window.setFixedSize(size);
        return;
    }
    window.setMinimumSize(size);
    acceptLargerSizes(window);
    window.resize(size);
}

void guardFixedSizes(QApplication& app) {
    if (onWayland())
        app.installEventFilter(new FixedSizeGuard(&app));
}

void refuseMinimize(QWidget& window) {
    new MinimizeRefusal(window);
}
