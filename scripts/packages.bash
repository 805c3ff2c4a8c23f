# What building and running the desktop program needs on Debian, and a way
# to install what of it is missing. Sourced, not run:
#   install_missing PACKAGE...   apt-get update and install, only when needed
#   debian13_packages            the suite's packages by Debian 13's names, one a line

# Building: the compiler; Xlib and RandR for the X11 desktop; fontconfig
# and FreeType for the painter's text, pixman for its compositing; the
# Wayland client library, its protocol code generator, and libxkbcommon for
# the keyboard's layout; libsystemd's D-Bus header for the accessibility bus
# (the library itself is loaded when needed).
build_packages=(
    g++ cmake make pkg-config
    libx11-dev libxrandr-dev
    libfreetype-dev libfontconfig-dev libpixman-1-dev libwayland-dev libwayland-bin libxkbcommon-dev
    libsystemd-dev
)
# Running on a real or a virtual display, with the fonts the strip is laid
# out for, and the tools that look at it and speed its clock up.
desktop_packages=(
    fonts-liberation2 fonts-dejavu-core locales
    xvfb xdotool x11-utils x11-apps x11-xserver-utils imagemagick faketime libfaketime
)
# The tests under Wayland compositors: sway (with swaybar, and swaybg for a
# desktop's ground), kwin_wayland and weston, their XWayland and session bus,
# the terminal typed into (foot), the screenshots (grim), the typing (wtype),
# the description of KWin's fake input, through which a test clicks there,
# and a cursor theme for the pointer's arrow.
wayland_test_packages=(
    sway swaybg foot grim wtype kwin-wayland weston xwayland dbus-daemon plasma-wayland-protocols
    adwaita-icon-theme
)
# What screen readers get: the accessibility bus (at-spi2-core, on a session
# bus), a client of it in Python, and Orca speaking through speech-dispatcher.
accessibility_test_packages=(
    at-spi2-core dbus-daemon python3-pyatspi orca speech-dispatcher
)
# Testing: GoogleTest, a nested X server whose resolution can change, the
# fuzzers' compiler and runtime, and the tools the fault tests use.
test_packages=(
    libgtest-dev libx11-dev xserver-xephyr clang libclang-rt-14-dev util-linux procps strace
)
# The install tests: the validators distributions use, and lintian.
install_test_packages=(desktop-file-utils appstream lintian man-db)
# The tests on real desktops: window managers, a panel, GNOME's compositor
# with XWayland (drawing in software), the session bus they want, the
# terminal the user types in and the tool that maximises it.
desktop_test_packages=(
    openbox tint2 xfwm4 mutter xwayland libgl1-mesa-dri dbus-daemon xterm wmctrl
)
# Packaging: dpkg-shlibdeps works out the Debian package's dependencies,
# and CPack asks file(1) which files are programs.
package_packages=(dpkg-dev file)
# Everything scripts/test needs on this system.
suite_packages=(
    "${build_packages[@]}" "${desktop_packages[@]}" "${test_packages[@]}" "${package_packages[@]}"
    "${install_test_packages[@]}" "${desktop_test_packages[@]}" "${wayland_test_packages[@]}"
    "${accessibility_test_packages[@]}"
)
# What this machine needs to run the Debian 13 leg: debootstrap makes the
# system, ip brings up the loopback of the tests' network namespace.
debian13_leg_packages=(debootstrap iproute2 util-linux)
# The Debian 13 leg (scripts/test-debian13): the same, by the names Debian 13
# gives them, and what only Debian 13 has: labwc.
debian13_packages() {
    local package
    for package in "${suite_packages[@]}"; do
        case $package in
        libclang-rt-*-dev) echo libclang-rt-19-dev ;;
        *) echo "$package" ;;
        esac
    done
    echo labwc
}
# The Windows program: the mingw-w64 cross compilers (the win32 thread model
# for the program, the posix one for its tests), and Wine with the fonts of the system's old faces to run it and its tests.
windows_build_packages=(
    cmake make g++ g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix binutils-mingw-w64-x86-64
    binutils-mingw-w64-i686 g++-mingw-w64-x86-64-win32 g++-mingw-w64-i686-win32
)
# Packaging it: the installer (NSIS) and the portable zip.
windows_package_packages=(nsis zip)
# Testing it under Wine (Python reads executables, shortcuts and zips).
windows_test_packages=(
    wine wine64 fonts-wine googletest xvfb openbox xdotool x11-utils imagemagick libfaketime
    python3 wmctrl
)
# The 32-bit program under the Wine of an i386 chroot (scripts/test-windows-32):
# the chroot is built by debootstrap and run by qemu-user; the desktop is the host's.
windows_32_test_packages=(
    debootstrap qemu-user-static util-linux g++-mingw-w64-i686-posix python3 xvfb openbox xdotool x11-utils
    wmctrl imagemagick
)

install_missing() {
    local package missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    local sudo=()
    ((EUID == 0)) || sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}
