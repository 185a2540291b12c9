// The vCard and CSV entries of the main menu, driven as a person uses them.
#include "core/csv/csv_import.h"
#include "core/data/address_table.h"
#include "core/vcard/vcard_reader.h"
#include "core/vcard/vcard_text.h"
#include "support/bytes.h"
#include "support/record_builder.h"
#include "support/window_fixture.h"
#include "ui/editor/address_editor.h"
#include "ui/exchange/exchange_commands.h"
#include "ui/main_window/velmora.h"

#include "ui/main_window/entry_list.h"
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kData = QStringLiteral("Velmora.dat");

// The first card has no FN, so its name must come from N, which puts the family name first:
// "Lee;Ann" is listed as "Ann Lee". Its ORG has no field in an entry and must turn up in the
// report. The second card has only FN, and the whole of it becomes the first name.
const QByteArray kTwoCards = "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lee;Ann;;;\r\nTEL:555\r\n"
                             "ORG:Example Inc.\r\nEND:VCARD\r\n"
                             "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Bob\r\nEND:VCARD\r\n";

// Looks in the main menu first and then in the whole window, because not every exchange entry need
// hang in that menu. Returns null when neither holds the name, so a misspelt name must be caught
// before trigger() is called.
QAction* menuEntry(WindowFixture& f, const char* name) {
    auto* action = f.ui.mnurechts->findChild<QAction*>(QString::fromLatin1(name));
    if (!action)
        action = f.window->findChild<QAction*>(QString::fromLatin1(name));
    return action;
}

// A book holding entry A, loaded; the file dialog will choose in.vcf holding the cards.
void loadWithCardFile(WindowFixture& f, const QByteArray& cards) {
    // Both files have to be on disk before load(), and the dialog's choice has to be set before a
    // test triggers the import.
    f.writeFile(kData, WindowFixture::dataFile({"A"}));
    f.writeFile(QStringLiteral("in.vcf"), cards);
    f.load();
    f.platform.fileChoices = {f.path(QStringLiteral("in.vcf"))};
}

} // namespace

class TestExchangeCommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void importConfirmed();
    void importCancelledChangesNothing();
    void fileWithoutCardsIsAnError();
    void exportTakesTheEditorsText();
    void exportNeverReplacesTheDataFile();
    void csvEntriesFollowTheVCardOnes();
    void csvImportThenExport();
    void aFileThatFillsANewBook();
    void thePhonesCopyOfAnEntry_data();
    void thePhonesCopyOfAnEntry();
    void aLongImportShowsHowFarAndStops_data();
    void aLongImportShowsHowFarAndStops();
};

void TestExchangeCommands::importConfirmed() {
    WindowFixture f;
    loadWithCardFile(f, kTwoCards);
    // Stands for the person's yes to the report. It is set beforehand because trigger() runs the
    // import through to its end.
    f.platform.reportAnswers = {true};
    QAction* import = menuEntry(f, "m_vcardImport");
    QVERIFY(import);
    import->trigger();
    QCOMPARE(f.platform.reports.size(), 1);
    QVERIFY(f.platform.reports[0].contains(QStringLiteral("Entries to add: 2")));
    QVERIFY(f.platform.reports[0].contains(QStringLiteral("ORG on 1 card(s)")));
    // A line is the first name, a space and the family name, so an entry without a family name
    // ends in a space: "A " and "Bob ".
    QCOMPARE(f.listLines(), (QStringList{"A ", "Ann Lee", "Bob "}));
    QCOMPARE(f.ui.List1->currentRow(), 1); // the first new entry is shown
    QCOMPARE(f.ui.Frame1->vn->text(), QStringLiteral("Ann"));
    // The import changes only the table in memory and marks it as changed. The data file follows
    // on exit.
    QVERIFY(f.state.table.dataChanged);
    QVERIFY(f.window->windowTitle().endsWith(QStringLiteral("(data changed)")));

    QTest::mouseClick(f.ui.Image5, Qt::LeftButton); // exit saves
    QCOMPARE(f.platform.exitCode, std::optional<int>(0));
    // New entries go behind the existing one in card order, and nothing of ORG reaches the file.
    QCOMPARE(f.readFile(kData), bytes::record({"A"}) + bytes::record({"Ann", "Lee", "555"}) +
                                    bytes::record({"Bob"}) + bytes::endMark());
}

