#!/usr/bin/env python3
"""A real screen reader on a private desktop, for tests: what Orca would say, in order.

One session runs, each in a temporary folder of its own: an X server (Xvfb, no window manager),
a D-Bus session bus, the accessibility bus (at-spi2-core), speech-dispatcher and Orca. The
speech-dispatcher has a single output module, a generic one whose command appends each text it
is handed to a log instead of speaking it, so the log holds what reached the synthesizer, in
order (Orca's own debug file is written late). speech-dispatcher will not start without an audio
output even then; libao's null driver serves. Orca runs with its defaults (speech on through
speech-dispatcher, default verbosity) except braille and sounds, which are off.

Use from a test (python3, standard library only):

    from screenreader import ScreenReader, spoken_form
    with ScreenReader() as sr:                    # start(): about 2 s
        sr.launch(["build/release/app/tavelin"])  # waits for the window and for Orca to speak
        mark = sr.mark()
        sr.send_keys("Tab", "space")
        said = sr.wait_quiet(since=mark)         # the utterances since the mark, as a list
        assert spoken_form("∠Ａ 98度") in said       # the log has what speech-dispatcher
                                                   # was left with: full-width letters folded

or from a shell: run_program.py (beside this file) --keys Tab space -- PROGRAM ARGS...

Works as root and as a plain user, beside another Orca of the same user (a developer's own
screen reader, another session): each session's Orca runs in a process namespace of its own
(private_pids), where Orca's check for another instance finds none and its --replace can reach
none. Where no namespace can be made, sessions of one user must not overlap (ctest:
RESOURCE_LOCK) and none can start while another Orca runs.

Debian packages: orca, speech-dispatcher, libao4 (the null driver), at-spi2-core, dbus,
dbus-bin, xvfb, xdotool; the program under test also needs its Qt accessibility bridge, which
qt6-base's libqt6gui6 carries.
"""

import json
import os
import unicodedata
import shutil
import signal
import subprocess
import tempfile
import time

# Each utterance in the log ends with this byte: a text may hold line breaks of its own.
SEPARATOR = "\x1e"
POLL_S = 0.02

SPEECHD_CONF = """\
LogLevel 3
LogDir "{logdir}"
AudioOutputMethod "libao"
AddModule "textlog" "sd_generic" "textlog.conf"
DefaultModule textlog
DefaultLanguage "en"
"""

# printf is a builtin of the shell the module runs the command in: nothing is started that a
# cancel by the next utterance could kill before it wrote. The module itself puts $DATA in
# quotes it escapes; long texts are not cut into chunks, and every language is sent as UTF-8.
TEXTLOG_CONF = """\
GenericExecuteSynth "printf '%s\\\\036' \\'$DATA\\' >> {log}"
GenericMaxChunkLength 100000
GenericDelimiters ""
{languages}
AddVoice "en" "MALE1" "en"
AddVoice "ja" "MALE1" "ja"
"""
LANGUAGES = ["en", "en-us", "en-gb", "ja", "de", "fr", "es", "it", "zh", "ko", "C"]

ORCA_SETTINGS = {
    "enableSpeech": True,
    "speechServerFactory": "speechdispatcherfactory",
    "enableBraille": False,
    "enableBrailleMonitor": False,
    "enableSound": False,
}


class Failure(Exception):
    pass


def required_tools():
    """The programs a session runs; those not installed are returned."""
    tools = ["Xvfb", "dbus-daemon", "dbus-send", "gsettings", "speech-dispatcher", "orca",
             "xdotool"]
    missing = [t for t in tools if not shutil.which(t)]
    if not os.path.exists(at_spi_bus_launcher()):
        missing.append("at-spi-bus-launcher")
    return missing


