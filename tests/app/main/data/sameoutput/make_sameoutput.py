#!/usr/bin/python3
"""Writes the statements and the reference QBO files of the same-output test.

Usage: make_sameoutput.py PROGRAM
PROGRAM is the tallyvane build whose output is the reference: the one before a change that
must not change what is written, or, after a change meant to change what some statement
gives, the build with that change. The generated statements are written beside this script
(deterministic: the same bytes on every run); every input of INPUTS is then converted by
PROGRAM, with settings of its own and the C locale, into NAME.qbo beside this script, the
server time and the time stamp of made-up references written as zeros.
"""

import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(HERE))))  # tests/
SOURCE = os.path.dirname(DATA)

# The reference name and the input, relative to tests/; the test reads the same table.
INPUTS = [
    ("bank-2000", "app/main/data/sameoutput/bank-2000.csv"),
    ("payee-memo-2000", "app/main/data/sameoutput/payee-memo-2000.csv"),
    ("compact-2000", "app/main/data/sameoutput/compact-2000.ofx"),
    ("one-line-500", "app/main/data/sameoutput/one-line-500.ofx"),
    ("bank-2000-xlsx", "app/main/data/sameoutput/bank-2000.xlsx"),
    ("statement-2000-xls", "app/main/data/sameoutput/statement-2000.xls"),
    ("first", "app/main/data/first.csv"),
    ("second", "app/main/data/second.csv"),
    ("third", "app/main/data/third.csv"),
    ("capitalone", "app/main/data/capitalone.csv"),
    ("booking-and-value-date", "app/main/data/booking-and-value-date.csv"),
    ("checking", "app/main/data/checking.ofx"),
    ("bank_medium", "app/main/data/bank_medium.ofx"),
    ("default-qif", "app/main/data/default.qif"),
    ("statement-xls", "app/main/data/statement.xls"),
    ("statement-xlsx", "app/main/data/statement.xlsx"),
]


def generate():
    make = os.path.join(SOURCE, "bench", "make_statements.py")
    for kind, count, name in [("bank", 2000, "bank-2000.csv"), ("csv", 2000, "payee-memo-2000.csv"),
                              ("ofx", 2000, "compact-2000.ofx"), ("ofx-one-line", 500, "one-line-500.ofx"),
                              ("xlsx", 2000, "bank-2000.xlsx")]:
        subprocess.check_call(["/usr/bin/python3", make, kind, str(count), os.path.join(HERE, name)])
    xls = os.path.join(DATA, "excel", "readers", "data", "biff", "make_statement_xls.py")
    subprocess.check_call(["/usr/bin/python3", xls, os.path.join(HERE, "statement-2000.xls"), "2000"],
                          cwd=os.path.dirname(xls))


def Masked(qbo):
    """The QBO without what depends on the moment of the conversion: the server time and the
    time stamp of made-up references."""
    qbo = re.sub(rb"<DTSERVER>\d{14}", b"<DTSERVER>00000000000000", qbo)
    return re.sub(rb"<FITID>R\d{17}", b"<FITID>R00000000000000000", qbo)


def convert(program):
    with tempfile.TemporaryDirectory() as config:
        os.makedirs(os.path.join(config, "Quillmark"))
        with open(os.path.join(config, "Quillmark", "Tallyvane.ini"), "w") as ini:
            ini.write("[main]\ninstalled=46000\n")
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        env.update(XDG_CONFIG_HOME=config, LC_ALL="C.UTF-8", LANG="C.UTF-8", QT_QPA_PLATFORM="offscreen")
        for name, source in INPUTS:
            out = os.path.join(config, name + ".qbo")
            subprocess.check_call([program, os.path.join(DATA, source), out], env=env)
            with open(out, "rb") as f:
                text = Masked(f.read())
            with open(os.path.join(HERE, name + ".qbo"), "wb") as f:
                f.write(text)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: make_sameoutput.py PROGRAM")
    generate()
    convert(sys.argv[1])
