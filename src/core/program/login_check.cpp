/*
 * Keeps a desktop entry in the autostart folder in step with the person's choice and with the
 * program now running. The path, the program and the entry's text are worked out anew at each
 * call, with no state kept in memory. Switching on writes that text, and the later check compares
 * the file with the same text, so both must go on using loginCheckEntry().
 */
#include "core/program/login_check.h"

#include "core/data/atomic_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

QString loginCheckPath(const QString& configDir) {
    return configDir + QStringLiteral("/autostart/velmora-birthdays.desktop");
}

QString loginCheckProgram() {
    const QString running = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("velmora"));
    // Both sides have their links resolved, so a link on the search path that leads to this
    // program counts as this program.
    if (!onPath.isEmpty() && QFileInfo(onPath).canonicalFilePath() == running)
        return QStringLiteral("velmora");
    // The canonical path is empty when the program's file no longer exists, as when it was removed
    // while running; the plain name is then the fallback.
    return running.isEmpty() ? QStringLiteral("velmora") : running;
}

QString execArgument(const QString& program) {
    QString argument = program;
    // Done before the test for quoting, as % alone needs no quotes: /opt/5%/velmora becomes
    // /opt/5%%/velmora and is returned bare.
    argument.replace(u'%', QStringLiteral("%%"));
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    if (std::none_of(argument.begin(), argument.end(),
                     [](QChar c) { return reserved.contains(c); }))
        return argument;
    QString quoted;
    // Two layers of escaping follow: /a$b first becomes /a\$b, then /a\\$b, and a single backslash
    // ends up as four.
    for (const QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    // The key's value is a string, whose own escape doubles every backslash once more.
    quoted.replace(u'\\', QStringLiteral("\\\\"));
    // Must come after the doubling, which would otherwise double the backslashes put in here too.
    quoted.replace(u'\n', QStringLiteral("\\n")).replace(u'\t', QStringLiteral("\\t"));
    return u'"' + quoted + u'"';
}

QByteArray loginCheckEntry(const QString& program) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Velmora+ birthdays\n"
           "Comment=Shows whose birthday is near; nothing when nobody's is\n"
           "Exec=" +
           execArgument(program).toUtf8() +
           " /checkonly /once\n"
           "Icon=org.example.velmora\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

QString setLoginCheck(const QString& configDir, bool on) {
    const QString path = loginCheckPath(configDir);
    if (!on) {
        QFile file(path);
        // An entry that is already gone counts as success.
        if (file.exists() && !file.remove())
            return file.errorString();
        return {};
    }
    if (!QDir().mkpath(QFileInfo(path).path()))
        return QCoreApplication::translate("LoginCheck", "the folder %1 could not be made")
            .arg(QFileInfo(path).path());
    const QByteArray entry = loginCheckEntry(loginCheckProgram());
    return replaceFileAtomically(path, [&entry](QIODevice& out) { return writeAll(out, entry); });
}

QString keepLoginCheckInStep(const QString& configDir) {
    QFile file(loginCheckPath(configDir));
    if (!file.open(QIODevice::ReadOnly))
        return {}; // not set up
    // The whole text is compared, so an entry changed by hand in any other way is written anew as
    // well.
    if (file.readAll() == loginCheckEntry(loginCheckProgram()))
        return {};
    file.close();
    return setLoginCheck(configDir, true);
}
