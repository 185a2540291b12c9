#!/usr/bin/env python3
"""scripts/include_circles.py on small trees made here: it passes a tree that keeps the
folder order and fails each way of breaking it."""
import os
import subprocess
import sys
import tempfile

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                     "include_circles.py")

# Each case: files (path -> includes) and the fault expected, None when it passes.
CASES = [
    ("a tree in order",
     {"core/data/a.h": [], "core/exchange/b.h": ["core/data/a.h"],
      "core/program/c.cpp": ["core/exchange/b.h", "core/data/a.h"],
      "ui/main_window/w.cpp": ["ui/editor/e.h", "core/program/c.h"], "ui/editor/e.h": [],
      "core/program/c.h": []},
     None),
    ("a lower folder includes a higher one",
     {"core/data/a.cpp": ["core/program/p.h"], "core/program/p.h": []},
     "order: core/data/a includes core/program/p"),
    ("two folders of one level include each other",
     {"core/birthday/b.cpp": ["core/sort/s.h"], "core/sort/s.cpp": ["core/birthday/b.h"],
      "core/birthday/b.h": [], "core/sort/s.h": []},
     "order: core/birthday/b includes core/sort/s"),
    ("a window folder includes the main window",
     {"ui/options/o.cpp": ["ui/main_window/v.h"], "ui/main_window/v.h": []},
     "order: ui/options/o includes ui/main_window/v"),
    ("a folder the order does not know",
     {"core/gadgets/g.h": []},
     "folder core/gadgets has no place in the order"),
    ("a circle of files in one folder",
     {"core/data/a.h": ["core/data/b.h"], "core/data/b.h": ["core/data/a.h"]},
     "include circle: core/data/a core/data/b"),
]


def run(files):
    with tempfile.TemporaryDirectory() as tree:
        for path, includes in files.items():
            os.makedirs(os.path.join(tree, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(tree, path), "w", encoding="utf-8") as out:
                out.writelines('#include "%s"\n' % include for include in includes)
        done = subprocess.run([sys.executable, CHECK, tree], capture_output=True, text=True)
        return done.returncode, done.stdout


failed = 0
for name, files, fault in CASES:
    status, said = run(files)
    ok = (status == 0 and said == "") if fault is None else (status == 1 and fault in said)
    print("%s: %s" % ("ok" if ok else "FAILED", name))
    if not ok:
        print("  exit %d, said: %r" % (status, said))
        failed += 1
print("%d passed, %d failed" % (len(CASES) - failed, failed))
sys.exit(1 if failed else 0)
