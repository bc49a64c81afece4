#!/usr/bin/python3
"""Writes the Excel 5.0/95 (BIFF5/7) fixtures of the workbook reader tests.

Run from anywhere: /usr/bin/python3 make_biff5_fixtures.py. statement-biff7.xls is written by
gnumeric's ssconvert from statement.csv (gnumeric is needed only to run this script); the
other files are laid out record by record, each holding exactly the damage its name says.
Cell XFs: 15 General (font 0), 16 General with the Cyrillic font 1, 17 General with the Greek
font 5, 18 the regional short date.
"""

import os
import struct
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "biff"))

from biffwriter import compound, rec  # noqa: E402

GENERAL, CYRILLIC, GREEK, DATE = 15, 16, 17, 18


def bof5(kind=0x0005):
    return rec(0x0809, struct.pack("<HHHH", 0x0500, kind, 0x0DBB, 1994))


def eof():
    return rec(0x000A)


def font5(charset=0, name=b"Arial"):
    return rec(0x0031, struct.pack("<HHHHHBBBB", 200, 0, 0x7FFF, 400, 0, 0, 0, charset, 0) +
               bytes([len(name)]) + name)


def xf5(font=0, fmt=0, style=False):
    attrs = 0xFFF5 if style else 0x0001
    used = 0 if style else 0xFC
    return rec(0x00E0, struct.pack("<HHHBBII", font, fmt, attrs, 0x20, used, 0x000000C0, 0))


def label5(row, col, xfi, raw, length=None):
    n = len(raw) if length is None else length
    return rec(0x0204, struct.pack("<HHHH", row, col, xfi, n) + raw)


def number(row, col, xfi, value):
    return rec(0x0203, struct.pack("<HHHd", row, col, xfi, value))


def formula_text(row, col, xfi):
    return rec(0x0006, struct.pack("<HHHBBHHHHIH", row, col, xfi, 0, 0, 0, 0, 0xFFFF, 0, 0, 3) +
               b"\x17\x00\x00")


def string5(raw):
    return rec(0x0207, struct.pack("<H", len(raw)) + raw)


def boundsheet5(position, name):
    return rec(0x0085, struct.pack("<IH", position, 0) + bytes([len(name)]) + name)


def globals5(codepage=1252, extra=b""):
    out = bof5() + rec(0x0042, struct.pack("<H", codepage)) + extra
    out += font5(0) + font5(204) + font5(0) + font5(0) + font5(161)
    out += xf5(style=True) * 15
    out += xf5(0) + xf5(1) + xf5(5) + xf5(0, 14)
    return out


def book(globals_body, sheet_records, tail=b""):
    """One worksheet; its BOUNDSHEET points at its BOF."""
    sheet = bof5(0x0010) + sheet_records + eof()
    position = len(globals_body) + len(boundsheet5(0, b"Sheet1")) + len(tail) + len(eof())
    return globals_body + boundsheet5(position, b"Sheet1") + tail + eof() + sheet


def write(name, stream):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(compound([("Book", stream)]))


