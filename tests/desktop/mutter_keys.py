#!/usr/bin/python3
"""Presses and releases keys as a keyboard of mutter's own, through its
remote desktop D-Bus API: each line read, "CODE 1" or "CODE 0", presses or
releases the key of that Linux input code, and is answered with "sent" once
mutter has taken it. Prints "ready" once the session has started. A session
lives as long as the connection that made it, so one process sends them all.
"""

import sys

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

SERVICE = "org.gnome.Mutter.RemoteDesktop"
SESSION = SERVICE + ".Session"


def main():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)

    def call(path, interface, method, arguments=None):
        return bus.call_sync(SERVICE, path, interface, method, arguments, None,
                             Gio.DBusCallFlags.NONE, -1, None)

    # mutter registers the service a moment after its Wayland socket appears.
    for _ in range(300):
        try:
            session, = call("/org/gnome/Mutter/RemoteDesktop", SERVICE,
                            "CreateSession").unpack()
            break
        except GLib.Error as error:
            refusal = error.message
            GLib.usleep(100000)
    else:
        sys.exit("mutter offered no remote desktop session: " + refusal)
    call(session, SESSION, "Start")
    print("ready", flush=True)
    for line in sys.stdin:
        code, state = line.split()
        call(session, SESSION, "NotifyKeyboardKeycode",
             GLib.Variant("(ub)", (int(code), state == "1")))
        print("sent", flush=True)


main()
