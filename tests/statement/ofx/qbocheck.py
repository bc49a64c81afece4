#!/usr/bin/python3
"""Independent check of a QBO file written by the tests.

Usage: qbocheck.py FILE.qbo

1. The SGML body is validated with onsgmls against the OFX 1.6 DTD that Debian's libofx7
   ships. The proprietary INTU.* elements are not in that DTD, so they are set aside first.
2. The file is read back with ofxparse (Debian's python3-ofxparse), which does its own
   header and character-set handling.
3. The file is read again with libofx's ofxdump (Debian's ofx, the reader of GnuCash and
   KMyMoney), which must see the same transactions: count, FITIDs, amounts, payees and
   posting dates.

On success prints one JSON object describing what ofxparse read (accounts with their
transactions) and exits 0. On failure prints the reason to standard error and exits 1.
Exits 77 when a tool is missing, so the calling test can skip.
"""

import datetime
import decimal
import io
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

DTD_DIR = "/usr/share/libofx7/libofx/dtd"
DTD = os.path.join(DTD_DIR, "ofx160.dtd")
DCL = os.path.join(DTD_DIR, "opensp.dcl")
MISSING_TOOL = 77


def fail(message):
    sys.stderr.write(message + "\n")
    sys.exit(1)


def split_header(data):
    if data.startswith(b"\xef\xbb\xbf"):
        data = data[3:]
    start = data.find(b"<")
    if start < 0:
        fail("no SGML body")
    header = {}
    for line in data[:start].splitlines():
        if not line.strip():
            continue
        if b":" not in line:
            fail("header line without a colon: %r" % line)
        key, value = line.split(b":", 1)
        header[key.strip().decode("ascii")] = value.strip().decode("ascii")
    return header, data[start:]


def body_encoding(header):
    if header.get("ENCODING") == "UTF-8":
        return "utf-8"
    return "cp" + header.get("CHARSET", "1252")


def validate_sgml(body_text):
    # The declaration's character set is 7-bit; characters beyond it are content, not
    # structure, so they are replaced before validation (ofxparse checks the content).
    ascii_body = "".join(c if ord(c) < 128 else "?" for c in body_text)
    kept = [line for line in ascii_body.splitlines()
            if not re.match(r"\s*</?INTU\.", line)]
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "body.sgml")
        with open(path, "w", encoding="ascii", newline="\n") as out:
            out.write("\n".join(kept) + "\n")
        run = subprocess.run(["onsgmls", "-s", DCL, DTD, path],
                             capture_output=True, text=True)
    if run.returncode != 0 or run.stderr.strip():
        fail("onsgmls:\n" + run.stderr)


def stamp(date):
    return date.strftime("%Y%m%d") if isinstance(date, datetime.datetime) else ""


def read_back(data):
    from ofxparse import OfxParser
    ofx = OfxParser.parse(io.BytesIO(data))
    accounts = []
    for account in ofx.accounts:
        statement = account.statement
        transactions = []
        for t in statement.transactions:
            date = getattr(t, "date", None) or getattr(t, "tradeDate", None)
            transactions.append({
                "id": getattr(t, "id", ""),
                "type": str(getattr(t, "type", "")),
                "amount": str(getattr(t, "amount", getattr(t, "total", ""))),
                "payee": getattr(t, "payee", ""),
                "memo": getattr(t, "memo", ""),
                "checknum": getattr(t, "checknum", ""),
                "date": date.strftime("%Y%m%d%H%M%S") if date else "",
            })
        accounts.append({
            "kind": str(account.type),
            "account_id": account.account_id,
            "routing_number": getattr(account, "routing_number", ""),
            "branch_id": getattr(account, "branch_id", ""),
            "curdef": account.curdef,
            "balance": str(getattr(statement, "balance", "")),
            "account_type": getattr(account, "account_type", ""),
            "brokerid": getattr(account, "brokerid", ""),
            "start_date": stamp(getattr(statement, "start_date", None)),
            "end_date": stamp(getattr(statement, "end_date", None)),
            "transactions": transactions,
        })
    return {"accounts": accounts}


OFXDUMP_FIELDS = {
    "Financial institution's ID for this transaction": "id",
    "Total money amount": "amount",
    "Name of payee or transaction description": "payee",
    "Date posted": "date",
}


def ofxdump_transactions(path, accounts=None):
    env = dict(os.environ, TZ="UTC", LC_ALL="C.UTF-8")
    run = subprocess.run(["ofxdump", path], capture_output=True, env=env)
    errors = [line for line in run.stderr.decode("utf-8", "replace").splitlines()
              if "LibOFX ERROR" in line]
    if run.returncode != 0 or errors:
        fail("ofxdump (exit %d):\n%s" % (run.returncode, "\n".join(errors)))
    transactions = []
    current = None
    for line in run.stdout.decode("utf-8", "replace").splitlines():
        if accounts is not None:
            # The account number of each account and the ledger balance of each statement.
            if line.startswith("    Account #:"):
                accounts.setdefault("ids", []).append(line.split(":", 1)[1].strip())
            elif line.startswith("    Ledger balance:"):
                accounts.setdefault("balances", []).append(line.split(":", 1)[1].strip())
        if line.startswith("ofx_proc_transaction"):
            current = {}
            transactions.append(current)
        elif current is not None and ":" in line and line.startswith("    "):
            key, value = line.strip().split(":", 1)
            if key in OFXDUMP_FIELDS:
                current[OFXDUMP_FIELDS[key]] = value.strip()
        elif not line.strip():
            current = None
    return transactions


