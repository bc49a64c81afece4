#!/usr/bin/env python3
"""Lists the pairs of source files that include each other.

A file and its header count as one unit (statement/model/parsedtransaction.h and .cpp are
"statement/model/parsedtransaction"); two units include each other when a file of each
includes a header of the other. Only the project's own includes ("folder/name.h") count.

    tools/include-pairs.py [FOLDER...]    (default: app excel pdf platform statement)

Prints one line per pair and the count; exits 0.
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def units(folders):
    edges = {}
    for folder in folders:
        for base, _, names in os.walk(os.path.join(ROOT, folder)):
            for name in names:
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(base, name)
                unit = os.path.splitext(os.path.relpath(path, ROOT))[0]
                with open(path, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for inc in INCLUDE.findall(text):
                    target = os.path.splitext(inc)[0]
                    if target != unit and os.path.exists(os.path.join(ROOT, inc)):
                        edges.setdefault(unit, set()).add(target)
    return edges


def main():
    folders = sys.argv[1:] or ["app", "excel", "pdf", "platform", "statement"]
    edges = units(folders)
    pairs = sorted({tuple(sorted((a, b))) for a, targets in edges.items() for b in targets
                    if a in edges.get(b, ())})
    for a, b in pairs:
        print(f"{a} <-> {b}")
    print(f"{len(pairs)} pairs of files include each other")


if __name__ == "__main__":
    main()
