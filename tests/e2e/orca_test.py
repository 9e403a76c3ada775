#!/usr/bin/python3
"""What Debian's screen reader Orca says of the real program, driven by real keys.

  orca_test.py [EMULATOR ...] PROGRAM

Run inside a private desktop session with a window manager and the accessibility bus
(tests/support/desktop-session --wm --a11y). Speech goes through speech-dispatcher and
espeak-ng to libao's null driver, so that no sound card is needed; what Orca says is read
from its debug log. Exits 0 when every check heard what it expects, 1 otherwise.
"""
import os
import pwd
import re
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))

ORCA_START = 90     # seconds: Orca takes long to start on a busy machine
HEARD_WITHIN = 15   # seconds for an utterance after its keys

# The steps, in order, each with what it does in the window that is active: "activate"
# makes a window active, as a click on its title bar would; then "keys" are pressed; Orca
# is heard saying "wait"; "then" keys are pressed, "type" is typed, and "finally" keys pressed.
START_COLOUR = "red 0, green 0, blue 200"
CHOSEN_COLOUR = "red 10, green 160, blue 20"
STEPS = [
    ("enter the drawing window", {"activate": "Ferguson Curve"}),
    ("enter the control panel", {"activate": "Control Panel"}),
    ("Tab to Exit", {"keys": ["Tab"]}),
    ("Tab to Curve Color", {"keys": ["Tab"]}),
    ("Tab to Clear", {"keys": ["Tab"]}),
    ("Tab back to Curve Color", {"keys": ["shift+Tab"]}),
    ("open the chooser", {"keys": ["space"]}),
    ("type a colour and confirm it", {"keys": ["alt+h", "ctrl+a"], "type": "#0aa014", "finally": ["Return"]}),
    # Another colour typed in, then the choice cancelled: the confirmed one stays.
    ("open the chooser and cancel it", {"keys": ["space"], "wait": "Select Color", "then": ["alt+h", "ctrl+a"],
                                        "type": "#ff0000", "finally": ["Escape"]}),
    ("enter the drawing window again", {"activate": "Ferguson Curve"}),
    ("move the cursor right", {"keys": ["Right"]}),
    ("move the cursor ten down", {"keys": ["shift+Down"]}),
    ("set point 1", {"keys": ["space"]}),
    ("set point 2", {"keys": ["Left", "Return"]}),
    ("set point 3", {"keys": ["Up", "space"]}),
    ("set point 4", {"keys": ["shift+Right", "space"]}),
]

# What Orca says after a step: a regular expression each, matched against one utterance.
CHECKS = [
    ("enter the drawing window", r"^Ferguson Curve frame"),
    ("enter the control panel", r"^Control Panel frame"),
    ("enter the control panel", r"^Clear push button"),
    ("Tab to Exit", r"^Exit push button"),
    ("Tab to Curve Color", r"^Curve Color push button"),
    ("Tab to Clear", r"^Clear push button"),
    ("Tab back to Curve Color", r"^Curve Color push button"),
    ("open the chooser", r"Select Color"),
    # The chooser closes, and the focus is back on the button that opened it.
    ("type a colour and confirm it", r"^Control Panel frame"),
    ("type a colour and confirm it", r"^Curve Color push button"),
    ("open the chooser and cancel it", r"^Control Panel frame"),
    ("open the chooser and cancel it", r"^Curve Color push button"),
    ("enter the drawing window again", r"^Ferguson Curve frame"),
    # The colour is heard on the button that has the focus, and again when the chooser
    # closes, confirmed or cancelled.
    ("Tab to Curve Color", "Curve colour: " + START_COLOUR),
    ("Tab back to Curve Color", "Curve colour: " + START_COLOUR),
    ("type a colour and confirm it", "Curve colour: " + CHOSEN_COLOUR),
    ("open the chooser and cancel it", "Curve colour: " + CHOSEN_COLOUR),
    ("enter the drawing window again", r"Drawing area"),
    # The drawing area's changes: Orca 43 drops a change of the focused object's
    # description that Qt 6.4 sends, and hears them as notifications.
    ("move the cursor right", r"\b251\b.*\b250\b"),
    ("move the cursor ten down", r"\b251\b.*\b260\b"),
    ("set point 1", r"Point 1 of 4"),
    ("set point 2", r"Point 2 of 4"),
    ("set point 3", r"Point 3 of 4"),
    ("set point 4", r"Point 4 of 4"),
    ("set point 4", r"Curve drawn .*" + CHOSEN_COLOUR),
]

# The utterance is quoted, then the voice follows: " voice=NAME" or a dictionary.
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'(?=[{ ]|$)")


