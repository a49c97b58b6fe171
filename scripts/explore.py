#!/usr/bin/env python3
"""Explores every edition by taps, as a new user would, and reports what a
person would meet: the screen checks' findings (the app's "survey" line),
dead taps, an app that ends, and what of a user is left after log-off.

    scripts/explore.py --build build                     # every bundle
    scripts/explore.py --build build --bundle bundle-gorlo

For each bundle under tools/devserver/demo/ (the onboarding bundle against
its own demo) it starts the development server, then zu-app on a fresh home,
signed out and once for each account of the edition, and walks breadth
first what a person can tap, to a depth of --depth taps from the first
screen: each row, tile, tab, segment, bar button, titled button and the side
menu that the app's survey lists. A screen seen before (same controller and
title) is not walked again. It never taps log-off, delete or remove while
walking; each signed-in walk ends with the log-off, and the screen after it
is walked as a signed-out person.

Each finding is one line, "bundle | account | road | check | what", on
standard output and in OUT/findings.txt; the picture of each screen reached
is in OUT/<bundle>/, which pictures.txt there names with the screen and
its road. A finding the allow-list names (explore_allowed.txt
beside this script) is left out of the count; with --fail-on-findings the
exit status is 1 when any other remains. Every app run and step is bounded
in time, so the explorer ends whatever the app does.
"""

import argparse
import collections
import concurrent.futures
import dataclasses
import os
import pathlib
import queue
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

ROOT = pathlib.Path(__file__).resolve().parent.parent
DEMO = "tools/devserver/demo"

# The sign-in lines of each account, from the first screen. The walk of an
# account starts on the screen they end on.
def _form(user, password, before=()):
    return [*before, "tap field 1", f'type "{user}"', "tap field 2", f'type "{password}\\n"', "wait 1s"]


_SETTINGS_TAB = ['tab "Settings"', 'tap "Sign in"', 'wait "Password"']
_SETTINGS_BUTTON = ['tap "Settings"', 'wait "Sign in"', 'tap "Sign in"', 'wait "Password"']
_INSTELLINGEN_TAB = ['tab "Instellingen"', 'tap "Sign in"']

# bundle: (demo folder, {account: sign-in lines})
EDITIONS = {
    "bundle": (DEMO, {"demo": _form("demo", "demo-password"), "newcomer": _form("newcomer", "change-me")}),
    "bundle-tabs": (DEMO, {"demo": _form("demo", "demo-password")}),
    "bundle-onboarding": ("tools/devserver/demo-onboarding", {
        "demo@example.org": ["tap field 1", 'type "demo@example.org"', "tap field 2", 'type "demo-password"',
                             'tap "Sign in"', "wait 1s"]}),
    "bundle-calvio": (DEMO, {"consultant": _form("consultant", "consultant-password", _SETTINGS_TAB)}),
    "bundle-pendra": (DEMO, {"booker": _form("booker", "booker-password", _SETTINGS_TAB)}),
    "bundle-astrel": (DEMO, {"booker": _form("booker", "booker-password", _SETTINGS_TAB)}),
    "bundle-quenta": (DEMO, {"booker": _form("booker", "booker-password", _SETTINGS_BUTTON)}),
    "bundle-ovu": (DEMO, {role: _form(role, "ovu-password", _SETTINGS_BUTTON)
                          for role in ("ovu-customer", "ovu-factory", "ovu-transporter")}),
    "bundle-solvik": (DEMO, {"lid": _form("lid", "lid-password", _INSTELLINGEN_TAB),
                             "trainer": _form("trainer", "trainer-password", _INSTELLINGEN_TAB)}),
    "bundle-brisko": (DEMO, {"lid": _form("lid", "lid-password", _INSTELLINGEN_TAB),
                             "trainer": _form("trainer", "trainer-password", _INSTELLINGEN_TAB)}),
    "bundle-ostra": (DEMO, {"ostra-company": _form("ostra-company", "ostra-password"),
                            "ostra-employee": _form("ostra-employee", "ostra-password")}),
    "bundle-vamo": (DEMO, {"vamo": _form("vamo", "vamo-password")}),
    "bundle-nebri": (DEMO, {"nebri": _form("nebri", "nebri-password")}),
    "bundle-prasko": (DEMO, {"prasko": _form("prasko", "prasko-password")}),
    "bundle-rally": (DEMO, {"rally": _form("rally", "rally-password")}),
    "bundle-gorlo": (DEMO, {}),
    "bundle-welmar": (DEMO, {}),
    "bundle-merivo": (DEMO, {}),
    "bundle-workforce": (DEMO, {"employee": _form("employee", "employee-password")}),
}

