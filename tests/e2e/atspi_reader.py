#!/usr/bin/env python3
"""A screen reader's walk through Quillon over the accessibility bus, with the client library
Linux screen readers use (pyatspi). It finds the app, accepts the first start's privacy
policy, reads home, turns its mode switch on and
off, types a domain into the field, presses GO, hears the first page announced, reads SEO
1/4's figures, turns to SEO 3/4 and reads the graph's table, opens the help and closes it:
every step by an accessible interface (EditableText, Action, Table), never by a point on the
screen. Ends with 0 when every check held, 1 with the reason and the tree as the reader found
it otherwise."""
import ctypes
import re
import sys
import time

import pyatspi
from gi.repository import GLib

APP = "Quillon"
DOMAIN = "quillon.example"
# The stand-in's figures of the domain (United States), the headings they stand under.
SEO1_FIGURES = [("SEO RANK", "21.746"), ("SEO VISIBILITY", "1.3568"), ("Keywords", "475"),
                ("Top 10 Keywords", "177"), ("World Visibility", "8.8062")]
HOME_CONTROLS = ["GO", "Bookmarks", "Compare two domains", "Home", "SEO", "Links"]
PAGE_CONTROLS = ["Site menu", "Help", "Next page"]


class Failed(Exception):
    pass


def check(ok, what):
    if not ok:
        raise Failed(what)


def pump():
    """Hands the events that arrived to their listeners."""
    ctx = GLib.MainContext.default()
    while ctx.pending():
        ctx.iteration(False)


def wait_for(what, probe, seconds=10.0):
    """Polls probe until it answers something true, for at most seconds."""
    end = time.monotonic() + seconds
    while True:
        pump()
        try:
            got = probe()
        except GLib.Error:
            got = None  # an object went away while it was read: read again
        if got:
            return got
        if time.monotonic() > end:
            raise Failed(f"{what}: not within {seconds:g} s")
        time.sleep(0.05)


def walk(acc, depth=0):
    """Every object under acc, depth first, in the order the reader meets them."""
    if depth > 12:
        raise Failed("the tree holds itself")
    for child in acc:
        if child is None:
            continue
        yield child
        yield from walk(child, depth + 1)


def texts(root):
    return [a.name for a in walk(root) if a.getRole() == pyatspi.ROLE_LABEL]


def actions(acc):
    try:
        act = acc.queryAction()
    except NotImplementedError:
        return []
    return [act.getName(i) for i in range(act.nActions)]


def controls(root):
    return {a.name: a for a in walk(root) if actions(a)}


def find(root, role, name=None):
    for a in walk(root):
        if a.getRole() == role and (name is None or a.name == name):
            return a
    return None


def press(acc):
    names = [n.lower() for n in actions(acc)]
    check("press" in names, f"{acc.name!r} offers no press action: {names}")
    check(acc.queryAction().doAction(names.index("press")), f"pressing {acc.name!r} failed")


def press_until(what, name, screen, arrived, seconds=10.0):
    """Presses the control called name until arrived() holds, again after 2 s without effect:
    a page sliding in takes no touch before it has settled, as a finger would find."""
    last = [0.0]

    def probe():
        if arrived():
            return True
        if time.monotonic() - last[0] > 2.0:
            c = controls(screen).get(name)
            if c is not None:
                last[0] = time.monotonic()
                press(c)
        return False

    wait_for(what, probe, seconds)


def find_app():
    def probe():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == APP and app.childCount > 0:
                return app
        return None

    return wait_for(f"the application {APP!r} on the accessibility bus", probe, 20)


def dump(acc, out, depth=0):
    try:
        extra = f" ({acc.getRoleName()}) [{','.join(acc.get_interfaces())}] {actions(acc)}"
    except GLib.Error:
        extra = " (gone)"
    out.write("  " * depth + repr(acc.name) + extra + "\n")
    if depth < 12:
        for c in acc:
            if c is not None:
                dump(c, out, depth + 1)


def main():
    announced = []

    def heard(event):
        announced.append(event.any_data if isinstance(event.any_data, str) else event.source.description)

    # Listening before the app starts: a toolkit asks the registry which events are listened
    # for as it joins the bus, and may miss a listener that registers in that moment.
    pyatspi.Registry.registerEventListener(heard, "object:property-change:accessible-description")
    pump()
    if len(sys.argv) > 2 and sys.argv[1] == "--ready":
        with open(sys.argv[2], "w") as ready:
            ready.write("listening\n")

    app = find_app()
    screen = wait_for("the app's window", lambda: app[0] if app.childCount else None)
    try:
        walk_app(screen, announced)
    except (Failed, NotImplementedError) as e:
        # An interface the object does not offer is said by pyatspi without words.
        print(f"reader: {str(e) or 'an interface the object does not offer'}", file=sys.stderr)
        print("reader: the tree as found:", file=sys.stderr)
        dump(app, sys.stderr)
        return 1
    print("reader: the policy, home, SEO 1/4, SEO 3/4's table and the help read and driven over the bus")
    close_window()
    return 0


