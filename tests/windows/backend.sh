#!/usr/bin/env bash
# The real Windows desktop backend under Wine, on a private Xvfb with
# openbox, driven by a test program that answers its boxes by their windows:
# boxes nested three deep, the system's refusals of a timer or a window
# hook, and a change of the regional settings.
#
#   tests/windows/backend.sh vigia_win32_tests.exe
# Needs WINEPREFIX set to a prefix that is ready (scripts/test-windows).
set -euo pipefail
tests=${1:?usage: $0 vigia_win32_tests.exe}
source "$(dirname "$0")/desktop.bash"

start_desktop
wine "$tests"
