#!/usr/bin/python3
"""Writes the Excel 2.x-4.x (BIFF2, BIFF3, BIFF4) fixtures of the workbook reader tests.

Run from anywhere: /usr/bin/python3 make_biff2to4_fixtures.py. Each file is a bare record
stream laid out record by record; the statement files hold the same cells in each version:
a header row, then per row a date (format "yyyy-mm-dd"), a description and an amount
(format "0.00"), and a formula's cached number.
"""

import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
FORMATS = [b"General", b"0", b"0.00", b"yyyy-mm-dd"]
ROWS = [(45306.0, "Coffee shop", -4.5), (45307.0, "Salary March", 2500.0),
        (45308.0, "Café Zürich", -40.25)]


def rec(rid, payload=b"", length=None):
    n = len(payload) if length is None else length
    return struct.pack("<HH", rid, n) + payload


def eof():
    return rec(0x000A)


def b2_attrs(xf):
    """The cell attributes: the XF, and the number format of that XF, as Excel 2 writes both."""
    return bytes([xf & 0x3F, {0: 0, 1: 2, 2: 3}.get(xf, 0), 0])


def biff2(rows=ROWS, extra=b"", cells_extra=b""):
    out = rec(0x0009, struct.pack("<HH", 0x0002, 0x0010))
    out += extra
    out += rec(0x0031, struct.pack("<HH", 200, 0) + bytes([5]) + b"Arial")
    out += rec(0x0045, struct.pack("<H", 0x7FFF))
    for f in FORMATS:
        out += rec(0x001E, bytes([len(f)]) + f)
    # File XFs 0 (General), 1 (0.00), 2 (yyyy-mm-dd).
    for fmt in (0, 2, 3):
        out += rec(0x0043, bytes([0, 0, fmt, 0]))
    r = 0
    for col, text in enumerate(("Date", "Description", "Amount")):
        raw = text.encode("cp1252")
        out += rec(0x0004, struct.pack("<HH", r, col) + b2_attrs(0) + bytes([len(raw)]) + raw)
    for date, text, amount in rows:
        r += 1
        out += rec(0x0003, struct.pack("<HH", r, 0) + b2_attrs(2) + struct.pack("<d", date))
        raw = text.encode("cp1252")
        out += rec(0x0004, struct.pack("<HH", r, 1) + b2_attrs(0) + bytes([len(raw)]) + raw)
        out += rec(0x0003, struct.pack("<HH", r, 2) + b2_attrs(1) + struct.pack("<d", amount))
        # A formula whose expression no converter knows (token 0xFF); its cached number shows.
        out += rec(0x0006, struct.pack("<HH", r, 3) + b2_attrs(0) + struct.pack("<d", amount * 2) +
                   bytes([0, 1]) + b"\xff")
    out += cells_extra
    return out + eof()


def biff34(version, rows=ROWS, extra=b"", after_xfs=b""):
    bof_id = 0x0209 if version == 3 else 0x0409
    out = rec(bof_id, struct.pack("<HHH", 0, 0x0010, 0))
    out += extra
    out += rec(0x0042, struct.pack("<H", 1252))
    out += rec(0x0231, struct.pack("<HHH", 200, 0, 0x7FFF) + bytes([5]) + b"Arial")
    for f in FORMATS:
        out += rec(0x001E if version == 3 else 0x041E,
                   (b"" if version == 3 else struct.pack("<H", 0xBEEF)) + bytes([len(f)]) + f)
    xf_id = 0x0243 if version == 3 else 0x0443
    # XF 0 a style, then the cell XFs 1 (General), 2 (0.00), 3 (yyyy-mm-dd).
    for fmt, style in ((0, True), (0, False), (2, False), (3, False)):
        if version == 3:
            body = bytes([0, fmt, 0x04 if style else 0x01, 0xFC]) + struct.pack("<HHI", 0xFFF0 if style else 0,
                                                                                 0xC601, 0)
        else:
            body = bytes([0, fmt]) + struct.pack("<H", 0xFFF4 if style else 0x0001) + bytes([0x20, 0xFC]) + \
                struct.pack("<HI", 0xC601, 0)
        out += rec(xf_id, body)
    out += after_xfs
    r = 0
    for col, text in enumerate(("Date", "Description", "Amount")):
        raw = text.encode("cp1252")
        out += rec(0x0204, struct.pack("<HHHH", r, col, 1, len(raw)) + raw)
    formula_id = 0x0206 if version == 3 else 0x0406
    for date, text, amount in rows:
        r += 1
        out += rec(0x0203, struct.pack("<HHHd", r, 0, 3, date))
        raw = text.encode("cp1252")
        out += rec(0x0204, struct.pack("<HHHH", r, 1, 1, len(raw)) + raw)
        out += rec(0x0203, struct.pack("<HHHd", r, 2, 2, amount))
        out += rec(formula_id, struct.pack("<HHHdHH", r, 3, 1, amount * 2, 0, 1) + b"\xff")
    return out + eof()


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


