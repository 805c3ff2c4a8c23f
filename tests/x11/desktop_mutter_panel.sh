#!/usr/bin/env bash
# On mutter as the X11 window manager with a panel reserving the top of the
# screen: the strip goes round the area below the panel, and the reminder
# comes above a maximised xterm without taking its keyboard.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/desktop.bash"

start_xvfb
in_group mutter dbus-run-session -- mutter --x11 --replace --sm-disable
wait_until manager_running 30 "mutter did not start"
start_top_panel
check_crawl
check_reminder
echo "PASS: mutter with a top panel"
