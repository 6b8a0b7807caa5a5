"""Drives the built program from outside, as a screen reader and a keyboard do.

The program runs in a real window on a virtual desktop (see outside_session.sh). This script
finds its controls through the desktop's accessibility bus (AT-SPI), presses them through their
accessible actions, and types with real key presses sent to the X server.

    screen_reader.py PROGRAM CLI CASE

CASE is one of the functions named in CASES below. Exit status 0 when the case passed.
"""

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


CASES = {case.__name__: case for case in (first_keys_reach_the_new_project,
                                          a_screen_reader_approves_the_report,
                                          the_keyboard_focus_is_shown)}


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
