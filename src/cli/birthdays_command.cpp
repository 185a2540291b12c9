/*
 * Prints the result of scanBirthdays as tab-separated lines for the terminal. The spans start from
 * the stored settings, and each option that is given replaces one of them after a range check. The
 * table is only read, and a bad number ends the run before any row is printed.
 */
#include "cli/terminal_command.h"
#include "cli/terminal_status.h"
#include "core/birthday/scan.h"
#include "core/platform/platform.h"
#include "core/program/update_form.h"

#include <QCommandLineParser>
#include <QTextStream>

#include <utility>

namespace {

// Built anew at each call: the parser looks options up by name, so the copy used in run finds the
// value of the one registered through modifiers.
QCommandLineOption daysBack() {
    return {QStringLiteral("days-back"),
            QStringLiteral("With --birthdays: days before today (default: as the birthday "
                           "checker keeps it)."),
            QStringLiteral("N")};
}

QCommandLineOption daysForward() {
    return {QStringLiteral("days-forward"), QStringLiteral("With --birthdays: days after today."),
            QStringLiteral("N")};
}

// "--birthdays [--days-back N] [--days-forward N]": the birthday checker's rows, one per
// line: when, name, birthday number (tab-separated).
class BirthdaysCommand : public TerminalCommand {
public:
    QCommandLineOption option() const override {
        return {QStringLiteral("birthdays"),
                QStringLiteral("Lists the birthdays near today, one per line: when, name, "
                               "birthday number (tab-separated).")};
    }
    QList<QCommandLineOption> modifiers() const override { return {daysBack(), daysForward()}; }
    QString usage() const override { return QStringLiteral("--birthdays"); }
    int run(const CommandRun& run) const override {
        UpdateForm& state = run.state;
        // A local copy, so numbers given as options hold for this run and leave the settings
        // alone.
        BirthdaySpans spans{double(state.settings.daysForward), state.settings.daysBack};
        for (const auto& [option, isForward] :
             {std::pair{daysBack(), false}, std::pair{daysForward(), true}}) {
            if (!run.parser.isSet(option))
                continue;
            bool number = false;
            const int days = run.parser.value(option).toInt(&number);
            // An empty value, "abc", -1 and 366 are all refused here. The upper limit also
            // guarantees that the cast to qint16 below keeps the number.
            if (!number || days < 0 || days > 365) {
                run.err << "--" << option.names().first()
                        << ": a whole number of days from 0 to 365, please" << Qt::endl;
                return terminal_status::usage;
            }
            if (isForward)
                spans.forward = days;
            else
                spans.backward = qint16(days);
        }
        const QList<BirthdayRow> rows = scanBirthdays(
            state.table, spans, state.settings.sortableDates != 0, state.platform.today());
        // Only the outer padding goes: " in   5 days " is printed as "in   5 days", with its inner
        // blanks.
        for (const BirthdayRow& row : rows)
            run.out << row.when.trimmed() << '\t' << row.name << '\t' << row.what << '\n';
        run.out.flush();
        // An empty list has its own status, so a script need not read the output to notice it.
        return rows.isEmpty() ? terminal_status::nothing : terminal_status::ok;
    }
};

} // namespace

std::unique_ptr<TerminalCommand> birthdaysCommand() {
    return std::make_unique<BirthdaysCommand>();
}
