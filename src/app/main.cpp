#include "cli/console_platform.h"
#include "cli/terminal_modes.h"
#include "core/platform/quiet_platform.h"
#include "core/program/quick_check.h"
#include "core/program/translations.h"
#include "core/program/update_form.h"
#include "ui/main_window/velmora.h"
#include "ui/platform/qt_platform.h"
#include "ui/platform/termination_watcher.h"
#include "ui/widgets/fixed_size.h"

#include <QApplication>
#include <QSessionManager>
#include <QTextStream>

namespace {

// The options for terminals and scripts: no window, no display needed.
int runInTerminal(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmora"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    ConsolePlatform platform(err);
    return runTerminalMode(QCoreApplication::arguments(), platform, out, err);
}

} // namespace

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (wantsTerminalMode(arguments))
        return runInTerminal(argc, argv);
    // The login check that finds nobody ends before any window is made: it runs every day.
    // So does a start with "/once" on a day it ran already: neither needs a display.
    // VELMORA_CHECK_WITH_WINDOW=1 lets the window do it all (to compare the two).
    const QString commandLine = arguments.join(u' ');
    if ((commandLine.contains(u"/checkonly", Qt::CaseInsensitive) ||
         commandLine.contains(u"/once", Qt::CaseInsensitive)) &&
        !qEnvironmentVariableIsSet("VELMORA_CHECK_WITH_WINDOW")) {
        QuietPlatform quiet(commandLine);
        int code = 0;
        if (checkWithoutWindow(quiet, code))
            return code;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora+"));
    QApplication::setDesktopFileName(QStringLiteral("org.example.velmora"));
    QApplication::setQuitOnLastWindowClosed(false);
    installTranslations(app); // German where the person's locale says so
    guardFixedSizes(app);     // a Wayland compositor's maximize never ends the program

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
