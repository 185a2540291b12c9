#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeView;
class BirthdayRows;
class UpdateForm;
class MainView;

// The birthday checker: whose birthday lies within the spans of days before and after
// today, sortable by any column; a row leads to the person's entry in the main window.
class gebcheck : public QDialog {
    Q_OBJECT
public:
    gebcheck(UpdateForm& state, MainView& mainWindow);

    // The window's Load: the spans from the settings, then the first scan. In check-only
    // mode the program may end here.
    void load();

    // The scan into the list (the hidden default button's action); the number of rows.
    int scan();

    QLineEdit* zurueck;
    QToolButton* Image2;
    QLabel* Label1;
    QToolButton* Image3;
    QLineEdit* vor;
    QPushButton* Command1;
    QPushButton* freshy;
    QTreeView* ListView1;
    BirthdayRows* rows; // what ListView1 shows

    bool rescanOnChange = false;
    QString pickedName;
    int sortColumn = 0;
    bool sortDescending = false;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void spanChanged(QLineEdit* box, qint16& setting);
    void step(Qt::MouseButton button, QLineEdit* box, qint16& setting);
    void headerClicked(int column);
    void sortRows();
    void rowClicked(int row);
    void rowDoubleClicked();
    void closeChecker();
    void closeByProgram();
    // The login check found birthdays: the desktop's notification says whose, and opens
    // this window when clicked.
    void notifyDesktop();
    // Check-only mode is over: the settings are written and the program ends.
    void endCheckOnly();
    // The first entry whose list line is pickedName; 0 when none is.
    int entryOfPickedName() const;

    UpdateForm& state;
    MainView& mainWindow;
};
