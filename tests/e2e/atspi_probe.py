#!/usr/bin/python3
"""Reads segcode through the desktop's accessibility bus (AT-SPI), as a screen reader does, and
toggles segment g through its action. Prints what it found, one "key=value" line each, for e2e.sh
to check: app, role, checked_before, actions, checked_after, output. Exits 1 when the program
or a control cannot be found at all.

Usage: atspi_probe.py APPLICATION-NAME
"""

import sys
import time

import pyatspi

TIMEOUT_S = 10.0


def wait_for(what, timeout=TIMEOUT_S):
    """Returns the first true value of what() within the timeout, or the last value."""
    deadline = time.monotonic() + timeout
    while True:
        value = what()
        if value or time.monotonic() >= deadline:
            return value
        time.sleep(0.05)


def find_application(name):
    for application in pyatspi.Registry.getDesktop(0):
        if application is not None and application.name == name:
            return application
    return None


def find(root, name, role):
    return pyatspi.findDescendant(
        root, lambda node: node is not None and node.name == name and node.getRole() == role)


def is_checked(node):
    # Read afresh from the program each time, not from a cache an event may not have reached.
    node.clearCache()
    return node.getState().contains(pyatspi.STATE_CHECKED)


def text_of(node):
    node.clearCache()
    text = node.queryText()
    return text.getText(0, text.characterCount)


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    application = wait_for(lambda: find_application(sys.argv[1]))
    if application is None:
        print("app=missing")
        return 1
    print("app=found")

    segment = wait_for(lambda: find(application, "segment g", pyatspi.ROLE_CHECK_BOX))
    output = find(application, "输出", pyatspi.ROLE_TEXT)
    if segment is None or output is None:
        print("role=" + ("missing" if segment is None else segment.getRoleName()))
        print("output=" + ("missing" if output is None else text_of(output)))
        return 1
    print("role=" + segment.getRoleName())
    print("checked_before=" + ("yes" if is_checked(segment) else "no"))

    action = segment.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    print("actions=" + ",".join(names))
    if names:
        action.doAction(0)
    print("checked_after=" + ("yes" if wait_for(lambda: is_checked(segment)) else "no"))
    # The output follows on the program's next refresh tick.
    print("output=" + (wait_for(lambda: text_of(output) == "0x7F" and "0x7F") or text_of(output)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
