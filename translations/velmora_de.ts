<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>Velmora</name>
    <message>
        <source>. of </source>
        <translation>. von </translation>
    </message>
    <message>
        <source> entries</source>
        <translation> Einträgen</translation>
    </message>
    <message>
        <source> (data changed)</source>
        <translation> (Daten geändert)</translation>
    </message>
    <message>
        <source>Program is already running!</source>
        <translation>Das Programm läuft bereits!</translation>
    </message>
    <message>
        <source>add entry (after the selected one)</source>
        <translation>Eintrag hinzufügen (nach dem ausgewählten)</translation>
    </message>
    <message>
        <source>remove selected entry</source>
        <translation>Ausgewählten Eintrag entfernen</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Menue</source>
        <translation>Menü</translation>
    </message>
    <message>
        <source>EXIT</source>
        <translation>ENDE</translation>
    </message>
    <message>
        <source>Save data</source>
        <translation>Daten speichern</translation>
    </message>
    <message>
        <source>Exit without saving</source>
        <translation>Beenden ohne Speichern</translation>
    </message>
    <message>
        <source>EXIT (and save)</source>
        <translation>ENDE (und speichern)</translation>
    </message>
    <message>
        <source>&amp;Info</source>
        <translation>&amp;Info</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Birthday Checker</source>
        <translation>Geburtstagsprüfung</translation>
    </message>
    <message>
        <source>Sort list</source>
        <translation>Liste sortieren</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Show in list</source>
        <translation>In Liste zeigen</translation>
    </message>
    <message>
        <source>All addresses in list</source>
        <translation>Alle Adressen in Liste</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Verschieben</translation>
    </message>
    <message>
        <source>...behind which entry?</source>
        <translation>...hinter welchen Eintrag?</translation>
    </message>
    <message>
        <source>Import vCards...</source>
        <translation>vCards importieren...</translation>
    </message>
    <message>
        <source>Export all as vCards...</source>
        <translation>Alle als vCards exportieren...</translation>
    </message>
    <message>
        <source>Export this entry as vCard...</source>
        <translation>Diesen Eintrag als vCard exportieren...</translation>
    </message>
    <message>
        <source>Import CSV...</source>
        <translation>CSV importieren...</translation>
    </message>
    <message>
        <source>Export all as CSV...</source>
        <translation>Alle als CSV exportieren...</translation>
    </message>
    <message>
        <source>Check birthdays at login</source>
        <translation>Geburtstage beim Anmelden prüfen</translation>
    </message>
    <message>
        <source>Sync with server...</source>
        <translation>Mit Server abgleichen...</translation>
    </message>
    <message>
        <source>Undo last sync...</source>
        <translation>Letzten Abgleich rückgängig machen...</translation>
    </message>
</context>
</TS>
