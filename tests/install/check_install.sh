#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and checks what lands where; then the desktop
# entry and the AppStream file are validated as the desktop's tools read them.
# Usage: check_install.sh BUILD-FOLDER
set -euo pipefail
build=$1
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT

DESTDIR="$dest" cmake --install "$build" --prefix /usr >/dev/null

expected=(
    usr/bin/velmora
    usr/share/applications/org.example.velmora.desktop
    usr/share/icons/hicolor/128x128/apps/org.example.velmora.png
    usr/share/icons/hicolor/16x16/apps/org.example.velmora.png
    usr/share/icons/hicolor/256x256/apps/org.example.velmora.png
    usr/share/icons/hicolor/32x32/apps/org.example.velmora.png
    usr/share/icons/hicolor/48x48/apps/org.example.velmora.png
    usr/share/icons/hicolor/64x64/apps/org.example.velmora.png
    usr/share/icons/hicolor/scalable/apps/org.example.velmora.svg
    usr/share/man/de/man1/velmora.1
    usr/share/man/man1/velmora.1
    usr/share/metainfo/org.example.velmora.metainfo.xml
    usr/share/velmora/guide-birthday-checker.png
    usr/share/velmora/guide-main-window.png
    usr/share/velmora/guide-options.png
    usr/share/velmora/guide-recovery.png
    usr/share/velmora/velmora-help.de.html
    usr/share/velmora/velmora-help.html
)
actual=$(cd "$dest" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
wanted=$(printf '%s\n' "${expected[@]}" | LC_ALL=C sort)
if [[ "$actual" != "$wanted" ]]; then
    echo "installed files differ from the expected list:" >&2
    diff <(echo "$wanted") <(echo "$actual") >&2 || true
    exit 1
fi

desktop-file-validate "$dest/usr/share/applications/org.example.velmora.desktop"
appstreamcli validate --no-net "$dest/usr/share/metainfo/org.example.velmora.metainfo.xml"
grep -q '<release version="[0-9]' "$dest/usr/share/metainfo/org.example.velmora.metainfo.xml"
# Every picture the guides show is installed beside them.
for guide in "$dest"/usr/share/velmora/velmora-help*.html; do
    for picture in $(grep -o 'src="[^"]*"' "$guide" | sed 's/src="//; s/"$//'); do
        test -f "$dest/usr/share/velmora/$picture" || { echo "$guide shows a missing $picture" >&2; exit 1; }
    done
done
# The installed program finds its guide: the share folder beside its bin folder.
test -f "$dest/usr/bin/../share/velmora/velmora-help.html"
for page in man1 de/man1; do
    man -l "$dest/usr/share/man/$page/velmora.1" >/dev/null 2>&1 ||
        groff -man -Tutf8 "$dest/usr/share/man/$page/velmora.1" >/dev/null
done
echo "install: ${#expected[@]} files, desktop entry and AppStream data valid"
