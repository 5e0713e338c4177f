#!/usr/bin/env python3
"""Turns a Qt Designer file into a C++ header holding its design: the
window's client size and each widget's place, for a face that draws the
same window without Qt:

    ui_design.py OUTPUT.h FILE.ui

Places are in pixels at 96 DPI, a widget's from its parent's top-left corner,
as in the .ui file. Widgets are listed in the file's order; a parent before
its children."""

import sys
import xml.etree.ElementTree as ElementTree


def rect_of(widget):
    rect = widget.find("./property[@name='geometry']/rect")
    if rect is None:
        sys.exit(f"{widget.get('name')}: no geometry")
    return [int(rect.find(edge).text) for edge in ("x", "y", "width", "height")]


def widgets_of(parent, parent_name):
    for widget in parent.findall("widget"):
        yield widget.get("name"), parent_name, rect_of(widget)
        yield from widgets_of(widget, widget.get("name"))


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    output, ui = sys.argv[1:]
    window = ElementTree.parse(ui).getroot().find("widget")
    name = window.get("name")
    _, _, width, height = rect_of(window)
    lines = [
        f"// Made from {ui.split('/')[-1]} by ui_design.py: do not edit.",
        "#pragma once",
        "",
        f"namespace elnuv::design::{name} {{",
        "",
        "struct Widget {",
        "    const char* name;",
        "    const char* parent; // nullptr: the window",
        "    int left, top, width, height;",
        "};",
        "",
        f"inline constexpr int kClientWidth = {width};",
        f"inline constexpr int kClientHeight = {height};",
        "inline constexpr Widget kWidgets[] = {",
    ]
    for widget, parent, (x, y, w, h) in widgets_of(window, None):
        parent_text = f'"{parent}"' if parent else "nullptr"
        lines.append(f'    {{"{widget}", {parent_text}, {x}, {y}, {w}, {h}}},')
    lines += ["};", "", f"}} // namespace elnuv::design::{name}", ""]
    text = "\n".join(lines)
    try:
        with open(output, encoding="utf-8") as old:
            if old.read() == text:
                return
    except OSError:
        pass
    with open(output, "w", encoding="utf-8") as out:
        out.write(text)


if __name__ == "__main__":
    main()
