#!/usr/bin/python3
"""Compares the QBO two builds write for every statement file under tests/.

Usage: compare-qbos.py OLD_BIN NEW_BIN [--jobs N] [EXTRA_FILE...]

Runs tallyvane from both folders on every CSV, TXT, QIF, OFX, QFX, QBO, PDF and workbook
file under tests/ (fixtures and corpus copies) and on the extra files given (the bench's
generated statements, say), and prints each file whose QBO, exit status or message differs.
The QBO's time stamps and clock-made transaction ids are masked. Exits 1 when anything
differs. Workbooks' own text is compared by compare-workbooks.py.
"""

import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
KINDS = (".csv", ".txt", ".qif", ".ofx", ".qfx", ".qbo", ".pdf", ".xls", ".xlsx", ".xlsm")
# Time stamps, and the transaction ids made from the clock where a statement has none.
STAMP = re.compile(rb"<(DTSERVER|DTEND|DTSTART|DTASOF)>[^<\r\n]*|<(FITID)>R\d{17,}")


def convert(program, path, work):
    out = os.path.join(work, "out.qbo")
    env = dict(os.environ, HOME=work, XDG_CONFIG_HOME=os.path.join(work, "config"), QT_QPA_PLATFORM="offscreen",
               LC_ALL="C.UTF-8")
    done = subprocess.run([program, path, out], env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          timeout=1200)
    body = open(out, "rb").read() if os.path.exists(out) else b""
    body = STAMP.sub(lambda m: b"<" + (m.group(1) or m.group(2)) + b">", body)
    return done.returncode, done.stderr.replace(work.encode(), b"DIR"), body


def compare(old, new, path):
    work = tempfile.mkdtemp(prefix="compare-qbos-")
    try:
        results = []
        for folder in (old, new):
            results.append(convert(os.path.join(folder, "tallyvane"), path, work))
            if os.path.exists(os.path.join(work, "out.qbo")):
                os.remove(os.path.join(work, "out.qbo"))
        return results[0] == results[1]
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    args = sys.argv[1:]
    jobs = 2
    if "--jobs" in args:
        at = args.index("--jobs")
        jobs = int(args[at + 1])
        del args[at:at + 2]
    old, new, extra = args[0], args[1], args[2:]
    files = []
    for top, _, names in os.walk(os.path.join(SOURCE, "tests")):
        files += [os.path.join(top, n) for n in sorted(names) if n.lower().endswith(KINDS)]
    files = sorted(files) + extra
    differ = 0
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        for path, same in zip(files, pool.map(lambda p: compare(old, new, p), files)):
            if not same:
                differ += 1
                print("differs:", os.path.relpath(path, SOURCE), flush=True)
    print("%d statements compared, %d differ" % (len(files), differ))
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
