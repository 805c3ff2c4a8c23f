#!/usr/bin/env bash
# On openbox with a tint2 panel reserving the top of the screen: the strip
# goes round the area below the panel, and the reminder comes above a
# maximised xterm without taking its keyboard.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/desktop.bash"

start_xvfb
in_group openbox openbox
wait_until manager_running 20 "openbox did not start"
start_top_panel
check_crawl
check_reminder
echo "PASS: openbox with a top panel"
