#!/usr/bin/env bash
# On xfwm4 with no panel, which keeps windows 8 pixels below the top: the
# strip goes round all the same, and the reminder comes above a maximised
# xterm without taking its keyboard.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/desktop.bash"

start_xvfb
in_group xfwm4 dbus-run-session -- xfwm4 --compositor=off
wait_until manager_running 30 "xfwm4 did not start"
check_crawl
check_reminder
echo "PASS: xfwm4"
