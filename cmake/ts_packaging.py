#!/usr/bin/env python3
"""Puts the translations' texts for the desktop into the files that carry
them, so that a language is added with its .ts file alone:

    ts_packaging.py desktop  IN.desktop OUT.desktop FILE.ts...
    ts_packaging.py metainfo IN.xml     OUT.xml     FILE.ts...
    ts_packaging.py nsis     OUT.nsh LANGUAGES_DIR  FILE.ts...
    ts_packaging.py entries  OUT.h                  FILE.ts...

desktop: after each Name, GenericName, Comment and Keywords line of every
group (actions too), one Key[language]= line for each language that
translates its English value in the context "DesktopEntry".
metainfo: after each untranslated name, summary, caption and description
paragraph, the same element with xml:lang for each language that translates
its text (spaces folded) in the context "Metainfo".
nsis: the installer's languages (English first, then each translated one
that NSIS has, or that LANGUAGES_DIR has NSIS language files for) and one
LangString for each message of the context "Installer", named by the
message's comment.
entries: a C++ header with the context "DesktopEntry" as a table of
(English, language, translation), UTF-8, for the entries the program writes
itself (its autostart entry).

A language's code is the part of the file's name after its first
underscore, as in ts_table.py."""

import os
import re
import sys
import xml.etree.ElementTree as ElementTree

# NSIS's names of the languages it comes translated in.
NSIS_LANGUAGES = {
    "ar": "Arabic", "bg": "Bulgarian", "bs": "Bosnian", "ca": "Catalan", "cs": "Czech",
    "da": "Danish", "de": "German", "el": "Greek", "es": "Spanish", "et": "Estonian",
    "fa": "Farsi", "fi": "Finnish", "fr": "French", "he": "Hebrew", "hi": "Hindi",
    "hr": "Croatian", "hu": "Hungarian", "id": "Indonesian", "it": "Italian", "ja": "Japanese",
    "ko": "Korean", "ku": "Kurdish", "lt": "Lithuanian", "lv": "Latvian", "ms": "Malay",
    "nl": "Dutch", "nb": "Norwegian", "pl": "Polish", "ps": "Pashto", "pt": "Portuguese",
    "pt_BR": "PortugueseBR", "ro": "Romanian", "ru": "Russian", "sk": "Slovak",
    "sl": "Slovenian", "sq": "Albanian", "sr": "Serbian", "sv": "Swedish", "th": "Thai",
    "tr": "Turkish", "uk": "Ukrainian", "uz": "Uzbek", "vi": "Vietnamese",
    "zh_CN": "SimpChinese", "zh_TW": "TradChinese",
}
# The languages NSIS has no files for, and ours in LANGUAGES_DIR have.
OWN_NSIS_LANGUAGES = {"bn": "Bengali", "ur": "Urdu"}
DESKTOP_KEYS = ("Name", "GenericName", "Comment", "Keywords")
METAINFO_TAGS = ("name", "summary", "caption", "p")
XML_LANG = "{http://www.w3.org/XML/1998/namespace}lang"


def language_of(path):
    stem = os.path.splitext(os.path.basename(path))[0]
    if "_" not in stem:
        sys.exit(f"{path}: the file's name must end in _<language>.ts")
    return stem.split("_", 1)[1]


def folded(text):
    return " ".join(text.split())


def translations(paths, context_name):
    """[(language, {source: (translation, comment)})], by language, for the
    finished messages of one context."""
    found = []
    for path in sorted(paths, key=language_of):
        texts = {}
        for context in ElementTree.parse(path).getroot().iter("context"):
            if context.findtext("name") != context_name:
                continue
            for message in context.iter("message"):
                translation = message.find("translation")
                if translation is None or translation.get("type") or not translation.text:
                    continue
                texts[folded(message.findtext("source", ""))] = (
                    translation.text, message.findtext("comment", ""))
        found.append((language_of(path), texts))
    return found


def desktop(source, paths):
    languages = translations(paths, "DesktopEntry")
    out = []
    for line in source.splitlines():
        out.append(line)
        match = re.fullmatch(r"([A-Za-z]+)=(.*)", line)
        if not match or match.group(1) not in DESKTOP_KEYS:
            continue
        for language, texts in languages:
            shown = texts.get(folded(match.group(2)), (match.group(2), ""))[0]
            if shown != match.group(2):
                out.append(f"{match.group(1)}[{language}]={shown}")
    return "\n".join(out) + "\n"


