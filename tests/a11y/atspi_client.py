#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program as a screen reader or a switch-access tool meets it.

Reads the start window and the exercise window from the AT-SPI bus and
drives them by the keys' accessible "Press" action alone: no mouse, no key
event. The program is started by run_atspi.sh on the thousands-to-units
system (k, h, da, u), one digit per coefficient; this client works out each
answer from the question it reads, as a pupil would.

Controls are found as a reader finds them: by role and spoken name, by the
panel they sit in, and, where the window gives several labels no name, by
their place on the screen. Besides reading the labels, the client listens
for the name changes the bus announces, which is what a screen reader
speaks: the result word, the right answers and the correction.
"""

import re
import sys
import time
import warnings
from fractions import Fraction

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# Debian 12's bindings flag Action.get_action_name as deprecated, yet offer
# no other way to read an action's name.
warnings.filterwarnings("ignore", category=DeprecationWarning, module=__name__)

START_TITLE = "SISTEMA DECIMALE: composizione"
START_KEYS = [
    ["numero", "simbolo", "numero o simbolo"],
    ["simboli ordinati", "simboli non ordinati", "simboli ordinati e non"],
    ["Vai", "Reimposta", "Esci"],
]
NUMBER_KEYS = [str(d) for d in range(10)] + ["virgola", "Cancella", "Verifica", "Avanti", "Esci"]
# The symbol keys show k, h, da, u and are named by their units in words.
SYMBOL_KEYS = ["migliaia", "centinaia", "decine", "unità", "Verifica", "Avanti", "Esci"]
HELP_KEYS = ["SI", "NO"]
PLACE_EXPONENTS = {"migliaia": 3, "centinaia": 2, "decine": 1, "unità": 0}
# A unit said of one: "1 decina".
UNIT_OF_ONE = {"migliaio": "migliaia", "centinaio": "centinaia", "decina": "decine", "unità": "unità"}
COUNTER_HEADINGS = ["Operazioni", "Risposte esatte", "Risposte errate", "Tempo parziale", "Tempo totale"]
KEY_ROLES = {Atspi.Role.PUSH_BUTTON, Atspi.Role.RADIO_BUTTON}
WAIT_SECONDS = 15


class Failure(Exception):
    pass


def run_client(main):
    """Runs a client; a failure is reported and ends it with status 1."""
    try:
        main()
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        sys.exit(1)


def check(condition, message):
    if not condition:
        raise Failure(message)


class Announcements:
    """The names that labels change to, as the bus announces them to a
    screen reader (which speaks a changed name; it does not poll)."""

    def __init__(self):
        self.heard = []
        self.listener = Atspi.EventListener.new(self.on_name_changed)
        self.listener.register("object:property-change:accessible-name")

    def on_name_changed(self, event):
        if event.source.get_role() == Atspi.Role.LABEL:
            self.heard.append((event.source.get_name() or "").strip())

    def dispatch(self):
        context = GLib.MainContext.default()
        while context.iteration(False):
            pass

    def expect(self, text, action):
        """Runs action(), then waits until a label announces text."""
        self.heard.clear()
        action()
        wait_for(f"'{text}' announced (heard: {self.heard})", lambda: text in self.heard)


announcements = None


def wait_for(what, probe, seconds=WAIT_SECONDS):
    """Polls probe() until it returns something true, and returns that; the
    bus's announcements are taken in between."""
    deadline = time.monotonic() + seconds
    last_error = None
    while True:
        if announcements:
            announcements.dispatch()
        try:
            result = probe()
            if result:
                return result
        except (Failure, GLib.Error) as error:
            last_error = error
        if time.monotonic() > deadline:
            raise Failure(f"{what}: not so after {seconds} s" + (f" ({last_error})" if last_error else ""))
        time.sleep(0.05)


# ---- the accessible tree -------------------------------------------------


def walk(node):
    yield node
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from walk(child)


def name(node):
    return node.get_name() or ""


def has(node, state):
    return node.get_state_set().contains(state)


