/*
 * Settles at start what becomes of a recovery copy found beside the data file. offerRecovery reads
 * the copy, compares it with the table and asks the person, so state.table must already hold the
 * book as read from the data file. differenceOf supplies the counts for the question, and
 * keepAside takes both a closed question and a merge that does not fit. The recovery file is
 * deleted here when the data file already holds its entries, when it was written out as a data
 * file, or when the person throws it away.
 */
#include "core/program/recovery_offer.h"

#include "core/data/book_merge.h"
#include "core/data/recovery_file.h"
#include "core/platform/platform.h"
#include "core/program/update_form.h"
#include "core/program/user_messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace {

// How the copy differs from the book as read from the data file, entry by entry.
user_messages::RecoveryDifference differenceOf(const AddressTable& copy, const AddressTable& book) {
    // Entries are numbered from 1. inBook gives, for an entry of the copy, its number in the book,
    // or 0 where it has no partner. With 5 entries in the copy, 4 in the book and 3 pairs, added
    // is 2 and removed is 4 - 3 = 1.
    const std::vector<int> inBook = matchEntries(copy, book);
    user_messages::RecoveryDifference difference;
    int found = 0;
    for (int i = 1; i <= copy.count; ++i) {
        const int b = inBook[std::size_t(i)];
        if (b == 0) {
            ++difference.added;
        } else {
            ++found;
            if (!(copy[i] == book[b]))
                ++difference.changed;
        }
    }
    difference.removed = book.count - found;
    return difference;
}

// A name beside the data file that nothing holds yet: base + the time + suffix.
QString freeNameBeside(const QString& dataPath, const QString& middle, const QString& suffix) {
    const QFileInfo data(dataPath);
    const QString stem = data.completeBaseName() + middle +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString path = data.dir().filePath(stem + suffix);
    // The time goes down to the second, so a second name made within it would clash. The counter
    // then starts at 2 and stands before the suffix, as in book-recovered-(time)-2.dat.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = data.dir().filePath(stem + QStringLiteral("-%1").arg(n) + suffix);
    return path;
}

RecoveryOutcome keepAside(UpdateForm& state, const QString& copyPath, const RecoveryCopy& copy) {
    Platform& platform = state.platform;
    const QString dataPath = state.settings.dataPath;
    const QString aside =
        freeNameBeside(dataPath, QStringLiteral("-recovered-"), QStringLiteral(".dat"));
    // An empty result means the file was written, and only then is the recovery file removed.
    // After a failure it is still there to be renamed below.
    if (writeAddressFile(copy.table, aside, nullptr, nullptr, dataPath).isEmpty()) {
        QFile::remove(copyPath);
        platform.messageBox(user_messages::recoveryKeptAside(aside), Platform::Buttons::Ok,
                            applicationTitle);
        return RecoveryOutcome::KeptAside;
    }
    const QString renamed = freeNameBeside(dataPath, QStringLiteral(".recover-"), QString());
    if (QFile::rename(copyPath, renamed)) {
        platform.messageBox(user_messages::recoveryKeptAside(renamed), Platform::Buttons::Ok,
                            applicationTitle);
        return RecoveryOutcome::KeptAside;
    }
    // Neither way worked: the recovery file still lies at copyPath, which must not be reused for a
    // new copy in this run.
    platform.messageBox(user_messages::recoveryNotKept(copyPath), Platform::Buttons::Ok,
                        applicationTitle);
    return RecoveryOutcome::Unresolved;
}

} // namespace

RecoveryOutcome offerRecovery(UpdateForm& state) {
    Platform& platform = state.platform;
    const QString dataPath = state.settings.dataPath;
    const QString copyPath = recoveryPath(dataPath);
    if (!QFileInfo(copyPath).isFile())
        return RecoveryOutcome::None;
    QString damage;
    std::optional<RecoveryCopy> copy = readRecovery(copyPath, &damage);
    if (!copy) {
        const QString renamed =
            freeNameBeside(dataPath, QStringLiteral(".recover-damaged-"), QString());
        const bool moved = QFile::rename(copyPath, renamed);
        platform.messageBox(
            user_messages::recoveryDamaged(copyPath, damage, moved ? renamed : QString()),
            Platform::Buttons::Ok, applicationTitle);
        return moved ? RecoveryOutcome::KeptAside : RecoveryOutcome::Unresolved;
    }
    const user_messages::RecoveryDifference difference = differenceOf(copy->table, state.table);
    // The copy carries the stamp of the data file it was based on. If the file's stamp differs
    // now, taking over has to merge instead of replacing the table.
    const bool fileChanged = !sameFile(copy->base, stampOf(dataPath));
    if (difference.added == 0 && difference.changed == 0 && difference.removed == 0 &&
        copy->table.count == state.table.count) {
        QFile::remove(copyPath); // the data file holds all of it
        return RecoveryOutcome::None;
    }
    const QString written = QLocale().toString(copy->written.toLocalTime(), QLocale::ShortFormat);
    const std::optional<int> choice = platform.chooseOne(
        QCoreApplication::translate("RecoveryOffer", "Recover unsaved changes"),
        user_messages::recoveryFound(dataPath, written, difference, fileChanged),
        {QCoreApplication::translate("RecoveryOffer", "Take it over (then save to keep it)"),
         QCoreApplication::translate("RecoveryOffer", "Keep it aside as a data file of its own"),
         QCoreApplication::translate("RecoveryOffer", "Throw it away")});
    if (choice == 2) {
        QFile::remove(copyPath);
        return RecoveryOutcome::ThrownAway;
    }
    // A closed question gives an empty optional, which is unequal to 0, so it is handled here
    // together with choice 1.
    if (choice != 0)
        return keepAside(state, copyPath, *copy);
    if (!fileChanged) {
        state.table = std::move(copy->table);
        state.table.dataChanged = true;
        return RecoveryOutcome::TakenOver;
    }
    // The copy is not moved from here, because keepAside still needs its table when the merge does
    // not fit.
    std::optional<MergedBook> merged = mergeBooks(nullptr, copy->table, state.table);
    if (!merged) {
        platform.messageBox(user_messages::recoveryTooLarge(), Platform::Buttons::Ok,
                            applicationTitle);
        return keepAside(state, copyPath, *copy);
    }
    state.table = std::move(merged->table);
    return RecoveryOutcome::TakenOver;
}
