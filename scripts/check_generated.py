#!/usr/bin/env python3
"""Fails when running the content generators again would change a shipped file.

Runs scripts/piece_templates.py and scripts/level_tracks.py --pieces on a copy of the scripts
and of assets/ in a fresh temporary folder (some generators also update hand-authored files in
place, such as the runner's template) and compares every file there with the one under
assets/.

usage: scripts/check_generated.py
"""

import filecmp
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
GENERATORS = [["piece_templates.py"], ["level_tracks.py", "--pieces"]]


def main():
    differ = []
    with tempfile.TemporaryDirectory() as scratch:
        shutil.copytree(os.path.join(ROOT, "scripts"), os.path.join(scratch, "scripts"))
        shutil.copytree(os.path.join(ROOT, "assets"), os.path.join(scratch, "assets"))
        for generator in GENERATORS:
            script = os.path.join(scratch, "scripts", generator[0])
            subprocess.run([sys.executable, script] + generator[1:], check=True,
                           stdout=subprocess.DEVNULL, cwd=scratch)
        written = os.path.join(scratch, "assets")
        count = 0
        for folder, _, files in os.walk(written):
            for name in files:
                made = os.path.join(folder, name)
                shipped = os.path.join(ROOT, "assets", os.path.relpath(made, written))
                count += 1
                if not os.path.exists(shipped):
                    differ.append(os.path.relpath(shipped, ROOT) + " (not shipped)")
                elif not filecmp.cmp(made, shipped, shallow=False):
                    differ.append(os.path.relpath(shipped, ROOT))
    if count == 0:
        print("no files under assets/")
        return 1
    for path in differ:
        print("out of date with its generator: " + path)
    if differ:
        print("run the generator again and commit what it writes")
        return 1
    print("%d files under assets/ are as the generators write them" % count)
    return 0


if __name__ == "__main__":
    sys.exit(main())
