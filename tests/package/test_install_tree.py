#!/usr/bin/python3
"""What `cmake --install` puts in a fresh prefix, read the way a desktop reads
it: the program and its shipped data where the program looks for them, the
menu entry, the icons in the hicolor theme, and valid AppStream metainfo.

Run with ELNUV_BUILD_DIR (a built build folder), ELNUV_CMAKE (cmake) and
ELNUV_VERSION (the project's version) set; CTest sets them."""

import os
import shutil
import stat
import struct
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ET

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RESOURCES = os.path.join(ROOT, "resources")
APP_ID = "org.example.ElNuvareth"
DESKTOP_FILE = "share/applications/el-nuvareth.desktop"
METAINFO = f"share/metainfo/{APP_ID}.metainfo.xml"

# Installed file (under the prefix) -> its source in resources/, or None for
# a file made by the build.
EXPECTED = {
    "bin/el-nuvareth": None,
    "share/el-nuvareth/thekr.txt": "thekr.txt",
    "share/el-nuvareth/playin.wav": "playin.wav",
    "share/el-nuvareth/playoff.wav": "playoff.wav",
    DESKTOP_FILE: None,
    METAINFO: None,
    "share/icons/hicolor/scalable/apps/el-nuvareth.svg": "icons/el-nuvareth.svg",
    "share/doc/el-nuvareth/copyright": None,
    "share/doc/el-nuvareth/changelog.gz": None,
    "share/man/man1/el-nuvareth.1.gz": None,
}
for _size in (16, 32, 48, 128):
    EXPECTED[f"share/icons/hicolor/{_size}x{_size}/apps/el-nuvareth.png"] = \
        f"icons/el-nuvareth-{_size}.png"


def read_desktop_entry(path, wanted="[Desktop Entry]"):
    """The keys of one group, by default [Desktop Entry]."""
    entry, group = {}, None
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line.startswith("["):
                group = line
            elif group == wanted and "=" in line and not line.startswith("#"):
                key, _, value = line.partition("=")
                entry[key.strip()] = value.strip()
    return entry


class InstallTreeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="elnuv-install-")
        cls.prefix = os.path.join(cls.tmp, "usr")
        done = subprocess.run(
            [os.environ.get("ELNUV_CMAKE", "cmake"), "--install", os.environ["ELNUV_BUILD_DIR"],
             "--prefix", cls.prefix], capture_output=True, text=True, timeout=60)
        if done.returncode != 0:
            shutil.rmtree(cls.tmp)
            raise RuntimeError(f"cmake --install failed:\n{done.stdout}{done.stderr}")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp, ignore_errors=True)

    def installed(self, relative):
        return os.path.join(self.prefix, relative)

    def test_installs_these_files_and_no_others(self):
        found = set()
        for folder, _, files in os.walk(self.prefix):
            found |= {os.path.relpath(os.path.join(folder, f), self.prefix) for f in files}
        self.assertEqual(found, set(EXPECTED))
        for relative, source in EXPECTED.items():
            with self.subTest(relative):
                mode = stat.S_IMODE(os.stat(self.installed(relative)).st_mode)
                self.assertEqual(mode, 0o755 if relative.startswith("bin/") else 0o644)
                if source:
                    with open(self.installed(relative), "rb") as a, \
                            open(os.path.join(RESOURCES, source), "rb") as b:
                        self.assertEqual(a.read(), b.read())

    def test_shipped_phrases_have_no_empty_entry(self):
        # Read as the program reads them (CRs dropped, lines at LF): an empty
        # entry, such as a final line end makes, would show the fallback.
        with open(self.installed("share/el-nuvareth/thekr.txt"), "rb") as f:
            entries = f.read().replace(b"\r", b"").split(b"\n")
        self.assertGreater(len(entries), 10)
        self.assertNotIn(b"", entries)

    def test_each_theme_icon_has_its_folders_size(self):
        for size in (16, 32, 48, 128):
            with self.subTest(size=size):
                path = self.installed(f"share/icons/hicolor/{size}x{size}/apps/el-nuvareth.png")
                with open(path, "rb") as f:
                    head = f.read(24)
                self.assertEqual(head[:8], b"\x89PNG\r\n\x1a\n")
                self.assertEqual(struct.unpack(">II", head[16:24]), (size, size))
        svg = ET.parse(self.installed("share/icons/hicolor/scalable/apps/el-nuvareth.svg"))
        self.assertEqual(svg.getroot().tag, "{http://www.w3.org/2000/svg}svg")

    def test_validators_accept_the_menu_entry_and_metainfo(self):
        checks = [
            ["desktop-file-validate", self.installed(DESKTOP_FILE)],
            ["appstreamcli", "validate", "--no-net", self.installed(METAINFO)],
            # The metainfo together with the tree: its launchable is installed.
            ["appstreamcli", "validate-tree", "--no-net", self.tmp],
        ]
        for argv in checks:
            with self.subTest(argv[:2]):
                done = subprocess.run(argv, capture_output=True, text=True, timeout=60)
                self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
                # desktop-file-validate passes with hints; none are wanted.
                if argv[0] == "desktop-file-validate":
                    self.assertEqual(done.stdout + done.stderr, "")

    def test_menu_entry_starts_the_installed_program_with_its_icon(self):
        entry = read_desktop_entry(self.installed(DESKTOP_FILE))
        self.assertEqual(entry["Name"], "El-Nuvareth")
        self.assertEqual(entry["Type"], "Application")
        self.assertEqual(entry["Terminal"], "false")
        # Found on PATH by the menu: the installed program's own name.
        self.assertEqual(entry["Exec"], "el-nuvareth")
        self.assertTrue(os.access(self.installed(f"bin/{entry['Exec']}"), os.X_OK))
        self.assertEqual(entry["Icon"], "el-nuvareth")
        self.assertTrue(os.path.exists(
            self.installed(f"share/icons/hicolor/48x48/apps/{entry['Icon']}.png")))

    def test_menu_entry_offers_the_settings(self):
        path = self.installed(DESKTOP_FILE)
        self.assertEqual(read_desktop_entry(path)["Actions"], "Settings;")
        action = read_desktop_entry(path, "[Desktop Action Settings]")
        self.assertEqual((action["Name"], action["Name[ar]"], action["Exec"]),
                         ("Settings", "الإعدادات", "el-nuvareth --settings"))

    def test_metainfo_names_this_version_as_the_newest_release(self):
        root = ET.parse(self.installed(METAINFO)).getroot()
        self.assertEqual(root.findtext("id"), APP_ID)
        releases = [r.get("version") for r in root.iter("release")]
        self.assertEqual(releases[0], os.environ["ELNUV_VERSION"])


if __name__ == "__main__":
    unittest.main()
