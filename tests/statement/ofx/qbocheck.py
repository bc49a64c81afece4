#!/usr/bin/python3
"""Independent check of a QBO file written by the tests.

Usage: qbocheck.py FILE.qbo

1. The SGML body is validated with onsgmls against the OFX 1.6 DTD that Debian's libofx7
   ships. The proprietary INTU.* elements are not in that DTD, so they are set aside first.
2. The file is read back with ofxparse (Debian's python3-ofxparse), which does its own
   header and character-set handling.

On success prints one JSON object describing what ofxparse read (accounts with their
transactions) and exits 0. On failure prints the reason to standard error and exits 1.
Exits 77 when a tool is missing, so the calling test can skip.
"""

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
            "curdef": account.curdef,
            "balance": str(getattr(statement, "balance", "")),
            "transactions": transactions,
        })
    return {"accounts": accounts}


def main():
    if len(sys.argv) != 2:
        fail("usage: qbocheck.py FILE.qbo")
    if shutil.which("onsgmls") is None or not os.path.exists(DTD):
        sys.stderr.write("onsgmls or the OFX DTD is missing\n")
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
    json.dump(result, sys.stdout, ensure_ascii=False)
    sys.stdout.write("\n")


if __name__ == "__main__":
    main()
