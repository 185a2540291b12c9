/*
 * Builds the main window and carries out what is done in it, from the start of the program to its
 * end. The table in state is the book: List1 shows one line for each entry, row n being entry n +
 * 1, and Frame1 edits the entry numbered table.current. Selecting a line sets current and fills
 * the editor; neu2 goes the other way and stores the editor, so it runs before steps that need the
 * typed text. load claims the lock, reads the book and shows the window, and exitProcedure stores,
 * writes and ends the program.
 */
#include "ui/main_window/velmora.h"

#include "core/main_window/move_entry.h"
#include "core/platform/platform.h"
#include "core/program/about_text.h"
#include "core/program/desktop_hand_off.h"
#include "core/program/instance_channel.h"
#include "core/program/lock_claims.h"
#include "core/program/login_check.h"
#include "core/program/recovery_keeper.h"
#include "core/program/recovery_offer.h"
#include "core/program/save_rules.h"
#include "core/program/timing_log.h"
#include "core/program/update_form.h"
#include "core/program/user_messages.h"
#include "ui/birthday/gebcheck.h"
#include "ui/contact/contact_actions.h"
#include "ui/editor/address_editor.h"
#include "ui/exchange/exchange_commands.h"
#include "ui/listing/liste.h"
#include "ui/main_window/entry_commands.h"
#include "ui/main_window/entry_list.h"
#include "ui/main_window/list_filter.h"
#include "ui/main_window/starty.h"
#include "ui/main_window/velmora_texts.h"
#include "ui/options/optionen.h"
#include "ui/sort/sortieren.h"
#include "ui/sync/auto_sync_strip.h"
#include "ui/sync/sync_window.h"
#include "ui/sync/undo_sync.h"
#include "ui/widgets/clickable_label.h"
#include "ui/widgets/fixed_size.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/menu_popup.h"
#include "ui/widgets/named.h"
#include "ui/widgets/pictures.h"
#include "ui/widgets/twips.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

namespace texts = velmora_texts;

namespace {

// The place is given in twips but the size in pixels: 24 for the icon and 2 on each side for the
// border make 28. The border is there at rest too, only transparent, so the icon does not shift
// when the focus colours it.
QToolButton* pictureButton(QWidget* parent, const char* name, const QIcon& icon, const QString& tip,
                           int left, int top) {
    auto* button = makeNamed<QToolButton>(name, parent);
    button->setIcon(icon);
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(true);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setGeometry(twips(left), twips(top), 28, 28);
    // The focus shows plainly on the dark background: a light frame, not the style's dotted
    // square of one pixel.
    button->setStyleSheet(
        QStringLiteral("QToolButton { border: 2px solid transparent; border-radius: 5px; }"
                       "QToolButton:hover { background: rgba(255, 255, 255, 40); }"
                       "QToolButton:pressed { background: rgba(255, 255, 255, 80); }"
                       "QToolButton:focus { border-color: #ffd34d; }"));
    return button;
}

} // namespace

