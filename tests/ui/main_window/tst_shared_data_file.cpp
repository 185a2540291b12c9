// One data file in a shared folder, two writers: a terminal run of another person, a second
// window, a program that takes no lock (a sync client of another computer). Nobody's entry
// is lost, and the second writer is told. The locks are real lock files here.
#include "core/data/data_file.h"
#include "core/data/entry_identities.h"
#include "core/program/lock_claims.h"
#include "support/bytes.h"
#include "support/table_column.h"
#include "support/window_fixture.h"
#include "ui/editor/address_editor.h"
#include "ui/main_window/velmora.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// A person's window whose options keep the data file at dataPath; loaded, and made the
// active window when it opens.
void openOn(WindowFixture& f, const QString& dataPath, bool opens = true) {
    f.writeSettings([&dataPath](Settings& settings) { settings.dataPath = dataPath; });
    f.platform.useRealLocks();
    if (opens)
        f.loadActive();
    else
        f.load();
}

// Adds an entry in the window as a person does: the add button, then the first name.
void typeEntry(WindowFixture& f, const QString& name) {
    QWindow* window = f.window->windowHandle();
    const auto click = [&](QWidget* control) {
        QTest::mouseClick(window, Qt::LeftButton, {},
                          control->mapTo(f.window.get(), control->rect().center()));
    };
    click(f.ui.Image2);
    click(f.ui.Frame1->vn);
    typeKeys(window, name);
}

QStringList namesIn(const QString& dataPath) {
    AddressTable table;
    if (readAddressFile(dataPath, table).status != DataFileStatus::Complete)
        return {QStringLiteral("(not read whole)")};
    return column(table, &AddressRecord::vn);
}

struct Shared {
    Shared() {
        path = folder.filePath(QStringLiteral("family.dat"));
        bytes::writeFile(path, WindowFixture::dataFile({"Ann", "Bob"}));
    }
    QTemporaryDir folder;
    QString path;
};

} // namespace

class TestSharedDataFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aTerminalRunIsToldWhileTheWindowHasIt();
    void aSecondPersonsWindowIsTold();
    void aWriterWithoutLockIsPutTogether();
    void aLockLeftByAnotherComputer_data();
    void aLockLeftByAnotherComputer();
};

void TestSharedDataFile::aTerminalRunIsToldWhileTheWindowHasIt() {
    Shared shared;
    WindowFixture a;
    openOn(a, shared.path);
    typeEntry(a, QStringLiteral("Cid"));

    // Another person's terminal import into the same file, their own data folder.
    QTemporaryDir home;
    const QString theirFolder = home.filePath(QStringLiteral("share/velmora"));
    QVERIFY(QDir().mkpath(theirFolder));
    Settings settings = defaultSettings(theirFolder);
    settings.dataPath = shared.path;
    bytes::writeFile(theirFolder + QStringLiteral("/Velmora.ini"), encodeSettings(settings));
    const QString card = home.filePath(QStringLiteral("dora.vcf"));
    bytes::writeFile(card, "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Dee;Dora;;;\r\nFN:Dora Dee\r\n"
                           "END:VCARD\r\n");
    const auto import = [&] {
        QProcess terminal;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("share")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        terminal.setProcessEnvironment(env);
        terminal.start(QStringLiteral(VELMORA_BINARY), {"--import-vcard", card, "--yes"});
        terminal.waitForFinished(30000);
        return std::pair{terminal.exitCode(), QString::fromUtf8(terminal.readAllStandardError())};
    };
    const auto [refused, told] = import();
    QCOMPARE(refused, 4);
    QVERIFY2(told.contains(QStringLiteral("is open in another Velmora+")), qPrintable(told));
    QCOMPARE(namesIn(shared.path), (QStringList{"Ann", "Bob"}));

    a.window->exitProcedure();
    QCOMPARE(namesIn(shared.path), (QStringList{"Ann", "Cid", "Bob"}));
    QVERIFY(!QFile::exists(dataFileLockPath(shared.path))); // let go at the end
    const auto [done, report] = import();                   // now nobody has it open
    QVERIFY2(done == 0, qPrintable(report));
    QCOMPARE(namesIn(shared.path), (QStringList{"Ann", "Cid", "Bob", "Dora"}));
}

