#!/usr/bin/python3
"""Records what a build of the program writes for every real statement of files.txt.

Usage: record_expected.py PROGRAM [FILE...]

Runs PROGRAM (a built tallyvane) quietly on each file named in files.txt (paths under
tests/), or only on the FILEs given, reads the written QBO back with
tests/statement/ofx/qbocheck.py (onsgmls, ofxparse, ofxdump) and writes
expected/<file name>.txt: one line per transaction, "YYYYMMDD<TAB>amount<TAB>name",
sorted; a file the program refuses, "refused:" and the reason it gives (a sheet without a
date column among them: its rows are unreadable, never dated on the day of the run). A
statement without years is dated in the year of the run: those dates are written as "year"
followed by MMDD, so that the table holds on any day, and a date of the run's day as "today". The output encoding is set to Unicode so that a name is kept exactly as the
statement writes it.

The tables were first made with the program as it was before the reading rules of real
layouts were mended, so that corpus_results_test.cpp shows every file still reads the same.
"""

import json
import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
TESTS = os.path.abspath(os.path.join(HERE, "..", "..", "..", ".."))
QBOCHECK = os.path.join(TESTS, "statement", "ofx", "qbocheck.py")


def listed_files():
    with open(os.path.join(HERE, "files.txt"), encoding="utf-8") as f:
        return [line.strip() for line in f if line.strip() and not line.startswith("#")]


def rows_of(program, relative, folder):
    config = os.path.join(folder, "config")
    os.makedirs(os.path.join(config, "Quillmark"), exist_ok=True)
    with open(os.path.join(config, "Quillmark", "Tallyvane.ini"), "w") as ini:
        ini.write("[main]\ninstalled=46000\nofxoutputencoding=Unicode\n")
    output = os.path.join(folder, "out.qbo")
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    env["XDG_CONFIG_HOME"] = config
    run = subprocess.run([program, os.path.join(TESTS, relative), output],
                         env=env, capture_output=True, stdin=subprocess.DEVNULL)
    if run.returncode == 1:
        # A refusal is recorded as the reason the program gives, after the file's name.
        line = run.stderr.decode().strip()
        return ["refused:" + line.split(os.path.basename(relative), 1)[-1]]
    # 2: written, with the rows left out named on standard error; the written rows are the
    # table.
    if run.returncode not in (0, 2):
        sys.exit("%s: exit %d\n%s" % (relative, run.returncode, run.stderr.decode()))
    check = subprocess.run(["/usr/bin/python3", QBOCHECK, output], capture_output=True)
    if check.returncode != 0:
        sys.exit("%s: %s" % (relative, check.stderr.decode()))
    today = time.strftime("%Y%m%d")
    rows = []
    for account in json.loads(check.stdout)["accounts"]:
        for t in account["transactions"]:
            date = t["date"][:8]
            if date == today:
                date = "today"
            elif date[:4] == today[:4]:
                date = "year" + date[4:]
            rows.append("%s\t%s\t%s" % (date, t["amount"], t["payee"] or ""))
    return sorted(rows)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    program = os.path.abspath(sys.argv[1])
    files = sys.argv[2:] or listed_files()
    for relative in files:
        with tempfile.TemporaryDirectory() as folder:
            rows = rows_of(program, relative, folder)
        name = os.path.join(HERE, "expected", os.path.basename(relative) + ".txt")
        with open(name, "w", encoding="utf-8", newline="\n") as out:
            out.write("".join(row + "\n" for row in rows))
        print("%s: %d transactions" % (relative, len(rows)))


if __name__ == "__main__":
    main()
