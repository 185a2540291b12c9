#pragma once

#include <QDialog>

class QGroupBox;
class QProgressBar;
class QPushButton;
class QRadioButton;
class UpdateForm;
class MainView;

// The sort dialog: a criterion and a direction; OK sorts the table in place.
class sortieren : public QDialog {
    Q_OBJECT
public:
    sortieren(UpdateForm& state, MainView& mainWindow);

    QGroupBox* Frame1;
    QRadioButton* k1;
    QRadioButton* k2;
    QRadioButton* k3;
    QGroupBox* Frame2;
    QRadioButton* o1;
    QRadioButton* o2;
    QPushButton* Command1;
    QPushButton* Command2;
    QProgressBar* bar1;

private:
    void sortTable();

    UpdateForm& state;
    MainView& mainWindow;
};
