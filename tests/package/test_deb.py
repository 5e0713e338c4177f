#!/usr/bin/python3
"""The Debian package as a person gets it: what it declares and holds, then
installed with apt-get, started by a new unprivileged user (user_session.py),
and removed while that user's own files stay.

Installs and removes el-nuvareth on this machine and adds a throwaway user, so
it runs as root; both are gone at the end, and a package installed before is
replaced. Run by scripts/test-package.sh with ELNUV_BUILD_DIR set: a build
folder in which the "package" target has run. The user's screenshots and
logs are kept in <build>/tests/package/artifacts."""

import os
import pwd
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
PACKAGE = "el-nuvareth"
USER = "elnuv-pkgtest"
USER_COMMENT = "El-Nuvareth package test"
OWN_FILES = ("thekr.txt", "playin.wav", "playoff.wav")


def run(argv, **kw):
    done = subprocess.run(argv, capture_output=True, text=True, timeout=300, **kw)
    if done.returncode != 0:
        raise RuntimeError(f"{' '.join(argv)} failed ({done.returncode}):\n"
                           f"{done.stdout}{done.stderr}")
    return done.stdout


def build_dir():
    return os.environ["ELNUV_BUILD_DIR"]


def deb_path():
    """el-nuvareth_<version>_<arch>.deb, the version the project declares."""
    with open(os.path.join(ROOT, "CMakeLists.txt")) as f:
        version = re.search(r"project\(\s*ElNuvareth\s+VERSION\s+([0-9.]+)", f.read()).group(1)
    arch = run(["dpkg", "--print-architecture"]).strip()
    return os.path.join(build_dir(), f"{PACKAGE}_{version}_{arch}.deb")


def read(path):
    with open(path, "rb") as f:
        return f.read()


def installed():
    done = subprocess.run(["dpkg-query", "-W", "-f=${Status}", PACKAGE],
                          capture_output=True, text=True)
    return done.returncode == 0 and "ok installed" in done.stdout


def apt_get(*args, cwd=None):
    env = {**os.environ, "DEBIAN_FRONTEND": "noninteractive"}
    return run(["apt-get", "-y", "-q", *args], env=env, cwd=cwd)


def remove_test_user():
    """Removes the throwaway user, also one left by an earlier run; never
    another account that happens to have the name."""
    try:
        entry = pwd.getpwnam(USER)
    except KeyError:
        return
    if entry.pw_gecos.split(",")[0] != USER_COMMENT:
        raise RuntimeError(f"a user {USER} exists that this test did not make")
    run(["userdel", USER])


class DebFileTest(unittest.TestCase):
    def test_declares_its_dependencies_and_itself(self):
        deb = deb_path()
        fields = {}
        for name in ("Package", "Version", "Architecture", "Section", "Maintainer",
                     "Depends", "Description"):
            fields[name] = run(["dpkg-deb", "-f", deb, name]).strip()
        self.assertEqual(fields["Package"], PACKAGE)
        self.assertTrue(os.path.basename(deb).startswith(f"{PACKAGE}_{fields['Version']}_"))
        self.assertEqual(fields["Architecture"], run(["dpkg", "--print-architecture"]).strip())
        self.assertEqual(fields["Section"], "utils")
        self.assertRegex(fields["Maintainer"], r"^[^<>]+ <[^@<>]+@[^@<>]+>$")
        # A one-line summary, then the long description.
        self.assertGreater(len(fields["Description"].splitlines()), 2)
        depends = {re.split(r"[\s(]", d.strip())[0]
                   for d in re.split(r"[,|]", fields["Depends"])}
        # The libraries dpkg-shlibdeps finds, and the sound pieces it cannot.
        for name in ("libc6", "libqt6core6", "libqt6gui6", "libqt6widgets6", "libcanberra0",
                     "libcanberra-pulse", "sound-theme-freedesktop"):
            self.assertIn(name, depends)

    def test_holds_files_under_usr_only_and_no_scripts(self):
        deb = deb_path()
        listing = run(["dpkg-deb", "-c", deb]).splitlines()
        paths = [line.split()[-1] for line in listing]
        self.assertIn("./usr/bin/el-nuvareth", paths)
        self.assertEqual([p for p in paths if not p.startswith("./usr/")], [])
        members = run(["sh", "-c", 'dpkg-deb --ctrl-tarfile "$1" | tar -t', "-", deb]).split()
        self.assertEqual(sorted(m for m in members if m != "./"), ["./control", "./md5sums"])


    def test_lintian_finds_nothing_to_say(self):
        # Every tag, down to the pedantic ones; its words to root on stderr
        # are not about the package.
        done = subprocess.run(["lintian", "--pedantic", "--fail-on", "error,warning",
                               deb_path()], capture_output=True, text=True, timeout=300)
        self.assertEqual((done.returncode, done.stdout), (0, ""), done.stderr)


class InstalledPackageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if os.geteuid() != 0:
            raise unittest.SkipTest("installing the package needs root")
        cls.tmp = tempfile.mkdtemp(prefix="elnuv-deb-")
        try:
            cls._prepare()
        except BaseException:
            cls._clean_up()
            raise

    @classmethod
    def _prepare(cls):
        remove_test_user()
        # A build of the same version would be taken as installed already.
        if installed():
            apt_get("purge", PACKAGE)
        os.chmod(cls.tmp, 0o755)
        # Where the user and apt's own user can read them, wherever the build is.
        cls.deb = os.path.join(cls.tmp, os.path.basename(deb_path()))
        shutil.copyfile(deb_path(), cls.deb)
        os.chmod(cls.deb, 0o644)
        cls.harness = os.path.join(cls.tmp, "harness")
        os.mkdir(cls.harness)
        for path in (os.path.join(ROOT, "tests", "e2e", "desktop.py"),
                     os.path.join(ROOT, "tests", "e2e", "a11y_agent.py"),
                     os.path.join(ROOT, "tests", "e2e", "window_shots.py"),
                     os.path.join(HERE, "user_session.py"),
                     os.path.join(build_dir(), "tests", "e2e", "x11probe")):
            shutil.copy(path, cls.harness)
        os.chmod(cls.harness, 0o755)
        # The X server keeps its sockets there, and only root may make it.
        os.makedirs("/tmp/.X11-unix", exist_ok=True)
        os.chmod("/tmp/.X11-unix", 0o1777)

        cls.home = os.path.join(cls.tmp, "home")
        run(["useradd", "--comment", USER_COMMENT, "--home-dir", cls.home, "--no-create-home",
             "--shell", "/bin/sh", "--user-group", USER])
        entry = pwd.getpwnam(USER)
        cls.uid, cls.gid = entry.pw_uid, entry.pw_gid
        os.mkdir(cls.home, 0o700)
        os.chown(cls.home, cls.uid, cls.gid)
        cls.artifacts = os.path.join(cls.tmp, "artifacts")
        os.mkdir(cls.artifacts)
        os.chown(cls.artifacts, cls.uid, cls.gid)

        apt_get("install", "./" + os.path.basename(cls.deb), cwd=cls.tmp)

    @classmethod
    def tearDownClass(cls):
        cls._clean_up()

    @classmethod
    def _clean_up(cls):
        errors = []
        for step in (lambda: installed() and apt_get("purge", PACKAGE), remove_test_user):
            try:
                step()
            except Exception as e:  # the other steps still run
                errors.append(e)
        artifacts = os.path.join(cls.tmp, "artifacts")
        if os.path.isdir(artifacts):
            kept = os.path.join(build_dir(), "tests", "package", "artifacts")
            shutil.rmtree(kept, ignore_errors=True)
            shutil.copytree(artifacts, kept)  # owned by root: the user is gone
        shutil.rmtree(cls.tmp, ignore_errors=True)
        if errors:
            raise errors[0]

    def test_user_folder_is_made_at_first_start_and_outlives_the_package(self):
        env = {
            "PATH": "/usr/local/bin:/usr/bin:/bin",
            "HOME": self.home,
            "USER": USER,
            "LOGNAME": USER,
            "LANG": "C.UTF-8",
            "PYTHONDONTWRITEBYTECODE": "1",
            "ELNUV_E2E_DIR": self.harness,
            "ELNUV_X11PROBE": os.path.join(self.harness, "x11probe"),
            "ELNUV_E2E_ARTIFACTS": self.artifacts,
        }
        session = subprocess.run(
            ["/usr/bin/python3", os.path.join(self.harness, "user_session.py"), "-v"],
            user=self.uid, group=self.gid, extra_groups=[], env=env, cwd=self.home,
            capture_output=True, text=True, timeout=240)
        self.assertEqual(session.returncode, 0,
                         f"as {USER}:\n{session.stdout}{session.stderr}")

        own = os.path.join(self.home, ".local", "share", "el-nuvareth")
        before = {name: read(os.path.join(own, name)) for name in OWN_FILES}
        self.assertNotEqual(before["thekr.txt"], read("/usr/share/el-nuvareth/thekr.txt"),
                            "the user's edit is not there")

        apt_get("remove", PACKAGE)
        self.assertFalse(installed())
        self.assertFalse(os.path.exists("/usr/bin/el-nuvareth"))
        after = {name: read(os.path.join(own, name)) for name in OWN_FILES}
        self.assertEqual(after, before)
        st = os.stat(own)
        self.assertEqual((st.st_uid, st.st_gid), (self.uid, self.gid))


if __name__ == "__main__":
    unittest.main(argv=sys.argv)
