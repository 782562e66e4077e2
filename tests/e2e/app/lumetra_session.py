"""Drives the real lumetra binary as a user and a screen reader meet it.

A Session owns a virtual X display with a small window manager, a private session bus, the
accessibility bus and a private home. Inside it the app is started (and restarted) and driven
through AT-SPI, with real pointer and key events where an accessible action is not enough.
Everything started here is ended when the session closes, also after a failure.
"""

import base64
import ctypes
import json
import os
import shutil
import signal
import socket
import struct
import subprocess
import tempfile
import time
import unittest
import urllib.request
import zlib
from contextlib import contextmanager

APP = os.environ.get("LUMETRA_APP", "")
TIMEOUT = float(os.environ.get("LUMETRA_E2E_TIMEOUT", "60"))
# Where screenshots of each scenario go (kept for a look); unset: a folder in the session's home.
SHOT_DIR = os.environ.get("LUMETRA_E2E_SHOTS", "")
SCREEN = (1280, 900)

_PR_SET_CHILD_SUBREAPER = 36


def _become_subreaper():
    # Daemons fork away from their parents; as subreaper the test still owns (and ends) them.
    libc = ctypes.CDLL(None, use_errno=True)
    libc.prctl(_PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)


def _children_of(pid):
    children = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if int(fields[1]) == pid:
            children.append(int(entry))
    return children


def _descendants_of(pid):
    found, queue = [], [pid]
    while queue:
        for child in _children_of(queue.pop()):
            found.append(child)
            queue.append(child)
    return found


def wait_until(condition, timeout=TIMEOUT, interval=0.1, what="condition"):
    """Polls condition() until it returns something true, and returns that."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            result = condition()
        except Exception as error:  # the tree changes under our feet: a node may vanish mid-walk
            result, last_error = None, error
        else:
            last_error = None
        if result:
            return result
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out after {timeout:.0f} s waiting for {what}"
                                 + (f" (last error: {last_error})" if last_error else ""))
        time.sleep(interval)


# --- Library fixtures -----------------------------------------------------------------------

def make_track(path, title, artist, album, genre, track, seconds=3, hertz=440):
    """A short tagged tone in the format named by the path's extension."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    codec = {".mp3": ["-c:a", "libmp3lame", "-b:a", "64k"],
             ".flac": ["-c:a", "flac"],
             ".ogg": ["-c:a", "libvorbis", "-q:a", "0"]}[os.path.splitext(path)[1]]
    subprocess.run(
        ["ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-f", "lavfi",
         "-i", f"sine=frequency={hertz}:duration={seconds}", *codec,
         "-metadata", f"title={title}", "-metadata", f"artist={artist}",
         "-metadata", f"album={album}", "-metadata", f"genre={genre}",
         "-metadata", f"track={track}", path],
        check=True)
    return path


# A small library of every format: (file, title, artist, album, genre, track number).
TRACKS = [
    ("Dawn/01 Morning.mp3", "Morning", "Ana Sol", "Dawn", "Ambient", 1),
    ("Dawn/02 Noon.flac", "Noon", "Ana Sol", "Dawn", "Ambient", 2),
    ("Night/01 Dusk.ogg", "Dusk", "Bo Lune", "Night", "Jazz", 1),
    ("Night/02 Midnight.mp3", "Midnight", "Bo Lune", "Night", "Jazz", 2),
]


def make_library(folder, tracks=TRACKS):
    """tracks: rows of (file name, title, artist, album, genre, track number)."""
    for index, (name, title, artist, album, genre, number) in enumerate(tracks):
        make_track(os.path.join(folder, name), title, artist, album, genre, number,
                   seconds=4 - index % 3, hertz=330 + 55 * index)
    return folder


# --- Screenshots ----------------------------------------------------------------------------

