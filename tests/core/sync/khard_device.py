#!/usr/bin/env python3
"""Another device on the same address book: khard with vdirsyncer (Debian's packages) and
the built velmora, both syncing with Radicale. khard adds a title and rewrites the card in
its own order while velmora changes the note: one contact with both changes, everywhere.
khard gives a phone a label of its own; velmora adds a phone, and one with a label of its
own: each label stays beside its number on every device.

Usage: khard_device.py PATH-TO-VELMORA"""
import os
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import time

USER, PASSWORD, BOOK = "tester", "s3cret pass", "/tester/book/"


def record(*fields):
    fields = list(fields) + [""] * (11 - len(fields))
    return b"".join(struct.pack("<H", len(t.encode("cp1252"))) + t.encode("cp1252")
                    for t in fields)


def read_records(data):
    records, pos = [], 0
    while pos < len(data):
        fields = []
        for _ in range(11):
            (length,) = struct.unpack_from("<H", data, pos)
            fields.append(data[pos + 2:pos + 2 + length].decode("cp1252"))
            pos += 2 + length
        records.append(fields)
    return records[:-1]  # the end mark


class Velmora:
    """The built program with a home of its own."""

    def __init__(self, program, home, port):
        self.program = program
        self.env = dict(os.environ, HOME=home, XDG_DATA_HOME=os.path.join(home, "data"),
                        XDG_CONFIG_HOME=os.path.join(home, "config"), QT_QPA_PLATFORM="offscreen",
                        LANG="C.UTF-8")
        self.data = os.path.join(home, "data", "velmora")
        os.makedirs(self.data, mode=0o700)
        os.makedirs(os.path.join(home, "config", "velmora"))
        with open(os.path.join(home, "config", "velmora", "sync.ini"), "w") as f:
            f.write("[server]\naddress=http://127.0.0.1:%d/\nuser=%s\naddressBook=%s\n"
                    % (port, USER, BOOK))

    def write_book(self, entries):
        """The data file written anew, as another program would: its entries are then known
        again as the same people (name and a phone in common)."""
        data = b"".join(record(*e) for e in entries) + record("*~EnDe~*", *entries[0][1:])
        with open(os.path.join(self.data, "Velmora.dat"), "wb") as f:
            f.write(data)

    def entries(self):
        with open(os.path.join(self.data, "Velmora.dat"), "rb") as f:
            return read_records(f.read())

    def sync(self, *extra):
        run = subprocess.run([self.program, "--sync", *extra], input=PASSWORD + "\n",
                             env=self.env, capture_output=True, text=True, timeout=120)
        return run.returncode, run.stdout + run.stderr


