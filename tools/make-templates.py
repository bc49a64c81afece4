#!/usr/bin/python3
"""Writes the workbook template archive that new workbooks and new empty sheets are made from.

Run from anywhere: /usr/bin/python3 tools/make-templates.py [--check]. It writes
resources/templates/EmptyFiles.zip (compiled into the program as the raw-data resource
"EmptyFiles_zip") holding one workbook per generation: EmptyWorkbook.xls (2003) and
EmptyWorkbook2007.xls, ...2010, ...2013, ...2016 and ...2019. It then reads each workbook back
with python3-xlrd to check that another reader sees what the program expects: one empty sheet
"Sheet1", the generation's fonts (four Arial fonts of 10 pt in the 2003 one; from 2007 on four
Calibri fonts of 11 pt for the body and the heading fonts), the eight currency formats, 21 XF
records and the 1900 date system; the globals BOF must carry the generation's build number and
saving version. catdoc's xls2csv, when installed, must read each as a sheet without cells. With
--check it writes nothing and only checks the committed archive: its workbooks must be the ones
this script makes and pass the same reading.

The later generations differ from the 2003 one in their BOF and their fonts only; they carry
the 2003 template's cell formats, named styles and number formats.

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

YEAR, HISTORY, LOWEST_BIFF = 1997, 0x000040C1, 6

# Each generation's entry, globals BOF build number and saving version, and fonts (name,
# height in twentieths of a point). The build and saving version read back as the template's
# own generation, so sheets added to a workbook made from a template come from it again. The
# four body fonts stand where the 2003 template has its four Arial fonts; the heading fonts
# follow them.
BODY_2007 = [("Calibri", 220)] * 4
GENERATIONS = [
    ("EmptyWorkbook.xls", 7422, 1, [("Arial", 200)] * 4),
    ("EmptyWorkbook2007.xls", 8107, 4, BODY_2007 + [("Cambria", 360), ("Calibri", 300), ("Calibri", 260)]),
    ("EmptyWorkbook2010.xls", 12903, 6, BODY_2007 + [("Cambria", 360), ("Calibri", 300), ("Calibri", 260)]),
    ("EmptyWorkbook2013.xls", 14420, 7, BODY_2007 + [("Calibri Light", 360), ("Calibri", 300), ("Calibri", 260)]),
    ("EmptyWorkbook2016.xls", 16729, 8, BODY_2007 + [("Calibri Light", 360), ("Calibri", 300), ("Calibri", 260)]),
    ("EmptyWorkbook2019.xls", 20314, 8, BODY_2007 + [("Calibri Light", 360), ("Calibri", 300), ("Calibri", 260)]),
]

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


def bof(kind, build, saved_by):
    return rec(0x0809, struct.pack("<HHHHIBBH", 0x0600, kind, build, YEAR, HISTORY, LOWEST_BIFF, saved_by, 0))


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


def font(name, height):
    return rec(0x0031, struct.pack("<HHHHHBBBB", height, 0, 0x7FFF, 400, 0, 0, 0, 0, 0) + ustr(name, 1))


def globals_substream(sheet_offset, generation):
    _, build, saved_by, fonts = generation
    out = bof(0x0005, build, saved_by)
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
    out += b"".join(font(name, height) for name, height in fonts)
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


def worksheet_substream(sheet_offset, generation):
    _, build, saved_by, _ = generation
    head = bof(0x0010, build, saved_by)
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


def workbook_stream(generation):
    size = len(globals_substream(0, generation))
    return globals_substream(size, generation) + worksheet_substream(size, generation)


def template_xls(generation):
    return compound([("Workbook", workbook_stream(generation)),
                     ("\x05SummaryInformation", property_set(SUMMARY)),
                     ("\x05DocumentSummaryInformation", property_set(DOC_SUMMARY))])


def write_archive(entries):
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with zipfile.ZipFile(OUT, "w") as archive:
        for name, data in entries:
            info = zipfile.ZipInfo(name, date_time=(2000, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            info.create_system = 0
            info.external_attr = 0
            archive.writestr(info, data, compresslevel=9)


def globals_bof(data):
    """Build number and saving version of the workbook stream's first record, read back
    through xlrd's compound-file reader."""
    from xlrd import compdoc

    stream = compdoc.CompDoc(data).get_named_stream("Workbook")
    rid, size = struct.unpack_from("<HH", stream, 0)
    assert rid == 0x0809 and size == 16, (rid, size)
    version, kind, build = struct.unpack_from("<HHH", stream, 4)
    assert (version, kind) == (0x0600, 5), (version, kind)
    return build, stream[4 + 13]


def check(data, generation):
    import xlrd

    _, build, saved_by, expected_fonts = generation
    assert globals_bof(data) == (build, saved_by), globals_bof(data)

    book = xlrd.open_workbook(file_contents=data, formatting_info=True)
    assert book.datemode == 0, book.datemode
    assert book.sheet_names() == ["Sheet1"], book.sheet_names()
    sheet = book.sheet_by_index(0)
    assert (sheet.nrows, sheet.ncols) == (0, 0), (sheet.nrows, sheet.ncols)
    # BIFF numbers no font 4; xlrd fills the gap with a font of its own.
    fonts = [(f.name, f.height) for i, f in enumerate(book.font_list) if i != 4]
    assert fonts == expected_fonts, fonts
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
    entries = [(generation[0], template_xls(generation)) for generation in GENERATIONS]
    if "--check" in sys.argv[1:]:
        with zipfile.ZipFile(OUT) as archive:
            assert archive.namelist() == [name for name, _ in entries], archive.namelist()
            for generation, (name, data) in zip(GENERATIONS, entries):
                stored = archive.read(name)
                check(stored, generation)
                assert stored == data, "the committed %s differs from what this script writes" % name
        print("%s: every template is as this script writes it" % OUT)
        return
    for generation, (_, data) in zip(GENERATIONS, entries):
        check(data, generation)
    write_archive(entries)
    with zipfile.ZipFile(OUT) as archive:
        for name, data in entries:
            assert archive.read(name) == data
    print("wrote %s (%d bytes, %d templates)" % (OUT, os.path.getsize(OUT), len(entries)))


if __name__ == "__main__":
    main()
