#!/usr/bin/env bash
# In GNOME's Wayland session (mutter headless), the program on its XWayland
# display: the strip goes round, and the reminder comes above a maximised
# xterm without taking its keyboard.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/desktop.bash"

start_wayland_session
check_crawl
check_reminder
echo "PASS: mutter's Wayland session"
