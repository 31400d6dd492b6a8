#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A pupil who cannot see the screen does a series with the screen reader.

Run by run_orca.sh, with Orca listening and its speech logged: starts the
program (on the thousands-to-units system, one digit per coefficient) and
works a short series with single key taps sent through XTest (xdotool), as
a keyboard or a switch sends them, the next tap only once the program has
acted on the last one. After each tap the program's state, read from the
accessibility bus, must show that the tap acted exactly once; and what Orca
says must hold the question when it appears, the answer as it is typed, the
result word, the help offer with its keys, the program's answer when it
steps in, the counters on request and the end notice with its keys. The
pupil finds each answer from the question as it is spoken.
"""

import html
import os
import re
import subprocess
import sys
import tempfile
import time
from fractions import Fraction

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atspi_client as bus  # noqa: E402
from atspi_client import Atspi, Failure, check  # noqa: E402

WAIT_SECONDS = 30
# Orca speaks a second or more after a key, and much later on a loaded machine.
SPEECH_WAIT_SECONDS = 60
# A second tap of a key acting again, or late, shows within this time.
SETTLE_SECONDS = 0.4


class Speech:
    """What Orca has said, from speech-dispatcher's log."""

    MESSAGE = re.compile(r"Queueing message \|(.*?)\| with priority", re.S)

    def __init__(self, path):
        self.path = path
        self.seen = 0

    def lines(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as log:
                text = log.read()
        except FileNotFoundError:
            return []
        return [" ".join(html.unescape(re.sub(r"<[^>]*>", "", m)).split()) for m in self.MESSAGE.findall(text)]

    def mark(self):
        self.seen = len(self.lines())

    def since_mark(self):
        return self.lines()[self.seen:]

    def wait_for(self, what, pattern, joined=False):
        """Waits until Orca has said something matching pattern since the
        mark (or, joined, the messages since the mark read as one, without
        their full stops); returns the message and the match."""
        found = []

        def probe():
            said = self.since_mark()
            if joined:
                said = [" ".join(line.rstrip(".") for line in said)]
            for line in said:
                match = re.search(pattern, line)
                if match:
                    found.append((line, match))
                    return True
            return False

        try:
            bus.wait_for(f"Orca saying {what}", probe, SPEECH_WAIT_SECONDS)
        except Failure as failure:
            raise Failure(f"{failure}; said since the tap: {self.since_mark()}") from None
        return found[0]


class Pupil:
    def __init__(self, app, speech):
        self.app = app
        self.speech = speech
        self.heard = []

    # ---- what the program shows, read from the bus

    def active_window(self):
        windows = [w for w in bus.windows(self.app) if bus.active(w)]
        return windows[0] if len(windows) == 1 else None

    def focus(self):
        window = self.active_window()
        return bus.focused_key(window) if window else None

    def exercise(self):
        window = bus.exercise_window(self.app)
        check(window is not None, "no exercise window showing")
        return bus.ExerciseView(window)

    def counters(self):
        """The status bar of the exercise window, as heading: value."""
        window = bus.exercise_window(self.app)
        bars = [n for n in bus.walk(window) if n.get_role() == Atspi.Role.STATUS_BAR]
        check(len(bars) == 1, f"{len(bars)} status bars on the exercise window")
        labels = [bar for bar in bus.labels_in(bars[0])]
        texts = [bus.name(lb).strip() for lb in labels]
        return dict(zip(texts[0::2], texts[1::2]))

    def operations(self):
        return self.counters().get("Operazioni")

    # ---- taps

    def tap(self, key, what, probe):
        """One tap of a key; waits until probe() holds, then checks that it
        still holds once the tap has settled (a tap that acted twice would
        have moved on)."""
        self.speech.mark()
        subprocess.run(["xdotool", "key", key], check=True)
        bus.wait_for(f"after the tap of {key}: {what}", probe, WAIT_SECONDS)
        time.sleep(SETTLE_SECONDS)
        check(probe(), f"after the tap of {key}: {what} no longer so: the tap acted again")

    def tap_to_focus(self, key, focus):
        self.tap(key, f"the highlight on '{focus}'", lambda: self.focus() == focus)

    def hear(self, what, pattern, joined=False):
        line, match = self.speech.wait_for(what, pattern, joined)
        self.heard.append(line)
        return match

    # ---- the exercise

    def question(self):
        """The question as spoken: the parts in words, what to find and the
        unit ("3 migliaia, 5 centinaia, 1 decina e 7 unità: trova il numero,
        in unità")."""
        part = r"\d+ (?:%s)" % "|".join(bus.UNIT_OF_ONE.keys() | bus.UNIT_OF_ONE.values())
        match = self.hear("the question", rf"({part}(?:, {part})* e {part}): trova il numero, in (\w+)")
        composition, unit = match.group(1), match.group(2)
        shown = self.exercise().question()
        check(shown[0] == composition and shown[3] == unit, f"spoken '{composition} ... {unit}', shown {shown}")
        return bus.italian_number(Fraction(bus.value_of(composition), 10 ** bus.PLACE_EXPONENTS[unit]))

    def type_answer(self, number_text):
        """Each key of the number; the field must show one more each time."""
        typed = ""
        for key_name in bus.keys_for(number_text):
            typed += "," if key_name == "virgola" else key_name
            self.tap("comma" if key_name == "virgola" else key_name, f"the answer field '{typed}'",
                     lambda t=typed: self.exercise().question()[2].replace(".", "") == t)
        self.hear(f"the answer {number_text}", re.escape(f"risposta {number_text}"))
        # A 0 typed last leaves the highlight on the key "0"; V moves it to "Verifica".
        if self.focus() != "Verifica":
            self.tap_to_focus("v", "Verifica")


def start_program(program, level=3, digits=1):
    """The program in a folder of its own, on a unit system and number of digits."""
    work = tempfile.mkdtemp()
    with open(os.path.join(work, "componi.dat"), "w", encoding="latin-1", newline="") as levels:
        levels.write(f" {level}  {digits} \r\n")
    log = open(os.path.join(work, "componi.log"), "w")
    return subprocess.Popen([program], cwd=work, stdout=log, stderr=subprocess.STDOUT), work


def series(pupil):
    # The start window: Space twice, a digit, Enter twice.
    bus.wait_for("the start window active", lambda: pupil.focus() == "numero", 60)
    pupil.tap_to_focus("space", "simbolo")
    pupil.tap_to_focus("space", "numero o simbolo")
    # 1 highlights "numero" and moves on to the next column without choosing.
    pupil.tap_to_focus("1", "simboli ordinati")
    pupil.tap_to_focus("Return", "Vai")
    pupil.tap("Return", "the exercise window open with the highlight on '0'",
              lambda: bus.exercise_window(pupil.app) is not None and pupil.focus() == "0")
    window = bus.exercise_window(pupil.app)
    check(bus.name(window).startswith("Componi i seguenti valori"), f"the exercise window is called '{bus.name(window)}'")
    check(not bus.showing(bus.start_window(pupil.app)), "the start window is reported showing behind the exercise window")
    view = pupil.exercise()
    hidden = [p for p in view.panels if p != view.front_panel()]
    check(all(not bus.showing(p) for p in hidden), "a panel behind the keypad is reported showing")
    pupil.hear("the window's name", r"Componi i seguenti valori")

    # Exercise 1: wrong, "NO", wrong again, "SI": the program gives the answer.
    pupil.heard = []
    pupil.speech.seen = 0
    expected = pupil.question()
    wrong = "111" if expected != "111" else "222"
    pupil.type_answer(wrong)
    pupil.tap_to_focus("Return", "SI")
    pupil.hear("the result word and the help offer", r"Errato\. Ti aiuto \? SI, NO")
    pupil.tap_to_focus("2", "NO")
    pupil.tap("Return", "the keypad back for a new attempt",
              lambda: pupil.focus() == "0" and pupil.exercise().question()[2] == "risposta vuota")
    pupil.hear("the question again", r": trova il numero, in ")
    pupil.type_answer(wrong[0])
    pupil.tap_to_focus("Return", "SI")
    pupil.hear("the result word and the help offer", r"Errato\. Ti aiuto \? SI, NO")
    pupil.tap("Return", f"the correction {expected}", lambda: pupil.exercise().question()[4] == expected)
    pupil.hear("the program's answer", re.escape(f"Intervengo io: ") + r".* uguale " + re.escape(expected))
    print("ok: exercise 1 as Orca spoke it:")
    for line in pupil.heard:
        print(f"    «{line}»")

    # Exercise 2: the right answer, then the counters on request.
    pupil.heard = []
    pupil.tap("Return", "exercise 2", lambda: pupil.operations() == "2")
    expected = pupil.question()
    pupil.type_answer(expected)
    pupil.tap("Return", "a right answer counted", lambda: pupil.counters().get("Risposte esatte") == "1")
    pupil.hear("the result word", r"^Esatto")
    print("ok: exercise 2 as Orca spoke it:")
    for line in pupil.heard:
        print(f"    «{line}»")
    pupil.speech.mark()
    # Orca's own command: Insert (the Orca key) with the keypad's Enter, twice.
    subprocess.run(["xdotool", "key", "--delay", "150", "Insert+KP_Enter", "Insert+KP_Enter"], check=True)
    pupil.hear("the counters on request", r"Operazioni 2 Risposte esatte 1 Risposte errate 3 Tempo parziale \d+ Tempo totale \d+", joined=True)
    print("ok: the counters on request: " + pupil.heard[-1])

    # "A" goes on to the next exercise at once: every tap one exercise, whose
    # question Orca says before the next tap (so that on a loaded machine
    # Orca never falls far behind the taps).
    for number in range(3, 21):
        pupil.tap("a", f"exercise {number}", lambda n=str(number): pupil.operations() == n)
        pupil.hear(f"the question of exercise {number}", r": trova il numero, in ")
    print("ok: 18 taps of 'a' went through exercises 3 to 20, one each")
    pupil.type_answer("1" if pupil.question() != "1" else "2")
    pupil.tap_to_focus("Return", "SI")
    pupil.tap_to_focus("Return", "Stampa")
    pupil.hear("the end notice with its keys", r"Se ricominci gli esercizi andranno persi\. Stampa, Ricomincia")
    print("ok: the end notice: " + pupil.heard[-1])
    pupil.tap_to_focus("space", "Ricomincia")
    pupil.tap("Return", "a new series", lambda: pupil.operations() == "1" and pupil.focus() == "0")
    pupil.hear("the first question of the new series", r": trova il numero, in ")
    print("ok: 'Ricomincia' starts a new series, whose question is spoken")


def run_pupil(program, body, level=3, digits=1):
    """Starts the program and lets a pupil work it (body), with what Orca
    said shown when it fails."""
    speech = Speech(os.environ["SPEECH_LOG"])
    process, work = start_program(program, level, digits)
    try:
        app = bus.find_application(process.pid)
        body(Pupil(app, speech))
    except Failure:
        print("--- what Orca said:")
        for line in speech.lines():
            print(f"    «{line}»")
        raise
    finally:
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
        if process.returncode not in (0, -15):
            with open(os.path.join(work, "componi.log"), encoding="utf-8", errors="replace") as log:
                print(log.read()[-3000:])


def main():
    run_pupil(sys.argv[1], series)
    print("PASS: every tap acted once, and the series was spoken")


if __name__ == "__main__":
    bus.run_client(main)
