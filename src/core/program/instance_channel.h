#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// How a second start reaches the window that runs: the running one listens on a local
// socket named after its data folder, which only the same user can open; a second start
// asks it to come to the front (and to show an entry). Nothing but that one request is
// taken, and only a short line of it.
class InstanceChannel : public QObject {
    Q_OBJECT
public:
    explicit InstanceChannel(QObject* parent = nullptr);
    ~InstanceChannel() override;

    // The running instance (it holds the data folder's lock): listens from now on; false
    // when no socket could be made (a second start then finds nobody, as before).
    bool listen(const QString& dataDir);

    // A second start: asks the instance of dataDir to come to the front, showing entry
    // (counted from 1; 0: the entry it shows). Whether it took the request.
    static bool askToShow(const QString& dataDir, int entry = 0);

    // The socket's name for dataDir.
    static QString nameFor(const QString& dataDir);

Q_SIGNALS:
    // A second start asked: the window comes to the front and shows entry (0: as it is).
    void showRequested(int entry);

private:
    void takeConnection();
    QLocalServer* m_server = nullptr;
};
