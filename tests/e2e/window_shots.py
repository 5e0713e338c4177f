"""What the screen showed where a window was, once for each place it stood at
(x11probe shots), and the check that the bubble's line and chevron are seen
all through its slides. Used by the Linux and the Windows end-to-end tests."""

import os
import shutil

# Window-relative, in the bubble's design pixels.
TEXT_AREA = (25, 14, 191, 89)
CHEVRON = (216, 32, 16, 56)


class Frame:
    """The part of the window on screen (its left part while it slides), as
    RGB bytes."""

    def __init__(self, path):
        self.path = path
        with open(path, "rb") as f:
            _, size, _, self.rgb = f.read().split(b"\n", 3)
        self.width, self.height = (int(v) for v in size.split())

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.rgb[i:i + 3])


class WindowShots:
    """Starts x11probe shots on a window (an id, or "WxH" for the first one
    mapped at that size) through spawn(argv), which returns the Popen."""

    def __init__(self, probe, target, seconds, folder, spawn):
        self._dir = folder
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        self._seconds = seconds
        self._proc = spawn([probe, "shots", target, str(seconds), folder])

    def frames(self):
        """(x, y, Frame) for each place, oldest first, once the grabs end."""
        self._proc.communicate(timeout=self._seconds + 10)
        found = []
        for file in os.listdir(self._dir):
            n, x, y = (int(v) for v in file[:-len(".ppm")].split("_"))
            found.append((n, x, y, Frame(os.path.join(self._dir, file))))
        return [(x, y, frame) for _, x, y, frame in sorted(found, key=lambda f: f[0])]


def letter(p):
    """The text's maroon, alone or mixed with the green: redder than
    anything of the picture (and than its see-through magenta key)."""
    return p[0] > p[1] + 20 and p[2] < 110


GREEN = (200, 248, 107)


def check_slides(test, frames, rest_x, case="", undrawn_allowed=0):
    """Every grab of the slide in and of the slide out shows the line's
    letters wherever at least 20 of the columns that hold them at rest are
    on screen, and the chevron once it is on screen. undrawn_allowed: how
    many grabs may show nothing of the bubble at all (not even its green)."""
    places = [x for x, _, _ in frames]
    rest = next((i for i, x in enumerate(places) if x == rest_x), None)
    test.assertIsNotNone(rest, f"{case}: never seen at rest ({rest_x}): {places}")
    ax, ay, aw, ah = TEXT_AREA
    cx, cy, cw, ch = CHEVRON
    at_rest = frames[rest][2]
    columns = [x for x in range(ax, ax + aw)
               if any(letter(at_rest.pixel(x, y)) for y in range(ay, ay + ah))]
    test.assertGreater(len(columns), 20, f"{case}: no line at rest; see {at_rest.path}")
    for slide, seen in (("in", frames[:rest]), ("out", frames[rest + 1:])):
        checked = 0
        for x, _, frame in seen:
            where = f"{case}, sliding {slide}, at {x}: see {frame.path}"
            visible = frame.width
            if undrawn_allowed and visible > ax + 20 and not any(
                    frame.pixel(px, py) == GREEN for px in range(ax, min(ax + aw, visible))
                    for py in range(ay, ay + ah)):
                undrawn_allowed -= 1
                continue
            if len([c for c in columns if c < visible]) >= 20:
                checked += 1
                letters = sum(1 for px in range(ax, min(ax + aw, visible))
                              for py in range(ay, ay + ah) if letter(frame.pixel(px, py)))
                test.assertGreater(letters, 10, f"no line in the bubble; {where}")
            if visible >= cx + cw:
                dark = sum(1 for px in range(cx, cx + cw) for py in range(cy, cy + ch)
                           if frame.pixel(px, py)[1] < 200)
                test.assertGreater(dark, 20, f"no chevron; {where}")
        # The grabs kept up with the slide: enough of its steps were seen.
        test.assertGreaterEqual(checked, 5, f"{case}: too few grabs sliding {slide}: {places}")
