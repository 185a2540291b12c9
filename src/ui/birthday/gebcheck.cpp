/*
 * Shows the birthdays that fall within a span of days back and ahead, and takes a picked row to
 * its entry in the main window. The constructor only builds the window; load() then fills the two
 * span boxes from the settings and runs the first scan. After that a changed box text goes through
 * spanChanged(), which stores the number in the settings and scans again, and the step pictures
 * work by changing that same text. The picked person is remembered as a list line and looked up in
 * the table when needed. In a check-only run, load() ends the program when nothing is found, and
 * leaving the checker ends it too, unless a row is opened, which turns the run into a normal one.
 */
#include "ui/birthday/gebcheck.h"

#include "core/birthday/birthday_notice.h"
#include "core/birthday/scan.h"
#include "core/data/numeric_value.h"
#include "core/platform/platform.h"
#include "core/program/save_rules.h"
#include "core/program/update_form.h"
#include "ui/birthday/birthday_rows.h"
#include "ui/main_view/main_view.h"
#include "ui/widgets/fixed_size.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/named.h"
#include "ui/widgets/pictures.h"
#include "ui/widgets/twips.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QTreeView>

namespace {

// QT_LOGGING_RULES="velmora.checker.info=true" tells what a check-only run decided.
Q_LOGGING_CATEGORY(lcChecker, "velmora.checker", QtWarningMsg)

constexpr int kSpanLimit = 365;

// A step button with only a picture, so the tip doubles as its accessible name. Its presses are
// handled in eventFilter().
QToolButton* stepPicture(QWidget* parent, const char* name, const QString& tip,
                         const QRect& place) {
    auto* picture = makeNamed<QToolButton>(name, parent);
    picture->setToolTip(tip);
    picture->setAccessibleName(tip);
    picture->setIcon(pictures::stepDays());
    picture->setIconSize(QSize(26, 26));
    picture->setAutoRaise(true);
    picture->setGeometry(place);
    return picture;
}

QLineEdit* spanBox(QWidget* parent, const char* name, const QString& accessibleName,
                   const QRect& place) {
    // The starting 7 is in place before buildControls() connects textChanged, so it never
    // overwrites the stored span. load() puts the real number in.
    auto* box = makeNamed<QLineEdit>(name, QStringLiteral("7"), parent);
    box->setAccessibleName(accessibleName);
    box->setAlignment(Qt::AlignCenter);
    box->setGeometry(place);
    return box;
}

} // namespace

