#!/usr/bin/env python3
"""Other programs read what we export: the built velmora writes a vCard file (3.0 and
4.0) from a data file made here; python3-vobject parses it, khard (Debian's package)
lists its cards from a vdir, one file a card, as khard keeps an address book, and
Evolution's contacts library (gir1.2-ebookcontacts-1.2) and KDE's (KContacts, through a
small reader this test builds against libkf5contacts-dev) read the 3.0 export. Names,
phones with their types and labels, e-mail addresses, addresses, birthdays, the note and
the picture must arrive as they were entered.

Usage: peer_reads_export.py PATH-TO-VELMORA"""
import base64
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

import vobject


def record(*fields):
    fields = list(fields) + [""] * (11 - len(fields))
    out = b""
    for text in fields:
        data = text.encode("cp1252")
        out += struct.pack("<H", len(data)) + data
    return out


def png():
    """A picture of one pixel, as the entry's picture file."""
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 1, 1, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(b"\x00\xff\x00\x00")) + chunk(b"IEND", b""))


def evolution_reads(exported, picture):
    """Evolution's contacts library reads every field of the 3.0 export, the picture
    carried in the card, and one note that holds the birthday that is no date."""
    import gi
    gi.require_version("EBookContacts", "1.2")
    from gi.repository import EBookContacts as E
    with open(exported, encoding="utf-8", newline="") as f:
        cards = re.findall(r"BEGIN:VCARD\r\n.*?END:VCARD\r\n", f.read(), re.S)
    contacts = [E.Contact.new_from_vcard(card) for card in cards]
    joerg, ann, carla = contacts
    name = joerg.get_property("name")
    assert (name.given, name.family) == ("Jörg", "Müller"), (name.given, name.family)
    assert joerg.get_property("full-name") == "Jörg Müller"
    tels = [(a.get_value(), [t.lower() for t in a.get_param("TYPE")])
            for a in joerg.get_attributes(E.ContactField.TEL)]
    assert tels == [("030 123", ["work"]), ("0171 456", [])], tels
    emails = [a.get_value() for a in joerg.get_attributes(E.ContactField.EMAIL)]
    assert emails == ["joerg@example.org", "j@example.net"], emails
    addresses = [a.get_values() for a in joerg.get_attributes(E.ContactField.ADDRESS)]
    assert addresses == [["", "", "Hauptstraße 1", "Köln", "", "", "Germany"]], addresses
    bday = joerg.get_property("birth-date")
    assert (bday.year, bday.month, bday.day) == (1980, 5, 24), bday.to_string()
    assert joerg.get_property("note") == "first line\nsecond; line", joerg.get_property("note")
    assert joerg.get_property("homepage-url") == "http://example.org"
    assert ann.get_property("full-name") == "ann@example.org"
    tels = [(a.get_value(), [t.lower() for t in a.get_param("TYPE")])
            for a in carla.get_attributes(E.ContactField.TEL)]
    assert tels == [("030 9", ["x-oma"]), ("0171 1", ["cell"])], tels
    assert [a.get_value() for a in carla.get_attributes(E.ContactField.EMAIL)] == \
        ["c@example.org"]
    assert carla.get_property("note") == "Birthday: circa 1980\nlikes tea", \
        carla.get_property("note")
    photo = carla.get_property("photo")
    assert photo and photo.type == E.ContactPhotoType.INLINED, photo
    assert bytes(photo.get_inlined()) == picture


