#pragma once

class AddressEditor;
class ClickableLabel;
class ContactActions;
class QAction;
class QLabel;
class EntryList;
class QMenu;
class QPushButton;
class QToolButton;
class Velmora;

// The main window's controls as a person meets them, found by their object names.
struct MainControls {
    ClickableLabel* Image1 = nullptr;
    EntryList* List1 = nullptr;
    QLabel* status = nullptr;
    QToolButton* Image2 = nullptr;
    QToolButton* Image3 = nullptr;
    QToolButton* Image4 = nullptr;
    QToolButton* Image6 = nullptr;
    QToolButton* Image5 = nullptr;
    AddressEditor* Frame1 = nullptr;
    QPushButton* Command2 = nullptr;

    QMenu* m_eintrag = nullptr;
    QAction* m_verschieben = nullptr;
    QAction* m_loeschen = nullptr;
    QAction* m_inListeeintrag = nullptr;

    QMenu* mnurechts = nullptr;
    QAction* m_sort = nullptr;
    QAction* menuinfoprintit = nullptr;
    QAction* menuinfoprintall = nullptr;
    QAction* b_gebcheck = nullptr;
    QAction* mnuRechtsSub1 = nullptr;
    QAction* m_hilfe = nullptr;
    QAction* mnuRechtsSub3 = nullptr;
    QAction* menu_speichern = nullptr;
    QAction* mnurechtsSub2 = nullptr;
    QAction* m_ende = nullptr;

    ContactActions* contact = nullptr;
};

// Finds every control; a missing one fails the test that asked.
MainControls controlsOf(Velmora& window);