// CustomizeWindowHint drops the default title bar buttons, so the hints after it decide which ones
// are asked for: here just the close button.
gebcheck::gebcheck(UpdateForm& programState, MainView& main)
    : QDialog(&main.widget(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                  Qt::WindowCloseButtonHint),
      state(programState), mainWindow(main) {
    setObjectName(QStringLiteral("gebcheck"));
    setWindowTitle(tr("Birthday-Checker"));
    fixWindowSize(*this, QSize(twips(6090), twips(2610)));
    refuseMinimize(*this);
    setBackground(*this, QColor(0xFF, 0xE0, 0xC0));
    move(twips(1095), twips(1425));
    setFont(controlFont());
    buildControls();
}

void gebcheck::buildControls() {
    // The adjustment makes the box 8 pixels wider and 3 taller than its nominal place, around
    // nearly the same centre.
    zurueck = spanBox(this, "zurueck", tr("days backward"),
                      twipsRect(1545, 90, 375, 285).adjusted(-4, -1, 4, 2));
    Image2 = stepPicture(this, "Image2", tr("+/- days backward"), twipsRect(2085, 15, 480, 480));
    Label1 = new QLabel(tr("present"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
    Label1->setGeometry(twipsRect(2595, 135, 555, 195).adjusted(-6, -2, 6, 2));
    Image3 = stepPicture(this, "Image3", tr("+/- days forward"), twipsRect(3150, 15, 480, 480));
    vor = spanBox(this, "vor", tr("days forward"),
                  twipsRect(3795, 105, 375, 285).adjusted(-4, -1, 4, 2));
    // What the two numbers are, beside them.
    auto* backLabel = new QLabel(tr("days back"), this);
    backLabel->setObjectName(QStringLiteral("zurueckLabel"));
    backLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    backLabel->setGeometry(twipsRect(90, 90, 1335, 285));
    backLabel->setBuddy(zurueck);
    auto* aheadLabel = new QLabel(tr("days ahead"), this);
    aheadLabel->setObjectName(QStringLiteral("vorLabel"));
    aheadLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    aheadLabel->setGeometry(twipsRect(4320, 105, 1260, 285));
    aheadLabel->setBuddy(vor);

    Command1 = new QPushButton(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setToolTip(tr("Exit"));
    Command1->setAccessibleName(tr("Exit"));
    Command1->setIcon(pictures::exitProgram());
    Command1->setIconSize(QSize(22, 22));
    // Push buttons in a dialog are auto-default unless told otherwise. With this off, Exit cannot
    // become the button that Enter presses.
    Command1->setAutoDefault(false);
    Command1->setGeometry(twipsRect(5610, 45, 450, 435));

    // Exists only to be clicked from code: click() works on a hidden button as long as it is
    // enabled. hide() is needed because the place given reaches into the window, from -510 to 75
    // twips across, so a corner would show.
    freshy = new QPushButton(QStringLiteral("freshy"), this);
    freshy->setObjectName(QStringLiteral("freshy"));
    freshy->setGeometry(twipsRect(-510, 2595, 585, 255));
    freshy->hide();

    auto* Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setGeometry(twipsRect(45, 510, 6015, 2025));

    rows = new BirthdayRows(this);
    ListView1 = new QTreeView(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setAccessibleName(tr("Birthdays"));
    ListView1->setGeometry(twipsRect(75, 540, 5955, 1965));
    ListView1->setModel(rows);
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setAllColumnsShowFocus(true);
    ListView1->header()->setSectionsClickable(true);
    ListView1->header()->setSortIndicatorShown(false);
    // Wide enough for the padded "when" texts ("     tomorrow     ") in full.
    const int widths[] = {126, 72, 106, 76};
    for (int column = 0; column < 4; ++column)
        ListView1->setColumnWidth(column, widths[column]);

    connect(freshy, &QPushButton::clicked, this, &gebcheck::scan);
    connect(Command1, &QPushButton::clicked, this, &gebcheck::closeChecker);
    connect(zurueck, &QLineEdit::textChanged, this,
            [this] { spanChanged(zurueck, state.settings.daysBack); });
    connect(vor, &QLineEdit::textChanged, this,
            [this] { spanChanged(vor, state.settings.daysForward); });
    // Sections count from 0, sortColumn from 1, which leaves 0 free to mean that no column has
    // been chosen.
    connect(ListView1->header(), &QHeaderView::sectionClicked, this,
            [this](int section) { headerClicked(section + 1); });
    connect(ListView1, &QTreeView::clicked, this,
            [this](const QModelIndex& index) { rowClicked(index.row()); });
    // Must come after setModel(), which gives the view a new selection model; a connection made
    // earlier would hang on the old one.
    connect(ListView1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid() && ListView1->hasFocus())
                    rowClicked(current.row()); // keyboard moves pick a row like a click
            });
    // Mouse events of a scrolling view arrive at its viewport, not at the view itself, so the
    // filter has to sit there to see double clicks.
    ListView1->viewport()->installEventFilter(this);
    Image2->installEventFilter(this);
    Image3->installEventFilter(this);
    // Mouse presses are consumed in eventFilter() and never make the button emit clicked, so one
    // press is not counted twice. This signal serves Space, which the filter lets through.
    connect(Image2, &QToolButton::clicked, this,
            [this] { step(Qt::LeftButton, zurueck, state.settings.daysBack); });
    connect(Image3, &QToolButton::clicked, this,
            [this] { step(Qt::LeftButton, vor, state.settings.daysForward); });

    // Esc leaves like the Exit button; Enter rescans like the default button, except on a
    // row of the list, where it goes to that person as the double click does.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, Command1, &QPushButton::click);
    // Return is the key of the main block, Enter that of the number pad.
    for (int key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* enter = new QShortcut(QKeySequence(key), this);
        connect(enter, &QShortcut::activated, this, [this] {
            if (ListView1->hasFocus() && ListView1->currentIndex().isValid()) {
                // Picks the row first, because rowDoubleClicked() takes no row and relies on
                // pickedName.
                rowClicked(ListView1->currentIndex().row());
                rowDoubleClicked();
            } else {
                freshy->click();
            }
        });
    }
}

void gebcheck::load() {
    // With rescanning off, the first box can change without a scan that would pair the new days
    // back with the old days ahead. The new text is still stored in the settings.
    rescanOnChange = false;
    zurueck->setText(QString::number(state.settings.daysBack));
    rescanOnChange = true;
    vor->setText(QString::number(state.settings.daysForward));
    if (state.ended)
        return;
    // Only the scan that opens the window may end a check-only run: a rescan while the
    // person types a span must not end the program with a half-typed span.
    const int found = scan();
    if (!state.checkOnly)
        return;
    if (found == 0) {
        endCheckOnly();
        return;
    }
    notifyDesktop();
    qCInfo(lcChecker, "check-only run: %d birthday(s) near, waiting for the person", found);
}

// Reads the rows back from the model, so the notice gets them in the order the list shows.
void gebcheck::notifyDesktop() {
    QList<BirthdayRow> found;
    for (int row = 0; row < rows->rowCount(); ++row)
        found.append(
            {rows->text(row, 0), rows->text(row, 1), rows->text(row, 2), rows->text(row, 3)});
    const BirthdayNotice notice = birthdayNotice(found);
    // The callback may run after the checker is gone; the QPointer is null by then and the
    // callback does nothing.
    QPointer<gebcheck> checker(this);
    state.platform.notify(notice.title, notice.body, [checker] {
        if (!checker)
            return;
        checker->raise();
        checker->activateWindow();
    });
}

// Works from the texts in the boxes, not from the settings, and returns the number of rows, which
// load() uses to decide about a check-only run.
int gebcheck::scan() {
    const BirthdaySpans spans{numericValue(vor->text()),
                              roundToInt16(numericValue(zurueck->text()))};
    QList<BirthdayRow> found = scanBirthdays(state.table, spans, state.settings.sortableDates != 0,
                                             state.platform.today());
    // Counted before the move, after which the contents of found can no longer be relied on.
    const int count = int(found.size());
    rows->setRows(std::move(found));
    // The new rows come in the order of the scan, so a column chosen earlier has to be applied
    // again.
    sortRows();
    return count;
}

void gebcheck::endCheckOnly() {
    // Spans changed during this run are in the settings already, so they are saved before the
    // program ends.
    saveSettingsOrSay(state);
    state.endProgram(0);
    closeByProgram(); // leaves the checker's own loop, which the end left too
}

// The setting is a reference into state.settings and follows the box at each change, even while
// load() holds back the rescan.
void gebcheck::spanChanged(QLineEdit* box, qint16& setting) {
    setting = roundToInt16(numericValue(box->text()));
    if (rescanOnChange)
        scan();
}

// The left button adds a day up to 365, the right one takes a day off down to 0. From 7, a left
// press makes the setting 8 and the text "8"; the changed text then calls spanChanged(), which
// scans. At a limit the text stays the same, so no signal and no scan follow.
void gebcheck::step(Qt::MouseButton button, QLineEdit* box, qint16& setting) {
    if (button == Qt::LeftButton && setting < kSpanLimit)
        ++setting;
    else if (button == Qt::RightButton && setting > 0)
        --setting;
    box->setText(QString::number(setting));
}

bool gebcheck::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Image2 || watched == Image3) {
        QLineEdit* box = watched == Image2 ? zurueck : vor;
        qint16& setting = watched == Image2 ? state.settings.daysBack : state.settings.daysForward;
        // A quick second press arrives as a double click: it is one more step.
        if (event->type() == QEvent::MouseButtonPress ||
            event->type() == QEvent::MouseButtonDblClick) {
            step(static_cast<QMouseEvent*>(event)->button(), box, setting);
            return true;
        }
        // By keyboard: up, plus or Space one day more; down or minus one day less.
        if (event->type() == QEvent::KeyPress) {
            switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Up:
            case Qt::Key_Plus:
                step(Qt::LeftButton, box, setting);
                return true;
            case Qt::Key_Down:
            case Qt::Key_Minus:
                step(Qt::RightButton, box, setting);
                return true;
            // Other keys go on to the button, among them Space, which it turns into clicked, and
            // Tab, which moves the focus.
            default:
                break;
            }
        }
    }
    if (watched == ListView1->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            rowDoubleClicked();
        // Consumed for every mouse button, so the view does not act on the double click as well.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// A second click on the same header turns the order round; another header starts ascending.
// Clicking the third header twice gives column 3 descending, which sortRows() passes on as column
// 2.
void gebcheck::headerClicked(int column) {
    sortDescending = column == sortColumn ? !sortDescending : false;
    sortColumn = column;
    sortRows();
}

void gebcheck::sortRows() {
    // Before the first header click the rows stay in table order.
    if (sortColumn > 0)
        rows->sortBy(sortColumn - 1, sortDescending);
}

// Entries count from 1, so 0 means that no entry has this line. Where several entries have equal
// lines, the lowest number is returned.
int gebcheck::entryOfPickedName() const {
    for (int i = 1; i <= state.table.count; ++i) {
        if (state.table[i].listLine() == pickedName)
            return i;
    }
    return 0;
}

void gebcheck::rowClicked(int row) {
    if (row < 0 || row >= rows->rowCount())
        return;
    pickedName = rows->text(row, 0);
    // A check-only run just remembers the name here; rowDoubleClicked() looks the entry up if the
    // person opens it.
    if (state.checkOnly)
        return;
    const int entry = entryOfPickedName();
    if (entry == 0)
        return;
    mainWindow.neu2(); // what was typed for the entry shown so far is kept
    state.table.current = entry;
    mainWindow.showEntry(entry);
}

void gebcheck::rowDoubleClicked() {
    closeByProgram();
    if (state.checkOnly) {
        // From here on this is a normal run: closing the checker no longer ends the program.
        state.checkOnly = false;
        mainWindow.widget().show();
        // rowClicked() left the current entry alone during the check-only run, so it is set now.
        // If the name is not found, the current entry stays as it was.
        if (const int entry = entryOfPickedName())
            state.table.current = entry;
        mainWindow.fillList();
    }
    mainWindow.showEntry(state.table.current);
    mainWindow.widget().activateWindow();
    mainWindow.focusList();
}

// A check-only run ends the whole program here; otherwise only the checker closes and the main
// window comes to the front.
void gebcheck::closeChecker() {
    if (state.checkOnly) {
        endCheckOnly();
        return;
    }
    closeByProgram();
    mainWindow.widget().activateWindow();
}

void gebcheck::closeByProgram() {
    done(QDialog::Accepted);
}

void gebcheck::closeEvent(QCloseEvent* event) {
    // The program closes the window with done(), which raises no close request; so this
    // is the user or the session. In check-only mode that leaves like the Exit button.
    if (state.checkOnly)
        closeChecker();
    QDialog::closeEvent(event);
}