def showing(node):
    return has(node, Atspi.StateType.SHOWING)


def sensitive(node):
    return has(node, Atspi.StateType.SENSITIVE)


def focused(node):
    return has(node, Atspi.StateType.FOCUSED)


def is_key(node):
    return node.get_role() in KEY_ROLES


def extents(node):
    box = node.get_extents(Atspi.CoordType.WINDOW)
    return box.x, box.y


def keys_in(node):
    return [n for n in walk(node) if is_key(n)]


def labels_in(node, direct=False):
    nodes = [node.get_child_at_index(i) for i in range(node.get_child_count())] if direct else walk(node)
    return [n for n in nodes if n is not None and n.get_role() == Atspi.Role.LABEL]


def reading_order(nodes):
    return sorted(nodes, key=lambda n: (extents(n)[1], extents(n)[0]))


def key_named(container, key_name):
    """The key a switch user can reach: showing and sensitive, with that name."""
    keys = [k for k in keys_in(container) if name(k) == key_name and showing(k) and sensitive(k)]
    check(len(keys) == 1, f"expected one usable key '{key_name}', found {len(keys)}")
    return keys[0]


def press(key):
    actions = [key.get_action_name(i) for i in range(key.get_n_actions())]
    check("Press" in actions, f"key '{name(key)}' offers no Press action (actions: {actions})")
    check(key.do_action(actions.index("Press")), f"the Press action of '{name(key)}' was refused")


def find_application(pid):
    desktop = Atspi.get_desktop(0)

    def probe():
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_process_id() == pid:
                return app
        return None

    app = wait_for(f"the program (process {pid}) on the accessibility bus", probe, 60)
    # Every question goes to the program: a cache would answer with what
    # the windows showed before the last action.
    app.set_cache_mask(Atspi.Cache.NONE)
    check(name(app) == "componi", f"the application is called '{name(app)}'")
    return app


def windows(app):
    return [w for w in (app.get_child_at_index(i) for i in range(app.get_child_count())) if w is not None]


def start_window(app):
    frames = [w for w in windows(app) if name(w) == START_TITLE]
    check(len(frames) == 1, f"expected one start window '{START_TITLE}', found {len(frames)}")
    return frames[0]


def exercise_window(app):
    frames = [w for w in windows(app)
              if w.get_role() == Atspi.Role.FRAME and name(w) != START_TITLE and showing(w)]
    return frames[0] if len(frames) == 1 else None


def active(window):
    return has(window, Atspi.StateType.ACTIVE)


def focused_key(window):
    keys = [k for k in keys_in(window) if focused(k)]
    return name(keys[0]) if len(keys) == 1 else None


# ---- the start window ----------------------------------------------------


def start_window_labels(window):
    """The labels' texts, with their runs of blanks as single spaces."""
    return [" ".join(name(label).split()) for label in labels_in(window)]


def check_start_window(app):
    window = start_window(app)
    keys = [k for k in keys_in(window) if showing(k)]
    check([name(k) for k in keys] == sum(START_KEYS, []),
          f"the start window's keys are {[name(k) for k in keys]}")
    for key in keys:
        check(key.get_role() in KEY_ROLES, f"key '{name(key)}' is a {key.get_role_name()}")
    usable = {name(k) for k in keys if sensitive(k)}
    check(usable == set(START_KEYS[0]) | {"Esci"}, f"usable keys at start: {sorted(usable)}")
    for key in keys:
        if name(key) not in usable:
            check(key.get_n_actions() == 0, f"the disabled key '{name(key)}' offers actions")
    # The levels file chose the thousands: the window reads them out.
    labels = start_window_labels(window)
    check("migliaia, centinaia, decine, unità" in labels, f"no unit names of the thousands in {labels}")
    check("3" in labels and "1 cifra" in labels, f"level 3 and '1 cifra' not read: {labels}")
    # The highlight is the keyboard focus: on the first key once the window
    # is active.
    wait_for("the start window active", lambda: active(start_window(app)))
    wait_for("the highlight on 'numero'", lambda: focused_key(start_window(app)) == "numero")
    print("ok: start window: nine keys named, the first column and Esci usable, highlight on 'numero'")


