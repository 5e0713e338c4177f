"""What the end-to-end tests' stand-in D-Bus services share: they own their
bus name, say so, and run until SIGTERM."""

import sys

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402


def own_name_and_run(connection, name, loop=None):
    """Owns name on connection and prints "ready" once it is owned (or says
    on stderr that it is taken, and exits with 1); then runs loop (a new one
    unless given) until SIGTERM or loop.quit()."""
    loop = loop or GLib.MainLoop()

    def lost(*_):
        print(f"{name} is taken", file=sys.stderr, flush=True)
        sys.exit(1)

    Gio.bus_own_name_on_connection(connection, name, Gio.BusNameOwnerFlags.NONE,
                                   lambda *_: print("ready", flush=True), lost)
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, 15, loop.quit)  # SIGTERM
    loop.run()
