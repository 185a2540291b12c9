/*
 * The frame shows one table entry at a time and writes back only what the person changed. inform
 * fills the controls and keeps their texts in m_shown; typedRecord, followEntry and hasEdits later
 * compare the controls with that snapshot, and storeFields writes the result and renews it. Phone
 * and e-mail lists take a longer path: the combos hold pending values, a commit passes them to the
 * entry and to the hidden fields tel and email, and those fields' change signals run the button
 * rules. Nothing is stored before the first inform, which m_showsEntry guards. Changes are
 * reported to the rest of the program through state.table.dataChanged.
 */
#include "ui/editor/address_editor.h"

#include "core/contact/button_rules.h"
#include "core/data/data_file.h"
#include "core/data/picture_file.h"
#include "core/main_window/entry_rules.h"
#include "core/platform/platform.h"
#include "core/program/update_form.h"
#include "ui/editor/multi_value_combo.h"
#include "ui/editor/storable_text_validator.h"
#include "ui/widgets/clickable_label.h"
#include "ui/widgets/named.h"
#include "ui/widgets/pictures.h"
#include "ui/widgets/show_start.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QToolTip>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kLf = QStringLiteral("\n");

// Information texts keep their CR LF line breaks in the data file; the editor shows LF.
QString shownInfo(const QString& stored) {
    QString text = stored;
    return text.replace(kCrLf, kLf);
}

// QTextDocument::toRawText puts this character between paragraphs, so it stands for a line break
// in the information text and is never one of the typed characters to replace.
constexpr char16_t kParagraphSeparator = 0x2029;

// QLineEdit counts characters while the limit is in bytes; the two agree because the data file's
// code page, Windows-1252, takes one byte for each character.
QLineEdit* textField(QWidget* parent, const char* name) {
    auto* field = makeNamed<QLineEdit>(name, parent);
    field->setMaxLength(maxFieldBytes);
    return field;
}

// Shows a text without cutting it: the field takes what the data file can hold, or more
// when the entry already holds more (the save then says what it shortened).
void showWhole(QLineEdit* field, const QString& text) {
    // The limit has to be raised before setText, which cuts a text to the maximum length in force.
    // With a limit of 100, a stored text of 130 characters sets it to 130, and a following entry
    // with 20 characters brings it back to 100.
    field->setMaxLength(std::max<int>(maxFieldBytes, int(text.size())));
    field->setText(text);
    showStart(*field);
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QString& tip) {
    auto* b = makeNamed<QPushButton>(name, caption, parent);
    b->setToolTip(tip);
    // In a dialog a push button is auto-default, and Enter in a text field could then press it.
    b->setAutoDefault(false);
    return b;
}

// Screen readers on Linux hear an editable combo by its value and its label: it gets a
// label (not shown; the layout has no room for one) naming its purpose, and so does its
// edit field.
void nameForScreenReaders(QComboBox* combo) {
    // The names are copied from the tool tip at this moment, so the tip has to be set before this
    // function is called.
    combo->setAccessibleName(combo->toolTip());
    combo->lineEdit()->setAccessibleName(combo->toolTip());
    auto* label = new QLabel(combo->toolTip(), combo->parentWidget());
    label->setBuddy(combo);
    label->hide();
}

