#!/usr/bin/python3
"""The translations in translations/: every .ts file is listed in
languages.cmake and every listed one exists; every message has a finished,
non-empty translation carrying the same placeholders as its English source
(each of its plural forms, in the number the language has, for a message
that counts); English's own file holds its plural forms and nothing else;
and every text that the Qt face marks for translation (as lupdate finds it),
or that the Windows face looks up, is in every language.

Run:  LUPDATE=/usr/lib/qt6/bin/lupdate LRELEASE=/usr/lib/qt6/bin/lrelease \
      /usr/bin/python3 test_translations.py"""

import glob
import os
import re
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

# The language the messages are written in: its file has only plural forms.
SOURCE_LANGUAGE = "en"
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
FOLDER = os.path.join(ROOT, "translations")
# Qt's placeholders (%1, %L1, %n) and printf's, which the Windows face may use.
PLACEHOLDER = re.compile(r"%(?:L?\d+|n|[-+ #0]*\d*(?:\.\d+)?[hlL]*[sdiuxXfgc])")


def messages(path):
    """[(context, source, translation element)]"""
    found = []
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            found.append((name, message.findtext("source"), message.find("translation")))
    return found


def shown_texts(translation):
    """The texts a translation shows: its plural forms, or its one text."""
    forms = translation.findall("numerusform")
    return [f.text or "" for f in forms] if forms else [translation.text or ""]


def listed_languages():
    with open(os.path.join(FOLDER, "languages.cmake"), encoding="utf-8") as f:
        match = re.search(r"set\(ELNUV_LANGUAGES([^)]*)\)", f.read())
    return match.group(1).split()


def unescape(text):
    """A C++ string literal's text: \\n and \\uXXXX as what they stand for."""
    return re.sub(r"\\(n|u[0-9A-Fa-f]{4})",
                  lambda m: "\n" if m.group(1) == "n" else chr(int(m.group(1)[1:], 16)), text)


