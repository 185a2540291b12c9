<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>AutoSync</name>
    <message>
        <source>Sync: no password in the secret store</source>
        <translation>Abgleich: kein Passwort im Schlüsselbund</translation>
    </message>
    <message>
        <source>Server not reached at %1</source>
        <translation>Server um %1 nicht erreicht</translation>
    </message>
    <message>
        <source>Sync: </source>
        <translation>Abgleich: </translation>
    </message>
    <message>
        <source>Sync: %1 changes wait for you</source>
        <translation>Abgleich: %1 Änderungen warten auf Sie</translation>
    </message>
    <message>
        <source>Synced at %1</source>
        <translation>Abgeglichen um %1</translation>
    </message>
    <message>
        <source>the address book could not be saved (%1); the sync was not recorded, the next one takes the server&apos;s changes again</source>
        <translation>das Adressbuch konnte nicht gespeichert werden (%1); der Abgleich wurde nicht vermerkt, der nächste übernimmt die Änderungen des Servers erneut</translation>
    </message>
    <message>
        <source>; trying again at </source>
        <translation>; neuer Versuch um </translation>
    </message>
</context>
<context>
    <name>AutoSyncStrip</name>
    <message>
        <source>Sync status</source>
        <translation>Abgleichsstatus</translation>
    </message>
    <message>
        <source>Sync automatically: on</source>
        <translation>Automatischer Abgleich: an</translation>
    </message>
    <message>
        <source>Click to open &quot;Sync with server...&quot;: its report shows what waits, and you decide.</source>
        <translation>Klicken, um &quot;Mit Server abgleichen...&quot; zu öffnen: sein Bericht zeigt, was wartet, und Sie entscheiden.</translation>
    </message>
    <message>
        <source>Click to open &quot;Sync with server...&quot;.</source>
        <translation>Klicken, um &quot;Mit Server abgleichen...&quot; zu öffnen.</translation>
    </message>
</context>
<context>
    <name>ExchangeCommands</name>
    <message>
        <source>vCard (*.vcf)|*.vcf;*.vcard</source>
        <translation>vCard (*.vcf)|*.vcf;*.vcard</translation>
    </message>
    <message>
        <source>vCard 4.0|*.vcf;*.vcard|vCard 3.0, for older phones|*.vcf;*.vcard</source>
        <translation>vCard 4.0|*.vcf;*.vcard|vCard 3.0, für ältere Telefone|*.vcf;*.vcard</translation>
    </message>
    <message>
        <source>Import vCards</source>
        <translation>vCards importieren</translation>
    </message>
    <message>
        <source>Export vCards</source>
        <translation>vCards exportieren</translation>
    </message>
    <message>
        <source>vCard file</source>
        <translation>vCard-Datei</translation>
    </message>
    <message>
        <source>CSV (*.csv)|*.csv;*.txt</source>
        <translation>CSV (*.csv)|*.csv;*.txt</translation>
    </message>
    <message>
        <source>CSV, UTF-8|*.csv</source>
        <translation>CSV, UTF-8|*.csv</translation>
    </message>
    <message>
        <source>Import CSV</source>
        <translation>CSV importieren</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>CSV exportieren</translation>
    </message>
    <message>
        <source>CSV file</source>
        <translation>CSV-Datei</translation>
    </message>
    <message>
        <source>The %1<byte value="xd"/>%2<byte value="xd"/>could not be read (%3).</source>
        <translation>Die %1<byte value="xd"/>%2<byte value="xd"/>konnte nicht gelesen werden (%3).</translation>
    </message>
    <message>
        <source><byte value="xd"/><byte value="xd"/>Nothing was added.</source>
        <translation><byte value="xd"/><byte value="xd"/>Es wurde nichts hinzugefügt.</translation>
    </message>
    <message>
        <source>Add %1 entries</source>
        <translation>%1 Einträge hinzufügen</translation>
    </message>
    <message>
        <source>These pictures could not be saved; their entries were added without them:<byte value="xd"/></source>
        <translation>Diese Bilder konnten nicht gespeichert werden; ihre Einträge wurden ohne sie hinzugefügt:<byte value="xd"/></translation>
    </message>
    <message>
        <source>The entries were not written to<byte value="xd"/>%1<byte value="xd"/>%2. Please choose another file.</source>
        <translation>Die Einträge wurden nicht geschrieben nach<byte value="xd"/>%1<byte value="xd"/>%2. Bitte wählen Sie eine andere Datei.</translation>
    </message>
    <message>
        <source>The %1 could not be written to<byte value="xd"/>%2<byte value="xd"/>(%3)</source>
        <translation>Die %1 konnte nicht geschrieben werden nach<byte value="xd"/>%2<byte value="xd"/>(%3)</translation>
    </message>
    <message>
        <source>%1 entry written as %2 to<byte value="xd"/>%3</source>
        <translation>%1 Eintrag als %2 geschrieben nach<byte value="xd"/>%3</translation>
    </message>
    <message>
        <source>%1 entries written as %2 to<byte value="xd"/>%3</source>
        <translation>%1 Einträge als %2 geschrieben nach<byte value="xd"/>%3</translation>
    </message>
</context>
<context>
    <name>SyncProgressDialog</name>
    <message>
        <source>Sync with server</source>
        <translation>Mit Server abgleichen</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Anhalten</translation>
    </message>
    <message>
        <source>Stop the sync</source>
        <translation>Den Abgleich anhalten</translation>
    </message>
    <message>
        <source>How far the sync has come</source>
        <translation>Wie weit der Abgleich ist</translation>
    </message>
    <message>
        <source>Sync progress</source>
        <translation>Fortschritt des Abgleichs</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>Wird angehalten...</translation>
    </message>
    <message>
        <source>%1: %2 of %3</source>
        <translation>%1: %2 von %3</translation>
    </message>
