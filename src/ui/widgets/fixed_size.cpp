#include "ui/widgets/fixed_size.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <utility>

namespace {

// Takes a window out of the refused states soon after it enters one of them (once the
// window system's change has been answered), then lets taken run (show it again, say).
class StateRefusal : public QObject {
public:
    StateRefusal(QWidget& window, Qt::WindowStates refused, std::function<void()> taken = {})
        : QObject(&window), m_window(window), m_refused(refused), m_taken(std::move(taken)) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_window && event->type() == QEvent::WindowStateChange &&
            (m_window.windowState() & m_refused))
            QTimer::singleShot(0, this, [this] {
                if (!(m_window.windowState() & m_refused))
                    return;
                m_window.windowHandle()->setWindowStates(m_window.windowState() & ~m_refused);
                if (m_taken)
                    m_taken();
            });
        return false;
    }

private:
    QWidget& m_window;
    Qt::WindowStates m_refused;
    std::function<void()> m_taken;
};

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
        // On Wayland a maximized (or full-screen) fixed window is taken back to its own size
        // once the compositor's configure for the larger one has been answered: the title
        // bar's maximize button ends up doing nothing.
        new StateRefusal(window, Qt::WindowMaximized | Qt::WindowFullScreen);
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
    new StateRefusal(window, Qt::WindowMinimized, [&window] {
        window.show();
        window.raise();
        window.activateWindow();
    });
}