SIGNED_OUT = "signed out"
AFTER_LOG_OFF = "after log-off"

# What the walk never taps: it would end the session or lose data.
DANGEROUS = re.compile(r"\b(log ?off|log ?out|sign ?out|uitloggen|afmelden|delete|remove|verwijder\w*|wissen)\b",
                       re.IGNORECASE)
LOG_OFF = re.compile(r"\b(log ?off|log ?out|sign ?out|uitloggen|afmelden)\b", re.IGNORECASE)
# An alert's answer that leaves things as they were; and one that confirms.
CANCEL = re.compile(r"^(cancel|no|nee|annuleren|close|sluiten|ok|not now|later)$", re.IGNORECASE)
CONFIRM = re.compile(r"^(yes|ja|ok|log ?off|log ?out|sign ?out|uitloggen|afmelden)$", re.IGNORECASE)


@dataclasses.dataclass
class Item:
    number: int
    kind: str
    label: str

    @property
    def name(self):
        return f"{self.kind} \"{self.label}\""


@dataclasses.dataclass
class Screen:
    """What one step of the app printed: its screen as text and its survey."""
    identity: str = ""
    alert: str = None
    back: bool = False
    side_menu: bool = False
    selected: dict = dataclasses.field(default_factory=dict)  # "tab" or "segment": its title
    items: list = dataclasses.field(default_factory=list)
    findings: list = dataclasses.field(default_factory=list)  # (check, what)
    text: str = ""
    errors: list = dataclasses.field(default_factory=list)

    @property
    def key(self):
        return self.identity + (f" alert {self.alert}" if self.alert is not None else "")

    def find(self, item):
        """The item of this screen that is `item` of an earlier survey."""
        same = [i for i in self.items if i.kind == item.kind and i.label == item.label]
        if not same:
            # A row whose count changed (its unread badge) keeps its place.
            same = [i for i in self.items if i.kind == item.kind and i.number == item.number
                    and i.label.split(" ")[0] == item.label.split(" ")[0]]
        if not same:
            return None
        at_number = [i for i in same if i.number == item.number]
        return (at_number or same)[0]


def _unquote(text):
    text = text.strip()
    if len(text) >= 2 and text[0] == '"' and text[-1] == '"':
        text = text[1:-1]
    return re.sub(r'\\(.)', r'\1', text)


def parse_step(lines):
    """A Screen from the lines one action and its survey printed."""
    screen = Screen()
    text = []
    in_survey = False
    for line in lines:
        if line.startswith("> survey"):
            in_survey = True
            continue
        if line.startswith("error: "):
            screen.errors.append(line)
            continue
        if not line.startswith("survey: "):
            if not in_survey and not line.startswith("> ") and not line.startswith(("picture: ", "layout: ",
                                                                                    "faint: ")):
                text.append(line)
            continue
        body = line[len("survey: "):]
        word, _, rest = body.partition(" ")
        if word == "screen":
            screen.identity = rest
        elif word == "alert":
            screen.alert = _unquote(rest)
        elif word == "back":
            screen.back = True
        elif word == "side":
            screen.side_menu = True
        elif word == "selected":
            kind, _, title = rest.partition(" ")
            screen.selected[kind] = _unquote(title)
        elif word == "item":
            number, kind, label = rest.split(" ", 2)
            screen.items.append(Item(int(number), kind, _unquote(label)))
        elif word == "finding":
            check, _, what = rest.partition(": ")
            screen.findings.append((check, what))
    screen.text = "\n".join(line for line in text if line.strip())
    return screen