class Screenshot:
    """The virtual screen's pixels, read from the XWD file that Xvfb keeps current."""

    def __init__(self, width, height, rows):
        self.width, self.height, self.rows = width, height, rows  # rows: bytes of RGB triplets

    @classmethod
    def from_xwd(cls, data):
        header = struct.unpack(">25I", data[:100])
        header_size, width, height = header[0], header[4], header[5]
        bits_per_pixel, bytes_per_line, ncolors = header[11], header[12], header[19]
        byte_order = header[7]  # 0: least significant byte first
        if bits_per_pixel != 32:
            raise ValueError(f"unexpected XWD pixel size {bits_per_pixel}")
        start = header_size + 12 * ncolors
        rows = []
        for y in range(height):
            line = data[start + y * bytes_per_line:start + y * bytes_per_line + 4 * width]
            if byte_order == 0:  # B G R x
                rgb = bytearray(3 * width)
                rgb[0::3], rgb[1::3], rgb[2::3] = line[2::4], line[1::4], line[0::4]
            else:  # x R G B
                rgb = bytearray(3 * width)
                rgb[0::3], rgb[1::3], rgb[2::3] = line[1::4], line[2::4], line[3::4]
            rows.append(bytes(rgb))
        return cls(width, height, rows)

    def region(self, x, y, width, height):
        x0, y0 = max(0, x), max(0, y)
        x1, y1 = min(self.width, x + width), min(self.height, y + height)
        return [row[3 * x0:3 * x1] for row in self.rows[y0:y1]]

    def save_png(self, path):
        raw = b"".join(b"\x00" + row for row in self.rows)

        def chunk(kind, body):
            return (struct.pack(">I", len(body)) + kind + body
                    + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
        with open(path, "wb") as png:
            png.write(b"\x89PNG\r\n\x1a\n"
                      + chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0))
                      + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))
        return path


def changed_pixels(before, after):
    """How many pixels differ between two equally sized regions."""
    count = 0
    for row_a, row_b in zip(before, after):
        if row_a == row_b:
            continue
        for i in range(0, len(row_a), 3):
            if row_a[i:i + 3] != row_b[i:i + 3]:
                count += 1
    return count


# --- The accessibility client ---------------------------------------------------------------

class Node:
    """One accessible object of the app, with the few questions the tests ask of it."""

    def __init__(self, accessible):
        self.acc = accessible

    @property
    def name(self):
        return self.acc.get_name() or ""

    @property
    def role(self):
        return self.acc.get_role_name()

    def states(self):
        from gi.repository import Atspi
        state_set = self.acc.get_state_set()
        return {Atspi.StateType(value).value_nick for value in range(Atspi.StateType.LAST_DEFINED)
                if state_set.contains(Atspi.StateType(value))}

    def has_state(self, nick):
        return nick in self.states()

    def children(self):
        return [Node(child) for child in (self.acc.get_child_at_index(i)
                                          for i in range(self.acc.get_child_count())) if child]

    def parent(self):
        parent = self.acc.get_parent()
        return Node(parent) if parent else None

    def extents(self):
        from gi.repository import Atspi
        rect = self.acc.get_extents(Atspi.CoordType.SCREEN)
        return rect.x, rect.y, rect.width, rect.height

    def center(self):
        x, y, width, height = self.extents()
        return x + width // 2, y + height // 2

    def text(self):
        """The content of a text field."""
        text = self.acc.get_text_iface()
        return text.get_text(0, text.get_character_count()) if text else ""

    def walk(self, visible_only=True):
        """Depth first, this node included; a hidden node hides its subtree."""
        stack = [self]
        while stack:
            node = stack.pop()
            if visible_only and node is not self and not node.has_state("visible"):
                continue
            yield node
            stack.extend(reversed(node.children()))

    def find_all(self, role=None, name=None, contains=None, visible_only=True):
        found = []
        for node in self.walk(visible_only):
            if role and node.role != role:
                continue
            if name is not None and node.name != name:
                continue
            if contains is not None and contains not in node.name:
                continue
            found.append(node)
        return found

    def __repr__(self):
        return f"<{self.role} {self.name!r}>"


