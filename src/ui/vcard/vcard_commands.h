#pragma once

#include <QString>

class MainView;
class UpdateForm;

// The vCard entries of the main window's menu: import with a report the person confirms,
// export of all entries or of the one shown.
class VCardCommands {
public:
    VCardCommands(UpdateForm& programState, MainView& mainView)
        : state(programState), view(mainView) {}

    void importFile();
    void exportAll();
    void exportCurrent();

private:
    void exportRange(int first, int last, const QString& presetName);

    UpdateForm& state;
    MainView& view;
};
