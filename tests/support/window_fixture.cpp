#include "window_fixture.h"

#include "main_window/velmora.h"
#include "support/bytes.h"

#include <QFile>
#include <QListWidget>
#include <QTest>

WindowFixture::WindowFixture()
    : platform(dir.path()), state(platform), window(std::make_unique<Velmora>(state)) {}

WindowFixture::~WindowFixture() = default;

void WindowFixture::writeFile(const QString& name, const QByteArray& data) const {
    bytes::writeFile(path(name), data);
}

QByteArray WindowFixture::readFile(const QString& name) const { return bytes::readFile(path(name)); }

QByteArray WindowFixture::dataFile(const QStringList& firstNames) {
    QByteArray data;
    for (const QString& name : firstNames)
        data += bytes::record({name.toLatin1()});
    return data + bytes::record({"*~EnDe~*"});
}

void WindowFixture::writeSettings(const std::function<void(Settings&)>& change) const {
    Settings settings = defaultSettings(dir.path());
    change(settings);
    writeFile(QStringLiteral("Velmora.ini"), encodeSettings(settings));
}

void WindowFixture::load() { window->load(); }

QStringList WindowFixture::listLines() const {
    QStringList lines;
    for (int i = 0; i < window->List1->count(); ++i)
        lines << window->List1->item(i)->text();
    return lines;
}
