#!/usr/bin/env python3
"""Every text the program shows through Qt's translation has its German, with the same
placeholders. lupdate reads the sources into a copy of translations/velmora_de.ts; the
check fails on a text it finds that has no German (new, or changed in the source), on a
German translation left unfinished, and on one whose placeholders (%1, %2, ..., %n) differ
from its source's, which would show a wrong or missing value.

Usage: check_translations.py PATH-TO-LUPDATE SOURCE-ROOT"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

PLACEHOLDER = re.compile(r"%(?:L?\d+|n)")


def text_of(element):
    """The element's text, with the control characters lupdate writes as
    <byte value="xd"/> in their places."""
    if element is None:
        return ""
    out = element.text or ""
    for child in element:
        if child.tag == "byte":
            out += chr(int(child.get("value").lstrip("x"), 16))
        out += child.tail or ""
    return out


def main():
    lupdate, root = sys.argv[1], sys.argv[2]
    faults = []
    with tempfile.TemporaryDirectory() as scratch:
        ts = os.path.join(scratch, "velmora_de.ts")
        shutil.copy(os.path.join(root, "translations", "velmora_de.ts"), ts)
        subprocess.run([lupdate, "-no-obsolete", "-locations", "none", "-source-language", "en",
                        "-target-language", "de", os.path.join(root, "src"), "-ts", ts],
                       check=True, capture_output=True)
        messages = 0
        for context in ET.parse(ts).getroot().iter("context"):
            name = context.findtext("name")
            for message in context.iter("message"):
                messages += 1
                source = text_of(message.find("source"))
                translation = message.find("translation")
                # A text counted with %n has a German form for one and one for more.
                forms = translation.findall("numerusform")
                germans = [text_of(f) for f in forms] if forms else [text_of(translation)]
                where = "%s: %r" % (name, source)
                if translation.get("type") == "unfinished" or not all(germans):
                    faults.append("no German for " + where)
                    continue
                for german in germans:
                    if sorted(PLACEHOLDER.findall(source)) != sorted(PLACEHOLDER.findall(german)):
                        faults.append("placeholders differ in %s -> %r" % (where, german))
    for fault in faults:
        print(fault)
    print("%d texts, %d without a sound German translation" % (messages, len(faults)))
    assert messages > 0, "lupdate found no text"
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
