"""Drives mutter's pointer through its remote desktop interface on the session bus.

Reads commands from standard input, one a line, and answers each with "ok" once mutter has taken it:
  move DX DY        moves the pointer by (DX, DY) pixels
  press CODE        presses the button with the kernel's code CODE (272 left, 273 right, 274 middle)
  release CODE      releases it
mutter ends a remote desktop session when the connection that made it goes, so one process holds it.
"""
import sys

from gi.repository import Gio, GLib

bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)


def call(path, interface, method, parameters=None):
    return bus.call_sync("org.gnome.Mutter.RemoteDesktop", path, interface, method, parameters, None,
                         Gio.DBusCallFlags.NONE, 10000, None)


session = call("/org/gnome/Mutter/RemoteDesktop", "org.gnome.Mutter.RemoteDesktop", "CreateSession")[0]
SESSION = "org.gnome.Mutter.RemoteDesktop.Session"
call(session, SESSION, "Start")
print("ok", flush=True)
for line in sys.stdin:
    words = line.split()
    if not words:
        continue
    if words[0] == "move":
        call(session, SESSION, "NotifyPointerMotionRelative",
             GLib.Variant("(dd)", (float(words[1]), float(words[2]))))
    elif words[0] in ("press", "release"):
        call(session, SESSION, "NotifyPointerButton", GLib.Variant("(ib)", (int(words[1]), words[0] == "press")))
    else:
        print(f"unknown command: {line.strip()}", file=sys.stderr, flush=True)
        sys.exit(1)
    print("ok", flush=True)
