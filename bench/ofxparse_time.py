#!/usr/bin/python3
"""Times ofxparse (Debian's python3-ofxparse) on one OFX file, for bench_ofx_reader.

Usage: ofxparse_time.py FILE.ofx
Prints "<seconds> <transactions>": the time of OfxParser.parse alone (the interpreter's
start and the import are not counted) and the number of transactions it found.
Exits 77 when ofxparse is missing.
"""

import sys
import time
import warnings

try:
    from ofxparse import OfxParser
except ImportError:
    sys.exit(77)

warnings.simplefilter("ignore")
with open(sys.argv[1], "rb") as f:
    start = time.perf_counter()
    ofx = OfxParser.parse(f)
    seconds = time.perf_counter() - start
count = sum(len(a.statement.transactions) for a in ofx.accounts)
print("%.6f %d" % (seconds, count))
