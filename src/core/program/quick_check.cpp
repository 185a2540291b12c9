/*
 * Decides a check-only run from start-up's findings and one pass over the data file, so that no
 * address table has to be filled from it. checkWithoutWindow lets start-up leave the file unread,
 * then asks anybodyNear about it. A doubt at any step goes through handOver, which logs the reason
 * and returns false. The options are stamped only after the birthdays have proved far off, and the
 * program ends only after they are written.
 */
#include "core/program/quick_check.h"

#include "core/birthday/scan.h"
#include "core/data/address_table.h"
#include "core/data/data_file.h"
#include "core/data/welcome_entry.h"
#include "core/platform/quiet_platform.h"
#include "core/program/update_form.h"

#include <QFile>
#include <QLoggingCategory>

#include <optional>

Q_LOGGING_CATEGORY(lcQuickCheck, "velmora.checker", QtWarningMsg)

namespace {

// Whether somebody's birthday in the data file at path is near; nullopt when the file is
// not read whole (the window then reads it and says what it found).
std::optional<bool> anybodyNear(const QString& path, const BirthdayNearTest& test) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxDataFileBytes)
        return std::nullopt;
    QByteArray read;
    QByteArrayView bytes;
    // An empty file is not mapped, and a mapping that fails gives null; both end in readAll. The
    // mapped bytes stay valid only while file lives, and read is declared outside the branch
    // because bytes points into it.
    if (const uchar* mapped = file.size() > 0 ? file.map(0, file.size()) : nullptr) {
        bytes = QByteArrayView(mapped, file.size());
    } else {
        read = file.readAll();
        bytes = read;
    }
    bool near = false;
    // near is overwritten at each birthday, so the result relies on the walk stopping once the
    // callback returns true.
    const bool whole = walkBirthdays(bytes, [&](const QString& geb) {
        near = test.near(geb);
        return near;
    });
    // Asked before whole: a near birthday counts even if the rest of the file was not walked.
    if (near)
        return true;
    return whole ? std::optional<bool>(false) : std::nullopt;
}

bool handOver(const char* why) {
    qCInfo(lcQuickCheck, "check-only run: the window takes over (%s)", why);
    return false;
}

} // namespace

bool checkWithoutWindow(QuietPlatform& platform, int& exitCode) {
    UpdateForm state(platform);
    const StartUpReport report = state.startUp(UpdateForm::DataRead::Later);
    // Must come before the test of ended: an unusable data folder causes a message and then ends
    // the state with code 1, and that message still has to reach the person.
    if (platform.asked())
        return handOver("a question or message is due");
    if (state.ended) {
        exitCode = state.exitCode; // "/once": today's check was made
        return true;
    }
    if (!state.checkOnly || !report.dataPathProblem.isEmpty())
        return handOver("no check-only run, or no data file to read");
    const BirthdayNearTest test(
        BirthdaySpans{double(state.settings.daysForward), state.settings.daysBack},
        platform.today());
    std::optional<bool> near;
    if (report.dataFileFound) {
        near = anybodyNear(state.settings.dataPath, test);
    } else {
        fillDefaultEntry(state.table); // as start-up does without a data file
        near = test.near(state.table[1].text(Field::geb));
    }
    if (!near)
        return handOver("the data file is not whole");
    if (*near)
        return handOver("somebody's birthday is near");
    // Saved before endProgram, while a failure can still be handed to the window.
    if (!state.saveSettings().isEmpty())
        return handOver("the options could not be written");
    qCInfo(lcQuickCheck, "check-only run: nobody near, ended before any window");
    state.endProgram(0);
    exitCode = state.exitCode;
    return true;
}
