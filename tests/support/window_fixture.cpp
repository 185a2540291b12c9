/*
 * Sets up the main window over a temporary folder and a fake platform, and gives tests ways to
 * fill the folder and read the window. Files have to be written before load() if the window is to
 * start with them. When the fixture goes, a question asked after the program's end fails the test.
 */
#include "window_fixture.h"

#include "support/bytes.h"
#include "ui/main_window/velmora.h"

#include "ui/main_window/entry_list.h"
#include <QApplication>
#include <QFile>
#include <QTest>

void typeKeys(QWindow* window, const QString& text) {
    for (QChar c : text) {
        // Qt's key codes for ASCII letters and digits are those of the upper-case characters: "a"
        // is sent as Qt::Key_A with the text "a". Others, such as "/" or ":", go as an unknown key
        // and are carried by their text.
        const Qt::Key key = c.unicode() < 128 && c.isLetterOrNumber()
                                ? Qt::Key(c.toUpper().unicode())
                                : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::KeyAction::Click, window, key, QString(c), Qt::NoModifier);
    }
}

// Each member is built from those before it (folder, platform, state, window, controls), so their
// order in the struct matters.
WindowFixture::WindowFixture()
    : platform(dir.path()), state(platform), window(std::make_unique<Velmora>(state)),
      ui(controlsOf(*window)) {}

WindowFixture::~WindowFixture() {
    // The program asks nothing once it has ended: the real desktop would not show it.
    for (const FakePlatform::Box& box : platform.askedAfterEnd)
        QTest::qFail(qPrintable(QStringLiteral("asked after the end: ") + box.text), __FILE__,
                     __LINE__);
}

void WindowFixture::writeFile(const QString& name, const QByteArray& data) const {
    bytes::writeFile(path(name), data);
}

QByteArray WindowFixture::readFile(const QString& name) const {
    return bytes::readFile(path(name));
}

QByteArray WindowFixture::dataFile(const QStringList& firstNames) {
    QByteArray data;
    // A record is given its first field alone, the first name.
    for (const QString& name : firstNames)
        data += bytes::record({name.toLatin1()});
    return data + bytes::endMark();
}

void WindowFixture::writeSettings(const std::function<void(Settings&)>& change) const {
    // Starts from the defaults, not from the file, so a second call drops the changes of the
    // first.
    Settings settings = defaultSettings(dir.path());
    change(settings);
    writeFile(QStringLiteral("Velmora.ini"), encodeSettings(settings));
}

void WindowFixture::load() {
    window->load();
}

void WindowFixture::loadActive() {
    load();
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

QStringList WindowFixture::listLines() const {
    QStringList lines;
    for (int i = 0; i < ui.List1->count(); ++i)
        lines << ui.List1->lineText(i);
    return lines;
}