void TestExchangeCommands::importCancelledChangesNothing() {
    WindowFixture f;
    loadWithCardFile(f, kTwoCards);
    // The report is still shown once. Only the answer to it decides whether the table is touched.
    f.platform.reportAnswers = {false};
    menuEntry(f, "m_vcardImport")->trigger();
    QCOMPARE(f.platform.reports.size(), 1);
    QCOMPARE(f.listLines(), QStringList{"A "});
    QCOMPARE(f.state.table.count, 1);
    QVERIFY(!f.state.table.dataChanged);
}

void TestExchangeCommands::fileWithoutCardsIsAnError() {
    WindowFixture f;
    loadWithCardFile(f, "not a card\r\n");
    menuEntry(f, "m_vcardImport")->trigger();
    // With nothing to add there is no question to ask, so an error box takes the place of the
    // report, and no answer is prepared above.
    QVERIFY(f.platform.reports.isEmpty());
    QCOMPARE(f.platform.boxes.size(), 1);
    QVERIFY(f.platform.boxes[0].text.contains(QStringLiteral("no vCard")));
    QVERIFY(f.platform.boxes[0].text.contains(QStringLiteral("Nothing was added")));
    QCOMPARE(f.state.table.count, 1);
}

void TestExchangeCommands::exportTakesTheEditorsText() {
    WindowFixture f;
    f.writeFile(kData, WindowFixture::dataFile({"A", "B"}));
    f.load();
    f.ui.List1->setCurrentRow(1);
    QTest::keyClicks(f.ui.Frame1->nn, QStringLiteral("Typed"));
    f.platform.fileChoices = {f.path(QStringLiteral("one.vcf")), f.path(QStringLiteral("all.vcf"))};
    menuEntry(f, "m_vcardExportOne")->trigger();
    QCOMPARE(f.platform.fileDialogs.size(), 1);
    // The first dialog starts in the person's documents, not in the hidden data folder.
    QCOMPARE(f.platform.fileDialogs[0].presetName,
             documentsFolder() + QStringLiteral("/B Typed.vcf"));
    VCardReadResult one = readVCards(f.readFile(QStringLiteral("one.vcf")));
    QCOMPARE(one.cards.size(), 1);
    QCOMPARE(unescapeText(one.cards[0].first(QStringLiteral("FN"))->value),
             QStringLiteral("B Typed"));
    // 3.0 unless asked: what phones and mail programs read.
    QCOMPARE(one.cards[0].version, VCardVersion::V30);

    f.platform.filterChoice = 1; // the newer version
    menuEntry(f, "m_vcardExportAll")->trigger();
    const VCardReadResult all = readVCards(f.readFile(QStringLiteral("all.vcf")));
    QCOMPARE(all.cards.size(), 2);
    QCOMPARE(all.cards[1].version, VCardVersion::V40);
    QCOMPARE(f.platform.boxes.size(), 2); // each export says where it went and how
    QVERIFY(
        f.platform.boxes[1].text.startsWith(QStringLiteral("2 entries written as vCard 4.0 to")));
}

void TestExchangeCommands::exportNeverReplacesTheDataFile() {
    WindowFixture f;
    const QByteArray book = WindowFixture::dataFile({"A", "B"});
    f.writeFile(kData, book);
    f.load();
    // The person picks the loaded data file itself as the target. The export has to refuse before
    // it opens the file for writing, or the book would be lost.
    f.platform.fileChoices = {f.path(kData)};
    menuEntry(f, "m_vcardExportAll")->trigger();
    QCOMPARE(f.readFile(kData), book);
    QCOMPARE(f.platform.boxes.size(), 1);
    QVERIFY2(f.platform.boxes[0].text.contains(QStringLiteral("It is the address data file")),
             qPrintable(f.platform.boxes[0].text));
}

void TestExchangeCommands::csvEntriesFollowTheVCardOnes() {
    WindowFixture f;
    f.load();
    QStringList names;
    for (const QAction* action : f.ui.mnurechts->actions())
        names << action->objectName();
    const qsizetype vcards = names.indexOf(QStringLiteral("m_vcardExportOne"));
    // indexOf gives -1 for a missing entry, so this also proves that the name was found before
    // mid() counts from it.
    QVERIFY(vcards > 0);
    // Four names from the single vCard export on: the export itself, the two CSV entries, and the
    // entry that must stay behind them.
    QCOMPARE(names.mid(vcards, 4),
             (QStringList{"m_vcardExportOne", "m_csvImport", "m_csvExport", "m_loginCheck"}));
    QCOMPARE(menuEntry(f, "m_csvImport")->text(), QStringLiteral("Import CSV..."));
    QCOMPARE(menuEntry(f, "m_csvExport")->text(), QStringLiteral("Export all as CSV..."));
}