def walk_app(screen, announced):
    # The first start: the privacy policy, a dialog whose "I agree" lies below the shown part;
    # its press scrolls it in and accepts, as a reader's double tap does.
    policy = wait_for("the privacy policy's dialog", lambda: find(screen, pyatspi.ROLE_DIALOG, "Privacy policy"))
    wait_for("the policy's title", lambda: "MOBILE APP PRIVACY POLICY" in texts(policy), 5)
    agree = wait_for("the policy's control 'I agree'", lambda: controls(policy).get("I agree"), 5)
    press(agree)
    wait_for("home after the policy was accepted",
             lambda: find(screen, pyatspi.ROLE_DIALOG, "Privacy policy") is None, 10)

    # Home: its title, the domain field and the named controls.
    wait_for("home", lambda: "QUILLON" in texts(screen) and "GO" in controls(screen))
    found = controls(screen)
    for name in HOME_CONTROLS:
        check(name in found, f"home has no control {name!r}: {sorted(found)}")
    check(found["GO"].getRole() == pyatspi.ROLE_PUSH_BUTTON, "GO is not a button")
    # A reader presents what shows, where it shows: inside the window.
    window = screen.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    for name in HOME_CONTROLS:
        c = found[name]
        check(c.getState().contains(pyatspi.STATE_SHOWING), f"{name!r} is not showing")
        box = c.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        check(box.width > 0 and box.height > 0 and window.x <= box.x and box.x + box.width <= window.x + window.width
              and window.y <= box.y and box.y + box.height <= window.y + window.height,
              f"{name!r} stands at {box.x},{box.y} {box.width}x{box.height}, outside the window "
              f"{window.x},{window.y} {window.width}x{window.height}")
    mode = found["Compare two domains"]
    check(mode.getRole() == pyatspi.ROLE_CHECK_BOX, "the mode is not a switch")
    check(not mode.getState().contains(pyatspi.STATE_CHECKED), "the mode is on at the start")
    # The switch turns on and off by its action, and says so in its state.
    for on in (True, False):
        press(mode)
        wait_for(f"the mode switch {'on' if on else 'off'}",
                 lambda on=on: mode.getState().contains(pyatspi.STATE_CHECKED) == on, 3)
    field = next((a for a in walk(screen) if "EditableText" in a.get_interfaces()), None)
    check(field is not None, "home has no editable text field")
    check(field.name, "the domain field has no name")

    # The domain typed through the field's editable text, GO pressed.
    field.queryEditableText().setTextContents(DOMAIN)
    wait_for("the typed domain in the field", lambda: field.queryText().getText(0, -1) == DOMAIN, 3)
    press(found["GO"])

    # The first page is announced, and read: the domain and its figures under their headings.
    wait_for("the announcement of SEO 1/4", lambda: "SEO 1/4" in announced, 30)
    # Each figure comes with its call's answer: read until every one stands under its heading.
    misread = []

    def figures_read():
        shown = texts(screen)
        misread[:] = [f"{DOMAIN} is not named"] if DOMAIN not in shown else []
        for heading, figure in SEO1_FIGURES:
            after = shown[shown.index(heading) + 1:] if heading in shown else []
            if after[:1] != [figure]:
                misread.append(f"{heading} reads {after[:1]}, the stand-in's figure is {figure}")
        return not misread

    try:
        wait_for("SEO 1/4's figures", figures_read, 15)
    except Failed as e:
        raise Failed(f"{e}: {'; '.join(misread)}")
    found = controls(screen)
    for name in PAGE_CONTROLS:
        check(name in found, f"SEO 1/4 has no control {name!r}: {sorted(found)}")

    # Two pages on, the history graph reads as a table.
    for page in ("SEO 2/4", "SEO 3/4"):
        press_until(f"{page} announced after Next page", "Next page", screen, lambda p=page: p in announced)
    check(announced[-3:] == ["SEO 1/4", "SEO 2/4", "SEO 3/4"], f"the pages were announced as {announced}")
    table = wait_for("the graph's table on SEO 3/4", lambda: find(screen, pyatspi.ROLE_TABLE))
    read_table(table)

    # The help layer opens over the page and closes by its own control.
    found = controls(screen)
    press(found["Help"])
    layer = wait_for("the help layer", lambda: help_layer(screen))
    wait_for("the help's texts in its layer", lambda: {"VISIBILITY", "DID YOU KNOW?"} <= set(texts(layer)), 5)
    close = wait_for("the help's control 'Close help'", lambda: layer_close(layer), 5)
    press(close)
    wait_for("SEO 3/4 again after the help closed",
             lambda: help_layer(screen) is None and "Next page" in controls(screen), 5)