def is_dead_tap(before, after, requests_before, requests_after):
    """A tap that changed nothing a person or the server sees: the same
    screen, the same texts, no alert, no request."""
    return (before.key == after.key and before.text == after.text and requests_before == requests_after
            and not after.errors)


def texts_of(screen):
    """What a screen shows of someone: its identity, its rows' and tiles'
    texts (without their place) and its buttons and tabs (a menu's tiles)."""
    seen = {screen.identity}
    for item in screen.items:
        label = None
        if item.kind in ("row", "tile"):
            label = item.label.split(" ", 1)[1] if " " in item.label else ""
        elif item.kind in ("button", "tab"):
            label = item.label
        # An unread count comes and goes with reading: the row stays the same.
        label = " | ".join(part for part in (label or "").split(" | ") if not part.isdigit())
        if label:
            seen.add(label)
    return seen


def left_after_log_off(signed_in, after_log_off, pristine):
    """What the walk after log-off reaches that only the signed-in user had:
    seen signed in and after log-off, never by a device that never signed in."""
    return sorted((signed_in & after_log_off) - pristine)


@dataclasses.dataclass
class Finding:
    bundle: str
    account: str
    road: str
    check: str
    what: str

    def line(self):
        # "|" parts the fields: a row's texts go apart by "/" in them.
        fields = (self.bundle, self.account, self.road or "(first screen)", self.check, self.what)
        return " | ".join(field.replace(" | ", " / ") for field in fields)


def read_allow_list(path):
    """(check, bundle or *, text found in the road or in what was seen,
    reason) of each line;
    '#' starts a comment line."""
    allowed = []
    if not path.exists():
        return allowed
    for line in path.read_text().splitlines():
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        parts = [part.strip() for part in line.split("|")]
        if len(parts) != 4 or not all(parts):
            raise SystemExit(f"{path}: not 'check | bundle | text | reason': {line}")
        allowed.append(tuple(parts))
    return allowed


def is_allowed(finding, allowed):
    # The road and what was seen, as the report writes them, so that a line
    # can name a whole list ("button "Timeline" > row") or one text.
    seen = f"{finding.road} > {finding.what}".replace(" | ", " / ")
    return any(check == finding.check and bundle in ("*", finding.bundle) and text in seen
               for check, bundle, text, _ in allowed)


# The apps and servers running, ended with the explorer however it ends.
_RUNNING = set()


def _end_running(*_):
    for process in list(_RUNNING):
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
    raise SystemExit(1)