// An Outlook file in German, semicolons and Windows-1252 as Outlook writes it there: the
// report first, then the entries; the book written out as CSV reads back as the same.
void TestExchangeCommands::csvImportThenExport() {
    WindowFixture f;
    f.writeFile(kData, WindowFixture::dataFile({"A"}));
    f.writeFile(QStringLiteral("outlook.csv"),
                QByteArray("Vorname;Nachname;Mobiltelefon;Geburtstag;Firma\r\n"
                           "J\xfcrgen;M\xfcller;0171 2;15.01.1970;Acme\r\n"
                           "A;;;;\r\n"));
    f.load();
    f.platform.fileChoices = {f.path(QStringLiteral("outlook.csv")),
                              f.path(QStringLiteral("out.csv"))};
    f.platform.reportAnswers = {true};
    menuEntry(f, "m_csvImport")->trigger();
    QCOMPARE(f.platform.fileDialogs[0].filter, QStringLiteral("CSV (*.csv)|*.csv;*.txt"));
    QCOMPARE(f.platform.reports.size(), 1);
    const QString& report = f.platform.reports[0];
    QVERIFY2(report.contains(QStringLiteral("Rows read: 2")), qPrintable(report));
    QVERIFY2(report.contains(QStringLiteral("Entries to add: 1")), qPrintable(report));
    QVERIFY2(report.contains(QStringLiteral("Firma")), qPrintable(report)); // no place for it
    QCOMPARE(f.listLines(), (QStringList{"A ", QStringLiteral("Jürgen Müller")}));
    QCOMPARE(f.ui.List1->currentRow(), 1);
    QCOMPARE(f.ui.Frame1->nn->text(), QStringLiteral("Müller"));

    menuEntry(f, "m_csvExport")->trigger();
    QCOMPARE(f.platform.fileDialogs.size(), 2);
    QCOMPARE(f.platform.fileDialogs[1].presetName, f.path(QStringLiteral("Velmora.csv")));
    QVERIFY(f.platform.boxes.last().text.startsWith(QStringLiteral("2 entries written as CSV to")));
    const QByteArray written = f.readFile(QStringLiteral("out.csv"));
    QVERIFY(written.startsWith("\xef\xbb\xbf")); // UTF-8 with its mark, as spreadsheets want
    AddressTable empty;
    const ImportPlan back = planCsvImport(empty, written);
    QCOMPARE(back.toAdd.size(), 2);
    QCOMPARE(back.toAdd[0].record, f.state.table[1].toRecord());
    QCOMPARE(back.toAdd[1].record, f.state.table[2].toRecord());
    QCOMPARE(back.toAdd[1].record.tel, QStringLiteral("mobile: 0171 2"));
}

QTEST_MAIN(TestExchangeCommands)
#include "tst_exchange_commands.moc"

// A file that takes long (here a pipe nobody has written to yet) is read on a thread of
// its own: a dialog over the window shows it with a Stop button; Escape stops it and
// nothing is added, else the report comes as for any file.
void TestExchangeCommands::aLongImportShowsHowFarAndStops_data() {
    QTest::addColumn<bool>("stop");
    QTest::newRow("stopped") << true;
    QTest::newRow("let run") << false;
}

