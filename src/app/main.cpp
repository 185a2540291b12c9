#include "app/update_form.h"
#include "main_window/velmora.h"
#include "platform/qt_platform.h"
#include "platform/termination_watcher.h"

#include <QApplication>
#include <QSessionManager>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora+"));
    QApplication::setDesktopFileName(QStringLiteral("velmora"));
    QApplication::setQuitOnLastWindowClosed(false);

    QtPlatform platform;
    UpdateForm state(platform);
    Velmora window(state);

    TerminationWatcher termination;
    QObject::connect(&termination, &TerminationWatcher::terminationRequested, &window,
                     &Velmora::sessionEnding);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window,
                     [&window](QSessionManager&) { window.sessionEnding(); });

    window.load();
    const int code = state.ended ? 0 : app.exec();
    return state.ended ? state.exitCode : code;
}
