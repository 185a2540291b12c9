/*
 * Shows the current address entry in a group box and writes edits back to the table in the shared
 * state. inform() loads the controls from the entry, and storeFields() copies them back. Phone
 * numbers and email addresses are edited in combos, whose joined text goes through commit() into
 * the entry and into a hidden line edit, which storeFields() reads later. An event filter marks
 * the data as changed on key presses, and the apply functions enable or disable the buttons from
 * the texts and the settings.
 */
#include "address_editor.h"

#include "clickable_label.h"
#include "contact/button_rules.h"
#include "data_file.h"
#include "entry_rules.h"
#include "multi_value_combo.h"
#include "pictures.h"
#include "platform/platform.h"
#include "update_form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kLf = QStringLiteral("\n");

// Information texts keep their CR LF line breaks in the data file; the editor shows LF.
QString shownInfo(const QString& stored) {
    // replace() works in place, so a copy is taken to leave the stored text alone.
    QString text = stored;
    return text.replace(kCrLf, kLf);
}

QLineEdit* textField(QWidget* parent, const char* name) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    // The limit holds for setText() as well as for typing: a longer text is cut.
    field->setMaxLength(maxFieldBytes);
    return field;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption,
                    const QString& tip) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(tip);
    // In a QDialog push buttons are auto-default, and Enter in a text field could then press one
    // of them.
    b->setAutoDefault(false);
    return b;
}

QLabel* caption(QWidget* parent, const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

// Tells typing from mere navigation by the text the key press carries. Arrow and function keys
// carry none, while Backspace and Enter carry a control character and so count as a change.
bool typesACharacter(const QKeyEvent* key) {
    switch (key->key()) {
    // Escape and Tab carry a control character as their text too, so the test for empty text alone
    // would take them for typing.
    case Qt::Key_Delete:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false;
    default:
        return !key->text().isEmpty();
    }
}

} // namespace

AddressEditor::AddressEditor(UpdateForm& state, QWidget* parent)
    : QGroupBox(QStringLiteral("Address:"), parent), state(state) {
    setObjectName(QStringLiteral("Frame1"));
    // layOut() places the controls and makes them label buddies, so they have to exist first.
    buildControls();
    layOut();
}

