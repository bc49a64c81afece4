#!/usr/bin/python3
"""Scores a build of the program on the statements one of the unseen-layout scripts makes, as
the blind rounds report it: each statement made afresh into a scratch folder, converted
through the quiet command line once with each PDF library, read back by
tests/statement/ofx/qbocheck.py (onsgmls, ofxparse, ofxdump) and compared with its .expected
file: exactly its transactions (date, signed amount, name and memo), its account type, its
printed balance and the range of its dates, and for a file of several accounts each
account's id, type and balance. A statement counts as read when both libraries read it so.
Prints one line per statement and the count of each half.

Usage: score_layout_statements.py BIN_FOLDER SCRIPT [NAME ...]
  (SCRIPT one of this folder's make_layout_statements_unseen*.py that has a "--list")
"""

import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "..", "..", "..", "statement", "ofx", "qbocheck.py")
LIBRARIES = ("Foxit", "PDFium")


def read_expected(path):
    out = {"rows": [], "type": None, "balance": "-", "range": None, "accounts": []}
    with open(path, encoding="utf-8") as f:
        for line in f.read().split("\n"):
            if not line:
                continue
            if line.startswith("#type "):
                out["type"] = line[6:]
            elif line.startswith("#balance "):
                out["balance"] = line[9:]
            elif line.startswith("#range "):
                out["range"] = line[7:]
            elif line.startswith("#account "):
                out["accounts"].append(line[9:].split(" "))
            else:
                out["rows"].append(line)
    return out


def kind_of(account):
    # ofxparse's account type: 1 a bank account, 2 a credit card.
    return "CREDITCARD" if account["kind"] in ("2", "AccountType.CreditCard") else "CHECKING"


def rows_of(account):
    out = []
    for t in account["transactions"]:
        d = t["date"]
        out.append("%s-%s-%s\t%s\t%s\t%s" % (d[:4], d[4:6], d[6:8], t["amount"], t["payee"], t["memo"]))
    return out


def convert(program, pdf, library, folder):
    config = os.path.join(folder, "config", "Quillmark")
    os.makedirs(config, exist_ok=True)
    with open(os.path.join(config, "Tallyvane.ini"), "w") as ini:
        ini.write("[main]\ninstalled=46000\npdflib=%s\n" % library)
    out = os.path.join(folder, library + ".qbo")
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    env["XDG_CONFIG_HOME"] = os.path.join(folder, "config")
    run = subprocess.run([program, pdf, out], env=env, capture_output=True, text=True)
    if run.returncode != 0:
        lines = run.stderr.strip().splitlines()
        return None, "exit %d: %s" % (run.returncode, lines[-1] if lines else "")
    check = subprocess.run(["/usr/bin/python3", CHECK, out], capture_output=True, text=True)
    if check.returncode != 0:
        return None, "read-back: " + check.stderr.strip()
    return json.loads(check.stdout)["accounts"], None


def score_one(program, pdf, want, library, folder):
    accounts, error = convert(program, pdf, library, folder)
    if error:
        return error
    got = sorted(r for a in accounts for r in rows_of(a))
    if got != sorted(want["rows"]):
        missing = sorted(set(want["rows"]) - set(got))
        extra = sorted(set(got) - set(want["rows"]))
        return "rows: %d missing %s, %d extra %s" % (len(missing), missing[:2], len(extra), extra[:2])
    if want["accounts"]:
        found = [[a["account_id"], kind_of(a), "%.2f" % float(a["balance"] or 0)] for a in accounts]
        if found != want["accounts"]:
            return "accounts %s" % found
        return "ok"
    if len(accounts) != 1:
        return "%d accounts" % len(accounts)
    a = accounts[0]
    if kind_of(a) != want["type"]:
        return "type %s" % kind_of(a)
    if want["balance"] != "-" and "%.2f" % float(a["balance"] or 0) != want["balance"]:
        return "balance %s" % a["balance"]
    if want["range"] and "%s %s" % (a["start_date"], a["end_date"]) != want["range"]:
        return "range %s %s" % (a["start_date"], a["end_date"])
    return "ok"


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    program = os.path.join(os.path.abspath(sys.argv[1]), "tallyvane")
    script = os.path.join(HERE, sys.argv[2])
    only = set(sys.argv[3:])
    halves = {}
    for half in ("work", "held"):
        listed = subprocess.run(["/usr/bin/python3", script, "--list", half], capture_output=True, text=True,
                                check=True).stdout.split()
        halves.update({name: half for name in listed if not only or name in only})
    passed = {"work": 0, "held": 0}
    total = {"work": 0, "held": 0}
    with tempfile.TemporaryDirectory() as folder:
        # Every statement the script makes, the pending ones too.
        subprocess.run(["/usr/bin/python3", script, folder], check=True)
        subprocess.run(["/usr/bin/python3", script, "--pending", folder], check=True)
        for name in sorted(halves):
            want = read_expected(os.path.join(folder, name + ".expected"))
            results = []
            for library in LIBRARIES:
                results.append(score_one(program, os.path.join(folder, name + ".pdf"), want, library,
                                         os.path.join(folder, "run-" + name)))
            ok = all(r == "ok" for r in results)
            half = halves[name]
            total[half] += 1
            passed[half] += ok
            shown = "ok" if ok else "; ".join("%s: %s" % (lib, r) for lib, r in zip(LIBRARIES, results) if r != "ok")
            print("%-40s %-5s %s" % (name, half, shown))
    for half in ("work", "held"):
        print("%s: %d of %d" % (half, passed[half], total[half]))


if __name__ == "__main__":
    main()
