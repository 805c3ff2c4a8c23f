#!/usr/bin/env bash
# On KWin, nested on a private Xvfb: the hour's box never takes the keyboard
# as it opens, and one click into it, then Enter, Space or Escape, answers
# it (click_then_key.bash). KWin's layer shell has the on-demand keyboard
# mode from KWin 6 (tests/CMakeLists.txt runs this test only there); KWin
# 5.27's has none, so there a box cannot take keys after one click.
source "$(dirname "$0")/click_then_key.bash"
start_kwin_nested() { start_kwin nested; }
click_then_key kwin_nested
