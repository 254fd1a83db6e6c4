"""What a screen reader sees of the running program over AT-SPI: the window, the time label, the eight
picture buttons with their Press actions, and the lap list by its name with a row for each lap.
Presses Start/Stop, Next and Start/Stop through the buttons' actions. Exits with 1 and a message on the
first thing amiss."""
import re
import sys
import time

import pyatspi


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def application():
    for _ in range(100):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "tikmer":
                return app
        time.sleep(0.1)
    fail("no application named tikmer on the accessibility bus")


def actions(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


app = application()
# Roles are compared as AT-SPI's numbers: their names change between versions (AT-SPI 2.56 calls a
# push button "button").
windows = [child for child in app if child is not None and child.getRole() == pyatspi.ROLE_FRAME]
if [window.name for window in windows] != ["Tikmer"]:
    fail(f"windows: {[window.name for window in windows]}")
children = {child.name: child for child in windows[0] if child is not None}

buttons = {"Start/Stop": "Space", "Reset": "R", "Następny": "Enter", "Usuń": "Delete",
           "Wyczyść": "Shift+Delete", "Zapisz": "Ctrl+S", "Minimalizuj": "Ctrl+M", "Zamknij": "Alt+F4"}
for name, key in buttons.items():
    button = children.get(name)
    if button is None or button.getRole() != pyatspi.ROLE_PUSH_BUTTON:
        fail(f"no push button {name!r}: {[(c.getRoleName(), c.name) for c in children.values()]}")
    if "Press" not in actions(button):
        fail(f"{name!r} has no Press action: {actions(button)}")
    binding = button.queryAction().getKeyBinding(actions(button).index("Press"))
    if binding != key:
        fail(f"{name!r} has the key binding {binding!r}, not {key!r}")
labels = [child for child in children.values() if child.getRole() == pyatspi.ROLE_LABEL]
if len(labels) != 1 or not re.fullmatch(r"\d\d:\d\d:\d\d\.\d\d\d", labels[0].name):
    fail(f"time labels: {[label.name for label in labels]}")

laps = children.get("Lista czasów")
if laps is None or laps.getRole() != pyatspi.ROLE_LIST:
    fail(f"no list named 'Lista czasów': {[(c.getRoleName(), c.name) for c in children.values()]}")

for name in ["Start/Stop", "Następny", "Start/Stop"]:
    children[name].queryAction().doAction(0)
    time.sleep(0.3)
rows = [row.name for row in laps]
expected = [r"1, \d\d:\d\d:\d\d\.\d\d\d, Następny", r"2, \d\d:\d\d:\d\d\.\d\d\d, Stop"]
if len(rows) != 2 or not all(re.fullmatch(pattern, row) for pattern, row in zip(expected, rows)):
    fail(f"rows after Start, Next, Stop: {rows}")
for child in windows[0]:
    keys = [child.queryAction().getKeyBinding(i) for i in range(len(actions(child)))]
    print(f"{child.getRoleName()}: {child.name!r} actions={actions(child)} keys={keys}")
print("accessibility: ok")