void TestSharedDataFile::aSecondPersonsWindowIsTold() {
    Shared shared;
    WindowFixture a;
    openOn(a, shared.path);
    typeEntry(a, QStringLiteral("Cid"));

    WindowFixture b; // another person, another data folder, the same data file
    b.writeSettings([&shared](Settings& s) { s.dataPath = shared.path; });
    b.platform.useRealLocks();
    b.load();
    QCOMPARE(b.platform.exitCode, std::optional<int>(0));
    QCOMPARE(b.platform.boxes.size(), 1);
    QVERIFY2(b.platform.boxes[0].text.contains(QStringLiteral("is open in another Velmora+")),
             qPrintable(b.platform.boxes[0].text));
    QVERIFY2(b.platform.boxes[0].text.contains(QString::number(QCoreApplication::applicationPid())),
             qPrintable(b.platform.boxes[0].text));
    b.window->exitProcedure(); // its end writes nothing
    QCOMPARE(namesIn(shared.path), (QStringList{"Ann", "Bob"}));

    a.ui.menu_speichern->trigger();
    QCOMPARE(namesIn(shared.path), (QStringList{"Ann", "Cid", "Bob"}));
    QVERIFY(a.platform.boxes.isEmpty());
}

void TestSharedDataFile::aWriterWithoutLockIsPutTogether() {
    Shared shared;
    WindowFixture a;
    openOn(a, shared.path);
    typeEntry(a, QStringLiteral("Cid"));

    // A sync client brings the file as another computer saved it: Bob renamed, Eve added.
    AddressTable other;
    QCOMPARE(readAddressFile(shared.path, other).status, DataFileStatus::Complete);
    other[2].setText(Field::vn, QStringLiteral("Bobby"));
    other[3].setText(Field::vn, QStringLiteral("Eve"));
    other.count = 3;
    giveIdentities(other);
    QVERIFY(writeAddressFile(other, shared.path).isEmpty());

    a.platform.oneAnswers = {0}; // put both together
    a.ui.menu_speichern->trigger();
    QCOMPARE(a.platform.choicesAsked.size(), 1);
    QVERIFY(a.platform.choicesAsked[0].contains(QStringLiteral("changed by another program")));
    QCOMPARE(namesIn(shared.path), (QStringList{"Ann", "Bobby", "Eve", "Cid"}));
    QCOMPARE(a.listLines(), (QStringList{"Ann ", "Bobby ", "Eve ", "Cid "}));
}

void TestSharedDataFile::aLockLeftByAnotherComputer_data() {
    QTest::addColumn<bool>("ofTheDataFile"); // else the data folder's, in a home shared by NFS
    QTest::addColumn<bool>("takenOver");
    QTest::newRow("data folder, taken over") << false << true;
    QTest::newRow("data folder, left") << false << false;
    QTest::newRow("data file, taken over") << true << true;
    QTest::newRow("data file, left") << true << false;
}

void TestSharedDataFile::aLockLeftByAnotherComputer() {
    QFETCH(bool, ofTheDataFile);
    QFETCH(bool, takenOver);
    Shared shared;
    WindowFixture a;
    const QString lock =
        ofTheDataFile ? dataFileLockPath(shared.path) : Platform::instanceLockPath(a.dir.path());
    // As the program on that computer left it when the computer went down.
    bytes::writeFile(lock, "4242\nvelmora\nfar-away\n");
    a.platform.answers = {takenOver ? Platform::Answer::Yes : Platform::Answer::No};
    openOn(a, shared.path, takenOver);
    QVERIFY(!a.platform.boxes.isEmpty());
    const QString& asked = a.platform.boxes[0].text;
    QVERIFY2(asked.contains(QStringLiteral("Velmora+ on the computer \"far-away\" (process 4242)")),
             qPrintable(asked));
    QCOMPARE(a.platform.boxes.size(), 1); // nothing more is said either way
    QCOMPARE(a.platform.exitCode.has_value(), !takenOver);
    if (!takenOver) {
        QVERIFY(bytes::readFile(lock).contains("far-away")); // left as it was
        return;
    }
    QCOMPARE(a.listLines(), (QStringList{"Ann ", "Bob "}));
    QVERIFY(!bytes::readFile(lock).contains("far-away")); // this run's now
    typeEntry(a, QStringLiteral("Cid"));
    a.window->exitProcedure();
    QCOMPARE(namesIn(shared.path), (QStringList{"Ann", "Cid", "Bob"}));
}

QTEST_MAIN(TestSharedDataFile)
#include "tst_shared_data_file.moc"
