#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Presses behind a modal window, as assistive technology could.

With the instructions or the about window open (both modal over the start
window), the keys of the start window behind it are pressed through the
bus: "numero", "simboli ordinati", "Vai" and "Esci", and its menu entries.
The mouse and the keyboard cannot reach them there, and neither may the
Press action: each press must leave the start window as it was (its
choices, its usable keys, no other window opened) and the program running. Each modal window is opened from
its menu entry and closed by its own key, both through the bus; with no
modal window left the same keys act again.

Then a series is opened: the start window, reported as not showing, stays
behind the exercise window, and its menu entries and keys are pressed
there; each press must leave the windows as they were, the exercise window
in front, and the levels file as the series found it. The exercise is
answered right, the series is left by its "Esci", and the start window's
"Esci" ends the program.
Started by run_atspi.sh, like atspi_client.py, whose reading of the
windows it shares; its second argument is the program's working folder.
"""

import os
import sys
import time
from fractions import Fraction

from atspi_client import (NUMBER_KEYS, PLACE_EXPONENTS, Atspi, ExerciseView, Failure, active, check,
                          exercise_window, find_application, focused_key, italian_number, key_named, keys_in,
                          leave_exercise_window, name, press, sensitive, showing, start_window,
                          start_window_labels, type_number, value_of, wait_for, walk, windows)

MODALS = ["Istruzioni", "Autore"]
# Long enough for Qt's animated click (100 ms) and what a choice would do.
SETTLE_SECONDS = 0.6


def program_running(pid):
    try:
        os.kill(pid, 0)
        return True
    except ProcessLookupError:
        return False


def other_windows(app):
    return sorted(name(w) for w in windows(app)
                  if name(w) != name(start_window(app)) and w.get_state_set().contains(Atspi.StateType.SHOWING))


def what_the_start_window_shows(app):
    """Its texts, the keys one can use, and the windows beside it. (Its
    highlight is not read while the window is not active.)"""
    window = start_window(app)
    usable = [name(k) for k in keys_in(window) if showing(k) and sensitive(k)]
    return {"labels": start_window_labels(window), "usable keys": usable, "other windows": other_windows(app)}


def menu_entry(app, caption):
    """The start window's menu entry whose spoken name starts with the
    caption (that of "Stampa schede" goes on with the unit names)."""
    entries = [n for n in walk(start_window(app))
               if n.get_role() == Atspi.Role.MENU_ITEM and name(n).startswith(caption)]
    check(len(entries) == 1, f"expected one menu entry '{caption}', found {len(entries)}")
    return entries[0]


def open_modal(app, title):
    press(menu_entry(app, title))
    return wait_for(f"the window '{title}' open", lambda: next(
        (w for w in windows(app) if name(w) == title and w.get_state_set().contains(Atspi.StateType.SHOWING)),
        None))


def close_modal(app, window, title):
    keys = keys_in(window)
    check(len(keys) == 1, f"the window '{title}' has {len(keys)} keys")
    press(keys[0])
    wait_for(f"the window '{title}' closed", lambda: title not in other_windows(app))
    wait_for("the start window active again",
             lambda: start_window(app).get_state_set().contains(Atspi.StateType.ACTIVE))


def start_window_controls(app, key_names, entry_captions=()):
    """The start window's keys and menu entries, each found anew when it is
    pressed, with how a message names it."""
    controls = [(f"'{k}'", lambda k=k: key_named(start_window(app), k)) for k in key_names]
    controls += [(f"the menu entry '{c}'", lambda c=c: menu_entry(app, c)) for c in entry_captions]
    return controls


def press_each_refused(app, pid, controls, behind, also_unchanged=lambda what: None):
    """Presses each control behind the window named `behind`: each press
    must leave the start window as it was and the program running, and
    pass also_unchanged(what)."""
    before = what_the_start_window_shows(app)
    for what, control in controls:
        press(control())
        time.sleep(SETTLE_SECONDS)
        check(program_running(pid), f"the program ended on {what} pressed behind {behind}")
        after = what_the_start_window_shows(app)
        check(after == before, f"{what} pressed behind {behind} changed {before} into {after}")
        also_unchanged(what)
        print(f"ok: {what} pressed behind {behind}: refused, nothing changed, the program runs")


def press_behind_each_modal(app, pid, key_names, entry_captions=()):
    for title in MODALS:
        modal = open_modal(app, title)
        wait_for(f"the window '{title}' active", lambda: modal.get_state_set().contains(Atspi.StateType.ACTIVE))
        press_each_refused(app, pid, start_window_controls(app, key_names, entry_captions), f"'{title}'")
        close_modal(app, modal, title)


def press_behind_the_series(app, pid, levels_file):
    press(key_named(start_window(app), "Vai"))
    view = ExerciseView(wait_for("the exercise window open", lambda: exercise_window(app)))
    wait_for("the exercise window active", lambda: active(view.window))
    wait_for("the start window reported as not showing", lambda: not showing(start_window(app)))
    with open(levels_file, "rb") as levels:
        levels_before = levels.read()

    def exercise_in_front_levels_kept(what):
        check(active(view.window), f"the exercise window is no longer in front after {what}")
        with open(levels_file, "rb") as levels:
            levels_after = levels.read()
        check(levels_after == levels_before,
              f"{what} pressed behind the series changed the levels file {levels_before} into {levels_after}")

    controls = start_window_controls(app, ["Reimposta", "Esci"],
                                     ["Stampa schede", "Istruzioni", "Autore", "Opzioni"])
    press_each_refused(app, pid, controls, "the series", exercise_in_front_levels_kept)
    # The exercise's right answer, which lets the series be left by its "Esci".
    composition, _, _, unit, _ = view.question()
    type_number(view, italian_number(Fraction(value_of(composition), 10 ** PLACE_EXPONENTS[unit])))
    press(key_named(view.panel_with(NUMBER_KEYS), "Verifica"))
    wait_for("the result word 'Esatto'", lambda: view.result_word() == "Esatto")
    leave_exercise_window(app, view)


def main():
    pid = int(sys.argv[1])
    levels_file = os.path.join(sys.argv[2], "componi.dat")
    app = find_application(pid)
    wait_for("the start window active", lambda: start_window(app).get_state_set().contains(Atspi.StateType.ACTIVE))
    wait_for("the highlight on 'numero'", lambda: focused_key(start_window(app)) == "numero")

    press_behind_each_modal(app, pid, ["numero", "Esci"], ["Stampa schede", "Istruzioni", "Autore"])
    press(key_named(start_window(app), "numero"))
    wait_for("'numero' chosen once no window is in front",
             lambda: "Trova il numero" in start_window_labels(start_window(app)))
    wait_for("the highlight on 'simboli ordinati'", lambda: focused_key(start_window(app)) == "simboli ordinati")

    press_behind_each_modal(app, pid, ["simboli ordinati"])
    press(key_named(start_window(app), "simboli ordinati"))
    wait_for("'simboli ordinati' chosen once no window is in front",
             lambda: "Usa i simboli ordinati" in start_window_labels(start_window(app)))
    wait_for("the highlight on 'Vai'", lambda: focused_key(start_window(app)) == "Vai")

    press_behind_each_modal(app, pid, ["Vai", "Esci"])
    press_behind_the_series(app, pid, levels_file)
    press(key_named(start_window(app), "Esci"))
    print("ok: 'Esci' pressed with no window in front")


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        sys.exit(f"FAIL: {failure}")
