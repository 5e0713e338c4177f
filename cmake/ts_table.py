#!/usr/bin/env python3
"""Turns Qt Linguist files (translations/el-nuvareth_<lang>.ts) into a C++
source holding their texts, for a face that has no Qt to load them:

    ts_table.py OUTPUT.cpp FILE.ts...

The language is the part of the file's name after its first underscore
("el-nuvareth_pt_BR.ts": pt_BR). Each translated message becomes one
(context, English source, translation) entry; a message with an empty
translation, one marked vanished or obsolete, or one with plural forms is
left out, so the program shows its English text there. Strings are written
as UTF-16 literals with every character outside printable ASCII escaped, so
the output reads the same whatever the compiler takes the source's encoding
for."""

import os
import sys
import xml.etree.ElementTree as ElementTree

DROPPED = {"vanished", "obsolete"}


def language_of(path):
    stem = os.path.splitext(os.path.basename(path))[0]
    if "_" not in stem:
        sys.exit(f"{path}: the file's name must end in _<language>.ts")
    return stem.split("_", 1)[1]


def text_of(element):
    return "".join(element.itertext()) if element is not None else ""


def messages_of(path):
    """(context, source, translation) of each translated message, in the
    file's order; the first of a repeated (context, source) wins."""
    root = ElementTree.parse(path).getroot()
    if root.tag != "TS":
        sys.exit(f"{path}: not a Qt Linguist file")
    seen = set()
    for context in root.iter("context"):
        name = text_of(context.find("name"))
        for message in context.iter("message"):
            if message.get("numerus") == "yes":
                continue  # no plural forms are shown by the program
            source = text_of(message.find("source"))
            translation = message.find("translation")
            if translation is None or translation.get("type") in DROPPED:
                continue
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
        entries = list(messages_of(path))
        name = f"kTexts{index}"
        lines.append(f"// {language}")
        if entries:
            lines.append(f"constexpr elnuv::Translation {name}[] = {{")
            for context, source, text in entries:
                lines.append(f"    {{{literal(context)}, {literal(source)}, {literal(text)}}},")
            lines.append("};")
            catalogues.append(f"    {{{literal(language)}, {name}}},")
        else:
            catalogues.append(f"    {{{literal(language)}, {{}}}},")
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
