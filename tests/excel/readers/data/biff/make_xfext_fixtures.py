#!/usr/bin/python3
"""Writes the workbooks of the reader tests of XF extensions (XFCRC and XFEXT records).

Run from anywhere: /usr/bin/python3 make_xfext_fixtures.py.

Each workbook has the usual fifteen style XFs and one cell XF (file XF 15, with a thin
top border and a solid fill), an XFCRC record
with the number of XF records and their checksum, and one XFEXT record for XF 15 setting an
RGB fill colour, a themed text colour with a tint, a palette colour for the top border, an
indent of 20 and a linear gradient of two stops. Its one sheet holds 1.5 and "x" in that XF.

xfext-applied.xls: the XFCRC record tells the XF records as they are, so the extension holds.
xfext-checksum-stale.xls: the cell XF was changed after the checksum was taken, as an older
  writer that knows nothing of the extensions would do, so the extension does not hold.
xfext-count-stale.xls: the XFCRC record counts one XF more than the file has.
xfext-cut-short.xls: the checksum holds; the XFEXT record's property list is cut inside its
  second property, and it names an unknown kind first.

The checksum is the CRC-32 of polynomial 0xAF, most significant bit first, started at 0 and
not inverted, over the payloads of the XF records in file order.
"""

import os
import struct

import biffwriter as b8

HERE = os.path.dirname(os.path.abspath(__file__))


def crc_table():
    table = []
    for index in range(256):
        value = index << 24
        for _ in range(8):
            value = ((value << 1) ^ 0xAF) if value & 0x80000000 else (value << 1)
            value &= 0xFFFFFFFF
        table.append(value)
    return table


TABLE = crc_table()


def checksum(data, crc=0):
    for byte in data:
        crc = ((crc << 8) & 0xFFFFFFFF) ^ TABLE[((crc >> 24) ^ byte) & 0xFF]
    return crc


def payloads(records):
    """The payloads of a run of records."""
    out, at = [], 0
    while at < len(records):
        _, size = struct.unpack_from("<HH", records, at)
        out.append(records[at + 4:at + 4 + size])
        at += 4 + size
    return out


def future_header(rid):
    return struct.pack("<HH8x", rid, 0)


def full_color(kind, value, tint=0):
    return struct.pack("<HhI8x", kind, tint, value)


def prop(kind, data):
    return struct.pack("<HH", kind, 4 + len(data)) + data


def extension_props():
    rgb = 0x11 | (0x22 << 8) | (0x33 << 16) | (0xFF << 24)  # red, green, blue, alpha bytes
    stops = [(2, 0x00FF0000 | 0xFF000000, 0.0, 0.0), (3, 4, 1.0, -0.25)]  # blue; theme accent 1
    gradient = struct.pack("<Id4dI", 0, 90.0, 0, 0, 0, 0, len(stops))
    for kind, value, position, tint in stops:
        gradient += struct.pack("<HIdd", kind, value, position, tint)
    return [
        prop(0x0004, full_color(2, rgb)),
        prop(0x000D, full_color(3, 4, 16384)),
        prop(0x0007, full_color(1, 10)),
        prop(0x000F, struct.pack("<H", 20)),
        prop(0x0006, gradient),
    ]


def xfext(xf_number, props, cut=None):
    body = future_header(0x087D) + struct.pack("<HHHH", 0, xf_number, 0, len(props)) + b"".join(props)
    if cut is not None:
        body = body[:cut]
    return b8.rec(0x087D, body)


def xfcrc(count, crc):
    return b8.rec(0x087C, future_header(0x087C) + struct.pack("<HHI", 0, count, crc))


def workbook(xfs_for_checksum, xfs_written, count_extra=0, ext=None):
    globals_body = (b8.bof(0x0005) + b8.rec(0x0042, struct.pack("<H", 1200)) + b8.window1() +
                    b8.rec(0x0022, struct.pack("<H", 0)) + b8.font() + xfs_written)
    parts = payloads(xfs_for_checksum)
    globals_body += xfcrc(len(parts) + count_extra, checksum(b"".join(parts)))
    globals_body += ext if ext is not None else xfext(15, extension_props())
    cell = 15
    sheet = (b8.bof(0x0010) + b8.dimensions(1, 2) + b8.number(0, 0, cell, 1.5) + b8.label(0, 1, cell, "x") +
             b8.window2() + b8.eof())
    return b8.compound([("Workbook", b8.workbook(globals_body, [("Sheet1", sheet)]))])


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


def cell_xf(parent=0):
    """A cell XF of General with a thin top border and a solid fill."""
    return b8.rec(0x00E0, struct.pack("<HHHBBHIIH", 0, 0, (parent << 4) | 0x0001, 0x20, 0, 0xFC00, 1 << 8, 1 << 26,
                                      0x20C0))


def main():
    xfs = b8.xf(style=True) * 15 + cell_xf()
    changed = b8.xf(style=True) * 15 + cell_xf(parent=1)
    write("xfext-applied.xls", workbook(xfs, xfs))
    write("xfext-checksum-stale.xls", workbook(xfs, changed))
    write("xfext-count-stale.xls", workbook(xfs, xfs, count_extra=1))
    unknown = prop(0x0003, b"\x01\x02")
    cut = xfext(15, [unknown] + extension_props(), cut=20 + len(unknown) + 20 + 10)
    write("xfext-cut-short.xls", workbook(xfs, xfs, ext=cut))


if __name__ == "__main__":
    main()
