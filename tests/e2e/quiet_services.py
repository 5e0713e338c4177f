#!/usr/bin/python3
"""Stand-ins for the desktop services that ask programs for quiet, for the
end-to-end tests. Run on the session bus named by DBUS_SESSION_BUS_ADDRESS:

    quiet_services.py notifications   a notification server with the Inhibited
                                      property (org.freedesktop.Notifications)
    quiet_services.py freedesktop     a screen saver (org.freedesktop.ScreenSaver)
    quiet_services.py gnome           GNOME's screen saver (org.gnome.ScreenSaver)
    quiet_services.py xfconf          XFCE's settings (org.xfce.Xfconf), holding
                                      xfce4-notifyd's /do-not-disturb
    quiet_services.py logind-locked   logind on the system bus, with one session
    quiet_services.py logind-inactive (the caller's): "on" sets its LockedHint,
                                      or takes its Active away

It prints "ready" once it owns its name. Each line "on" or "off" on its
standard input sets the state, announces it as the real service does
(PropertiesChanged, ActiveChanged or PropertyChanged) and prints "done". It
runs until SIGTERM or the end of its input.
"""

import sys

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

from bus_service import own_name_and_run  # noqa: E402

NOTIFICATIONS = "org.freedesktop.Notifications"
SCREEN_SAVERS = {"freedesktop": "org.freedesktop.ScreenSaver", "gnome": "org.gnome.ScreenSaver"}
XFCONF = "org.xfce.Xfconf"
LOGIN = "org.freedesktop.login1"
SESSION_PATH = "/org/freedesktop/login1/session/e2e"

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


XFCONF_XML = f"""
<node>
  <interface name="{XFCONF}">
    <method name="GetProperty">
      <arg type="s" direction="in"/><arg type="s" direction="in"/>
      <arg type="v" direction="out"/>
    </method>
    <signal name="PropertyChanged"><arg type="s"/><arg type="s"/><arg type="v"/></signal>
  </interface>
</node>
"""

LOGIN_XML = f"""
<node>
  <interface name="{LOGIN}.Manager">
    <method name="GetSessionByPID">
      <arg type="u" direction="in"/><arg type="o" direction="out"/>
    </method>
  </interface>
</node>
"""

SESSION_XML = f"""
<node>
  <interface name="{LOGIN}.Session">
    <property name="LockedHint" type="b" access="read"/>
    <property name="Active" type="b" access="read"/>
  </interface>
</node>
"""


def interface(xml):
    return Gio.DBusNodeInfo.new_for_xml(xml).interfaces[0]


class Logind:
    """logind's manager and one session, which every caller is in."""

    def __init__(self, connection, kind):
        self.connection, self.kind = connection, kind
        self.name = LOGIN
        self.state = {"LockedHint": False, "Active": True}
        connection.register_object("/org/freedesktop/login1", interface(LOGIN_XML), self.call,
                                   None, None)
        connection.register_object(SESSION_PATH, interface(SESSION_XML), None,
                                   self.get_property, None)

    def call(self, connection, sender, path, iface, method, args, invocation):
        invocation.return_value(GLib.Variant("(o)", (SESSION_PATH,)))

    def get_property(self, connection, sender, path, iface, name):
        return GLib.Variant("b", self.state[name])

    def set(self, on):
        name, value = ("LockedHint", on) if self.kind == "logind-locked" else ("Active", not on)
        self.state[name] = value
        self.connection.emit_signal(
            None, SESSION_PATH, "org.freedesktop.DBus.Properties", "PropertiesChanged",
            GLib.Variant("(sa{sv}as)", (f"{LOGIN}.Session", {name: GLib.Variant("b", value)},
                                        [])))
        self.connection.flush_sync(None)


class Xfconf:
    """xfconf with the one property the program asks for."""

    CHANNEL, PROPERTY = "xfce4-notifyd", "/do-not-disturb"

    def __init__(self, connection, kind):
        self.connection, self.name, self.on = connection, XFCONF, False
        connection.register_object("/org/xfce/Xfconf", interface(XFCONF_XML), self.call, None,
                                   None)

    def call(self, connection, sender, path, iface, method, args, invocation):
        if tuple(args.unpack()) == (self.CHANNEL, self.PROPERTY):
            invocation.return_value(GLib.Variant("(v)", (GLib.Variant("b", self.on),)))
        else:
            invocation.return_dbus_error("org.xfce.Xfconf.Error.PropertyNotFound", "no such")

    def set(self, on):
        self.on = on
        self.connection.emit_signal(None, "/org/xfce/Xfconf", XFCONF, "PropertyChanged",
                                    GLib.Variant("(ssv)", (self.CHANNEL, self.PROPERTY,
                                                           GLib.Variant("b", on))))
        self.connection.flush_sync(None)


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
    logind = kind.startswith("logind")
    connection = Gio.bus_get_sync(Gio.BusType.SYSTEM if logind else Gio.BusType.SESSION, None)
    service = (Logind if logind else Xfconf if kind == "xfconf" else Service)(connection, kind)

    def command(channel, condition):
        line = sys.stdin.readline()
        if not line:
            loop.quit()
            return False
        if line.strip() in ("on", "off"):
            service.set(line.strip() == "on")
            print("done", flush=True)
        return True

    GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.PRIORITY_DEFAULT,
                      GLib.IOCondition.IN | GLib.IOCondition.HUP, command)
    own_name_and_run(connection, service.name, loop)


if __name__ == "__main__":
    main()
