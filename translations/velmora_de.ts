<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>AboutText</name>
    <message>
        <source>About </source>
        <translation>Über </translation>
    </message>
    <message>
        <source>Velmora+ , 2026 by the Velmora+ developers</source>
        <translation>Velmora+ , 2026 von den Velmora+-Entwicklern</translation>
    </message>
    <message>
        <source>Contacts:</source>
        <translation>Kontakt:</translation>
    </message>
    <message>
        <source>     Email:  </source>
        <translation>     E-Mail:  </translation>
    </message>
    <message>
        <source>     Homepage: </source>
        <translation>     Homepage: </translation>
    </message>
</context>
<context>
    <name>AddressEditor</name>
    <message>
        <source>Address:</source>
        <translation>Adresse:</translation>
    </message>
    <message>
        <source>(multiple) Phone numbers</source>
        <translation>(mehrere) Telefonnummern</translation>
    </message>
    <message>
        <source>&amp;Phone #</source>
        <translation>&amp;Telefon #</translation>
    </message>
    <message>
        <source>Dial Number using your modem (if available)</source>
        <translation>Nummer über Ihr Modem wählen (falls vorhanden)</translation>
    </message>
    <message>
        <source>(multiple) Email addresses</source>
        <translation>(mehrere) E-Mail-Adressen</translation>
    </message>
    <message>
        <source>&amp;Email</source>
        <translation>&amp;E-Mail</translation>
    </message>
    <message>
        <source>create Email using your default Email-Client</source>
        <translation>E-Mail mit Ihrem Standard-E-Mail-Programm schreiben</translation>
    </message>
    <message>
        <source>Homepage URL</source>
        <translation>Homepage-Adresse</translation>
    </message>
    <message>
        <source>&amp;Homepage</source>
        <translation>&amp;Homepage</translation>
    </message>
    <message>
        <source>visit Homepage using your default WWW-Client</source>
        <translation>Homepage mit Ihrem Standard-Browser besuchen</translation>
    </message>
    <message>
        <source>Birthday (dd.mm.yyyy)</source>
        <translation>Geburtstag (tt.mm.jjjj)</translation>
    </message>
    <message>
        <source>&amp;Birthday</source>
        <translation>&amp;Geburtstag</translation>
    </message>
    <message>
        <source>Birthday Checker</source>
        <translation>Geburtstagsprüfung</translation>
    </message>
    <message>
        <source>Telefonnummer(n)    (mit Semikolon trennen)</source>
        <translation>Telefonnummer(n)    (mit Semikolon trennen)</translation>
    </message>
    <message>
        <source>Emailadresse</source>
        <translation>Emailadresse</translation>
    </message>
    <message>
        <source>assign photo</source>
        <translation>Foto zuordnen</translation>
    </message>
    <message>
        <source>view assigned photo</source>
        <translation>zugeordnetes Foto ansehen</translation>
    </message>
    <message>
        <source>Bild ist im WWW</source>
        <translation>Bild ist im WWW</translation>
    </message>
    <message>
        <source>The information holds at most %1 characters: the last %2 of what came in were left out.</source>
        <translation>Die Information fasst höchstens %1 Zeichen: die letzten %2 des Eingefügten wurden weggelassen.</translation>
    </message>
    <message>
        <source>First Name</source>
        <translation>Vorname</translation>
    </message>
    <message>
        <source>Family Name:</source>
        <translation>Nachname:</translation>
    </message>
    <message>
        <source>Street</source>
        <translation>Straße</translation>
    </message>
    <message>
        <source>City</source>
        <translation>Ort</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Land</translation>
    </message>
    <message>
        <source>Information:</source>
        <translation>Information:</translation>
    </message>
    <message>
        <source>Turned off: &quot;Internet access available&quot; is not ticked in the options.</source>
        <translation>Ausgeschaltet: &quot;Internetzugang vorhanden&quot; ist in den Optionen nicht angekreuzt.</translation>
    </message>
</context>
<context>
    <name>AddressRecord</name>
    <message>
        <source>(no name: %1)</source>
        <translation>(ohne Namen: %1)</translation>
    </message>
    <message>
        <source>(no name)</source>
        <translation>(ohne Namen)</translation>
    </message>
</context>
<context>
    <name>AtomicFile</name>
    <message>
        <source>it is a link that leads nowhere</source>
        <translation>es ist ein Link, der ins Leere führt</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>es ist ein Ordner</translation>
    </message>
    <message>
        <source>it is not a regular file but a pipe, socket or device</source>
        <translation>es ist keine gewöhnliche Datei, sondern eine Pipe, ein Socket oder ein Gerät</translation>
    </message>
    <message>
        <source>%1 was not replaced: %2</source>
        <translation>%1 wurde nicht ersetzt: %2</translation>
    </message>
    <message>
        <source>Write error</source>
        <translation>Schreibfehler</translation>
    </message>
</context>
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
    <name>BirthdayNotice</name>
    <message>
        <source>A birthday near</source>
        <translation>Ein Geburtstag steht an</translation>
    </message>
    <message>
        <source>%1 birthdays near</source>
        <translation>%1 Geburtstage stehen an</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>und %1 weitere</translation>
    </message>
</context>
<context>
    <name>BirthdayRows</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>birthday</source>
        <translation>Geburtstag</translation>
    </message>
    <message>
        <source>when</source>
        <translation>wann</translation>
    </message>
    <message>
        <source>what</source>
        <translation>was</translation>
    </message>
</context>
<context>
    <name>BirthdayScan</name>
    <message>
        <source>    today !   </source>
        <translation>    heute !   </translation>
    </message>
    <message>
        <source>     tomorrow     </source>
        <translation>     morgen     </translation>
    </message>
    <message>
        <source> in %1 days </source>
        <translation> in %1 Tagen </translation>
    </message>
    <message>
        <source>    yesterday    </source>
        <translation>    gestern    </translation>
    </message>
    <message>
        <source>%1 days ago</source>
        <translation>vor %1 Tagen</translation>
    </message>
    <message>
        <source>%1. birthday</source>
        <translation>%1. Geburtstag</translation>
    </message>
</context>
<context>
    <name>CardDavClient</name>
    <message>
        <source>: the server&apos;s answer is no well-formed WebDAV answer</source>
        <translation>: die Antwort des Servers ist keine wohlgeformte WebDAV-Antwort</translation>
    </message>
    <message>
        <source>The server names a card outside the address book %1: %2</source>
        <translation>Der Server nennt eine Karte außerhalb des Adressbuchs %1: %2</translation>
    </message>
    <message>
        <source>%1 is no card of the address book</source>
        <translation>%1 ist keine Karte des Adressbuchs</translation>
    </message>
    <message>
        <source>The sync was stopped</source>
        <translation>Der Abgleich wurde angehalten</translation>
    </message>
    <message>
        <source>: the server refused the user name or password (401)</source>
        <translation>: der Server hat Benutzername oder Passwort abgelehnt (401)</translation>
    </message>
    <message>
        <source>: the server does not allow it (403)</source>
        <translation>: der Server erlaubt es nicht (403)</translation>
    </message>
    <message>
        <source>: the server sent the request on to %1 (%2), which is not followed; set up that address if it is the right one</source>
        <translation>: der Server hat die Anfrage nach %1 weitergeleitet (%2), dem wird nicht gefolgt; richten Sie diese Adresse ein, wenn sie die richtige ist</translation>
    </message>
    <message>
        <source>another place</source>
        <translation>einen anderen Ort</translation>
    </message>
    <message>
        <source>: the server answered %1</source>
        <translation>: der Server antwortete %1</translation>
    </message>
    <message>
        <source>The server&apos;s address must start with https:// (the password would travel in the clear)</source>
        <translation>Die Adresse des Servers muss mit https:// beginnen (sonst ginge das Passwort im Klartext über das Netz)</translation>
    </message>
    <message>
        <source>The address book %1 is not on the server set up (%2)</source>
        <translation>Das Adressbuch %1 liegt nicht auf dem eingerichteten Server (%2)</translation>
    </message>
    <message>
        <source>The address book %1</source>
        <translation>Das Adressbuch %1</translation>
    </message>
    <message>
        <source>%1 is no address book</source>
        <translation>%1 ist kein Adressbuch</translation>
    </message>
    <message>
        <source>The server names %1 at %2, which is not on the server set up (%3); the password goes nowhere else</source>
        <translation>Der Server nennt %1 unter %2, was nicht auf dem eingerichteten Server liegt (%3); das Passwort geht nirgendwo anders hin</translation>
    </message>
    <message>
        <source>Finding the address book</source>
        <translation>Das Adressbuch wird gesucht</translation>
    </message>
    <message>
        <source>its user principal</source>
        <translation>seinen Benutzer-Principal</translation>
    </message>
    <message>
        <source>The server names no user principal</source>
        <translation>Der Server nennt keinen Benutzer-Principal</translation>
    </message>
    <message>
        <source>Finding the address books&apos; home</source>
        <translation>Der Ort der Adressbücher wird gesucht</translation>
    </message>
    <message>
        <source>the address books&apos; home</source>
        <translation>den Ort der Adressbücher</translation>
    </message>
    <message>
        <source>: the server names none</source>
        <translation>: der Server nennt keinen</translation>
    </message>
    <message>
        <source>Listing the address books</source>
        <translation>Die Adressbücher werden aufgelistet</translation>
    </message>
    <message>
        <source>an address book</source>
        <translation>ein Adressbuch</translation>
    </message>
    <message>
        <source>The server has no address book for this user</source>
        <translation>Der Server hat kein Adressbuch für diesen Benutzer</translation>
    </message>
    <message>
        <source>Asking the server what changed</source>
        <translation>Der Server wird gefragt, was sich geändert hat</translation>
    </message>
    <message>
        <source>Listing the cards</source>
        <translation>Die Karten werden aufgelistet</translation>
    </message>
    <message>
        <source>Fetching cards from the server</source>
        <translation>Karten werden vom Server geholt</translation>
    </message>
    <message>
        <source>Fetching the cards</source>
        <translation>Die Karten werden geholt</translation>
    </message>
    <message>
        <source>it is larger than %1 MB</source>
        <translation>sie ist größer als %1 MB</translation>
    </message>
    <message>
        <source>Storing a card</source>
        <translation>Eine Karte wird gespeichert</translation>
    </message>
    <message>
        <source>Removing a card</source>
        <translation>Eine Karte wird entfernt</translation>
    </message>
    <message>
        <source>Fetching a card</source>
        <translation>Eine Karte wird geholt</translation>
    </message>
    <message>
        <source>The server has %1 address books: %2. Name the one to sync.</source>
        <translation>Der Server hat %1 Adressbücher: %2. Nennen Sie das, mit dem abgeglichen werden soll.</translation>
    </message>
