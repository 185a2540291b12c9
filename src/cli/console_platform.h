#pragma once

#include "core/platform/system_platform.h"

#include <QTextStream>

// The platform of the terminal modes: no window opens. A message is written to the
// error stream; a question is written there too and answered "no" (Cancel where there
// is one), so nothing a terminal run did not ask for is done.
class ConsolePlatform : public SystemPlatform {
public:
    explicit ConsolePlatform(QTextStream& err) : m_err(err) {}

    // The switches of the window program ("/once", "/checkonly") never apply here, not
    // even inside a file name given to an option.
    QString commandLine() override { return {}; }

    Answer messageBox(const QString& text, Buttons buttons, const QString& caption) override;
    Answer messageBoxBeside(const QString& text, Buttons buttons, const QString& caption,
                            const QRect& keepVisible) override;
    QString inputBox(const QString& prompt, const QString& caption,
                     const QString& defaultText) override;
    QString fileDialog(FileDialogMode mode, const QString& filter, const QString& presetName,
                       bool mustExist, int* chosenFilter = nullptr) override;
    QString writeModemPort(const QString& device, const QByteArray& bytes) override;
    void requestCall(const QString& number, std::function<void()> refused) override;
    void openUrl(const QUrl& url, std::function<void()> failed) override;
    bool confirmReport(const QString& caption, const QString& report,
                       const QString& confirmText) override;

private:
    QTextStream& m_err;
};
