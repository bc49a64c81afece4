#!/usr/bin/python3
"""Independent reading of an OFX file with ofxparse (Debian's python3-ofxparse).

Usage: ofxreadcheck.py FILE.ofx

Prints one JSON object: {"accounts": [{"account_id": ..., "transactions": [{"date":
"YYYYMMDDHHMMSS", "amount": "..."}]}]}, or {"error": "..."} when ofxparse rejects the file.
Dates are as ofxparse gives them (shifted to UTC by the file's zone); investment
transactions give their trade date and total. Exits 77 when ofxparse is missing.
"""

import json
import sys
import warnings

MISSING_TOOL = 77


def main():
    if len(sys.argv) != 2:
        sys.stderr.write("usage: ofxreadcheck.py FILE.ofx\n")
        sys.exit(2)
    try:
        from ofxparse import OfxParser
    except ImportError:
        sys.stderr.write("ofxparse is missing\n")
        sys.exit(MISSING_TOOL)
    warnings.simplefilter("ignore")
    try:
        with open(sys.argv[1], "rb") as f:
            ofx = OfxParser.parse(f)
    except Exception as e:  # ofxparse raises many kinds
        json.dump({"error": "%s: %s" % (type(e).__name__, str(e).strip())}, sys.stdout)
        sys.stdout.write("\n")
        return
    accounts = []
    for account in ofx.accounts:
        statement = getattr(account, "statement", None)
        transactions = []
        for t in getattr(statement, "transactions", []) or []:
            date = getattr(t, "date", None) or getattr(t, "tradeDate", None)
            amount = getattr(t, "amount", None)
            if amount is None:
                amount = getattr(t, "total", "")
            transactions.append({
                "date": date.strftime("%Y%m%d%H%M%S") if date else "",
                "amount": str(amount),
            })
        accounts.append({"account_id": account.account_id, "transactions": transactions})
    json.dump({"accounts": accounts}, sys.stdout)
    sys.stdout.write("\n")


if __name__ == "__main__":
    main()
