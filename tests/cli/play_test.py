#!/usr/bin/python3
"""segcode-cli animate --art --play through the real program on a pseudo-terminal: the bytes it
draws each frame with, that it keeps the step time, that Ctrl+C leaves the terminal as it was,
that off a terminal it draws as --art does, and that a terminal or output that goes away ends in
one error line.

Usage: play_test.py SEGCODE-CLI
"""

import fcntl
import os
import select
import signal
import subprocess
import sys
import termios
import time
import unittest

PROGRAM = sys.argv.pop(1)
UP = b"\x1b[3A"
CLEAR = b"\x1b[K"
# How long a run that should end by itself may take, however busy the machine.
LIMIT_S = 20.0

# The first five frames of a spinner on four digits: segments a, b, c, d and e in turn.
SPINNER = [
    [b" _   _   _   _", b"", b""],
    [b"", b"  |   |   |   |", b""],
    [b"", b"", b"  |   |   |   |"],
    [b"", b"", b" _   _   _   _"],
    [b"", b"", b"|   |   |   |"],
]


def played(frames):
    """What --play writes for frames (lists of rows): each row cleared to its end, and before
    every frame but the first the cursor back up over the one before."""
    out = b""
    for i, rows in enumerate(frames):
        out += (UP if i else b"") + b"".join(row + CLEAR + b"\n" for row in rows)
    return out


def side_by_side(art, count, width):
    """The `count` frames of --art's drawing: groups of three rows with a blank line between
    them, as many frames `width` columns wide and one apart as fill 80 columns."""
    frames = []
    per_line = 81 // (width + 1)
    lines = art.split(b"\n")
    for start in range(0, len(lines) - 1, 4):
        rows = lines[start:start + 3]
        for k in range(min(per_line, count - len(frames))):
            frames.append([row[k * (width + 1):k * (width + 1) + width].rstrip() for row in rows])
    return frames


class Terminal:
    """The program on a pseudo-terminal of 80 columns: its output read from the other side as it
    comes, untranslated (no "\\r\\n" for "\\n") and without echo; standard error a pipe."""

    def __init__(self, arguments, controlling=True, term="xterm"):
        self.master, slave = os.openpty()
        attributes = termios.tcgetattr(slave)
        attributes[1] &= ~termios.OPOST
        attributes[3] &= ~termios.ECHO
        termios.tcsetattr(slave, termios.TCSANOW, attributes)
        fcntl.ioctl(slave, termios.TIOCSWINSZ, b"\x18\x00\x50\x00\x00\x00\x00\x00")
        self.attributes = termios.tcgetattr(self.master)
        # As the terminal's own program, Ctrl+C typed into it interrupts the program.
        owns = (lambda: fcntl.ioctl(0, termios.TIOCSCTTY, 0)) if controlling else None
        self.started = time.monotonic()
        self.process = subprocess.Popen([PROGRAM, *arguments], stdin=slave, stdout=slave,
                                        stderr=subprocess.PIPE, start_new_session=True,
                                        preexec_fn=owns, env={**os.environ, "TERM": term})
        os.close(slave)
        self.out = b""
        # When each read of the output came, and how much had come by then.
        self.reads = []

    def read_until(self, wanted, timeout=LIMIT_S):
        """Reads until the output holds `wanted` bytes or the program's end; False on time-out."""
        deadline = time.monotonic() + timeout
        while len(self.out) < wanted:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.master], [], [], left)[0]:
                return False
            try:
                data = os.read(self.master, 65536)
            except OSError:  # every end of the terminal's other side is closed
                return True
            if not data:
                return True
            self.out += data
            self.reads.append((time.monotonic(), len(self.out)))
        return True

    def finish(self):
        """Reads to the end; returns (exit status, seconds since the start, standard error)."""
        self.read_until(sys.maxsize)
        err = self.process.stderr.read()
        status = self.process.wait(timeout=LIMIT_S)
        took = time.monotonic() - self.started
        self.close()
        return status, took, err

    def arrived(self, size):
        """When the output first held `size` bytes."""
        return next(when for when, count in self.reads if count >= size)

    def close(self):
        if self.master >= 0:
            os.close(self.master)
            self.master = -1


def run_piped(arguments):
    return subprocess.run([PROGRAM, *arguments], stdin=subprocess.DEVNULL, capture_output=True,
                          timeout=LIMIT_S, check=False)


