/*
 * Carries out the platform services with Qt: standard paths, dates, message boxes and file
 * dialogs, while the modem and the opening of addresses are handed to helper functions. The
 * dialogs take the active window as parent and block in exec() until the user answers.
 * claimSingleInstance() keeps its lock in the object, and endProgram() gives it up before the
 * process ends.
 */
#include "platform/qt_platform.h"

#include "contact/launch.h"
#include "platform/desktop_opener.h"
#include "platform/modem_port.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLocale>
#include <QMessageBox>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>

QtPlatform::QtPlatform() = default;
QtPlatform::~QtPlatform() = default;

QString QtPlatform::dataDirectory() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        return {};
    const QString path = QDir::cleanPath(base + QStringLiteral("/velmora"));
    // A folder that is already there is used as it is, with the permissions it has.
    if (!QFileInfo(path).isDir()) {
        // Private to the user: the folder also holds the scratch files.
        const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
        // mkdir() with permissions makes a single level, so the parents are made first; only the
        // last folder is narrowed to the owner.
        if (QDir().mkpath(base))
            QDir().mkdir(path, ownerOnly);
    }
    return path;
}

bool QtPlatform::fileExists(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

bool QtPlatform::deleteFile(const QString& path) { return QFile::remove(path); }

QDate QtPlatform::today() { return QDate::currentDate(); }

QString QtPlatform::shortDateText(const QDate& date) {
    return QLocale::system().toString(date, QLocale::ShortFormat);
}

QString QtPlatform::commandLine() {
    QStringList arguments = QCoreApplication::arguments();
    // The first argument is the program's own name. The rest is joined with blanks, so one
    // argument "a b" and two arguments "a" and "b" give the same text.
    if (!arguments.isEmpty())
        arguments.removeFirst();
    return arguments.join(u' ');
}

QString QtPlatform::programDirectory() { return QCoreApplication::applicationDirPath(); }

bool QtPlatform::claimSingleInstance(const QString& dataDir) {
    // Kept in a member because destroying a QLockFile releases its lock; a local one would end the
    // claim on return.
    m_instanceLock = std::make_unique<QLockFile>(dataDir + QStringLiteral("/velmora.lock"));
    // Never stale by age: a lock counts as stale only when its process is gone.
    m_instanceLock->setStaleLockTime(0);
    // A timeout of 0 means one try without waiting, so a second start is told at once.
    if (m_instanceLock->tryLock(0))
        return true;
    // A folder where no lock can be made at all must not keep the program from starting.
    return m_instanceLock->error() != QLockFile::LockFailedError;
}

Platform::Answer QtPlatform::messageBox(const QString& text, Buttons buttons,
                                        const QString& caption) {
    QString shown = text;
    // The pairs go first. With the lone CR replaced first, each CR LF would turn into two line
    // breaks.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QMessageBox box(buttons == Buttons::Ok ? QMessageBox::Information : QMessageBox::Question,
                    caption, shown, QMessageBox::NoButton, QApplication::activeWindow());
    switch (buttons) {
    case Buttons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case Buttons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Ok:
        return Answer::Ok;
    // Takes in the Cancel button and whatever else exec() may return.
    default:
        return Answer::Cancel;
    }
}

QString QtPlatform::inputBox(const QString& prompt, const QString& caption,
                             const QString& defaultText) {
    QInputDialog box(QApplication::activeWindow());
    box.setWindowTitle(caption);
    box.setLabelText(prompt);
    box.setTextValue(defaultText);
    box.setInputMode(QInputDialog::TextInput);
    // A cancelled box gives a null string, which isEmpty() does not tell from an empty text that
    // was accepted.
    return box.exec() == QDialog::Accepted ? box.textValue() : QString();
}

QString qtFileFilter(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    // Takes the parts in pairs of description and patterns: "Text|*.txt;*.csv" becomes "Text
    // (*.txt *.csv)". A last description without patterns is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = QString(parts[i + 1]).replace(u';', u' ');
        const QString group = u'(' + patterns + u')';
        const QString& description = parts[i];
        filters << (description.endsWith(group) ? description : description + u' ' + group);
    }
    // A filter without any "|" yields no pair and is passed on unchanged.
    return filters.isEmpty() ? filter : filters.join(QStringLiteral(";;"));
}

QString QtPlatform::fileDialog(FileDialogMode mode, const QString& filter,
                               const QString& presetName, bool mustExist) {
    QFileDialog dialog(QApplication::activeWindow(), QString(), QString(), qtFileFilter(filter));
    dialog.setAcceptMode(mode == FileDialogMode::Open ? QFileDialog::AcceptOpen
                                                      : QFileDialog::AcceptSave);
    dialog.setFileMode(mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Here the user is meant to pick an existing file, so the question whether to overwrite it is
    // left out.
    if (mode == FileDialogMode::Save && mustExist)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.selectFile(presetName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

QString QtPlatform::writeModemPort(const QString& device, const QByteArray& bytes) {
    return writeToDevice(device, bytes);
}

void QtPlatform::requestCall(const QString& number, std::function<void()> refused) {
    openWithDesktop(telAddress(number), std::move(refused));
}

void QtPlatform::openUrl(const QUrl& url, std::function<void()> failed) {
    openWithDesktop(url, std::move(failed));
}

void QtPlatform::endProgram(int exitCode) {
    // std::exit() does not destroy objects on the stack or the heap, so the lock is released by
    // hand; otherwise its file could stay behind.
    m_instanceLock.reset();
    std::fflush(nullptr);
    std::exit(exitCode);
}