def read_table(table):
    try:
        t = table.queryTable()
    except NotImplementedError:
        raise Failed(f"the table {table.name!r} offers no Table interface: {table.get_interfaces()}")
    rows, columns = t.nRows, t.nColumns
    headings = [t.getColumnDescription(c) for c in range(columns)]
    check(headings == ["Week", "SEO visibility", "PPC visibility"], f"the table's columns: {headings}")
    check(rows >= 2, f"the table has {rows} rows")
    cells = [[t.getAccessibleAt(r, c).name for c in range(columns)] for r in range(rows)]
    weeks = [row[0] for row in cells]
    check(all(re.fullmatch(r"\d{4}-\d{2}-\d{2}", w) for w in weeks), f"the weeks: {weeks}")
    check(weeks == sorted(weeks) and len(set(weeks)) == rows, f"the weeks are not in order: {weeks}")
    for row in cells:
        for v in row[1:]:
            check(re.fullmatch(r"\d+(\.\d+)?", v), f"a cell that is no figure: {row}")
    # The summary says what the first and the last week hold.
    summary = table.name
    m = re.match(r"SEO visibility (?:rose|fell) from ([\d.]+) to ([\d.]+) over (\d+) weeks", summary) \
        or re.match(r"SEO visibility stayed at ([\d.]+)() over (\d+) weeks", summary)
    check(m, f"the table's summary: {summary!r}")
    first, last, weeks_said = m.group(1), m.group(2) or m.group(1), int(m.group(3))
    check(float(first) == float(cells[0][1]) and float(last) == float(cells[-1][1]),
          f"the summary {summary!r} against the first row {cells[0]} and the last {cells[-1]}")
    check(weeks_said == rows - 1, f"the summary says {weeks_said} weeks over {rows} rows")


def help_layer(screen):
    """The help over the page: a dialog called Help, or else the layer its texts make."""
    dialog = find(screen, pyatspi.ROLE_DIALOG, "Help")
    if dialog is not None:
        return dialog
    return screen if "DID YOU KNOW?" in texts(screen) else None


def layer_close(layer):
    """The help's own close control; in a layer that is no dialog, any control it offers."""
    found = controls(layer)
    if "Close help" in found:
        return found["Close help"]
    if layer.getRole() != pyatspi.ROLE_DIALOG and found:
        return next(iter(found.values()))
    return None


def close_window():
    """Asks the app's window to close as a window manager does (WM_DELETE_WINDOW), so the app
    ends its own way; not a reader's step."""
    x = ctypes.cdll.LoadLibrary("libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XDefaultRootWindow.restype = ctypes.c_ulong
    x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x.XInternAtom.restype = ctypes.c_ulong
    x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                             ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                             ctypes.POINTER(ctypes.c_uint)]
    x.XGetWMProtocols.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                  ctypes.POINTER(ctypes.c_int)]
    x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    x.XFree.argtypes = [ctypes.c_void_p]
    x.XFlush.argtypes = x.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]

    dpy = x.XOpenDisplay(None)
    check(dpy, "no X display to close the window on")
    try:
        root, parent, n = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_uint()
        windows = ctypes.POINTER(ctypes.c_ulong)()
        x.XQueryTree(dpy, x.XDefaultRootWindow(dpy), ctypes.byref(root), ctypes.byref(parent),
                     ctypes.byref(windows), ctypes.byref(n))
        # The display is the test's own: the app's window is the one that takes the request.
        delete = x.XInternAtom(dpy, b"WM_DELETE_WINDOW", 0)
        ours = []
        for i in range(n.value):
            protocols, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_int()
            if x.XGetWMProtocols(dpy, windows[i], ctypes.byref(protocols), ctypes.byref(count)):
                if delete in protocols[:count.value]:
                    ours.append(windows[i])
                x.XFree(protocols)
        if windows:
            x.XFree(windows)
        check(len(ours) == 1, f"{len(ours)} windows to close")
        ev = ClientMessage(type=33, window=ours[0], format=32,  # ClientMessage
                           message_type=x.XInternAtom(dpy, b"WM_PROTOCOLS", 0))
        ev.data[0] = delete
        x.XSendEvent(dpy, ours[0], 0, 0, ctypes.byref(ev))
        x.XFlush(dpy)
    finally:
        x.XCloseDisplay(dpy)


if __name__ == "__main__":
    sys.exit(main())
