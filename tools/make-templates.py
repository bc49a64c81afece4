#!/usr/bin/python3
"""Writes the workbook template archive that new workbooks and new empty sheets are made from.

Run from anywhere: /usr/bin/python3 tools/make-templates.py [--check]. It writes
resources/templates/EmptyFiles.zip (compiled into the program as the raw-data resource
"EmptyFiles_zip") holding EmptyWorkbook.xls, and then reads the workbook back with python3-xlrd
to check that another reader sees what the program expects: one empty sheet "Sheet1", four
Arial fonts of 10 pt, the eight currency formats, 21 XF records and the 1900 date system.
catdoc's xls2csv, when installed, must read it as a sheet without cells. With --check it
writes nothing and only checks the committed archive: its workbook must be the one this script
makes and pass the same reading.

Every record is laid out byte by byte; the compound file around the workbook stream comes from
the BIFF writer of the reader tests. The archive is deterministic: the same script gives the
same bytes (fixed entry time, fixed attributes).
"""

import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zipfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "excel", "readers", "data", "biff"))
from biffwriter import compound, rec, ustr  # noqa: E402

OUT = os.path.join(ROOT, "resources", "templates", "EmptyFiles.zip")
ENTRY = "EmptyWorkbook.xls"

# Build 7422 with saving version 1 reads back as a workbook of the 2003 generation, so sheets
# added to a workbook made from this template come from this template again.
BUILD, YEAR, HISTORY, LOWEST_BIFF, SAVED_BY = 7422, 1997, 0x000040C1, 6, 1

EURO = "\u20ac"
FORMATS = [
    (5, '#,##0\\ "€";\\-#,##0\\ "€"'),
    (6, '#,##0\\ "€";[Red]\\-#,##0\\ "€"'),
    (7, '#,##0.00\\ "€";\\-#,##0.00\\ "€"'),
    (8, '#,##0.00\\ "€";[Red]\\-#,##0.00\\ "€"'),
    (42, '_-* #,##0\\ "€"_-;\\-* #,##0\\ "€"_-;_-* "-"\\ "€"_-;_-@_-'),
    (41, '_-* #,##0\\ _€_-;\\-* #,##0\\ _€_-;_-* "-"\\ _€_-;_-@_-'),
    (44, '_-* #,##0.00\\ "€"_-;\\-* #,##0.00\\ "€"_-;_-* "-"??\\ "€"_-;_-@_-'),
    (43, '_-* #,##0.00\\ _€_-;\\-* #,##0.00\\ _€_-;_-* "-"??\\ _€_-;_-@_-'),
]
assert all(EURO in text for _, text in FORMATS)

STYLE_XF, CELL_XF = 0xFFF5, 0x0001


def u16(*values):
    return struct.pack("<%dH" % len(values), *values)


def bof(kind):
    return rec(0x0809, struct.pack("<HHHHIBBH", 0x0600, kind, BUILD, YEAR, HISTORY, LOWEST_BIFF, SAVED_BY, 0))


def xf(font, fmt, type_word, attributes):
    # Alignment: bottom, no wrap; no borders; pattern colours 64 (foreground) and 65.
    return rec(0x00E0, struct.pack("<HHHBBHIIH", font, fmt, type_word, 0x20, 0, attributes << 8,
                                   0, 0, 64 | (65 << 7)))


def xfs():
    out = xf(0, 0, STYLE_XF, 0)
    for font in (1, 1, 2, 2) + (0,) * 10:
        out += xf(font, 0, STYLE_XF, 0xF4)
    out += xf(0, 0, CELL_XF, 0)
    for fmt in (43, 41, 44, 42, 9):
        out += xf(1, fmt, STYLE_XF, 0xF8)
    return out


def styles():
    # Built-in style id -> style XF: Normal, Comma, Comma [0], Currency, Currency [0], Percent.
    return b"".join(rec(0x0293, struct.pack("<HBB", 0x8000 | xfi, style, 0xFF))
                    for style, xfi in ((0, 0), (3, 16), (6, 17), (4, 18), (7, 19), (5, 20)))


