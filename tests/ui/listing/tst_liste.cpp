/*
 * Runs the listing commands of the main window and checks the text they write to liste.adl. Each
 * test prepares the data file, loads it, queues the answer to the question about the detailed
 * version and then triggers a menu action. The answer must be queued first, since the question
 * comes up while the action runs. Yes gives several lines per entry, No gives one line, and Cancel
 * leaves the files and the table alone. A listing that was written is then opened as a local file,
 * which the tests read from the URLs the platform object records.
 */
#include "support/bytes.h"
#include "support/window_fixture.h"
#include "ui/editor/address_editor.h"
#include "ui/main_window/velmora.h"

#include "ui/main_window/entry_list.h"
#include <QAction>
#include <QLineEdit>
#include <QTest>

namespace {

// Ann's phone field holds a semicolon, the character that also separates the columns of the short
// version. Bob and Cy have only a first name, so their other columns come out empty.
QByteArray threeEntries() {
    return bytes::record({"Ann", "Lee", "12;34", "", "Town", "Main St 1"}) +
           bytes::record({"Bob"}) + bytes::record({"Cy"}) + bytes::endMark();
}

} // namespace

class TestListe : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cancelTouchesNothing();
    void oneEntryWithAnUnsavedEdit();
    void allEntries();
    void fileThatCannotBeWritten();
};

void TestListe::cancelTouchesNothing() {
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), threeEntries());
    f.writeFile(QStringLiteral("liste.adl"), "old listing");
    f.load();
    f.ui.Frame1->nn->setText(QStringLiteral("Typed"));
    f.platform.answers = {Platform::Answer::Cancel};
    f.ui.menuinfoprintit->trigger();
    QCOMPARE(f.platform.boxes.size(), 1);
    QCOMPARE(f.platform.boxes[0].text,
             QStringLiteral("Do you want the detailed version? If not, the short version "
                            "(important data in a single line) will be shown."));
    QCOMPARE(f.platform.boxes[0].caption, QStringLiteral("Options"));
    QCOMPARE(f.platform.boxes[0].buttons, Platform::Buttons::YesNoCancel);
    QCOMPARE(f.readFile(QStringLiteral("liste.adl")), QByteArray("old listing"));
    // Frame1 shows "Typed" while the table still has "Lee": the question comes before the edit is
    // stored.
    QCOMPARE(f.state.table[1].text(Field::nn), QStringLiteral("Lee")); // the editor was not stored
    QVERIFY(f.platform.openedUrls.isEmpty());
}

void TestListe::oneEntryWithAnUnsavedEdit() {
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), threeEntries());
    f.load();
    f.ui.List1->setCurrentRow(1);
    f.ui.Frame1->ort->setText(QStringLiteral("Bonn"));
    f.platform.answers = {Platform::Answer::No};
    f.ui.m_inListeeintrag->trigger();
    // The columns are name, street, town and phone. Bob has no family name, street or phone, which
    // leaves the bare blanks, and "Bonn" is there only because the edit was stored before the
    // listing was made.
    QCOMPARE(f.readFile(QStringLiteral("liste.adl")), QByteArray("Bob  ;  ; Bonn ; \r\n"));
    QCOMPARE(f.platform.openedUrls,
             QList<QUrl>{QUrl::fromLocalFile(f.path(QStringLiteral("liste.adl")))});
}

void TestListe::allEntries() {
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), threeEntries());
    f.load();
    f.platform.answers = {Platform::Answer::Yes};
    f.ui.menuinfoprintall->trigger();
    const QByteArray listing = f.readFile(QStringLiteral("liste.adl"));
    // 33 line ends for three entries, or eleven for each.
    QCOMPARE(listing.count("\r\n"), 33);
    QVERIFY(listing.startsWith("First Name: Ann\r\nFamily Name:Lee\r\nStreet:     Main St 1\r\n"));
    f.platform.answers = {Platform::Answer::No};
    f.ui.menuinfoprintall->trigger();
    // The second run replaces the detailed listing and does not append to it.
    QCOMPARE(f.readFile(QStringLiteral("liste.adl")),
             QByteArray("Ann Lee ; Main St 1 ; Town ; 12;34\r\nBob  ;  ;  ; \r\nCy  ;  ;  ; \r\n"));
}

void TestListe::fileThatCannotBeWritten() {
    WindowFixture f;
    f.load();
    // This folder is never created, so opening the listing file in it fails.
    f.state.windowsDir = f.path(QStringLiteral("gone"));
    f.platform.answers = {Platform::Answer::No};
    f.ui.menuinfoprintall->trigger();
    // The first box is the question about the version, the second the error.
    QCOMPARE(f.platform.boxes.size(), 2);
    QVERIFY(
        f.platform.boxes[1].text.startsWith(QStringLiteral("The listing could not be written")));
    QVERIFY(f.platform.openedUrls.isEmpty());
}

QTEST_MAIN(TestListe)
#include "tst_liste.moc"
