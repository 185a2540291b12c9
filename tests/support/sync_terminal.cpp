/*
 * Runs the program as a child process against a Radicale server, with its book and settings in a
 * temporary home. The constructor writes both files before the first run, and since each run works
 * on the same folders, a later one finds what an earlier one left there.
 */
#include "support/sync_terminal.h"

#include "core/data/address_table.h"
#include "core/data/data_file.h"
#include "support/radicale.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <memory>

SyncTerminal::SyncTerminal(const Radicale& server, const QList<AddressRecord>& entries)
    : m_address(server.address()) {
    QDir().mkpath(dataFolder());
    QDir().mkpath(configFolder());
    auto table = std::make_unique<AddressTable>();
    for (int i = 0; i < entries.size(); ++i)
        (*table)[i + 1] = entries[i];
    table->count = std::max<int>(1, int(entries.size()));
    table->dataChanged = true;
    speichern(*table, dataFolder() + QStringLiteral("/Velmora.dat"));
    writeSettings(radicale::kBook);
}

void SyncTerminal::writeSettings(const QString& bookPath) const {
    writeText(configFolder() + QStringLiteral("/sync.ini"),
              "[server]\naddress=" + m_address.toString().toUtf8() + "\nuser=" +
                  radicale::kUser.toUtf8() + "\naddressBook=" + bookPath.toUtf8() + "\n");
}

void SyncTerminal::setBookPath(const QString& path) const {
    writeSettings(path);
}

QString SyncTerminal::syncSettings() const {
    QFile file(configFolder() + QStringLiteral("/sync.ini"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

SyncTerminal::Result SyncTerminal::run(const QStringList& arguments, const QByteArray& input,
                                       QProcessEnvironment env) const {
    // Set after the caller's values, so that these win; dataFolder() and configFolder() lie below
    // them.
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_data);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config);
    // Keeps the caller's X display and choice of Qt platform from the program.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(VELMORA_BINARY), arguments);
    process.write(input);
    // Ends the input; a program that reads to the end of it would otherwise go on waiting.
    process.closeWriteChannel();
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}