void AddressEditor::buildControls() {
    vn = textField(this, "vn");
    nn = textField(this, "nn");
    str = textField(this, "str");
    ort = textField(this, "ort");
    land = textField(this, "land");

    telcombo = new MultiValueCombo(this);
    telcombo->setObjectName(QStringLiteral("telcombo"));
    telcombo->setToolTip(QStringLiteral("(multiple) Phone numbers"));
    // The combo gets no caption label in the layout, so its tooltip text also serves screen
    // readers as its name.
    telcombo->setAccessibleName(telcombo->toolTip());
    Command1 = button(this, "Command1", QStringLiteral("&Phone #"),
                      QStringLiteral("Dial Number using your modem (if available)"));

    emailcombo = new MultiValueCombo(this);
    emailcombo->setObjectName(QStringLiteral("emailcombo"));
    emailcombo->setToolTip(QStringLiteral("(multiple) Email addresses"));
    emailcombo->setAccessibleName(emailcombo->toolTip());
    newmail = button(this, "newmail", QStringLiteral("&Email"),
                     QStringLiteral("create Email using your default Email-Client"));

    url = textField(this, "url");
    url->setToolTip(QStringLiteral("Homepage URL"));
    url->setAccessibleName(url->toolTip());
    b_homepage = button(this, "b_homepage", QStringLiteral("&Homepage"),
                        QStringLiteral("visit Homepage using your default WWW-Client"));

    geb = textField(this, "geb");
    geb->setToolTip(QStringLiteral("Birthday (dd.mm.yyyy)"));
    geb->setAccessibleName(geb->toolTip());
    gt = button(this, "gt", QStringLiteral("&Birthday"), QStringLiteral("Birthday Checker"));
    alter = new QLabel(this);
    alter->setObjectName(QStringLiteral("alter"));

    info = new QPlainTextEdit(this);
    info->setObjectName(QStringLiteral("info"));
    // Tab moves on to the next control as in the line edits, instead of putting a tab into the
    // text.
    info->setTabChangesFocus(true);

    // The two hidden fields hold the joined lists of the combos. storeFields() reads these fields
    // and not the combos, and their textChanged signals refresh the phone and email buttons.
    tel = textField(this, "tel");
    tel->setToolTip(QStringLiteral("Telefonnummer(n)    (mit Semikolon trennen)"));
    tel->hide();
    email = textField(this, "email");
    email->setToolTip(QStringLiteral("Emailadresse"));
    email->hide();

    Image7 = new ClickableLabel(this);
    Image7->setObjectName(QStringLiteral("Image7"));
    Image7->setToolTip(QStringLiteral("assign photo"));
    Image7->setAccessibleName(Image7->toolTip());
    Image7->setPixmap(pictures::assignPhoto().pixmap(20, 20));
    Image8 = new ClickableLabel(this);
    Image8->setObjectName(QStringLiteral("Image8"));
    Image8->setAccessibleName(QStringLiteral("view assigned photo"));
    Image8->setPixmap(pictures::viewPhoto().pixmap(20, 20));
    Image8->hide();
    bildWWW = new ClickableLabel(QStringLiteral("WWW"), this);
    bildWWW->setObjectName(QStringLiteral("bildWWW"));
    bildWWW->setToolTip(QStringLiteral("Bild ist im WWW"));
    bildWWW->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    bildWWW->hide();

    // The casts give the list a single element type. For the combos the inner line edit is
    // watched, since that is the widget the keys arrive at.
    for (QWidget* field : {static_cast<QWidget*>(vn), static_cast<QWidget*>(nn),
                           static_cast<QWidget*>(str), static_cast<QWidget*>(ort),
                           static_cast<QWidget*>(land), static_cast<QWidget*>(url),
                           static_cast<QWidget*>(geb), static_cast<QWidget*>(info),
                           static_cast<QWidget*>(telcombo->lineEdit()),
                           static_cast<QWidget*>(emailcombo->lineEdit())})
        watchTyping(field);
    geb->installEventFilter(this);

    auto names = [this] { Q_EMIT nameChanged(nameLine()); };
    connect(vn, &QLineEdit::textChanged, this, names);
    connect(nn, &QLineEdit::textChanged, this, names);
    // commit() and inform() write the hidden fields, so these two rules follow a change of their
    // text without being called there.
    connect(tel, &QLineEdit::textChanged, this, &AddressEditor::applyPhoneFieldRule);
    connect(email, &QLineEdit::textChanged, this, &AddressEditor::applyEmailRule);
    connect(url, &QLineEdit::textChanged, this, &AddressEditor::applyHomepageRule);
    connect(telcombo, &MultiValueCombo::commitRequested, this, &AddressEditor::commitPhone);
    connect(emailcombo, &MultiValueCombo::commitRequested, this, &AddressEditor::commitEmail);
    // Longer texts than the data file can carry are not taken: what goes beyond the limit
    // is dropped where it was typed or pasted.
    connect(info, &QPlainTextEdit::textChanged, this, [this] {
        // characterCount() includes the final paragraph separator, hence the - 1. With a limit of
        // 100, a text of 103 characters and the cursor at 53, characters 50 to 53 are removed, the
        // ones just entered. If fewer characters than the excess stand before the cursor, as after
        // setPlainText(), the end of the text is cut instead. The removal emits textChanged again,
        // and that nested call finds no excess and returns.
        const int excess = info->document()->characterCount() - 1 - maxFieldBytes;
        if (excess <= 0)
            return;
        QTextCursor cursor = info->textCursor();
        const int end = cursor.position() >= excess ? cursor.position()
                                                    : info->document()->characterCount() - 1;
        cursor.setPosition(end - excess);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    });
}

void AddressEditor::layOut() {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 5);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);
    int row = 0;
    // The grid has three columns. Here the label takes the first and the field the other two;
    // withButton gives the field the first two and the button the last.
    auto labelled = [&](const QString& text, QLineEdit* field) {
        grid->addWidget(caption(this, text, field), row, 0);
        grid->addWidget(field, row++, 1, 1, 2);
    };
    labelled(QStringLiteral("First Name"), vn);
    labelled(QStringLiteral("Family Name:"), nn);
    labelled(QStringLiteral("Street"), str);
    labelled(QStringLiteral("City"), ort);
    labelled(QStringLiteral("Country"), land);
    auto withButton = [&](QWidget* field, QPushButton* b) {
        grid->addWidget(field, row, 0, 1, 2);
        grid->addWidget(b, row++, 2);
    };
    withButton(telcombo, Command1);
    withButton(emailcombo, newmail);
    withButton(url, b_homepage);

    auto* birthday = new QHBoxLayout;
    birthday->setSpacing(4);
    geb->setFixedWidth(78);
    birthday->addWidget(geb);
    birthday->addWidget(gt);
    birthday->addWidget(alter, 1);
    grid->addLayout(birthday, row++, 0, 1, 3);

    auto* infoRow = new QHBoxLayout;
    infoRow->setSpacing(6);
    infoRow->addWidget(caption(this, QStringLiteral("Information:"), info));
    infoRow->addStretch(1);
    infoRow->addWidget(bildWWW);
    infoRow->addWidget(Image8);
    infoRow->addWidget(Image7);
    grid->addLayout(infoRow, row++, 0, 1, 3);
    // row is not advanced after this widget, so the stretch set next falls on the information
    // text, which takes up the spare height.
    grid->addWidget(info, row, 0, 1, 3);
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);
}

void AddressEditor::watchTyping(QWidget* field) { field->installEventFilter(this); }

