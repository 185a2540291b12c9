#pragma once

#include <QCoreApplication>
#include <QString>

class MainView;
class UpdateForm;

// The vCard and CSV entries of the main window's menu: import with a report the person
// confirms, export of all entries or of the one shown.
class ExchangeCommands {
    Q_DECLARE_TR_FUNCTIONS(ExchangeCommands)

public:
    // How one kind of file is read and written; the two kinds are in the .cpp.
    struct Format;

    ExchangeCommands(UpdateForm& programState, MainView& mainView)
        : state(programState), view(mainView) {}

    void importFile();
    void exportAll();
    void exportCurrent();
    void importCsvFile();
    void exportAllCsv();

private:
    void importAs(const Format& format);
    void exportRange(const Format& format, int first, int last, const QString& presetName);
    // Where the file dialogs start: the folder of the file last read or written here, at
    // first the person's documents (the data folder is hidden and the program's own).
    QString startFolder() const;
    void remember(const QString& path);

    UpdateForm& state;
    MainView& view;
    QString m_lastFolder;
};

// The person's documents folder, or their home where there is none.
QString documentsFolder();
