/*
 * Turns the outcome of writing the book into text for the terminal.
 */
#include "cli/terminal_save.h"

#include "core/data/data_file.h"
#include "core/program/update_form.h"
#include "core/program/user_messages.h"

QString writeBookFromTerminal(UpdateForm& state, QString* adjusted) {
    const SaveOutcome saved = state.writeBook();
    if (saved.failed())
        return QStringLiteral("%1: could not be written (%2). The data file is as it was before "
                              "this run.")
            .arg(state.settings.dataPath, saved.errorText);
    // Reached only after a successful write: on failure adjusted keeps whatever the caller had in
    // it.
    if (adjusted)
        *adjusted = user_messages::saveAdjusted(saved.report).replace(u'\r', u'\n');
    return {};
}