def font():
    return rec(0x0031, struct.pack("<HHHHHBBBB", 200, 0, 0x7FFF, 400, 0, 0, 0, 0, 0) + ustr("Arial", 1))


def globals_substream(sheet_offset):
    out = bof(0x0005)
    out += rec(0x00E1, u16(1200))          # INTERFACEHDR
    out += rec(0x00C1, u16(0))             # MMS
    out += rec(0x00E2)                     # INTERFACEEND
    out += rec(0x005C, ustr("", 2).ljust(112, b" "))  # WRITEACCESS
    out += rec(0x0042, u16(1200))          # CODEPAGE
    out += rec(0x0161, u16(0))             # DSF
    out += rec(0x01C0)                     # EXCEL9FILE
    out += rec(0x013D, u16(1))             # TABID
    out += rec(0x009C, u16(14))            # FNGROUPCOUNT
    out += rec(0x0019, u16(0))             # WINDOWPROTECT
    out += rec(0x0012, u16(0))             # PROTECT
    out += rec(0x0013, u16(0))             # PASSWORD
    out += rec(0x01AF, u16(0))             # PROT4REV
    out += rec(0x01BC, u16(0))             # PROT4REVPASS
    out += rec(0x003D, u16(480, 135, 19980, 12660, 0x38, 0, 0, 1, 600))  # WINDOW1
    out += rec(0x0040, u16(0))             # BACKUP
    out += rec(0x008D, u16(0))             # HIDEOBJ
    out += rec(0x0022, u16(0))             # DATEMODE: 1900
    out += rec(0x000E, u16(1))             # PRECISION
    out += rec(0x01B7, u16(0))             # REFRESHALL
    out += rec(0x00DA, u16(0))             # BOOKBOOL
    out += font() * 4
    out += b"".join(rec(0x041E, u16(index) + ustr(text)) for index, text in FORMATS)
    out += xfs()
    out += styles()
    out += rec(0x0160, u16(0))             # USESELFS
    out += rec(0x0085, struct.pack("<IBB", sheet_offset, 0, 0) + ustr("Sheet1", 1))  # BOUNDSHEET
    out += rec(0x008C, u16(34, 34))        # COUNTRY
    out += rec(0x01C1, struct.pack("<HHI", 0x01C1, 0, 0))  # RECALCID
    out += rec(0x00FC, struct.pack("<II", 0, 0))  # SST without strings
    out += rec(0x00FF, u16(8))             # EXTSST: 8 strings a bucket
    out += rec(0x000A)
    return out


def worksheet_substream(sheet_offset):
    head = bof(0x0010)
    index_size = 4 + 16
    before_defcolwidth = [
        rec(0x000D, u16(1)),               # CALCMODE
        rec(0x000C, u16(100)),             # CALCCOUNT
        rec(0x000F, u16(1)),               # REFMODE
        rec(0x0011, u16(0)),               # ITERATION
        rec(0x0010, struct.pack("<d", 0.001)),  # DELTA
        rec(0x005F, u16(1)),               # SAVERECALC
        rec(0x002A, u16(0)),               # PRINTHEADERS
        rec(0x002B, u16(0)),               # PRINTGRIDLINES
        rec(0x0082, u16(1)),               # GRIDSET
        rec(0x0080, u16(0, 0, 0, 0)),      # GUTS
        rec(0x0225, u16(0, 255)),          # DEFAULTROWHEIGHT
        rec(0x0081, u16(0x04C1)),          # WSBOOL
        rec(0x0014),                       # HEADER
        rec(0x0015),                       # FOOTER
        rec(0x0083, u16(0)),               # HCENTER
        rec(0x0084, u16(0)),               # VCENTER
        # SETUP: no printer data (bit 2), no orientation (bit 6); margins of half an inch.
        rec(0x00A1, struct.pack("<HHHHHHHHddH", 0, 100, 1, 1, 1, 0x0044, 0, 0, 0.5, 0.5, 1)),
    ]
    body = b"".join(before_defcolwidth)
    defcolwidth_at = sheet_offset + len(head) + index_size + len(body)
    index = rec(0x020B, struct.pack("<IIII", 0, 0, 0, defcolwidth_at))
    out = head + index + body
    out += rec(0x0055, u16(10))            # DEFCOLWIDTH
    out += rec(0x0200, struct.pack("<IIHHH", 0, 0, 0, 0, 0))  # DIMENSIONS
    out += rec(0x023E, struct.pack("<HHHHHHHI", 0x06B6, 0, 0, 64, 0, 0, 0, 0))  # WINDOW2
    out += rec(0x001D, struct.pack("<BHHHHHHBB", 3, 0, 0, 0, 1, 0, 0, 0, 0))  # SELECTION A1
    out += rec(0x00EF, u16(0, 0x0037, 0))  # PHONETICINFO
    out += rec(0x000A)
    return out