def metainfo(source, paths):
    languages = translations(paths, "Metainfo")
    root = ElementTree.fromstring(source)
    parents = [p for p in root.iter() if any(c.tag in METAINFO_TAGS for c in p)]
    for parent in parents:
        for child in list(parent):
            if child.tag not in METAINFO_TAGS or XML_LANG in child.attrib:
                continue
            text = folded("".join(child.itertext()))
            at = list(parent).index(child)
            for language, texts in languages:
                if texts.get(text, (text, ""))[0] != text:
                    at += 1
                    copy = ElementTree.Element(child.tag, {XML_LANG: language})
                    copy.text = texts[text][0]
                    copy.tail = child.tail
                    parent.insert(at, copy)
    ElementTree.indent(root, space="  ")
    return '<?xml version="1.0" encoding="UTF-8"?>\n' + ElementTree.tostring(
        root, encoding="unicode") + "\n"


def quoted(text):
    """Text for an NSIS string in double quotes."""
    return text.replace('"', '$\\"').replace("\n", "$\\n")


def nsis(languages_dir, paths):
    languages = translations(paths, "Installer")
    out = ["; Made by cmake/ts_packaging.py from the translations: edit those, not this.",
           "; The first language is the default; NSIS takes the one of the user's interface",
           "; language where there is one. NSIS's own pages come translated with NSIS.",
           '!insertmacro MUI_LANGUAGE "English"']
    offered = []
    for code, texts in languages:
        if code in NSIS_LANGUAGES:
            out.append(f'!insertmacro MUI_LANGUAGE "{NSIS_LANGUAGES[code]}"')
            offered.append((NSIS_LANGUAGES[code], texts))
        elif code in OWN_NSIS_LANGUAGES:
            name = OWN_NSIS_LANGUAGES[code]
            if not os.path.exists(os.path.join(languages_dir, f"{name}.nlf")):
                sys.exit(f"{languages_dir}: no {name}.nlf for {code}")
            out.append(f'!insertmacro MUI_LANGUAGEEX "{languages_dir}" "{name}"')
            offered.append((name, texts))
    english = {}
    for _, texts in languages:
        for source, (_, comment) in texts.items():
            english[comment] = source
    for name, source in sorted(english.items()):
        out.append(f'LangString {name} ${{LANG_ENGLISH}} "{quoted(source)}"')
        for language, texts in offered:
            shown = texts.get(source, (source, ""))[0]
            out.append(f'LangString {name} ${{LANG_{language.upper()}}} "{quoted(shown)}"')
    return "\n".join(out) + "\n"


def c_string(text):
    """A C++ string literal of text's UTF-8, every byte outside printable
    ASCII as an octal escape (which, unlike a hex one, never runs on)."""
    out = []
    for byte in text.encode("utf-8"):
        ch = chr(byte)
        if ch in '"\\?':
            out.append("\\" + ch)
        elif 0x20 <= byte < 0x7F:
            out.append(ch)
        else:
            out.append(f"\\{byte:03o}")
    return '"' + "".join(out) + '"'


def entries(paths):
    out = ["// Made by cmake/ts_packaging.py from the translations: edit those, not this.",
           "#pragma once", "", "namespace elnuv::desktop_entry_texts {", "",
           "struct Text {", "    const char* english;", "    const char* language;",
           "    const char* text;", "};", "",
           "// The menu entry's texts in every language, as in the translations.",
           "inline constexpr Text kTexts[] = {"]
    for language, texts in translations(paths, "DesktopEntry"):
        for source, (text, _) in texts.items():
            if text != source:
                out.append(f"    {{{c_string(source)}, {c_string(language)}, {c_string(text)}}},")
    out += ["};", "", "} // namespace elnuv::desktop_entry_texts"]
    return "\n".join(out) + "\n"


def main():
    if len(sys.argv) < 3 or sys.argv[1] not in ("desktop", "metainfo", "nsis", "entries"):
        sys.exit(__doc__)
    kind = sys.argv[1]
    if kind == "nsis":
        output, text = sys.argv[2], nsis(sys.argv[3], sys.argv[4:])
    elif kind == "entries":
        output, text = sys.argv[2], entries(sys.argv[3:])
    else:
        with open(sys.argv[2], encoding="utf-8") as f:
            source = f.read()
        output = sys.argv[3]
        text = (desktop if kind == "desktop" else metainfo)(source, sys.argv[4:])
    with open(output, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
