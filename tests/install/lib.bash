# Shared by the install tests (sourced): what an installation holds, and
# checks of its files that need no display.

install_lib_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
app_id=org.example.VigiaPausa
icon_sizes=(16 32 48 64 128)
version=$(sed -n 's/^project(vigia_pausa VERSION \([0-9.]*\) .*/\1/p' "$install_lib_dir/../../CMakeLists.txt")
[[ -n "$version" ]] || { echo "FAIL: no version in the project's CMakeLists.txt" >&2; exit 1; }

# The files an installation holds, relative to its prefix, sorted.
expected_files() {
    LC_ALL=C sort "$install_lib_dir/expected_files"
}

# The files under a folder, relative to it, sorted.
files_under() { # FOLDER
    (cd "$1" && find . \( -type f -o -type l \) -printf '%P\n' | LC_ALL=C sort)
}

# The desktop entry, the metadata and the manual page pass their validators
# without a word of complaint; the version shows where a version belongs.
check_metadata() { # PREFIX
    local entry="$1/share/applications/$app_id.desktop" metainfo="$1/share/metainfo/$app_id.metainfo.xml"
    local manual="$1/share/man/man1/vigia-pausa.1.gz" out
    out=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $out"
    [[ -z "$out" ]] || fail "desktop-file-validate has remarks: $out"
    grep -qx "Icon=$app_id" "$entry" || fail "the entry's icon is not $app_id"
    grep -qx 'Exec=vigia-pausa' "$entry" || fail "the entry does not start vigia-pausa"

    out=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $out"
    echo "$out"
    grep -q "<release version=\"$version\"" "$metainfo" || fail "the metadata's release is not $version"
    grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" || fail "no launchable for the entry"
    local element
    for element in "<id>$app_id</id>" '<metadata_license>CC0-1.0</metadata_license>' \
        '<project_license>MIT</project_license>' '<content_rating type="oars-1.1"' '<screenshot type="default">'; do
        grep -qF "$element" "$metainfo" || fail "the metadata has no $element"
    done

    out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$manual" 2>&1 >/dev/null) || fail "man: $out"
    [[ -z "$out" ]] || fail "the manual page renders with warnings: $out"
    zcat "$manual" | grep -q "^\.TH VIGIA-PAUSA 1 .* \"Vigia-pausa $version\"" || fail "the manual page's version is not $version"
}

# RGBA of every pixel of a picture, "R,G,B,A" a line, rows from the top.
rgba_pixels() { # FILE
    convert "$1" -depth 8 txt:- | awk 'NR > 1 { sub(/^.*: \(/, ""); sub(/\).*$/, ""); print }'
}

# Each icon is a square PNG with transparency of its size, and every pixel is
# the 32 px icon's pixel under its centre.
check_icons() { # PREFIX
    local folder="$1/share/icons/hicolor" size description
    local base="$folder/32x32/apps/$app_id.png"
    for size in "${icon_sizes[@]}"; do
        local icon="$folder/${size}x${size}/apps/$app_id.png"
        description=$(file -b "$icon")
        [[ "$description" == "PNG image data, $size x $size, 8-bit/color RGBA, non-interlaced" ]] ||
            fail "icon at $size px: $description"
        awk -v size="$size" '
            NR == FNR { source[NR - 1] = $0; next }
            { n = FNR - 1; x = n % size; y = int(n / size)
              sx = int((2 * x + 1) * 32 / (2 * size)); sy = int((2 * y + 1) * 32 / (2 * size))
              if ($0 != source[sy * 32 + sx]) { printf "pixel %d,%d is %s, not %s\n", x, y, $0, source[sy * 32 + sx]; bad = 1; exit } }
            END { if (!bad && FNR != size * size) { print "icon has " FNR " pixels"; bad = 1 }; exit bad }' \
            <(rgba_pixels "$base") <(rgba_pixels "$icon") || fail "icon at $size px is not the 32 px icon scaled"
    done
}
