# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads a running program's accessible objects over AT-SPI, as a screen reader does.

Run by Debian's python3 with its site packages (python3-pyatspi), with the session bus of
the program in DBUS_SESSION_BUS_ADDRESS. Prints JSON on standard output:

  tree APP            one line: every object of APP's windows, depth first, as
                      {"role", "name", "description", "focused", "depth"}
  listen APP SECONDS  one line per name or description change of APP's objects, as
                      {"event", "role", "name", "description"}; "ready" first, once listening
"""

import json
import sys

import pyatspi
from gi.repository import GLib


def application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == name:
            return app
    return None


def describe(accessible, depth):
    return {"role": accessible.getRoleName(), "name": accessible.name or "",
            "description": accessible.description or "",
            "focused": accessible.getState().contains(pyatspi.STATE_FOCUSED), "depth": depth}


def tree(name):
    app = application(name)
    if app is None:
        print(json.dumps(None))
        return
    found = []

    def walk(accessible, depth):
        found.append(describe(accessible, depth))
        for i in range(accessible.childCount):
            child = accessible.getChildAtIndex(i)
            if child is not None:
                walk(child, depth + 1)

    for i in range(app.childCount):
        walk(app.getChildAtIndex(i), 0)
    print(json.dumps(found), flush=True)


def listen(name, seconds):
    def changed(event):
        try:
            if event.host_application is None or event.host_application.name != name:
                return
            line = describe(event.source, 0)
            line["event"] = event.type
            print(json.dumps(line), flush=True)
        except Exception as error:  # an object gone meanwhile: note it and go on
            print(json.dumps({"event": "error", "error": str(error)}), flush=True)

    pyatspi.Registry.registerEventListener(changed, "object:property-change:accessible-name",
                                           "object:property-change:accessible-description")
    GLib.timeout_add(int(seconds * 1000), pyatspi.Registry.stop)
    GLib.idle_add(lambda: print(json.dumps("ready"), flush=True) and False)
    pyatspi.Registry.start()


if __name__ == "__main__":
    if sys.argv[1] == "tree":
        tree(sys.argv[2])
    else:
        listen(sys.argv[2], float(sys.argv[3]))
