#pragma once

#include "core/platform/system_platform.h"

// The platform for a run that must decide before any window exists whether it needs one:
// the files, the date and the command line as the program has them, but no question and
// no message. Each is noted (asked) and answered as cancelled; the run then hands over to
// the window, which puts it to the person.
class QuietPlatform : public SystemPlatform {
public:
    explicit QuietPlatform(QString commandLine) : m_commandLine(std::move(commandLine)) {}

    bool asked() const { return m_asked; }
    bool hasEnded() const { return m_ended; }
    int exitCode() const { return m_exitCode; }

    QString commandLine() override { return m_commandLine; }
    Answer messageBox(const QString& text, Buttons buttons, const QString& caption) override;
    QString inputBox(const QString& prompt, const QString& caption,
                     const QString& defaultText) override;
    QString fileDialog(FileDialogMode mode, const QString& filter, const QString& presetName,
                       bool mustExist, int* chosenFilter = nullptr) override;
    QString writeModemPort(const QString& device, const QByteArray& bytes) override;
    void requestCall(const QString& number, std::function<void()> refused) override;
    void openUrl(const QUrl& url, std::function<void()> failed) override;
    bool confirmReport(const QString& caption, const QString& report,
                       const QString& confirmText) override;
    void endProgram(int exitCode) override;

private:
    QString m_commandLine;
    bool m_asked = false;
    bool m_ended = false;
    int m_exitCode = 0;
};