QLabel* caption(QWidget* parent, const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

// Delete, Escape and the Tab keys can carry a control character as their text, so a test for empty
// text alone would take them for typing. Backspace and Enter do count. A Delete that really
// removes something is noticed by textEdited or, in the information text, by infoChanged.
bool typesACharacter(const QKeyEvent* key) {
    switch (key->key()) {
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

AddressEditor::AddressEditor(UpdateForm& programState, QWidget* parent)
    : QGroupBox(tr("Address:"), parent), state(programState) {
    setObjectName(QStringLiteral("Frame1"));
    // layOut only places widgets and creates none of the fields or buttons, so they have to exist
    // first.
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
    telcombo->setToolTip(tr("(multiple) Phone numbers"));
    nameForScreenReaders(telcombo);
    Command1 =
        button(this, "Command1", tr("&Phone #"), tr("Dial Number using your modem (if available)"));

    emailcombo = new MultiValueCombo(this);
    emailcombo->setObjectName(QStringLiteral("emailcombo"));
    emailcombo->setToolTip(tr("(multiple) Email addresses"));
    nameForScreenReaders(emailcombo);
    newmail =
        button(this, "newmail", tr("&Email"), tr("create Email using your default Email-Client"));

    url = textField(this, "url");
    url->setToolTip(tr("Homepage URL"));
    url->setAccessibleName(url->toolTip());
    b_homepage = button(this, "b_homepage", tr("&Homepage"),
                        tr("visit Homepage using your default WWW-Client"));

    geb = textField(this, "geb");
    geb->setToolTip(tr("Birthday (dd.mm.yyyy)"));
    geb->setAccessibleName(geb->toolTip());
    gt = button(this, "gt", tr("&Birthday"), tr("Birthday Checker"));
    alter = new QLabel(this);
    alter->setObjectName(QStringLiteral("alter"));

    info = new QPlainTextEdit(this);
    info->setObjectName(QStringLiteral("info"));
    // Tab leaves the information text as it leaves the other fields, instead of being typed into
    // it.
    info->setTabChangesFocus(true);

    // The hidden fields carry whole field texts, whatever their length.
    tel = textField(this, "tel");
    // This lifts the limit textField has just set. A list cut here would differ from what the
    // combo joins, and hasEdits would report an edit nobody made.
    tel->setMaxLength(std::numeric_limits<int>::max());
    tel->setToolTip(tr("Telefonnummer(n)    (mit Semikolon trennen)"));
    tel->hide();
    email = textField(this, "email");
    email->setMaxLength(std::numeric_limits<int>::max());
    email->setToolTip(tr("Emailadresse"));
    email->hide();

    Image7 = new ClickableLabel(this);
    Image7->setObjectName(QStringLiteral("Image7"));
    Image7->setToolTip(tr("assign photo"));
    Image7->setAccessibleName(Image7->toolTip());
    Image7->setPixmap(pictures::assignPhoto().pixmap(20, 20));
    Image8 = new ClickableLabel(this);
    Image8->setObjectName(QStringLiteral("Image8"));
    Image8->setAccessibleName(tr("view assigned photo"));
    Image8->setPixmap(pictures::viewPhoto().pixmap(20, 20));
    Image8->hide();
    bildWWW = new ClickableLabel(QStringLiteral("WWW"), this);
    bildWWW->setObjectName(QStringLiteral("bildWWW"));
    bildWWW->setToolTip(tr("Bild ist im WWW"));
    bildWWW->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    bildWWW->hide();

    // The combos themselves get the keys (their edit fields have them as focus proxy);
    // the edit fields are watched too for keys sent to them directly.
    for (QWidget* field :
         std::initializer_list<QWidget*>{vn, nn, str, ort, land, url, geb, info, telcombo,
                                         emailcombo, telcombo->lineEdit(), emailcombo->lineEdit()})
        watchTyping(field);
    // The information text is missing here because QPlainTextEdit takes no validator; infoChanged
    // and fitInfo do that work for it.
    for (QLineEdit* field :
         {vn, nn, str, ort, land, url, geb, telcombo->lineEdit(), emailcombo->lineEdit()})
        keepStorable(field);
    geb->installEventFilter(this);

    // Each name field sends the whole line, not its own part. Setting a text by program counts
    // too, so showing another entry also emits nameChanged.
    auto names = [this] { Q_EMIT nameChanged(nameLine()); };
    connect(vn, &QLineEdit::textChanged, this, names);
    connect(nn, &QLineEdit::textChanged, this, names);
    // textChanged fires only when the text really differs, so inform cannot rely on these
    // connections alone and calls the e-mail and homepage rules itself.
    connect(tel, &QLineEdit::textChanged, this, &AddressEditor::applyPhoneFieldRule);
    connect(email, &QLineEdit::textChanged, this, &AddressEditor::applyEmailRule);
    connect(url, &QLineEdit::textChanged, this, &AddressEditor::applyHomepageRule);
    connect(telcombo, &MultiValueCombo::commitRequested, this, &AddressEditor::commitPhone);
    connect(emailcombo, &MultiValueCombo::commitRequested, this, &AddressEditor::commitEmail);
    connect(info, &QPlainTextEdit::textChanged, this, &AddressEditor::infoChanged);
}

void AddressEditor::keepStorable(QLineEdit* field) {
    auto* validator = new StorableTextValidator(field);
    field->setValidator(validator);
    connect(
        validator, &StorableTextValidator::refused, this,
        [this, field](const QList<RefusedCharacter>& refused) { showRefusedHint(field, refused); });
    // Any edit by the person counts, typed or not: paste, cut, delete, drop, input method.
    connect(field, &QLineEdit::textEdited, this, [this] { state.table.dataChanged = true; });
}

void AddressEditor::infoChanged() {
    // QPlainTextEdit has no signal for the person's edits alone. m_loading therefore keeps out
    // texts set by inform and followEntry, and m_fittingInfo keeps fitInfo's own corrections from
    // calling it again.
    if (m_loading || m_fittingInfo)
        return;
    fitInfo();
    // The comparison comes after the fitting: if a refused character was simply dropped, the text
    // is what was shown before and nothing counts as changed.
    if (infoText() != m_shown.info)
        state.table.dataChanged = true;
}

// Keeps the information text to what the data file holds: characters the code page
// cannot hold are replaced or left out, and what goes beyond the length limit (or the
// length it was shown with) is dropped where it was typed or pasted.
void AddressEditor::fitInfo() {
    const QScopedValueRollback<bool> fitting(m_fittingInfo, true);
    QTextDocument* document = info->document();
    const QString raw = document->toRawText();
    QList<RefusedCharacter> refused;
    QTextCursor edit(document);
    // All replacements form one edit block, so a single undo takes them back together.
    edit.beginEditBlock();
    // From the end, so the positions in front stay valid.
    for (qsizetype i = raw.size() - 1; i >= 0; --i) {
        const QChar c = raw[i];
        // The paragraph separator is not in the code page either, but replacing it would join two
        // lines.
        if (c == kParagraphSeparator || windows1252Holds(c.unicode()))
            continue;
        qsizetype start = i;
        // A character beyond U+FFFF takes two positions and must be replaced as a whole. In "a",
        // emoji, "b" the emoji fills positions 1 and 2: at i = 2 start becomes 1, positions 1 to 3
        // are selected, and the loop goes on at 0.
        if (c.isLowSurrogate() && i > 0 && raw[i - 1].isHighSurrogate())
            start = i - 1;
        const StorableText fitted = storableText(QStringView(raw).mid(start, i + 1 - start));
        edit.setPosition(int(start));
        edit.setPosition(int(i + 1), QTextCursor::KeepAnchor);
        edit.insertText(fitted.text);
        // The scan runs backwards, so prepending puts the characters in the order of the text,
        // each listed once.
        for (const RefusedCharacter& r : fitted.refused)
            if (!refused.contains(r))
                refused.prepend(r);
        i = start;
    }
    edit.endEditBlock();

    QStringList hints;
    if (!refused.isEmpty())
        hints << refusedCharactersHint(refused);
    // characterCount includes the closing paragraph separator, hence the 1. With a limit of 10 and
    // 13 characters, the count is 14 and the excess is 3.
    const int excess = document->characterCount() - 1 - m_infoLimit;
    if (excess > 0) {
        QTextCursor cursor = info->textCursor();
        // After typing or pasting, the cursor stands behind what came in, so the excess is taken
        // from just before it: cursor 8 and excess 3 remove positions 5 to 8. A cursor nearer to
        // the start than the excess would give a negative position, so the end of the text is cut
        // instead.
        const int end =
            cursor.position() >= excess ? cursor.position() : document->characterCount() - 1;
        cursor.setPosition(end - excess);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        hints << tr("The information holds at most %1 characters: the last %2 of "
                    "what came in were left out.")
                     .arg(m_infoLimit)
                     .arg(excess);
    }
    if (!hints.isEmpty())
        showHint(info, hints.join(u'\n'));
}

void AddressEditor::showRefusedHint(QWidget* field, const QList<RefusedCharacter>& refused) {
    showHint(field, refusedCharactersHint(refused));
}

void AddressEditor::showHint(QWidget* field, const QString& hint) {
    QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), hint, field);
    Q_EMIT charactersRefused(hint);
}

// The grid has three columns. Both lambdas share row by reference and advance it, so the order of
// the calls is the order on screen.
void AddressEditor::layOut() {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 5);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);
    int row = 0;
    auto labelled = [&](const QString& text, QLineEdit* field) {
        grid->addWidget(caption(this, text, field), row, 0);
        grid->addWidget(field, row++, 1, 1, 2);
    };
    labelled(tr("First Name"), vn);
    labelled(tr("Family Name:"), nn);
    labelled(tr("Street"), str);
    labelled(tr("City"), ort);
    labelled(tr("Country"), land);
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
    infoRow->addWidget(caption(this, tr("Information:"), info));
    infoRow->addStretch(1);
    infoRow->addWidget(bildWWW);
    infoRow->addWidget(Image8);
    infoRow->addWidget(Image7);
    grid->addLayout(infoRow, row++, 0, 1, 3);
    grid->addWidget(info, row, 0, 1, 3);
    // The information text, in the last row, takes all the spare height.
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);
}

