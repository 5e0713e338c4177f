"""Records accessibility events for desktop.py, as a screen reader hears them.

Runs on one desktop's buses with the system Python's pyatspi, listening for
the event types given as arguments (e.g. object:text-changed). Prints "ready"
once it listens, then one JSON line per event, in the order the bus delivers
them (one program's events in the order it sent them):
    {"type", "role", "name" (of the source), "detail1", "text" (the text
    inserted or deleted, for text changes)}
Runs until killed.
"""

import json
import sys

import pyatspi


def report(event):
    out = {"type": event.type, "role": "", "name": "", "detail1": event.detail1}
    try:
        out["role"] = event.source.getRoleName()
        out["name"] = event.source.name or ""
    except Exception:  # gone already: the type still counts
        pass
    if isinstance(event.any_data, str):
        out["text"] = event.any_data
    sys.stdout.write(json.dumps(out) + "\n")
    sys.stdout.flush()


def main():
    pyatspi.Registry.registerEventListener(report, *sys.argv[1:])
    sys.stdout.write("ready\n")
    sys.stdout.flush()
    pyatspi.Registry.start()


if __name__ == "__main__":
    main()