def kcontacts_reads(exported, home, picture):
    """KDE's contacts library reads every card of the 3.0 export whole."""
    reader = os.path.join(home, "kcontacts_reader")
    source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "kcontacts_reader.cpp")
    qt = subprocess.run(["pkg-config", "--cflags", "--libs", "Qt5Core", "Qt5Gui"], check=True,
                        capture_output=True, text=True).stdout.split()
    subprocess.run(["g++", "-std=c++17", "-fPIC", source, "-o", reader,
                    "-I/usr/include/KF5/KContacts", "-I/usr/include/KF5", "-lKF5Contacts"] + qt,
                   check=True)
    out = subprocess.run([reader, exported], check=True, capture_output=True,
                         text=True).stdout
    # KContacts 5.103 leaves the backslash before an escaped semicolon in a note; the
    # semicolon stays escaped all the same, as vCard 3.0 has it: unescaped, Evolution
    # reads the note only up to it.
    out = out.replace("\\;", ";")
    people = [block.strip("\n").split("\n") for block in ("\n" + out).split("\nname\t")[1:]]
    joerg, ann, carla = [[line.split("\t") for line in lines] for lines in people]
    assert joerg == [["Jörg", "Müller", "Jörg Müller"],
                     ["phone", "030 123", "Work"], ["phone", "0171 456", "Telephone number"],
                     ["email", "joerg@example.org"], ["email", "j@example.net"],
                     ["address", "Hauptstraße 1", "Köln", "Germany"],
                     ["birthday", "1980-05-24"], ["note", "first line\\nsecond; line"]], joerg
    assert ann[0][2] == "ann@example.org" and ["email", "ann@example.org"] in ann, ann
    assert carla == [["Carla", "Oma", "Carla Oma"],
                     ["phone", "030 9", ""], ["phone", "0171 1", "Mobile"],
                     ["email", "c@example.org"], ["address", "Weg 2", "Bonn", ""],
                     ["note", "Birthday: circa 1980\\nlikes tea"],
                     ["photo", "%d bytes" % len(picture)]], carla


def khard_reads(exported, home, uids, version):
    """khard lists the exported cards with their names, phones, e-mail addresses and
    birthdays."""
    khard = shutil.which("khard")
    assert khard, "khard is not installed (scripts/install-deps.sh installs it)"
    vdir = os.path.join(home, "vdir")
    shutil.rmtree(vdir, ignore_errors=True)
    os.makedirs(vdir)
    with open(exported, encoding="utf-8", newline="") as f:
        cards = re.findall(r"BEGIN:VCARD\r\n.*?END:VCARD\r\n", f.read(), re.S)
    for number, card in enumerate(cards):
        with open(os.path.join(vdir, "%d.vcf" % number), "w", encoding="utf-8", newline="") as f:
            f.write(card)
    config = os.path.join(home, "khard.conf")
    with open(config, "w") as f:
        f.write("[addressbooks]\n[[export]]\npath = %s\n\n[general]\neditor = /bin/true\n"
                "merge_editor = /bin/true\n" % vdir)
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=home, XDG_DATA_HOME=home)

    def rows(action):
        out = subprocess.run([khard, "-c", config, action, "--parsable"], env=env, check=True,
                             capture_output=True, text=True).stdout
        # (the e-mail listing says first what it searches for: a line without a tab)
        return sorted(tuple(line.split("\t")) for line in out.splitlines() if "\t" in line)

    assert rows("list") == sorted([(uids[0], "Jörg Müller", "export"),
                                   (uids[1], "ann@example.org", "export"),
                                   (uids[2], "Carla Oma", "export")]), rows("list")
    # A label that names no type arrives as the label (a type of its own), not in the number.
    assert rows("phone") == [("0171 1", "Carla Oma", "cell"),
                             ("0171 456", "Jörg Müller", "voice"),
                             ("030 123", "Jörg Müller", "work"),
                             ("030 9", "Carla Oma", "Oma")], rows("phone")
    assert rows("email") == [("ann@example.org", "ann@example.org", "internet"),
                             ("c@example.org", "Carla Oma", "work"),
                             ("j@example.net", "Jörg Müller", "internet"),
                             ("joerg@example.org", "Jörg Müller", "work")], rows("email")
    # khard shows a birthday without a year in the year 1900; a birthday of text (4.0)
    # as its text.
    birthdays = [("1900.12.31", "ann@example.org"), ("1980.05.24", "Jörg Müller")]
    if version == "4.0":
        birthdays.append(("circa 1980", "Carla Oma"))
    assert rows("birthdays") == sorted(birthdays), rows("birthdays")


