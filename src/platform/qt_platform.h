#pragma once

#include "platform/platform.h"

#include <QLockFile>

#include <memory>

// The platform on a Linux desktop, through Qt.
// A filter in the form "description|pattern;pattern|description|pattern" as the file
// dialog shows it: "Picture (bmp;gif) (*.bmp *.gif);;...". A description that already
// ends with its patterns is not given them twice.
QString qtFileFilter(const QString& filter);

class QtPlatform : public Platform {
public:
    QtPlatform();
    ~QtPlatform() override;

    QString dataDirectory() override;
    bool fileExists(const QString& path) override;
    bool deleteFile(const QString& path) override;
    QDate today() override;
    QString shortDateText(const QDate& date) override;
    QString commandLine() override;
    QString programDirectory() override;
    bool claimSingleInstance(const QString& dataDir) override;
    Answer messageBox(const QString& text, Buttons buttons, const QString& caption) override;
    Answer messageBoxBeside(const QString& text, Buttons buttons, const QString& caption,
                            const QRect& keepVisible) override;
    QString inputBox(const QString& prompt, const QString& caption,
                     const QString& defaultText) override;
    QString fileDialog(FileDialogMode mode, const QString& filter, const QString& presetName,
                       bool mustExist) override;
    QString writeModemPort(const QString& device, const QByteArray& bytes) override;
    void requestCall(const QString& number, std::function<void()> refused) override;
    void openUrl(const QUrl& url, std::function<void()> failed) override;
    void endProgram(int exitCode) override;

private:
    std::unique_ptr<QLockFile> m_instanceLock;
    bool m_ended = false;
};
