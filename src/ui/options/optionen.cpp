/*
 * Builds the options window in code and ties its controls to the program's settings. The
 * constructor first makes the controls, some with filler values, and connects them afterwards, so
 * the filler never reaches the settings. Showing the window runs activate, which loads the real
 * values through the same connections, and coming back from the main window loads them again.
 * Edits go into state.settings as they happen, except the choice in Check1: closing turns a
 * cleared box into port 0, then hands the settings to the main window and saves them.
 */
#include "ui/options/optionen.h"

#include "core/data/numeric_value.h"
#include "core/platform/platform.h"
#include "core/program/save_rules.h"
#include "core/program/update_form.h"
#include "core/program/user_messages.h"
#include "ui/editor/storable_text_validator.h"
#include "ui/main_view/main_view.h"
#include "ui/options/location_change.h"
#include "ui/widgets/clickable_label.h"
#include "ui/widgets/fixed_size.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/named.h"
#include "ui/widgets/pictures.h"
#include "ui/widgets/twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShortcut>

namespace {

// Both heights are for ModemCOM. Label6 ends at 705 + 2145 + 630 = 3480, so the tall one shows it
// whole; anschluss starts at 705 + 735 = 1440 and Frame2 at 1425, so the short one cuts both off.
constexpr int kDialerTall = 3525; // 3315 leaves the warning cut with these fonts
constexpr int kDialerShort = 1365;

QGroupBox* frame(QWidget* parent, const char* name, const QString& title, const QRect& place) {
    auto* box = makeNamed<QGroupBox>(name, title, parent);
    // Named outright: otherwise the accessibility bridge names a group inside a group
    // after the outer one ("Dialer:" for "Modemdialer:").
    box->setAccessibleName(title);
    box->setGeometry(place);
    return box;
}

QLabel* label(QWidget* parent, const QString& text, const QRect& place) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(place);
    l->setWordWrap(true);
    return l;
}

QLineEdit* textBox(QWidget* parent, const char* name, const QRect& place) {
    auto* box = makeNamed<QLineEdit>(name, parent);
    box->setGeometry(place);
    return box;
}

// A check box whose caption may run over several lines: the box and, beside it, a
// label that ticks it when clicked.
QCheckBox* checkBox(QWidget* parent, const char* name, const QString& text, const QRect& place) {
    auto* box = makeNamed<QCheckBox>(name, parent);
    // The box carries no text of its own, so assistive tools need the name set here.
    box->setAccessibleName(text);
    // A place 100 wide and 30 tall gives a box of 18 by 20 and a caption 82 wide.
    box->setGeometry(place.x(), place.y(), 18, std::min(place.height(), 20));
    auto* caption = new ClickableLabel(text, parent);
    caption->setWordWrap(true);
    caption->setGeometry(place.x() + 18, place.y() + 1, place.width() - 18, place.height());
    caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    caption->setBuddy(box);
    // click() acts like a press on the box itself: toggled is emitted, so the rules from
    // connectRules run, and a disabled box ignores it.
    QObject::connect(caption, &ClickableLabel::clicked, box, &QCheckBox::click);
    return box;
}

} // namespace