def choose_on_start_window(app, find, order, back_from_series=False):
    """Presses the find choice, the order choice and "Vai"; returns the
    exercise window.

    A press is Enter on the key, guards included. The choice in the first
    column moved the highlight on to the second, where its release went, so
    the first column's key-down guard stays set until a key is released in
    it. Back from a series, the first press there therefore only moves the
    highlight to the key (its release clears the guard), and the second
    press chooses."""
    window = start_window(app)
    if back_from_series:
        band = start_window_labels(window)
        press(key_named(window, find))
        wait_for(f"the highlight on '{find}'", lambda: focused_key(start_window(app)) == find)
        time.sleep(0.5)
        check(start_window_labels(start_window(app)) == band,
              f"the first press of '{find}' back from a series chose it")
    press(key_named(window, find))
    wait_for(f"'{find}' chosen by its Press action and read in the choice band",
             lambda: f"Trova il {find}" in start_window_labels(start_window(app)))
    wait_for("the second column usable", lambda: sensitive(key_named(start_window(app), order)))
    first_order = START_KEYS[1][0]
    wait_for(f"the highlight on '{first_order}'", lambda: focused_key(start_window(app)) == first_order)

    press(key_named(start_window(app), order))
    wait_for(f"'{order}' read in the choice band",
             lambda: f"Usa i {order}" in start_window_labels(start_window(app)))
    wait_for("the highlight on 'Vai'", lambda: focused_key(start_window(app)) == "Vai")

    press(key_named(start_window(app), "Vai"))
    exercise = wait_for("the exercise window open", lambda: exercise_window(app))
    print(f"ok: start window driven by Press: '{find}', '{order}', 'Vai' open the exercise window")
    return exercise


# ---- the exercise window -------------------------------------------------


class ExerciseView:
    """What a reader finds on the exercise window."""

    def __init__(self, window):
        self.window = window
        filler = window.get_child_at_index(0)
        frames = [filler.get_child_at_index(i) for i in range(filler.get_child_count())]
        frames = [f for f in frames if f is not None and f.get_role() != Atspi.Role.LABEL]
        self.question_frames = [f for f in frames if any(name(lb) == "=" for lb in labels_in(f))]
        check(len(self.question_frames) == 2,
              f"expected two question frames, found {len(self.question_frames)}")
        counters = [f for f in frames if any(name(lb) == "Operazioni" for lb in labels_in(f))]
        check(len(counters) == 1, "no results frame with 'Operazioni'")
        self.counters_frame = counters[0]
        self.panels = [f for f in frames if keys_in(f)]
        check(len(self.panels) == 5, f"expected five key panels, found {len(self.panels)}")
        self.filler = filler

    def panel_with(self, key_names):
        for panel in self.panels:
            if [name(k) for k in keys_in(panel)] == key_names:
                return panel
        raise Failure(f"no panel with the keys {key_names}")

    def front_panel(self):
        """The panel whose keys can be used; the others are disabled."""
        usable = [p for p in self.panels if sensitive(p)]
        check(len(usable) == 1, f"{len(usable)} panels are usable at once")
        return usable[0]

    def question(self):
        """The composition, the '=', the answer or number, the unit or answer,
        of the question frame in use (the other one is empty), and the
        correction under the answer."""
        filled = [f for f in self.question_frames
                  if showing(f) and name(reading_order(labels_in(f))[0]).strip()]
        check(len(filled) == 1, f"{len(filled)} question frames hold a question")
        labels = reading_order(labels_in(filled[0]))
        top = extents(labels[0])[1]
        row = sorted((lb for lb in labels if abs(extents(lb)[1] - top) < 5), key=lambda lb: extents(lb)[0])
        below = [lb for lb in labels if lb not in row]
        check(len(row) == 4 and name(row[1]) == "=" and len(below) == 1,
              f"question row {[name(lb) for lb in row]}, below {[name(lb) for lb in below]}")
        return [name(lb).strip() for lb in row] + [name(below[0]).strip()]

    def counters(self):
        labels = labels_in(self.counters_frame)
        headings = sorted((lb for lb in labels if name(lb).strip() in COUNTER_HEADINGS),
                          key=lambda lb: extents(lb)[0])
        values = sorted((lb for lb in labels if lb not in headings), key=lambda lb: extents(lb)[0])
        check([name(h).strip() for h in headings] == COUNTER_HEADINGS and len(values) == 5,
              f"counters {[name(lb) for lb in labels]}")
        return {name(h).strip(): name(v).strip() for h, v in zip(headings, values)}

    def result_word(self):
        """The big word between the question and the counters, left of the keys."""
        top = min(extents(f)[1] for f in self.question_frames if showing(f))
        bottom = extents(self.counters_frame)[1]
        keys_left = min(extents(p)[0] for p in self.panels if showing(p))
        words = [lb for lb in labels_in(self.filler, direct=True)
                 if top < extents(lb)[1] < bottom and extents(lb)[0] < keys_left]
        check(len(words) == 1, f"{len(words)} labels where the result word stands")
        return name(words[0]).strip()

    def band(self):
        return " ".join(name(lb).strip() for lb in reading_order(labels_in(self.filler, direct=True))[:2])