void AddressEditor::watchTyping(QWidget* field) {
    field->installEventFilter(this);
}

// The filter only watches: it hands the event on to the base class and does not consume it. The
// reason is checked so that opening a context menu does not rewrite the birthday under the
// person's hands.
bool AddressEditor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && typesACharacter(static_cast<QKeyEvent*>(event)))
        state.table.dataChanged = true;
    else if (watched == geb && event->type() == QEvent::FocusOut &&
             static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        normalizeBirthdayField();
    return QGroupBox::eventFilter(watched, event);
}

// The field keeps its text, and with it the selection and the undo steps, unless the
// birthday really changes; a context menu taking the focus is no leaving.
void AddressEditor::normalizeBirthdayField() {
    const QString normalized = normalizeBirthday(geb->text());
    // setText raises no textEdited, so this does not set dataChanged. The new text does differ
    // from m_shown, though, so hasEdits and storeFields treat it as an edit.
    if (normalized != geb->text())
        geb->setText(normalized);
}

// The order matters: first the fields, then the combos, then the snapshot in m_shown, and last the
// button rules, which read the finished controls.
void AddressEditor::inform() {
    m_showsEntry = true;
    const AddressRecord entry = state.table[state.table.current].toRecord();
    {
        const QScopedValueRollback<bool> loading(m_loading, true);
        showWhole(vn, entry.vn);
        showWhole(nn, entry.nn);
        tel->setText(entry.tel);
        showWhole(geb, entry.geb);
        showWhole(str, entry.str);
        showWhole(ort, entry.ort);
        const QString shown = shownInfo(entry.info);
        // An entry already longer than the limit keeps its length as its own limit; otherwise the
        // first keystroke would cut text that was only shown. The length is measured with LF
        // breaks, as fitInfo counts it.
        m_infoLimit = std::max<int>(maxFieldBytes, int(shown.size()));
        info->setPlainText(shown);
        email->setText(entry.email);
        showWhole(url, entry.url);
        showWhole(land, entry.land);
    }

    alter->setText(
        ageText(geb->text(), state.platform.today().toString(QStringLiteral("dd.MM.yyyy"))));
    telcombo->load(entry.tel);
    emailcombo->load(entry.email);
    // The snapshot is read back from the controls, not copied from the entry, because a widget may
    // hold a text in another form, such as LF for CR LF. Comparing with the entry would report
    // such differences as edits.
    m_shown = controlTexts();
    // Setting tel above may already have run phoneFieldRule; for a freshly shown entry this rule,
    // which looks only at the port, has the last word.
    Command1->setEnabled(phoneEntryRule(state.settings.comPort));
    // The rule reads the combo's current text. When email was set above, the combo still held the
    // previous entry's values, so it has to run again after the load.
    applyEmailRule();
    applyHomepageRule();
    showPictureIndicators();
}

