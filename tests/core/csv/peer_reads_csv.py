#!/usr/bin/env python3
"""A spreadsheet reads what we export as CSV: the built velmora writes a CSV file from a
data file made here, LibreOffice Calc (Debian's libreoffice-calc-nogui, headless) opens it
as UTF-8 and saves it again as CSV, and every cell it read must be the cell we meant:
umlauts and the euro sign, a note over two lines, a quote, a comma and a semicolon inside
cells, a cell that begins with "=". Calc is told what a person picks in its import
dialog for an address list: UTF-8, comma, every column as text (so that a phone number
keeps its leading zero). Python's csv module is the second reader. A cell that begins as
a formula goes with a leading apostrophe, as spreadsheets mark text: Calc reading the
columns as it does by default (formulas computed) keeps it a text.

Usage: peer_reads_csv.py PATH-TO-VELMORA"""
import csv
import io
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "vcard"))
from peer_reads_export import record  # noqa: E402  (one way of writing a data file)

HEADER_START = ["First Name", "Last Name", "Birthday", "Notes", "Web Page",
                "Address 1 - Street", "Address 1 - City", "Address 1 - Country", "Picture"]


def expected_rows():
    return [
        HEADER_START + ["Phone 1 - Label", "Phone 1 - Value", "Phone 2 - Label",
                        "Phone 2 - Value", "E-mail 1 - Label", "E-mail 1 - Value"],
        ["Jörg", "Müller", "24.05.1980", 'first line\r\nsays "hi", then; stops',
         "http://example.org", "Hauptstraße 1", "50667 Köln", "Germany", "",
         "work", "030 123", "", "0171 456", "work", "joerg@example.org"],
        ["Ann", "", "31.12.", "'=1+1 costs 5 €", "", "", "", "", "", "", "", "", "", "",
         "ann@example.org"],
    ]


def write_book(data_dir):
    with open(os.path.join(data_dir, "Velmora.dat"), "wb") as f:
        # vn, nn, tel, geb, ort, str, land, info, email, url, bild
        f.write(record("Jörg", "Müller", "work: 030 123;0171 456", "24.05.1980", "50667 Köln",
                       "Hauptstraße 1", "Germany", 'first line\r\nsays "hi", then; stops',
                       "work: joerg@example.org", "http://example.org"))
        f.write(record("Ann", "", "", "31.12.", "", "", "", "=1+1 costs 5 €",
                       "ann@example.org"))
        f.write(record("*~EnDe~*"))


def read_back_by_calc(exported, home, as_text=True):
    soffice = shutil.which("soffice") or shutil.which("libreoffice")
    assert soffice, "LibreOffice is not installed (scripts/install-deps.sh installs it)"
    out_dir = os.path.join(home, "calc-text" if as_text else "calc-standard")
    os.makedirs(out_dir)
    # every column as text (2), or as Calc guesses it (1)
    columns = "/".join("%d/%d" % (n, 2 if as_text else 1) for n in range(1, 41))
    # separator 44 (comma), text delimiter 34 ("), character set 76 (UTF-8), from line 1
    in_filter = "CSV:44,34,76,1,%s" % columns
    out_filter = "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true,true"
    subprocess.run([soffice, "-env:UserInstallation=file://%s/profile" % home, "--headless",
                    "--infilter=" + in_filter, "--convert-to", out_filter, "--outdir", out_dir,
                    exported], check=True, capture_output=True, timeout=300)
    with open(os.path.join(out_dir, os.path.basename(exported)), encoding="utf-8-sig",
              newline="") as f:
        return list(csv.reader(f))


def main():
    program = sys.argv[1]
    with tempfile.TemporaryDirectory() as home:
        data_dir = os.path.join(home, "velmora")
        os.makedirs(data_dir)
        write_book(data_dir)
        env = dict(os.environ, XDG_DATA_HOME=home)
        env.pop("DISPLAY", None)
        exported = os.path.join(home, "book.csv")
        subprocess.run([program, "--export-csv", exported], env=env, check=True,
                       stdout=subprocess.DEVNULL)
        with open(exported, "rb") as f:
            raw = f.read()
        assert raw.startswith(b"\xef\xbb\xbf"), raw[:8]
        rows = list(csv.reader(io.StringIO(raw.decode("utf-8-sig"), newline="")))
        assert rows == expected_rows(), rows
        print("CSV read by Python's csv module: ok")
        calc = read_back_by_calc(exported, home)
        # Calc writes a line break inside a cell as LF, and leaves no empty cells at a row's
        # end.
        want = [[cell.replace("\r\n", "\n") for cell in row] for row in expected_rows()]
        got = [row + [""] * (len(want[i]) - len(row)) for i, row in enumerate(calc)]
        assert got == want, calc
        print("CSV read by LibreOffice Calc: ok")
        # Read as Calc reads columns unasked, "=1+1" would be 2: the note stays its text.
        standard = read_back_by_calc(exported, home, as_text=False)
        assert standard[2][3] == "'=1+1 costs 5 €", standard
        print("CSV read by LibreOffice Calc, columns as it guesses them: no formula")


if __name__ == "__main__":
    main()