</context>
<context>
    <name>ContactActions</name>
    <message>
        <source>Please enter number to dial!</source>
        <translation>Bitte die zu wählende Nummer eingeben!</translation>
    </message>
    <message>
        <source>No connection possible!</source>
        <translation>Keine Verbindung möglich!</translation>
    </message>
    <message>
        <source>Please pick up your phone!<byte value="xd"/>Otherwise the connection will be terminted immidiently when the dial-progress is done!</source>
        <translation>Bitte nehmen Sie den Hörer ab!<byte value="xd"/>Sonst wird die Verbindung sofort nach dem Wählen getrennt!</translation>
    </message>
    <message>
        <source>Dialing...</source>
        <translation>Wähle...</translation>
    </message>
    <message>
        <source>No Picture available!</source>
        <translation>Kein Bild vorhanden!</translation>
    </message>
    <message>
        <source>Show picture:</source>
        <translation>Bild zeigen:</translation>
    </message>
    <message>
        <source>Assigned file not found!</source>
        <translation>Zugeordnete Datei nicht gefunden!</translation>
    </message>
    <message>
        <source>Picture (bmp;gif;jpg;tif)|*.bmp;*.gif;*.jpg;*.tif</source>
        <translation>Bild (bmp;gif;jpg;tif)|*.bmp;*.gif;*.jpg;*.tif</translation>
    </message>
    <message>
        <source>|Pictures (</source>
        <translation>|Bilder (</translation>
    </message>
    <message>
        <source>Please enter URL to the picture in Internet:</source>
        <translation>Bitte die Internetadresse des Bildes eingeben:</translation>
    </message>
    <message>
        <source>Assign internet-address</source>
        <translation>Internetadresse zuordnen</translation>
    </message>
    <message>
        <source>Dial number</source>
        <translation>Nummer wählen</translation>
    </message>
    <message>
        <source>Edit number and dial</source>
        <translation>Nummer bearbeiten und wählen</translation>
    </message>
    <message>
        <source>Remove assignment</source>
        <translation>Zuordnung entfernen</translation>
    </message>
    <message>
        <source>Assign picture-file</source>
        <translation>Bilddatei zuordnen</translation>
    </message>
    <message>
        <source>Assign URL (Internet-address)</source>
        <translation>URL (Internetadresse) zuordnen</translation>
    </message>
    <message>
        <source>Picture menu</source>
        <translation>Bildmenü</translation>
    </message>
    <message>
        <source>there is no such port</source>
        <translation>diesen Anschluss gibt es nicht</translation>
    </message>
    <message>
        <source>The modem port %1 (%2) could not be opened: %3.<byte value="xd"/>Nothing was dialled. On many systems only members of the group &quot;dialout&quot; may use the serial ports.</source>
        <translation>Der Modemanschluss %1 (%2) konnte nicht geöffnet werden: %3.<byte value="xd"/>Es wurde nicht gewählt. Auf vielen Systemen dürfen nur Mitglieder der Gruppe &quot;dialout&quot; die seriellen Anschlüsse benutzen.</translation>
    </message>
    <message>
        <source>The file %1 could not be written (%2); nothing was opened.</source>
        <translation>Die Datei %1 konnte nicht geschrieben werden (%2); es wurde nichts geöffnet.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not %2, so it was not opened.</source>
        <translation>&quot;%1&quot; ist nicht %2 und wurde daher nicht geöffnet.</translation>
    </message>
    <message>
        <source>an e-mail address</source>
        <translation>eine E-Mail-Adresse</translation>
    </message>
    <message>
        <source>a web address (http or https)</source>
        <translation>eine Webadresse (http oder https)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is neither a picture file nor a web address, so it was not opened.</source>
        <translation>&quot;%1&quot; ist weder eine Bilddatei noch eine Webadresse und wurde daher nicht geöffnet.</translation>
    </message>
    <message>
        <source>No program was found to show %1.</source>
        <translation>Es wurde kein Programm gefunden, um %1 zu zeigen.</translation>
    </message>
</context>
<context>
    <name>CsvColumns</name>
    <message>
        <source>%1 (a display name other than the name)</source>
        <translation>%1 (ein Anzeigename, der vom Namen abweicht)</translation>
    </message>
    <message>
        <source>a further address (%1)</source>
        <translation>eine weitere Adresse (%1)</translation>
    </message>
    <message>
        <source>region of the address</source>
        <translation>Region der Adresse</translation>
    </message>
    <message>
        <source>a further web page (%1)</source>
        <translation>eine weitere Webseite (%1)</translation>
    </message>
</context>
<context>
    <name>CsvImport</name>
    <message>
        <source>(row %1)</source>
        <translation>(Zeile %1)</translation>
    </message>
    <message>
        <source>a quote that never closes: read to the end of the file</source>
        <translation>ein Anführungszeichen, das nie schließt: bis zum Ende der Datei gelesen</translation>
    </message>
    <message>
        <source>row(s)</source>
        <translation>Zeile(n)</translation>
    </message>
    <message>
        <source>Rows read: %1</source>
        <translation>Gelesene Zeilen: %1</translation>
    </message>
    <message>
        <source>Rows refused:</source>
        <translation>Abgelehnte Zeilen:</translation>
    </message>
    <message>
        <source>The file holds no addresses: its first row names no column an address book writes (&quot;First Name&quot;, &quot;E-mail Address&quot;, ...).</source>
        <translation>Die Datei enthält keine Adressen: ihre erste Zeile nennt keine Spalte, die ein Adressbuch schreibt (&quot;First Name&quot;, &quot;Vorname&quot;, &quot;E-mail Address&quot;, ...).</translation>
    </message>
    <message>
        <source>The file was read as %1.</source>
        <translation>Die Datei wurde als %1 gelesen.</translation>
    </message>
    <message>
        <source>larger than a CSV file can be here (256 MB)</source>
        <translation>größer, als eine CSV-Datei hier sein kann (256 MB)</translation>
    </message>
    <message>
        <source>The file names its columns but holds no rows: there is nothing to import.</source>
        <translation>Die Datei nennt ihre Spalten, enthält aber keine Zeilen: Es gibt nichts zu importieren.</translation>
    </message>
    <message>
        <source>(some rows)</source>
        <translation>(manche Zeilen)</translation>
    </message>
    <message>
        <source>more columns or longer cells than an entry can take: the rest was not read</source>
        <translation>mehr Spalten oder längere Zellen, als ein Eintrag aufnehmen kann: der Rest wurde nicht gelesen</translation>
    </message>
</context>
<context>
    <name>DavTransport</name>
    <message>
        <source>%1 is not on the server set up (%2); the password goes nowhere else</source>
        <translation>%1 liegt nicht auf dem eingerichteten Server (%2); das Passwort geht nirgendwo anders hin</translation>
    </message>
    <message>
        <source>the server sent the request on to %1, which is not the server set up (%2); set up that address if it is the right one</source>
        <translation>der Server hat die Anfrage nach %1 weitergeleitet, das ist nicht der eingerichtete Server (%2); richten Sie diese Adresse ein, wenn sie die richtige ist</translation>
    </message>
    <message>
        <source>the server&apos;s answer is larger than %1 MB</source>
        <translation>die Antwort des Servers ist größer als %1 MB</translation>
    </message>
    <message>
        <source>the server took longer than %1 minutes</source>
        <translation>der Server brauchte länger als %1 Minuten</translation>
    </message>
    <message>
        <source>the server took longer than %1 seconds</source>
        <translation>der Server brauchte länger als %1 Sekunden</translation>
    </message>
    <message>
        <source>the server gave no answer for %1 seconds</source>
        <translation>der Server hat %1 Sekunden lang nicht geantwortet</translation>
    </message>
    <message>
        <source>the server&apos;s answer broke off after %1 of %2 bytes</source>
        <translation>die Antwort des Servers brach nach %1 von %2 Bytes ab</translation>
    </message>
    <message>
        <source>the server&apos;s answer broke off (%1)</source>
        <translation>die Antwort des Servers brach ab (%1)</translation>
    </message>
    <message>
        <source>the server sent the request on more than %1 times</source>
        <translation>der Server hat die Anfrage mehr als %1-mal weitergeleitet</translation>
    </message>
    <message>
        <source>the server&apos;s certificate is not the one trusted for this account: it has the SHA-256 fingerprint %1, the one trusted %2. Trust the new one only if the server&apos;s owner says it changed; otherwise someone may stand between you and the server</source>
        <translation>das Zertifikat des Servers ist nicht das für dieses Konto vertraute: es hat den SHA-256-Fingerabdruck %1, das vertraute %2. Vertrauen Sie dem neuen nur, wenn der Betreiber des Servers sagt, dass es geändert wurde; sonst steht vielleicht jemand zwischen Ihnen und dem Server</translation>
    </message>
    <message>
        <source>the server&apos;s certificate was not accepted (%1); its SHA-256 fingerprint is %2</source>
        <translation>das Zertifikat des Servers wurde nicht angenommen (%1); sein SHA-256-Fingerabdruck ist %2</translation>
    </message>
    <message>
        <source>the server does not speak TLS at this port (%1); if it is meant to be reached without it, its address starts with http://</source>
        <translation>der Server spricht an diesem Port kein TLS (%1); soll er ohne erreicht werden, beginnt seine Adresse mit http://</translation>
    </message>
    <message>
        <source>the server closed the connection unanswered (%1); if it speaks TLS at this port, its address starts with https://</source>
        <translation>der Server hat die Verbindung ohne Antwort geschlossen (%1); spricht er an diesem Port TLS, beginnt seine Adresse mit https://</translation>
    </message>
</context>
<context>
    <name>EntryCommands</name>
    <message>
        <source>No more entries possible!</source>
        <translation>Keine weiteren Einträge möglich!</translation>
    </message>
    <message>
        <source>Do you really wanna remove the address?</source>
        <translation>Wollen Sie die Adresse wirklich entfernen?</translation>
    </message>
    <message>
        <source>Deletetion</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Please enter a keyword to search for!</source>
        <translation>Bitte einen Suchbegriff eingeben!</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Continue?</source>
        <translation>Weitersuchen?</translation>
    </message>
</context>
<context>
    <name>EntryRules</name>
    <message>
        <source>(new...)</source>
        <translation>(neu...)</translation>
    </message>
    <message>
        <source>Age: %1 years</source>
        <translation>Alter: %1 Jahre</translation>
    </message>
</context>
<context>
    <name>ExchangeCommands</name>
    <message>
        <source>vCard (*.vcf)|*.vcf;*.vcard</source>
        <translation>vCard (*.vcf)|*.vcf;*.vcard</translation>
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
    <message>
        <source>vCard 3.0|*.vcf;*.vcard|vCard 4.0|*.vcf;*.vcard</source>
        <translation>vCard 3.0|*.vcf;*.vcard|vCard 4.0|*.vcf;*.vcard</translation>
    </message>
    <message>
        <source>Reading %1...</source>
        <translation>%1 wird gelesen...</translation>
    </message>
    <message>
        <source>The import was stopped. Nothing was added.</source>
        <translation>Der Import wurde angehalten. Nichts wurde hinzugefügt.</translation>
    </message>
    <message numerus="yes">
        <source>%n of the entries in the file are people already in the book: the same name and a phone, e-mail address or birthday in common, and nothing else that differs.</source>
        <translation>
            <numerusform>%n Eintrag der Datei ist eine Person, die schon im Buch steht: derselbe Name und eine Telefonnummer, E-Mail-Adresse oder ein Geburtstag gemeinsam, und sonst nichts, das abweicht.</numerusform>
            <numerusform>%n Einträge der Datei sind Personen, die schon im Buch stehen: derselbe Name und eine Telefonnummer, E-Mail-Adresse oder ein Geburtstag gemeinsam, und sonst nichts, das abweicht.</numerusform>
        </translation>
    </message>
    <message>
        <source>Put their new phones and e-mail addresses into the entries there</source>
        <translation>Ihre neuen Telefonnummern und E-Mail-Adressen in die Einträge dort übernehmen</translation>
    </message>
    <message>
        <source>Add them as entries of their own</source>
        <translation>Sie als eigene Einträge hinzufügen</translation>
    </message>
    <message>
        <source>Add %1 entries, complete %2</source>
        <translation>%1 Einträge hinzufügen, %2 ergänzen</translation>
    </message>
</context>
<context>
    <name>ImportPlan</name>
    <message>
        <source>it holds nothing an entry can keep</source>
        <translation>sie enthält nichts, was ein Eintrag behalten kann</translation>
    </message>
</context>
<context>
    <name>ImportProgress</name>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Anhalten</translation>
    </message>
    <message>
        <source>Stop the import</source>
        <translation>Den Import anhalten</translation>
    </message>
    <message>
        <source>How far the file has been read</source>
        <translation>Wie weit die Datei gelesen ist</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>Wird angehalten...</translation>
    </message>
</context>
<context>
    <name>ImportReport</name>
    <message>
        <source>Entries to add: %1</source>
        <translation>Hinzuzufügende Einträge: %1</translation>
    </message>
    <message>
        <source>Skipped: %1 %2 equal to an entry already in the book</source>
        <translation>Übersprungen: %1 %2 gleich einem Eintrag, der schon im Buch ist</translation>
    </message>
    <message>
        <source>Not added: %1 %2, the address book is full (%3 entries)</source>
        <translation>Nicht hinzugefügt: %1 %2, das Adressbuch ist voll (%3 Einträge)</translation>
    </message>
    <message>
        <source>Read, but not whole:</source>
        <translation>Gelesen, aber nicht ganz:</translation>
    </message>
    <message>
        <source>Not kept, an entry has no place for it:</source>
        <translation>Nicht behalten, ein Eintrag hat keinen Platz dafür:</translation>
    </message>
    <message>
        <source>  %1 on %2 %3</source>
        <translation>  %1 bei %2 %3</translation>
    </message>
    <message>
        <source>Characters the data file cannot hold were replaced or left out in:</source>
        <translation>Zeichen, die die Datendatei nicht fasst, wurden ersetzt oder weggelassen in:</translation>
    </message>
    <message>
        <source>Longer than the data file holds (%1 characters), kept shortened:</source>
        <translation>Länger, als die Datendatei fasst (%1 Zeichen), gekürzt behalten:</translation>
    </message>
    <message>
        <source>Lines that are no vCard property: %1</source>
        <translation>Zeilen, die keine vCard-Eigenschaft sind: %1</translation>
    </message>
    <message>
        <source>The welcome entry makes room: the file fills the address book.</source>
        <translation>Der Begrüßungseintrag macht Platz: die Datei füllt das Adressbuch.</translation>
    </message>
    <message>
        <source>  ... and %1 more</source>
        <translation>  ... und %1 weitere</translation>
    </message>
    <message numerus="yes">
        <source>%n phone(s)</source>
        <translation>
            <numerusform>%n Telefonnummer</numerusform>
            <numerusform>%n Telefonnummern</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n e-mail address(es)</source>
        <translation>
            <numerusform>%n E-Mail-Adresse</numerusform>
            <numerusform>%n E-Mail-Adressen</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2 more</source>
        <translation>%1: %2 mehr</translation>
    </message>
    <message>
        <source>Already in the book, completed there (the same name and a phone, e-mail address or birthday in common): %1</source>
        <translation>Schon im Buch, dort ergänzt (derselbe Name und eine Telefonnummer, E-Mail-Adresse oder ein Geburtstag gemeinsam): %1</translation>
    </message>
</context>
<context>
    <name>KeychainStore</name>
    <message>
        <source>the secret store&apos;s question was cancelled</source>
        <translation>die Frage des Schlüsselbunds wurde abgebrochen</translation>
    </message>
    <message>
        <source>no secret store answers on this desktop</source>
        <translation>auf diesem Desktop antwortet kein Schlüsselbund</translation>
    </message>
</context>
<context>
    <name>ListFilter</name>
    <message>
        <source>Filter the list</source>
        <translation>Liste filtern</translation>
    </message>
    <message>
        <source>Filter: only the entries that hold this text (Esc: all)</source>
        <translation>Filter: nur die Einträge, die diesen Text enthalten (Esc: alle)</translation>
    </message>
</context>
<context>
    <name>Liste</name>
    <message>
        <source>Do you want the detailed version? If not, the short version (important data in a single line) will be shown.</source>
        <translation>Möchten Sie die ausführliche Fassung? Wenn nicht, wird die Kurzfassung (wichtige Daten in einer Zeile) gezeigt.</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>The listing could not be written to<byte value="xd"/>%1<byte value="xd"/>(%2)</source>
        <translation>Die Liste konnte nicht geschrieben werden nach<byte value="xd"/>%1<byte value="xd"/>(%2)</translation>
    </message>
    <message>
        <source>No program was found to show the listing<byte value="xd"/>%1</source>
        <translation>Es wurde kein Programm gefunden, um die Liste zu zeigen<byte value="xd"/>%1</translation>
    </message>
</context>
<context>
    <name>Listing</name>
    <message>
        <source>First Name: </source>
        <translation>Vorname:    </translation>
    </message>
    <message>
        <source>Family Name:</source>
        <translation>Nachname:   </translation>
    </message>
    <message>
        <source>Street:     </source>
        <translation>Straße:     </translation>
    </message>
    <message>
        <source>City:       </source>
        <translation>Ort:        </translation>
    </message>
    <message>
        <source>Country:    </source>
        <translation>Land:       </translation>
    </message>
    <message>
        <source>Phone:      </source>
        <translation>Telefon:    </translation>
    </message>
    <message>
        <source>E-Mails:    </source>
        <translation>E-Mails:    </translation>
    </message>
    <message>
        <source>Homepage:   </source>
        <translation>Homepage:   </translation>
    </message>
    <message>
        <source>Birthday:   </source>
        <translation>Geburtstag: </translation>
    </message>
    <message>
        <source>Information:</source>
        <translation>Information:</translation>
    </message>
</context>
<context>
    <name>LocationChange</name>
    <message>
        <source>address-databse (*.dat)|*.dat</source>
        <translation>Adressdatenbank (*.dat)|*.dat</translation>
    </message>
    <message>
        <source>Database-location-change</source>
        <translation>Ort der Datendatei ändern</translation>
    </message>
    <message>
        <source>This file already exist.</source>
        <translation>Diese Datei gibt es schon.</translation>
    </message>
    <message>
        <source>Do you want the specified file read in now and used as new location?</source>
        <translation>Soll die angegebene Datei jetzt eingelesen und als neuer Ort benutzt werden?</translation>
    </message>
    <message>
        <source>If not, the current data will be saved in the specified file and be used as new location.</source>
        <translation>Wenn nicht, werden die jetzigen Daten in der angegebenen Datei gespeichert, und sie wird der neue Ort.</translation>
    </message>
    <message>
        <source>So, yes or no?</source>
        <translation>Also, ja oder nein?</translation>
    </message>
    <message>
        <source>The path<byte value="xd"/>%1<byte value="xd"/>is too long for the settings file (its texts hold at most %2 characters together). Please choose a file with a shorter path.</source>
        <translation>Der Pfad<byte value="xd"/>%1<byte value="xd"/>ist zu lang für die Einstellungsdatei (ihre Texte fassen zusammen höchstens %2 Zeichen). Bitte wählen Sie eine Datei mit kürzerem Pfad.</translation>
    </message>
</context>
<context>
    <name>LoginCheck</name>
    <message>
        <source>the folder %1 could not be made</source>
        <translation>der Ordner %1 konnte nicht angelegt werden</translation>
    </message>
</context>
<context>
    <name>Optionen</name>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Programm</translation>
    </message>
    <message>
        <source>Specify database file</source>
        <translation>Datendatei festlegen</translation>
    </message>
    <message>
        <source>Searching Birthdays</source>
        <translation>Geburtstage suchen</translation>
    </message>
    <message>
        <source>Text1</source>
        <translation>Text1</translation>
    </message>
    <message>
        <source>Days back</source>
        <translation>Tage zurück</translation>
    </message>
    <message>
        <source>Text2</source>
        <translation>Text2</translation>
    </message>
    <message>
        <source>Days forward</source>
        <translation>Tage voraus</translation>
    </message>
    <message>
        <source>Sortable date-format in birthday-checker</source>
        <translation>Sortierbares Datumsformat bei Geburtstagen</translation>
    </message>
    <message>
        <source>Internet access available</source>
        <translation>Internetzugang vorhanden</translation>
    </message>
    <message>
        <source>Dialer:</source>
        <translation>Wählhilfe:</translation>
    </message>
    <message>
        <source>use TAPI interface</source>
        <translation>TAPI-Schnittstelle benutzen</translation>
    </message>
    <message>
        <source>About the TAPI interface</source>
        <translation>Über die TAPI-Schnittstelle</translation>
    </message>
    <message>
        <source>Modemdialer:</source>
        <translation>Modemwahl:</translation>
    </message>
    <message>
        <source>dial by using the connection port of the modem</source>
        <translation>über den Anschluss des Modems wählen</translation>
    </message>
    <message>
        <source>Com-#</source>
        <translation>Com-#</translation>
    </message>
    <message>
        <source>COM Port of your Modem</source>
        <translation>COM-Anschluss Ihres Modems</translation>
    </message>
    <message>
        <source>COM port number</source>
        <translation>Nummer des COM-Anschlusses</translation>
    </message>
    <message>
        <source>Dial Type</source>
        <translation>Wählverfahren</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Ton</translation>
    </message>
    <message>
        <source>Tonwahlverfahren</source>
        <translation>Tonwahlverfahren</translation>
    </message>
    <message>
        <source>Pulse</source>
        <translation>Puls</translation>
    </message>
    <message>
        <source>PPS:</source>
        <translation>PPS:</translation>
    </message>
    <message>
        <source>Vorwahlstring (Ziffern und AT-Befehle/Funktionen)</source>
        <translation>Vorwahlstring (Ziffern und AT-Befehle/Funktionen)</translation>
    </message>
    <message>
        <source>AT Order, before starting dialing</source>
        <translation>AT-Befehl vor dem Wählen</translation>
    </message>
    <message>
        <source>COM-Port have to be correct, otherwhise you could encounter a program-rupture!</source>
        <translation>Der COM-Anschluss muss stimmen, sonst kann das Programm abbrechen!</translation>
    </message>
    <message>
        <source>The TAPI </source>
        <translation>Die TAPI </translation>
    </message>
</context>
<context>
    <name>OwnedFiles</name>
    <message>
        <source>it is the address data file</source>
        <translation>es ist die Datendatei der Adressen</translation>
    </message>
    <message>
        <source>it is the options file</source>
        <translation>es ist die Datei der Optionen</translation>
    </message>
    <message>
        <source>it is the sync&apos;s record of the server</source>
        <translation>es ist die Aufzeichnung des Abgleichs über den Server</translation>
    </message>
    <message>
        <source>it holds the sync&apos;s server settings</source>
        <translation>sie hält die Servereinstellungen des Abgleichs</translation>
    </message>
    <message>
        <source>it is the copy of the book kept before a sync</source>
        <translation>es ist die vor einem Abgleich aufbewahrte Kopie des Buchs</translation>
    </message>
    <message>
        <source>it is a file Velmora+ keeps in its data folder</source>
        <translation>es ist eine Datei, die Velmora+ in seinem Datenordner führt</translation>
    </message>
    <message>
        <source>it is a picture Velmora+ saved from a vCard</source>
        <translation>es ist ein Bild, das Velmora+ aus einer vCard gespeichert hat</translation>
    </message>
    <message>
        <source>it tells which entry of the address book is which</source>
        <translation>sie hält fest, welcher Eintrag des Adressbuchs welcher ist</translation>
    </message>
    <message>
        <source>it is the entry that checks birthdays at login</source>
        <translation>es ist der Eintrag, der bei der Anmeldung die Geburtstage prüft</translation>
    </message>
    <message>
        <source>it is the copy of the book kept before an undo</source>
        <translation>es ist die vor einem Rückgängigmachen aufbewahrte Kopie des Buchs</translation>
    </message>
    <message>
        <source>it is the recovery copy of the changes not saved yet</source>
        <translation>es ist die Wiederherstellungskopie der noch nicht gespeicherten Änderungen</translation>
    </message>
    <message>
        <source>it keeps two programs from saving the address book</source>
        <translation>sie hält zwei Programme davon ab, das Adressbuch zu speichern</translation>
    </message>
</context>
<context>
    <name>QtPlatform</name>
    <message>
        <source>Report</source>
        <translation>Bericht</translation>
    </message>
    <message>
        <source>Open the checker</source>
        <translation>Die Geburtstagsprüfung öffnen</translation>
    </message>
</context>
<context>
    <name>RecoveryFile</name>
    <message>
        <source>it is no recovery copy</source>
        <translation>es ist keine Wiederherstellungskopie</translation>
    </message>
    <message>
        <source>it ends early</source>
        <translation>sie endet zu früh</translation>
    </message>
    <message>
        <source>its bytes are not the ones written</source>
        <translation>ihre Bytes sind nicht die geschriebenen</translation>
    </message>
    <message>
        <source>it holds more entries than fit</source>
        <translation>sie enthält mehr Einträge, als hineinpassen</translation>
    </message>
    <message>
        <source>an entry in it is damaged</source>
        <translation>ein Eintrag darin ist beschädigt</translation>
    </message>
    <message>
        <source>bytes follow its last entry</source>
        <translation>hinter ihrem letzten Eintrag folgen noch Bytes</translation>
    </message>
    <message>
        <source>it holds no entry</source>
        <translation>sie enthält keinen Eintrag</translation>
    </message>
    <message>
        <source>it is far too large</source>
        <translation>sie ist viel zu groß</translation>
    </message>
</context>
<context>
    <name>RecoveryOffer</name>
    <message>
        <source>Recover unsaved changes</source>
        <translation>Nicht gespeicherte Änderungen wiederherstellen</translation>
    </message>
    <message>
        <source>Take it over (then save to keep it)</source>
        <translation>Übernehmen (danach speichern, um sie zu behalten)</translation>
    </message>
    <message>
        <source>Keep it aside as a data file of its own</source>
        <translation>Beiseitelegen als eigene Datendatei</translation>
    </message>
    <message>
        <source>Throw it away</source>
        <translation>Verwerfen</translation>
    </message>
</context>
<context>
    <name>SaveRules</name>
    <message>
        <source>address data (*.dat)|*.dat</source>
        <translation>Adressdaten (*.dat)|*.dat</translation>
    </message>
    <message>
        <source>The data file was changed</source>
        <translation>Die Datendatei wurde geändert</translation>
    </message>
    <message>
        <source>Put both together: read the file again, add the changes made here, and save</source>
        <translation>Beides zusammenführen: die Datei neu lesen, die Änderungen von hier hinzufügen und speichern</translation>
    </message>
    <message>
        <source>Save this address book under another name</source>
        <translation>Dieses Adressbuch unter einem anderen Namen speichern</translation>
    </message>
    <message>
        <source>Exit without saving</source>
        <translation>Beenden ohne Speichern</translation>
    </message>
    <message>
        <source>Do not save now</source>
        <translation>Jetzt nicht speichern</translation>
    </message>
</context>
<context>
    <name>SideChoiceDialog</name>
    <message>
        <source>(removed)</source>
        <translation>(entfernt)</translation>
    </message>
    <message>
        <source>%1 was changed here and on the server in different ways. Choose the version to keep for each part; the other parts keep both sides&apos; changes.</source>
        <translation>%1 wurde hier und auf dem Server verschieden geändert. Wählen Sie für jeden Teil die Fassung, die bleiben soll; die übrigen Teile behalten die Änderungen beider Seiten.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Here&lt;/b&gt;</source>
        <translation>&lt;b&gt;Hier&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;On the server&lt;/b&gt;</source>
        <translation>&lt;b&gt;Auf dem Server&lt;/b&gt;</translation>
    </message>
    <message>
        <source>%1 as here: %2</source>
        <translation>%1 wie hier: %2</translation>
    </message>
    <message>
        <source>%1 as on the server: %2</source>
        <translation>%1 wie auf dem Server: %2</translation>
    </message>
    <message>
        <source>Keep these</source>
        <translation>Diese behalten</translation>
    </message>
    <message>
        <source>Keep both entries</source>
        <translation>Beide Einträge behalten</translation>
    </message>
</context>
<context>
    <name>StorableText</name>
    <message>
        <source>%1 as %2</source>
        <translation>%1 als %2</translation>
    </message>
    <message>
        <source> left out</source>
        <translation> weggelassen</translation>
    </message>
    <message>
        <source>typed </source>
        <translation>geschrieben: </translation>
    </message>
    <message>
        <source>The address file holds only Western European characters (Windows-1252): </source>
        <translation>Die Adressdatei fasst nur westeuropäische Zeichen (Windows-1252): </translation>
    </message>
</context>
<context>
    <name>SyncBackup</name>
    <message>
        <source>there is no copy of the book from before a sync</source>
        <translation>es gibt keine Kopie des Buchs von vor einem Abgleich</translation>
    </message>
    <message>
        <source>the copy %1 could not be read whole</source>
        <translation>die Kopie %1 konnte nicht ganz gelesen werden</translation>
    </message>
    <message>
        <source>the book as it is could not be kept beside it (%1)</source>
        <translation>das Buch, wie es ist, konnte nicht daneben aufbewahrt werden (%1)</translation>
    </message>
    <message>
        <source>no sync was undone since the last one</source>
        <translation>seit dem letzten Abgleich wurde keiner rückgängig gemacht</translation>
    </message>
</context>
<context>
    <name>SyncMerge</name>
    <message>
        <source>name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>phone</source>
        <translation>Telefon</translation>
    </message>
    <message>
        <source>e-mail</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>birthday</source>
        <translation>Geburtstag</translation>
    </message>
    <message>
        <source>information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>homepage</source>
        <translation>Homepage</translation>
    </message>
    <message>
        <source>picture</source>
        <translation>Bild</translation>
    </message>
</context>
<context>
    <name>SyncPlan</name>
    <message>
        <source>it is no vCard</source>
        <translation>sie ist keine vCard</translation>
    </message>
    <message>
        <source>it holds nothing an entry can keep</source>
        <translation>sie enthält nichts, was ein Eintrag behalten kann</translation>
    </message>
    <message>
        <source>changed here and on the server: the entry keeps this book&apos;s version, which goes to the server as a new card; the server&apos;s version stays in its card and comes here as a new entry</source>
        <translation>hier und auf dem Server geändert: der Eintrag behält die Fassung dieses Buchs, die als neue Karte auf den Server geht; die Fassung des Servers bleibt in ihrer Karte und kommt als neuer Eintrag hierher</translation>
    </message>
    <message>
        <source>it has the UID of %1</source>
        <translation>sie hat die UID von %1</translation>
    </message>
    <message>
        <source>The server&apos;s address book is empty, but %1 entries were synced with it before.</source>
        <translation>Das Adressbuch des Servers ist leer, aber %1 Einträge wurden zuvor mit ihm abgeglichen.</translation>
    </message>
    <message>
        <source>The server no longer has the cards of %1 of this book&apos;s %2 entries that were synced with it before.</source>
        <translation>Der Server hat die Karten von %1 der %2 Einträge dieses Buchs nicht mehr, die zuvor mit ihm abgeglichen wurden.</translation>
    </message>
    <message>
        <source> It may have been emptied, reset or made anew. Put these entries on the server again, or remove them here too?</source>
        <translation> Er wurde vielleicht geleert, zurückgesetzt oder neu angelegt. Diese Einträge wieder auf den Server bringen oder auch hier entfernen?</translation>
    </message>
    <message>
        <source>To the server: %1 new cards, %2 changed, %3 removed</source>
        <translation>Zum Server: %1 neue Karten, %2 geändert, %3 entfernt</translation>
    </message>
    <message>
        <source>To this book: %1 new entries, %2 changed, %3 removed</source>
        <translation>In dieses Buch: %1 neue Einträge, %2 geändert, %3 entfernt</translation>
    </message>
    <message>
        <source>Unchanged: %1</source>
        <translation>Unverändert: %1</translation>
    </message>
    <message>
        <source>Removed from this book (removed on the server):</source>
        <translation>Aus diesem Buch entfernt (auf dem Server entfernt):</translation>
    </message>
    <message>
        <source>Removed from the server (removed in this book):</source>
        <translation>Vom Server entfernt (in diesem Buch entfernt):</translation>
    </message>
    <message>
        <source>Changed on both sides, both versions kept:</source>
        <translation>Auf beiden Seiten geändert, beide Fassungen behalten:</translation>
    </message>
    <message>
        <source>Server cards left out:</source>
        <translation>Ausgelassene Karten des Servers:</translation>
    </message>
    <message>
        <source>Texts this book cannot hold exactly (characters the data file cannot hold, or longer than it holds); the server keeps them as they are unless you change them here:</source>
        <translation>Texte, die dieses Buch nicht genau fassen kann (Zeichen, die die Datendatei nicht fasst, oder länger, als sie fasst); der Server behält sie, wie sie sind, solange Sie sie hier nicht ändern:</translation>
    </message>
    <message>
        <source>Not added: %1 card(s), the address book is full (%2 entries)</source>
        <translation>Nicht hinzugefügt: %1 Karte(n), das Adressbuch ist voll (%2 Einträge)</translation>
    </message>
    <message>
        <source>Not kept in the entries, an entry has no place for it (the server&apos;s cards keep it):</source>
        <translation>In den Einträgen nicht behalten, ein Eintrag hat keinen Platz dafür (die Karten des Servers behalten es):</translation>
    </message>
    <message>
        <source>  %1 on %2 card(s)</source>
        <translation>  %1 auf %2 Karte(n)</translation>
    </message>
    <message>
        <source>  %1: here &quot;%2&quot;, on the server &quot;%3&quot;</source>
        <translation>  %1: hier „%2“, auf dem Server „%3“</translation>
    </message>
    <message>
        <source>Paired with a card as the same person (no earlier sync paired them; what each side holds is merged):</source>
        <translation>Mit einer Karte als dieselbe Person gepaart (kein früherer Abgleich hat sie gepaart; was jede Seite hat, wird zusammengeführt):</translation>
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
        <source>Stopping...</source>
        <translation>Wird angehalten...</translation>
    </message>
    <message>
        <source>%1: %2 of %3</source>
        <translation>%1: %2 von %3</translation>
    </message>
</context>
<context>
    <name>SyncRun</name>
    <message>
        <source>Sending changes to the server</source>
        <translation>Änderungen werden zum Server gesendet</translation>
    </message>
    <message>
        <source>Finding the address book</source>
        <translation>Das Adressbuch wird gesucht</translation>
    </message>
    <message>
        <source>Address book: %1</source>
        <translation>Adressbuch: %1</translation>
    </message>
    <message>
        <source>The server asked for no password: anyone who reaches it can read and change this address book.</source>
        <translation>Der Server hat nach keinem Passwort gefragt: jeder, der ihn erreicht, kann dieses Adressbuch lesen und ändern.</translation>
    </message>
</context>
<context>
    <name>SyncSession</name>
    <message>
        <source>The sync state %1 is damaged (%2). Remove it to sync afresh: entries are then matched by their content.</source>
        <translation>Der Abgleichsstand %1 ist beschädigt (%2). Entfernen Sie ihn, um neu abzugleichen: Einträge werden dann nach ihrem Inhalt zugeordnet.</translation>
    </message>
    <message>
        <source>No copy of the address book could be kept to undo the sync with (%1), so nothing was changed.</source>
        <translation>Es konnte keine Kopie des Adressbuchs aufbewahrt werden, um den Abgleich rückgängig zu machen (%1), daher wurde nichts geändert.</translation>
    </message>
    <message>
        <source>The program ended during the sync; the next sync goes on from what the server has.</source>
        <translation>Das Programm endete während des Abgleichs; der nächste Abgleich setzt bei dem an, was der Server hat.</translation>
    </message>
    <message>
        <source>The sync state %1 could not be written (%2).</source>
        <translation>Der Abgleichsstand %1 konnte nicht geschrieben werden (%2).</translation>
    </message>
</context>
<context>
    <name>SyncSettings</name>
    <message>
        <source>%1 could not be written</source>
        <translation>%1 konnte nicht geschrieben werden</translation>
    </message>
</context>
<context>
    <name>SyncState</name>
    <message>
        <source>not a sync state this version knows</source>
        <translation>kein Abgleichsstand, den diese Version kennt</translation>
    </message>
    <message>
        <source>a card of the state is damaged</source>
        <translation>eine Karte des Stands ist beschädigt</translation>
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
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>The server has several address books. Which one is to be synced?</source>
        <translation>Der Server hat mehrere Adressbücher. Mit welchem soll abgeglichen werden?</translation>
    </message>
    <message>
        <source>The server&apos;s certificate is not one this computer trusts (%1).</source>
        <translation>Das Zertifikat des Servers ist keines, dem dieser Computer vertraut (%1).</translation>
    </message>
    <message>
        <source>The server&apos;s certificate has changed. The one trusted for this account had the fingerprint<byte value="xd"/>%1.<byte value="xd"/>Trust the new one only if the server&apos;s owner says it changed; otherwise someone may stand between you and the server.</source>
        <translation>Das Zertifikat des Servers hat sich geändert. Das für dieses Konto vertraute hatte den Fingerabdruck<byte value="xd"/>%1.<byte value="xd"/>Vertrauen Sie dem neuen nur, wenn der Betreiber des Servers sagt, dass es geändert wurde; sonst steht vielleicht jemand zwischen Ihnen und dem Server.</translation>
    </message>
    <message>
        <source><byte value="xd"/><byte value="xd"/>Issued to: %1<byte value="xd"/>Issued by: %2<byte value="xd"/>Valid from %3 until %4<byte value="xd"/>SHA-256 fingerprint:<byte value="xd"/>%5<byte value="xd"/><byte value="xd"/>Compare the fingerprint with the one the server&apos;s owner gives you. Trust this certificate for this account?</source>
        <translation><byte value="xd"/><byte value="xd"/>Ausgestellt für: %1<byte value="xd"/>Ausgestellt von: %2<byte value="xd"/>Gültig von %3 bis %4<byte value="xd"/>SHA-256-Fingerabdruck:<byte value="xd"/>%5<byte value="xd"/><byte value="xd"/>Vergleichen Sie den Fingerabdruck mit dem, den Ihnen der Betreiber des Servers nennt. Diesem Zertifikat für dieses Konto vertrauen?</translation>
    </message>
</context>
<context>
    <name>TableEdit</name>
    <message>
        <source>new entry</source>
        <translation>neuer Eintrag</translation>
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
    <message>
        <source>The sync of %1 was undone at %2 already, and no sync came since: there is nothing newer to undo.<byte value="xd"/><byte value="xd"/>Put the address book back as it was before that undo?</source>
        <translation>Der Abgleich vom %1 wurde schon um %2 rückgängig gemacht, und seitdem kam kein Abgleich: es gibt nichts Neueres rückgängig zu machen.<byte value="xd"/><byte value="xd"/>Das Adressbuch auf den Stand vor diesem Rückgängigmachen zurücksetzen?</translation>
    </message>
    <message>
        <source>The undo could not be undone: %1. The address book is as it was.</source>
        <translation>Das Rückgängigmachen konnte nicht zurückgenommen werden: %1. Das Adressbuch ist unverändert.</translation>
    </message>
</context>
<context>
    <name>UpdateForm</name>
    <message>
        <source>there is no home folder to put it in</source>
        <translation>es gibt keinen Home-Ordner, in den er gehört</translation>
    </message>
    <message>
        <source>a file of that name is in the way</source>
        <translation>eine Datei dieses Namens ist im Weg</translation>
    </message>
    <message>
        <source>the folder could not be created</source>
        <translation>der Ordner konnte nicht angelegt werden</translation>
    </message>
    <message>
        <source>the folder cannot be written to</source>
        <translation>in den Ordner kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>another program changed the file since Velmora+ read it</source>
        <translation>ein anderes Programm hat die Datei geändert, seit Velmora+ sie gelesen hat</translation>
    </message>
    <message>
        <source>The address data file %1</source>
        <translation>Die Adressdatendatei %1</translation>
    </message>
    <message>
        <source>the file cannot be read completely</source>
        <translation>die Datei kann nicht vollständig gelesen werden</translation>
    </message>
    <message>
        <source>both together hold more entries than an address book can</source>
        <translation>beide zusammen enthalten mehr Einträge, als ein Adressbuch fassen kann</translation>
    </message>
</context>
<context>
    <name>UserMessages</name>
    <message>
        <source>The addresses could not be saved to<byte value="xd"/>%1<byte value="xd"/>(%2)<byte value="xd"/><byte value="xd"/>Nothing is lost: the program keeps your changes. Free some space on the disk, or choose another data file in the options, and save again.</source>
        <translation>Die Adressen konnten nicht gespeichert werden nach<byte value="xd"/>%1<byte value="xd"/>(%2)<byte value="xd"/><byte value="xd"/>Es geht nichts verloren: das Programm behält Ihre Änderungen. Schaffen Sie Platz auf dem Datenträger oder wählen Sie in den Optionen eine andere Datendatei, und speichern Sie erneut.</translation>
    </message>
    <message>
        <source>%1 text(s) were longer than the data file can hold (32767 characters) and were saved shortened.</source>
        <translation>%1 Text(e) waren länger, als die Datendatei fasst (32767 Zeichen), und wurden gekürzt gespeichert.</translation>
    </message>
    <message>
        <source>%1 entry(s) with the first name &quot;*~EnDe~*&quot; were saved with a blank after the name, since that name marks the end of the data file.</source>
        <translation>%1 Eintrag/Einträge mit dem Vornamen &quot;*~EnDe~*&quot; wurden mit einem Leerzeichen nach dem Namen gespeichert, da dieser Name das Ende der Datendatei markiert.</translation>
    </message>
    <message>
        <source>%1 text(s) held characters the data file cannot hold (it holds only Windows-1252); they were saved as &quot;?&quot;.</source>
        <translation>%1 Text(e) enthielten Zeichen, die die Datendatei nicht fasst (sie fasst nur Windows-1252); sie wurden als &quot;?&quot; gespeichert.</translation>
    </message>
    <message>
        <source>The options could not be saved to<byte value="xd"/>%1<byte value="xd"/>(%2)</source>
        <translation>Die Optionen konnten nicht gespeichert werden nach<byte value="xd"/>%1<byte value="xd"/>(%2)</translation>
    </message>
    <message>
        <source>No entry could be read, so the program shows the example entry.</source>
        <translation>Es konnte kein Eintrag gelesen werden, daher zeigt das Programm den Beispieleintrag.</translation>
    </message>
    <message>
        <source>The %1 complete entries before that point were read.</source>
        <translation>Die %1 vollständigen Einträge vor dieser Stelle wurden gelesen.</translation>
    </message>
    <message>
        <source>could not be opened (%1). The program starts with the example entry.</source>
        <translation>konnte nicht geöffnet werden (%1). Das Programm beginnt mit dem Beispieleintrag.</translation>
    </message>
    <message>
        <source>is damaged: it ends in the middle of an entry or without its end mark. </source>
        <translation>ist beschädigt: sie endet mitten in einem Eintrag oder ohne ihre Endmarke. </translation>
    </message>
    <message>
        <source>holds more than %1 entries. Only the first %1 were read.</source>
        <translation>enthält mehr als %1 Einträge. Nur die ersten %1 wurden gelesen.</translation>
    </message>
    <message>
        <source>has %1 bytes after its end mark, which hold no whole entry. They were left out. </source>
        <translation>hat %1 Bytes nach ihrer Endmarke, die keinen ganzen Eintrag enthalten. Sie wurden weggelassen. </translation>
    </message>
    <message>
        <source>could not be read: %1. The program starts with the example entry.</source>
        <translation>konnte nicht gelesen werden: %1. Das Programm beginnt mit dem Beispieleintrag.</translation>
    </message>
    <message>
        <source>The address data file<byte value="xd"/>%1<byte value="xd"/>%2<byte value="xd"/><byte value="xd"/>The file stays as it is; the program asks before it writes over it.</source>
        <translation>Die Datendatei der Adressen<byte value="xd"/>%1<byte value="xd"/>%2<byte value="xd"/><byte value="xd"/>Die Datei bleibt, wie sie ist; das Programm fragt, bevor es sie überschreibt.</translation>
    </message>
    <message>
        <source>it takes %1 MB, far more than an address book (Velmora+ reads data files of at most %2 MB)</source>
        <translation>sie belegt %1 MB, weit mehr als ein Adressbuch (Velmora+ liest Datendateien von höchstens %2 MB)</translation>
    </message>
    <message>
        <source>The address data file<byte value="xd"/>%1<byte value="xd"/>could not be opened (%2).<byte value="xd"/><byte value="xd"/>Nothing was changed: the program goes on with the addresses it had.</source>
        <translation>Die Datendatei der Adressen<byte value="xd"/>%1<byte value="xd"/>konnte nicht geöffnet werden (%2).<byte value="xd"/><byte value="xd"/>Es wurde nichts geändert: das Programm arbeitet mit den Adressen weiter, die es hatte.</translation>
    </message>
    <message>
        <source>could not be opened (%1), so the program uses its default options</source>
        <translation>konnte nicht geöffnet werden (%1), daher benutzt das Programm seine Standardoptionen</translation>
    </message>
    <message>
        <source>is damaged: it ends before its last option, so the program uses what it could read and the defaults for the rest</source>
        <translation>ist beschädigt: sie endet vor ihrer letzten Option, daher benutzt das Programm, was es lesen konnte, und für den Rest die Standardwerte</translation>
    </message>
    <message>
        <source>The options file<byte value="xd"/>%1<byte value="xd"/>%2. It may have named another place for the address data file.<byte value="xd"/><byte value="xd"/>Replace the options file with the options of this run when they are saved?<byte value="xd"/><byte value="xd"/>Yes: replace it.  No: keep it as it is (options changed in this run are not saved).</source>
        <translation>Die Optionsdatei<byte value="xd"/>%1<byte value="xd"/>%2. Sie hat vielleicht einen anderen Ort für die Datendatei der Adressen genannt.<byte value="xd"/><byte value="xd"/>Die Optionsdatei beim Speichern durch die Optionen dieses Laufs ersetzen?<byte value="xd"/><byte value="xd"/>Ja: ersetzen.  Nein: so lassen, wie sie ist (in diesem Lauf geänderte Optionen werden nicht gespeichert).</translation>
    </message>
    <message>
        <source>Velmora+ keeps its files in the folder<byte value="xd"/>%1<byte value="xd"/>but cannot use it: %2.<byte value="xd"/><byte value="xd"/>The program ends; nothing was written. Please make it a folder you can write to (room on the disk, your permission to write, no file of that name in the way) and start Velmora+ again.</source>
        <translation>Velmora+ führt seine Dateien im Ordner<byte value="xd"/>%1<byte value="xd"/>kann ihn aber nicht benutzen: %2.<byte value="xd"/><byte value="xd"/>Das Programm endet; es wurde nichts geschrieben. Bitte machen Sie daraus einen Ordner, in den Sie schreiben können (Platz auf dem Datenträger, Ihr Schreibrecht, keine Datei dieses Namens im Weg), und starten Sie Velmora+ erneut.</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(keiner)</translation>
    </message>
    <message>
        <source>The address data file<byte value="xd"/>%1<byte value="xd"/>could not be read completely.<byte value="xd"/><byte value="xd"/>Replace it with the %2 entries shown now?<byte value="xd"/><byte value="xd"/></source>
        <translation>Die Datendatei der Adressen<byte value="xd"/>%1<byte value="xd"/>konnte nicht vollständig gelesen werden.<byte value="xd"/><byte value="xd"/>Sie durch die %2 jetzt gezeigten Einträge ersetzen?<byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source>Yes: replace the file.  No: leave the file and exit without saving.  Cancel: go back to the program.</source>
        <translation>Ja: die Datei ersetzen.  Nein: die Datei lassen und ohne Speichern beenden.  Abbrechen: zurück zum Programm.</translation>
    </message>
    <message>
        <source>Yes: replace the file.  No: leave the file as it is; nothing is saved.</source>
        <translation>Ja: die Datei ersetzen.  Nein: die Datei lassen, wie sie ist; es wird nichts gespeichert.</translation>
    </message>
    <message>
        <source>The address data file<byte value="xd"/>%1<byte value="xd"/>goes on after its end mark: %2 more bytes, among them %3 whole entries. Earlier versions ended the file early when an entry&apos;s first name was &quot;%4&quot;.<byte value="xd"/><byte value="xd"/>Read on past the end mark?<byte value="xd"/><byte value="xd"/>Yes: read all entries (the one named &quot;%4&quot; stays an entry).  No: show the %5 entries before the mark; the file stays as it is, and the program asks before it writes over it.</source>
        <translation>Die Datendatei der Adressen<byte value="xd"/>%1<byte value="xd"/>geht nach ihrer Endmarke weiter: %2 weitere Bytes, darunter %3 ganze Einträge. Frühere Versionen beendeten die Datei zu früh, wenn der Vorname eines Eintrags &quot;%4&quot; war.<byte value="xd"/><byte value="xd"/>Über die Endmarke hinaus weiterlesen?<byte value="xd"/><byte value="xd"/>Ja: alle Einträge lesen (der mit dem Namen &quot;%4&quot; bleibt ein Eintrag).  Nein: die %5 Einträge vor der Marke zeigen; die Datei bleibt, wie sie ist, und das Programm fragt, bevor es sie überschreibt.</translation>
    </message>
    <message>
        <source>The place of the address data file<byte value="xd"/>%1<byte value="xd"/>is not a file the program can use: %2.<byte value="xd"/><byte value="xd"/>The program starts with the example entry and will not write there. Please choose another place in the options.</source>
        <translation>Der Ort der Datendatei der Adressen<byte value="xd"/>%1<byte value="xd"/>ist keine Datei, die das Programm benutzen kann: %2.<byte value="xd"/><byte value="xd"/>Das Programm beginnt mit dem Beispieleintrag und schreibt dort nicht. Bitte wählen Sie in den Optionen einen anderen Ort.</translation>
    </message>
    <message>
        <source>The user guide could not be found:<byte value="xd"/>%1</source>
        <translation>Das Benutzerhandbuch wurde nicht gefunden:<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>No program was found to open %1.</source>
        <translation>Es wurde kein Programm gefunden, um %1 zu öffnen.</translation>
    </message>
    <message>
        <source>The picture was not assigned: its name<byte value="xd"/>%1<byte value="xd"/>holds characters the address file cannot hold (%2). Rename the picture or its folder, or choose another one.</source>
        <translation>Das Bild wurde nicht zugeordnet: sein Name<byte value="xd"/>%1<byte value="xd"/>enthält Zeichen, die die Adressdatei nicht fasst (%2). Benennen Sie das Bild oder seinen Ordner um, oder wählen Sie ein anderes.</translation>
    </message>
    <message>
        <source>The address book was saved as<byte value="xd"/>%1<byte value="xd"/><byte value="xd"/>%2 stays as the other program wrote it. To go on with your copy, choose it as the data file in the options.</source>
        <translation>Das Adressbuch wurde gespeichert als<byte value="xd"/>%1<byte value="xd"/><byte value="xd"/>%2 bleibt, wie das andere Programm es geschrieben hat. Um mit Ihrer Kopie weiterzuarbeiten, wählen Sie sie in den Optionen als Adressdatei.</translation>
    </message>
    <message>
        <source>The address data file
%1
was changed by another program (another computer, a terminal run) since Velmora+ read it. It is not written over.</source>
        <translation>Die Adressdatendatei
%1
wurde von einem anderen Programm (einem anderen Computer, einem Aufruf im Terminal) geändert, seit Velmora+ sie gelesen hat. Sie wird nicht überschrieben.</translation>
    </message>
    <message>
        <source>The address data file<byte value="xd"/>%1<byte value="xd"/>could not be put together with this address book: %2<byte value="xd"/><byte value="xd"/>Nothing was saved.</source>
        <translation>Die Adressdatendatei<byte value="xd"/>%1<byte value="xd"/>konnte nicht mit diesem Adressbuch zusammengeführt werden: %2<byte value="xd"/><byte value="xd"/>Es wurde nichts gespeichert.</translation>
    </message>
    <message>
        <source>The other program&apos;s changes and yours were put together and saved to<byte value="xd"/>%1<byte value="xd"/><byte value="xd"/>Entries from here: %2</source>
        <translation>Die Änderungen des anderen Programms und Ihre wurden zusammengeführt und gespeichert in<byte value="xd"/>%1<byte value="xd"/><byte value="xd"/>Einträge von hier: %2</translation>
    </message>
    <message>
        <source><byte value="xd"/>Changed on both sides, kept in both versions: %1</source>
        <translation><byte value="xd"/>Auf beiden Seiten geändert, in beiden Fassungen behalten: %1</translation>
    </message>
    <message>
        <source>Velmora+ did not end as it should last time. A recovery copy of the address book, written %1, holds changes that were not saved to
%2

New entries: %3   Changed: %4   Removed: %5</source>
        <translation>Velmora+ wurde beim letzten Mal nicht ordnungsgemäß beendet. Eine Wiederherstellungskopie des Adressbuchs, geschrieben %1, enthält Änderungen, die nicht gespeichert wurden in
%2

Neue Einträge: %3   Geändert: %4   Entfernt: %5</translation>
    </message>
    <message>
        <source>

The data file was changed after that by another program. Taking the copy over puts both together: no entry of either is lost, and entries removed in the copy come back.</source>
        <translation>

Die Datendatei wurde danach von einem anderen Programm geändert. Die Übernahme der Kopie führt beides zusammen: kein Eintrag von beiden geht verloren, und in der Kopie entfernte Einträge kommen zurück.</translation>
    </message>
    <message>
        <source>The recovery copy was kept as<byte value="xd"/>%1<byte value="xd"/><byte value="xd"/>To work with it, choose it as the data file in the options.</source>
        <translation>Die Wiederherstellungskopie wurde aufbewahrt als<byte value="xd"/>%1<byte value="xd"/><byte value="xd"/>Um damit zu arbeiten, wählen Sie sie in den Optionen als Datendatei.</translation>
    </message>
    <message>
        <source>The recovery copy<byte value="xd"/>%1<byte value="xd"/>could not be kept aside: it stays where it is, and Velmora+ keeps no recovery copy of this run.</source>
        <translation>Die Wiederherstellungskopie<byte value="xd"/>%1<byte value="xd"/>konnte nicht beiseitegelegt werden: Sie bleibt, wo sie ist, und Velmora+ führt in diesem Lauf keine Wiederherstellungskopie.</translation>
    </message>
    <message>
        <source>A recovery copy of the address book was found but cannot be read:<byte value="xd"/>%1<byte value="xd"/>%2</source>
        <translation>Eine Wiederherstellungskopie des Adressbuchs wurde gefunden, kann aber nicht gelesen werden:<byte value="xd"/>%1<byte value="xd"/>%2</translation>
    </message>
    <message>
        <source><byte value="xd"/><byte value="xd"/>It was kept as<byte value="xd"/>%1</source>
        <translation><byte value="xd"/><byte value="xd"/>Sie wurde aufbewahrt als<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>The recovery copy and the data file together hold more entries than an address book can: the copy is kept aside instead.</source>
        <translation>Die Wiederherstellungskopie und die Datendatei enthalten zusammen mehr Einträge, als ein Adressbuch fassen kann: Die Kopie wird stattdessen beiseitegelegt.</translation>
    </message>
    <message>
        <source>%1 is in use by Velmora+ on the computer &quot;%2&quot; (process %3).<byte value="xd"/><byte value="xd"/>If Velmora+ no longer runs there (that computer was switched off or crashed), the lock can be taken over. While it does run there, taking it over lets both overwrite each other&apos;s changes.<byte value="xd"/><byte value="xd"/>Take the lock over?</source>
        <translation>%1 wird von Velmora+ auf dem Computer &quot;%2&quot; (Prozess %3) benutzt.<byte value="xd"/><byte value="xd"/>Wenn Velmora+ dort nicht mehr läuft (der Computer wurde ausgeschaltet oder ist abgestürzt), kann die Sperre übernommen werden. Läuft es dort noch, überschreiben sich danach beide gegenseitig die Änderungen.<byte value="xd"/><byte value="xd"/>Die Sperre übernehmen?</translation>
    </message>
    <message>
        <source>The address data file<byte value="xd"/>%1<byte value="xd"/>is open in another Velmora+ on this computer (process %2, perhaps another person&apos;s). Close it there first: two programs saving one file would overwrite each other&apos;s changes.</source>
        <translation>Die Adressdatendatei<byte value="xd"/>%1<byte value="xd"/>ist in einem anderen Velmora+ auf diesem Computer geöffnet (Prozess %2, vielleicht von einer anderen Person). Schließen Sie sie dort zuerst: Zwei Programme, die eine Datei speichern, würden gegenseitig ihre Änderungen überschreiben.</translation>
    </message>
</context>
<context>
    <name>VCardImport</name>
    <message>
        <source>larger than a vCard file can be here (256 MB)</source>
        <translation>größer, als eine vCard-Datei hier sein kann (256 MB)</translation>
    </message>
    <message>
        <source>PHOTO (the picture folder&apos;s name cannot be stored)</source>
        <translation>PHOTO (der Name des Bilderordners kann nicht gespeichert werden)</translation>
    </message>
    <message>
        <source>(card at line %1)</source>
        <translation>(Karte in Zeile %1)</translation>
    </message>
    <message>
        <source>The file holds no vCard (no BEGIN:VCARD ... END:VCARD).</source>
        <translation>Die Datei enthält keine vCard (kein BEGIN:VCARD ... END:VCARD).</translation>
    </message>
    <message>
        <source>card(s)</source>
        <translation>Karte(n)</translation>
    </message>
    <message>
        <source>Cards read: %1</source>
        <translation>Gelesene Karten: %1</translation>
    </message>
    <message>
        <source>Cards refused:</source>
        <translation>Abgelehnte Karten:</translation>
    </message>
    <message>
        <source>The file was read as %1 (its byte-order mark says so).</source>
        <translation>Die Datei wurde als %1 gelesen (ihre Byte-Order-Markierung sagt es).</translation>
    </message>
</context>
<context>
    <name>VCardMapping</name>
    <message>
        <source>N (title before or after the name)</source>
        <translation>N (Titel vor oder nach dem Namen)</translation>
    </message>
    <message>
        <source>N (a second name)</source>
        <translation>N (ein zweiter Name)</translation>
    </message>
    <message>
        <source>ADR (further addresses)</source>
        <translation>ADR (weitere Adressen)</translation>
    </message>
    <message>
        <source>ADR (post office box)</source>
        <translation>ADR (Postfach)</translation>
    </message>
    <message>
        <source>ADR (region)</source>
        <translation>ADR (Region)</translation>
    </message>
    <message>
        <source>URL (further addresses)</source>
        <translation>URL (weitere Adressen)</translation>
    </message>
    <message>
        <source>PHOTO (further pictures)</source>
        <translation>PHOTO (weitere Bilder)</translation>
    </message>
    <message>
        <source>PHOTO (a picture that could not be read)</source>
        <translation>PHOTO (ein Bild, das nicht gelesen werden konnte)</translation>
    </message>
    <message>
        <source>KIND (%1)</source>
        <translation>KIND (%1)</translation>
    </message>
    <message>
        <source>FN (a display name other than the name)</source>
        <translation>FN (ein Anzeigename, der vom Namen abweicht)</translation>
    </message>
</context>
<context>
    <name>VCardReader</name>
    <message>
        <source>END:VCARD is missing; read up to the next card (line %1)</source>
        <translation>END:VCARD fehlt; bis zur nächsten Karte gelesen (Zeile %1)</translation>
    </message>
    <message>
        <source>a card inside this card (AGENT) was not read</source>
        <translation>eine Karte in dieser Karte (AGENT) wurde nicht gelesen</translation>
    </message>
    <message>
        <source>the file ends inside the card (END:VCARD is missing)</source>
        <translation>die Datei endet innerhalb der Karte (END:VCARD fehlt)</translation>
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
    <message>
        <source>Addresses</source>
        <translation>Adressen</translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation>Suche...</translation>
    </message>
    <message>
        <source>the user guide</source>
        <translation>das Benutzerhandbuch</translation>
    </message>
    <message>
        <source>The login check could not be set up in<byte value="xd"/>%1<byte value="xd"/>(%2)</source>
        <translation>Die Prüfung beim Anmelden konnte nicht eingerichtet werden in<byte value="xd"/>%1<byte value="xd"/>(%2)</translation>
    </message>
    <message>
        <source>The login check could not be removed from<byte value="xd"/>%1<byte value="xd"/>(%2)</source>
        <translation>Die Prüfung beim Anmelden konnte nicht entfernt werden aus<byte value="xd"/>%1<byte value="xd"/>(%2)</translation>
    </message>
    <message>
        <source>velmora-help.html</source>
        <translation>velmora-help.de.html</translation>
    </message>
    <message>
        <source>The address book of the data folder %1</source>
        <translation>Das Adressbuch des Datenordners %1</translation>
    </message>
    <message>
        <source>Filter the list</source>
        <translation>Liste filtern</translation>
    </message>
</context>
<context>
    <name>gebcheck</name>
    <message>
        <source>Birthday-Checker</source>
        <translation>Geburtstagsprüfung</translation>
    </message>
    <message>
        <source>days backward</source>
        <translation>Tage zurück</translation>
    </message>
    <message>
        <source>+/- days backward</source>
        <translation>+/- Tage zurück</translation>
    </message>
    <message>
        <source>+/- days forward</source>
        <translation>+/- Tage voraus</translation>
    </message>
    <message>
        <source>days forward</source>
        <translation>Tage voraus</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Birthdays</source>
        <translation>Geburtstage</translation>
    </message>
    <message>
        <source>present</source>
        <translation>heute</translation>
    </message>
    <message>
        <source>days back</source>
        <translation>Tage zurück</translation>
    </message>
    <message>
        <source>days ahead</source>
        <translation>Tage voraus</translation>
    </message>
</context>
<context>
    <name>sortieren</name>
    <message>
        <source>Sort</source>
        <translation>Sortieren</translation>
    </message>
    <message>
        <source>Criterion</source>
        <translation>Kriterium</translation>
    </message>
    <message>
        <source>First Name</source>
        <translation>Vorname</translation>
    </message>
    <message>
        <source>Family Name</source>
        <translation>Nachname</translation>
    </message>
    <message>
        <source>City</source>
        <translation>Ort</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Richtung</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>ascending</source>
        <translation>aufsteigend</translation>
    </message>
    <message>
        <source>descending</source>
        <translation>absteigend</translation>
    </message>
</context>
<context>
    <name>starty</name>
    <message>
        <source>Version </source>
        <translation>Version </translation>
    </message>
</context>
</TS>