class PlayTest(unittest.TestCase):
    SPIN = ["animate", "--board", "tm1637-4", "--spinner", "--art", "--play"]

    def tearDown(self):
        terminal = getattr(self, "terminal", None)
        if terminal is not None:
            if terminal.process.poll() is None:
                terminal.process.kill()
                terminal.process.wait()
            terminal.close()
            terminal.process.stderr.close()
            self.terminal = None

    def test_frames_are_drawn_over_each_other_at_their_step(self):
        self.terminal = Terminal([*self.SPIN, "--frames", "5", "--step-ms", "40"])
        status, took, err = self.terminal.finish()
        self.assertEqual((status, err), (0, b""))
        self.assertEqual(self.terminal.out, played(SPINNER))
        # Each frame is shown for its step, the last one too: four steps pass before the last
        # frame and five before the end. The frames come as they are drawn, not all at the end,
        # though a busy machine may read the first one late. The upper bound only catches a step
        # far too long.
        first = self.terminal.arrived(len(played(SPINNER[:1])))
        last = self.terminal.arrived(len(played(SPINNER)))
        self.assertGreaterEqual(last - self.terminal.started, 4 * 0.040)
        self.assertGreaterEqual(took, 5 * 0.040)
        self.assertGreaterEqual(last - first, 2 * 0.040, self.terminal.reads)
        self.assertLess(took, 5.0)

    def test_frames_are_those_art_draws_side_by_side(self):
        cases = [
            (["--board", "tm1637-6", "--scroll", "HELLO 42"], 6),
            (["--board", "max7219-8", "--chase", "--rotate"], 8),
            (["--board", "ht16k33-4", "--blink", "12:34", "--frames", "3"], 4),
        ]
        for options, digits in cases:
            with self.subTest(options=options):
                art = run_piped(["animate", *options, "--art"])
                self.assertEqual(art.returncode, 0, art.stderr)
                count = run_piped(["animate", *options]).stdout.count(b"\n")
                frames = side_by_side(art.stdout, count, digits * 4 + 1)
                self.tearDown()
                self.terminal = Terminal(["animate", *options, "--art", "--play", "--step-ms",
                                          "1"])
                status, _, err = self.terminal.finish()
                self.assertEqual((status, err), (0, b""))
                self.assertEqual(self.terminal.out, played(frames))

    def test_off_a_terminal_or_on_a_dumb_one_play_draws_as_art(self):
        for options in (["--spinner", "--frames", "9"], ["--scroll", "HELLO"]):
            with self.subTest(options=options):
                art = run_piped(["animate", "--board", "tm1637-4", *options, "--art"])
                self.assertEqual(art.returncode, 0, art.stderr)
                play = [*options, "--art", "--play", "--step-ms", "1000"]
                piped = run_piped(["animate", "--board", "tm1637-4", *play])
                self.assertEqual((piped.returncode, piped.stderr), (0, b""))
                self.assertEqual(piped.stdout, art.stdout)
                self.tearDown()
                self.terminal = Terminal(["animate", "--board", "tm1637-4", *play], term="dumb")
                status, took, err = self.terminal.finish()
                self.assertEqual((status, err), (0, b""))
                self.assertEqual(self.terminal.out, art.stdout)
                self.assertLess(took, 3.0)

    def test_ctrl_c_leaves_the_terminal_as_it_was(self):
        self.terminal = Terminal([*self.SPIN, "--frames", "1000", "--step-ms", "40"])
        self.assertTrue(self.terminal.read_until(len(played(SPINNER[:3]))))
        os.write(self.terminal.master, b"\x03")
        self.assertTrue(self.terminal.read_until(sys.maxsize, timeout=5.0))
        attributes = termios.tcgetattr(self.terminal.master)
        status, _, err = self.terminal.finish()
        self.assertEqual((status, err), (-signal.SIGINT, b""))
        # The frame drawn last is whole, the cursor at the start of the line under it; no mode of
        # the terminal was changed and the cursor never hidden.
        out = self.terminal.out
        self.assertTrue(out.endswith(CLEAR + b"\n"), out[-40:])
        self.assertEqual(out.count(UP), out.count(b"\n") // 3 - 1)
        self.assertEqual(out.count(b"\n") % 3, 0)
        self.assertNotIn(b"\x1b[?25l", out)
        self.assertEqual(attributes, self.terminal.attributes)

    def test_output_that_goes_away_is_one_error(self):
        # The terminal closed by the other side, under a program that does not own it (one that
        # does is hung up as every program on it is); and no standard output at all, which is no
        # terminal.
        cases = [
            ("the terminal closed", "Input/output error"),
            ("no standard output", "Bad file descriptor"),
        ]
        for name, reason in cases:
            with self.subTest(name):
                arguments = [*self.SPIN, "--frames", "1000", "--step-ms", "20"]
                if name == "no standard output":
                    ran = subprocess.run([PROGRAM, *arguments], stdin=subprocess.DEVNULL,
                                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                         timeout=LIMIT_S, check=False,
                                         preexec_fn=lambda: os.close(1))
                    status, err = ran.returncode, ran.stderr
                else:
                    self.terminal = Terminal(arguments, controlling=False)
                    self.assertTrue(self.terminal.read_until(len(played(SPINNER[:2]))))
                    self.terminal.close()
                    err = self.terminal.process.stderr.read()
                    status = self.terminal.process.wait(timeout=LIMIT_S)
                self.assertEqual(
                    (status, err),
                    (1, f"segcode-cli: cannot write standard output: {reason}\n".encode()))


if __name__ == "__main__":
    unittest.main(verbosity=2)
