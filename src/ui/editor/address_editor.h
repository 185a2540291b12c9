#pragma once

#include "core/data/address_record.h"
#include "core/data/storable_text.h"

#include <QGroupBox>

class ClickableLabel;
class MultiValueCombo;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class UpdateForm;

// The frame "Address:" that edits entry current: the text fields, the phone and e-mail
// combos with their buttons, the birthday with the age, the information text and the
// picture indicators.
class AddressEditor : public QGroupBox {
    Q_OBJECT
public:
    AddressEditor(UpdateForm& state, QWidget* parent);

    // Shows entry current (all of inform but the status line).
    void inform();
    // Stores the fields into entry current (neu2 but the list line): the combos' pending
    // edits first, then every field the person changed since it was shown. A field that
    // differs from the entry marks the data as changed; one that was only shown leaves
    // the entry's text as it was. False when no entry is selected.
    bool storeFields();
    // Whether the fields hold edits not stored in the entry yet (the combos' pending ones
    // too).
    bool hasEdits() const;
    // Entry current as storing the fields now would make it.
    AddressRecord typedRecord() const;
    // Entry current changed under the fields (a sync that ran by itself): the fields the
    // person has not touched show its new texts; the others keep the typing.
    void followEntry();
    // The list line the name fields make now.
    QString nameLine() const;

    // The combos' commits: their values into entry current and the hidden fields.
    void commitEmail();
    void commitPhone();
    // The hidden fields' change rules, as the window runs them when it becomes active.
    void applyHiddenFieldRules();
    // The e-mail and homepage rules, as the options run them when internet access changes.
    void applyInternetRules();
    // "&Phone #" by the phone field, as the options apply it when they close.
    void applyPhoneFieldRule();
    // The picture icon after the picture of entry current changed (the "WWW" label waits
    // for the next inform).
    void showPictureIcon();

    QLineEdit* vn;
    QLineEdit* nn;
    QLineEdit* str;
    QLineEdit* ort;
    QLineEdit* land;
    MultiValueCombo* telcombo;
    QPushButton* Command1;
    MultiValueCombo* emailcombo;
    QPushButton* newmail;
    QLineEdit* url;
    QPushButton* b_homepage;
    QLineEdit* geb;
    QPushButton* gt;
    QLabel* alter;
    QPlainTextEdit* info;
    QLineEdit* tel;   // hidden: the whole phone field
    QLineEdit* email; // hidden: the whole e-mail field
    ClickableLabel* Image7;
    ClickableLabel* Image8;
    ClickableLabel* bildWWW;

Q_SIGNALS:
    // The text of vn or nn changed; the list line of entry current follows it.
    void nameChanged(const QString& line);
    // Typing was changed to fit the address file; hint says how.
    void charactersRefused(const QString& hint);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void layOut();
    void watchTyping(QWidget* field);
    void keepStorable(QLineEdit* field);
    void infoChanged();
    void normalizeBirthdayField();
    void fitInfo();
    void showRefusedHint(QWidget* field, const QList<RefusedCharacter>& refused);
    // Below the field, and to the main window for its status.
    void showHint(QWidget* field, const QString& hint);
    // The texts the controls hold now, info with LF line breaks.
    AddressRecord controlTexts() const;
    QString infoText() const;
    void commit(const MultiValueCombo& combo, QString AddressRecord::*field, QLineEdit& hidden);
    void applyEmailRule();
    void applyHomepageRule();
    void showPictureIndicators();

    UpdateForm& state;
    // False until the first entry is shown: before that the empty fields belong to no
    // entry and must not be stored (an exit during the start-up birthday check).
    bool m_showsEntry = false;
    // What the controls held when the entry was last shown or stored: a control that
    // still holds it was not edited, and its field keeps the entry's exact text.
    AddressRecord m_shown;
    bool m_loading = false;
    bool m_fittingInfo = false;
    int m_infoLimit = 0;
};
