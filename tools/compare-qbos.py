#!/usr/bin/python3
"""Compares the QBO two builds write for every statement file the tests carry.

Usage: compare-qbos.py OLD_BIN NEW_BIN [EXTRA_FILE...]

Runs tallyvane from both folders on every statement file under tests/ (CSV, TXT, QIF, OFX,
QFX, QBO, PDF, XLS, XLSX: fixtures and corpus copies) and on the extra files given (the
bench's generated statements, say), and prints each file whose QBO, exit status or message
differs. The QBO's time stamps and clock-made transaction ids are masked. Exits 1 when
anything differs.
"""

import os
import re
import subprocess
import sys
import tempfile

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
KINDS = (".csv", ".txt", ".qif", ".ofx", ".qfx", ".qbo", ".pdf", ".xls", ".xlsx", ".xlsm")
# Time stamps, and the transaction ids made from the clock where a statement has none.
STAMP = re.compile(rb"<(DTSERVER|DTEND|DTSTART|DTASOF)>[^<\r\n]*|<(FITID)>R\d{17,}")


def run(argv, env, out):
    if os.path.exists(out):
        os.remove(out)
    try:
        done = subprocess.run(argv, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=600)
    except subprocess.TimeoutExpired:
        return "timeout", b"", b""
    body = open(out, "rb").read() if os.path.exists(out) else b""
    body = STAMP.sub(lambda m: b"<" + (m.group(1) or m.group(2)) + b">", body)
    return done.returncode, done.stderr.replace(os.path.dirname(out).encode(), b"DIR"), body


def main():
    old, new, extra = sys.argv[1], sys.argv[2], sys.argv[3:]
    files = []
    for top, _, names in os.walk(os.path.join(SOURCE, "tests")):
        files += [os.path.join(top, n) for n in sorted(names) if n.lower().endswith(KINDS)]
    files += extra
    work = tempfile.mkdtemp(prefix="compare-qbos-")
    env = dict(os.environ, HOME=work, XDG_CONFIG_HOME=os.path.join(work, "config"), QT_QPA_PLATFORM="offscreen",
               LC_ALL="C.UTF-8")
    out = os.path.join(work, "out.qbo")
    differ = 0
    for path in sorted(files):
        results = [run([os.path.join(folder, "tallyvane"), path, out], env, out) for folder in (old, new)]
        if results[0] != results[1]:
            differ += 1
            print("differs:", os.path.relpath(path, SOURCE))
    print("%d statement files compared, %d differ" % (len(files), differ))
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
