/*
 * Carries out what the editor's contact buttons and icons ask for: dialling, writing an e-mail,
 * opening the homepage, and showing or changing the entry's picture. Signals cover clicks and
 * keys, and an event filter adds the right button, the menu key and presses on the picture icons.
 * The picture is read from and written to the table's current entry at the moment of use, so
 * nothing has to be refreshed here when another entry is shown. Addresses are turned into a
 * checked URL before they are opened, and a failure ends in a message to the person.
 */
#include "ui/contact/contact_actions.h"

#include "core/contact/dial.h"
#include "core/contact/launch.h"
#include "core/data/atomic_file.h"
#include "core/data/picture_file.h"
#include "core/data/storable_text.h"
#include "core/main_window/entry_rules.h"
#include "core/platform/platform.h"
#include "core/program/desktop_hand_off.h"
#include "core/program/update_form.h"
#include "core/program/user_messages.h"
#include "ui/editor/address_editor.h"
#include "ui/editor/multi_value_combo.h"
#include "ui/widgets/clickable_label.h"
#include "ui/widgets/menu_popup.h"
#include "ui/widgets/named.h"
#include "ui/widgets/twips.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QFile>
#include <QImageReader>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

namespace {

// These texts are functions, not constants, so that each is translated when it is used; a constant
// would be set at program start, before a translator can be installed.
QString kDialPrompt() {
    return QCoreApplication::translate("ContactActions", "Please enter number to dial!");
}
const QString kDialCaption = QString::fromUtf8("W\u00e4hlautomat");
QString kNoConnection() {
    return QCoreApplication::translate("ContactActions", "No connection possible!");
}
QString kPickUp() {
    return QCoreApplication::translate(
        "ContactActions",
        "Please pick up your phone!\rOtherwise the connection will be terminted immidiently when "
        "the dial-progress is done!");
}
QString kDialing() {
    return QCoreApplication::translate("ContactActions", "Dialing...");
}
QString kNoPicture() {
    return QCoreApplication::translate("ContactActions", "No Picture available!");
}
QString kShowPicture() {
    return QCoreApplication::translate("ContactActions", "Show picture:");
}
QString kFileNotFound() {
    return QCoreApplication::translate("ContactActions", "Assigned file not found!");
}
QString kPictureFilter() {
    return QCoreApplication::translate("ContactActions",
                                       "Picture (bmp;gif;jpg;tif)|*.bmp;*.gif;*.jpg;*.tif");
}
// The described filter first, then the common picture types this system can show.
QString pictureFilter() {
    // Format names are compared in lower case, and a kind is offered only if Qt can read it here.
    // The filter is made of label and pattern pairs parted by "|". Where just png and jpg are
    // readable, the added part is "|Pictures (png;jpg)|*.png;*.jpg".
    QStringList readable;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        readable << QString::fromLatin1(format).toLower();
    QStringList kinds;
    QStringList patterns;
    for (const char* kind : {"png", "jpg", "jpeg", "gif", "bmp", "tif", "tiff", "webp", "svg"}) {
        if (readable.contains(QLatin1String(kind))) {
            kinds << QString::fromLatin1(kind);
            patterns << QStringLiteral("*.") + QString::fromLatin1(kind);
        }
    }
    return kPictureFilter() + QCoreApplication::translate("ContactActions", "|Pictures (") +
           kinds.join(u';') + QStringLiteral(")|") + patterns.join(u';');
}

QString kUrlPrompt() {
    return QCoreApplication::translate("ContactActions",
                                       "Please enter URL to the picture in Internet:");
}
QString kUrlCaption() {
    return QCoreApplication::translate("ContactActions", "Assign internet-address");
}

QAction* menuItem(QMenu* menu, const char* name, const QString& caption) {
    return named(menu->addAction(caption), name);
}

} // namespace

