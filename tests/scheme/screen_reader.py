"""Reads the configurator's window through AT-SPI, as a screen reader does.

Waits (bounded) for the program to appear on the accessibility bus, then checks
that every text field and the push button have a non-empty name, that the six
fields carry the names of their labels, that the code field is read-only, and
that the duration frame is a named group. Prints the tree and exits 1 on a fault.
"""
import os
import sys
import time

import pyatspi

EXPECTED_FIELDS = ["дней", "часов", "минут", "секунд", "Код EEPROM", "Коррекция хода"]
GROUP = "Длительность цикла таймера"


def find_window(deadline):
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is None or app.name != "cycle-timer":
                continue
            for j in range(app.childCount):
                window = app.getChildAtIndex(j)
                if window is not None and window.name.startswith("Циклический таймер"):
                    texts = [a for a in walk(window) if a.getRoleName() == "text"]
                    if len(texts) == len(EXPECTED_FIELDS):
                        return window
        time.sleep(0.2)
    return None


def walk(accessible):
    yield accessible
    for i in range(accessible.childCount):
        child = accessible.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def main():
    # Starting the program and its accessibility on a loaded machine; stretched as
    # every wait of the tests is (scripts/lib/wait.sh).
    scale = int(os.environ.get("CYCLE_TIMER_TEST_TIME_SCALE", "1") or 1)
    window = find_window(time.time() + 60 * max(scale, 1))
    if window is None:
        print("the window did not appear on the accessibility bus")
        return 1
    faults = []
    nodes = list(walk(window))
    for node in nodes:
        print(f"{node.getRoleName()}: {node.name!r} {node.description!r}")
    texts = [n for n in nodes if n.getRoleName() == "text"]
    buttons = [n for n in nodes if n.getRoleName() == "push button"]
    for node in texts + buttons:
        if not node.name.strip():
            faults.append(f"a {node.getRoleName()} has no name")
    if sorted(n.name for n in texts) != sorted(EXPECTED_FIELDS):
        faults.append(f"field names {[n.name for n in texts]}, expected {EXPECTED_FIELDS}")
    code = [n for n in texts if n.name == "Код EEPROM"]
    if not code or not code[0].getState().contains(pyatspi.STATE_READ_ONLY):
        faults.append("the code field is not read-only")
    groups = [n for n in nodes if n.getRoleName() == "panel" and n.name == GROUP]
    if not groups:
        faults.append(f"no group named {GROUP!r}")
    for fault in faults:
        print("FAULT:", fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
