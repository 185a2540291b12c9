#!/usr/bin/env bash
# Brings translations/velmora_de.ts up to date with the texts in src/ (Qt's lupdate): new
# texts come in unfinished, for a translator to fill in (Qt Linguist, or the file itself);
# texts no longer used go. tests/translations/check_translations.py fails while any text
# has no German.
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
"$lupdate" -no-obsolete -locations none -source-language en -target-language de src \
    -ts translations/velmora_de.ts