// The window is the parent, so this object goes when the window does. The editor's widgets are
// used right here and must already exist; state and editor are kept as references and have to
// outlive this object.
ContactActions::ContactActions(UpdateForm& programState, QWidget& window,
                               AddressEditor& entryEditor)
    : QObject(&window), state(programState), editor(entryEditor) {
    telefon = new QMenu(QStringLiteral("telefon"), &window);
    telefon->setObjectName(QStringLiteral("telefon"));
    tel_waehle = menuItem(telefon, "tel_waehle", tr("Dial number"));
    tel_edit = menuItem(telefon, "tel_edit", tr("Edit number and dial"));
    // The number is read when the item is chosen, not when the menu is built, so it is the one
    // selected at that time.
    connect(tel_waehle, &QAction::triggered, this, [this] { waehle(selectedPhoneItem()); });
    // The "~" in front makes waehle ask for the number, with this one as the basis of the
    // suggested text.
    connect(tel_edit, &QAction::triggered, this,
            [this] { waehle(QStringLiteral("~") + selectedPhoneItem()); });

    bildmenu = new QMenu(QStringLiteral("bildmenu"), &window);
    bildmenu->setObjectName(QStringLiteral("bildmenu"));
    bildview = menuItem(bildmenu, "bildview", kShowPicture());
    bild_antizuw = menuItem(bildmenu, "bild_antizuw", tr("Remove assignment"));
    bildmenu->addSeparator()->setObjectName(QStringLiteral("mt"));
    bilddatei = menuItem(bildmenu, "bilddatei", tr("Assign picture-file"));
    bildurl = menuItem(bildmenu, "bildurl", tr("Assign URL (Internet-address)"));
    connect(bildview, &QAction::triggered, this, &ContactActions::showPicture);
    connect(bild_antizuw, &QAction::triggered, this, &ContactActions::removePicture);
    connect(bilddatei, &QAction::triggered, this, &ContactActions::assignPictureFile);
    connect(bildurl, &QAction::triggered, this, &ContactActions::assignPictureUrl);

    // Below the visible part of the window. Nobody can see it, so it takes neither the
    // focus nor the access key Alt+B, which belongs to "&Birthday"; the keyboard reaches
    // the picture menu through the picture icon itself.
    bildknopf = new QPushButton(QStringLiteral("&bild"), &window);
    // The "&" in the caption has just given the button Alt+B, so the shortcut is cleared after the
    // text is set.
    bildknopf->setShortcut(QKeySequence());
    bildknopf->setFocusPolicy(Qt::NoFocus);
    bildknopf->setObjectName(QStringLiteral("bildknopf"));
    bildknopf->setAccessibleName(tr("Picture menu"));
    bildknopf->setGeometry(twips(3000), twips(5220), 60, 24);
    bildknopf->setAutoDefault(false);
    connect(bildknopf, &QPushButton::clicked, this, [this] { openPictureMenu(true); });

    // A comPort of 0 switches dialling from this button off. The test comes before waehle, so it
    // holds for TAPI as well as for the modem port; the two ways to the dial menu in eventFilter
    // test the same.
    connect(editor.Command1, &QPushButton::clicked, this, [this] {
        if (this->state.settings.comPort != 0)
            waehle(selectedPhoneItem());
    });
    connect(editor.newmail, &QPushButton::clicked, this, &ContactActions::sendEmail);
    connect(editor.b_homepage, &QPushButton::clicked, this, &ContactActions::visitHomepage);
    connect(editor.bildWWW, &ClickableLabel::clicked, this, &ContactActions::showPicture);
    // The filter sees these events before the widgets do and can take a press away from them.
    editor.Command1->installEventFilter(this);
    editor.Image7->installEventFilter(this);
    editor.Image8->installEventFilter(this);
    editor.Image7->takeKeyboardFocus();
    editor.Image8->takeKeyboardFocus();
    connect(editor.Image7, &ClickableLabel::keyActivated, this, [this] { openPictureMenu(true); });
    connect(editor.Image8, &ClickableLabel::keyActivated, this, &ContactActions::showPicture);
}