void TestExchangeCommands::aLongImportShowsHowFarAndStops() {
    QFETCH(bool, stop);
    WindowFixture f;
    f.writeFile(kData, WindowFixture::dataFile({"A"}));
    f.load();
    const QString pipe = f.path(QStringLiteral("slow.csv"));
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    f.platform.fileChoices = {pipe};
    bool pressed = false;
    QTimer::singleShot(0, [&] {
        const auto pressStop = [&] {
            QProgressDialog* dialog = nullptr;
            QTRY_VERIFY((dialog = f.window->findChild<QProgressDialog*>(
                             QStringLiteral("importProgress"))) != nullptr &&
                        dialog->isVisible());
            QVERIFY(dialog->isModal() || dialog->windowModality() == Qt::WindowModal);
            auto* button = dialog->findChild<QPushButton*>(QStringLiteral("stopButton"));
            QVERIFY(button);
            QCOMPARE(button->accessibleName(), QStringLiteral("Stop the import"));
            pressed = true;
            if (!stop)
                return;
            dialog->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            QTest::keyClick(dialog, Qt::Key_Escape);
            QCOMPARE(dialog->labelText(), QStringLiteral("Stopping..."));
        };
        pressStop();
        // Whatever happened above, the pipe gets its rows and ends, so the import ends. The
        // open waits for the import's thread to open its end (rows written before that
        // would be lost).
        const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY);
        const QByteArray rows = "First Name,Last Name\r\nBo,Ng\r\nCid,Ox\r\n";
        QCOMPARE(::write(fd, rows.constData(), size_t(rows.size())), ssize_t(rows.size()));
        ::close(fd);
    });
    f.platform.reportAnswers = {true};
    menuEntry(f, "m_csvImport")->trigger();
    QVERIFY(pressed);
    if (stop) {
        QVERIFY(!f.platform.boxes.isEmpty());
        QCOMPARE(f.platform.boxes.last().text,
                 QStringLiteral("The import was stopped. Nothing was added."));
        QCOMPARE(f.state.table.count, 1);
        QVERIFY(f.platform.reports.isEmpty()); // no report to confirm
    } else {
        QCOMPARE(f.platform.reports.size(), 1);
        QCOMPARE(f.state.table.count, 3);
        QCOMPARE(f.state.table[3].text(Field::vn), QStringLiteral("Cid"));
    }
}

// A new book's welcome entry makes room for a file of a full book; the window shows the
// first entry of the file.
void TestExchangeCommands::aFileThatFillsANewBook() {
    WindowFixture f;
    f.load(); // no data file: a new book with its welcome entry
    QCOMPARE(f.state.table.count, 1);
    QByteArray rows = "First Name,Last Name\r\n";
    for (int i = 1; i <= AddressTable::capacity; ++i)
        rows += "Ann" + QByteArray::number(i) + ",Lee\r\n";
    f.writeFile(QStringLiteral("full.csv"), rows);
    f.platform.fileChoices = {f.path(QStringLiteral("full.csv"))};
    f.platform.reportAnswers = {true};
    menuEntry(f, "m_csvImport")->trigger();
    QCOMPARE(f.platform.reports.size(), 1);
    QVERIFY(f.platform.reports[0].contains(QStringLiteral("The welcome entry makes room")));
    QCOMPARE(f.state.table.count, AddressTable::capacity);
    QCOMPARE(f.state.table.current, 1);
    QCOMPARE(f.ui.Frame1->vn->text(), QStringLiteral("Ann1"));
}

// A card that is an entry of the book with one more number (a phone's copy of it): the
// person chooses to complete the entry there, or to have a second one.
void TestExchangeCommands::thePhonesCopyOfAnEntry_data() {
    QTest::addColumn<int>("choice");
    QTest::newRow("completed there") << 0;
    QTest::newRow("kept apart") << 1;
}

void TestExchangeCommands::thePhonesCopyOfAnEntry() {
    QFETCH(int, choice);
    WindowFixture f;
    f.writeFile(kData, entry().vn("A").tel("030 1234").bytes() + bytes::endMark());
    f.load();
    f.writeFile(QStringLiteral("phone.vcf"),
                "BEGIN:VCARD\r\nVERSION:3.0\r\nN:;A;;;\r\nTEL:030 1234\r\n"
                "TEL;TYPE=CELL:0171 99\r\nEND:VCARD\r\n");
    f.platform.fileChoices = {f.path(QStringLiteral("phone.vcf"))};
    f.platform.oneAnswers = {choice};
    f.platform.reportAnswers = {true};
    menuEntry(f, "m_vcardImport")->trigger();
    QCOMPARE(f.platform.choicesAsked.size(), 1);
    QVERIFY2(f.platform.choicesAsked[0].contains(QStringLiteral("people already in the book")),
             qPrintable(f.platform.choicesAsked[0]));
    QCOMPARE(f.platform.reports.size(), 1);
    if (choice == 0) {
        QCOMPARE(f.state.table.count, 1);
        QCOMPARE(f.state.table[1].text(Field::tel), QStringLiteral("030 1234;mobile: 0171 99"));
        QVERIFY(f.platform.reports[0].contains(QStringLiteral("A: 1 phone(s) more")));
    } else {
        QCOMPARE(f.state.table.count, 2);
        QCOMPARE(f.state.table[1].text(Field::tel), QStringLiteral("030 1234"));
    }
    QCOMPARE(f.ui.Frame1->vn->text(), QStringLiteral("A"));
}
