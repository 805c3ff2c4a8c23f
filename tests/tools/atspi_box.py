#!/usr/bin/python3
# A screen reader's view of the program's message box, through the
# accessibility bus (pyatspi, as Orca uses it):
#   atspi_box.py [--focused] CAPTION TEXT [SECONDS] [--no-press]
# finds the application "Vigia-pausa" on the desktop and in it an alert
# named CAPTION, within SECONDS (20 unless given); checks that the alert
# shows TEXT as a label, has an OK push button with a "click" action, and a
# notification beside it that says CAPTION and TEXT; then presses OK
# through its action (unless --no-press). With --focused, it also waits for
# the alert to be active and its OK focused (the box has the keyboard).
# A TEXT of the form re:PATTERN is matched as a whole by the regular
# expression PATTERN. Prints what it found; exits 0 when all of it held.
import re
import sys
import time

import pyatspi


def fail(message):
    print("atspi_box: " + message, flush=True)
    sys.exit(1)


def children(accessible):
    return [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]


def find_alert(caption, seconds):
    deadline = time.monotonic() + seconds
    seen = []
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        seen = []
        for app in children(desktop):
            if app is None:
                continue
            try:
                seen.append(app.name)
                if app.name != "Vigia-pausa":
                    continue
                for child in children(app):
                    if child.getRole() == pyatspi.ROLE_ALERT and child.name == caption:
                        return app, child
            except Exception as error:  # an application going away meanwhile
                seen.append("(%s)" % error)
        time.sleep(0.2)
    fail("no alert named %r in an application Vigia-pausa within %s s; applications: %r" % (caption, seconds, seen))


def wait_for_focus(alert, button, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if alert.getState().contains(pyatspi.STATE_ACTIVE) and button.getState().contains(pyatspi.STATE_FOCUSED):
            print("focused: the alert is active and its OK focused", flush=True)
            return
        time.sleep(0.1)
    fail("the alert is not active with its OK focused")


def main():
    arguments = sys.argv[1:]
    focused = "--focused" in arguments
    press = "--no-press" not in arguments
    arguments = [argument for argument in arguments if not argument.startswith("--")]
    caption, text = arguments[0], arguments[1]
    seconds = float(arguments[2]) if len(arguments) > 2 else 20
    app, alert = find_alert(caption, seconds)
    print("found: application %r, alert %r" % (app.name, alert.name), flush=True)
    if app.getRole() != pyatspi.ROLE_APPLICATION:
        fail("the application's role is %s" % app.getRoleName())
    states = alert.getState()
    if not states.contains(pyatspi.STATE_SHOWING):
        fail("the alert is not showing")

    parts = children(alert)
    labels = [part for part in parts if part.getRole() == pyatspi.ROLE_LABEL]
    buttons = [part for part in parts if part.getRole() == pyatspi.ROLE_PUSH_BUTTON]
    if len(labels) != 1 or len(buttons) != 1:
        fail("the alert holds %r" % [(part.getRoleName(), part.name) for part in parts])
    pattern = text[3:] if text.startswith("re:") else re.escape(text)
    label_text = labels[0].queryText().getText(0, -1)
    print("label: %r (name %r)" % (label_text, labels[0].name), flush=True)
    if not re.fullmatch(pattern, label_text) or labels[0].name != label_text:
        fail("the label says %r, not %r" % (label_text, text))
    if labels[0].parent.name != caption:
        fail("the label's parent is %r" % labels[0].parent.name)

    notifications = [child for child in children(app)
                     if child.getRole() == pyatspi.ROLE_NOTIFICATION and child.name == caption + " " + label_text]
    if not notifications or not notifications[0].getState().contains(pyatspi.STATE_SHOWING):
        fail("no notification showing %r beside the alert" % (caption + " " + label_text))

    button = buttons[0]
    if button.name != "OK":
        fail("the button is named %r" % button.name)
    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    print("button: %r, actions %r" % (button.name, names), flush=True)
    if names != ["click"]:
        fail("the button's actions are %r" % names)
    if focused:
        wait_for_focus(alert, button, seconds)
    if not press:
        return
    if not action.doAction(0):
        fail("the button's click was refused")
    print("pressed OK", flush=True)


main()