void AddressEditor::showPictureIndicators() {
    showPictureIcon();
    const QString bild = state.table[state.table.current].text(Field::bild);
    // The label appears only for a picture that is not a local path; with no picture both it and
    // the icon are hidden.
    bildWWW->setVisible(!bild.isEmpty() && !isLocalPicturePath(bild));
}

void AddressEditor::showPictureIcon() {
    const QString bild = state.table[state.table.current].text(Field::bild);
    Image8->setToolTip(bild);
    Image8->setVisible(!bild.isEmpty());
}

// The entry with every field the person changed since it was shown: the combos' lists
// and the fields typed in. A field only shown keeps the entry's text.
AddressRecord AddressEditor::typedRecord() const {
    AddressRecord entry = state.table[state.table.current].toRecord();
    AddressRecord now = controlTexts();
    // controlTexts takes both lists from the hidden fields, which lag behind until a commit, so
    // the combos' pending values replace them here.
    now.tel = telcombo->joined();
    now.email = emailcombo->joined();
    for (QString AddressRecord::*field : AddressRecord::fields) {
        // The picture has no text control, so controlTexts leaves it empty; the entry keeps its
        // own.
        if (field == &AddressRecord::bild || now.*field == m_shown.*field)
            continue;
        QString value = now.*field;
        // This reverses shownInfo: "a", LF, "b" goes back to the file as "a", CR LF, "b".
        if (field == &AddressRecord::info)
            value.replace(kLf, kCrLf);
        entry.*field = std::move(value);
    }
    return entry;
}

