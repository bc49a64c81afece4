#!/usr/bin/python3
"""Scores a build of the program on the files of this folder, as the blind rounds report it:
each file converted through the quiet command line, read back by tests/statement/ofx/qbocheck.py
(onsgmls, ofxparse, ofxdump) and compared with expected.json: exactly its transactions, its
account kind and stated balance, and for a file of several accounts each account's id and
transactions. Prints one line per file and the count of each half.

Usage: score_layouts8.py BIN_FOLDER
"""

import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "..", "..", "..", "..", "statement", "ofx", "qbocheck.py")


def rows_of(transactions):
    return sorted("%s %.2f %s" % (t["date"][:8], float(t["amount"]), t["payee"]) for t in transactions)


def expected_rows(rows):
    return sorted("%s %.2f %s" % (d, float(a), n) for d, a, n in rows)


def score(program, name, want):
    with tempfile.TemporaryDirectory() as folder:
        config = os.path.join(folder, "config", "Quillmark")
        os.makedirs(config)
        with open(os.path.join(config, "Tallyvane.ini"), "w") as ini:
            ini.write("[main]\ninstalled=46000\nofxoutputencoding=Unicode\n")
        out = os.path.join(folder, "out.qbo")
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        env["XDG_CONFIG_HOME"] = os.path.join(folder, "config")
        run = subprocess.run([program, os.path.join(HERE, name), out], env=env, capture_output=True, text=True)
        if run.returncode != 0:
            return "exit %d: %s" % (run.returncode, run.stderr.strip().splitlines()[-1] if run.stderr.strip() else "")
        check = subprocess.run(["/usr/bin/python3", CHECK, out], capture_output=True, text=True)
        if check.returncode != 0:
            return "read-back: " + check.stderr.strip()
        accounts = json.loads(check.stdout)["accounts"]
    got = rows_of([t for a in accounts for t in a["transactions"]])
    if got != expected_rows(want["rows"]):
        return "rows %s" % got
    if "accounts" in want:
        ids = [a["account_id"] for a in accounts]
        if ids != [a["id"] for a in want["accounts"]]:
            return "accounts %s" % ids
        for a, w in zip(accounts, want["accounts"]):
            if rows_of(a["transactions"]) != expected_rows(w["rows"]):
                return "account %s rows %s" % (a["account_id"], rows_of(a["transactions"]))
    elif len(accounts) != 1:
        return "%d accounts" % len(accounts)
    for a in accounts:
        if a["kind"] != want["kind"]:
            return "kind %s" % a["kind"]
    balance = accounts[0]["balance"]
    stated = want["balance"] or "0.00"
    if len(accounts) == 1 and ("%.2f" % float(balance or 0)) != stated:
        return "balance %s" % balance
    return "ok"


def main():
    program = os.path.join(sys.argv[1], "tallyvane")
    with open(os.path.join(HERE, "expected.json"), encoding="utf-8") as f:
        expected = json.load(f)
    passed = {"working": 0, "held": 0}
    total = {"working": 0, "held": 0}
    for name in sorted(expected):
        want = expected[name]
        result = score(program, name, want)
        total[want["half"]] += 1
        passed[want["half"]] += result == "ok"
        print("%-32s %-7s %s" % (name, want["half"], result))
    for half in ("working", "held"):
        print("%s: %d of %d" % (half, passed[half], total[half]))


if __name__ == "__main__":
    main()