class Log:
    """Orca's debug log, read as it grows."""

    def __init__(self, path):
        self.path, self.offset, self.heard = path, 0, []

    def read(self):
        if not os.path.exists(self.path):
            return
        with open(self.path, encoding="utf-8", errors="replace") as log:
            log.seek(self.offset)
            text = log.read()
        # Only whole lines: the last may still be being written.
        text = text[:text.rfind("\n") + 1]
        self.offset += len(text.encode("utf-8", errors="replace"))
        for line in text.splitlines():
            match = SPOKEN.search(line)
            if match:
                self.heard.append(match.group(1))

    def wait_for(self, patterns, since, timeout):
        """Waits until each pattern matches an utterance heard from index since on."""
        end = time.monotonic() + timeout
        while True:
            self.read()
            missing = [p for p in patterns if not any(re.search(p, u) for u in self.heard[since:])]
            if not missing or time.monotonic() >= end:
                return missing
            time.sleep(0.1)

    def wait_until_quiet(self, quiet=0.5, timeout=3):
        """Waits until nothing new is said for a moment, so the next keys come after it."""
        end = time.monotonic() + timeout
        count, since = len(self.heard), time.monotonic()
        while time.monotonic() < end:
            time.sleep(0.1)
            self.read()
            if len(self.heard) != count:
                count, since = len(self.heard), time.monotonic()
            elif time.monotonic() - since >= quiet:
                return


def xdotool(*arguments):
    return subprocess.run(["xdotool", *arguments], check=True, capture_output=True, text=True,
                          timeout=30).stdout


def window(title):
    return xdotool("search", "--sync", "--onlyvisible", "--name", f"^{re.escape(title)}$").split()[0]


def speech_config(home):
    """speech-dispatcher with espeak-ng, its sound through libao's null driver."""
    config = os.path.join(home, ".config")
    os.makedirs(os.path.join(config, "speech-dispatcher"), exist_ok=True)
    with open(os.path.join(config, "speech-dispatcher", "speechd.conf"), "w") as conf:
        conf.write('AudioOutputMethod "libao"\n'
                   'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n'
                   'DefaultModule "espeak-ng"\n')
    with open(os.path.join(home, ".libao"), "w") as libao:
        libao.write("default_driver=null\n")
    return config


def main(program):
    if not program:
        sys.exit("usage: orca_test.py [EMULATOR ...] PROGRAM")
    home = os.environ["HOME"]
    if home == pwd.getpwuid(os.getuid()).pw_dir or "DISPLAY" not in os.environ:
        sys.exit("orca_test.py runs in a desktop session of its own, with a home of its own")
    environment = dict(os.environ, XDG_CONFIG_HOME=speech_config(home))
    work = tempfile.mkdtemp(prefix="orca-test-")
    log = Log(os.path.join(work, "orca.log"))
    started = []
    failures = []
    begin = time.monotonic()
    try:
        orca_output = open(os.path.join(work, "orca.out"), "w")
        started.append(subprocess.Popen([sys.executable, os.path.join(HERE, "orca_logged.py"), log.path],
                                        env=environment, stdin=subprocess.DEVNULL, stdout=orca_output,
                                        stderr=subprocess.STDOUT))
        if log.wait_for([r"^Screen reader on\.$"], 0, ORCA_START):
            sys.exit(f"Orca did not start in {ORCA_START} s; its log ends:\n" + tail(log.path))
        print(f"Orca up after {time.monotonic() - begin:.1f} s")

        program_output = open(os.path.join(work, "program.out"), "w")
        started.append(subprocess.Popen(program, env=dict(environment, QT_QPA_PLATFORM="xcb"),
                                        stdin=subprocess.DEVNULL, stdout=program_output,
                                        stderr=subprocess.STDOUT))
        windows = {title: window(title) for title in ("Control Panel", "Ferguson Curve")}
        # The control panel active at first, whichever window the window manager activated;
        # what Orca says of the windows as they open is no step's.
        xdotool("windowactivate", "--sync", windows["Control Panel"])
        log.wait_until_quiet(quiet=1, timeout=10)

        for name, step in STEPS:
            since = len(log.heard)
            if "activate" in step:
                xdotool("windowactivate", "--sync", windows[step["activate"]])
            for key in step.get("keys", []):
                xdotool("key", key)
            if "wait" in step and log.wait_for([step["wait"]], since, HEARD_WITHIN):
                failures.append(f"{name}: never heard {step['wait']!r} before going on")
            for key in step.get("then", []):
                xdotool("key", key)
            if "type" in step:
                xdotool("type", "--delay", "50", step["type"])
            for key in step.get("finally", []):
                xdotool("key", key)
            expected = [pattern for check, pattern in CHECKS if check == name]
            missing = log.wait_for(expected, since, HEARD_WITHIN)
            log.wait_until_quiet()
            heard = log.heard[since:]
            print(f"{name}: heard {heard}")
            failures += [f"{name}: expected {p!r}, heard {heard}" for p in missing]
    finally:
        for process in reversed(started):
            process.terminate()
        for process in reversed(started):
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
    # Orca logs what it would say also with no speech server; this one had one.
    with open(log.path, encoding="utf-8", errors="replace") as text:
        if "SPEECH DISPATCHER: Speaking" not in text.read():
            failures.append("Orca spoke nothing through speech-dispatcher")
    print(f"{len(STEPS)} steps in {time.monotonic() - begin:.1f} s")
    if failures:
        print("FAILED:\n  " + "\n  ".join(failures) + "\nOrca's log ends:\n" + tail(log.path))
        return 1
    return 0


def tail(path, lines=40):
    try:
        with open(path, encoding="utf-8", errors="replace") as log:
            return "".join(log.readlines()[-lines:])
    except OSError as error:
        return str(error)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