def main():
    subprocess.run(["ssconvert", "-T", "Gnumeric_Excel:excel_biff7", os.path.join(HERE, "statement.csv"),
                    os.path.join(HERE, "statement-biff7.xls")], check=True, stderr=subprocess.DEVNULL)

    # Texts in the code page of their font's character set; other texts in the workbook's.
    write("b5-font-charsets.xls", book(globals5(1252), (
        label5(0, 0, GENERAL, "Café".encode("cp1252")) +
        label5(1, 0, CYRILLIC, "Привет".encode("cp1251")) +
        label5(2, 0, GREEK, "Γειά".encode("cp1253")) +
        label5(3, 0, CYRILLIC, "Да".encode("cp1251")) +
        formula_text(4, 0, CYRILLIC) + string5("Zürich".encode("cp1252")) +
        number(5, 0, DATE, 45306.0))))
    # Code pages named by CODEPAGE, and one this system lacks, which reads as Windows-1252.
    for name, page in (("b5-codepage-mac.xls", 0x8000), ("b5-codepage-8001.xls", 0x8001),
                       ("b5-codepage-missing.xls", 4242)):
        text = "Café".encode("mac_roman") if page == 0x8000 else "Café".encode("cp1252")
        write(name, book(globals5(page), label5(0, 0, GENERAL, text) + number(0, 1, GENERAL, 12.5)))
    # A note on an empty row below the cells, its text going on in a second NOTE of row 0xFFFF.
    write("b5-note-on-empty-row.xls", book(globals5(), (
        number(0, 0, GENERAL, 7) + rec(0x0208, struct.pack("<HHHHHHBBH", 1, 0, 0, 255, 0, 0, 0, 1, 0x100)) +
        rec(0x0208, struct.pack("<HHHHHHBBH", 2, 0, 0, 255, 0, 0, 0, 1, 0x100)) +
        rec(0x001C, struct.pack("<HHH", 1, 0, 5) + b"ab") + rec(0x001C, struct.pack("<HHH", 0xFFFF, 0, 3) + b"cde"))))
    # An RSTRING whose run count promises far more runs than the record holds.
    write("b5-rstring-runs-past-end.xls", book(globals5(), (
        rec(0x00D6, struct.pack("<HHHH", 0, 0, GENERAL, 3) + b"abc" + bytes([200]) + b"\x01\x05") +
        number(1, 0, GENERAL, 7))))
    # A NAME whose text lengths run far past its payload: names are not read on this road.
    write("b5-name-texts-past-end.xls", book(
        globals5(extra=rec(0x0018, struct.pack("<HBBHHHBBBB", 0, 0, 4, 200, 0, 0, 255, 255, 255, 255) +
                           b"Name")),
        label5(0, 0, GENERAL, b"kept")))
    # The records no cell needs, each rewritten into its BIFF8 form: a defined name with its
    # texts, the user names, a named style, header, footer and page breaks; their texts are
    # Cyrillic in the workbook's code page 1251.
    name = (struct.pack("<HBBHHHBBBB", 0, 0, 4, 7, 0, 0, 0, 5, 0, 3) + "Итог".encode("cp1251") +
            b"\x25\x00\x00\x05\x00\x00\x01" + b"descr" + b"sta")
    user = "Пётр".encode("cp1251")
    platform = (rec(0x0018, name) + rec(0x005C, bytes([len(user)]) + user) +
                rec(0x005B, b"\x01\x00\x34\x12" + bytes([len(user)]) + user))
    style = rec(0x0293, struct.pack("<H", 0x0000) + bytes([5]) + "Сумма".encode("cp1251"))
    write("b5-platform-records.xls", book(globals5(1251, extra=platform) + style, (
        rec(0x0014, bytes([6]) + "&CЛист".encode("cp1251")) + rec(0x0015, b"") +
        rec(0x001B, struct.pack("<HHH", 2, 10, 20)) + rec(0x001A, struct.pack("<HH", 1, 3)) +
        label5(0, 0, GENERAL, "Касса".encode("cp1251")))))
    # A LABEL whose length runs past the record.
    write("b5-label-past-end.xls", book(globals5(), label5(0, 0, GENERAL, b"abc", length=50)))
    # A text of 9,000 Cyrillic characters, continued over CONTINUE records as Excel 95 writes it.
    long_text = ("Я" * 9000).encode("cp1251")
    first = struct.pack("<HHHH", 0, 0, CYRILLIC, 9000) + long_text[:2072]
    rest = long_text[2072:]
    pieces = [rec(0x003C, rest[i:i + 2080]) for i in range(0, len(rest), 2080)]
    write("b5-long-label-continued.xls", book(globals5(), rec(0x0204, first) + b"".join(pieces)))
    # A NUMBER followed by continuation records longer together than a BIFF8 record.
    write("b5-number-long-continued.xls", book(globals5(), (
        number(0, 0, GENERAL, 5) + rec(0x003C, bytes(8000)) * 3 + label5(1, 0, GENERAL, b"after"))))
    # Obfuscated workbooks are refused.
    write("b5-filepass.xls", book(globals5(extra=rec(0x002F, b"\x34\x12\x78\x56")), label5(0, 0, GENERAL, b"x")))
    # A CONTINUE record with nothing before it to continue.
    write("b5-continue-first.xls", rec(0x003C, b"abcd") + book(globals5(), label5(0, 0, GENERAL, b"x")))
    # A record of 8,234 bytes.
    write("b5-record-too-long.xls", book(globals5(), rec(0x00FF, bytes(8234))))
    # The stream ends inside a record.
    cut = book(globals5(), label5(0, 0, GENERAL, b"x") + number(1, 0, GENERAL, 3))
    write("b5-cut-inside-record.xls", cut[:-30])


if __name__ == "__main__":
    main()
