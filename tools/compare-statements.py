#!/usr/bin/python3
"""Compares the QBOs two builds write from every delimited-text statement.

Usage: compare-statements.py OLD_BIN NEW_BIN [EXTRA_FILE...]

Runs tallyvane from both folders on every .csv/.txt/.tsv file under tests/ (fixtures and corpus
copies) and on the extra files given (the bench's generated statements, say), and prints each
file whose QBO, exit status or message differs. The QBO's time stamps and clock-made
transaction ids are masked. Exits 1 when anything differs. Workbooks: compare-workbooks.py.
"""

import os
import re
import subprocess
import sys
import tempfile

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# Time stamps, and the transaction ids made from the clock where a statement has none.
STAMP = re.compile(rb"<(DTSERVER|DTEND|DTSTART|DTASOF)>[^<\r\n]*|<(FITID)>R\d{17,}")
EXTENSIONS = (".csv", ".txt", ".tsv")


def run(argv, env, out):
    if os.path.exists(out):
        os.remove(out)
    done = subprocess.run(argv, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=900)
    body = open(out, "rb").read() if os.path.exists(out) else b""
    body = STAMP.sub(lambda m: b"<" + (m.group(1) or m.group(2)) + b">", body)
    return done.returncode, done.stderr.replace(os.path.dirname(out).encode(), b"DIR"), body


def main():
    old, new, extra = sys.argv[1], sys.argv[2], sys.argv[3:]
    files = []
    for top, _, names in os.walk(os.path.join(SOURCE, "tests")):
        files += [os.path.join(top, n) for n in sorted(names) if n.lower().endswith(EXTENSIONS)]
    files += extra
    work = tempfile.mkdtemp(prefix="compare-statements-")
    env = dict(os.environ, HOME=work, XDG_CONFIG_HOME=os.path.join(work, "config"), QT_QPA_PLATFORM="offscreen",
               LC_ALL="C.UTF-8")
    differ = 0
    for path in sorted(files):
        out = os.path.join(work, "out.qbo")
        results = [run([os.path.join(folder, "tallyvane"), path, out], env, out) for folder in (old, new)]
        if results[0] != results[1]:
            differ += 1
            print("differs:", os.path.relpath(path, SOURCE))
    print("%d statements compared, %d differ" % (len(files), differ))
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
