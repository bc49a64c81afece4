#!/usr/bin/python3
"""Writes the workbooks of the reader tests of hidden zeros, skipped XLSX content, the end-of-load
defaults, the caller's code page and the longest record.

Run from anywhere: /usr/bin/python3 make_edge_fixtures.py. Every file is laid out record by
record (or element by element) with the writers of the other reader fixtures.

hidden-zeros.* hold the same sheet in each format, its window set not to show zero values:
  row 1: 0, 5, 0.5          row 2: 1.5, 0 (a formula's cached result where the format has
                                   formulas, else a number), the text "x"
shown-zeros.xls is the BIFF8 file with the window showing them.

xlsx-skipped-content.xlsx carries undefined entity references (and an unbound prefix) inside
extLst, inside an unknown element of the sheet and inside an unknown element among a row's
cells; the cells around them are plain. xlsx-empty-formula.xlsx has cells whose f element is empty: one of type s,
one of type n, one of type str, and one member of a shared formula.

globals-bare.xls and globals-bare-biff2.xls have no FONT, XF or WINDOW1 record;
globals-twice.xls has a second globals substream; codepage-mac-biff2.xls says its texts are
Mac Roman; record-N*.xls carry one record of N payload bytes among their cells.
"""

import os
import struct
import sys
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "biff"))
sys.path.insert(0, os.path.join(HERE, "..", "old"))

import biffwriter as b8  # noqa: E402
import make_biff5_fixtures as b5  # noqa: E402

# The window option word without its show-zeros bit (4), and with it.
HIDE, SHOW = 0x06B6 & ~0x10, 0x06B6


MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PKG_REL = "http://schemas.openxmlformats.org/package/2006/relationships"
CT = "application/vnd.openxmlformats-officedocument.spreadsheetml."


def worksheet(body, before=""):
    return (f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<worksheet xmlns="{MAIN}" '
            f'xmlns:r="{REL}">{before}<sheetData>{body}</sheetData></worksheet>')


