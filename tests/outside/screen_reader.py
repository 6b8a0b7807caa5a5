"""Drives the built program from outside, as a screen reader and a keyboard do.

The program runs in a real window on a virtual desktop (see outside_session.sh). This script
finds its controls through the desktop's accessibility bus (AT-SPI), presses them through their
accessible actions, and types with real key presses sent to the X server.

    screen_reader.py PROGRAM CLI CASE

CASE is one of the functions named in CASES below. Exit status 0 when the case passed.
"""

import glob
import json
import os
import subprocess
import sys
import time

import pyatspi


class Failure(Exception):
    pass


class Program:
    """The running program and what a screen reader sees of it."""

    def __init__(self, program):
        self.process = subprocess.Popen([program], stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        self.app = self._wait(self._find_app, 60, "the program on the accessibility bus")
        self.wait_for("push button", "Start a new project", timeout=60)
        # The window manager gives the new window the keyboard, as a desktop does; a window it
        # has not taken in yet cannot be activated, so this is tried until it can.
        activate = ["xdotool", "search", "--onlyvisible", "--name", "^Kestrova$",
                    "windowactivate", "--sync"]
        try:
            self._wait(lambda: subprocess.run(activate, capture_output=True,
                                              timeout=10).returncode == 0,
                       10, "the window manager to give the window the keyboard")
        except Failure:
            # Some window managers refuse the request; the keyboard focus is then set directly.
            subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Kestrova$",
                            "windowfocus"], capture_output=True, timeout=10)

    def _find_app(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name and "kestrova" in app.name.lower() and app.childCount:
                return app
        return None

    @staticmethod
    def _wait(condition, timeout, what):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            found = condition()
            if found:
                return found
            time.sleep(0.1)
        raise Failure("waited %ss for %s" % (timeout, what))

    def nodes(self):
        """Every showing element of the window, depth first."""
        found = []

        def walk(node, depth):
            if node is None or depth > 60:
                return
            try:
                state = node.getState()
                if not state.contains(pyatspi.STATE_SHOWING):
                    return
                found.append(node)
                children = list(node)
            except Exception:  # an element that went away while it was read
                return
            for child in children:
                walk(child, depth + 1)

        for window in self.app:
            walk(window, 0)
        return found

    def find(self, role, name):
        for node in self.nodes():
            try:
                if node.getRoleName() == role and node.name == name:
                    return node
            except Exception:
                continue
        return None

    def named(self, prefix):
        return next((n for n in self.nodes() if (n.name or "").startswith(prefix)), None)

    def wait_for(self, role, name, timeout=10):
        return self._wait(lambda: self.find(role, name), timeout, "%s %r" % (role, name))

    def scroll_to(self, role, name):
        """Lists make only the rows in view: turns the mouse wheel down until the row is made."""
        for _ in range(40):
            node = self.find(role, name)
            if node is not None:
                return node
            subprocess.run(["xdotool", "mousemove", "640", "400", "click", "5"], check=True)
            time.sleep(0.1)
        raise Failure("scrolled to the end without finding %s %r" % (role, name))

    def wait_until(self, condition, timeout, what):
        return self._wait(condition, timeout, what)

    def press(self, role, name, action=None):
        """Runs the control's action as a screen reader does: the named one, else the first."""
        try:
            node = self.wait_for(role, name, timeout=3)
        except Failure:
            node = self.scroll_to(role, name)
        actions = node.queryAction()
        names = [actions.getName(i) for i in range(actions.nActions)]
        if not names:
            raise Failure("%s %r has no action" % (role, name))
        index = names.index(action) if action in names else 0
        actions.doAction(index)
        return names[index]

    def focus(self, role, name):
        node = self.wait_for(role, name)
        node.queryComponent().grabFocus()
        self._wait(lambda: node.getState().contains(pyatspi.STATE_FOCUSED), 5,
                   "the focus on %s %r" % (role, name))

    @staticmethod
    def text_of(node):
        text = node.queryText()
        return text.getText(0, text.characterCount)

    @staticmethod
    def sensitive(node):
        return node.getState().contains(pyatspi.STATE_SENSITIVE)

    @staticmethod
    def checked(node):
        return node.getState().contains(pyatspi.STATE_CHECKED)

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(30)
        except subprocess.TimeoutExpired:
            self.process.kill()


def type_keys(text):
    """Real key presses, sent to whatever window has the keyboard."""
    subprocess.run(["xdotool", "type", "--delay", "40", text], check=True)


def first_keys_reach_the_new_project(program, cli):
    """What is typed right after "Start a new project" lands in the project's name."""
    del cli
    app = Program(program)
    try:
        app.press("push button", "Start a new project")
        app.wait_for("heading", "New project")
        type_keys("Harbour pedestals")
        field = app.wait_for("text", "Project name")
        app.wait_until(lambda: Program.text_of(field) == "Harbour pedestals", 10,
                       "the typed name in the name field (it reads %r)" % Program.text_of(field))
    finally:
        app.close()


def a_screen_reader_approves_the_report(program, cli):
    """The approval dialog is filled and signed through the accessibility bus alone."""
    data = os.path.join(os.environ["HOME"], "Documents", "Quorvel")
    subprocess.run([cli, "--data-dir", data, "example"], check=True, capture_output=True)
    app = Program(program)
    try:
        app.press("push button", "EX-001 · Pipe rack pedestals (example)")
        app.wait_for("heading", "EX-001 · Pipe rack pedestals (example)")
        app.press("push button", "Summary and export")
        app.wait_for("heading", "Summary and export")
        app.press("push button", "Review report")
        app.wait_for("heading", "Report · version 1")
        app.press("push button", "Approve report")
        app.wait_for("heading", "Approve report version 1")
        app.focus("text", "Signature (type your name)")
        type_keys("A. Engineer")
        box_name = "I have reviewed every finding, photo and reading in this report."
        box = app.wait_for("check box", box_name)
        # A screen reader runs a box's first action: ticked, unticked and ticked again, the
        # box and the dialog's rule must agree each time.
        for _ in range(3):
            was = Program.checked(box)
            used = app.press("check box", box_name)
            app.wait_until(lambda: Program.checked(box) != was, 5,
                           "the box to change on its %r action" % used)
        app.press("push button", "Approve and lock")
        # The toolkit does not tell the bus that a button is disabled: a press that did
        # nothing shows as the dialog staying open.
        app.wait_until(lambda: app.named("Report version 1 approved by"), 120,
                       "the job locked by the approval")
    finally:
        app.close()


def focused(app):
    """The control with the keyboard focus: the innermost of the elements that say so."""
    holding = [n for n in app.nodes() if n.getState().contains(pyatspi.STATE_FOCUSED)]
    return holding[-1] if holding else None


def screenshot(path):
    subprocess.run(["import", "-window", "root", path], check=True)


def pixels_differing(first, second, rect):
    """How many pixels of the rectangle (x, y, width, height) differ between two screenshots."""
    x, y, width, height = rect
    crop = "%dx%d+%d+%d" % (width, height, x, y)
    result = subprocess.run(["compare", "-metric", "AE", "-fuzz", "8%",
                             first + "[" + crop + "]", second + "[" + crop + "]", "null:"],
                            capture_output=True, text=True)
    return int(float(result.stderr.split()[0]))


def the_keyboard_focus_is_shown(program, cli):
    """Each control that Tab reaches on the home screen looks different while it has the focus."""
    del cli
    app = Program(program)
    shots = os.path.join(os.environ["HOME"], "shots")
    os.makedirs(shots)
    try:
        stops = []
        for index in range(6):
            before = focused(app)
            subprocess.run(["xdotool", "key", "Tab"], check=True)
            node = app.wait_until(lambda: (lambda now: now if now is not None and now != before
                                           else None)(focused(app)), 5, "the focus to move on Tab")
            time.sleep(0.4)  # the ring's fade
            path = os.path.join(shots, "%d.png" % index)
            screenshot(path)
            extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            margin = 6
            stops.append((node.getRoleName() + " " + repr(node.name), path,
                          (max(0, extents.x - margin), max(0, extents.y - margin),
                           extents.width + 2 * margin, extents.height + 2 * margin)))
        unseen = []
        for (what, path, rect), (_, next_path, _) in zip(stops, stops[1:]):
            if pixels_differing(path, next_path, rect) < 40:
                unseen.append(what)
        if unseen:
            raise Failure("no focus shown on: " + ", ".join(unseen))
    finally:
        app.close()


def stored_pins(data):
    """The pins of the example job's first site plan as stored, by structure name."""
    path = glob.glob(os.path.join(data, "data", "project_*.json"))[0]
    with open(path, encoding="utf-8") as file:
        job = json.load(file)
    names = {s["id"]: s["name"] for area in job["areas"] for s in area["structures"]}
    return {names.get(pin["structureId"]): (pin["x"], pin["y"])
            for pin in job.get("sitePlans", [{}])[0].get("pins", [])}


def stored_near(data, name, x, y):
    """Waits until the structure's pin is stored within 0.03 of (x, y)."""
    def near():
        pin = stored_pins(data).get(name)
        return pin is not None and abs(pin[0] - x) < 0.03 and abs(pin[1] - y) < 0.03
    try:
        Program._wait(near, 10, "%s stored at (%s, %s)" % (name, x, y))
    except Failure as failure:
        raise Failure("%s; it stands at %r" % (failure, stored_pins(data).get(name))) from None


def mouse_drag(start, end):
    """A real press, a hand's movement in steps, and a release, sent to the X server."""
    subprocess.run(["xdotool", "mousemove", str(start[0]), str(start[1]), "mousedown", "1"],
                   check=True)
    steps = 20
    for step in range(1, steps + 1):
        x = start[0] + (end[0] - start[0]) * step // steps
        y = start[1] + (end[1] - start[1]) * step // steps
        subprocess.run(["xdotool", "mousemove", str(x), str(y)], check=True)
        time.sleep(0.02)
    subprocess.run(["xdotool", "mouseup", "1"], check=True)


def centre(node):
    extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (extents.x + extents.width // 2, extents.y + extents.height // 2)


def the_mouse_places_and_moves_pins(program, cli):
    """On a site plan, a pin dragged with the mouse moves, a structure dragged from the list is
    placed where it is dropped, and a click on a pin opens its structure."""
    data = os.path.join(os.environ["HOME"], "Documents", "Quorvel")
    subprocess.run([cli, "--data-dir", data, "example"], check=True, capture_output=True)
    # A drawing, and the example job given a plan of it with P1 in the middle.
    # (PNG bytes under the name every picture of the data folder has.)
    subprocess.run(["convert", "-size", "800x600", "xc:white", "-stroke", "black", "-fill",
                    "none", "-draw", "rectangle 100,100 700,500",
                    "png:" + os.path.join(data, "photos", "yardplan.jpg")], check=True)
    path = glob.glob(os.path.join(data, "data", "project_*.json"))[0]
    with open(path, encoding="utf-8") as file:
        job = json.load(file)
    p1 = next(s for area in job["areas"] for s in area["structures"] if s["name"] == "P1")
    job["sitePlans"] = [{"id": "yard", "name": "Yard plan", "fileId": "yardplan",
                         "pins": [{"structureId": p1["id"], "x": 0.5, "y": 0.5}]}]
    with open(path, "w", encoding="utf-8") as file:
        json.dump(job, file, ensure_ascii=False)

    app = Program(program)
    try:
        app.press("push button", "EX-001 · Pipe rack pedestals (example)")
        app.wait_for("heading", "EX-001 · Pipe rack pedestals (example)")
        row = None
        for _ in range(40):  # the list makes only the rows in view
            row = next((n for n in app.nodes() if n.getRoleName() == "push button"
                        and (n.name or "").startswith("Yard plan")), None)
            if row is not None:
                break
            subprocess.run(["xdotool", "mousemove", "640", "400", "click", "5"], check=True)
            time.sleep(0.1)
        if row is None:
            raise Failure("no row of the plan: %r" % [
                (n.getRoleName(), n.name) for n in app.nodes() if "Yard" in (n.name or "")])
        row.queryAction().doAction(0)
        app.wait_for("heading", "Yard plan")
        view = app.wait_for("image", "Plan: Yard plan")
        extents = view.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        # The picture fits the view whole, centred; 4:3.
        width = min(extents.width, extents.height * 4 / 3)
        height = width * 3 / 4
        left = extents.x + (extents.width - width) / 2
        top = extents.y + (extents.height - height) / 2

        def at(fx, fy):
            return (int(left + fx * width), int(top + fy * height))

        pin = app.wait_until(lambda: next(
            (n for n in app.nodes() if n.getRoleName() == "push button"
             and (n.name or "").startswith("P1, ")), None), 10, "P1's pin")
        time.sleep(1)  # the page's slide in
        mouse_drag(centre(pin), at(0.3, 0.4))
        stored_near(data, "P1", 0.3, 0.4)

        handle = app.wait_for("image", "Drag P2 onto the plan")
        mouse_drag(centre(handle), at(0.7, 0.6))
        stored_near(data, "P2", 0.7, 0.6)

        x, y = at(0.3, 0.4)
        subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=True)
        app.wait_for("heading", "P1")
    finally:
        app.close()


CASES = {case.__name__: case for case in (first_keys_reach_the_new_project,
                                          a_screen_reader_approves_the_report,
                                          the_keyboard_focus_is_shown,
                                          the_mouse_places_and_moves_pins)}


def main():
    program, cli, case = sys.argv[1:4]
    try:
        CASES[case](program, cli)
    except Failure as failure:
        print("FAIL: %s: %s" % (case, failure), file=sys.stderr)
        return 1
    print("ok: %s" % case)
    return 0


if __name__ == "__main__":
    sys.exit(main())