bool AddressEditor::storeFields() {
    if (!m_showsEntry || state.table.current <= 0)
        return false;
    // The commits come first so that the hidden fields hold the final lists when m_shown is
    // renewed below; otherwise hasEdits would go on reporting them.
    commitEmail();
    commitPhone();
    PackedRecord& packed = state.table[state.table.current];
    const AddressRecord entry = typedRecord();
    // Storing only on a difference lets the caller store an untouched entry without marking the
    // data as changed.
    if (!(packed == entry)) {
        packed.store(entry);
        state.table.dataChanged = true;
    }
    m_shown = controlTexts();
    return true;
}

void AddressEditor::followEntry() {
    if (!m_showsEntry || state.table.current <= 0)
        return;
    // Without edits nothing needs protecting, so the whole entry is shown afresh.
    if (!hasEdits()) {
        inform();
        return;
    }
    // Only the fields the person has not touched show the entry's new texts.
    const AddressRecord entry = state.table[state.table.current].toRecord();
    const QScopedValueRollback<bool> loading(m_loading, true);
    const AddressRecord now = controlTexts();
    const auto follow = [&](QLineEdit* field, QString AddressRecord::*text) {
        // Three texts are compared: shown, in the control and in the entry. Shown "Rome", control
        // "Rome", entry now "Paris": the field changes to "Paris". With "Roma" typed, the field
        // and m_shown stay, and the next storeFields writes "Roma".
        if (now.*text == m_shown.*text && entry.*text != m_shown.*text) {
            showWhole(field, entry.*text);
            // The snapshot moves along with the field; otherwise the new text would count as the
            // person's edit.
            m_shown.*text = entry.*text;
        }
    };
    follow(vn, &AddressRecord::vn);
    follow(nn, &AddressRecord::nn);
    follow(geb, &AddressRecord::geb);
    follow(str, &AddressRecord::str);
    follow(ort, &AddressRecord::ort);
    follow(url, &AddressRecord::url);
    follow(land, &AddressRecord::land);
    if (now.info == m_shown.info && shownInfo(entry.info) != m_shown.info) {
        info->setPlainText(shownInfo(entry.info));
        m_shown.info = infoText();
    }
    const auto followList = [&](MultiValueCombo* combo, QLineEdit* hidden,
                                QString AddressRecord::*text) {
        // A list is left alone if the combo has a pending value or if a committed one already
        // differs from the snapshot.
        if (combo->joined() == m_shown.*text && now.*text == m_shown.*text &&
            entry.*text != m_shown.*text) {
            // Hidden field and combo are set together, because hasEdits takes a difference between
            // them for a pending edit.
            hidden->setText(entry.*text);
            combo->load(entry.*text);
            m_shown.*text = entry.*text;
        }
    };
    followList(telcombo, tel, &AddressRecord::tel);
    followList(emailcombo, email, &AddressRecord::email);
}

