/*
 * Starts scripted_dav.py and steers it over HTTP. The script first prints a line with its ports;
 * after that, orders and questions go through control() as requests under /control/. The setters
 * post to it, while cards(), log() and the counts fetch the same state object and pick out their
 * part. Nothing is cached, so each call shows the server as it is at that moment.
 */
#include "support/scripted_server.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

ScriptedServer::ScriptedServer() {
    // Only the script's error output goes to the test's own; standard output stays readable here
    // for the line with the ports.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral("python3"),
                    {QStringLiteral(VELMORA_TEST_SUPPORT_DIR "/scripted_dav.py")});
    if (!m_process.waitForReadyRead(20000)) {
        QTest::qFail("the scripted server did not start", __FILE__, __LINE__);
        return;
    }
    const QList<QByteArray> said = m_process.readLine().trimmed().split(' ');
    // "PORTS 40001 40002" sets m_port to 40001; a line of another shape leaves it 0.
    if (said.size() == 3 && said[0] == "PORTS")
        m_port = quint16(said[1].toUInt());
}

ScriptedServer::~ScriptedServer() {
    m_process.closeWriteChannel(); // the script ends when its input does
    if (!m_process.waitForFinished(5000))
        m_process.kill();
    m_process.waitForFinished(5000);
}

QUrl ScriptedServer::address(const QString& path) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path));
}

DavAccount ScriptedServer::account(const DavLimits& limits) const {
    return DavAccount{address(QStringLiteral("/")),
                      QStringLiteral("tester"),
                      QStringLiteral("hostile pass"),
                      {},
                      limits};
}

// Waits in a local event loop, so other work on this thread, such as a client's open requests,
// goes on meanwhile. A request that gets no answer gives empty bytes, which the readers below turn
// into no cards, an empty log or 0.
QByteArray ScriptedServer::control(const QByteArray& verb, const QString& path,
                                   const QByteArray& body) const {
    QNetworkAccessManager network;
    QNetworkRequest request(
        QUrl(QStringLiteral("http://127.0.0.1:%1/control/%2").arg(m_port).arg(path)));
    QNetworkReply* reply = network.sendCustomRequest(request, verb, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that had already finished would send no further signal, and the loop would never
    // end.
    if (!reply->isFinished())
        loop.exec();
    const QByteArray answer = reply->readAll();
    delete reply;
    return answer;
}

void ScriptedServer::setMode(const QByteArray& mode) {
    control("POST", QStringLiteral("mode"), mode);
}

void ScriptedServer::storeCard(const QString& name, const QByteArray& card) {
    control("POST", QStringLiteral("card/") + name, card);
}

void ScriptedServer::remakeBook() {
    control("POST", QStringLiteral("remake"));
}

void ScriptedServer::release() {
    control("POST", QStringLiteral("release"));
}

void ScriptedServer::setPicturePath(const QString& path) {
    control("POST", QStringLiteral("fifo"), path.toUtf8());
}

QMap<QString, QByteArray> ScriptedServer::cards() const {
    const QJsonObject state =
        QJsonDocument::fromJson(control("GET", QStringLiteral("state"))).object();
    const QJsonObject cards = state.value(QStringLiteral("cards")).toObject();
    QMap<QString, QByteArray> out;
    for (auto it = cards.begin(); it != cards.end(); ++it)
        out.insert(it.key(), it.value().toString().toUtf8());
    return out;
}

QJsonArray ScriptedServer::log() const {
    return QJsonDocument::fromJson(control("GET", QStringLiteral("state")))
        .object()
        .value(QStringLiteral("log"))
        .toArray();
}

// A name the state lacks, or one that holds no number, counts as 0.
int ScriptedServer::stateCount(const QString& name) const {
    return QJsonDocument::fromJson(control("GET", QStringLiteral("state")))
        .object()
        .value(name)
        .toInt();
}

int ScriptedServer::endlessAnswersWritten() const {
    return stateCount(QStringLiteral("endless"));
}
