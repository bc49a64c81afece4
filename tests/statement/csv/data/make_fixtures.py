#!/usr/bin/python3
"""Makes the binary fixture of the CSV tests: bytes that are no text, saved under a .csv
name, the way a user picks a wrong file. Deterministic, so the file never changes."""

import random
import struct
import zlib

rng = random.Random(20190115)
body = bytes(rng.randrange(256) for _ in range(6000))
# A PNG signature and chunk header in front, as a picture renamed to .csv starts.
png = b"\x89PNG\r\n\x1a\n" + struct.pack(">I", 13) + b"IHDR" + struct.pack(">IIBBBBB", 64, 64, 8, 2, 0, 0, 0)
data = png + zlib.compress(body) + body
with open("binary-renamed.csv", "wb") as f:
    f.write(data)