bool AddressEditor::hasEdits() const {
    // The first test finds changed fields and committed lists, the other two find combo values not
    // yet passed to their hidden fields.
    return m_showsEntry && (controlTexts() != m_shown || telcombo->joined() != tel->text() ||
                            emailcombo->joined() != email->text());
}

// The picture stays empty, and the lists are those last loaded or committed, not what is being
// typed into a combo.
AddressRecord AddressEditor::controlTexts() const {
    AddressRecord texts;
    texts.vn = vn->text();
    texts.nn = nn->text();
    texts.tel = tel->text();
    texts.geb = geb->text();
    texts.str = str->text();
    texts.ort = ort->text();
    texts.info = infoText();
    texts.email = email->text();
    texts.url = url->text();
    texts.land = land->text();
    return texts;
}

// The plain text without the widget's own changes: a no-break space stays one.
QString AddressEditor::infoText() const {
    return info->document()->toRawText().replace(QChar(kParagraphSeparator), u'\n');
}

QString AddressEditor::nameLine() const {
    return listLine(vn->text(), nn->text());
}

void AddressEditor::commitEmail() {
    commit(*emailcombo, &AddressRecord::email, *email);
}

void AddressEditor::commitPhone() {
    commit(*telcombo, &AddressRecord::tel, *tel);
}

// Runs when a combo loses the focus and from storeFields. It unpacks the entry, changes the one
// field and packs it again, so the other fields' pending typing is not stored here.
void AddressEditor::commit(const MultiValueCombo& combo, QString AddressRecord::*field,
                           QLineEdit& hidden) {
    if (!m_showsEntry || state.table.current <= 0)
        return;
    const QString joined = combo.joined();
    PackedRecord& entry = state.table[state.table.current];
    AddressRecord record = entry.toRecord();
    // Only the person's change: a list the combo only shows leaves the entry as it is
    // (a sync may have changed it meanwhile).
    if (joined != record.*field && joined != m_shown.*field) {
        // Both tests are needed. If the combo shows "1" as loaded and a sync has made the entry
        // "2", the list differs from the entry but not from m_shown, and "2" stays.
        record.*field = joined;
        entry.store(record);
        state.table.dataChanged = true;
    }
    // The hidden field follows even when the entry was left alone; a changed text also runs the
    // button's rule through textChanged.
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

namespace {

// A button the internet option keeps grey says so in its tip, which shows on a grey button
// too: the address is there, the option is what is missing.
void tipWhyGrey(QPushButton* button, const QString& tip, bool greyedByOption) {
    // The tip is set either way, so the explanation disappears as soon as the option no longer
    // greys the button. tr needs the class name because this function is outside it.
    button->setToolTip(greyedByOption
                           ? tip + u'\n' +
                                 AddressEditor::tr("Turned off: \"Internet access available\" is "
                                                   "not ticked in the options.")
                           : tip);
}

} // namespace

void AddressEditor::applyEmailRule() {
    // The rule judges the value now in the combo's edit field, not the whole list in the hidden
    // field.
    const QString address = emailcombo->currentText();
    newmail->setEnabled(emailRule(address, state.settings.internetAccess));
    // The rule is asked again with -1 in place of the setting. If it then agrees, the address is
    // good and only the option keeps the button grey; with an empty or unusable address the plain
    // tip stays.
    tipWhyGrey(newmail, tr("create Email using your default Email-Client"),
               !newmail->isEnabled() && emailRule(address, qint16(-1)));
}

void AddressEditor::applyHomepageRule() {
    b_homepage->setEnabled(homepageRule(url->text(), state.settings.internetAccess));
    tipWhyGrey(b_homepage, tr("visit Homepage using your default WWW-Client"),
               !b_homepage->isEnabled() && homepageRule(url->text(), qint16(-1)));
}
