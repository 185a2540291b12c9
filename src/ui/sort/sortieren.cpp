/*
 * Asks for a criterion and a direction and sorts the address table while the person watches.
 * sortTable() runs the whole sort in one call on the window's thread, without going back to the
 * event loop, so it paints the progress itself. The sort works its way up place by place, and from
 * time to time its finished places are brought into the shared table, the main window's list, the
 * editor and the bar. The dialog accepts itself when the last place is done; Cancel works only
 * before the sort starts.
 */
#include "ui/sort/sortieren.h"

#include "core/program/timing_log.h"
#include "core/program/update_form.h"
#include "core/sort/table_sort.h"
#include "ui/main_view/main_view.h"
#include "ui/widgets/fixed_size.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/named.h"
#include "ui/widgets/twips.h"

#include <QElapsedTimer>
#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// The list and the editor are redrawn at most this often while the sort runs.
constexpr int kRedrawMs = 50;

QRadioButton* option(const char* name, const QString& caption, QWidget* parent) {
    return makeNamed<QRadioButton>(name, caption, parent);
}

} // namespace

sortieren::sortieren(UpdateForm& programState, MainView& main)
    : QDialog(&main.widget(),
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      state(programState), mainWindow(main) {
    setObjectName(QStringLiteral("sortieren"));
    setWindowTitle(tr("Sort"));
    setModal(true);
    setFont(controlFont());
    setBackground(*this, QColor(0xFF, 0xFF, 0xC0));

    Frame1 = new QGroupBox(tr("Criterion"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    k1 = option("k1", tr("First Name"), Frame1);
    k2 = option("k2", tr("Family Name"), Frame1);
    k3 = option("k3", tr("City"), Frame1);
    auto* criteria = new QVBoxLayout(Frame1);
    for (QRadioButton* b : {k1, k2, k3})
        criteria->addWidget(b);
    // One criterion and one direction are checked from the start, so OK has a valid choice at
    // once.
    k1->setChecked(true);

    Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setAccessibleName(tr("Direction"));
    o1 = option("o1", tr("ascending"), Frame2);
    o2 = option("o2", tr("descending"), Frame2);
    auto* directions = new QVBoxLayout(Frame2);
    directions->addWidget(o1);
    directions->addWidget(o2);
    o1->setChecked(true);

    Command1 = new QPushButton(tr("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);
    Command2 = new QPushButton(tr("Cancel"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    // An auto-default button would become the default when it gets the focus; this way Enter goes
    // on meaning OK.
    Command2->setAutoDefault(false);
    bar1 = new QProgressBar(this);
    bar1->setObjectName(QStringLiteral("bar1"));
    bar1->setAccessibleName(tr("Progress"));
    bar1->setTextVisible(false);
    bar1->setFixedHeight(12);
    // With an empty table the maximum would be 0, and a range of 0 to 0 makes QProgressBar show a
    // busy animation instead of an empty bar.
    bar1->setMaximum(std::max(1, state.table.count));
    bar1->setValue(0);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    buttons->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addWidget(Frame1);
    row->addWidget(Frame2);
    row->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 4);
    layout->addLayout(row);
    layout->addWidget(bar1);
    fixWindowSize(*this, sizeHint());
    refuseMinimize(*this);

    connect(Command1, &QPushButton::clicked, this, &sortieren::sortTable);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    // Escape goes through the Cancel button instead of rejecting directly, so it does nothing
    // while sortTable() has that button disabled.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, Command2, &QPushButton::click);

    // Centres the dialog on the screen that shows the main window, not on the window itself. On a
    // 1920x1080 screen at 0,0 a 300x160 dialog gets its corner at 959-149=810 and 539-79=460.
    if (const QScreen* screen = mainWindow.widget().screen())
        move(screen->geometry().center() - rect().center());
}

void sortieren::sortTable() {
    qCInfo(lcTiming, "sort: OK");
    // First Name is what remains when neither of the other two is checked, so k1 itself is not
    // asked.
    const SortField field = k2->isChecked()   ? SortField::FamilyName
                            : k3->isChecked() ? SortField::City
                                              : SortField::FirstName;
    AddressTable& table = state.table;
    ExchangeSort sort(table, field, o2->isChecked());
    const int n = sort.count();
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    QElapsedTimer sinceRedraw;
    sinceRedraw.start();
    for (int i = 1; i <= n; ++i) {
        sort.runTo(i);
        // Between redraws the sort just goes on: at 2 ms a step, about 25 steps pass before the
        // next one. Step n is never skipped, because it brings the last changes into the table and
        // fills the bar.
        if (i < n && sinceRedraw.elapsed() < kRedrawMs)
            continue;
        // Places 1..i are final: the table, its list lines, the bar and the editor follow.
        for (int place : sort.syncTable(table))
            mainWindow.setListLine(place, table[place].listLine());
        bar1->setValue(i);
        // The current record moves along with the sort, so the editor shows the place just
        // finished; after the sort the last record is the current one.
        table.current = i;
        mainWindow.inform();
        // repaint() paints at once. An update() would wait for the event loop, which does not run
        // until the sort is over.
        bar1->repaint();
        mainWindow.widget().repaint();
        sinceRedraw.restart();
    }
    mainWindow.fillList();
    accept();
    qCInfo(lcTiming, "sort: list filled");
}
