/*
 * Stands in for the desktop while no window can be shown: questions are answered as cancelled, a
 * port write returns a reason of failure, and calls and addresses are dropped. Each such request
 * sets m_asked, and endProgram stores the exit code for later.
 */
#include "core/platform/quiet_platform.h"

Platform::Answer QuietPlatform::messageBox(const QString&, Buttons, const QString&) {
    m_asked = true;
    return Answer::Cancel;
}

QString QuietPlatform::inputBox(const QString&, const QString&, const QString&) {
    m_asked = true;
    // The text is null, which means Cancel; an empty text that is not null would mean OK on an
    // empty field.
    return {};
}

QString QuietPlatform::fileDialog(FileDialogMode, const QString&, const QString&, bool, int*) {
    m_asked = true;
    return {};
}

QString QuietPlatform::writeModemPort(const QString&, const QByteArray&) {
    m_asked = true;
    return QStringLiteral("no dialling before the window");
}

void QuietPlatform::requestCall(const QString&, std::function<void()>) {
    m_asked = true;
}

void QuietPlatform::openUrl(const QUrl&, std::function<void()>) {
    m_asked = true;
}

bool QuietPlatform::confirmReport(const QString&, const QString&, const QString&) {
    m_asked = true;
    return false;
}

// No event loop runs yet: the end is only noted, and the caller returns the code.
void QuietPlatform::endProgram(int exitCode) {
    m_ended = true;
    m_exitCode = exitCode;
}