Velmora::Velmora(UpdateForm& programState, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      state(programState) {
    setObjectName(QStringLiteral("Velmora"));
    fixWindowSize(*this, QSize(twips(6900), twips(5145)));
    setWindowIcon(pictures::appIcon());
    buildControls();
    // EntryCommands keeps references to the list and the editor, so buildControls has to run
    // before this.
    m_entries = std::make_unique<EntryCommands>(state, *this, *List1, *Frame1);
    m_exchange = std::make_unique<ExchangeCommands>(state, *this);
    buildMenu();
    contact = new ContactActions(state, *this, *Frame1);
    // The keeper asks this function for typed text that is not in the table yet. It gets a record
    // built from the editor, and the entry itself is left untouched.
    m_recovery = new RecoveryKeeper(
        state,
        [this]() -> std::optional<AddressRecord> {
            if (!Frame1->hasEdits())
                return std::nullopt;
            return Frame1->typedRecord();
        },
        this);
    // layoutFoot reads m_filter, so nothing may call it before this line; buildControls only
    // connects the signal that leads there.
    m_filter = new ListFilter(*this, *List1, state.table);
    connect(m_filter, &ListFilter::shownChanged, this, &Velmora::layoutFoot);
    connect(m_filter, &ListFilter::currentHidden, this,
            [this](int row) { List1->setCurrentRow(row); });
    m_channel = new InstanceChannel(this);
    connect(m_channel, &InstanceChannel::showRequested, this, &Velmora::bringToFront);
}

// Defined here because a smart pointer can delete an EntryCommands or ExchangeCommands only where
// the full type is known.
Velmora::~Velmora() = default;

void Velmora::buildControls() {
    // Made first because later children lie above earlier ones: the picture has to stay beneath
    // all the controls.
    Image1 = new ClickableLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(twips(15), 0, twips(7080), twips(5160));
    Image1->setPixmap(pictures::background(Image1->size()));
    connect(Image1, &ClickableLabel::clicked, this, &Velmora::showSplashAgain);

    List1 = new EntryList(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setAccessibleName(tr("Addresses"));
    List1->setGeometry(twipsRect(120, 120, 2685, 4305));
    List1->setFont(timesNewRoman(9.75, false));
    // Lets the view measure one line instead of all of them, which counts in a book of many
    // thousand entries.
    List1->setUniformItemSizes(true);
    List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(List1, &EntryList::currentRowChanged, this, &Velmora::onListClick);
    // A click on the line that is current already must reach onListClick as well, or it could
    // neither show the entry again nor end a move.
    connect(List1, &EntryList::currentRowClickedAgain, this, &Velmora::onListClick);

    status = new QLabel(this);
    status->setObjectName(QStringLiteral("status"));
    status->setGeometry(twipsRect(165, 4425, 2655, 240));
    status->setAlignment(Qt::AlignCenter);
    status->setStyleSheet(QStringLiteral("color: #ffff80; background: transparent;"));
    // The desktop's font as far as the line allows: a larger one would cover the buttons.
    status->setFont(fittedToHeight(status->font(), status->height()));

    Image2 = pictureButton(this, "Image2", pictures::addEntry(), texts::tipAdd(), 165, 4680);
    Image3 = pictureButton(this, "Image3", pictures::removeEntry(), texts::tipRemove(), 600, 4620);
    Image4 = pictureButton(this, "Image4", pictures::search(), texts::tipSearch(), 1275, 4650);
    Image6 = pictureButton(this, "Image6", pictures::menu(), texts::tipMenu(), 1800, 4680);
    Image5 = pictureButton(this, "Image5", pictures::exitProgram(), texts::tipExit(), 2385, 4680);
    // Any mouse button opens the menu on press; the keyboard opens it with a click.
    Image6->installEventFilter(this);
    connect(Image6, &QToolButton::clicked, this, [this] { openMenu(true); });
    connect(Image2, &QToolButton::clicked, this, [this] { m_entries->add(); });
    connect(Image3, &QToolButton::clicked, this, [this] { m_entries->remove(); });
    connect(Image4, &QToolButton::clicked, this, [this] { m_entries->search(); });
    for (QToolButton* picture : {Image2, Image3, Image4, Image5, Image6})
        picture->setFocusPolicy(Qt::TabFocus); // a click leaves the focus where it is
    connect(Image5, &QToolButton::clicked, this, &Velmora::exitProcedure);

    Frame1 = new AddressEditor(state, this);
    Frame1->setGeometry(twipsRect(2925, 135, 3840, 4860));
    Frame1->setFont(timesNewRoman(9.75, true));
    Frame1->setStyleSheet(QStringLiteral(
        "QGroupBox { background: #f4f1e8; border: 1px solid #0e1c2e; border-radius: 3px;"
        " margin-top: 18px; }"
        "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
        " left: 4px; top: 1px; color: #ffff80; }"
        // the panel is light in every theme: its own texts are dark
        "QLabel { color: black; }"));
    // The editor's own controls keep the ordinary font; only the caption is Times bold.
    for (QWidget* child : Frame1->findChildren<QWidget*>())
        child->setFont(controlFont());
    connect(Frame1, &AddressEditor::nameChanged, this, &Velmora::setCurrentListLine);
    connect(Frame1->gt, &QPushButton::clicked, this, &Velmora::openBirthdayChecker);

    // Both are watched because a scrolling view gets its mouse and paint events at the viewport,
    // but keys and focus at the view itself.
    List1->installEventFilter(this);
    List1->viewport()->installEventFilter(this);

    // The cancel button: Esc anywhere in the window starts the search.
    Command2 = new QPushButton(QStringLiteral("such"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setAccessibleName(texts::tipSearch());
    // At 7185 twips the button lies to the right of the window, which is 6900 wide: it is never
    // seen and serves only to be clicked from code.
    Command2->setGeometry(twips(7185), twips(75), 60, 24);
    Command2->setFocusPolicy(Qt::NoFocus);
    addContextMenuKey(*this);
    // The window's cancel button: Escape reaches it once no control has taken the key, so
    // that closing an open drop-down with Escape does not search as well (a shortcut came
    // first and did both).
    connect(Command2, &QPushButton::clicked, this, [this] { m_entries->search(); });

    syncStatus = new AutoSyncStrip(state, *this);
    connect(syncStatus, &AutoSyncStrip::wantedChanged, this, &Velmora::showSyncStatusLine);
}

void Velmora::showSyncStatusLine(bool shown) {
    m_syncLineShown = shown;
    layoutFoot();
}

// Makes room at the foot for the sync line and the filter line, each counting 0 while it is not
// shown. With size hints of 20 and 24 pixels they take 24 and 30, so the window grows by 54 and
// the filter field starts 24 below the old edge. The picture is drawn again for the new height, or
// the added strip would stay bare.
void Velmora::layoutFoot() {
    const int syncLine = m_syncLineShown ? syncStatus->sizeHint().height() + 4 : 0;
    const int filterLine = m_filter->shown() ? m_filter->field()->sizeHint().height() + 6 : 0;
    const int lines = syncLine + filterLine;
    fixWindowSize(*this, QSize(twips(6900), twips(5145) + lines));
    Image1->setGeometry(twips(15), 0, twips(7080), twips(5160) + lines);
    Image1->setPixmap(pictures::background(Image1->size()));
    syncStatus->setGeometry(twips(120), twips(5145), width() - twips(240), syncLine - 2);
    syncStatus->setVisible(m_syncLineShown);
    m_filter->field()->setGeometry(twips(120), twips(5145) + syncLine, width() - twips(240),
                                   filterLine - 6);
    // The picture menu's button stays below what can be seen.
    if (auto* below = findChild<QPushButton*>(QStringLiteral("bildknopf")))
        below->move(below->x(), twips(5220) + lines);
}

void Velmora::buildMenu() {
    mnurechts = new QMenu(QStringLiteral("alternativ"), this);
    mnurechts->setObjectName(QStringLiteral("mnurechts"));
    // Gives each action the object name it can be found by and connects it to a method of this
    // window.
    auto add = [this](const char* name, const QString& caption, void (Velmora::*slot)()) {
        QAction* action = named(mnurechts->addAction(caption), name);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    m_sort = add("m_sort", texts::menuSort(), &Velmora::openSortDialog);
    menuinfoprintit = add("menuinfoprintit", texts::menuShowInList(), &Velmora::listCurrentEntry);
    menuinfoprintall = add("menuinfoprintall", texts::menuAllInList(), &Velmora::listAllEntries);
    mnurechts->addSeparator()->setObjectName(QStringLiteral("m_l1"));
    b_gebcheck = add("b_gebcheck", texts::menuBirthdayChecker(), &Velmora::openBirthdayChecker);
    mnuRechtsSub1 = add("mnuRechtsSub1", texts::menuOptions(), &Velmora::openOptions);
    mnurechts->addSeparator()->setObjectName(QStringLiteral("t2"));
    m_hilfe = add("m_hilfe", texts::menuHelp(), &Velmora::showHelp);
    mnuRechtsSub3 = add("mnuRechtsSub3", texts::menuInfo(), &Velmora::showInfo);
    menu_speichern = add("menu_speichern", texts::menuSaveData(), &Velmora::saveData);
    mnurechtsSub2 =
        add("mnurechtsSub2", texts::menuExitWithoutSaving(), &Velmora::exitWithoutSaving);
    m_ende = add("m_ende", texts::menuExit(), &Velmora::exitProcedure);
    mnurechts->addSeparator()->setObjectName(QStringLiteral("m_l2"));
    for (const auto& [name, caption, command] :
         {std::tuple{"m_vcardImport", texts::menuImportVCards(), &ExchangeCommands::importFile},
          std::tuple{"m_vcardExportAll", texts::menuExportAllVCards(),
                     &ExchangeCommands::exportAll},
          std::tuple{"m_vcardExportOne", texts::menuExportOneVCard(),
                     &ExchangeCommands::exportCurrent},
          std::tuple{"m_csvImport", texts::menuImportCsv(), &ExchangeCommands::importCsvFile},
          std::tuple{"m_csvExport", texts::menuExportCsv(), &ExchangeCommands::exportAllCsv}}) {
        QAction* action = named(mnurechts->addAction(caption), name);
        // A structured binding cannot be captured directly in C++17, so command is copied into the
        // lambda. The exchange object is looked up only when the action is chosen.
        connect(action, &QAction::triggered, this,
                [this, command = command] { (m_exchange.get()->*command)(); });
    }
    m_loginCheck = named(mnurechts->addAction(texts::menuLoginCheck()), "m_loginCheck");
    m_loginCheck->setCheckable(true);
    // triggered comes from the person's choice only. toggled would also be raised by the
    // setChecked calls in openMenu and setLoginCheckFromMenu, and merely opening the menu could
    // then change the login check.
    connect(m_loginCheck, &QAction::triggered, this, &Velmora::setLoginCheckFromMenu);
    connect(named(mnurechts->addAction(texts::menuSync()), "m_sync"), &QAction::triggered, this,
            [this] { syncStatus->openSyncWindow(); });
    connect(named(mnurechts->addAction(texts::menuUndoSync()), "m_undoSync"), &QAction::triggered,
            this, [this] { undoLastSyncAsked(state, *this); });
    QAction* filter = named(mnurechts->addAction(tr("Filter the list")), "m_filter");
    filter->setShortcut(QKeySequence::Find);
    filter->setShortcutVisibleInContextMenu(true);
    addAction(filter); // its shortcut works in the window, not only in the open menu
    connect(filter, &QAction::triggered, this, [this] { m_filter->open(); });

    m_eintrag = new QMenu(QStringLiteral("Eintragsmenue"), this);
    m_eintrag->setObjectName(QStringLiteral("m_eintrag"));
    m_verschieben = m_eintrag->addAction(texts::menuMove());
    m_verschieben->setObjectName(QStringLiteral("m_verschieben"));
    connect(m_verschieben, &QAction::triggered, this, &Velmora::startMove);
    m_loeschen = m_eintrag->addAction(texts::menuDelete());
    m_loeschen->setObjectName(QStringLiteral("m_loeschen"));
    connect(m_loeschen, &QAction::triggered, this, [this] { m_entries->remove(); });
    m_inListeeintrag = m_eintrag->addAction(texts::menuShowInList());
    m_inListeeintrag->setObjectName(QStringLiteral("m_inListeeintrag"));
    connect(m_inListeeintrag, &QAction::triggered, this, &Velmora::listCurrentEntry);
}

// Takes the program from the lock to the visible window. Steps that can end the program are
// followed by a look at state.ended, because endProgram returns here and the rest would otherwise
// still run.
void Velmora::load() {
    setWindowTitle(QStringLiteral("Velmora+ ") + programVersion());
    splash();
    // The lock first, then the book: a terminal import that ends just before is read
    // whole, and none can write between the read and the lock.
    const QString dataDir = state.platform.dataDirectory();
    const LockClaim instance =
        claimOrTakeOver(state.platform, Platform::instanceLockPath(dataDir),
                        tr("The address book of the data folder %1").arg(dataDir));
    const bool claimed = instance.claimed;
    state.lockDataFile = claimed;
    const StartUpReport report = state.startUp();
    if (state.ended)
        return;
    // Comes before claimed is looked at, so the login check also runs while another instance has
    // the book.
    if (report.checkOnlyAsked) {
        runLoginCheck();
        if (state.ended)
            return;
    }
    fillList();

    if (!claimed) {
        // From here on this instance saves and deletes nothing, however it is ended: the
        // files belong to the one that runs.
        m_secondInstance = true;
        if (!instance.declined) { // else the person was just asked about it
            state.platform.messageBox(texts::alreadyRunning(), Platform::Buttons::Ok,
                                      applicationTitle);
            // Then the running window comes to the front, where the person looks for it.
            if (!instance.holder.elsewhere)
                InstanceChannel::askToShow(dataDir);
        }
        state.endProgram(0);
        return;
    }
    // Only the instance that holds the lock listens, so a request to show the window reaches the
    // one with the book.
    m_channel->listen(dataDir);
    // What a run that died left: the person decides before the window shows the book.
    const RecoveryOutcome recovered = offerRecovery(state);
    // The recovered data is in the table now, while the list still shows the lines filled in
    // before.
    if (recovered == RecoveryOutcome::TakenOver)
        fillList();
    if (recovered != RecoveryOutcome::Unresolved)
        m_recovery->start();
    moveSource = 0;
    // The login check runs this program, wherever it was moved to.
    keepLoginCheckInStep(state.platform.configDirectory());

    starty* splashWindow = splash();
    splashWindow->placeOnScreen();
    splashWindow->show();
    // No event loop has run for the splash yet, so it is painted at once instead of whenever
    // events are next handled.
    splashWindow->repaint();

    // Centred on the screen and then moved down by 550 twips. Without a known screen, one of 1024
    // by 768 is assumed.
    const QRect area = screen() ? screen()->geometry() : QRect(0, 0, 1024, 768);
    move(area.x() + area.width() / 2 - width() / 2,
         area.y() + area.height() / 2 - height() / 2 + twips(550));
    show();
    repaint();
    // After show, so that a message appears over a window that is already there.
    reportStartProblems(report);
    if (!report.checkOnlyAsked) // the login check never syncs
        syncStatus->start();
}

// Uses a checker of its own that lives only for this call, so m_checker stays as it is. The splash
// is repainted first because load does its work before events are handled again.
void Velmora::runLoginCheck() {
    splash()->stat->setText(tr("Searching..."));
    splash()->repaint();
    gebcheck checker(state, *this);
    checker.load(); // ends the program when nobody has a birthday
    if (!state.ended)
        checker.exec();
}

// Shows one message at most. A problem with the data path comes first and ends the matter; a
// missing data file or a complete one is passed over in silence.
void Velmora::reportStartProblems(const StartUpReport& report) {
    if (!report.dataPathProblem.isEmpty()) {
        state.platform.messageBox(
            user_messages::dataPathNotAFile(state.settings.dataPath, report.dataPathProblem),
            Platform::Buttons::Ok, applicationTitle);
        return;
    }
    if (!report.dataFileFound || report.data.status == DataFileStatus::Complete)
        return;
    if (report.data.status == DataFileStatus::DataAfterEnd && report.data.wholeRecordsAfterEnd > 0)
        return; // the person was asked already
    state.platform.messageBox(user_messages::dataFileProblem(state.settings.dataPath, report.data),
                              Platform::Buttons::Ok, applicationTitle);
}

// Makes the splash when it is first needed and again after its time is up, so callers ask for it
// anew instead of keeping the pointer.
starty* Velmora::splash() {
    if (!m_splash) {
        m_splash = new starty(this);
        connect(m_splash, &starty::aboutRequested, this, &Velmora::showAbout);
        connect(m_splash, &starty::timeUp, this, [this] {
            // The member is emptied first, so that the next call makes a new window. The old one
            // is raising this very signal and may only be deleted later.
            starty* finished = m_splash;
            m_splash = nullptr;
            finished->hide();
            finished->deleteLater();
            statbar();
        });
    }
    return m_splash;
}

gebcheck* Velmora::birthdayChecker() const {
    return m_checker;
}

// neu2 first, so that a birthday typed just now is counted. A checker that is open already is
// brought to the front instead of opening a second one.
void Velmora::openBirthdayChecker() {
    neu2();
    if (m_checker) {
        m_checker->raise();
        m_checker->activateWindow();
        return;
    }
    m_checker = new gebcheck(state, *this);
    connect(m_checker, &QDialog::finished, m_checker, &QObject::deleteLater);
    m_checker->load();
    m_checker->show();
}

// Rebuilds the list after the table changed as a whole. A current outside 1 to count falls back to
// the first entry: 8 in a book of 7 becomes 1.
void Velmora::fillList() {
    AddressTable& table = state.table;
    if (table.current < 1 || table.current > table.count)
        table.current = 1;
    QStringList lines;
    lines.reserve(table.count);
    for (int i = 1; i <= table.count; ++i)
        lines.append(table[i].listLine());
    List1->setLines(lines);
    m_filter->apply(); // a new list: the filter hides again what it hid
    statbar();
    List1->setCurrentRow(table.current - 1);
    // Called directly because the new entry may have the same row as before, and then the
    // selection alone would not refill the editor.
    inform();
}

void Velmora::refreshList() {
    const AddressTable& table = state.table;
    QStringList lines;
    lines.reserve(table.count);
    for (int i = 1; i <= table.count; ++i)
        lines.append(table[i].listLine());
    // The editor follows first, since hasEdits then decides whose name the current line shows.
    // Taken from the table, that line would fall back to the stored name while a new one is being
    // typed.
    Frame1->followEntry();
    if (Frame1->hasEdits() && table.current >= 1 && table.current <= table.count)
        lines[table.current - 1] = Frame1->nameLine(); // the line follows the typing
    List1->updateLines(lines);
    statbar();
}

void Velmora::statbar() {
    status->setText(QString::number(state.table.current) + texts::statusOf() +
                    QString::number(state.table.count) + texts::statusEntries());
    // The closing bracket shows that the mark is there already; without this test each call would
    // add another one to the caption.
    if (state.table.dataChanged && !windowTitle().endsWith(u')'))
        setWindowTitle(windowTitle() + texts::dataChangedMark());
}

// Row 4 becomes entry 5; -1 means that no line is current. current is set before anything else
// because inform shows that entry and completeMove takes it as the target.
void Velmora::onListClick(int row) {
    if (row < 0)
        return;
    state.table.current = row + 1;
    inform();
    statbar();
    if (moveSource > 0)
        completeMove();
}

void Velmora::inform() {
    Frame1->inform();
    statbar();
}

// The list line is rewritten only when storeFields returns true; otherwise it stays as it was.
void Velmora::neu2() {
    if (!Frame1->storeFields())
        return;
    setCurrentListLine(Frame1->nameLine());
}

void Velmora::setCurrentListLine(const QString& line) {
    setListLine(state.table.current, line);
}

void Velmora::setListLine(int entry, const QString& text) {
    List1->setLine(entry - 1, text);
}

// Selecting another line already leads to onListClick, which sets current. inform is called as
// well for the case that the line was selected before and nothing changed.
void Velmora::showEntry(int entry) {
    List1->setCurrentRow(entry - 1);
    inform();
}

bool Velmora::hasUnstoredEdits() const {
    return Frame1->hasEdits();
}

AddressRecord Velmora::typedEntry() const {
    return Frame1->typedRecord();
}

// An entry of 0, or one beyond the table, only raises the window. Unstored edits also keep the
// editor where it is, so a request from outside does not take the person away from what they are
// typing.
void Velmora::bringToFront(int entry) {
    if (state.ended || !isVisible())
        return;
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    if (entry >= 1 && entry <= state.table.count && !Frame1->hasEdits())
        showEntry(entry);
}

void Velmora::applyOptions() {
    Frame1->applyInternetRules();
    Frame1->applyPhoneFieldRule();
}

// Without a current line the row is -1, which gives the 0 that stands for none.
int Velmora::selectedEntry() const {
    return List1->currentRow() + 1;
}

void Velmora::focusList() {
    List1->setFocus();
}

// Begins a move that the next choice in the list completes. moveSource holds the entry counted
// from 1, and 0 means that no move is pending.
void Velmora::startMove() {
    moveSource = List1->currentRow() + 1;
    List1->viewport()->setCursor(Qt::CrossCursor);
    status->setText(texts::moveBehind());
}

// May be called with no move pending; the status line is then left alone.
void Velmora::cancelMove() {
    const bool wasPending = moveSource != 0;
    moveSource = 0;
    List1->viewport()->unsetCursor();
    if (wasPending)
        statbar(); // "...behind which entry?" ends with the move
}

void Velmora::completeMove() {
    moveEntry(state.table, moveSource, state.table.current);
    cancelMove();
    fillList();
}

// A right press or the menu key gives up a pending move, even where no menu opens because no line
// is current.
void Velmora::onListRightPress(bool byKeyboard) {
    cancelMove();
    if (List1->currentRow() < 0)
        return;
    if (!byKeyboard) {
        m_eintrag->popup(QCursor::pos());
        return;
    }
    // Under the selected line, where the keyboard user looks.
    const QRect line = List1->lineRect(List1->currentRow());
    m_eintrag->popup(List1->viewport()->mapToGlobal(line.bottomLeft()));
}

// The value combos commit when they lose the focus, but not when a popup takes it. A save from the
// menu or a close request can therefore find a value still uncommitted, and this has to run before
// neu2.
void Velmora::commitCombos() {
    Frame1->commitEmail();
    Frame1->commitPhone();
}

void Velmora::showSplashAgain() {
    starty* splashWindow = splash();
    splashWindow->restartTimer(starty::infoInterval);
    splashWindow->placeOnScreen();
    splashWindow->show();
}

void Velmora::showInfo() {
    showSplashAgain();
    showAbout();
}

void Velmora::showAbout() {
    state.platform.messageBox(aboutText(), Platform::Buttons::Ok, aboutCaption(windowTitle()));
}

void Velmora::showHelp() {
    const QString programDir = state.platform.programDirectory();
    QString path = programDir + u'/' + texts::helpFileName();
    // Installed, the guide lies in the share folder beside the program's bin folder.
    const QString installed =
        QDir::cleanPath(programDir + QStringLiteral("/../share/velmora/") + texts::helpFileName());
    if (!state.platform.fileExists(path) && state.platform.fileExists(installed))
        path = installed;
    if (!state.platform.fileExists(path)) {
        state.platform.messageBox(user_messages::helpMissing(path), Platform::Buttons::Ok,
                                  applicationTitle);
        return;
    }
    openOrSay(state.platform, QUrl::fromLocalFile(path),
              user_messages::noProgramFor(tr("the user guide")));
}

// Stored first, so that the sort works with the names as typed.
void Velmora::openSortDialog() {
    neu2();
    sortieren dialog(state, *this);
    dialog.exec();
}

void Velmora::listCurrentEntry() {
    liste(state, *this, state.table.current);
}

void Velmora::listAllEntries() {
    liste(state, *this, 0);
}

// The options window is not modal, so the command can come again while it is open; the same window
// is then brought to the front.
void Velmora::openOptions() {
    if (m_options) {
        m_options->raise();
        m_options->activateWindow();
        return;
    }
    m_options = new Optionen(state, *this);
    m_options->show();
}

void Velmora::setLoginCheckFromMenu(bool on) {
    const QString configDir = state.platform.configDirectory();
    const QString error = setLoginCheck(configDir, on);
    if (!error.isEmpty()) {
        state.platform.messageBox((on ? tr("The login check could not be set up in\r%1\r(%2)")
                                      : tr("The login check could not be removed from\r%1\r(%2)"))
                                      .arg(loginCheckPath(configDir), error),
                                  Platform::Buttons::Ok, applicationTitle);
    }
    // The click has changed the tick already. Reading the file's presence again puts it back when
    // the change failed.
    m_loginCheck->setChecked(state.platform.fileExists(loginCheckPath(configDir)));
}

// Both states are worked out at each opening: leaving without saving is offered only once data
// changed, and the tick follows the file on disk, which can change outside this window.
void Velmora::openMenu(bool byKeyboard) {
    mnurechtsSub2->setEnabled(state.table.dataChanged);
    m_loginCheck->setChecked(
        state.platform.fileExists(loginCheckPath(state.platform.configDirectory())));
    popUpMenu(*mnurechts, *Image6, byKeyboard);
}

bool Velmora::eventFilter(QObject* watched, QEvent* event) {
    if (watched == List1->viewport() && event->type() == QEvent::Paint && !m_listPainted &&
        List1->count() > 0) {
        // Said once the paint is done, for measuring how long a start takes.
        m_listPainted = true;
        QTimer::singleShot(0, this, [] { qCInfo(lcTiming, "list painted"); });
    }
    // Taking the press away from the button keeps it from raising clicked as well, which would
    // open the menu a second time as if from the keyboard.
    if (watched == Image6 && event->type() == QEvent::MouseButtonPress) {
        openMenu(false);
        return true;
    }
    // Only the keyboard's request is taken here; the mouse is handled by the right press below.
    if (watched == List1 && event->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
        onListRightPress(true); // the menu key or Shift+F10
        return true;
    }
    if (watched == List1->viewport() && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        onListRightPress(false); // a right click leaves the selection alone
        return true;
    }
    // Going back to the list stores what was typed in the editor, before another line can be
    // chosen. The event is not taken, so the list still gets its focus.
    if (watched == List1 && event->type() == QEvent::FocusIn)
        neu2();
    if (watched == List1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter does what a click on the current line does, so a pending move can be completed
        // from the keyboard too.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            onListClick(List1->currentRow());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Velmora::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The event comes on losing the activation as well; only gaining it matters here.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Frame1->applyHiddenFieldRules();
}

// The one orderly way out, shared by the menu, the exit button, the close request and the end of
// the session. The order counts: syncs end first so that they no longer work beside the save, then
// the combos and the editor go into the table, then the file is written. If that fails the window
// comes back, and the rollback of m_exiting lets the person try again.
void Velmora::exitProcedure() {
    // A second request (a signal while a message box of the first waits) joins the first.
    if (state.ended || m_exiting)
        return;
    // This instance never had the lock, so it leaves before the steps that store and write.
    if (m_secondInstance) {
        state.endProgram(0);
        return;
    }
    const QScopedValueRollback<bool> exiting(m_exiting, true);
    // A sync under way has the book: it stops and writes what it did before anything else.
    if (auto* sync = findChild<SyncWindow*>())
        sync->endSync();
    syncStatus->stop(); // one that runs by itself has only a copy: it is let go
    commitCombos();
    hide();
    neu2();
    saveSettingsOrSay(state);
    // The counter tells whether writing put another table in place. If it did, the list shows old
    // lines and is rebuilt before the window is seen again.
    const int replaced = state.tableReplaced;
    if (!writeDataFile(state, true)) {
        if (state.tableReplaced != replaced)
            fillList();
        show();
        return;
    }
    // Reached only after the book was written. When writing fails, the recovery copy has to
    // survive.
    state.deleteScratchFiles();
    m_recovery->discard();
    state.endProgram(0);
}

// Neither the combos nor the editor are stored, so what was typed is dropped along with the
// changes in the table. The settings are saved all the same, and the recovery copy goes so that
// the next start does not offer what was given up here.
void Velmora::exitWithoutSaving() {
    syncStatus->stop();
    saveSettingsOrSay(state);
    m_recovery->discard();
    state.endProgram(0);
}

// Like the exit, but the program goes on. The list is rebuilt whenever the table was replaced,
// even if the save failed, while the sync hears of it only after a save that succeeded.
void Velmora::saveData() {
    commitCombos();
    neu2();
    saveSettingsOrSay(state);
    const int replaced = state.tableReplaced;
    const bool saved = writeDataFile(state, false);
    if (state.tableReplaced != replaced)
        fillList(); // put together with what another program wrote
    if (saved)
        syncStatus->bookSaved();
    m_recovery->keepNow(); // a saved book needs no copy
}

void Velmora::sessionEnding() {
    exitProcedure();
}

void Velmora::keyPressEvent(QKeyEvent* event) {
    // Only the plain key counts; Escape together with a modifier goes on to the base class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Command2->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Velmora::closeEvent(QCloseEvent* event) {
    // Every close request runs the exit procedure, which ends the program itself.
    event->ignore();
    exitProcedure();
}
