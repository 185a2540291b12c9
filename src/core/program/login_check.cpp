#include "core/program/login_check.h"

#include "core/data/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString loginCheckPath(const QString& configDir) {
    return configDir + QStringLiteral("/autostart/velmora-birthdays.desktop");
}

QByteArray loginCheckEntry() {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Velmora+ birthdays\n"
           "Comment=Shows whose birthday is near; nothing when nobody's is\n"
           "Exec=velmora /checkonly /once\n"
           "Icon=org.example.velmora\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

QString setLoginCheck(const QString& configDir, bool on) {
    const QString path = loginCheckPath(configDir);
    if (!on) {
        QFile file(path);
        if (file.exists() && !file.remove())
            return file.errorString();
        return {};
    }
    if (!QDir().mkpath(QFileInfo(path).path()))
        return QStringLiteral("the folder %1 could not be made").arg(QFileInfo(path).path());
    const QByteArray entry = loginCheckEntry();
    return replaceFileAtomically(path, [&entry](QIODevice& out) { return writeAll(out, entry); });
}