def unit_of(word):
    """The unit a word names, said of one or of more."""
    return UNIT_OF_ONE.get(word, word)


def value_of(composition):
    """The value of the parts as read: "3 migliaia, 5 centinaia, 1 decina e 7 unità"."""
    parts = re.findall(r"(\d+) (\w+)", composition)
    check(2 <= len(parts) <= 4 and all(unit_of(u) in PLACE_EXPONENTS for _, u in parts)
          and re.fullmatch(r"\d+ \w+(, \d+ \w+)* e \d+ \w+", composition),
          f"the composition '{composition}' is not read as parts")
    return sum(int(c) * 10 ** PLACE_EXPONENTS[unit_of(u)] for c, u in parts)


def italian_number(value):
    """The number as the program writes it: 3.517, 351,7, 0,05."""
    whole, rest = divmod(value, 1)
    text = f"{int(whole):,}".replace(",", ".")
    if rest:
        decimals = ""
        while rest:
            rest *= 10
            digit, rest = divmod(rest, 1)
            decimals += str(int(digit))
        text += "," + decimals
    return text


def number_of(text):
    return Fraction(text.replace(".", "").replace(",", "."))


def keys_for(number_text):
    return ["virgola" if ch == "," else ch for ch in number_text if ch != "."]


def type_number(view, number_text):
    """Every key of the number makes the answer field longer; the next key
    is pressed once the field shows it, as a pupil watches the field."""
    keypad = view.panel_with(NUMBER_KEYS)
    for key_name in keys_for(number_text):
        shown = view.question()[2]
        press(key_named(keypad, key_name))
        wait_for(f"the answer field changed by '{key_name}' (it read {shown})",
                 lambda: view.question()[2] != shown)
    check(view.question()[2] == number_text,
          f"the answer field reads {view.question()[2]}, not {number_text}")


def check_exercise_window(view, number):
    # The five panels, each found by the spoken names of its keys.
    for key_names in (NUMBER_KEYS, SYMBOL_KEYS, HELP_KEYS, ["OK"], ["Stampa", "Ricomincia"]):
        for key in keys_in(view.panel_with(key_names)):
            check(key.get_role() in KEY_ROLES, f"key '{name(key)}' is a {key.get_role_name()}")
    front = view.front_panel()
    usable = [name(k) for k in keys_in(front) if sensitive(k)]
    if number:
        check(front == view.panel_with(NUMBER_KEYS), "the number keypad is not the usable panel")
        check(usable == NUMBER_KEYS[:11], f"usable number keys at the start: {usable}")
        wait_for("the highlight on '0'", lambda: focused_key(view.window) == "0")
    else:
        check(front == view.panel_with(SYMBOL_KEYS), "the symbol keypad is not the usable panel")
        check(usable == SYMBOL_KEYS[:5], f"usable symbol keys at the start: {usable}")
        wait_for("the highlight on 'migliaia'", lambda: focused_key(view.window) == "migliaia")


