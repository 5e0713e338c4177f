#!/usr/bin/python3
"""A stand-in desktop notification server for the end-to-end tests.

Run on the session bus named by DBUS_SESSION_BUS_ADDRESS, it owns
org.freedesktop.Notifications, prints "ready" once the name is owned, then
one JSON line per Notify call: app_name, replaces_id, app_icon, summary,
body, actions, the hints' names, expire_timeout and the sender's pid. Every
notification is shown at once and never closed. It runs until SIGTERM.
"""

import json

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

from bus_service import own_name_and_run  # noqa: E402

NAME = "org.freedesktop.Notifications"
PATH = "/org/freedesktop/Notifications"

INTERFACE_XML = f"""
<node>
  <interface name="{NAME}">
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{{sv}}" direction="in"/><arg type="i" direction="in"/>
      <arg type="u" direction="out"/>
    </method>
    <method name="CloseNotification"><arg type="u" direction="in"/></method>
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="GetServerInformation">
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
    </method>
  </interface>
</node>
"""


class Server:
    def __init__(self, connection):
        self.connection = connection
        self.last_id = 0
        info = Gio.DBusNodeInfo.new_for_xml(INTERFACE_XML).interfaces[0]
        connection.register_object(PATH, info, self.call, None, None)

    def sender_pid(self, sender):
        return self.connection.call_sync(
            "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
            "GetConnectionUnixProcessID", GLib.Variant("(s)", (sender,)),
            GLib.VariantType("(u)"), Gio.DBusCallFlags.NONE, 5000, None).unpack()[0]

    def call(self, connection, sender, path, interface, method, args, invocation):
        if method == "Notify":
            app, replaces, icon, summary, body, actions, hints, timeout = args.unpack()
            self.last_id += 1
            print(json.dumps({"app_name": app, "replaces_id": replaces, "app_icon": icon,
                              "summary": summary, "body": body, "actions": actions,
                              "hints": sorted(hints), "expire_timeout": timeout,
                              "pid": self.sender_pid(sender)}), flush=True)
            invocation.return_value(GLib.Variant("(u)", (self.last_id,)))
        elif method == "CloseNotification":
            invocation.return_value(None)
        elif method == "GetCapabilities":
            invocation.return_value(GLib.Variant("(as)", (["body"],)))
        else:
            invocation.return_value(GLib.Variant("(ssss)", ("e2e", "El-Nuvareth tests", "1",
                                                            "1.2")))


def main():
    connection = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    Server(connection)
    own_name_and_run(connection, NAME)


if __name__ == "__main__":
    main()
