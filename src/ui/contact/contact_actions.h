#pragma once

#include <QObject>

class QAction;
class QMenu;
class QPushButton;
class QWidget;
class AddressEditor;
class UpdateForm;

// The editor's contact buttons: dialling the selected phone number, a new e-mail, the
// homepage, and the picture of the entry with its menu.
class ContactActions : public QObject {
    Q_OBJECT
public:
    // The menus and the hidden picture button belong to the window; the buttons are the
    // editor's.
    ContactActions(UpdateForm& state, QWidget& window, AddressEditor& editor);

    // Dials a number (waehle): a leading "~" asks for the number first.
    void waehle(QString Nummer);
    void sendEmail();
    void visitHomepage();

    // The picture menu, at the pointer or, opened by a key, under the picture icon.
    void openPictureMenu(bool byKeyboard);
    void showPicture();
    void removePicture();
    void assignPictureFile();
    void assignPictureUrl();

    QMenu* telefon;
    QAction* tel_waehle;
    QAction* tel_edit;
    QMenu* bildmenu;
    QAction* bildview;
    QAction* bild_antizuw;
    QAction* bilddatei;
    QAction* bildurl;
    QPushButton* bildknopf;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString selectedPhoneItem() const;
    QString bild() const;
    void setBild(const QString& picture);
    void say(const QString& text, const QString& caption);
    void dialByPort(const QString& number);
    // Writes a shortcut file into the data folder, reads its address back and opens it;
    // messages name the address as the person sees it (shown).
    void launchShortcut(const QString& fileName, const QByteArray& contents, const QString& shown,
                        bool mail);

    UpdateForm& state;
    AddressEditor& editor;
};