def next_exercise(view, counters_before):
    press(key_named(view.front_panel(), "Avanti"))
    number = str(int(counters_before["Operazioni"]) + 1)
    wait_for(f"exercise {number} shown", lambda: view.counters()["Operazioni"] == number)
    check(view.result_word() == "", f"the result word '{view.result_word()}' stays on the next exercise")


def right_number_exercise(view):
    composition, _, answer, unit, _ = view.question()
    check(answer == "risposta vuota", f"the answer field reads '{answer}' before any key")
    expected = italian_number(Fraction(value_of(composition), 10 ** PLACE_EXPONENTS[unit]))
    before = view.counters()
    type_number(view, expected)
    keypad = view.panel_with(NUMBER_KEYS)
    announcements.expect("Esatto", lambda: press(key_named(keypad, "Verifica")))
    wait_for("the result word 'Esatto'", lambda: view.result_word() == "Esatto")
    after = view.counters()
    check(after["Risposte esatte"] == str(int(before["Risposte esatte"] or 0) + 1),
          f"counters after a right answer: {after}")
    check(after["Risposte esatte"] in announcements.heard,
          f"the right answers {after['Risposte esatte']} not announced")
    check(after["Risposte errate"] == before["Risposte errate"], f"counters after a right answer: {after}")
    check(after["Tempo parziale"].isdigit() and after["Tempo totale"].isdigit(),
          f"times after a right answer: {after}")
    usable = [name(k) for k in keys_in(keypad) if sensitive(k)]
    check(usable == ["Avanti", "Esci"], f"usable keys after a right answer: {usable}")
    print(f"ok: exercise {after['Operazioni']}: '{composition} = ? {unit}'"
          f" answered {expected} by Press: Esatto, {after}")
    return after


def wrong_number_exercise_with_help(view):
    composition, _, _, unit, _ = view.question()
    expected = italian_number(Fraction(value_of(composition), 10 ** PLACE_EXPONENTS[unit]))
    wrong = "1" if expected != "1" else "2"
    before = view.counters()
    errors = int(before["Risposte errate"] or 0)

    type_number(view, wrong)
    announcements.expect("Errato", lambda: press(key_named(view.panel_with(NUMBER_KEYS), "Verifica")))
    wait_for("the result word 'Errato'", lambda: view.result_word() == "Errato")
    wait_for("the help offer usable", lambda: view.front_panel() == view.panel_with(HELP_KEYS))
    check(view.counters()["Risposte errate"] == str(errors + 1),
          f"counters after a wrong answer: {view.counters()}")

    # "NO": a new attempt on the number keypad.
    press(key_named(view.panel_with(HELP_KEYS), "NO"))
    wait_for("the number keypad back after NO", lambda: view.front_panel() == view.panel_with(NUMBER_KEYS))
    wait_for("the answer field empty again", lambda: view.question()[2] == "risposta vuota")
    check(view.result_word() == "", "the result word stays after NO")

    type_number(view, wrong)
    press(key_named(view.panel_with(NUMBER_KEYS), "Verifica"))
    wait_for("the help offer again", lambda: view.front_panel() == view.panel_with(HELP_KEYS))
    # "SI": the program gives the answer under the field.
    announcements.expect(expected, lambda: press(key_named(view.panel_with(HELP_KEYS), "SI")))
    wait_for(f"the correction {expected} read", lambda: view.question()[4] == expected)
    after = view.counters()
    # Two wrong answers and the intervention.
    check(after["Risposte errate"] == str(errors + 3), f"counters after help: {after}")
    check(after["Risposte esatte"] == before["Risposte esatte"], f"counters after help: {after}")
    usable = [name(k) for k in keys_in(view.front_panel()) if sensitive(k)]
    check(view.front_panel() == view.panel_with(NUMBER_KEYS) and usable == ["Avanti", "Esci"],
          f"usable keys after help: {usable}")
    print(f"ok: exercise {after['Operazioni']}: wrong twice, NO then SI by Press:"
          f" correction {expected}, {after}")
    return after


