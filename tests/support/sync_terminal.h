#pragma once

#include "core/data/address_record.h"

#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

class Radicale;

// The program run from a terminal with a home of its own: a data folder holding a book
// of the given entries and a sync.ini naming the Radicale's address book.
class SyncTerminal {
public:
    SyncTerminal(const Radicale& server, const QList<AddressRecord>& entries);

    struct Result {
        int status = -1;
        QString out;
        QString err;
    };
    // env: the environment the program gets (its home folders are set over it).
    Result run(const QStringList& arguments, const QByteArray& input,
               QProcessEnvironment env = QProcessEnvironment::systemEnvironment()) const;

    // sync.ini's address book; empty: found by the server.
    void setBookPath(const QString& path) const;
    QString syncSettings() const; // sync.ini as it is now

    QString dataFolder() const { return m_data + QStringLiteral("/velmora"); }
    QString configFolder() const { return m_config + QStringLiteral("/velmora"); }

private:
    void writeSettings(const QString& bookPath) const;
    QUrl m_address;
    QTemporaryDir m_home;
    QString m_data = m_home.filePath(QStringLiteral("share"));
    QString m_config = m_home.filePath(QStringLiteral("config"));
};
