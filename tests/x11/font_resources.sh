#!/usr/bin/env bash
# The text settings a desktop publishes as resources (Xft.antialias,
# Xft.hinting, Xft.hintstyle, Xft.rgba, Xft.lcdfilter, Xft.dpi) are applied
# as Xft, the font library of X programs, applies them: where fontconfig's rules
# for the pattern leave a setting unset, the resource's value is taken, so
# the real program's strip (its clock a hundred times slower, so
# "Contando..." stays) is pixel for pixel the strip the painter paints under
# the fontconfig configuration that sets the same value; and a setting that
# a rule for the pattern makes is fontconfig's, whatever the resource says.
# Each case's picture differs from the one without its resource, so a
# resource left unread fails.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/looks.bash"

paint_strip="$build_dir/tests/paint_strip"
[[ -x "$paint_strip" ]] || fail "the painter $paint_strip is not built"

# The system's configuration without its rules for antialiasing, hinting
# and the subpixel filter, which would decide those before any resource;
# and a rule for the font that turns antialiasing off above 96.5 dots per
# inch, through which the resolution shows (the strip's layout does not
# change between 96 and 97).
system_rules=(/etc/fonts/conf.d/*.conf)
[[ -e "${system_rules[0]}" ]] || fail "no fontconfig rules in /etc/fonts/conf.d"
make_configuration() { # FILE [NAME:TYPE:VALUE...]
    local file=$1 rule setting name type value
    shift
    {
        echo '<?xml version="1.0"?>'
        echo '<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">'
        echo '<fontconfig>'
        echo '  <dir>/usr/share/fonts</dir>'
        echo "  <cachedir>$work/fontconfig-cache</cachedir>"
        for rule in "${system_rules[@]}"; do
            case "$(basename "$rule")" in
                10-hinting-*|10-*antialias*|11-lcdfilter-*|10-sub-pixel-*) ;;
                *) echo "  <include ignore_missing=\"yes\">$rule</include>" ;;
            esac
        done
        echo '  <match target="font"><test target="pattern" name="dpi" compare="more"><double>96.5</double></test>'
        echo '    <edit name="antialias" mode="assign"><bool>false</bool></edit></match>'
        for setting in "$@"; do
            IFS=: read -r name type value <<<"$setting"
            echo "  <match target=\"pattern\"><edit name=\"$name\" mode=\"assign\"><$type>$value</$type></edit></match>"
        done
        echo '</fontconfig>'
    } >"$file"
    chmod 0644 "$file"
}

# Paints the strip under a configuration into $work/NAME.ppm.
paint() { # NAME CONFIGURATION
    rm -rf "$work/painted"
    mkdir "$work/painted"
    FONTCONFIG_FILE="$2" "$paint_strip" 1 "$work/painted" "Contando..." || fail "the painter failed"
    mv "$work/painted/1.ppm" "$work/$1.ppm"
}
differ() { # PPM PPM
    [[ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" != 0 ]]
}
# The real program, with the resources and under a configuration, shows a
# painted strip.
shows() { # RESOURCES CONFIGURATION PPM LABEL
    xrdb -nocpp -load /dev/null
    [[ -n "$1" ]] && printf '%s\n' "$1" | xrdb -nocpp -load
    start_program -- XDG_STATE_HOME="$work/state" FONTCONFIG_FILE="$2" \
        LD_PRELOAD="$faketime_library" FAKETIME="+0 x0.01"
    shows_picture "$(strip_window)" "$3" "strip with $4"
    kill -TERM "$program_pid"
    wait_for_exit 20
    echo "ok: $4"
}

start_xvfb
make_configuration "$work/base.conf"
paint base "$work/base.conf"
shows "" "$work/base.conf" "$work/base.ppm" "no resources"

# Each case: the resources; the settings of the equivalent configuration;
# the settings of the picture without the case's last resource.
cases=(
    "Xft.antialias: 0|antialias:bool:false|"
    "Xft.antialias: off|antialias:bool:false|"
    "Xft.hinting: false|hinting:bool:false|"
    "Xft.hintstyle: hintnone|hintstyle:const:hintnone|"
    "Xft.hintstyle: hintslight|hintstyle:const:hintslight|"
    "Xft.rgba: rgb|rgba:const:rgb|"
    "Xft.rgba: vbgr|rgba:const:vbgr|"
    $'Xft.rgba: bgr\nXft.lcdfilter: lcdlight|rgba:const:bgr lcdfilter:const:lcdlight|rgba:const:bgr'
    "Xft.dpi: 97|antialias:bool:false|"
)
for case in "${cases[@]}"; do
    IFS='|' read -r -d '' resources settings without <<<"$case" || true
    without=${without%$'\n'}
    label=${resources//$'\n'/, }
    # shellcheck disable=SC2086 # the settings are words
    make_configuration "$work/expected.conf" $settings
    paint expected "$work/expected.conf"
    # shellcheck disable=SC2086
    make_configuration "$work/without.conf" $without
    paint without "$work/without.conf"
    differ "$work/expected.ppm" "$work/without.ppm" || fail "$label: the painter paints the same strip without it"
    shows "$resources" "$work/base.conf" "$work/expected.ppm" "$label"
done

# fontconfig's rules for the pattern come first: under the system's own
# configuration (which chooses slight hinting) a resource asking for none
# changes nothing.
cat >"$work/system.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <cachedir>$work/fontconfig-cache</cachedir>
</fontconfig>
CONF
chmod 0644 "$work/system.conf"
grep -q hintslight /etc/fonts/conf.d/10-hinting-slight.conf 2>/dev/null || fail "the system's configuration does not choose slight hinting"
paint system "$work/system.conf"
make_configuration "$work/none.conf" hintstyle:const:hintnone
paint none "$work/none.conf"
differ "$work/system.ppm" "$work/none.ppm" || fail "slight hinting and none paint the same strip"
shows "Xft.hintstyle: hintnone" "$work/system.conf" "$work/system.ppm" "Xft.hintstyle: hintnone under a rule for slight hinting"
echo "PASS: each Xft resource is applied where fontconfig's rules leave the setting unset, and only there"