def right_symbol_exercise(view):
    composition, _, shown, answer, _ = view.question()
    check(answer == "risposta vuota", f"the symbol answer field reads '{answer}' before any key")
    value, number = value_of(composition), number_of(shown)
    symbols = [s for s, e in PLACE_EXPONENTS.items() if Fraction(value, 10 ** e) == number]
    check(len(symbols) == 1, f"'{composition} = {shown} ?' fits the symbols {symbols}")
    keypad = view.panel_with(SYMBOL_KEYS)
    before = view.counters()
    press(key_named(keypad, symbols[0]))
    wait_for(f"the symbol answer field reads {symbols[0]}", lambda: unit_of(view.question()[3]) == symbols[0])
    wait_for("'Avanti' usable once a symbol is chosen", lambda: sensitive(key_named(keypad, "Avanti")))
    announcements.expect("Esatto", lambda: press(key_named(keypad, "Verifica")))
    wait_for("the result word 'Esatto'", lambda: view.result_word() == "Esatto")
    after = view.counters()
    check(after["Risposte esatte"] == str(int(before["Risposte esatte"] or 0) + 1), f"counters: {after}")
    print(f"ok: exercise {after['Operazioni']}: '{composition} = {shown} ?'"
          f" answered {symbols[0]} by Press: Esatto, {after}")
    return after


def leave_exercise_window(app, view):
    press(key_named(view.front_panel(), "Esci"))
    wait_for("the exercise window closed", lambda: exercise_window(app) is None)
    wait_for("the start window active again", lambda: active(start_window(app)))
    wait_for("the highlight back on 'numero'", lambda: focused_key(start_window(app)) == "numero")
    print("ok: 'Esci' by Press closes the exercise window; the start window is"
          " active with the highlight on 'numero'")


def main():
    global announcements
    pid = int(sys.argv[1])
    app = find_application(pid)
    # Once the program is on the bus: Qt sends only the events it knows a
    # listener for, and a listener registered while its bridge was starting
    # went unnoticed in some runs (no event at all).
    announcements = Announcements()
    check_start_window(app)

    # A series finding numbers: two right answers around one with help.
    view = ExerciseView(choose_on_start_window(app, "numero", "simboli ordinati"))
    check_exercise_window(view, number=True)
    counters = view.counters()
    check(counters == {"Operazioni": "1", "Risposte esatte": "", "Risposte errate": "", "Tempo parziale": "",
                       "Tempo totale": ""}, f"counters at the start of the series: {counters}")
    check(view.result_word() == "", "a result word before any answer")
    check("Trova il numero" in view.band() and "Usa i simboli ordinati" in view.band(),
          f"the bands read '{view.band()}'")
    print(f"ok: exercise window: five panels of named keys, the number keypad in"
          f" use, highlight on '0', {counters}")
    counters = right_number_exercise(view)
    next_exercise(view, counters)
    counters = wrong_number_exercise_with_help(view)
    next_exercise(view, counters)
    right_number_exercise(view)
    leave_exercise_window(app, view)

    # A second series, now finding symbols: the start window still answers
    # to Press after the first series.
    view = ExerciseView(choose_on_start_window(app, "simbolo", "simboli non ordinati", back_from_series=True))
    check_exercise_window(view, number=False)
    check(view.counters()["Operazioni"] == "1", f"the second series starts at {view.counters()}")
    counters = right_symbol_exercise(view)
    next_exercise(view, counters)
    right_symbol_exercise(view)
    leave_exercise_window(app, view)

    press(key_named(start_window(app), "Esci"))
    print("ok: 'Esci' pressed on the start window")


if __name__ == "__main__":
    run_client(main)
