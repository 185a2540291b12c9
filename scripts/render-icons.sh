#!/usr/bin/env bash
# Renders the application icon's PNG sizes from its SVG (needs rsvg-convert, Debian package
# librsvg2-bin). The PNGs are kept in the tree, so building needs no renderer.
set -euo pipefail
cd "$(dirname "$0")/../data/icons"
for size in 16 32 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" org.example.velmora.svg -o "velmora-$size.png"
done