def utc_hours_of(body_text):
    # The writer gives every date of one file the same offset from UTC.
    match = re.search(r"<DTPOSTED>\d{14}(?:\.\d{3})?\[(-?\d+)", body_text)
    return int(match.group(1)) if match else 0


def ofxdump_decodes(header):
    # libofx turns only UTF-8 and the Western code page into text; the payees of files in
    # code pages 932 and 1255 come out as their bytes read in 1252 and are not compared.
    return header.get("ENCODING") == "UTF-8" or header.get("CHARSET") in ("1252", "NONE")


def same_as_dumped(dumped, read):
    # ofxdump prints every amount with two decimals (printf's "%.2f" of the double libofx
    # read): an amount of three decimals ("-8.125") is the same where it prints so ("-8.12").
    try:
        if decimal.Decimal(dumped) == decimal.Decimal(read):
            return True
        places = -decimal.Decimal(dumped).as_tuple().exponent
        return places < -decimal.Decimal(read).as_tuple().exponent and "%.*f" % (places, float(read)) == dumped
    except (decimal.InvalidOperation, ValueError, TypeError):
        return False


def compare_with_ofxdump(path, result, body_text, compare_texts):
    accounts = {}
    dumped = ofxdump_transactions(path, accounts)
    ids = [a["account_id"] for a in result["accounts"]]
    if accounts.get("ids", []) != ids:
        fail("ofxdump account numbers %r, ofxparse %r" % (accounts.get("ids", []), ids))
    balances = [a["balance"] for a in result["accounts"] if a["balance"] not in ("", "None")]
    dumped_balances = accounts.get("balances", [])
    if len(dumped_balances) != len(balances) or any(
            not same_as_dumped(d, b) for d, b in zip(dumped_balances, balances)):
        fail("ofxdump ledger balances %r, ofxparse %r" % (dumped_balances, balances))
    read = [t for account in result["accounts"] for t in account["transactions"]]
    if len(dumped) != len(read):
        fail("ofxdump read %d transactions, ofxparse %d" % (len(dumped), len(read)))
    offset = datetime.timedelta(hours=utc_hours_of(body_text))
    for i, (d, r) in enumerate(zip(dumped, read)):
        if d.get("id", "") != r["id"]:
            fail("transaction %d: ofxdump FITID %r, ofxparse %r" % (i, d.get("id"), r["id"]))
        if not same_as_dumped(d.get("amount", "x"), r["amount"]):
            fail("transaction %d: ofxdump amount %r, ofxparse %r" % (i, d.get("amount"), r["amount"]))
        if compare_texts and d.get("payee", "") != (r["payee"] or ""):
            fail("transaction %d: ofxdump payee %r, ofxparse %r" % (i, d.get("payee"), r["payee"]))
        if r["date"]:
            local = datetime.datetime.strptime(r["date"], "%Y%m%d%H%M%S")
            expected = (local - offset).strftime("%a %b %e %H:%M:%S %Y UTC")
            if local.time() == datetime.time(0, 0):
                # libofx takes a midnight time for a date given without one and puts it
                # at 10:59 UTC of that day, so that no time zone moves it to another day.
                expected = local.replace(hour=10, minute=59).strftime("%a %b %e %H:%M:%S %Y UTC")
            if d.get("date") != expected:
                fail("transaction %d: ofxdump date %r, expected %r" % (i, d.get("date"), expected))


def main():
    if len(sys.argv) != 2:
        fail("usage: qbocheck.py FILE.qbo")
    if shutil.which("onsgmls") is None or not os.path.exists(DTD):
        sys.stderr.write("onsgmls or the OFX DTD is missing\n")
        sys.exit(MISSING_TOOL)
    if shutil.which("ofxdump") is None:
        sys.stderr.write("ofxdump is missing\n")
        sys.exit(MISSING_TOOL)
    try:
        import ofxparse  # noqa: F401
    except ImportError:
        sys.stderr.write("ofxparse is missing\n")
        sys.exit(MISSING_TOOL)

    with open(sys.argv[1], "rb") as f:
        data = f.read()
    header, body = split_header(data)
    for key, value in (("OFXHEADER", "100"), ("DATA", "OFXSGML"), ("VERSION", "102")):
        if header.get(key) != value:
            fail("header %s is %r" % (key, header.get(key)))
    if b"\n" in data.replace(b"\r\n", b""):
        fail("a line does not end with CR LF")
    try:
        body_text = body.decode(body_encoding(header))
    except (UnicodeDecodeError, LookupError) as e:
        fail("body does not decode as declared: %s" % e)
    validate_sgml(body_text)
    try:
        result = read_back(data)
    except Exception as e:  # ofxparse raises many kinds
        fail("ofxparse: %s: %s" % (type(e).__name__, e))
    compare_with_ofxdump(sys.argv[1], result, body_text, ofxdump_decodes(header))
    json.dump(result, sys.stdout, ensure_ascii=False)
    sys.stdout.write("\n")


if __name__ == "__main__":
    main()