// A child of the main window, yet a window of its own through Qt::Window. It deletes itself once
// closed, so it must be made with new, and a plain pointer kept to it dangles afterwards. Both
// arguments are held by reference and must outlive it.
Optionen::Optionen(UpdateForm& programState, MainView& main)
    : QWidget(&main.widget(), Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                  Qt::WindowCloseButtonHint),
      state(programState), mainWindow(main) {
    setObjectName(QStringLiteral("Optionen"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Options"));
    setFont(controlFont());
    fixWindowSize(*this, QSize(twips(5145), twips(3915)));
    refuseMinimize(*this);
    setBackground(*this, QColor(0xC0, 0xFF, 0xC0));
    move(twips(1095), twips(4380));

    Command1 = new QPushButton(tr("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(twipsRect(585, 3525, 855, 300));
    buildProgramFrame();
    buildDialerFrame();
    connectRules();

    // The stored choice, not a box that always opens cleared.
    tapian->setChecked(flagIsTrue(state.settings.useTapi));
    // setChecked emits nothing when the box already has that state, so the rule of tapian cannot
    // be relied on to set the visibility here.
    modemk->setVisible(!tapian->isChecked());
}

void Optionen::buildProgramFrame() {
    Frame1 = frame(this, "Frame1", tr("Program"), twipsRect(135, 135, 1935, 3285));
    Command2 = new QPushButton(Frame1);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setIcon(pictures::dataFile());
    Command2->setIconSize(QSize(22, 22));
    Command2->setGeometry(twipsRect(165, 255, 615, 405));
    Command2->setToolTip(state.settings.dataPath);
    Command2->setAccessibleName(tr("Specify database file"));
    label(Frame1, tr("Specify database file"), twipsRect(855, 225, 1050, 465));
    label(Frame1, tr("Searching Birthdays"), twipsRect(120, 765, 1700, 255));
    zurueck = textBox(Frame1, "zurueck", twipsRect(360, 1020, 435, 285));
    // Filler until activate puts the stored number in. Were the box connected already, this text
    // would be read as a number and overwrite daysBack.
    zurueck->setText(tr("Text1"));
    label(Frame1, tr("Days back"), twipsRect(840, 1050, 915, 255))->setBuddy(zurueck);
    vor = textBox(Frame1, "vor", twipsRect(360, 1380, 435, 285));
    vor->setText(tr("Text2"));
    label(Frame1, tr("Days forward"), twipsRect(840, 1410, 990, 255))->setBuddy(vor);
    auto* Line1 = new QFrame(Frame1);
    Line1->setFrameShape(QFrame::HLine);
    Line1->setGeometry(twipsRect(120, 1770, 1500, 60));
    wformat = checkBox(Frame1, "wformat", tr("Sortable date-format in birthday-checker"),
                       twipsRect(165, 1860, 1700, 795));
    modem =
        checkBox(Frame1, "modem", tr("Internet access available"), twipsRect(165, 2715, 1700, 465));
    modem->setToolTip(QString::fromUtf8("(für Telefon-, Email & Homepagefunktion)"));
    // The opening starts from this state: a stored internetAccess of 0 makes activate clear the
    // box, which also runs mainWindow.applyOptions; any other value changes nothing.
    modem->setChecked(true);
}

void Optionen::buildDialerFrame() {
    // The height given here lasts until the first activate, where applyLayoutRule replaces it.
    ModemCOM = frame(this, "ModemCOM", tr("Dialer:"), twipsRect(2235, 135, 2850, 3690));
    tapian = checkBox(ModemCOM, "tapian", tr("use TAPI interface"), twipsRect(180, 300, 1700, 375));
    Image1 = new ClickableLabel(ModemCOM);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAccessibleName(tr("About the TAPI interface"));
    Image1->setPixmap(pictures::telephone().pixmap(20, 20));
    Image1->setScaledContents(true);
    Image1->setGeometry(twipsRect(1950, 300, 300, 300));

    modemk = frame(ModemCOM, "modemk", tr("Modemdialer:"), twipsRect(120, 705, 2640, 2850));
    Check1 = checkBox(modemk, "Check1", tr("dial by using the connection port of the modem"),
                      twipsRect(150, 255, 2400, 480));
    anschluss = frame(modemk, "anschluss", tr("Com-#"), twipsRect(120, 735, 1035, 915));
    Text1 = textBox(anschluss, "Text1", twipsRect(105, 375, 660, 300));
    Text1->setAlignment(Qt::AlignCenter);
    Text1->setMaxLength(2);
    Text1->setToolTip(tr("COM Port of your Modem"));
    Text1->setAccessibleName(Text1->toolTip());
    VScroll1 = new QScrollBar(Qt::Vertical, anschluss);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->setAccessibleName(tr("COM port number"));
    // The same range as the clamp in applyText1Rule; change both together, or the bar could stand
    // at a number that Text1 refuses.
    VScroll1->setRange(1, 4);
    VScroll1->setValue(1);
    VScroll1->setGeometry(twipsRect(765, 375, 195, 300));

    Frame2 = frame(modemk, "Frame2", tr("Dial Type"), twipsRect(1200, 720, 1320, 930));
    // Sharing Frame2 as parent makes the two buttons exclusive: checking puls clears ton. That is
    // why connectRules needs to listen to ton alone.
    ton = new QRadioButton(tr("Sound"), Frame2);
    ton->setObjectName(QStringLiteral("ton"));
    ton->setToolTip(tr("Tonwahlverfahren"));
    ton->setGeometry(twipsRect(90, 270, 1005, 300));
    puls = new QRadioButton(tr("Pulse"), Frame2);
    puls->setObjectName(QStringLiteral("puls"));
    puls->setToolTip(QString::fromUtf8("Pulswählverfahren"));
    puls->setGeometry(twipsRect(90, 585, 1005, 300));

    auto* Label1 = label(modemk, tr("PPS:"), twipsRect(75, 1815, 435, 255));
    Label1->setToolTip(tr("Vorwahlstring (Ziffern und AT-Befehle/Funktionen)"));
    vw = textBox(modemk, "vw", twipsRect(555, 1740, 1950, 315));
    vw->setToolTip(tr("AT Order, before starting dialing"));
    vw->setAccessibleDescription(vw->toolTip());
    vw->setValidator(new StorableTextValidator(vw));
    Label1->setBuddy(vw);
    Label6 = label(modemk,
                   tr("COM-Port have to be correct, otherwhise you could encounter a "
                      "program-rupture!"),
                   twipsRect(90, 2145, 2430, 630));
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setStyleSheet(QStringLiteral("color: #ff8080;"));
}

void Optionen::connectRules() {
    // The lambdas below keep this reference after the method returns. It stays valid because it
    // names the record inside state; a local copy would be gone by then.
    Settings& s = state.settings;
    // textChanged fires for setText from code as well as for typing, so loading a number in
    // activate also passes through here.
    auto span = [](QLineEdit* box, qint16& setting) {
        connect(box, &QLineEdit::textChanged, box,
                [box, &setting] { setting = roundToInt16(numericValue(box->text())); });
    };
    span(zurueck, s.daysBack);
    span(vor, s.daysForward);
    connect(wformat, &QCheckBox::toggled, this,
            [&s](bool on) { s.sortableDates = storedFlag(on); });
    connect(modem, &QCheckBox::toggled, this, [this, &s](bool on) {
        s.internetAccess = storedFlag(on);
        mainWindow.applyOptions();
    });
    connect(tapian, &QCheckBox::toggled, this, [this, &s](bool on) {
        modemk->setVisible(!on);
        s.useTapi = storedFlag(on);
    });
    connect(Check1, &QCheckBox::toggled, this, &Optionen::applyLayoutRule);
    connect(Text1, &QLineEdit::textChanged, this, &Optionen::applyText1Rule);
    // The bar stores nothing itself: its value goes into Text1, whose own rule then sets comPort.
    connect(VScroll1, &QScrollBar::valueChanged, this,
            [this](int value) { Text1->setText(QString::number(value)); });
    connect(ton, &QRadioButton::toggled, this,
            [this, &s] { s.toneDial = storedFlag(ton->isChecked()); });
    connect(vw, &QLineEdit::textChanged, this, [this, &s] { s.dialPrefix = vw->text(); });
    connect(Image1, &ClickableLabel::clicked, this, [this] {
        state.platform.messageBox(tr("The TAPI "), Platform::Buttons::Ok, applicationTitle);
    });
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
    // Esc closes the window as OK and the close box do.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    connect(Command2, &QPushButton::clicked, this, &Optionen::changeDataFile);
}

// The setters below run the connected rules, so their order counts: Check1 has to look at comPort
// before Text1 is filled, which raises a stored 0 to 1.
void Optionen::activate(bool opening) {
    Settings& s = state.settings;
    zurueck->setText(QString::number(s.daysBack));
    vor->setText(QString::number(s.daysForward));
    // While the window is open the port number is at least 1, so only the opening can tell
    // the box's state from it; later the box keeps what the person chose.
    if (opening)
        Check1->setChecked(s.comPort != 0);
    // Called outright because Check1 emits nothing when its state stays the same; a window opened
    // with port 0 would otherwise keep the tall frame.
    applyLayoutRule();
    modem->setChecked(s.internetAccess != 0);
    if (flagIsTrue(s.sortableDates))
        wformat->setChecked(true);
    // A stored 0 is shown as 0, which applyText1Rule at once turns into 1 in both comPort and the
    // box; the scroll bar then gets that 1. If Check1 stays clear, closeEvent puts the 0 back.
    Text1->setText(QString::number(s.comPort));
    VScroll1->setValue(s.comPort);
    if (s.toneDial != 0)
        ton->setChecked(true);
    // The bitwise complement of 0 is -1, so puls is checked; that of -1 is 0, so puls is left
    // alone.
    if (qint16(~s.toneDial) != 0)
        puls->setChecked(true);
    // The limit has to come before the text: setText cuts at the limit in force, and the rule of
    // vw would write the cut text back to dialPrefix.
    limitDialPrefix();
    vw->setText(s.dialPrefix);
}

// The prefix takes what room the settings record leaves beside the data path and the
// longest date of the year, so no save can fail for length.
void Optionen::limitDialPrefix() {
    // Not below the present length, since setMaxLength cuts a longer text and the stored prefix
    // with it. With room for 10 characters and a prefix of 14, the limit is 14.
    vw->setMaxLength(
        std::max<int>(dialPrefixRoom(state.settings, state.windowsDir, state.recordStamps()),
                      int(state.settings.dialPrefix.size())));
}

void Optionen::applyLayoutRule() {
    // The controls inside keep their places; a lower ModemCOM hides whatever lies beneath its
    // edge.
    const bool port = Check1->isChecked();
    QRect place = ModemCOM->geometry();
    place.setHeight(twips(port ? kDialerTall : kDialerShort));
    ModemCOM->setGeometry(place);
    Label6->setVisible(port);
}

// Typing 7 stores 4 and puts 4 in the box. That setText emits textChanged and runs this method
// once more, but now the text already matches, nothing is emitted and the recursion ends.
void Optionen::applyText1Rule() {
    const int n = roundToInt16(numericValue(Text1->text()));
    // Clamped before the cast, because quint8 would turn -1 into 255.
    state.settings.comPort = quint8(std::clamp(n, 1, 4));
    Text1->setText(QString::number(state.settings.comPort));
}

void Optionen::changeDataFile() {
    // Both the tooltip and the room for the prefix depend on dataPath, so they are renewed after a
    // change.
    if (changeDataFileLocation(state, mainWindow)) {
        Command2->setToolTip(state.settings.dataPath);
        limitDialPrefix();
    }
}

// Forgetting m_cameFrom after the load keeps the activation that follows the opening from loading
// everything a second time.
void Optionen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    activate(true); // opening counts as an activation, with or without a window manager
    m_cameFrom = nullptr;
}

// Losing the activation notes which window got it; gaining it decides whether to load again. After
// a message box opened here, m_cameFrom is that box, or null once it is destroyed, and the
// controls stay as they are.
void Optionen::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    if (!isActiveWindow()) {
        // Where the activation went; nothing when it left for another program.
        if (QWidget* now = QApplication::activeWindow())
            m_cameFrom = now;
    } else if (m_cameFrom == &mainWindow.widget()) {
        activate(false);
    }
}

void Optionen::closeEvent(QCloseEvent* event) {
    // Every way of closing keeps the dialling choice, not only OK.
    if (!Check1->isChecked())
        state.settings.comPort = 0;
    // Runs after the port is settled, so the main window and the settings file see the same value.
    mainWindow.applyOptions();
    // The event is accepted however the saving ends, so the window closes and is deleted in any
    // case.
    saveSettingsOrSay(state);
    event->accept();
}
