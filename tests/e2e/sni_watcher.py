#!/usr/bin/python3
"""A StatusNotifierWatcher for the end-to-end tests, and a client that looks
at the items registered with it the way a panel does.

Run as a program, on the session bus named by DBUS_SESSION_BUS_ADDRESS:

    sni_watcher.py [--no-host]

it owns org.kde.StatusNotifierWatcher, keeps the list of registered items
(an item leaves it when its bus name goes away) and prints "ready" once the
name is owned. A host is registered from the start unless --no-host is given;
then one comes with the first RegisterStatusNotifierHost call, as when the
panel starts after the watcher (KDE's watcher runs in kded, the host in
plasmashell). It runs until SIGTERM.

StatusNotifierClient(address) reads the watcher, an item's properties and
its menu (com.canonical.dbusmenu), and activates items and menu entries.
"""

import re
import sys

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

from bus_service import own_name_and_run  # noqa: E402

WATCHER = "org.kde.StatusNotifierWatcher"
WATCHER_PATH = "/StatusNotifierWatcher"
ITEM = "org.kde.StatusNotifierItem"
MENU = "com.canonical.dbusmenu"
PROPERTIES = "org.freedesktop.DBus.Properties"

INTERFACE_XML = f"""
<node>
  <interface name="{WATCHER}">
    <method name="RegisterStatusNotifierItem">
      <arg name="service" type="s" direction="in"/>
    </method>
    <method name="RegisterStatusNotifierHost">
      <arg name="service" type="s" direction="in"/>
    </method>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
    <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
    <signal name="StatusNotifierItemUnregistered"><arg type="s"/></signal>
    <signal name="StatusNotifierHostRegistered"/>
    <signal name="StatusNotifierHostUnregistered"/>
  </interface>
</node>
"""


class Watcher:
    def __init__(self, connection, host):
        self.connection = connection
        self.host = host
        self.items = []  # "bus-name/object-path"
        info = Gio.DBusNodeInfo.new_for_xml(INTERFACE_XML).interfaces[0]
        connection.register_object(WATCHER_PATH, info, self.call, self.get_property, None)
        connection.signal_subscribe("org.freedesktop.DBus", "org.freedesktop.DBus",
                                    "NameOwnerChanged", "/org/freedesktop/DBus", None,
                                    Gio.DBusSignalFlags.NONE, self.name_owner_changed)

    def emit(self, name, args=None):
        self.connection.emit_signal(None, WATCHER_PATH, WATCHER, name, args)

    def call(self, connection, sender, path, interface, method, args, invocation):
        if method == "RegisterStatusNotifierItem":
            (service,) = args.unpack()
            # A path alone names an object of the caller; a bus name, its
            # object at the usual path.
            item = sender + service if service.startswith("/") else service + "/StatusNotifierItem"
            if item not in self.items:
                self.items.append(item)
                self.emit("StatusNotifierItemRegistered", GLib.Variant("(s)", (item,)))
        elif method == "RegisterStatusNotifierHost":
            if not self.host:
                self.host = True
                self.emit("StatusNotifierHostRegistered")
        invocation.return_value(None)

    def get_property(self, connection, sender, path, interface, name):
        if name == "RegisteredStatusNotifierItems":
            return GLib.Variant("as", self.items)
        if name == "IsStatusNotifierHostRegistered":
            return GLib.Variant("b", self.host)
        if name == "ProtocolVersion":
            return GLib.Variant("i", 0)
        return None

    def name_owner_changed(self, connection, sender, path, interface, signal, args):
        name, _old, new = args.unpack()
        if new:
            return
        for item in [i for i in self.items if i.split("/", 1)[0] == name]:
            self.items.remove(item)
            self.emit("StatusNotifierItemUnregistered", GLib.Variant("(s)", (item,)))


def main():
    host = "--no-host" not in sys.argv[1:]
    connection = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    Watcher(connection, host)
    own_name_and_run(connection, WATCHER)


class StatusNotifierClient:
    """Looks at the watcher and its items on the bus at address, as a panel
    does. Calls wait at most timeout seconds for an answer."""

    def __init__(self, address, timeout=5):
        self.timeout_ms = int(timeout * 1000)
        self.connection = Gio.DBusConnection.new_for_address_sync(
            address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
            | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)

    def call(self, service, path, interface, method, args=None, reply="()"):
        result = self.connection.call_sync(service, path, interface, method, args,
                                           GLib.VariantType(reply), Gio.DBusCallFlags.NONE,
                                           self.timeout_ms, None)
        return result.unpack()

    def has_owner(self, name):
        return self.call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                         "NameHasOwner", GLib.Variant("(s)", (name,)), "(b)")[0]

    def items(self):
        """The registered items ("bus-name/path"); none without a watcher."""
        if not self.has_owner(WATCHER):
            return []
        return self.call(WATCHER, WATCHER_PATH, PROPERTIES, "Get",
                         GLib.Variant("(ss)", (WATCHER, "RegisteredStatusNotifierItems")),
                         "(v)")[0]

    def register_host(self, name="org.kde.StatusNotifierHost-e2e"):
        self.call(WATCHER, WATCHER_PATH, WATCHER, "RegisterStatusNotifierHost",
                  GLib.Variant("(s)", (name,)))

    def pid(self, item):
        """The process that serves the item."""
        return self.call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                         "GetConnectionUnixProcessID",
                         GLib.Variant("(s)", (self.split(item)[0],)), "(u)")[0]

    @staticmethod
    def split(item):
        service, _, path = item.partition("/")
        return service, "/" + path

    def properties(self, item):
        """The item's properties: Title, ToolTip, Menu, Status..."""
        service, path = self.split(item)
        return self.call(service, path, PROPERTIES, "GetAll", GLib.Variant("(s)", (ITEM,)),
                         "(a{sv})")[0]

    def activate(self, item):
        """A left click on the item, as the panel tells it."""
        service, path = self.split(item)
        self.call(service, path, ITEM, "Activate", GLib.Variant("(ii)", (0, 0)))

    @staticmethod
    def shown(label):
        """A dbusmenu label as a panel shows it: "__" is one underscore, any
        other "_" only marks the access key that follows."""
        return re.sub(r"__|_", lambda m: "_" if m.group() == "__" else "", label)

    def menu(self, item):
        """The item's menu entries, in order: (id, label as shown)."""
        service, _ = self.split(item)
        path = self.properties(item)["Menu"]
        _revision, (_root, _props, children) = self.call(
            service, path, MENU, "GetLayout", GLib.Variant("(iias)", (0, -1, [])),
            "(u(ia{sv}av))")
        return [(child[0], self.shown(child[1].get("label", ""))) for child in children
                if child[1].get("visible", True) and child[1].get("type") != "separator"]

    def click_menu_entry(self, item, entry_id):
        """Chooses a menu entry, as the panel does when it is clicked."""
        service, _ = self.split(item)
        path = self.properties(item)["Menu"]
        self.call(service, path, MENU, "Event",
                  GLib.Variant("(isvu)", (entry_id, "clicked", GLib.Variant("i", 0), 0)))


if __name__ == "__main__":
    main()