def property_set(fmtid, codepage=1252):
    """A property set stream with one section holding only the code page property."""
    section = struct.pack("<IIII", 24, 1, 1, 16) + struct.pack("<HHhH", 2, 0, codepage, 0)
    header = struct.pack("<HHI16sI", 0xFFFE, 0, 0x00020006, bytes(16), 1) + fmtid + struct.pack("<I", 48)
    return header + section


SUMMARY = bytes.fromhex("e0859ff2f94f6810ab9108002b27b3d9")
DOC_SUMMARY = bytes.fromhex("02d5cdd59c2e1b10939708002b2cf9ae")


def workbook_stream():
    size = len(globals_substream(0))
    return globals_substream(size) + worksheet_substream(size)


def template_xls():
    return compound([("Workbook", workbook_stream()),
                     ("\x05SummaryInformation", property_set(SUMMARY)),
                     ("\x05DocumentSummaryInformation", property_set(DOC_SUMMARY))])


def write_archive(data):
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    info = zipfile.ZipInfo(ENTRY, date_time=(2000, 1, 1, 0, 0, 0))
    info.compress_type = zipfile.ZIP_DEFLATED
    info.create_system = 0
    info.external_attr = 0
    with zipfile.ZipFile(OUT, "w") as archive:
        archive.writestr(info, data, compresslevel=9)


def check(data):
    import xlrd

    book = xlrd.open_workbook(file_contents=data, formatting_info=True)
    assert book.datemode == 0, book.datemode
    assert book.sheet_names() == ["Sheet1"], book.sheet_names()
    sheet = book.sheet_by_index(0)
    assert (sheet.nrows, sheet.ncols) == (0, 0), (sheet.nrows, sheet.ncols)
    fonts = [(f.name, f.height, f.weight) for f in book.font_list]
    assert fonts == [("Arial", 200, 400)] * 4, fonts
    custom = {k: v.format_str for k, v in book.format_map.items() if k in dict(FORMATS)}
    assert custom == dict(FORMATS), custom
    assert len(book.xf_list) == 21, len(book.xf_list)
    assert [x.is_style for x in book.xf_list].count(False) == 1
    assert not book.xf_list[15].is_style and book.xf_list[15].parent_style_index == 0
    assert len(book.style_name_map) == 6, book.style_name_map
    # catdoc's xls2csv, when installed, reads it as a sheet without cells.
    if shutil.which("xls2csv"):
        with tempfile.NamedTemporaryFile(suffix=".xls") as f:
            f.write(data)
            f.flush()
            run = subprocess.run(["xls2csv", f.name], capture_output=True, check=True)
        # It reports a file it cannot read on its error output only.
        assert run.stderr == b"" and run.stdout.strip(b"\r\n\x0c") == b"", (run.stdout, run.stderr)


def main():
    data = template_xls()
    if "--check" in sys.argv[1:]:
        with zipfile.ZipFile(OUT) as archive:
            stored = archive.read(ENTRY)
        check(stored)
        assert stored == data, "the committed archive differs from what this script writes"
        print("%s: %s is as this script writes it" % (OUT, ENTRY))
        return
    check(data)
    write_archive(data)
    with zipfile.ZipFile(OUT) as archive:
        assert archive.read(ENTRY) == data
    print("wrote %s (%d bytes, %s %d bytes)" % (OUT, os.path.getsize(OUT), ENTRY, len(data)))


if __name__ == "__main__":
    main()
