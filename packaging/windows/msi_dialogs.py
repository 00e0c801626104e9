#!/usr/bin/python3
"""Gives an MSI the least a package opened by double-click should show: a dialog with a progress
bar while it installs or removes, and one that says how it ended, with a Finish button. wixl
authors no user interface (no Dialog or Control tables), so the tables are written here. A
silent install (msiexec /qn) shows none of them, and the basic one (/qb) only Windows' own
progress bar.

    msi_dialogs.py MSI

Needs Debian's Python with its bindings of libmsi (python3-gi, gir1.2-libmsi-1.0).
"""
import sys

import gi

gi.require_version("Libmsi", "1.0")
from gi.repository import Libmsi  # noqa: E402

# The tables of an installer's user interface, as Windows Installer defines them: each column
# with its type, and the columns of the primary key.
TABLES = {
    "Dialog": (
        [("Dialog", "CHAR(72) NOT NULL"), ("HCentering", "SHORT NOT NULL"),
         ("VCentering", "SHORT NOT NULL"), ("Width", "SHORT NOT NULL"),
         ("Height", "SHORT NOT NULL"), ("Attributes", "LONG"), ("Title", "CHAR(128) LOCALIZABLE"),
         ("Control_First", "CHAR(50) NOT NULL"), ("Control_Default", "CHAR(50)"),
         ("Control_Cancel", "CHAR(50)")],
        ["Dialog"]),
    "Control": (
        [("Dialog_", "CHAR(72) NOT NULL"), ("Control", "CHAR(50) NOT NULL"),
         ("Type", "CHAR(20) NOT NULL"), ("X", "SHORT NOT NULL"), ("Y", "SHORT NOT NULL"),
         ("Width", "SHORT NOT NULL"), ("Height", "SHORT NOT NULL"), ("Attributes", "LONG"),
         ("Property", "CHAR(72)"), ("Text", "LONGCHAR LOCALIZABLE"), ("Control_Next", "CHAR(50)"),
         ("Help", "CHAR(50) LOCALIZABLE")],
        ["Dialog_", "Control"]),
    "ControlEvent": (
        [("Dialog_", "CHAR(72) NOT NULL"), ("Control_", "CHAR(50) NOT NULL"),
         ("Event", "CHAR(50) NOT NULL"), ("Argument", "CHAR(255) NOT NULL"),
         ("Condition", "CHAR(255)"), ("Ordering", "SHORT")],
        ["Dialog_", "Control_", "Event", "Argument", "Condition"]),
    "ControlCondition": (
        [("Dialog_", "CHAR(72) NOT NULL"), ("Control_", "CHAR(50) NOT NULL"),
         ("Action", "CHAR(50) NOT NULL"), ("Condition", "CHAR(255) NOT NULL")],
        ["Dialog_", "Control_", "Action", "Condition"]),
    "EventMapping": (
        [("Dialog_", "CHAR(72) NOT NULL"), ("Control_", "CHAR(50) NOT NULL"),
         ("Event", "CHAR(50) NOT NULL"), ("Attribute", "CHAR(50) NOT NULL")],
        ["Dialog_", "Control_", "Event"]),
    "TextStyle": (
        [("TextStyle", "CHAR(72) NOT NULL"), ("FaceName", "CHAR(32) NOT NULL"),
         ("Size", "SHORT NOT NULL"), ("Color", "LONG"), ("StyleBits", "SHORT")],
        ["TextStyle"]),
}
# The columns of the tables wixl has made that rows are added to.
COLUMNS = {
    "Property": ["Property", "Value"],
    "InstallUISequence": ["Action", "Condition", "Sequence"],
}
COLUMNS.update({table: [name for name, _ in columns] for table, (columns, _) in TABLES.items()})

# Attribute bits: a dialog's, then a control's.
VISIBLE = 1
MODAL = 2
SHOWN = 1
ENABLED = 2
PROGRESS95 = 0x10000

# Each dialog in the middle of the screen (its centre at 50 per cent either way); sizes are in
# installer units, a twelfth of the dialog font's height.
CENTRE = 50
WIDTH = 300
MARGIN = 15
TEXT_WIDTH = WIDTH - 2 * MARGIN
BUTTON_WIDTH = 56
BUTTON_HEIGHT = 17
TITLE = "[ProductName] [ProductVersion] Setup"
REMOVING = 'REMOVE = "ALL"'
NAMED = "[ProductName] [ProductVersion]"

