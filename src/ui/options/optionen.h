#pragma once

#include <QPointer>
#include <QWidget>

class ClickableLabel;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class UpdateForm;
class MainView;

// The options window beside the main window. Every control writes its setting at once;
// closing the window writes the settings file.
class Optionen : public QWidget {
    Q_OBJECT
public:
    Optionen(UpdateForm& state, MainView& mainWindow);

    // Loads the controls from the settings, as each activation of the window does.
    // Loads the controls from the settings; opening: the first time, when the dialling box
    // too is loaded.
    void activate(bool opening);

    QPushButton* Command1;
    QGroupBox* Frame1;
    QPushButton* Command2;
    QLineEdit* zurueck;
    QLineEdit* vor;
    QCheckBox* wformat;
    QCheckBox* modem;
    QGroupBox* ModemCOM;
    QCheckBox* tapian;
    ClickableLabel* Image1;
    QGroupBox* modemk;
    QCheckBox* Check1;
    QGroupBox* anschluss;
    QLineEdit* Text1;
    QScrollBar* VScroll1;
    QGroupBox* Frame2;
    QRadioButton* ton;
    QRadioButton* puls;
    QLineEdit* vw;
    QLabel* Label6;

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void limitDialPrefix();
    void buildProgramFrame();
    void buildDialerFrame();
    void connectRules();
    void applyLayoutRule();
    void applyText1Rule();
    void changeDataFile();

    UpdateForm& state;
    MainView& mainWindow;
    // The window of this program that had the focus before this one; activation loads
    // the controls again only when the person comes back from the main window, not after
    // the opening nor after a box or dialog this window opened.
    QPointer<QWidget> m_cameFrom;
};
