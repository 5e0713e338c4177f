#!/usr/bin/python3
"""The program in the user's language, seen from outside on a virtual
desktop: under the locale of each language the program is built with, the
tray item, its menu, the settings window (read as a screen reader does) and
the missing-file box speak that language, from its translations/ file, and
the settings window is mirrored for a language written right to left; the
minutes' word follows the number as the user changes it; under any locale
without a translation everything stays English, exactly as before, Qt's own
buttons too. The bubble and settings.dat are the same in every language.

Run one test:  /usr/bin/python3 test_language.py LanguageTest.test_texts_follow_the_locale
with ELNUV_PROGRAM and ELNUV_X11PROBE set (CTest sets them)."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import Desktop, languages, translations, wait_until  # noqa: E402
from sni_watcher import StatusNotifierClient  # noqa: E402

LINE = "الحمد لله"

# The English texts, each with the window class whose context holds it.
PROGRAM_NAME = ("TForm1", "El-Nuvareth")
MENU = [("TForm1", "Exit"), ("TForm1", "Go Next ~ "), ("TForm1", "Settings && About")]
TITLE = ("TForm3", "Settings  | It will auto save when you click ---~>")
# The settings window as a screen reader finds it: {group: [(role, name)]},
# the web address left out (it is no text of the program's).
CONTROLS = {
    "Sounds": [("label", "Poping IN"), ("label", "Poping OUT"), ("text", "Poping IN"),
               ("text", "Poping OUT"), ("push button", "Browse for the in-sound"),
               ("push button", "Browse for the out-sound"), ("check box", "Mute all sounds.")],
    "Miscellaneous": [("check box", "Run at login - Uncheck to disable!"), ("label", "Every"),
                      ("spin button", "Minutes between lines"), ("label", "minutes"),
                      ("check box", "Wait while full screen or Do Not Disturb"),
                      ("push button", "Edit the phrases…")],
    "Help && About": [("image", "El-Nuvareth"), ("label", "Updates?")],
}
MISSING = [("TForm1", "Error"),
           ("TForm1", "thekr.txt file is missing. Redownload the package please, or create it.")]
SETTINGS_DAT = b"playin.wav\r\nplayoff.wav\r\n0\r\n"

# A country where each language is spoken, for its locale's name.
COUNTRY = {"ar": "EG", "bn": "BD", "fa": "IR", "fr": "SN", "id": "ID", "ms": "MY", "tr": "TR",
           "ur": "PK"}
# (environment, the language the program speaks; None for English).
LOCALES = [({"LANG": f"{code}_{COUNTRY.get(code, code.upper())}.UTF-8", "LANGUAGE": code}, code)
           for code in languages()] + [
    ({"LANG": "en_US.UTF-8"}, None),
    # The first language of the list that has a translation.
    ({"LANG": "de_DE.UTF-8", "LANGUAGE": "de:ar"}, "ar"),
    # No translation: English, with no German of Qt's in its buttons.
    ({"LANG": "de_DE.UTF-8", "LANGUAGE": "de"}, None),
]
# The word after the minutes box as the user steps the number from 5 with the
# arrow keys: (key, how many presses, number reached, word).
MINUTES_WORD = {
    "en_US.UTF-8": [("Down", 4, 1, "minute"), ("Up", 1, 2, "minutes"), ("Up", 3, 5, "minutes")],
    "ar": [("Down", 3, 2, "دقيقتين"), ("Down", 1, 1, "دقيقة"), ("Up", 14, 15, "دقيقة"),
           ("Down", 10, 5, "دقائق")],
}
# Texts every language writes as English does.
SAME_IN_EVERY_LANGUAGE = {"El-Nuvareth"}


def shown(text):
    """A caption as shown: a doubled ampersand is one."""
    return text.replace("&&", "&")


class LanguageTest(unittest.TestCase):
    def name(self):
        return f"{type(self).__name__}.{self._testMethodName}"

    @classmethod
    def setUpClass(cls):
        cls.texts = {code: translations(code) for code in languages()}
        cls.texts[None] = translations("en")

    def text(self, key, language):
        """The text shown for key; a list of its forms for a counted one."""
        texts = self.texts[language]
        if language is None:
            return texts.get(key, shown(key[1]))
        self.assertIn(key, texts, f"not in the {language} translation")
        if isinstance(texts[key], list):
            return texts[key]
        translation = shown(texts[key])
        if key[1] not in SAME_IN_EVERY_LANGUAGE:
            self.assertNotEqual(translation, shown(key[1]), f"{key} is not translated")
        return translation

    def test_texts_follow_the_locale(self):
        seen = {}
        for env, language in LOCALES:
            locale = env.get("LANGUAGE", env["LANG"])
            with self.subTest(locale), Desktop(f"{self.name()}.{locale}", wm=True,
                                               tray=False) as desk:
                seen[locale] = self.check_program(desk, env, language, locale)
        # The bubble's chevron in the same place, and settings.dat the same
        # bytes, whatever the language.
        self.assertEqual(len(seen), len(LOCALES))
        self.assertEqual(len({chevron for chevron, _ in seen.values()}), 1, seen)
        self.assertEqual({written for _, written in seen.values()}, {SETTINGS_DAT}, seen)

    def check_program(self, desk, env, language, locale):
        """Checks one program under env; returns the bubble's chevron (its
        rectangle in the bubble) and the settings.dat it wrote."""
        tr = lambda key: self.text(key, language)  # noqa: E731
        # Mirrored where the language is written right to left.
        mirrored = any("\u0590" <= c <= "\u08ff" for c in tr(("TForm3", "Sounds")))
        sni = StatusNotifierClient(desk.env["DBUS_SESSION_BUS_ADDRESS"])
        desk.start_sni_watcher()
        prog = desk.start_program(files={"thekr.txt": LINE + "\n"}, env=env)
        item = wait_until(lambda: next((i for i in sni.items() if sni.pid(i) == prog.pid), None),
                          10, interval=0.02, message="the program has no tray item")

        # The tray item: its tooltip and menu.
        self.assertEqual(sni.properties(item)["ToolTip"][2], tr(PROGRAM_NAME))
        menu = {label: entry for entry, label in sni.menu(item)}
        self.assertEqual(list(menu), [tr(m) for m in MENU])

        # The bubble: its parts named in the language, in their places.
        bubble = desk.wait_bubble(prog)
        chevron = wait_until(lambda: desk.a11y.find(app="el-nuvareth", role="push button",
                                                    name=tr(("TForm2", "Close"))),
                             5, interval=0.02, message="no chevron")[0]
        desk.a11y.wait_find(3, app="el-nuvareth", role="text", name=tr(("TForm2", "Reminder")))
        bubble = desk.window(bubble.id)
        x, y, w, h = chevron["extents"]
        chevron = (x - bubble.abs_x, y - bubble.abs_y, w, h)

        # The settings window.
        sni.click_menu_entry(item, menu[tr(MENU[2])])
        title = tr(TITLE)
        win = desk.wait_window(5, name=title, map="viewable", pid=prog.pid)
        # It maps before the window manager has placed it: its controls are
        # read once X and the accessibility bus agree on where it is.
        def placed():
            now = desk.window(win.id)
            found = desk.a11y.find(app="el-nuvareth", name=title)
            if found and found[0]["extents"] == [now.abs_x, now.abs_y, now.w, now.h]:
                return now, found[0]
            return None
        win, node = wait_until(placed, 5, interval=0.05,
                               message="the settings window did not settle")
        desk.screenshot(f"settings-{locale}")
        groups = {g["name"]: [c for c in g["children"] if c["role"] != "label"
                              or not c["name"].startswith("http")] for g in node["children"]}
        # A counted word shows one of its forms, whichever the number takes.
        def matches(control, wanted):
            return control["name"] in wanted if isinstance(wanted, list) else \
                control["name"] == wanted
        expected = {tr(("TForm3", group)): [(role, tr(("TForm3", name)))
                                            for role, name in controls]
                    for group, controls in CONTROLS.items()}
        self.assertEqual(sorted(groups), sorted(expected))
        for group, controls in expected.items():
            found = groups[group]
            self.assertEqual([c["role"] for c in found], [role for role, _ in controls], group)
            for control, (_, wanted) in zip(found, controls):
                self.assertTrue(matches(control, wanted), (control["name"], wanted))

        # Mirrored right to left: each caption on the other side of what it names.
        def rect(group, role, name):
            found = [c for c in groups[tr(("TForm3", group))]
                     if c["role"] == role and matches(c, tr(("TForm3", name)))]
            return found[0]["extents"]

        def right_of(a, b):
            """Whether rect a lies right of rect b: each one's middle beyond
            the other's near edge."""
            return a[0] + a[2] / 2 >= b[0] + b[2] and b[0] + b[2] / 2 <= a[0]

        edits = [(rect("Sounds", "label", "Poping IN"), rect("Sounds", "text", "Poping IN")),
                 (rect("Sounds", "label", "Poping OUT"), rect("Sounds", "text", "Poping OUT"))]
        pairs = edits + [
            (rect("Sounds", "text", "Poping IN"),
             rect("Sounds", "push button", "Browse for the in-sound")),
            (rect("Miscellaneous", "label", "Every"),
             rect("Miscellaneous", "spin button", "Minutes between lines")),
            (rect("Miscellaneous", "spin button", "Minutes between lines"),
             rect("Miscellaneous", "label", "minutes"))]
        for first, second in pairs:
            self.assertEqual(right_of(first, second), mirrored, (first, second))
            self.assertEqual(right_of(second, first), not mirrored, (first, second))
        # The captions end short of their edits, on either side.
        for label, edit in edits:
            if mirrored:
                self.assertGreaterEqual(label[0], edit[0] + edit[2], (label, edit))
            else:
                self.assertLessEqual(label[0] + label[2], edit[0], (label, edit))
        # Nothing leaves the window.
        for controls in groups.values():
            for c in controls:
                cx, cy, cw, ch = c["extents"]
                self.assertTrue(win.abs_x <= cx and cx + cw <= win.abs_x + win.w, c)

        # The minutes' word in the form of the number, as the user steps it.
        if locale in MINUTES_WORD:
            box = rect("Miscellaneous", "spin button", "Minutes between lines")
            desk.click(box[0] + box[2] // 2, box[1] + box[3] // 2)
            wait_until(lambda: any(
                "focused" in n["states"] for n in desk.a11y.find(
                    app="el-nuvareth", name=tr(("TForm3", "Minutes between lines")))),
                10, interval=0.05, message="the minutes box has no focus")
            for key, presses, minutes, word in MINUTES_WORD[locale]:
                desk.key(*[key] * presses)
                with self.subTest(minutes=minutes):
                    desk.a11y.wait_find(10, app="el-nuvareth", role="label", name=word)
                    if minutes == 2:
                        desk.screenshot(f"settings-{locale}-2-minutes")

        # Closing saves.
        settings_file = os.path.join(prog.cwd, "settings.dat")
        desk.key("alt+F4")
        wait_until(lambda: os.path.exists(settings_file), 3, message="no settings.dat")
        with open(settings_file, "rb") as f:
            written = f.read()

        # The missing-file box, with Qt's own button in the same language.
        lost = desk.start_program(files={}, env=env)
        desk.wait_window(5, name=tr(MISSING[0]), map="viewable", pid=lost.pid)
        box = desk.a11y.wait_find(5, app="el-nuvareth", name=tr(MISSING[0]), role="alert")[0]
        texts = []

        def walk(n):
            texts.append((n["role"], n["name"]))
            for child in n["children"]:
                walk(child)

        walk(box)
        self.assertIn(("label", tr(MISSING[1])), texts)
        buttons = [name for role, name in texts if role == "push button"]
        if language:  # Qt's own word for it, whichever that is
            self.assertEqual(len(buttons), 1, buttons)
            if language == "ar":
                self.assertTrue(any("\u0600" <= c <= "\u06ff" for c in buttons[0]), buttons)
        else:
            self.assertEqual(buttons, ["OK"])
        return chevron, written


if __name__ == "__main__":
    unittest.main()
