// The program killed while a person types: the next start offers what was typed, entry
// for entry. The typing runs in a child process (this program started again with --type
// FOLDER), which is killed with SIGKILL at random moments.
#include "core/data/data_file.h"
#include "core/data/recovery_file.h"
#include "core/program/update_form.h"
#include "support/fake_platform.h"
#include "support/main_controls.h"
#include "support/table_column.h"
#include "support/window_fixture.h"
#include "ui/editor/address_editor.h"
#include "ui/main_window/velmora.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <cstdio>

namespace {

constexpr int kEntries = 12;

QString firstName(int i) {
    return QStringLiteral("Firstname%1").arg(i);
}
QString familyName(int i) {
    return QStringLiteral("Family-%1 äöü").arg(i);
}

// Whether the recovery copy beside dataPath holds the typed entries 1..typed (after the
// welcome entry) whole.
bool copyHolds(const QString& dataPath, int typed) {
    const std::optional<RecoveryCopy> copy = readRecovery(recoveryPath(dataPath));
    if (!copy || copy->table.count < typed + 1)
        return false;
    const AddressTable& t = copy->table;
    return t[typed + 1].text(Field::vn) == firstName(typed) &&
           t[typed + 1].text(Field::nn) == familyName(typed);
}

// The child: a person typing entries into the window, who says on stdout after each whole
// entry once the recovery copy holds it.
int typeEntries(const QString& folder) {
    qputenv("VELMORA_RECOVERY_MS", "20");
    FakePlatform platform(folder);
    UpdateForm state(platform);
    Velmora window(state);
    window.load();
    QApplication::setActiveWindow(&window);
    if (!QTest::qWaitForWindowActive(&window))
        return 2;
    const MainControls ui = controlsOf(window);
    QWindow* handle = window.windowHandle();
    for (int i = 1; i <= kEntries; ++i) {
        const auto click = [&](QWidget* control) {
            QTest::mouseClick(handle, Qt::LeftButton, {},
                              control->mapTo(&window, control->rect().center()));
        };
        click(ui.Image2); // a new entry
        for (const auto& [field, part] :
             {std::pair{ui.Frame1->vn, firstName(i)}, {ui.Frame1->nn, familyName(i)}}) {
            click(field);
            for (QChar c : part) {
                typeKeys(handle, QString(c));
                QTest::qWait(2); // a person's pace, compressed: copies land mid-word
            }
        }
        const QDeadlineTimer deadline(60000);
        while (!copyHolds(state.settings.dataPath, i) && !deadline.hasExpired())
            QTest::qWait(5);
        if (deadline.hasExpired())
            return 3;
        std::printf("kept %d\n", i);
        std::fflush(stdout);
    }
    std::printf("done\n");
    std::fflush(stdout);
    return QApplication::exec(); // typed on; killed here at the latest
}

} // namespace

class TestCrashRecovery : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void killedWhileTyping_data();
    void killedWhileTyping();
};

void TestCrashRecovery::killedWhileTyping_data() {
    QTest::addColumn<int>("keptBeforeKill"); // the entries the copy held when the kill came
    QTest::addColumn<int>("delayMs");        // how long after the last of them
    auto* random = QRandomGenerator::global();
    for (int round = 1; round <= 4; ++round) {
        const int kept = random->bounded(1, kEntries);
        const int delay = random->bounded(0, 40);
        QTest::addRow("kill %d: after entry %d and %d ms", round, kept, delay) << kept << delay;
    }
    QTest::newRow("kill after every entry") << kEntries << 0;
}

void TestCrashRecovery::killedWhileTyping() {
    QFETCH(int, keptBeforeKill);
    QFETCH(int, delayMs);
    QTemporaryDir dir;
    QProcess typist;
    typist.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    typist.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--type"), dir.path()});
    QVERIFY(typist.waitForStarted());
    int kept = 0;
    while (kept < keptBeforeKill) {
        QVERIFY2(typist.waitForReadyRead(120000) || typist.canReadLine(), "the typist stopped");
        while (typist.canReadLine()) {
            const QByteArray line = typist.readLine().trimmed();
            if (line.startsWith("kept "))
                kept = line.mid(5).toInt();
        }
    }
    QTest::qWait(delayMs);
    typist.kill(); // SIGKILL: nothing of the program runs after it
    QVERIFY(typist.waitForFinished(30000));
    QCOMPARE(typist.exitStatus(), QProcess::CrashExit);
    while (typist.canReadLine()) { // what it reported before the kill landed
        const QByteArray line = typist.readLine().trimmed();
        if (line.startsWith("kept "))
            kept = line.mid(5).toInt();
    }

    // The next start.
    FakePlatform platform(dir.path());
    platform.oneAnswers = {0}; // take it over
    UpdateForm state(platform);
    Velmora window(state);
    window.load();
    QCOMPARE(platform.choicesAsked.size(), 1);
    QVERIFY2(platform.choicesAsked[0].contains(QStringLiteral("did not end as it should")),
             qPrintable(platform.choicesAsked[0]));
    const AddressTable& table = state.table;
    QVERIFY2(table.count >= kept + 1, qPrintable(QString::number(table.count)));
    for (int i = 1; i <= kept; ++i) {
        QCOMPARE(table[i + 1].text(Field::vn), firstName(i));
        QCOMPARE(table[i + 1].text(Field::nn), familyName(i));
    }
    // What was typed of the entry after them, if anything: the characters as typed.
    for (int i = kept + 1; i + 1 <= table.count; ++i) {
        QVERIFY(firstName(i).startsWith(table[i + 1].text(Field::vn)));
        QVERIFY(familyName(i).startsWith(table[i + 1].text(Field::nn)));
    }
    QCOMPARE(column(table, &AddressRecord::vn).mid(1, kept).size(), kept);

    // Saved, the copy goes; the data file holds every entry.
    const MainControls ui = controlsOf(window);
    ui.menu_speichern->trigger();
    AddressTable saved;
    QCOMPARE(readAddressFile(state.settings.dataPath, saved).status, DataFileStatus::Complete);
    QCOMPARE(saved.count, table.count);
    QVERIFY(!QFile::exists(recoveryPath(state.settings.dataPath)));
}

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc == 3 && QByteArrayView(argv[1]) == "--type")
        return typeEntries(QString::fromLocal8Bit(argv[2]));
    TestCrashRecovery test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_crash_recovery.moc"
