#!/bin/bash
# The texts a user reads (the README, the manual page, the desktop entry and
# the AppStream metadata) speak of this program's own design only, in its own
# terms: none of the phrases below, which point outside it, appears in them.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

# Phrases that point outside the program's own design, as extended regular
# expressions matched without regard to case.
outside=(
    'original (program|application|version|one)'
    'the[[:space:]]+original'
    'stands? in for'
    'standing in for'
    'as it did for'
    'imitat'
    'mimic'
    'clone of'
    'replacement for'
    'drop-in'
)
texts=(README.md linux/manual-page.in linux/desktop-entry.in linux/metainfo.xml.in)

found=0
for text in "${texts[@]}"; do
    [[ -f "$source_dir/$text" ]] || { echo "FAIL: $text is missing"; exit 1; }
    for phrase in "${outside[@]}"; do
        # Lines are joined first, so a phrase broken over two lines is found too.
        if tr '\n' ' ' <"$source_dir/$text" | tr -s ' ' | grep -qiE "$phrase"; then
            echo "FAIL: $text: \"$(tr '\n' ' ' <"$source_dir/$text" | tr -s ' ' | grep -oiE ".{0,40}$phrase.{0,40}" | head -n 1)\""
            found=1
        fi
    done
done
((found == 0)) || exit 1
echo "PASS: the texts speak of the program's own design"
