#!/usr/bin/python3
"""Makes the README's pictures from the real program: the bubble, and the
settings window in English and in Arabic, each on a virtual desktop of its
own (tests/e2e/desktop.py), into docs/.

    ./scripts/build.sh && /usr/bin/python3 scripts/make-screenshots.py

Uses build/el-nuvareth and build/tests/e2e/x11probe (ELNUV_PROGRAM and
ELNUV_X11PROBE say otherwise) and the packages of "scripts/deps.sh test"."""

import os
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
os.environ.setdefault("ELNUV_X11PROBE", os.path.join(ROOT, "build", "tests", "e2e", "x11probe"))
os.environ.setdefault("ELNUV_E2E_ARTIFACTS", tempfile.mkdtemp(prefix="elnuv-shots-"))
from desktop import BUBBLE_NAME, BubbleGeometry, Desktop, wait_until  # noqa: E402

DOCS = os.path.join(ROOT, "docs")
SAMPLE = os.path.join(ROOT, "resources")
LANGUAGES = {"en": {"LANG": "en_US.UTF-8", "LANGUAGE": "en"},
             "ar": {"LANG": "ar_EG.UTF-8", "LANGUAGE": "ar"}}
SETTINGS_ITEM, MENU_ITEMS = 2, 3


def sample_files():
    files = {}
    for name in ("thekr.txt", "playin.wav", "playoff.wav"):
        with open(os.path.join(SAMPLE, name), "rb") as f:
            files[name] = f.read()
    return files


def shoot(language, env):
    with Desktop(f"screenshots-{language}", wm=True) as desk:
        geo = BubbleGeometry(desk.work_area())
        prog = desk.start_program(files=sample_files(), env=env)
        bubble = desk.wait_bubble(prog)
        wait_until(lambda: desk.window(bubble.id).abs_x == geo.rest
                   and desk.a11y.find(app="el-nuvareth", role="text"), 5, interval=0.02,
                   message="the first line did not come")
        if language == "en":
            shot = desk.screenshot("bubble")
            # Its corner of the screen: it rests 7 px from the right edge
            # and on the bottom one.
            left, top = geo.rest - 12, geo.top - 12
            shot.crop((left, top, shot.width - left, shot.height - top),
                      os.path.join(DOCS, "bubble.png"))

        menu = desk.open_tray_menu(prog)
        desk.click_menu_item(menu, SETTINGS_ITEM, MENU_ITEMS)
        win = desk.wait_window(5, lambda w: w.name != BUBBLE_NAME and w.w > 250,
                               map="viewable", pid=prog.pid)
        # Framed by the window manager, with the focus.
        wait_until(lambda: desk.run(["xprop", "-root", "_NET_ACTIVE_WINDOW"]).split()[-1]
                   == win.id, 5, message="the settings window did not get the focus")
        frame = desk.window(desk.window(win.id).parent)
        desk.a11y.wait_find(3, app="el-nuvareth", role="check box")
        shot = desk.screenshot(f"settings-{language}")
        shot.crop((frame.abs_x, frame.abs_y, frame.w, frame.h),
                  os.path.join(DOCS, f"settings-{language}.png"))


def main():
    os.makedirs(DOCS, exist_ok=True)
    for language, env in LANGUAGES.items():
        shoot(language, env)
    print(f"made {', '.join(sorted(os.listdir(DOCS)))} in {DOCS}")


if __name__ == "__main__":
    main()
