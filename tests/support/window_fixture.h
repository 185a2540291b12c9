#pragma once

#include "core/program/update_form.h"
#include "support/fake_platform.h"
#include "support/main_controls.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class QWindow;
class Velmora;

// Types text as key presses into the window, which hands them to its focus widget as a
// desktop does.
void typeKeys(QWindow* window, const QString& text);

// A private data folder, the fake platform answering for the system, the program
// state and the main window, made fresh for one test.
struct WindowFixture {
    WindowFixture();
    ~WindowFixture();

    QString path(const QString& name) const { return dir.filePath(name); }
    void writeFile(const QString& name, const QByteArray& bytes) const;
    QByteArray readFile(const QString& name) const;

    // Data file bytes for entries with these first names (family names empty).
    static QByteArray dataFile(const QStringList& firstNames);
    // A settings record with the defaults and the given changes applied.
    void writeSettings(const std::function<void(Settings&)>& change) const;

    // The lines the address list shows.
    QStringList listLines() const;

    // Runs the window's Load event.
    void load();
    // Loads and makes the window the active one, as on a desktop.
    void loadActive();

    QTemporaryDir dir;
    FakePlatform platform;
    UpdateForm state;
    std::unique_ptr<Velmora> window;
    // The window's controls.
    MainControls ui;
};
