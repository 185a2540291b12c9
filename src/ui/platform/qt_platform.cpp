/*
 * Carries out the program's requests to the person and the desktop with Qt dialogs, xdg-open, the
 * modem device and notifications. The dialogs run modally over the active window and return when
 * the person has answered. Once ended() is true they are not opened at all, and the caller gets
 * the answer of a refusal at once, or Ok where that is the only button. Opening addresses works
 * differently: it returns immediately and reports a failure later through a callback.
 */
#include "ui/platform/qt_platform.h"

#include "core/contact/launch.h"
#include "ui/platform/choice_dialog.h"
#include "ui/platform/desktop_opener.h"
#include "ui/platform/modem_port.h"
#include "ui/platform/side_choice_dialog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QInputDialog>
#include <QLocale>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QVBoxLayout>

#include <cstdio>
#include <cstdlib>

// Off unless asked for (QT_LOGGING_RULES): a test sees the program wait for an answer.
Q_LOGGING_CATEGORY(lcAsking, "velmora.asking", QtWarningMsg)

Platform::Answer QtPlatform::messageBox(const QString& text, Buttons buttons,
                                        const QString& caption) {
    // The empty rectangle makes placeClearOf return at once, so the box appears where Qt puts it.
    return messageBoxBeside(text, buttons, caption, QRect());
}

namespace {

// A box at least as wide as its caption, so the title bar shows it whole (up to most of
// the screen's width).
void fitCaption(QMessageBox& box) {
    // Measured in bold, as a title bar may draw it. A caption 400 wide asks for 520; on a screen
    // with 1000 available the limit is 900.
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const QScreen* screen = box.screen();
    const int most = screen ? screen->availableGeometry().width() * 9 / 10 : 900;
    const int wanted =
        std::min(most, QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + 120);
    // QMessageBox works out its own size from its layout, so a plain resize would not last. An
    // empty spacer in a new row across all columns forces the width instead; with another kind of
    // layout the box keeps its normal width.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Expanding),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

// Moves the box below (or else above) the area it must not cover.
void placeClearOf(QMessageBox& box, const QRect& keepVisible) {
    if (keepVisible.isEmpty())
        return;
    // The box has not been shown yet, so it needs this to have a real size for the calculation
    // below.
    box.adjustSize();
    const QWidget* parent = box.parentWidget();
    QRect place(QPoint(), box.frameSize());
    // Assumes the box would come up centred on its parent. If that spot is clear of the area by 8
    // pixels on every side, the box is not moved.
    place.moveCenter(parent ? parent->frameGeometry().center() : keepVisible.center());
    const QRect screen = box.screen() ? box.screen()->availableGeometry() : QRect();
    if (!place.intersects(keepVisible.adjusted(-8, -8, 8, 8)))
        return;
    // Before it shows, the box does not know its title bar: leave room for one.
    const int titleBar = box.style()->pixelMetric(QStyle::PM_TitleBarHeight) + 8;
    // With the area ending at 500 and a title bar of 24, titleBar is 32 and the box starts at 540.
    // If it would then run off the bottom of the screen, it goes above the area instead.
    place.moveTop(keepVisible.bottom() + titleBar + 8);
    if (screen.isValid() && place.bottom() > screen.bottom())
        place.moveBottom(keepVisible.top() - 8);
    box.move(place.topLeft());
}

} // namespace

Platform::Answer QtPlatform::messageBoxBeside(const QString& text, Buttons buttons,
                                              const QString& caption, const QRect& keepVisible) {
    // A YesNo question gets Cancel here too, so callers must handle that answer even though the
    // box has no such button.
    if (ended())
        return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
    QString shown = text;
    // The pair has to be replaced first; otherwise CR LF would become two line breaks instead of
    // one.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    qCInfo(lcAsking, "a message box, waiting for the person");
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
    // The caption row changes the size of the box, so it is added before placeClearOf measures it.
    fitCaption(box);
    placeClearOf(box, keepVisible);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Ok:
        return Answer::Ok;
    default:
        return Answer::Cancel;
    }
}

QString QtPlatform::inputBox(const QString& prompt, const QString& caption,
                             const QString& defaultText) {
    if (ended())
        return {};
    QInputDialog box(QApplication::activeWindow());
    box.setWindowTitle(caption);
    box.setLabelText(prompt);
    box.setTextValue(defaultText);
    box.setInputMode(QInputDialog::TextInput);
    if (box.exec() != QDialog::Accepted)
        return {};
    // An accepted box returns a string that is not null, so a caller can tell it by isNull from a
    // cancelled one, which returns a null string.
    const QString text = box.textValue();
    return text.isNull() ? QStringLiteral("") : text;
}

