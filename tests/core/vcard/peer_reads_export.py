#!/usr/bin/env python3
"""Other programs read what we export: the built velmora writes a vCard file (4.0 and
3.0) from a data file made here; python3-vobject parses it, and khard (Debian's package)
lists its cards from a vdir, one file a card, as khard keeps an address book. Names,
phones with their types, e-mail addresses, birthdays and the note must arrive as they
were entered.

Usage: peer_reads_export.py PATH-TO-VELMORA"""
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

import vobject


def record(*fields):
    fields = list(fields) + [""] * (11 - len(fields))
    out = b""
    for text in fields:
        data = text.encode("cp1252")
        out += struct.pack("<H", len(data)) + data
    return out


def khard_reads(exported, home, uids):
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
                                   (uids[1], "ann@example.org", "export")]), rows("list")
    assert rows("phone") == [("0171 456", "Jörg Müller", "voice"),
                             ("030 123", "Jörg Müller", "work")], rows("phone")
    assert rows("email") == [("ann@example.org", "ann@example.org", "internet"),
                             ("j@example.net", "Jörg Müller", "internet"),
                             ("joerg@example.org", "Jörg Müller", "work")], rows("email")
    # khard shows a birthday without a year in the year 1900.
    assert rows("birthdays") == [("1900.12.31", "ann@example.org"),
                                 ("1980.05.24", "Jörg Müller")], rows("birthdays")


def main():
    program = sys.argv[1]
    with tempfile.TemporaryDirectory() as home:
        data_dir = os.path.join(home, "velmora")
        os.makedirs(data_dir)
        with open(os.path.join(data_dir, "Velmora.dat"), "wb") as f:
            # vn, nn, tel, geb, ort, str, land, info, email, url, bild
            f.write(record("Jörg", "Müller", "work: 030 123;0171 456", "24.05.1980", "Köln",
                           "Hauptstraße 1", "Germany", "first line\r\nsecond; line",
                           "work:joerg@example.org;j@example.net", "http://example.org"))
            # No name, an e-mail address, a birthday without a year.
            f.write(record("", "", "", "31.12.", "", "", "", "", "ann@example.org"))
            f.write(record("*~EnDe~*"))
        env = dict(os.environ, XDG_DATA_HOME=home)
        env.pop("DISPLAY", None)
        uids_of_4 = None
        for version in ("4.0", "3.0"):
            out = os.path.join(home, "out-%s.vcf" % version)
            subprocess.run([program, "--export-vcard", out, "--vcard-version", version],
                           env=env, check=True, stdout=subprocess.DEVNULL)
            with open(out, encoding="utf-8") as f:
                cards = list(vobject.readComponents(f.read()))
            assert len(cards) == 2, cards
            card = cards[0]
            # Every card has a UID, the same in every export of an unchanged entry.
            uids = [c.uid.value for c in cards]
            assert all(uids) and len(set(uids)) == 2, uids
            if version == "3.0":
                assert uids == uids_of_4, (uids, uids_of_4)
            uids_of_4 = uids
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
            print("vCard %s read by vobject: ok" % version)
            khard_reads(out, home, uids)
            print("vCard %s listed by khard: ok" % version)


if __name__ == "__main__":
    main()
