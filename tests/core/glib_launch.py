#!/usr/bin/python3
"""Loads a desktop entry the way GNOME-family sessions do (GLib's
GDesktopAppInfo) and starts it.

Usage: glib_launch.py ENTRY MARKER
Prints "refused" when GLib will not load the entry. Otherwise starts it, waits
up to 10 s for the program started to write MARKER, and prints what it wrote
(the tests' program writes the path it was started as)."""

import os
import sys
import time

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio  # noqa: E402

entry, marker = sys.argv[1:3]
try:
    info = Gio.DesktopAppInfo.new_from_filename(entry)
except TypeError:  # the constructor returned NULL
    info = None
if info is None:
    sys.stdout.write("refused")
    sys.exit(0)
info.launch([], None)
deadline = time.monotonic() + 10
while not os.path.exists(marker):
    if time.monotonic() > deadline:
        sys.stdout.write("not started")
        sys.exit(0)
    time.sleep(0.01)
with open(marker, "rb") as f:
    sys.stdout.buffer.write(f.read())