class Khard:
    """khard on a vdir that vdirsyncer keeps in step with the server."""

    def __init__(self, home, port):
        self.vdir = os.path.join(home, "contacts")
        os.makedirs(self.vdir)
        self.env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=home, XDG_DATA_HOME=home)
        self.khard_conf = os.path.join(home, "khard.conf")
        with open(self.khard_conf, "w") as f:
            f.write("[addressbooks]\n[[book]]\npath = %s\n[general]\neditor = /bin/true\n"
                    "merge_editor = /bin/true\n[vcard]\npreferred_version = 3.0\n" % self.vdir)
        self.sync_conf = os.path.join(home, "vdirsyncer.conf")
        with open(self.sync_conf, "w") as f:
            f.write('[general]\nstatus_path = "%s"\n\n[pair book]\na = "local"\nb = "server"\n'
                    'collections = null\n\n[storage local]\ntype = "filesystem"\npath = "%s"\n'
                    'fileext = ".vcf"\n\n[storage server]\ntype = "carddav"\n'
                    'url = "http://127.0.0.1:%d%s"\nusername = "%s"\npassword = "%s"\n'
                    % (os.path.join(home, "status"), self.vdir, port, BOOK, USER, PASSWORD))
        self.vdirsyncer("discover")

    def vdirsyncer(self, *args):
        subprocess.run(["vdirsyncer", "-c", self.sync_conf, *args], env=self.env, check=True,
                       input="y\n" * 5, capture_output=True, text=True, timeout=120)

    def khard(self, *args, answer=""):
        return subprocess.run(["khard", "-c", self.khard_conf, *args], env=self.env, check=True,
                              input=answer, capture_output=True, text=True, timeout=60).stdout

    def uid_of(self, name):
        for line in self.khard("list", "--parsable").splitlines():
            fields = line.split("\t")
            if len(fields) >= 2 and fields[1] == name:
                return fields[0]
        raise AssertionError("khard has no %s: %s" % (name, self.khard("list", "--parsable")))

    def edit(self, name, change):
        """Edits the contact as a person does through khard's template."""
        uid = self.uid_of(name)
        template = self.khard("show", "--format", "yaml", "-u", uid)
        path = os.path.join(self.vdir, "..", "edit.yaml")
        with open(path, "w") as f:
            f.write(change(template))
        self.khard("edit", "-u", uid, "-i", path, answer="y\n")

    def card(self, name):
        uid = self.uid_of(name)
        for file in os.listdir(self.vdir):
            with open(os.path.join(self.vdir, file), encoding="utf-8") as f:
                text = f.read()
            if "UID:" + uid in text:
                return text
        raise AssertionError("no file for " + name)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def start_radicale(home):
    port = free_port()
    os.makedirs(os.path.join(home, "collections", "collection-root", BOOK.strip("/")))
    with open(os.path.join(home, "collections", "collection-root", BOOK.strip("/"),
                           ".Radicale.props"), "w") as f:
        f.write('{"tag": "VADDRESSBOOK"}')
    with open(os.path.join(home, "users"), "w") as f:
        f.write("%s:%s\n" % (USER, PASSWORD))
    with open(os.path.join(home, "config"), "w") as f:
        f.write("[auth]\ntype = htpasswd\nhtpasswd_filename = %s\nhtpasswd_encryption = plain\n"
                "[rights]\ntype = owner_only\n[storage]\nfilesystem_folder = %s\n"
                % (os.path.join(home, "users"), os.path.join(home, "collections")))
    server = subprocess.Popen(["radicale", "--config", os.path.join(home, "config"),
                               "--server-hosts", "127.0.0.1:%d" % port],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(200):
        try:
            socket.create_connection(("127.0.0.1", port), timeout=1).close()
            return server, port
        except OSError:
            time.sleep(0.05)
    server.kill()
    raise AssertionError("radicale did not start")


def main():
    program = os.path.abspath(sys.argv[1])
    for tool in ("khard", "vdirsyncer", "radicale"):
        assert shutil.which(tool), tool + " is not installed (scripts/install-deps.sh installs it)"
    top = tempfile.mkdtemp()
    server, port = start_radicale(os.path.join(top, "radicale"))
    try:
        velmora = Velmora(program, os.path.join(top, "velmora"), port)
        ann = ["Ann", "Lee", "mobile: 0170 1;030 2", "", "Berlin", "", "", "hello"]
        bob = ["Bob", "Marr", "0171 3"]
        velmora.write_book([ann, bob])
        status, said = velmora.sync("--yes")
        assert status == 0, said
        khard = Khard(os.path.join(top, "khard"), port)
        khard.vdirsyncer("sync")
        assert khard.uid_of("Ann Lee") and khard.uid_of("Bob Marr")

        # khard adds a title (and writes the card in its own order); velmora the note.
        khard.edit("Ann Lee", lambda t: t.replace("\nTitle:", "\nTitle: Chief", 1))
        khard.vdirsyncer("sync")
        velmora.write_book([ann[:7] + ["new note"], bob])
        status, said = velmora.sync("--yes")
        assert status == 0, said
        assert "both versions kept" not in said, said
        khard.vdirsyncer("sync")
        card = khard.card("Ann Lee")
        assert "TITLE:Chief" in card and "NOTE:new note" in card, card
        assert len(khard.khard("list", "--parsable").splitlines()) == 2
        assert [e[:3] for e in velmora.entries()] == [ann[:3], bob[:3]], velmora.entries()
        assert velmora.entries()[0][7] == "new note"
        status, said = velmora.sync()
        assert status == 0, said  # nothing left to do

        # khard gives Bob a phone with a label of its own; velmora adds another phone.
        def labelled(template):
            return template.replace("\nPhone:", "\nPhone:\n    Sekretariat: 0700 123123", 1)
        khard.edit("Bob Marr", labelled)
        khard.vdirsyncer("sync")
        status, said = velmora.sync("--yes")
        assert status == 0, said
        bob_here = velmora.entries()[1]
        assert "Sekretariat: 0700 123123" in bob_here[2].split(";"), bob_here
        # velmora's own label goes as a type of its own, which khard shows as the label.
        velmora.write_book([ann[:7] + ["new note"],
                            bob_here[:2] + [bob_here[2] + ";0172 4;Oma: 0173 5"]])
        status, said = velmora.sync("--yes")
        assert status == 0, said
        khard.vdirsyncer("sync")
        card = khard.card("Bob Marr")
        assert "TEL:Sekretariat" not in card, card
        phones = sorted(line.split("\t")[:3] for line in
                        khard.khard("phone", "--parsable").splitlines() if "\t" in line)
        assert ["0700 123123", "Bob Marr", "Sekretariat"] in phones, phones
        assert ["0172 4", "Bob Marr", "voice"] in phones, phones
        assert ["0173 5", "Bob Marr", "Oma"] in phones, phones
        assert "TEL:Oma" not in card, card
    finally:
        server.terminate()
        server.wait(10)
        shutil.rmtree(top, ignore_errors=True)
    print("khard and velmora agree")


if __name__ == "__main__":
    main()