def write_xlsx(name, sheet, strings=None):
    """A one-sheet package; the same script gives the same bytes (fixed entry times)."""
    parts = [("[Content_Types].xml",
              '<?xml version="1.0" encoding="UTF-8"?>\n<Types xmlns="http://schemas.openxmlformats.org/'
              'package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.'
              'openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/'
              f'xml"/><Override PartName="/xl/workbook.xml" ContentType="{CT}sheet.main+xml"/>'
              f'<Override PartName="/xl/worksheets/sheet1.xml" ContentType="{CT}worksheet+xml"/>' +
              (f'<Override PartName="/xl/sharedStrings.xml" ContentType="{CT}sharedStrings+xml"/>'
               if strings is not None else "") + "</Types>"),
             ("_rels/.rels",
              f'<?xml version="1.0" encoding="UTF-8"?>\n<Relationships xmlns="{PKG_REL}"><Relationship '
              f'Id="rId1" Type="{REL}/officeDocument" Target="xl/workbook.xml"/></Relationships>'),
             ("xl/workbook.xml",
              f'<?xml version="1.0" encoding="UTF-8"?>\n<workbook xmlns="{MAIN}" xmlns:r="{REL}"><sheets>'
              '<sheet name="Sheet1" sheetId="1" r:id="rId1"/></sheets></workbook>'),
             ("xl/_rels/workbook.xml.rels",
              f'<?xml version="1.0" encoding="UTF-8"?>\n<Relationships xmlns="{PKG_REL}"><Relationship '
              f'Id="rId1" Type="{REL}/worksheet" Target="worksheets/sheet1.xml"/>' +
              (f'<Relationship Id="rId2" Type="{REL}/sharedStrings" Target="sharedStrings.xml"/>'
               if strings is not None else "") + "</Relationships>"),
             ("xl/worksheets/sheet1.xml", sheet)]
    if strings is not None:
        items = "".join(f"<si><t>{s}</t></si>" for s in strings)
        parts.append(("xl/sharedStrings.xml", f'<?xml version="1.0" encoding="UTF-8"?>\n<sst xmlns="{MAIN}">'
                      f"{items}</sst>"))
    with zipfile.ZipFile(os.path.join(HERE, name), "w") as z:
        for part, text in parts:
            info = zipfile.ZipInfo(part, date_time=(2000, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(info, text)


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


def biff8(options):
    window2 = b8.rec(0x023E, struct.pack("<HHHHHHHHI", options, 0, 0, 0x40, 0, 0, 0, 0, 0))
    cell = 15  # the first cell XF after the fifteen style XFs
    sheet = (b8.bof(0x0010) + b8.dimensions(2, 3) +
             b8.number(0, 0, cell, 0.0) + b8.rk(0, 1, cell, 5) + b8.number(0, 2, cell, 0.5) +
             b8.number(1, 0, cell, 1.5) + b8.formula_number(1, 1, cell, 0.0) + b8.label(1, 2, cell, "x") +
             window2 + b8.eof())
    stream = b8.workbook(b8.globals_records(), [("Sheet1", sheet)])
    return b8.compound([("Workbook", stream)])


def biff5():
    window2 = b5.rec(0x023E, struct.pack("<HHHH", HIDE, 0, 0, 0x40) + bytes(6))
    general = b5.GENERAL
    records = (b5.number(0, 0, general, 0.0) + b5.number(0, 1, general, 5.0) + b5.number(0, 2, general, 0.5) +
               b5.number(1, 0, general, 1.5) + b5.number(1, 1, general, 0.0) + b5.label5(1, 2, general, b"x") +
               window2)
    return b5.compound([("Book", b5.book(b5.globals5(1252), records))])


def rec(rid, payload=b""):
    return struct.pack("<HH", rid, len(payload)) + payload


def biff2():
    """Excel 2.x: the window is one byte per option, the fifth whether zeros show."""
    attrs = bytes([0, 0, 0])
    out = rec(0x0009, struct.pack("<HH", 0x0002, 0x0010))
    out += rec(0x0031, struct.pack("<HH", 200, 0) + bytes([5]) + b"Arial")
    out += rec(0x001E, bytes([7]) + b"General")
    out += rec(0x0043, bytes([0, 0, 0, 0]))
    out += rec(0x003D, struct.pack("<HHHHB", 0, 0, 12000, 8000, 0))
    for col, value in enumerate((0.0, 5.0, 0.5)):
        out += rec(0x0003, struct.pack("<HH", 0, col) + attrs + struct.pack("<d", value))
    out += rec(0x0003, struct.pack("<HH", 1, 0) + attrs + struct.pack("<d", 1.5))
    out += rec(0x0002, struct.pack("<HH", 1, 1) + attrs + struct.pack("<H", 0))  # INTEGER 0
    out += rec(0x0004, struct.pack("<HH", 1, 2) + attrs + bytes([1]) + b"x")
    # Formulas shown, grid lines, headings, no frozen panes, zeros hidden; top-left A1.
    out += rec(0x003E, bytes([0, 1, 1, 0, 0]) + struct.pack("<HH", 0, 0) + bytes([1]) + struct.pack("<I", 0))
    return out + rec(0x000A)


def biff4():
    out = rec(0x0409, struct.pack("<HHH", 0, 0x0010, 0))
    out += rec(0x0042, struct.pack("<H", 1252))
    out += rec(0x0231, struct.pack("<HHH", 200, 0, 0x7FFF) + bytes([5]) + b"Arial")
    out += rec(0x041E, struct.pack("<H", 0) + bytes([7]) + b"General")
    for style in (True, False):
        out += rec(0x0443, bytes([0, 0]) + struct.pack("<H", 0xFFF4 if style else 0x0001) + bytes([0x20, 0xFC]) +
                   struct.pack("<HI", 0xC601, 0))
    for row, values in enumerate(((0.0, 5.0, 0.5), (1.5, 0.0))):
        for col, value in enumerate(values):
            out += rec(0x0203, struct.pack("<HHHd", row, col, 1, value))
    out += rec(0x0204, struct.pack("<HHHH", 1, 2, 1, 1) + b"x")
    out += rec(0x023E, struct.pack("<HHHI", HIDE, 0, 0, 0))  # options, top-left A1, grid colour
    return out + rec(0x000A)


def xlsx_hidden():
    sheet = worksheet(
        '<row r="1"><c r="A1"><v>0</v></c><c r="B1"><v>5</v></c><c r="C1"><v>0.5</v></c></row>'
        '<row r="2"><c r="A2"><v>1.5</v></c><c r="B2"><f>A1*2</f><v>0</v></c>'
        '<c r="C2" t="inlineStr"><is><t>x</t></is></c></row>',
        before='<sheetViews><sheetView showZeros="0" workbookViewId="0"><selection activeCell="A1"/>'
               '</sheetView></sheetViews>')
    write_xlsx("hidden-zeros.xlsx", sheet)


def xlsx_skipped():
    # The skipped element's own start tag is read as any tag is; what it holds is not.
    bogus = '<x:unknown xmlns:x="urn:x"><x:deeper b="&amp;&nope;">&bogus;<y:z a="&bogus;"/></x:deeper></x:unknown>'
    sheet = worksheet(
        '<row r="1"><c r="A1"><v>1</v></c>' + bogus + '<c r="B1"><v>2</v></c></row>',
        before=bogus).replace(
        "</sheetData>",
        '</sheetData><extLst><ext uri="{00000000-0000-0000-0000-000000000000}" a="&bogus;">'
        '<x14:thing xmlns:x14="urn:x14" v="&#xZZ;&bogus;"/></ext></extLst>')
    write_xlsx("xlsx-skipped-content.xlsx", sheet)


def xlsx_empty_formula():
    sheet = worksheet(
        '<row r="1"><c r="A1" t="s"><f/><v>1</v></c><c r="B1"><f></f><v>7</v></c>'
        '<c r="C1" t="str"><f/><v>text</v></c><c r="D1"><f t="shared" si="0"/><v>9</v></c></row>')
    write_xlsx("xlsx-empty-formula.xlsx", sheet, strings=["first", "second"])


# --- the defaults every binary load ends with -------------------------------------------------

def bare_globals_xls():
    """A BIFF8 workbook whose globals hold no FONT, XF or WINDOW1 record."""
    sheet = b8.bof(0x0010) + b8.number(0, 0, 0, 1.5) + b8.label(0, 1, 0, "x") + b8.eof()
    return b8.compound([("Workbook", b8.workbook(b8.bof(0x0005), [("Sheet1", sheet)]))])


def bare_biff2():
    """An Excel 2.x sheet without FONT, XF and WINDOW1 records."""
    attrs = bytes([0, 0, 0])
    out = rec(0x0009, struct.pack("<HH", 0x0002, 0x0010))
    out += rec(0x0003, struct.pack("<HH", 0, 0) + attrs + struct.pack("<d", 1.5))
    out += rec(0x0004, struct.pack("<HH", 0, 1) + attrs + bytes([1]) + b"x")
    return out + rec(0x000A)


def globals_twice_xls():
    """A second globals substream between the first and the sheet, with a sheet entry and a
    font of its own."""
    cell = 15
    second = (b8.bof(0x0005) + b8.font("Courier", 400) + b8.boundsheet(0, "Other") + b8.eof())
    sheet = b8.bof(0x0010) + b8.number(0, 0, cell, 2.5) + b8.eof()
    return b8.compound([("Workbook", b8.workbook(b8.globals_records(), [("Sheet1", second + sheet)]))])


# --- the code page a caller gives --------------------------------------------------------------

def mac_roman_biff2():
    """An Excel 2.x sheet whose CODEPAGE says Mac Roman, with the text Caf\u00e9 in it."""
    attrs = bytes([0, 0, 0])
    out = rec(0x0009, struct.pack("<HH", 0x0002, 0x0010))
    out += rec(0x0042, struct.pack("<H", 0x8000))
    text = "Caf\u00e9".encode("mac_roman")
    out += rec(0x0004, struct.pack("<HH", 0, 0) + attrs + bytes([len(text)]) + text)
    return out + rec(0x000A)


# --- the longest record a loader accepts -------------------------------------------------------

UNKNOWN_ID = 0x1234  # no record of any version has it: every loader passes it over


def long_record_xls(size):
    sheet = (b8.bof(0x0010) + b8.number(0, 0, 15, 1.0) + b8.rec(UNKNOWN_ID, bytes(size)) + b8.eof())
    return b8.compound([("Workbook", b8.workbook(b8.globals_records(), [("Sheet1", sheet)]))])


def long_record_biff5(size):
    records = b5.number(0, 0, b5.GENERAL, 1.0) + b5.rec(UNKNOWN_ID, bytes(size))
    return b5.compound([("Book", b5.book(b5.globals5(1252), records))])


def long_record_biff2(size):
    out = rec(0x0009, struct.pack("<HH", 0x0002, 0x0010))
    out += rec(0x0003, struct.pack("<HH", 0, 0) + bytes(3) + struct.pack("<d", 1.0))
    out += rec(UNKNOWN_ID, bytes(size))
    return out + rec(0x000A)


def main():
    write("hidden-zeros.xls", biff8(HIDE))
    write("shown-zeros.xls", biff8(SHOW))
    write("hidden-zeros-biff5.xls", biff5())
    write("hidden-zeros-biff2.xls", biff2())
    write("hidden-zeros-biff4.xls", biff4())
    xlsx_hidden()
    xlsx_skipped()
    xlsx_empty_formula()
    write("globals-bare.xls", bare_globals_xls())
    write("globals-bare-biff2.xls", bare_biff2())
    write("globals-twice.xls", globals_twice_xls())
    write("codepage-mac-biff2.xls", mac_roman_biff2())
    for size in (8233, 8234):
        write("record-%d.xls" % size, long_record_xls(size))
        write("record-%d-biff5.xls" % size, long_record_biff5(size))
        write("record-%d-biff2.xls" % size, long_record_biff2(size))


if __name__ == "__main__":
    main()