bool ContactActions::eventFilter(QObject* watched, QEvent* event) {
    // Only these two events are wanted: the window is not touched for any other (while it
    // is being destroyed, its children still see hide events here).
    const bool keyboardMenu =
        event->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard;
    if (!keyboardMenu && event->type() != QEvent::MouseButtonPress)
        return QObject::eventFilter(watched, event);
    // The menu key or Shift+F10 on "&Phone #": the dial menu, as the right button opens it.
    if (keyboardMenu) {
        if (watched != editor.Command1)
            return QObject::eventFilter(watched, event);
        if (state.settings.comPort != 0)
            popUpMenu(*telefon, *editor.Command1, true);
        // Consumed with port 0 as well, so the key then does nothing.
        return true;
    }
    // The picture icons react to the press of any mouse button, and the press is consumed so that
    // the icon does not act on it too.
    if (watched == editor.Image7) {
        openPictureMenu(false);
        return true;
    }
    if (watched == editor.Image8) {
        showPicture();
        return true;
    }
    // Only the right button is taken here. A left press falls through to the button, whose clicked
    // signal then dials.
    if (watched == editor.Command1 &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        if (state.settings.comPort != 0)
            popUpMenu(*telefon, *editor.Command1, false);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// Gives the chosen list item, not the text in the edit line. With nothing chosen the index is -1
// and the result is a null string.
QString ContactActions::selectedPhoneItem() const {
    const MultiValueCombo* combo = editor.telcombo;
    return combo->currentIndex() < 0 ? QString() : combo->itemText(combo->currentIndex());
}

QString ContactActions::bild() const {
    return state.table[state.table.current].text(Field::bild);
}

// This does not mark the table as changed; the callers set dataChanged themselves, and a new
// caller has to do so too.
void ContactActions::setBild(const QString& picture) {
    state.table[state.table.current].setText(Field::bild, picture);
}

void ContactActions::say(const QString& text, const QString& caption) {
    state.platform.messageBox(text, Platform::Buttons::Ok, caption);
}

// The label is cut off after the question, so it goes from a typed number as well as from a
// selected one. After that useTapi decides: either the platform is asked for the call, or the
// number goes to the modem port, never both.
void ContactActions::waehle(QString Nummer) {
    if (Nummer.startsWith(u'~')) {
        Nummer = state.platform.inputBox(kDialPrompt(), kDialCaption,
                                         dialEditDefault(state.settings.dialPrefix, Nummer));
    }
    Nummer = cutDialLabel(Nummer);
    if (flagIsTrue(state.settings.useTapi)) {
        // With TAPI an empty number ends here without a message.
        if (Nummer.isEmpty())
            return;
        // The callback uses this object for its message, so the object must still exist whenever
        // the platform calls it.
        state.platform.requestCall(Nummer.trimmed(),
                                   [this] { say(kNoConnection(), applicationTitle); });
        return;
    }
    dialByPort(Nummer);
}

// An empty device name means that the port does not exist; nothing is written then, and the reason
// takes the place of the platform's error text. An empty error means success, so the request to
// pick up the phone appears only after the dial command was written.
void ContactActions::dialByPort(const QString& number) {
    const quint8 port = state.settings.comPort;
    const QString device = portDevice(port);
    const QString error =
        device.isEmpty()
            ? tr("there is no such port")
            : state.platform.writeModemPort(device, dialCommand(number, state.settings.toneDial));
    if (!error.isEmpty()) {
        // The three values go into one arg() call, which fills the markers in a single pass. With
        // chained calls, a "%" and digit inside a device name or error text could be taken for a
        // marker. A missing device shows as "-".
        say(tr("The modem port %1 (%2) could not be opened: %3.\rNothing was "
               "dialled. On many systems only members of the group \"dialout\" "
               "may use the serial ports.")
                .arg(portName(port), device.isEmpty() ? QStringLiteral("-") : device, error),
            applicationTitle);
        return;
    }
    say(kPickUp(), kDialing());
}

// Takes the text in the box, so an address that was typed and not picked from the list counts too.
void ContactActions::sendEmail() {
    const QString address = cutEmailLabel(editor.emailcombo->currentText());
    launchShortcut(QStringLiteral("adrmail.url"), mailShortcut(address), address, true);
}

void ContactActions::visitHomepage() {
    const QString homepage = editor.url->text();
    if (homepage.isEmpty())
        return;
    launchShortcut(QStringLiteral("mail.url"), homepageShortcut(homepage), homepage, false);
}

// What gets opened is the address read back from the file, not the one passed in, so file and
// browser or mail program agree. The write must succeed first, or nothing is opened.
void ContactActions::launchShortcut(const QString& fileName, const QByteArray& contents,
                                    const QString& shown, bool mail) {
    const QString path = state.windowsDir + u'/' + fileName;
    if (!writeFileOrSay(state.platform, path, contents,
                        tr("The file %1 could not be written (%2); nothing was opened.")))
        return;
    QFile written(path);
    // If the file cannot be read back, the address is empty and goes through the same check as any
    // other.
    const QString address =
        written.open(QIODevice::ReadOnly) ? shortcutAddress(written.readAll()) : QString();
    // The mail flag chooses the check, and further down the wording of the refusal. A result
    // without a value means that the address was turned down.
    const std::optional<QUrl> url = mail ? mailAddress(address) : webAddress(address);
    if (!url) {
        say(tr("\"%1\" is not %2, so it was not opened.")
                .arg(shown.trimmed(),
                     mail ? tr("an e-mail address") : tr("a web address (http or https)")),
            applicationTitle);
        return;
    }
    openOrSay(state.platform, *url, user_messages::noProgramFor(url->toString()));
}

// One menu serves all entries, so its items are set anew at each opening. Without a picture the
// first item turns into a greyed "No Picture available!" and the removal is hidden; the two items
// that assign a picture stay usable in both cases.
void ContactActions::openPictureMenu(bool byKeyboard) {
    const bool hasPicture = !bild().isEmpty();
    bildview->setText(hasPicture ? kShowPicture() + bild() : kNoPicture());
    bildview->setEnabled(hasPicture);
    bild_antizuw->setVisible(hasPicture);
    popUpMenu(*bildmenu, *editor.Image7, byKeyboard);
}

// A stored picture is either a local path or a web address, and each has its own test. A local
// file that is gone gets its own message before its type is looked at.
void ContactActions::showPicture() {
    const QString picture = bild();
    const bool local = isLocalPicturePath(picture);
    if (local && !state.platform.fileExists(picture)) {
        say(kFileNotFound(), applicationTitle);
        return;
    }
    // Stays empty for a local file that is not an image and for an address that webAddress turns
    // down; both end in the same message below.
    std::optional<QUrl> target;
    if (local) {
        if (isImageFile(picture))
            target = QUrl::fromLocalFile(picture);
    } else {
        target = webAddress(picture);
    }
    if (!target) {
        say(tr("\"%1\" is neither a picture file nor a web address, so it was not "
               "opened.")
                .arg(picture),
            applicationTitle);
        return;
    }
    openOrSay(state.platform, *target, tr("No program was found to show %1.").arg(picture));
}

// The field is emptied before the icon is updated, so that the icon is set for an entry without a
// picture.
void ContactActions::removePicture() {
    setBild(QString());
    editor.showPictureIcon();
    state.table.dataChanged = true;
}

void ContactActions::assignPictureFile() {
    // Set before the dialog opens, so the table counts as changed even if no file is chosen.
    state.table.dataChanged = true;
    const QString chosen =
        state.platform.fileDialog(Platform::FileDialogMode::Open, pictureFilter(), QString(), true);
    // An empty result leaves the present picture in place. A path that storing would alter is
    // refused with a message, since the altered text would no longer name the chosen file.
    if (!chosen.isEmpty()) {
        const StorableText fitted = storableText(chosen);
        if (fitted.changed())
            say(user_messages::pictureNameNotStorable(chosen, fitted.refused), applicationTitle);
        else
            setBild(chosen);
    }
    editor.showPictureIcon();
}

void ContactActions::assignPictureUrl() {
    state.table.dataChanged = true; // as the file dialog does, also on Cancel
    const QString address = state.platform.inputBox(kUrlPrompt(), kUrlCaption(), QString());
    // Only a null string counts as Cancel. An answer that is empty but not null goes on to
    // setBild, so isEmpty() would not do the same here.
    if (address.isNull())
        return; // Cancel leaves the picture the entry has
    setBild(storablePictureAddress(address));
    editor.showPictureIcon();
}