class TranslationsTest(unittest.TestCase):
    def setUp(self):
        self.files = {re.fullmatch(r"el-nuvareth_(.+)\.ts", os.path.basename(p)).group(1): p
                      for p in glob.glob(os.path.join(FOLDER, "el-nuvareth_*.ts"))}

    def translated(self):
        return {k: v for k, v in self.files.items() if k != SOURCE_LANGUAGE}

    def test_each_file_is_listed(self):
        self.assertTrue(self.files)
        self.assertEqual(sorted(listed_languages() + [SOURCE_LANGUAGE]), sorted(self.files))
        for language, path in self.files.items():
            self.assertEqual(ET.parse(path).getroot().get("language"), language, path)

    def test_every_message_translated_with_its_placeholders(self):
        for language, path in self.files.items():
            seen = set()
            for context, source, translation in messages(path):
                with self.subTest(language=language, context=context, source=source):
                    self.assertNotIn((context, source), seen, "twice in the file")
                    seen.add((context, source))
                    self.assertTrue(source)
                    self.assertIsNotNone(translation)
                    self.assertIsNone(translation.get("type"), "not finished")
                    for text in shown_texts(translation):
                        self.assertTrue(text.strip(), "empty")
                        self.assertEqual(sorted(PLACEHOLDER.findall(text)),
                                         sorted(PLACEHOLDER.findall(source)))
                        # A doubled ampersand shows as one: an odd one would
                        # mark a shortcut key that the English has not.
                        self.assertEqual(len(re.findall(r"(?<!&)&(?!&)", text)),
                                         len(re.findall(r"(?<!&)&(?!&)", source)))

    def test_plural_forms_as_many_as_the_language_has(self):
        # English's file counts and does nothing else.
        english = ET.parse(self.files[SOURCE_LANGUAGE]).getroot().iter("message")
        self.assertEqual({m.get("numerus") for m in english}, {"yes"})
        lrelease = os.environ.get("LRELEASE")
        if not lrelease:
            self.skipTest("LRELEASE names no lrelease")
        with tempfile.TemporaryDirectory() as tmp:
            for language, path in self.files.items():
                with self.subTest(language):
                    done = subprocess.run([lrelease, path, "-qm", os.path.join(tmp, "out.qm")],
                                          capture_output=True, text=True, check=True)
                    # lrelease drops forms beyond the language's and says so.
                    self.assertNotIn("plural forms", done.stdout + done.stderr)
                    counts = {len(t.findall("numerusform")) for _, _, t in messages(path)
                              if t is not None and t.findall("numerusform")}
                    self.assertEqual(len(counts), 1, "every counted text has as many forms")

    def test_every_text_of_the_qt_face_is_translated(self):
        lupdate = os.environ.get("LUPDATE")
        if not lupdate:
            self.skipTest("LUPDATE names no lupdate")
        with tempfile.TemporaryDirectory() as tmp:
            found = os.path.join(tmp, "found.ts")
            subprocess.run([lupdate, "-silent", "-no-obsolete", "-locations", "none",
                            os.path.join(ROOT, "src", "qt"), "-ts", found],
                           check=True, capture_output=True)
            marked = {(c, s) for c, s, _ in messages(found)}
        self.assertIn(("TForm3", "Sounds"), marked, "lupdate found nothing")
        for language, path in self.translated().items():
            with self.subTest(language):
                have = {(c, s) for c, s, _ in messages(path)}
                self.assertEqual(sorted(marked - have), [])

    def test_every_text_of_the_windows_face_is_translated(self):
        win32 = os.path.join(ROOT, "src", "win32")
        with open(os.path.join(ROOT, "src", "core", "program_texts.h"), encoding="utf-8") as f:
            # A long text may be split into adjacent literals.
            shared = {k: unescape("".join(re.findall(r'u"([^"]*)"', literals)))
                      for k, literals in re.findall(r'(k\w+)\[\] =((?:\s*u"[^"]*")+)', f.read())}
        with open(os.path.join(win32, "accessible_names.h"), encoding="utf-8") as f:
            names = dict(re.findall(r'(k\w+)\[\] =\s*L"([^"]*)"', f.read()))
        looked_up = set()
        # Each window's files look their texts up in the window's context.
        for unit, context in (("Unit1.cpp", "TForm1"), ("Unit2.cpp", "TForm2"),
                              ("Unit3.cpp", "TForm3"), ("settings_window_build.cpp", "TForm3")):
            with open(os.path.join(win32, unit), encoding="utf-8") as f:
                code = f.read()
            # tr(L"text"), tr(kName) of a constant of the file or of the
            # accessible names, and the program's shared texts wherever used.
            local = {k: unescape(t) for k, t in
                     re.findall(r'\b(k\w+)(?:\[\])? =\s*L"((?:[^"\\]|\\.)*)"', code)}
            looked_up |= {(context, t) for t in re.findall(r'\btr\(L"([^"]*)"\)', code)}
            looked_up |= set(re.findall(r'\btranslatedForCount\(L"(\w+)", L"([^"]*)"', code))
            looked_up |= {(context, local[k]) for k in re.findall(r"\btr\((k\w+)\)", code)}
            looked_up |= {(context, names[k]) for k in re.findall(
                r"\b(?:tr\(|translated\(L\"\w+\", )accessible_names::(k\w+)\)", code)}
            looked_up |= {(context, shared[k])
                          for k in re.findall(r"\belnuv::texts::(k\w+)", code)}
            # The captions of the settings window's table of controls.
            table = re.search(r"kControls\[\] = \{(.*?)\n\};", code, re.S)
            if table:
                looked_up |= {(context, unescape(t)) for t in
                              re.findall(r'L"((?:[^"\\]|\\.)*)"', table.group(1))
                              if t != "..."} | {(context, local[k]) for k in
                                                re.findall(r"\b(k[A-Z]\w+), k", table.group(1))
                                                if k in local}
        # The tray icon's menu, drawn by the main window.
        with open(os.path.join(ROOT, "src", "core", "tray_menu.h"), encoding="utf-8") as f:
            looked_up |= {("TForm1", shared[k])
                          for k in re.findall(r"\btexts::(k\w+)\}", f.read())}
        # Texts looked up in a window's context from a file of its own.
        for name in os.listdir(win32):
            if name.endswith(".cpp"):
                with open(os.path.join(win32, name), encoding="utf-8") as f:
                    looked_up |= set(re.findall(r'\btranslated\(L"(\w+)", L"([^"]*)"\)',
                                                f.read()))
        self.assertIn(("TForm1", "Exit"), looked_up, "no texts found")
        self.assertIn(("TForm3", "Sounds"), looked_up, "no texts found")
        self.assertIn(("TForm3", "Wav"), looked_up, "no texts of the dialogs found")
        self.assertIn(("TForm2", "Close"), looked_up, "no accessible names found")
        self.assertIn(("TForm3", "Edit the phrases\u2026"), looked_up, "escapes not read")
        for language, path in self.translated().items():
            with self.subTest(language):
                have = {(c, s) for c, s, _ in messages(path)}
                self.assertEqual(sorted(looked_up - have), [])


    def test_menu_entry_metainfo_and_installer_speak_every_language(self):
        # Made as the build makes them, from the English sources in packaging/.
        script = os.path.join(ROOT, "cmake", "ts_packaging.py")
        packaging = os.path.join(ROOT, "packaging")
        files = list(self.files.values())
        with tempfile.TemporaryDirectory() as tmp:
            made = {}
            for kind, source in (("desktop", "el-nuvareth.desktop"),
                                 ("metainfo", "org.example.ElNuvareth.metainfo.xml.in")):
                made[kind] = os.path.join(tmp, kind)
                subprocess.run([sys.executable, script, kind, os.path.join(packaging, source),
                                made[kind]] + files, check=True)
            made["nsis"] = os.path.join(tmp, "nsis")
            subprocess.run([sys.executable, script, "nsis", made["nsis"],
                            os.path.join(packaging, "windows", "languages")] + files, check=True)
            texts = {}
            for kind, path in made.items():
                with open(path, encoding="utf-8") as f:
                    texts[kind] = f.read()
        offered = re.findall(r'MUI_LANGUAGE(?:EX "[^"]*")? "(\w+)"', texts["nsis"])
        self.assertEqual(offered[0], "English")
        self.assertEqual(len(offered), len(set(offered)))
        metainfo = ET.fromstring(texts["metainfo"])
        lang = "{http://www.w3.org/XML/1998/namespace}lang"
        for language in listed_languages():
            with self.subTest(language):
                for key in ("GenericName", "Comment", "Keywords"):
                    self.assertIn(f"\n{key}[{language}]=", texts["desktop"])
                for tag in ("summary", "description/p", "screenshots/screenshot/caption"):
                    self.assertTrue([e for e in metainfo.findall(tag) if e.get(lang) == language],
                                    tag)
        # One installer language for each translation, and its own texts.
        self.assertEqual(len(offered), len(listed_languages()) + 1, offered)
        for name in offered:
            self.assertIn(f"LangString StartNow ${{LANG_{name.upper()}}} ", texts["nsis"])


if __name__ == "__main__":
    unittest.main()
