"""Runs the browser tests of one module against a built site:
    /usr/bin/python3 tests/widgetsets/web/run.py [--browser firefox] SITE_FOLDER [MODULE ...]
MODULE is test_conversions, test_errors, test_windows, test_devices,
test_phone, test_text_size, test_colours, test_accessibility or test_install (all when none is
given), or one of their classes or tests as unittest names
them (test_windows.Menus). In Chromium unless --browser firefox (or
CONVERSOR_BROWSER=firefox) asks for Debian's firefox-esr, driven through
puppeteer-core from the folder CONVERSOR_PUPPETEER (by default
build-web/npm/firefox, installed by scripts/web-build.sh)."""
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

import webpage  # noqa: E402

MODULES = ["test_conversions", "test_errors", "test_windows", "test_devices", "test_phone", "test_text_size",
           "test_colours", "test_accessibility", "test_install"]


def main(argv):
    argv = list(argv)
    if len(argv) > 2 and argv[1] == "--browser":
        webpage.BROWSER = argv[2]
        del argv[1:3]
    if len(argv) < 2 or argv[1] in ("-h", "--help"):
        print(__doc__.strip())
        return 2
    site = Path(argv[1])
    if not (site / "index.html").is_file():
        print(f"no site at {site}: build it with scripts/web-build.sh", file=sys.stderr)
        return 2
    webpage.SITE = str(site.resolve())
    names = argv[2:] or MODULES
    suite = unittest.defaultTestLoader.loadTestsFromNames(names)
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