def private_pids():
    """The command that runs Orca in a process namespace of its own, or [] where none can be made.

    Orca 43 quits when `pgrep -u UID -x orca` finds another Orca of the user (a developer's own
    screen reader, another test), and its --replace would kill that one: in a namespace of its
    own it sees neither. As root a process namespace alone; as a plain user inside a user
    namespace that maps the user to itself, so that the buses still know them. --kill-child
    ends Orca with the unshare that the session stops."""
    global _PRIVATE_PIDS
    if _PRIVATE_PIDS is None:
        command = ["unshare", "--pid", "--fork", "--mount-proc", "--kill-child"]
        if os.geteuid() != 0:
            command[1:1] = ["--user", "--map-current-user"]
        try:
            works = shutil.which("unshare") and subprocess.run(
                command + ["true"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                timeout=10).returncode == 0
        except (OSError, subprocess.TimeoutExpired):
            works = False
        _PRIVATE_PIDS = command if works else []
    return list(_PRIVATE_PIDS)


_PRIVATE_PIDS = None


def at_spi_bus_launcher():
    for folder in ["/usr/libexec", "/usr/lib/at-spi2-core"]:
        path = os.path.join(folder, "at-spi-bus-launcher")
        if os.path.exists(path):
            return path
    return "/usr/libexec/at-spi-bus-launcher"


class ScreenReader:
    """A session; start() brings it up, stop() ends every process it started."""

    def __init__(self, screen="1280x1024x24", orca_settings=None, keep=False):
        self.screen = screen
        self.orca_settings = dict(ORCA_SETTINGS, **(orca_settings or {}))
        self.keep = keep  # leave the temporary folder behind, to read its logs
        self.folder = None
        self.env = None
        self.display = None
        self.processes = []  # (name, Popen), in start order
        self.timings = {}

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.stop()

    # --- the session ---

    def start(self, timeout=30):
        began = time.monotonic()
        self.folder = tempfile.mkdtemp(prefix="screenreader-")
        try:
            self._prepare_folder()
            self._start_x(timeout)
            self._start_bus(timeout)
            self._start_speech(timeout)
            self._start_orca(timeout)
        except BaseException:
            self.stop()
            raise
        self.timings["start_s"] = time.monotonic() - began

    def stop(self):
        for name, process in reversed(self.processes):
            self._end(process)
        self.processes = []
        if self.folder and not self.keep:
            shutil.rmtree(self.folder, ignore_errors=True)

    def path(self, *parts):
        return os.path.join(self.folder, *parts)

    def _prepare_folder(self):
        home = self.path("home")
        runtime = self.path("run")
        for folder in [home, runtime, self.path("speechd"), self.path("speechd", "modules"),
                       self.path("logs"), self.path("orca")]:
            os.makedirs(folder, exist_ok=True)
        os.chmod(runtime, 0o700)
        env = dict(os.environ)
        for name in ["DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "WAYLAND_DISPLAY",
                     "SESSION_MANAGER", "XAUTHORITY", "SPEECHD_ADDRESS"]:
            env.pop(name, None)
        env.update({
            "HOME": home,
            "XDG_RUNTIME_DIR": runtime,
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(home, ".cache"),
            # Settings in a file of the session's own, read by every process of it alike.
            "GSETTINGS_BACKEND": "keyfile",
            "SPEECHD_ADDRESS": "unix_socket:" + self.path("run", "speechd.sock"),
            "NO_AT_BRIDGE": "0",
            "GTK_A11Y": "atspi",
        })
        self.env = env
        with open(os.path.join(home, ".libao"), "w") as f:
            f.write("default_driver=null\n")
        open(self.log_path(), "w").close()
        with open(self.path("speechd", "speechd.conf"), "w") as f:
            f.write(SPEECHD_CONF.format(logdir=self.path("logs")))
        languages = "\n".join(f'GenericLanguage "{l}" "{l}" "utf-8"' for l in LANGUAGES)
        with open(self.path("speechd", "modules", "textlog.conf"), "w") as f:
            f.write(TEXTLOG_CONF.format(log=self.log_path(), languages=languages))
        with open(self.path("orca", "user-settings.conf"), "w") as f:
            json.dump({"general": self.orca_settings, "pronunciations": {}, "keybindings": {},
                       "profiles": {"default": {"profile": ["Default", "default"]}}}, f,
                      indent=1)

    def _spawn(self, name, argv, **kwargs):
        log = open(self.path("logs", name + ".out"), "w")
        process = subprocess.Popen(argv, env=kwargs.pop("env", self.env), stdin=subprocess.DEVNULL,
                                   stdout=kwargs.pop("stdout", log), stderr=log,
                                   start_new_session=True, **kwargs)
        log.close()
        self.processes.append((name, process))
        return process

    def _start_x(self, timeout):
        began = time.monotonic()
        read_end, write_end = os.pipe()
        x = self._spawn("xvfb", ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                                 self.screen, "-nolisten", "tcp", "-noreset"],
                        pass_fds=[write_end])
        os.close(write_end)
        number = _read_line(read_end, timeout, x)
        os.close(read_end)
        if not number:
            raise Failure("Xvfb gave no display number; see " + self.path("logs", "xvfb.out"))
        self.display = ":" + number
        self.env["DISPLAY"] = self.display
        self.timings["x_s"] = time.monotonic() - began

    def _start_bus(self, timeout):
        began = time.monotonic()
        bus = self._spawn("dbus", ["dbus-daemon", "--session", "--nofork", "--nopidfile",
                                   "--address=unix:path=" + self.path("run", "bus"),
                                   "--print-address=1"], stdout=subprocess.PIPE)
        address = _read_line(bus.stdout.fileno(), timeout, bus)
        if not address:
            raise Failure("dbus-daemon gave no address; see " + self.path("logs", "dbus.out"))
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        # The bus launcher reads this when it starts and tells the toolkits to expose their
        # widgets; Orca turns it on too, but only once it runs.
        subprocess.run(["gsettings", "set", "org.gnome.desktop.interface",
                        "toolkit-accessibility", "true"], env=self.env, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=timeout)
        self._spawn("at-spi-bus", [at_spi_bus_launcher(), "--launch-immediately"])
        self._wait(lambda: self._bus_has("org.a11y.Bus"), timeout, "the accessibility bus")
        self.timings["bus_s"] = time.monotonic() - began

    def _bus_has(self, name):
        done = subprocess.run(["dbus-send", "--session", "--print-reply",
                               "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                               "org.freedesktop.DBus.NameHasOwner", "string:" + name],
                              env=self.env, capture_output=True, text=True, timeout=5)
        return "boolean true" in done.stdout

    def _start_speech(self, timeout):
        began = time.monotonic()
        socket = self.path("run", "speechd.sock")
        self._spawn("speech-dispatcher", ["speech-dispatcher", "--run-single", "--timeout", "0",
                                          "--config-dir", self.path("speechd"),
                                          "--communication-method", "unix_socket",
                                          "--socket-path", socket,
                                          "--pid-file", self.path("run", "speechd.pid"),
                                          "--log-dir", self.path("logs")])
        self._wait(lambda: os.path.exists(socket), timeout, "speech-dispatcher's socket")
        self.timings["speech_s"] = time.monotonic() - began

    def _start_orca(self, timeout):
        began = time.monotonic()
        # Orca's own words (role names, "Screen reader on.") in English whatever the caller's
        # locale, so that tests can expect them; the program under test keeps the caller's.
        orca_env = dict(self.env, LANG="C.UTF-8", LC_ALL="C.UTF-8")
        orca_env.pop("LANGUAGE", None)
        if not private_pids() and subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"],
                                                 stdout=subprocess.DEVNULL).returncode == 0:
            raise Failure("another Orca of this user runs, and no process namespace can be made "
                          "to start one beside it (unshare)")
        self._spawn("orca", private_pids() + ["orca", "--user-prefs", self.path("orca"),
                                              "--debug-file", self.path("logs", "orca-debug.out")],
                    env=orca_env)
        # Orca says it is on once it listens (its words follow the locale).
        self._wait(lambda: self.utterances(), timeout, "Orca's first words")
        self.timings["orca_s"] = time.monotonic() - began

    def _wait(self, ready, timeout, what):
        deadline = time.monotonic() + timeout
        while not ready():
            for name, process in self.processes:
                if process.poll() is not None:
                    raise Failure(f"{name} ended ({process.returncode}) while waiting for "
                                  f"{what}; see {self.path('logs', name + '.out')}")
            if time.monotonic() > deadline:
                raise Failure(f"no {what} within {timeout} s; logs in {self.path('logs')}")
            time.sleep(POLL_S)

    @staticmethod
    def _end(process):
        if process.poll() is not None:
            return
        try:
            os.killpg(process.pid, signal.SIGTERM)
        except ProcessLookupError:
            return
        try:
            process.wait(timeout=3)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()

    # --- the program under test ---

    def launch(self, argv, env=None, timeout=30, window_name=None):
        """Starts a program on the session's display with Qt's accessibility on, waits for its
        window and gives it the keyboard focus; returns the window id."""
        began = time.monotonic()
        program_env = dict(self.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
                           QT_ACCESSIBILITY="1")
        program_env.update(env or {})
        name = os.path.basename(argv[0])
        process = self._spawn(name, argv, env=program_env)
        search = ["search", "--sync", "--onlyvisible"]
        search += ["--name", window_name] if window_name else ["--pid", str(process.pid)]
        found = self.xdotool(*search, timeout=timeout)
        window = found.split()[0] if found else None
        if not window:
            raise Failure(f"{name} showed no window; see {self.path('logs', name + '.out')}")
        # No window manager: the focus is given by hand, and Orca hears the window activate.
        self.xdotool("windowfocus", "--sync", window)
        self.timings["launch_s"] = time.monotonic() - began
        return window

    def xdotool(self, *args, timeout=30):
        done = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True,
                              timeout=timeout)
        return done.stdout if done.returncode == 0 else None

    def send_keys(self, *keys, delay_s=0.3):
        """Presses each key (xdotool names: Tab, space, Return, ctrl+z, ...) and waits delay_s
        after each, so that Orca takes them one at a time as a person's would be."""
        for key in keys:
            self.xdotool("key", "--clearmodifiers", key)
            time.sleep(delay_s)

    def click(self, window, x, y, button=1):
        """Clicks at (x, y) in the window's own coordinates."""
        self.xdotool("mousemove", "--window", window, "--sync", str(x), str(y))
        self.xdotool("click", str(button))

    def drag(self, window, start, end, steps=20, pause_s=0.01):
        """Presses at start, moves in steps to end, releases (window coordinates)."""
        self.xdotool("mousemove", "--window", window, "--sync", str(start[0]), str(start[1]))
        self.xdotool("mousedown", "1")
        for i in range(1, steps + 1):
            x = start[0] + (end[0] - start[0]) * i // steps
            y = start[1] + (end[1] - start[1]) * i // steps
            self.xdotool("mousemove", "--window", window, str(x), str(y))
            time.sleep(pause_s)
        self.xdotool("mouseup", "1")

    def type_text(self, text):
        self.xdotool("type", "--delay", "50", text)

    # --- what was said ---

    def log_path(self):
        return self.path("speech.log")

    def _read_log(self):
        with open(self.log_path(), encoding="utf-8", errors="replace") as f:
            return f.read()

    def mark(self):
        """The count of utterances so far, to pass as since= later."""
        return len(self.utterances())

    def utterances(self, since=0):
        """Every complete utterance after the first since ones, in the order spoken, without
        the blanks around it."""
        return [t.strip() for t in self._read_log().split(SEPARATOR)[:-1][since:]]

    def wait_for(self, predicate, since=0, timeout=10):
        """Waits until predicate(utterances since the mark) holds; returns them, or raises."""
        deadline = time.monotonic() + timeout
        while True:
            said = self.utterances(since)
            if predicate(said):
                return said
            if time.monotonic() > deadline:
                raise Failure(f"not said within {timeout} s; said: {said}")
            time.sleep(POLL_S)

    def wait_quiet(self, since=0, quiet_s=1.0, timeout=15):
        """Waits until nothing new has been said for quiet_s; returns what was said since."""
        deadline = time.monotonic() + timeout
        count, changed = -1, time.monotonic()
        while time.monotonic() < deadline:
            said = self.utterances(since)
            if len(said) != count:
                count, changed = len(said), time.monotonic()
            elif time.monotonic() - changed >= quiet_s:
                break
            time.sleep(POLL_S)
        return self.utterances(since)


def spoken_form(text):
    """A text as it reaches the log: speech-dispatcher folds compatibility characters
    (full-width Ａ to A), so expected texts are compared in this form."""
    return unicodedata.normalize("NFKC", text)


def _read_line(fd, timeout, process):
    """One line from a pipe, or None when the process ends or the time runs out first."""
    import select
    deadline = time.monotonic() + timeout
    data = b""
    while b"\n" not in data and time.monotonic() < deadline:
        ready, _, _ = select.select([fd], [], [], 0.1)
        if ready:
            chunk = os.read(fd, 256)
            if not chunk:
                break
            data += chunk
        elif process.poll() is not None:
            break
    line = data.split(b"\n")[0].decode().strip()
    return line or None