// Turns pairs of description and patterns into Qt's form: "Text|*.txt;*.log|All|*.*" becomes "Text
// (*.txt *.log);;All (*.*)". A description that already ends with its patterns in brackets does
// not get them twice. A last part without a partner is dropped, and a filter without any pair
// comes back unchanged.
QString qtFileFilter(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = QString(parts[i + 1]).replace(u';', u' ');
        const QString group = u'(' + patterns + u')';
        const QString& description = parts[i];
        filters << (description.endsWith(group) ? description : description + u' ' + group);
    }
    return filters.isEmpty() ? filter : filters.join(QStringLiteral(";;"));
}

QString QtPlatform::fileDialog(FileDialogMode mode, const QString& filter,
                               const QString& presetName, bool mustExist, int* chosenFilter) {
    if (ended())
        return {};
    QFileDialog dialog(QApplication::activeWindow(), QString(), QString(), qtFileFilter(filter));
    dialog.setAcceptMode(mode == FileDialogMode::Open ? QFileDialog::AcceptOpen
                                                      : QFileDialog::AcceptSave);
    dialog.setFileMode(mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // When the file must exist, each choice would bring up the overwrite question, so it is
    // switched off.
    if (mode == FileDialogMode::Save && mustExist)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // A folder alone is where the dialog starts, not a name in its file field.
    if (presetName.endsWith(u'/'))
        dialog.setDirectory(presetName);
    else
        dialog.selectFile(presetName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // Counts from 0, and a filter not found in the list also gives 0. After a cancelled dialog the
    // variable keeps its old value.
    if (chosenFilter)
        *chosenFilter = std::max(0, int(dialog.nameFilters().indexOf(dialog.selectedNameFilter())));
    return dialog.selectedFiles().first();
}

QString QtPlatform::writeModemPort(const QString& device, const QByteArray& bytes) {
    return writeToDevice(device, bytes);
}

// refused can run after this call has returned, so whatever it captures must still be alive then.
// The same holds for failed in openUrl.
void QtPlatform::requestCall(const QString& number, std::function<void()> refused) {
    openWithDesktop(telAddress(number), refused);
}

void QtPlatform::openUrl(const QUrl& url, std::function<void()> failed) {
    openWithDesktop(url, failed);
}

// An empty optional means cancelled or ended, which differs from a list of answers that are all
// false.
std::optional<QList<bool>> QtPlatform::chooseSides(const QString& caption, const QString& name,
                                                   const QList<SideChoice>& parts) {
    if (ended())
        return std::nullopt;
    SideChoiceDialog dialog(caption, name, parts, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.serversSide();
}

// The result is an index into items; no value means that nothing was picked.
std::optional<int> QtPlatform::chooseOne(const QString& caption, const QString& text,
                                         const QStringList& items) {
    if (ended())
        return std::nullopt;
    ChoiceDialog dialog(caption, text, items, QApplication::activeWindow());
    qCInfo(lcAsking, "a choice, waiting for the person");
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.chosen();
}

bool QtPlatform::confirmReport(const QString& caption, const QString& report,
                               const QString& confirmText) {
    if (ended())
        return false;
    QDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(caption);
    dialog.setAccessibleName(caption);
    // A plain text widget shows the report literally, so characters such as < in it are not taken
    // as markup.
    auto* text = new QPlainTextEdit(report, &dialog);
    text->setObjectName(QStringLiteral("report"));
    text->setAccessibleName(QCoreApplication::translate("QtPlatform", "Report"));
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* confirm = buttons->addButton(confirmText, QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialogButtonBox::Cancel);
    confirm->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(text);
    layout->addWidget(buttons);
    dialog.resize(560, 420);
    // Esc and the close box count as Cancel and give false.
    return dialog.exec() == QDialog::Accepted;
}

// False also when the notification service is missing or does not answer in time, so the caller
// can tell that nothing was confirmed as shown. activated runs later, on a click.
bool QtPlatform::notify(const QString& title, const QString& body,
                        const std::function<void()>& activated) {
    if (ended())
        return false;
    return m_notifications.send(
        title, body, QCoreApplication::translate("QtPlatform", "Open the checker"), activated);
}
