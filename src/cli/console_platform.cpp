/*
 * Answers requests for windows without opening one or waiting for input. Both message functions
 * end in messageBox, which writes to the error stream and picks a fixed answer from the buttons.
 * Prompts and file dialogs return an empty text, and calls and links go straight to the caller's
 * failure callback.
 */
#include "cli/console_platform.h"

namespace {

QString oneLine(QString text) {
    // The pair goes first, or "\r\n" would become two line breaks. A lone carriage return would
    // make a terminal print over the same line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return text;
}

} // namespace

Platform::Answer ConsolePlatform::messageBox(const QString& text, Buttons buttons,
                                             const QString& caption) {
    m_err << caption << ": " << oneLine(text) << Qt::endl;
    switch (buttons) {
    case Buttons::Ok:
        return Answer::Ok;
    case Buttons::YesNo:
        m_err << "(No: a terminal mode does not ask.)" << Qt::endl;
        return Answer::No;
    case Buttons::YesNoCancel:
        break;
    }
    m_err << "(Cancel: a terminal mode does not ask.)" << Qt::endl;
    return Answer::Cancel;
}

Platform::Answer ConsolePlatform::messageBoxBeside(const QString& text, Buttons buttons,
                                                   const QString& caption, const QRect&) {
    return messageBox(text, buttons, caption);
}

QString ConsolePlatform::inputBox(const QString&, const QString&, const QString&) {
    return {};
}

QString ConsolePlatform::fileDialog(FileDialogMode, const QString&, const QString&, bool, int*) {
    return {};
}

QString ConsolePlatform::writeModemPort(const QString&, const QByteArray&) {
    return QStringLiteral("no dialling from the terminal");
}

// The callback runs before this function returns, so the caller must be ready for it by then.
void ConsolePlatform::requestCall(const QString&, std::function<void()> refused) {
    refused();
}

void ConsolePlatform::openUrl(const QUrl&, std::function<void()> failed) {
    failed();
}

bool ConsolePlatform::confirmReport(const QString&, const QString&, const QString&) {
    return false;
}
