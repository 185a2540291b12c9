#pragma once

#include "core/platform/system_platform.h"
#include "ui/platform/desktop_notifications.h"

// A filter in the form "description|pattern;pattern|description|pattern" as the file
// dialog shows it: "Picture (bmp;gif) (*.bmp *.gif);;...". A description that already
// ends with its patterns is not given them twice.
QString qtFileFilter(const QString& filter);

// The platform on a Linux desktop, through Qt's windows.
class QtPlatform : public SystemPlatform {
public:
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
    std::optional<int> chooseOne(const QString& caption, const QString& text,
                                 const QStringList& items) override;
    std::optional<QList<bool>> chooseSides(const QString& caption, const QString& name,
                                           const QList<SideChoice>& parts) override;
    bool notify(const QString& title, const QString& body,
                const std::function<void()>& activated) override;

private:
    DesktopNotifications m_notifications;
};
