<?php
// Makes the SQLite file sabredav_server.php serves: one user ("tester", the password given)
// with one address book, "contacts"; run again, it empties that book (a server reinstalled).
[$script, $file, $password] = $argv;
$pdo = new PDO('sqlite:' . $file);
$pdo->setAttribute(PDO::ATTR_ERRMODE, PDO::ERRMODE_EXCEPTION);
$pdo->exec('CREATE TABLE IF NOT EXISTS addressbooks (id integer primary key asc, principaluri text,
    displayname text, uri text, description text, ctag integer)');
$pdo->exec('CREATE TABLE IF NOT EXISTS cards (id integer primary key asc, addressbookid integer,
    carddata blob, uri text, lastmodified integer)');
$pdo->exec('CREATE TABLE IF NOT EXISTS principals (id INTEGER PRIMARY KEY ASC, uri TEXT,
    email TEXT, displayname TEXT, vcardurl TEXT, UNIQUE(uri))');
$pdo->exec('CREATE TABLE IF NOT EXISTS groupmembers (id INTEGER PRIMARY KEY ASC,
    principal_id INTEGER, member_id INTEGER, UNIQUE(principal_id, member_id))');
$pdo->exec('CREATE TABLE IF NOT EXISTS users (id integer primary key asc, username TEXT,
    digesta1 TEXT, UNIQUE(username))');
$pdo->exec('DELETE FROM cards');
$pdo->exec('DELETE FROM addressbooks');
$pdo->exec('DELETE FROM users');
$pdo->exec('DELETE FROM principals');
$user = $pdo->prepare('INSERT INTO users (username, digesta1) VALUES (?, ?)');
$user->execute(['tester', md5('tester:SabreDAV:' . $password)]);
$pdo->exec("INSERT INTO principals (uri, email, displayname)
    VALUES ('principals/tester', 'tester@example.org', 'Tester')");
$pdo->exec("INSERT INTO addressbooks (principaluri, displayname, uri, description, ctag)
    VALUES ('principals/tester', 'Contacts', 'contacts', '', 1)");
