#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A pupil who listens works measures of one unit system with the screen reader.

Run by run_orca.sh, with Orca listening and its speech logged:
    orca_measures.py PROGRAM LEVEL
starts the program on the unit system LEVEL with two-digit coefficients and
works, by single key taps, a number exercise and then a symbol exercise:
a wrong answer, "NO", a wrong answer again, "SI" (the program's answer),
then a right answer in the next exercise. The pupil finds every answer from
the question as Orca speaks it. The question, the typed answer, the result
word with the help offer, and the program's answer must each be spoken in
words (a unit by its name, never by its symbol) and once, either with the key
the focus moves to or, where the focus stays, from the notification that
shows it: a second saying of the same news, or old news read from a
notification, fails.
"""

import os
import re
import sys
import time
from fractions import Fraction

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atspi_client as bus  # noqa: E402
from atspi_client import check  # noqa: E402
from orca_pupil import run_pupil  # noqa: E402

# The symbol keys of each system in order, each unit said of one and of
# more, with its power of ten; a three-symbol system's first key is blank.
SYSTEMS = {
    1: [("unità", "unità", 0), ("decimo", "decimi", -1), ("centesimo", "centesimi", -2),
        ("millesimo", "millesimi", -3)],
    6: [("chilometro", "chilometri", 3), ("ettometro", "ettometri", 2), ("decametro", "decametri", 1),
        ("metro", "metri", 0)],
    12: [None, ("ettolitro", "ettolitri", 2), ("decalitro", "decalitri", 1), ("litro", "litri", 0)],
}
# Orca may say the same news again a while after the first time.
REPEAT_SECONDS = 2.5


class Listener:
    def __init__(self, pupil, level):
        self.pupil = pupil
        self.units = [u for u in SYSTEMS[level] if u]
        self.keys = SYSTEMS[level]
        self.part = r"\d+ (?:%s)" % "|".join(w for u in self.units for w in u[:2])

    def exponent(self, word):
        return next(u[2] for u in self.units if word in u[:2])

    def unit_word(self, exponent, count):
        one, many, _ = next(u for u in self.units if u[2] == exponent)
        return one if count == "1" else many

    def value(self, parts):
        found = re.findall(r"(\d+) (\w+)", parts)
        return sum(int(c) * Fraction(10) ** self.exponent(w) for c, w in found)

    def once(self, what, pattern, joined=False):
        """What Orca says next must match; the same news is not said again,
        nor read from a notification."""
        match = self.pupil.hear(what, pattern, joined)
        time.sleep(REPEAT_SECONDS)
        said = self.pupil.speech.since_mark()
        news = self.pupil.heard[-1]
        again = [line for line in said if re.search(pattern, line)]
        check(len(again) == 1, f"{what} said {len(again)} times: {said}")
        stale = [line for line in said if "notifica" in line and not re.search(pattern, line)]
        check(not stale, f"other news read from a notification after {what}: {stale}")
        return match, news

    def question(self, find):
        parts = rf"({self.part}(?:, {self.part})* e {self.part})"
        if find == "numero":
            match, _ = self.once("the question", parts + r": trova il numero, in (\w+)")
            return match.group(1), match.group(2)
        match, _ = self.once("the question", parts + r": trova il simbolo di (\d+(?:[.,]\d+)*)")
        return match.group(1), match.group(2)

    def verdict_with_help(self):
        self.pupil.tap_to_focus("Return", "SI")
        self.once("the result word and the help offer", r"Errato\. Ti aiuto \? SI, NO")


def number_of(text):
    return Fraction(text.replace(".", "").replace(",", "."))


def number_exercise(listener):
    pupil = listener.pupil
    parts, unit = listener.question("numero")
    exponent = listener.exponent(unit)
    expected = bus.italian_number(listener.value(parts) / Fraction(10) ** exponent)
    # Three digits: the focus moves to "Verifica" with the first, and stays
    # there with the others.
    wrong = "123" if expected != "123" else "124"

    def type_wrong():
        for typed in (wrong[:1], wrong[:2], wrong):
            pupil.tap(typed[-1], f"the answer field '{typed}'", lambda t=typed: pupil.exercise().question()[2] == t)
            listener.once(f"the answer {typed}", rf"risposta {typed} {listener.unit_word(exponent, typed)}\b")
        if pupil.focus() != "Verifica":
            pupil.tap_to_focus("v", "Verifica")
        listener.verdict_with_help()

    type_wrong()
    pupil.tap_to_focus("2", "NO")
    pupil.tap("Return", "the keypad back", lambda: pupil.focus() == "0")
    listener.question("numero")
    type_wrong()
    pupil.tap("Return", f"the correction {expected}", lambda: pupil.exercise().question()[4] == expected)
    listener.once("the program's answer", re.escape(
        f"Intervengo io: {parts} uguale {expected} {listener.unit_word(exponent, expected)}"))


def symbol_exercise(listener, right):
    pupil = listener.pupil
    parts, given = listener.question("simbolo")
    ratio = listener.value(parts) / number_of(given)
    key = next(k for k, u in enumerate(listener.keys) if u and Fraction(10) ** u[2] == ratio)
    name = listener.unit_word(listener.keys[key][2], given)
    if right:
        pupil.tap(str(key), f"the symbol answer '{name}'", lambda: pupil.exercise().question()[3] == name)
        pupil.tap("Return", "a right answer counted", lambda: pupil.counters().get("Risposte esatte") == "1")
        listener.once("the result word", r"\bEsatto\b")
        return
    wrong = next(k for k, u in enumerate(listener.keys) if u and k != key)
    wrong_name = listener.unit_word(listener.keys[wrong][2], given)

    def choose_wrong():
        pupil.tap(str(wrong), f"the symbol answer '{wrong_name}'",
                  lambda: pupil.exercise().question()[3] == wrong_name)
        listener.once(f"the answer {wrong_name}", rf"risposta {wrong_name}\b")
        listener.verdict_with_help()

    choose_wrong()
    pupil.tap_to_focus("2", "NO")
    pupil.tap("Return", "the symbol keypad back", lambda: pupil.exercise().question()[3] == "risposta vuota")
    listener.question("simbolo")
    choose_wrong()
    pupil.tap("Return", f"the correction {name}", lambda: pupil.exercise().question()[4] == name)
    listener.once("the program's answer", re.escape(f"Intervengo io: {parts} uguale {given} {name}"))


def show(pupil, what):
    print(f"ok: {what} as Orca spoke it:")
    for line in pupil.heard:
        print(f"    «{line}»")
    pupil.heard = []


def measures(level):
    def body(pupil):
        listener = Listener(pupil, level)
        bus.wait_for("the start window active", lambda: pupil.focus() == "numero", 60)
        pupil.tap_to_focus("Return", "simboli ordinati")
        pupil.tap_to_focus("Return", "Vai")
        pupil.tap("Return", "the exercise window open", lambda: bus.exercise_window(pupil.app) is not None)
        number_exercise(listener)
        show(pupil, "a number exercise")

        # Back on the start window, the symbol series.
        pupil.tap_to_focus("e", "Esci")
        pupil.tap("Return", "the start window back", lambda: pupil.focus() == "numero")
        pupil.tap_to_focus("space", "simbolo")
        pupil.tap_to_focus("Return", "simboli ordinati")
        pupil.tap_to_focus("Return", "Vai")
        pupil.tap("Return", "the exercise window open", lambda: bus.exercise_window(pupil.app) is not None)
        symbol_exercise(listener, right=False)
        pupil.tap("Return", "exercise 2", lambda: pupil.operations() == "2")
        symbol_exercise(listener, right=True)
        show(pupil, "a symbol exercise, then a right one")
    return body


def main():
    program, level = sys.argv[1], int(sys.argv[2])
    run_pupil(program, measures(level), level=level, digits=2)
    print(f"PASS: the measures of system {level} were spoken in words, each piece of news once")


if __name__ == "__main__":
    bus.run_client(main)
