# The program's look as the X11 program showed it on Xvfb, kept as sheets of
# reference pictures, and what each picture shows (sourced, not a test
# itself; the caller has a scratch folder in $work and a fail function).
#
# A sheet is NAME.png, its pictures one below the other, left-aligned on
# padding_colour, with NAME.txt beside it: a line a picture, top to bottom,
#   WIDTH HEIGHT SOURCE NAME
# where SOURCE is "program" (grabbed from the real program's window) or
# "painter" (painted by tests/pixels/tools where the program's grabs of
# the same look were, byte for byte, the painter's). Lines starting with
# "#" are comments. scripts/take-references takes the sheets again.

references_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
padding_colour="#FF00FF"

# The strip's captions: the counting word, the web address, and the counts
# from 0:0:0 to 0:4:59, as the strip sheet holds them.
counting_caption="Contando..."
web_address="vigia-pausa.example.org/dicas-para-pausas"
strip_captions=("$counting_caption" "$web_address")
for ((second = 0; second < 300; ++second)); do
    strip_captions+=("0:$((second / 60)):$((second % 60))")
done
unset second

# The boxes: the reminder after an hour (raised; pressed by the mouse, the
# keyboard's focus then on its button; and left with that focus, released
# away from the button), the start-up error box (memory running out as the
# main window is made, its address fixed by tests/x11/shims/
# fixed_pointer_text), and the error box for a log that may not be written,
# at 96 and at 120 pixels per inch. Each picture is the box's client area,
# as the X server has it.
reminder_caption="Já passou uma hora!"
reminder_text="É melhor você desligar seu computador agora e descansar um pouco."
startup_caption="Application Error"
startup_text=$'Exception std::bad_alloc in module vigia-pausa at 0x5581f3a4c2b7.\nstd::bad_alloc.'
error_caption="Vigia-pausa"
error_text="File access denied."
box_names=(reminder-raised reminder-pressed reminder-focused startup error-96 error-120)

# paint_box's arguments for a box of the sheet, in box_arguments:
# PIXELS-PER-INCH LOOK CAPTION TEXT [error].
box_arguments_for() { # NAME
    case $1 in
    reminder-raised) box_arguments=(96 up "$reminder_caption" "$reminder_text") ;;
    reminder-pressed) box_arguments=(96 pressed-focused "$reminder_caption" "$reminder_text") ;;
    reminder-focused) box_arguments=(96 focused "$reminder_caption" "$reminder_text") ;;
    startup) box_arguments=(96 up "$startup_caption" "$startup_text" error) ;;
    error-96) box_arguments=(96 up "$error_caption" "$error_text" error) ;;
    error-120) box_arguments=(120 up "$error_caption" "$error_text" error) ;;
    *) fail "no box named $1" ;;
    esac
}

# The font settings a user may make in fontconfig, each as settings
# NAME:TYPE:VALUE separated by spaces (full or no hinting, hinting off, no
# antialiasing, subpixels in each order, a subpixel filter, forced
# autohinting), and last DejaVu Sans as the only face: the strip shows
# "Contando..." under each.
dejavu_only="dejavu-only"
font_configurations=(
    "hintstyle:const:hintfull"
    "hintstyle:const:hintnone"
    "hinting:bool:false"
    "antialias:bool:false"
    "rgba:const:rgb"
    "rgba:const:vbgr hintstyle:const:hintfull"
    "rgba:const:bgr lcdfilter:const:lcdlight"
    "autohint:bool:true"
    "$dejavu_only"
)

# A font configuration for FONTCONFIG_FILE with DejaVu Sans the only face,
# under the system's own settings.
dejavu_only_fonts() { # FILE
    [[ -f /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf ]] || fail "DejaVu Sans is not installed"
    cat >"$1" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <cachedir>$work/fontconfig-cache</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
</fontconfig>
CONF
    chmod 0644 "$1"
}

# Writes one of font_configurations as a file for FONTCONFIG_FILE: the
# system's configuration with the settings laid over every pattern.
font_configuration() { # FILE CONFIGURATION
    [[ "$2" == "$dejavu_only" ]] && { dejavu_only_fonts "$1"; return; }
    local setting name type value settings=
    for setting in $2; do
        IFS=: read -r name type value <<<"$setting"
        settings+="  <match target=\"pattern\"><edit name=\"$name\" mode=\"assign\"><$type>$value</$type></edit></match>"$'\n'
    done
    cat >"$1" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
$settings</fontconfig>
CONF
    chmod 0644 "$1"
}

# Cuts a sheet into binary PPM files, FOLDER/1.ppm for its first picture and
# so on (the form in which `import -depth 8` writes a grab), and reads its
# list: sets reference_names and reference_sources, one a picture.
cut_sheet() { # SHEET FOLDER
    local sheet=$references_dir/$1 width height source name top=0 crops=()
    reference_names=() reference_sources=()
    [[ -f "$sheet.png" && -f "$sheet.txt" ]] || fail "the reference sheet $sheet is missing"
    while read -r width height source name; do
        [[ -z "$width" || "$width" == \#* ]] && continue
        reference_names+=("$name")
        reference_sources+=("$source")
        crops+=('(' -clone 0 -crop "${width}x${height}+0+${top}" +repage -write "$2/${#reference_names[@]}.ppm" +delete ')')
        top=$((top + height))
    done <"$sheet.txt"
    mkdir -p "$2"
    convert "$sheet.png" -depth 8 "${crops[@]}" null: || fail "cannot cut the reference sheet $sheet"
}

# The picture of a sheet's list with this name (its number, from 1).
reference_number() { # NAME
    local i
    for i in "${!reference_names[@]}"; do
        [[ "${reference_names[i]}" == "$1" ]] && { echo $((i + 1)); return 0; }
    done
    fail "no reference picture named \"$1\""
}

# Makes a sheet from pictures: make_sheet SHEET FOLDER, where FOLDER holds
# list (lines "SOURCE NAME") and 1.ppm, 2.ppm... in its order.
make_sheet() { # SHEET FOLDER
    local sheet=$references_dir/$1 source name size pictures=() i=0
    {
        echo "# WIDTH HEIGHT SOURCE NAME, top to bottom in $1.png (see lib.bash)"
        while read -r source name; do
            i=$((i + 1))
            size=$(head -c 20 "$2/$i.ppm" | sed -n 2p)
            echo "$size $source $name"
            pictures+=("$2/$i.ppm")
        done <"$2/list"
    } >"$sheet.txt"
    convert -background "$padding_colour" "${pictures[@]}" -append -strip \
        -define png:exclude-chunks=date,time -define png:compression-level=9 "$sheet.png" ||
        fail "cannot write $sheet.png"
}

# Whether two PPM files hold the same pixels; else says on standard error
# how many differ.
same_picture() { # PPM PPM
    local difference
    cmp -s "$1" "$2" && return 0
    difference=$(compare -metric AE "$1" "$2" null: 2>&1 || true)
    [[ "$difference" == 0 ]] && return 0
    echo "$difference pixels differ" >&2
    return 1
}
