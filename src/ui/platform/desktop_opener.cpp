#include "ui/platform/desktop_opener.h"

#include <QProcess>

namespace {
int running = 0; // the openers not deleted yet (the windows' thread only)
} // namespace

int openersRunning() {
    return running;
}

void openWithDesktop(const QUrl& url, const std::function<void()>& failed) {
    // No parent: when the program ends, the opener and what it started go on.
    auto* opener = new QProcess;
    ++running;
    QObject::connect(opener, &QObject::destroyed, [] { --running; });
    opener->setProgram(QStringLiteral("xdg-open"));
    opener->setArguments(
        {url.isLocalFile() ? url.toLocalFile() : QString::fromLatin1(url.toEncoded())});
    opener->setStandardInputFile(QProcess::nullDevice());
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(opener, &QProcess::finished, opener,
                     [opener, failed](int exitCode, QProcess::ExitStatus status) {
                         opener->deleteLater();
                         if (status != QProcess::NormalExit || exitCode != 0)
                             failed();
                     });
    QObject::connect(opener, &QProcess::errorOccurred, opener,
                     [opener, failed](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return; // a crash also ends in finished()
                         opener->deleteLater();
                         failed();
                     });
    opener->start();
}