# What a screen reader needs of each control.
NAMED_ROLES = {"push button", "toggle button", "check box", "radio button", "slider", "text", "entry",
               "password text", "spin button", "combo box", "list item", "menu item", "check menu item",
               "radio menu item", "dialog", "list", "page tab"}
CONTROL_ROLES = NAMED_ROLES - {"dialog", "list", "page tab"}
LIST_ROLES = {"list", "table", "tree", "tree table"}


def accessibility_faults(root):
    """Unnamed controls, and sibling controls that share a name outside a list's rows."""
    faults = []
    for node in root.walk():
        children = node.children()
        seen = {}
        for child in children:
            if not child.has_state("visible"):
                continue
            role, name = child.role, child.name.strip()
            # A page without a title is only a frame of its controls.
            if role in NAMED_ROLES and not name and not (role == "page tab" and child.children()):
                faults.append(f"unnamed {role} at {child.extents()} in {node!r}")
            if role in CONTROL_ROLES and name and node.role not in LIST_ROLES and role != "list item":
                if (role, name) in seen:
                    faults.append(f"two {role}s named {name!r} in {node!r}")
                seen[(role, name)] = child
    return faults


# --- The player page ------------------------------------------------------------------------

def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def evaluate_in_page(port, expression):
    """The value of a script expression in the player page, asked through the web engine's DevTools
    protocol on `port` (QTWEBENGINE_REMOTE_DEBUGGING) over a WebSocket of our own: Debian's Python
    has no client."""
    with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list", timeout=10) as answer:
        page = next(target for target in json.load(answer) if target.get("type") == "page")
    path = page["webSocketDebuggerUrl"].split(f":{port}", 1)[1]
    with socket.create_connection(("127.0.0.1", port), timeout=10) as connection:
        key = base64.b64encode(os.urandom(16)).decode()
        connection.sendall((f"GET {path} HTTP/1.1\r\nHost: 127.0.0.1:{port}\r\nUpgrade: websocket\r\n"
                            f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\n\r\n")
                           .encode())
        buffer = b""

        def take(count):
            nonlocal buffer
            while len(buffer) < count:
                chunk = connection.recv(65536)
                if not chunk:
                    raise AssertionError("the DevTools connection closed")
                buffer += chunk
            taken, buffer = buffer[:count], buffer[count:]
            return taken

        while b"\r\n\r\n" not in buffer:
            buffer += connection.recv(4096)
        head, buffer = buffer.split(b"\r\n\r\n", 1)
        if b" 101 " not in head.split(b"\r\n")[0]:
            raise AssertionError(f"no WebSocket from DevTools: {head[:200]!r}")
        message = json.dumps({"id": 1, "method": "Runtime.evaluate",
                              "params": {"expression": expression, "returnByValue": True}}).encode()
        mask = os.urandom(4)
        length = bytes([0x80 | len(message)]) if len(message) < 126 else bytes([0x80 | 126]) + struct.pack(">H", len(message))
        connection.sendall(b"\x81" + length + mask + bytes(byte ^ mask[i % 4] for i, byte in enumerate(message)))
        while True:
            first, second = take(2)
            size = second & 0x7F
            if size == 126:
                size = struct.unpack(">H", take(2))[0]
            elif size == 127:
                size = struct.unpack(">Q", take(8))[0]
            payload = take(size)
            if first & 0x0F == 1:
                reply = json.loads(payload)
                if reply.get("id") == 1:
                    return reply["result"]["result"].get("value")


# --- The session ----------------------------------------------------------------------------

class Session:
    """An X display, a window manager, the session and accessibility buses, and a private home."""

    def __init__(self, name):
        _become_subreaper()
        self.name = name
        self.root = tempfile.mkdtemp(prefix=f"lumetra-e2e-{name}-")
        self.home = os.path.join(self.root, "home")
        self.shots = SHOT_DIR or os.path.join(self.root, "shots")
        os.makedirs(self.shots, exist_ok=True)
        self.processes = []  # (name, Popen), in start order
        self.app = None
        self.app_runs = 0
        self.env = {}
        self.keep = bool(SHOT_DIR or os.environ.get("LUMETRA_E2E_KEEP"))  # leaves the files for a look
        try:
            self._start()
        except BaseException:
            self.close()
            raise

    # Start and stop.

    def _spawn(self, name, argv, stdout=None, **kwargs):
        log = open(os.path.join(self.root, f"{name}.log"), "ab")
        process = subprocess.Popen(argv, stdin=subprocess.DEVNULL, stdout=stdout or log, stderr=log,
                                   env=self.env, **kwargs)
        log.close()
        self.processes.append((name, process))
        return process

    def _start(self):
        for sub in (".config", ".local/share", ".cache", ".runtime", "Music"):
            os.makedirs(os.path.join(self.home, sub), mode=0o700, exist_ok=True)
        self.fb_dir = os.path.join(self.root, "fb")
        os.makedirs(self.fb_dir)
        base = {key: value for key, value in os.environ.items()
                if not key.startswith(("DISPLAY", "DBUS_", "XDG_", "QT_", "WAYLAND", "AT_SPI"))}
        base.update(HOME=self.home, XDG_CONFIG_HOME=f"{self.home}/.config",
                    XDG_DATA_HOME=f"{self.home}/.local/share", XDG_CACHE_HOME=f"{self.home}/.cache",
                    XDG_RUNTIME_DIR=f"{self.home}/.runtime", LANG="C.UTF-8")
        self.env = base

        # The X server picks a free display number and writes it to the pipe.
        read_end, write_end = os.pipe()
        self._spawn("xvfb", ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                             f"{SCREEN[0]}x{SCREEN[1]}x24", "-fbdir", self.fb_dir, "-nolisten", "tcp",
                             "-noreset"], pass_fds=(write_end,))
        os.close(write_end)
        with os.fdopen(read_end) as display_pipe:
            number = display_pipe.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start (see xvfb.log)")
        self.env["DISPLAY"] = f":{number}"

        bus = self._spawn("dbus", ["dbus-daemon", "--session", "--nofork", "--nopidfile",
                                   "--print-address=1"], stdout=subprocess.PIPE)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().decode().strip()
        if not self.env["DBUS_SESSION_BUS_ADDRESS"]:
            raise RuntimeError("dbus-daemon did not start")

        self._spawn("openbox", ["openbox", "--sm-disable"])
        self._spawn("atspi-bus", ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        # The client of this process talks over the same buses.
        os.environ.update({key: self.env[key] for key in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS")})
        self._wait_for_bus_name("org.a11y.Bus")
        self._spawn("atspi-registry", ["/usr/libexec/at-spi2-registryd"])
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi
        Atspi.init()
        self.atspi = Atspi

    def _wait_for_bus_name(self, name):
        def owned():
            answer = subprocess.run(
                ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                 "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", f"string:{name}"],
                env=self.env, capture_output=True, text=True)
            return "boolean true" in answer.stdout
        wait_until(owned, timeout=20, what=f"{name} on the session bus")

    def close(self):
        if self.app:
            self.stop_app()
        for _, process in reversed(self.processes):
            self._end(process)
        # Whatever the started programs left behind (activated services, daemons) came back to us.
        for _ in range(3):
            orphans = [pid for pid in _children_of(os.getpid())]
            if not orphans:
                break
            for pid in orphans:
                self._end_pid(pid)
        if not self.keep:
            shutil.rmtree(self.root, ignore_errors=True)

    @staticmethod
    def _end(process, grace=5):
        if process.poll() is None:
            process.terminate()
            try:
                process.wait(grace)
            except subprocess.TimeoutExpired:
                for pid in _descendants_of(process.pid):
                    Session._end_pid(pid, grace=0)
                process.kill()
                process.wait()

    @staticmethod
    def _end_pid(pid, grace=2):
        for sig in (signal.SIGTERM, signal.SIGKILL):
            try:
                os.kill(pid, sig)
            except ProcessLookupError:
                return
            deadline = time.monotonic() + grace
            while time.monotonic() < deadline:
                try:
                    if os.waitpid(pid, os.WNOHANG)[0]:
                        return
                except ChildProcessError:
                    if not os.path.exists(f"/proc/{pid}"):
                        return
                time.sleep(0.05)
        try:
            os.waitpid(pid, 0)
        except ChildProcessError:
            pass

    # The app.

    @property
    def config_file(self):
        return os.path.join(self.home, ".config", "Lumetra", "Lumetra.conf")

    def set_preferences(self, **values):
        """Writes preferences before a launch, as a returning user's store holds them."""
        os.makedirs(os.path.dirname(self.config_file), exist_ok=True)
        lines = ["[General]"] + [f"{key}={value}" for key, value in values.items()]
        with open(self.config_file, "w") as conf:
            conf.write("\n".join(lines) + "\n")

    def _app_env(self, extra_env):
        if not APP or not os.access(APP, os.X_OK):
            raise RuntimeError(f"no app binary at LUMETRA_APP={APP!r}")
        return dict(self.env, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                    QT_ACCESSIBILITY="1", LUMETRA_TOKEN_BASE="", LUMETRA_SITE_BASE="", **extra_env)

    def start_app(self, **extra_env):
        env = self._app_env(extra_env)
        self.app_runs += 1
        log = open(os.path.join(self.root, f"app-{self.app_runs}.log"), "ab")
        self.app = subprocess.Popen([APP], stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT,
                                    env=env)
        log.close()
        self.window = wait_until(self._app_window, what="the app's window in the accessibility tree")
        return self.window

    def launch_again(self, *arguments):
        """A later launch beside the running app, as a file manager's "Open with" starts it; waits
        for it to end and gives its outcome."""
        return subprocess.run([APP, *arguments], stdin=subprocess.DEVNULL, capture_output=True, text=True,
                              env=self._app_env({}), timeout=TIMEOUT)

    def playerctl(self, *arguments):
        """What the app answers over MPRIS, through the real playerctl."""
        return subprocess.run(["playerctl", "--player=lumetra", *arguments], env=self.env, capture_output=True,
                              text=True, timeout=20).stdout.strip()

    def app_log(self):
        with open(os.path.join(self.root, f"app-{self.app_runs}.log"), errors="replace") as log:
            return log.read()

    def _app_window(self):
        if self.app.poll() is not None:
            raise AssertionError(f"the app ended with {self.app.returncode}:\n{self.app_log()[-3000:]}")
        desktop = self.atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            application = desktop.get_child_at_index(i)
            if application and application.get_process_id() == self.app.pid:
                for j in range(application.get_child_count()):
                    window = application.get_child_at_index(j)
                    if window and window.get_role_name() in ("frame", "window"):
                        return Node(window)
        return None

    def wait_app_exit(self, timeout=TIMEOUT):
        try:
            return self.app.wait(timeout)
        finally:
            self._reap_app_descendants()

    def stop_app(self):
        if self.app:
            self._end(self.app, grace=10)
            self._reap_app_descendants()
            self.app = None

    def _reap_app_descendants(self):
        # The web engine's helper processes outlive a killed browser process: they came back to us.
        for pid in _children_of(os.getpid()):
            if pid not in {process.pid for _, process in self.processes}:
                self._end_pid(pid)

    # Finding.

    def find(self, role=None, name=None, contains=None, within=None, timeout=TIMEOUT):
        """Waits for the first visible node with that role and name."""
        what = f"{role or 'node'} {name if name is not None else contains!r}"
        return wait_until(lambda: next(iter(self._find_now(role, name, contains, within)), None),
                          timeout=timeout, what=what)

    def find_all(self, role=None, name=None, contains=None, within=None):
        return self._find_now(role, name, contains, within)

    def control(self, name=None, contains=None, timeout=TIMEOUT):
        """Waits for a control (of any role a user can press or type into) with that name."""
        return wait_until(lambda: next((node for node in self._find_now(None, name, contains, None)
                                        if node.role in CONTROL_ROLES), None),
                          timeout=timeout, what=f"a control {name if name is not None else contains!r}")

    def _find_now(self, role, name, contains, within):
        self.window.acc.clear_cache()  # names and states change: ask the app afresh
        return (within or self.window).find_all(role=role, name=name, contains=contains)

    def gone(self, role=None, name=None, contains=None, timeout=TIMEOUT):
        wait_until(lambda: not self._find_now(role, name, contains, None), timeout=timeout,
                   what=f"{role or 'node'} {name or contains!r} to go")

    # Acting, with real input events.

    def xdotool(self, *args):
        subprocess.run(["xdotool", *map(str, args)], env=self.env, check=True)

    def click(self, node):
        x, y = node.center()
        self.xdotool("mousemove", "--sync", x, y, "click", "1")

    def click_at(self, x, y):
        self.xdotool("mousemove", "--sync", x, y, "click", "1")

    def key(self, *keys):
        for key in keys:
            self.xdotool("key", "--clearmodifiers", key)

    def type(self, text):
        self.xdotool("type", "--delay", "20", text)

    def move_pointer_away(self):
        self.xdotool("mousemove", "--sync", SCREEN[0] - 1, SCREEN[1] - 1)

    def close_window(self):
        """Presses the close button in the window manager's title bar."""
        def ask(*argv):
            return subprocess.run(argv, env=self.env, capture_output=True, text=True, check=True).stdout
        window_id = ask("xdotool", "search", "--sync", "--onlyvisible", "--pid", str(self.app.pid),
                        "--name", "^Lumetra$").split()[0]
        extents = ask("xprop", "-id", window_id, "_NET_FRAME_EXTENTS")
        if "=" not in extents:
            raise AssertionError(f"the window has no frame: is the window manager running? ({extents.strip()})")
        top = int(extents.split("=")[1].split(",")[2])
        geometry = dict(line.strip().split(": ", 1) for line in ask("xwininfo", "-id", window_id).splitlines()
                        if ": " in line)
        left, client_top = int(geometry["Absolute upper-left X"]), int(geometry["Absolute upper-left Y"])
        width = int(geometry["Width"])
        # The close button ends the title bar at its right.
        self.click_at(left + width - top // 2 - 2, client_top - top // 2)

    # Seeing.

    def screenshot(self, name=None):
        with open(os.path.join(self.fb_dir, "Xvfb_screen0"), "rb") as xwd:
            shot = Screenshot.from_xwd(xwd.read())
        if name:
            shot.save_png(os.path.join(self.shots, f"{self.name}-{name}.png"))
        return shot


class SessionTestCase(unittest.TestCase):
    """A test with its own session; a failing test leaves a screenshot and the app's log."""

    session_name = "e2e"

    def setUp(self):
        self.started = time.monotonic()
        self._problems_before = self._problems()
        self.session = Session(self.session_name)
        self.addCleanup(self._close_session)

    def _problems(self):
        result = self._outcome.result
        return len(result.failures) + len(result.errors)

    def _close_session(self):
        if self._problems() > self._problems_before:
            try:
                path = os.path.join(self.session.shots, f"{self.session.name}-failure.png")
                self.session.screenshot().save_png(path)
                print(f"\nscreenshot at failure: {path}")
                if self.session.app_runs:
                    print("app log (end):\n" + self.session.app_log()[-4000:])
            except Exception as error:
                print(f"no failure screenshot: {error}")
            self.session.keep = True
            print(f"session files kept in {self.session.root}")
        self.session.close()
        print(f"\n{self.id()}: {time.monotonic() - self.started:.1f} s")

    @contextmanager
    def step(self, what):
        """Names the step a failure happened in."""
        try:
            yield
        except AssertionError as error:
            raise AssertionError(f"{what}: {error}") from None
