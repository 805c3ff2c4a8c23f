#!/usr/bin/env bash
# On sway: the hour's box never takes the keyboard as it opens, and one
# click into it, then Enter, Space or Escape, answers it (click_then_key.bash).
source "$(dirname "$0")/click_then_key.bash"
click_then_key sway