def main():
    program = sys.argv[1]
    with tempfile.TemporaryDirectory() as home:
        data_dir = os.path.join(home, "velmora")
        os.makedirs(data_dir)
        picture = png()
        picture_path = os.path.join(home, "face.png")
        with open(picture_path, "wb") as f:
            f.write(picture)
        with open(os.path.join(data_dir, "Velmora.dat"), "wb") as f:
            # vn, nn, tel, geb, ort, str, land, info, email, url, bild
            f.write(record("Jörg", "Müller", "work: 030 123;0171 456", "24.05.1980", "Köln",
                           "Hauptstraße 1", "Germany", "first line\r\nsecond; line",
                           "work:joerg@example.org;j@example.net", "http://example.org"))
            # No name, an e-mail address, a birthday without a year.
            f.write(record("", "", "", "31.12.", "", "", "", "", "ann@example.org"))
            # Labels no type names, a birthday that is no date beside a note, a picture.
            f.write(record("Carla", "Oma", "Oma: 030 9;mobile: 0171 1", "circa 1980", "Bonn",
                           "Weg 2", "", "likes tea", "work: c@example.org", "", picture_path))
            f.write(record("*~EnDe~*"))
        env = dict(os.environ, XDG_DATA_HOME=home)
        env.pop("DISPLAY", None)
        uids_of_3 = None
        for version in ("3.0", "4.0"):
            out = os.path.join(home, "out-%s.vcf" % version)
            subprocess.run([program, "--export-vcard", out, "--vcard-version", version],
                           env=env, check=True, stdout=subprocess.DEVNULL)
            with open(out, encoding="utf-8") as f:
                cards = list(vobject.readComponents(f.read()))
            assert len(cards) == 3, cards
            card = cards[0]
            # Every card has a UID, the same in every export of an unchanged entry.
            uids = [c.uid.value for c in cards]
            assert all(uids) and len(set(uids)) == 3, uids
            if version == "4.0":
                assert uids == uids_of_3, (uids, uids_of_3)
            uids_of_3 = uids
            assert card.version.value == version, card.version.value
            assert card.fn.value == "Jörg Müller", card.fn.value
            assert card.n.value.family == "Müller" and card.n.value.given == "Jörg", card.n.value
            phones = [t.value for t in card.contents["tel"]]
            assert phones == ["030 123", "0171 456"], phones
            types = [[v.lower() for v in t.params.get("TYPE", [])] for t in card.contents["tel"]]
            assert types == [["work"], []], types
            emails = [e.value for e in card.contents["email"]]
            assert emails == ["joerg@example.org", "j@example.net"], emails
            bday = card.bday.value.replace("-", "")
            assert bday == "19800524", card.bday.value
            assert card.note.value == "first line\nsecond; line", repr(card.note.value)
            adr = card.adr.value
            assert (adr.street, adr.city, adr.country) == ("Hauptstraße 1", "Köln", "Germany"), adr
            assert card.url.value == "http://example.org", card.url.value
            nameless = cards[1]
            assert nameless.fn.value == "ann@example.org", nameless.fn.value
            bday = nameless.bday.value
            assert bday.startswith("--") and bday.replace("-", "") == "1231", bday
            carla = cards[2]
            notes = [n.value for n in carla.contents["note"]]
            photo = carla.photo
            if version == "3.0":
                # One note: a peer that keeps one note keeps both texts.
                assert notes == ["Birthday: circa 1980\nlikes tea"], notes
                assert "bday" not in carla.contents
                assert photo.params.get("ENCODING") == ["b"] and photo.value == picture, photo
            else:
                assert notes == ["likes tea"], notes
                assert carla.bday.value == "circa 1980", carla.bday.value
                assert photo.value.startswith("data:image/png;base64,"), photo.value
                assert base64.b64decode(photo.value.split(",", 1)[1]) == picture
            tels = [(t.value, t.params.get("TYPE", []), t.group) for t in carla.contents["tel"]]
            assert tels == [("030 9", ["X-Oma"], None), ("0171 1", ["cell"], None)], tels
            assert [e.value for e in carla.contents["email"]] == ["c@example.org"]
            print("vCard %s read by vobject: ok" % version)
            if version == "3.0":
                evolution_reads(out, picture)
                print("vCard 3.0 read by Evolution's contacts library: ok")
                kcontacts_reads(out, home, picture)
                print("vCard 3.0 read by KDE's contacts library: ok")
            khard_reads(out, home, uids, version)
            print("vCard %s listed by khard: ok" % version)


if __name__ == "__main__":
    main()