// Key presses set the change flag before the field handles them; the setText() calls of inform()
// send no key events and leave the flag alone. The birthday is normalized only when its field
// loses the focus, so a half-typed date is not rewritten under the cursor. The event is then
// passed on, so the field still acts on it.
bool AddressEditor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && typesACharacter(static_cast<QKeyEvent*>(event)))
        state.table.dataChanged = true;
    else if (watched == geb && event->type() == QEvent::FocusOut)
        geb->setText(normalizeBirthday(geb->text()));
    return QGroupBox::eventFilter(watched, event);
}

// Fills the controls from the current entry, which must exist by then. The setText() calls emit
// textChanged where a text differs, so the rules and nameChanged already run while the controls
// still hold a mix of two entries; the final button states are set at the end.
void AddressEditor::inform() {
    // From here on storeFields() and commit() may write. Before the first inform() the empty
    // controls would overwrite the entry.
    m_showsEntry = true;
    const AddressRecord& entry = state.table[state.table.current];
    vn->setText(entry.vn);
    nn->setText(entry.nn);
    tel->setText(entry.tel);
    geb->setText(entry.geb);
    str->setText(entry.str);
    ort->setText(entry.ort);
    info->setPlainText(shownInfo(entry.info));
    email->setText(entry.email);
    url->setText(entry.url);
    land->setText(entry.land);

    alter->setText(ageText(geb->text(),
                           state.platform.today().toString(QStringLiteral("dd.MM.yyyy"))));
    telcombo->load(entry.tel);
    emailcombo->load(entry.email);
    // Has to come after tel->setText(), whose signal sets the same button by
    // applyPhoneFieldRule(); this rule for a freshly shown entry has the last word.
    Command1->setEnabled(phoneEntryRule(state.settings.comPort));
    // The run set off by email->setText() still saw the old combo text, and no signal comes at all
    // when the new text equals the old one. So both rules run again once everything is loaded.
    applyEmailRule();
    applyHomepageRule();
    showPictureIndicators();
}

void AddressEditor::showPictureIndicators() {
    showPictureIcon();
    const QString& bild = state.table[state.table.current].bild;
    // The label appears only for a picture that is assigned and is not a local path; an empty
    // value hides it together with Image8.
    bildWWW->setVisible(!bild.isEmpty() && !isLocalPicturePath(bild));
}

void AddressEditor::showPictureIcon() {
    const QString& bild = state.table[state.table.current].bild;
    Image8->setToolTip(bild);
    Image8->setVisible(!bild.isEmpty());
}

// Returns false and writes nothing until an entry has been shown, or when the current index is not
// positive. Phone and email come from the hidden fields, so text in a combo counts only after its
// commit.
bool AddressEditor::storeFields() {
    if (!m_showsEntry || state.table.current <= 0)
        return false;
    AddressRecord& entry = state.table[state.table.current];
    entry.vn = vn->text();
    entry.nn = nn->text();
    entry.tel = tel->text();
    entry.geb = geb->text();
    entry.str = str->text();
    entry.ort = ort->text();
    const QString shown = info->toPlainText();
    // Compared in the form shown, so an untouched text keeps its stored line breaks exactly, even
    // mixed ones. After an edit every LF is written as CR LF.
    if (shown != shownInfo(entry.info)) {
        QString stored = shown;
        entry.info = stored.replace(kLf, kCrLf);
    }
    entry.email = email->text();
    entry.url = url->text();
    entry.land = land->text();
    return true;
}

QString AddressEditor::nameLine() const { return listLine(vn->text(), nn->text()); }

void AddressEditor::commitEmail() { commit(*emailcombo, &AddressRecord::email, *email); }

void AddressEditor::commitPhone() { commit(*telcombo, &AddressRecord::tel, *tel); }

// Writes the joined values of one combo to the entry member that field points to. The hidden line
// edit must get the same text, or the next storeFields() would put the old value back; setting it
// also runs the button rule connected to it.
void AddressEditor::commit(const MultiValueCombo& combo, QString AddressRecord::*field,
                           QLineEdit& hidden) {
    if (!m_showsEntry || state.table.current <= 0)
        return;
    const QString joined = combo.joined();
    state.table[state.table.current].*field = joined;
    hidden.setText(joined);
}

void AddressEditor::applyHiddenFieldRules() {
    applyEmailRule();
    applyPhoneFieldRule();
}

void AddressEditor::applyInternetRules() {
    applyEmailRule();
    applyHomepageRule();
}

void AddressEditor::applyPhoneFieldRule() {
    Command1->setEnabled(phoneFieldRule(tel->text(), state.settings.comPort));
}

void AddressEditor::applyEmailRule() {
    // Judges the text now in the combo, not the joined list in the hidden field.
    newmail->setEnabled(emailRule(emailcombo->currentText(), state.settings.internetAccess));
}

void AddressEditor::applyHomepageRule() {
    b_homepage->setEnabled(homepageRule(url->text(), state.settings.internetAccess));
}
