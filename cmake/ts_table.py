#!/usr/bin/env python3
"""Turns Qt Linguist files (translations/el-nuvareth_<lang>.ts) into a C++
source holding their texts, for a face that has no Qt to load them:

    ts_table.py OUTPUT.cpp FILE.ts...

The language is the part of the file's name after its first underscore
("el-nuvareth_pt_BR.ts": pt_BR). Each translated message becomes one
(context, English source, translation) entry, and each one with plural
forms (numerus) one (context, English source, forms) entry; a message with an
empty translation or one marked vanished or obsolete is left out, so the
program shows its English text there. The menu entry's, the metainfo's and
the installer's texts (PACKAGING_CONTEXTS) are no texts of the program's. Strings are written
as UTF-16 literals with every character outside printable ASCII escaped, so
the output reads the same whatever the compiler takes the source's encoding
for."""

import os
import sys
import xml.etree.ElementTree as ElementTree

DROPPED = {"vanished", "obsolete"}
PACKAGING_CONTEXTS = {"DesktopEntry", "Metainfo", "Installer"}


def language_of(path):
    stem = os.path.splitext(os.path.basename(path))[0]
    if "_" not in stem:
        sys.exit(f"{path}: the file's name must end in _<language>.ts")
    return stem.split("_", 1)[1]


def text_of(element):
    return "".join(element.itertext()) if element is not None else ""


def messages_of(path):
    """(context, source, translation) of each translated message, in the
    file's order, the translation a list of forms for a message with plural
    forms; the first of a repeated (context, source) wins."""
    root = ElementTree.parse(path).getroot()
    if root.tag != "TS":
        sys.exit(f"{path}: not a Qt Linguist file")
    seen = set()
    for context in root.iter("context"):
        name = text_of(context.find("name"))
        if name in PACKAGING_CONTEXTS:
            continue
        for message in context.iter("message"):
            source = text_of(message.find("source"))
            translation = message.find("translation")
            if translation is None or translation.get("type") in DROPPED:
                continue
            if message.get("numerus") == "yes":
                text = [text_of(form) for form in translation.iter("numerusform")]
                if not all(text):
                    text = None
            else:
                text = text_of(translation)
            if not text or (name, source) in seen:
                continue
            seen.add((name, source))
            yield name, source, text


def literal(text):
    out = ['u"']
    for ch in text:
        code = ord(ch)
        if ch in '"\\?':  # '?' keeps trigraph-like runs harmless
            out.append("\\" + ch)
        elif 0x20 <= code < 0x7F:
            out.append(ch)
        elif code < 0xA0:
            out.append(f"\\{code:03o}")
        elif code <= 0xFFFF:
            out.append(f"\\u{code:04X}")
        else:
            out.append(f"\\U{code:08X}")
    out.append('"')
    return "".join(out)


def table(paths):
    lines = [
        "// Made by cmake/ts_table.py from the translations: edit those, not this.",
        '#include "translation.h"',
        "",
        "namespace {",
        "",
    ]
    catalogues = []
    for index, path in enumerate(sorted(paths, key=language_of)):
        language = language_of(path)
        entries = [e for e in messages_of(path) if isinstance(e[2], str)]
        plurals = [e for e in messages_of(path) if isinstance(e[2], list)]
        lines.append(f"// {language}")
        texts = plural_table = "{}"
        if entries:
            texts = f"kTexts{index}"
            lines.append(f"constexpr elnuv::Translation {texts}[] = {{")
            for context, source, text in entries:
                lines.append(f"    {{{literal(context)}, {literal(source)}, {literal(text)}}},")
            lines.append("};")
        if plurals:
            for number, (_, _, forms) in enumerate(plurals):
                joined = ", ".join(literal(form) for form in forms)
                lines.append(f"constexpr const char16_t* kForms{index}_{number}[] = {{{joined}}};")
            plural_table = f"kPlurals{index}"
            lines.append(f"constexpr elnuv::PluralTranslation {plural_table}[] = {{")
            for number, (context, source, _) in enumerate(plurals):
                lines.append(f"    {{{literal(context)}, {literal(source)}, kForms{index}_{number}}},")
            lines.append("};")
        catalogues.append(f"    {{{literal(language)}, {texts}, {plural_table}}},")
        lines.append("")
    lines.append("} // namespace")
    lines.append("")
    if catalogues:
        lines.append("constexpr elnuv::Catalogue kCatalogues[] = {")
        lines.extend(catalogues)
        lines.append("};")
        lines.append("")
        lines.append("std::span<const elnuv::Catalogue> elnuv::translationCatalogues() {")
        lines.append("    return kCatalogues;")
    else:
        lines.append("std::span<const elnuv::Catalogue> elnuv::translationCatalogues() {")
        lines.append("    return {};")
    lines.append("}")
    return "\n".join(lines) + "\n"


def main():
    if len(sys.argv) < 2:
        sys.exit("usage: ts_table.py OUTPUT.cpp FILE.ts...")
    output, paths = sys.argv[1], sys.argv[2:]
    with open(output, "w", encoding="utf-8") as f:
        f.write(table(paths))


if __name__ == "__main__":
    main()