def main():
    write("b2-statement.xls", biff2())
    write("b3-statement.xls", biff34(3))
    write("b4-statement.xls", biff34(4))
    # INTEGER cells, IXFE and an attribute of 63, a FORMULA with a text result and its STRING,
    # and a Mac code page.
    cells = (rec(0x0044, struct.pack("<H", 1)) +
             rec(0x0002, struct.pack("<HH", 5, 0) + b2_attrs(63) + struct.pack("<H", 65535)) +
             rec(0x0006, struct.pack("<HH", 5, 1) + b2_attrs(0) + bytes([0, 0, 0, 0, 0, 0, 0xFF, 0xFF]) +
                 bytes([0, 1]) + b"\xff") +
             rec(0x0007, bytes([4]) + "Café".encode("mac_roman")))
    write("b2-integer-ixfe-string.xls", biff2(rows=[], extra=rec(0x0042, struct.pack("<H", 0x8000)),
                                              cells_extra=cells))
    # A COLUMNDEFAULT whose column range runs far past what the record holds and the sheet has.
    write("b2-columndefault-huge.xls", biff2(rows=ROWS[:1], extra=rec(0x0020, struct.pack("<HH", 0, 0xFFFF) +
                                                                      b2_attrs(1))))
    # Column default formats: column 1 takes the date cells' XF, column 2 (value 0) none.
    write("b2-columndefault.xls", biff2(rows=ROWS[:1], extra=rec(0x0020, struct.pack("<HH", 1, 3) +
                                                                  b2_attrs(2) + b2_attrs(0))))
    # A width set by the user for column 2, then GCW saying columns 2 and 9 have the standard width.
    gcw = bytearray(32)
    gcw[0] |= 1 << 2
    gcw[1] |= 1 << 1
    write("b4-gcw.xls", biff34(4, rows=ROWS[:1],
                               extra=rec(0x007D, struct.pack("<HHHHHH", 2, 2, 3000, 0, 0x0002, 0)) +
                               rec(0x007D, struct.pack("<HHHHHH", 5, 5, 3000, 0, 0x0002, 0)) +
                               rec(0x00AB, struct.pack("<H", 32) + bytes(gcw))))
    # Damaged streams.
    write("b2-filepass.xls", biff2(extra=rec(0x002F, b"\x00\x00\x00\x00")))
    write("b2-cut-inside-record.xls", biff2()[:-20])
    write("b2-ends-without-eof.xls", biff2(rows=ROWS[:1])[:-4] + b"\x01\x02")
    # A workbook BOF (Excel 4 workbooks) and a BOF of length 16 fail the format test.
    write("b4-workbook-bof.xls", rec(0x0409, struct.pack("<HHH", 0, 0x0100, 0)) + eof())
    # Records no cell needs, each rewritten into its BIFF8 form: names (a built-in one named by
    # its text, one whose expression runs past the record), a named style, header, footer,
    # page breaks and the user names.
    platform = (rec(0x0018, bytes([0, 0, 0, 10, 4]) + b"Print_Area" + b"\x44\x00\x00\x00") +
                rec(0x0018, bytes([6, 0, 0x4B, 3, 200]) + b"Abc") +
                rec(0x0014, bytes([5]) + b"&CTop") + rec(0x0015, b"") +
                rec(0x001B, struct.pack("<HH", 1, 12)) + rec(0x005C, bytes([4]) + b"J\xf6rg") +
                rec(0x005B, b"\x00\x00\x00\x00" + bytes([2]) + b"Jo"))
    write("b2-platform-records.xls", biff2(extra=platform))
    write("b4-platform-records.xls", biff34(4, extra=rec(0x0218, struct.pack("<BBBBH", 0, 0, 0, 1, 0) + b"N"),
                                            after_xfs=rec(0x0293, struct.pack("<H", 0x0000) + bytes([4]) + b"Kurs")))
    # A bare worksheet stream whose short BOF says version 8: its texts are BIFF8 strings.
    text = "Привет"
    write("b8-bof-6-bytes-biff8-texts.xls", rec(0x0809, struct.pack("<HHH", 0x0600, 0x0010, 0)) +
          rec(0x0204, struct.pack("<HHHHB", 0, 0, 0, len(text), 1) + text.encode("utf-16-le")) +
          rec(0x0203, struct.pack("<HHHd", 0, 1, 0, 5.0)) + eof())
    write("b8-bof-16-bytes.xls", rec(0x0809, struct.pack("<HHHHII", 0x0600, 0x0010, 0, 0, 0, 0)) + eof())


if __name__ == "__main__":
    main()
