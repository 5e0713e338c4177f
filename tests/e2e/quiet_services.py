#!/usr/bin/python3
"""Stand-ins for the desktop services that ask programs for quiet, for the
end-to-end tests. Run on the session bus named by DBUS_SESSION_BUS_ADDRESS:

    quiet_services.py notifications   a notification server with the Inhibited
                                      property (org.freedesktop.Notifications)
    quiet_services.py freedesktop     a screen saver (org.freedesktop.ScreenSaver)
    quiet_services.py gnome           GNOME's screen saver (org.gnome.ScreenSaver)

It prints "ready" once it owns its name. Each line "on" or "off" on its
standard input sets the state (Inhibited, or the screen saver's lock),
announces it as the real service does (PropertiesChanged, or ActiveChanged)
and prints "done". It runs until SIGTERM or the end of its input.
"""

import sys

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

NOTIFICATIONS = "org.freedesktop.Notifications"
SCREEN_SAVERS = {"freedesktop": "org.freedesktop.ScreenSaver", "gnome": "org.gnome.ScreenSaver"}

NOTIFICATIONS_XML = f"""
<node>
  <interface name="{NOTIFICATIONS}">
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="GetServerInformation">
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
    </method>
    <property name="Inhibited" type="b" access="read"/>
  </interface>
</node>
"""

SCREEN_SAVER_XML = """
<node>
  <interface name="{0}">
    <method name="GetActive"><arg type="b" direction="out"/></method>
    <signal name="ActiveChanged"><arg type="b"/></signal>
  </interface>
</node>
"""


class Service:
    def __init__(self, connection, kind):
        self.connection, self.kind, self.on = connection, kind, False
        self.name = NOTIFICATIONS if kind == "notifications" else SCREEN_SAVERS[kind]
        self.path = "/" + self.name.replace(".", "/")
        xml = NOTIFICATIONS_XML if kind == "notifications" else SCREEN_SAVER_XML.format(self.name)
        info = Gio.DBusNodeInfo.new_for_xml(xml).interfaces[0]
        connection.register_object(self.path, info, self.call, self.get_property, None)

    def call(self, connection, sender, path, interface, method, args, invocation):
        if method == "GetActive":
            invocation.return_value(GLib.Variant("(b)", (self.on,)))
        elif method == "GetCapabilities":
            invocation.return_value(GLib.Variant("(as)", (["body"],)))
        elif method == "GetServerInformation":
            invocation.return_value(GLib.Variant("(ssss)", ("stand-in", "e2e", "1", "1.2")))

    def get_property(self, connection, sender, path, interface, name):
        return GLib.Variant("b", self.on) if name == "Inhibited" else None

    def set(self, on):
        self.on = on
        if self.kind == "notifications":
            self.connection.emit_signal(
                None, self.path, "org.freedesktop.DBus.Properties", "PropertiesChanged",
                GLib.Variant("(sa{sv}as)", (NOTIFICATIONS, {"Inhibited": GLib.Variant("b", on)},
                                            [])))
        else:
            self.connection.emit_signal(None, self.path, self.name, "ActiveChanged",
                                        GLib.Variant("(b)", (on,)))
        self.connection.flush_sync(None)


def main():
    kind = sys.argv[1]
    loop = GLib.MainLoop()
    connection = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    service = Service(connection, kind)

    def command(channel, condition):
        line = sys.stdin.readline()
        if not line:
            loop.quit()
            return False
        if line.strip() in ("on", "off"):
            service.set(line.strip() == "on")
            print("done", flush=True)
        return True

    def lost(*_):
        print(f"{service.name} is taken", file=sys.stderr, flush=True)
        sys.exit(1)

    Gio.bus_own_name_on_connection(connection, service.name, Gio.BusNameOwnerFlags.NONE,
                                   lambda *_: print("ready", flush=True), lost)
    GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.PRIORITY_DEFAULT,
                      GLib.IOCondition.IN | GLib.IOCondition.HUP, command)
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, 15, loop.quit)  # SIGTERM
    loop.run()


if __name__ == "__main__":
    main()
