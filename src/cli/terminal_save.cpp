#include "cli/terminal_save.h"

#include "core/data/data_file.h"
#include "core/program/update_form.h"
#include "core/program/user_messages.h"

QString writeBookFromTerminal(UpdateForm& state) {
    const SaveOutcome saved = speichern(state.table, state.settings.dataPath);
    return saved.failed() ? user_messages::saveFailed(state.settings.dataPath, saved.errorText)
                                .replace(u'\r', u'\n')
                          : QString();
}
