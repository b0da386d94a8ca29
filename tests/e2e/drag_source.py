#!/usr/bin/python3
"""A small window that offers files for dragging, as a file manager does.

  drag_source.py LEFT TOP PATH...

Shows an undecorated 120 x 60 window at LEFT, TOP that is an X drag source
for text/uri-list (file:// URIs, percent-encoded UTF-8) of the given paths.
Prints, one line each, as it happens:

  ready WINDOW_ID    the window is mapped
  begin              a drag has started
  action N           the target under the pointer accepts the drop with
                     GdkDragAction N (0: it refuses, or there is none)
  sent               a target fetched the data (Wine does so as soon as the
                     pointer is over one of its windows, before the drop)
  failed REASON      the drop did not take place (GtkDragResult)
  end                the drag is over; the program then ends

Ends by itself after a minute, so that a test that lost track of it leaves
nothing behind.
"""
import os
import sys

import gi

gi.require_version("Gtk", "3.0")
gi.require_version("Gdk", "3.0")
gi.require_version("GdkX11", "3.0")
from gi.repository import Gdk, GdkX11, GLib, Gtk  # noqa: E402,F401  (GdkX11 gives get_xid)

SIZE = (120, 60)


def say(word):
    print(word, flush=True)


def main(argv):
    if len(argv) < 3:
        raise SystemExit(__doc__)
    left, top = int(argv[0]), int(argv[1])
    uris = [GLib.filename_to_uri(os.path.abspath(path), None) for path in argv[2:]]

    # A pop-up window: placed exactly where asked, with or without a window
    # manager.
    window = Gtk.Window(type=Gtk.WindowType.POPUP)
    window.set_default_size(*SIZE)
    window.move(left, top)
    box = Gtk.EventBox()
    box.add(Gtk.Label(label=f"{len(uris)} file(s)"))
    window.add(box)

    box.drag_source_set(Gdk.ModifierType.BUTTON1_MASK, [Gtk.TargetEntry.new("text/uri-list", 0, 0)],
                        Gdk.DragAction.COPY)

    def data_get(_widget, _context, selection, _info, _time):
        selection.set_uris(uris)
        say("sent")

    def drag_end(*_args):
        say("end")
        Gtk.main_quit()

    def drag_begin(_widget, context):
        context.connect("action-changed", lambda _context, action: say(f"action {int(action)}"))
        say("begin")

    box.connect("drag-begin", drag_begin)
    def drag_failed(_widget, _context, result):
        say(f"failed {result.value_nick}")
        return True  # no snap-back animation: end at once

    box.connect("drag-data-get", data_get)
    box.connect("drag-failed", drag_failed)
    box.connect("drag-end", drag_end)
    window.connect("map-event", lambda *_: say(f"ready {window.get_window().get_xid()}"))
    window.connect("destroy", Gtk.main_quit)
    GLib.timeout_add_seconds(60, Gtk.main_quit)
    window.show_all()
    Gtk.main()


if __name__ == "__main__":
    main(sys.argv[1:])
