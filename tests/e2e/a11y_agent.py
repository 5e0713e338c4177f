"""Reads the accessibility tree for desktop.py, the way a screen reader does.

Runs on one desktop's buses (its DBUS_SESSION_BUS_ADDRESS and DISPLAY), with
the system Python's pyatspi. Takes one JSON request per line on stdin and
answers one JSON line on stdout:
    {"op": "tree"}  ->  {"result": [application node, ...]}
    {"op": "action", "path": [app, child, ...], "action": "Press"}  ->  {"result": true}
A node: {"name", "role", "path", "states", "extents": [x, y, w, h] (screen),
"text" (objects with text only), "children"}.
"""

import json
import sys

import pyatspi
from gi.repository import GLib

# Fresh answers every time: the program changes under us.
DESKTOP = pyatspi.Registry.getDesktop(0)


def pump():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def node(acc, path, depth=0):
    out = {"name": acc.name or "", "role": acc.getRoleName(), "path": path}
    try:
        out["states"] = sorted(pyatspi.stateToString(s) for s in acc.getState().getStates())
    except Exception:
        out["states"] = []
    try:
        e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        out["extents"] = [e.x, e.y, e.width, e.height]
    except NotImplementedError:
        pass
    try:
        text = acc.queryText()
        out["text"] = text.getText(0, text.characterCount)
    except NotImplementedError:
        pass
    children = []
    if depth < 40:
        for i in range(acc.childCount):
            child = acc.getChildAtIndex(i)
            if child is not None:
                children.append(node(child, path + [i], depth + 1))
    out["children"] = children
    return out


def by_path(path):
    acc = DESKTOP
    for i in path:
        acc = acc.getChildAtIndex(i)
    return acc


def main():
    for line in sys.stdin:
        if not line.strip():
            continue
        try:
            request = json.loads(line)
            pump()
            DESKTOP.clearCache()
            if request["op"] == "tree":
                result = []
                for i in range(DESKTOP.childCount):
                    app = DESKTOP.getChildAtIndex(i)
                    if app is not None:
                        result.append(node(app, [i]))
            elif request["op"] == "action":
                acc = by_path(request["path"])
                actions = acc.queryAction()
                names = [actions.getName(i) for i in range(actions.nActions)]
                if request["action"] not in names:
                    raise ValueError(f"no action {request['action']!r} in {names}")
                result = bool(actions.doAction(names.index(request["action"])))
            else:
                raise ValueError(f"unknown op {request['op']!r}")
            answer = {"result": result}
        except Exception as e:  # reported to the test, which fails with it
            answer = {"error": f"{type(e).__name__}: {e}"}
        sys.stdout.write(json.dumps(answer) + "\n")
        sys.stdout.flush()


if __name__ == "__main__":
    main()