</context>
<context>
    <name>SyncWindow</name>
    <message>
        <source>Sync with server</source>
        <translation>Mit Server abgleichen</translation>
    </message>
    <message>
        <source>Server address</source>
        <translation>Serveradresse</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Address book path</source>
        <translation>Pfad des Adressbuchs</translation>
    </message>
    <message>
        <source>found through the server when empty</source>
        <translation>leer: über den Server gefunden</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>&amp;Keep the password in the desktop&apos;s secret store</source>
        <translation>Passwort im &amp;Schlüsselbund des Desktops aufbewahren</translation>
    </message>
    <message>
        <source>Sync au&amp;tomatically</source>
        <translation>Au&amp;tomatisch abgleichen</translation>
    </message>
    <message>
        <source>At start, after each save and every 15 minutes while the program is open. Removals and conflicts wait for you.</source>
        <translation>Beim Start, nach jedem Speichern und alle 15 Minuten, solange das Programm offen ist. Löschungen und Konflikte warten auf Sie.</translation>
    </message>
    <message>
        <source>&amp;Server address:</source>
        <translation>Ser&amp;veradresse:</translation>
    </message>
    <message>
        <source>&amp;User name:</source>
        <translation>&amp;Benutzername:</translation>
    </message>
    <message>
        <source>&amp;Address book:</source>
        <translation>&amp;Adressbuch:</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Passwort:</translation>
    </message>
    <message>
        <source>S&amp;ync</source>
        <translation>Abg&amp;leichen</translation>
    </message>
    <message>
        <source>kept in the secret store</source>
        <translation>im Schlüsselbund aufbewahrt</translation>
    </message>
    <message>
        <source><byte value="xd"/><byte value="xd"/>Yes: put them on the server again.<byte value="xd"/>No: remove them here too.<byte value="xd"/>Cancel: change nothing now.</source>
        <translation><byte value="xd"/><byte value="xd"/>Ja: wieder auf den Server bringen.<byte value="xd"/>Nein: auch hier entfernen.<byte value="xd"/>Abbrechen: jetzt nichts ändern.</translation>
    </message>
    <message>
        <source>Enter the server&apos;s address and your user name.</source>
        <translation>Geben Sie die Adresse des Servers und Ihren Benutzernamen ein.</translation>
    </message>
    <message>
        <source>The data file could not be read whole; save the address book first, then sync.</source>
        <translation>Die Datendatei konnte nicht ganz gelesen werden; speichern Sie zuerst das Adressbuch, dann gleichen Sie ab.</translation>
    </message>
    <message>
        <source>Asking the secret store for the password...</source>
        <translation>Der Schlüsselbund wird nach dem Passwort gefragt...</translation>
    </message>
    <message>
        <source>Enter the password.</source>
        <translation>Geben Sie das Passwort ein.</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Abgleichen</translation>
    </message>
    <message>
        <source>The address book was not saved, so the sync was not recorded; the next sync takes the server&apos;s changes again.</source>
        <translation>Das Adressbuch wurde nicht gespeichert, daher wurde der Abgleich nicht vermerkt; der nächste Abgleich übernimmt die Änderungen des Servers erneut.</translation>
    </message>
    <message>
        <source>The sync was stopped; nothing was changed.</source>
        <translation>Der Abgleich wurde angehalten; es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>The address book and the server agree.</source>
        <translation>Adressbuch und Server stimmen überein.</translation>
    </message>
    <message>
        <source>The sync was stopped. The cards the server took are kept; sync again to go on.</source>
        <translation>Der Abgleich wurde angehalten. Die Karten, die der Server übernommen hat, bleiben; gleichen Sie erneut ab, um fortzufahren.</translation>
    </message>
    <message>
        <source>The sync stopped: %1. What was done is kept; sync again to go on.</source>
        <translation>Der Abgleich wurde beendet: %1. Was getan wurde, bleibt; gleichen Sie erneut ab, um fortzufahren.</translation>
    </message>
    <message>
        <source><byte value="xd"/>Changed on the server meanwhile, left for the next sync: </source>
        <translation><byte value="xd"/>Inzwischen auf dem Server geändert, für den nächsten Abgleich gelassen: </translation>
    </message>
    <message>
        <source>Nothing was changed.</source>
        <translation>Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source><byte value="xd"/>The password could not be kept (%1); you will be asked for it again.</source>
        <translation><byte value="xd"/>Das Passwort konnte nicht aufbewahrt werden (%1); Sie werden erneut danach gefragt.</translation>
    </message>
</context>
<context>
    <name>UndoSync</name>
    <message>
        <source>Undo last sync</source>
        <translation>Letzten Abgleich rückgängig machen</translation>
    </message>
    <message>
        <source>There is no sync to undo: no copy of the address book from before a sync is kept beside it.</source>
        <translation>Es gibt keinen Abgleich rückgängig zu machen: neben dem Adressbuch liegt keine Kopie von vor einem Abgleich.</translation>
    </message>
    <message>
        <source>Put the address book back as it was before the sync of %1?<byte value="xd"/><byte value="xd"/>What was changed since then is lost here. The next sync brings the server back to this book as well; its report comes first.</source>
        <translation>Das Adressbuch auf den Stand vor dem Abgleich vom %1 zurücksetzen?<byte value="xd"/><byte value="xd"/>Was seitdem geändert wurde, geht hier verloren. Der nächste Abgleich bringt auch den Server auf diesen Stand; sein Bericht kommt zuerst.</translation>
    </message>
    <message>
        <source>The sync could not be undone: %1. The address book is as it was.</source>
        <translation>Der Abgleich konnte nicht rückgängig gemacht werden: %1. Das Adressbuch ist unverändert.</translation>
    </message>
</context>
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