# What each closing dialog says, as it installs and as it removes: sequence number (the outcome
# Windows Installer shows it for), dialog, how Finish ends it, and the two texts.
ENDINGS = [
    (-1, "ExitDialog", "Return",
     NAMED + " is installed in [INSTALLDIR]. Start segcode from the Start menu; segcode-cli "
     "works in any Command Prompt opened from now on.",
     NAMED + " has been removed."),
    (-3, "FatalError", "Exit",
     NAMED + " was not installed: setup ended early because of an error, and nothing has "
     "been changed.",
     NAMED + " was not removed: setup ended early because of an error, and nothing has "
     "been changed."),
]
# Just before the installer starts changing the system.
PROGRESS_SEQUENCE = 1280


def insert(database, table, *rows):
    names = COLUMNS[table]
    query = Libmsi.Query.new(
        database,
        "INSERT INTO `%s` (%s) VALUES (%s)"
        % (table, ", ".join("`%s`" % n for n in names), ", ".join("?" * len(names))),
    )
    for row in rows:
        record = Libmsi.Record.new(len(names))
        for field, value in enumerate(row, start=1):
            if isinstance(value, int):
                record.set_int(field, value)
            elif value is not None:
                record.set_string(field, value)
        query.execute(record)
    query.close()


def run(database, sql):
    query = Libmsi.Query.new(database, sql)
    query.execute(None)
    query.close()


def text_pair(database, dialog, y, height, installing, removing):
    """Two texts in one place: the one that says what setup does, shown by the REMOVE property."""
    insert(
        database,
        "Control",
        (dialog, "Installing", "Text", MARGIN, y, TEXT_WIDTH, height, SHOWN | ENABLED, None,
         installing, None, None),
        (dialog, "Removing", "Text", MARGIN, y, TEXT_WIDTH, height, ENABLED, None, removing,
         None, None),
    )
    insert(
        database,
        "ControlCondition",
        (dialog, "Installing", "Hide", REMOVING),
        (dialog, "Removing", "Show", REMOVING),
    )


def main():
    path = sys.argv[1]
    database = Libmsi.Database.new(path, Libmsi.DbFlags.TRANSACT, None)
    for table, (columns, keys) in TABLES.items():
        run(database, "CREATE TABLE `%s` (%s PRIMARY KEY %s)" % (
            table, ", ".join("`%s` %s" % column for column in columns),
            ", ".join("`%s`" % key for key in keys)))
    # Windows' own dialog font; every control without a style of its own takes it.
    insert(database, "TextStyle", ("Normal", "Tahoma", 8, None, None))
    insert(database, "Property", ("DefaultUIFont", "Normal"))

    # Modeless, so that the installation runs while it shows; the bar follows the progress
    # messages the installer sends.
    progress_height = 70
    insert(database, "Dialog",
           ("ProgressDlg", CENTRE, CENTRE, WIDTH, progress_height, VISIBLE, TITLE, "Progress",
            None, None))
    text_pair(database, "ProgressDlg", MARGIN, 20, "Installing " + NAMED + "...",
              "Removing " + NAMED + "...")
    insert(database, "Control",
           ("ProgressDlg", "Progress", "ProgressBar", MARGIN, 40, TEXT_WIDTH, 12,
            SHOWN | PROGRESS95, None, "Progress", None, None))
    insert(database, "EventMapping", ("ProgressDlg", "Progress", "SetProgress", "Progress"))
    insert(database, "InstallUISequence", ("ProgressDlg", None, PROGRESS_SEQUENCE))

    # Modal: the last thing shown, gone with Finish (or Enter, or Esc).
    ending_height = 100
    button_y = ending_height - MARGIN - BUTTON_HEIGHT
    for sequence, dialog, finish, installed, removed in ENDINGS:
        insert(database, "Dialog",
               (dialog, CENTRE, CENTRE, WIDTH, ending_height, VISIBLE | MODAL, TITLE, "Finish",
                "Finish", "Finish"))
        text_pair(database, dialog, MARGIN, button_y - 2 * MARGIN, installed, removed)
        insert(database, "Control",
               (dialog, "Finish", "PushButton", WIDTH - MARGIN - BUTTON_WIDTH, button_y,
                BUTTON_WIDTH, BUTTON_HEIGHT, SHOWN | ENABLED, None, "&Finish", None, None))
        insert(database, "ControlEvent", (dialog, "Finish", "EndDialog", finish, "1", None))
        insert(database, "InstallUISequence", (dialog, None, sequence))
    database.commit()


if __name__ == "__main__":
    main()
