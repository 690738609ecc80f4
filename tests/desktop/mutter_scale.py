#!/usr/bin/python3
"""Sets the scale of mutter's one monitor to SCALE, for as long as mutter
runs, through its display configuration D-Bus API, keeping the monitor's
current mode. Fails, saying why, when mutter does not offer that scale for
the mode.
"""

import sys

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

SERVICE = "org.gnome.Mutter.DisplayConfig"
PATH = "/org/gnome/Mutter/DisplayConfig"
TEMPORARY = 1


def main():
    scale = float(sys.argv[1])
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)

    def call(method, arguments=None):
        return bus.call_sync(SERVICE, PATH, SERVICE, method, arguments, None,
                             Gio.DBusCallFlags.NONE, -1, None)

    serial, monitors, _, _ = call("GetCurrentState").unpack()
    (connector, _, _, _), modes, _ = monitors[0]
    current = [mode for mode in modes if mode[6].get("is-current")]
    if not current:
        sys.exit("mutter's monitor %s has no current mode" % connector)
    mode_id, _, _, _, _, scales, _ = current[0]
    if scale not in scales:
        sys.exit("mutter offers the scales %s for %s, not %s" % (scales, mode_id, scale))
    config = GLib.Variant("(uua(iiduba(ssa{sv}))a{sv})", (
        serial, TEMPORARY, [(0, 0, scale, 0, True, [(connector, mode_id, {})])], {}))
    call("ApplyMonitorsConfig", config)


if __name__ == "__main__":
    main()