class AppRun:
    """One zu-app process driven line by line on standard input, against a
    running server; each step bounded by `step_seconds`."""

    def __init__(self, build, bundle, port, home, step_seconds):
        self.step_seconds = step_seconds
        env = dict(os.environ, ZU_HOME=str(home), ZU_BUNDLE=str(ROOT / DEMO / bundle))
        self.stderr = tempfile.TemporaryFile()
        self.process = subprocess.Popen(
            [str(build / "src/app/zu-app/zu-app"), "--server", f"127.0.0.1:{port}", "--skip-idle-time"],
            cwd=ROOT, env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.stderr, text=True,
            start_new_session=True)
        _RUNNING.add(self.process)
        self.lines = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()
        self.ended = False
        self.timed_out = False

    def _read(self):
        for line in self.process.stdout:
            self.lines.put(line.rstrip("\n"))
        self.lines.put(None)

    def step(self, action):
        """Does the action, then surveys; the Screen, or None when the app
        ended or did not answer in time."""
        if self.ended:
            return None
        try:
            self.process.stdin.write((action + "\n" if action else "") + "survey\n")
            self.process.stdin.flush()
        except (BrokenPipeError, OSError):
            self.ended = True
            return None
        lines = []
        deadline = time.monotonic() + self.step_seconds
        while True:
            try:
                line = self.lines.get(timeout=max(0.01, deadline - time.monotonic()))
            except queue.Empty:
                self.ended = True
                self.timed_out = True
                return None
            if line is None:
                self.ended = True
                return None
            if line == "survey: end":
                return parse_step(lines)
            lines.append(line)

    def device_log_failure(self):
        """The app's own word that it threw, from its device log."""
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            pass
        self.stderr.seek(0)
        log = self.stderr.read().decode("utf-8", "replace")
        for line in log.splitlines():
            if line.startswith("zu-app: ") or "terminate called" in line or "AddressSanitizer" in line:
                return line.strip()
        return None

    def stop(self):
        if self.process.poll() is None:
            try:
                os.killpg(self.process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        self.process.wait()
        _RUNNING.discard(self.process)
        self.stderr.close()


class Server:
    """The development server on a port of the system's choice."""

    def __init__(self, build, demo, folder):
        port_file = folder / "port"
        self.process = subprocess.Popen(
            [str(build / "tools/devserver/server/zu-devserver"), "--key", "demo-key", "--demo", str(ROOT / demo),
             "--port", "0", "--port-file", str(port_file)],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        _RUNNING.add(self.process)
        deadline = time.monotonic() + 20
        while not port_file.exists():
            if self.process.poll() is not None or time.monotonic() > deadline:
                self.stop()
                raise RuntimeError(f"the development server did not start on {demo}")
            time.sleep(0.02)
        self.port = int(port_file.read_text().strip())

    def requests(self):
        """How many requests the server has received."""
        request = urllib.request.Request(f"http://127.0.0.1:{self.port}/control/received",
                                         headers={"X-Zu-Control": "1"})
        with urllib.request.urlopen(request, timeout=10) as reply:
            return reply.read().count(b"\n")

    def stop(self):
        if self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGKILL)
        self.process.wait()
        _RUNNING.discard(self.process)


class Walk:
    """The walks of one account of one bundle: signed in (or signed out),
    then, signed in, the log-off and the walk after it."""

    def __init__(self, options, bundle, account, sign_in, pictures):
        self.options = options
        self.bundle = bundle
        self.account = account
        self.sign_in = sign_in
        self.pictures = pictures
        self.findings = []
        self.seen = {}  # walk name -> set of texts
        self.notes = []
        self.app = None
        self.pictured = 0
        self.starts = 0
        self.side_menus = set()
        self.pictured_roads = []
        self.taps = 0
        self.deadline = time.monotonic() + options.run_seconds

    def report(self, road, check, what, walk):
        account = self.account if walk != AFTER_LOG_OFF else f"{self.account}, {AFTER_LOG_OFF}"
        self.findings.append(Finding(self.bundle, account, " > ".join(road), check, what))

    # --- the app ------------------------------------------------------------

    def start(self, start_road):
        """A fresh app on a fresh home, led along the start road; its screen,
        or None."""
        self.starts += 1
        if self.options.verbose:
            print(f"{self.bundle} | {self.account} | start along {[getattr(i, 'name', i) for i in start_road]}",
                  file=sys.stderr)
        self.stop_app()
        home = pathlib.Path(tempfile.mkdtemp(prefix="zu-explore-", dir=self.folder))
        self.app = AppRun(self.options.build, self.bundle, self.server.port, home, self.options.step_seconds)
        screen = self.app.step(None)
        for line in start_road:
            if screen is None:
                break
            screen = self.app.step(line) if isinstance(line, str) else self.tap(screen, line)
        return screen

    def stop_app(self):
        if self.app:
            self.app.stop()
            self.app = None

    def tap(self, screen, item):
        found = screen.find(item)
        if not found:
            return None
        return self.app.step(f"tap item {found.number}")

    def ended(self, road, walk):
        """Tells that the app ended or stopped answering."""
        failure = self.app.device_log_failure() if self.app else None
        if self.app and self.app.timed_out:
            self.report(road, "app-ends", "the app did not answer within "
                        f"{self.options.step_seconds:.0f} s", walk)
        else:
            self.report(road, "app-ends", failure or "the app ended", walk)

    # --- walking --------------------------------------------------------------

    def look(self, screen, road, walk):
        """Records a screen seen for the first time: its picture, its findings."""
        self.pictured += 1
        if screen.side_menu:
            self.side_menus.add(screen.key)
        name = re.sub(r"[^A-Za-z0-9]+", "-", f"{self.account}-{walk}").strip("-")
        path = self.pictures / f"{name}-{self.pictured:03d}.png"
        self.app.step(f'picture "{path}"')
        self.pictured_roads.append(f"{path.name} | {screen.key} | {' > '.join(road) or '(first screen)'}")
        for check, what in screen.findings:
            self.report(road, check, what, walk)
        return path

    def walk(self, start_road, walk):
        """Breadth first from the start road's screen; the texts seen."""
        seen_texts = set()
        screen = self.start(start_road)
        if screen is None:
            self.ended(["(start)"], walk)
            return seen_texts, {}
        # Each screen's road, depth, survey and the screens along its road.
        nodes = {screen.key: ([], 0, screen, [screen.key])}
        order = collections.deque([screen.key])
        self.look(screen, [], walk)
        seen_texts |= texts_of(screen)
        current = screen
        while order:
            key = order.popleft()
            road, depth, node, chain = nodes[key]
            if depth >= self.options.depth:
                continue
            for item in node.items:
                if time.monotonic() > self.deadline:
                    self.notes.append(f"{self.bundle} | {self.account} | {walk}: the walk stopped at its "
                                      f"{self.options.run_seconds:.0f} s, {len(nodes)} screens seen")
                    return seen_texts, nodes
                if DANGEROUS.search(item.label):
                    continue
                names = [i.name for i in road]
                if current is None or current.key != key:
                    current = self.reach(current, start_road, road, chain)
                    if current is None or current.key != key:
                        if current is None and self.app and self.app.ended:
                            self.ended(names or ["(start)"], walk)
                        current = None
                        break
                target = current.find(item)
                if not target:
                    continue
                self.taps += 1
                after = self.app.step(f"tap item {target.number}")
                tapped = road + [item]
                if after is None:
                    self.ended([i.name for i in tapped], walk)
                    current = None
                    continue
                if self.options.verbose:
                    print(f"{self.bundle} | {self.account} | {walk} | {' > '.join(i.name for i in tapped)} -> "
                          f"{after.key} {after.errors or ''}", file=sys.stderr)
                if after.errors:
                    current = after
                    continue
                if self.is_dead(current, after, target):
                    self.report([i.name for i in tapped], "dead-tap", f"tapping {item.name} changed nothing", walk)
                if after.key not in nodes:
                    nodes[after.key] = (tapped, depth + 1, after, chain + [after.key])
                    order.append(after.key)
                    self.look(after, [i.name for i in tapped], walk)
                    seen_texts |= texts_of(after)
                elif after.text != current.text:
                    # The same screen showing something new: a banner, a mark.
                    for check, what in after.findings:
                        self.report([i.name for i in tapped], check, what, walk)
                current = self.come_back(current, after, item, key)
        return seen_texts, nodes

    def reach(self, current, start_road, road, chain):
        """Leads the app along the road to its last screen: from a screen on
        the road, reached by back, an alert's cancel or the road's last tab,
        else from a fresh start. The screen then."""
        tabs = [item.label for item in road if item.kind == "tab"]
        by_menu = any(key in self.side_menus for key in chain)
        for _ in range(8):
            if current is None or current.key in chain or current.errors:
                break
            line = self.way_back(current, tabs[-1] if tabs else None, by_menu)
            if line is None:
                break
            current = self.app.step(line)
        if current is not None and current.key in chain and not current.errors:
            for item in road[len(chain) - 1 - chain[::-1].index(current.key):]:
                current = self.tap(current, item)
                if current is None or current.errors:
                    break
            if current is not None and current.key == chain[-1] and not current.errors:
                return current
        return self.start(start_road + road)

    @staticmethod
    def way_back(screen, tab, by_menu=False):
        """The line that leaves the screen the way a person goes back: an
        alert's cancel, the back button, the side menu (when the road went
        through it), the road's tab."""
        if screen.alert is not None:
            cancel = [i for i in screen.items if i.kind == "button" and CANCEL.match(i.label)]
            return f"tap item {cancel[0].number}" if cancel else None
        if screen.back:
            return "back"
        if by_menu and not screen.side_menu:
            return "menu"
        if tab is not None and screen.selected.get("tab") != tab:
            return f'tab "{tab}"'
        return None

    def is_dead(self, before, after, target):
        """Whether the tap just done changed nothing: when the screen stayed
        as it was, the same tap again, between two counts of the server's
        requests, must change nothing either (asking the server only then
        keeps a walk fast)."""
        if not is_dead_tap(before, after, 0, 0):
            return False
        requests = self.server.requests()
        again = self.app.step(f"tap item {target.number}")
        return again is not None and is_dead_tap(after, again, requests, self.server.requests())

    def come_back(self, before, after, item, key):
        """Returns to the screen `key` the cheap way where there is one; the
        screen then, or None to start again along the road."""
        if after.key == key:
            return after
        if item.kind in ("tab", "segment") and item.kind in before.selected:
            line = f'{item.kind} "{before.selected[item.kind]}"'
        else:
            line = self.way_back(after, None, before.side_menu)
        if line is None and (item.kind == "menu" or (after.side_menu and not before.side_menu)):
            line = "menu"
        if line is None:
            return None
        back = self.app.step(line)
        return back if back is not None and back.key == key else None

    def log_off(self, nodes):
        """Taps log-off where the walk saw it, confirming; the road to the
        screen after it, or None."""
        where = [(depth, road, node, item) for road, depth, node, _ in nodes.values() for item in node.items
                 if LOG_OFF.search(item.label)]
        for depth, road, node, item in sorted(where, key=lambda w: w[0]):
            screen = self.start(self.sign_in + road)
            if screen is None or screen.key != node.key:
                continue
            after = self.tap(screen, item)
            steps = road + [item]
            for _ in range(2):
                if after is None or after.alert is None:
                    break
                confirm = [i for i in after.items if i.kind == "button" and CONFIRM.match(i.label)
                           and not CANCEL.match(i.label) or LOG_OFF.search(i.label)]
                confirm = confirm or [i for i in after.items if i.kind == "button" and CONFIRM.match(i.label)]
                if not confirm:
                    break
                steps.append(confirm[0])
                after = self.tap(after, confirm[0])
            if after is not None:
                return steps
        return None

    def run(self):
        started = time.monotonic()
        self.folder = pathlib.Path(tempfile.mkdtemp(prefix="zu-explore-"))
        try:
            self.server = Server(self.options.build, EDITIONS[self.bundle][0], self.folder)
            try:
                if self.account == SIGNED_OUT:
                    self.seen[SIGNED_OUT], _ = self.walk([], SIGNED_OUT)
                else:
                    self.seen["signed in"], nodes = self.walk(self.sign_in, "signed in")
                    road = self.log_off(nodes)
                    if road is None:
                        self.notes.append(f"{self.bundle} | {self.account}: no log-off was found to walk after")
                    else:
                        self.seen[AFTER_LOG_OFF], _ = self.walk(self.sign_in + road, AFTER_LOG_OFF)
            finally:
                self.stop_app()
                self.server.stop()
        finally:
            shutil.rmtree(self.folder, ignore_errors=True)
        if self.options.verbose:
            self.notes.append(f"{self.bundle} | {self.account}: {time.monotonic() - started:.0f} s, {self.taps} taps, "
                              f"{self.pictured} screens, {self.starts} starts of the app")
        return self


def explore(options, bundles):
    runs = []
    for bundle in bundles:
        pictures = options.out / bundle
        shutil.rmtree(pictures, ignore_errors=True)
        pictures.mkdir(parents=True)
        runs.append((bundle, SIGNED_OUT, [], pictures))
        for account, lines in EDITIONS[bundle][1].items():
            runs.append((bundle, account, lines, pictures))
    # The signed-in walks, the longest, first: the last to end is short.
    runs.sort(key=lambda run: run[1] == SIGNED_OUT)
    with concurrent.futures.ThreadPoolExecutor(options.jobs) as pool:
        walks = list(pool.map(lambda run: Walk(options, *run).run(), runs))
    # Which screen and road each picture shows.
    for bundle in bundles:
        roads = [line for walk in walks if walk.bundle == bundle for line in walk.pictured_roads]
        (options.out / bundle / "pictures.txt").write_text("".join(line + "\n" for line in sorted(roads)))
    findings = [finding for walk in walks for finding in walk.findings]
    # Nothing of the previous user after log-off: what the signed-out walk
    # after log-off reaches of the signed-in walk, that a device that never
    # signed in does not reach.
    pristine = {walk.bundle: walk.seen.get(SIGNED_OUT, set()) for walk in walks if walk.account == SIGNED_OUT}
    for walk in walks:
        if AFTER_LOG_OFF in walk.seen:
            for text in left_after_log_off(walk.seen["signed in"], walk.seen[AFTER_LOG_OFF],
                                           pristine.get(walk.bundle, set())):
                findings.append(Finding(walk.bundle, f"{walk.account}, {AFTER_LOG_OFF}", "(walk after log-off)",
                                        "previous-user", f"shows \"{text}\", which only the signed-in user had"))
    notes = [note for walk in walks for note in walk.notes]
    return first_of_each(findings), notes


def first_of_each(findings):
    """One finding for each thing seen: of those a bundle shows alike (the
    same check, the same words), the one with the shortest road."""
    kept = {}
    for finding in sorted(findings, key=lambda f: (f.road.count(" > "), len(f.road))):
        kept.setdefault((finding.bundle, finding.check, finding.what), finding)
    return list(kept.values())


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", type=pathlib.Path, default=ROOT / "build")
    parser.add_argument("--bundle", action="append", choices=sorted(EDITIONS), help="one bundle (again for more)")
    parser.add_argument("--out", type=pathlib.Path, help="the report and pictures (BUILD/explore)")
    parser.add_argument("--depth", type=int, default=3)
    parser.add_argument("--jobs", type=int, default=int(os.environ.get("ZU_JOBS") or os.cpu_count() or 2))
    parser.add_argument("--run-seconds", type=float, default=120, help="the longest walk of one account")
    parser.add_argument("--step-seconds", type=float, default=30, help="the longest one tap may take")
    parser.add_argument("--allow", type=pathlib.Path, default=pathlib.Path(__file__).with_name("explore_allowed.txt"))
    parser.add_argument("--verbose", action="store_true", help="print each tap and the screen it led to")
    parser.add_argument("--fail-on-findings", action="store_true",
                        help="end 1 when a finding is not in the allow-list")
    options = parser.parse_args(argv)
    for ending in (signal.SIGTERM, signal.SIGINT):
        signal.signal(ending, _end_running)
    options.build = options.build.resolve()
    options.out = (options.out or options.build / "explore").resolve()
    allowed = read_allow_list(options.allow)
    started = time.monotonic()
    findings, notes = explore(options, options.bundle or sorted(EDITIONS))
    open_findings = [finding for finding in findings if not is_allowed(finding, allowed)]
    lines = sorted({finding.line() for finding in open_findings})
    (options.out / "findings.txt").write_text("".join(line + "\n" for line in lines))
    for line in lines:
        print(line)
    for note in notes:
        print(f"note: {note}", file=sys.stderr)
    print(f"explore: {len(lines)} findings ({len(findings) - len(open_findings)} allowed) in "
          f"{time.monotonic() - started:.0f} s; pictures in {options.out}/<bundle>/", file=sys.stderr)
    return 1 if lines and options.fail_on_findings else 0


if __name__ == "__main__":
    sys.exit(main())
