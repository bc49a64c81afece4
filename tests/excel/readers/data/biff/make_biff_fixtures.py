#!/usr/bin/python3
"""Writes the crafted XLS (BIFF8) fixtures of the workbook reader tests.

Run from anywhere: /usr/bin/python3 make_biff_fixtures.py. Every file is written beside this
script, except the two statements of the main window's tests (tests/app/main/data). Cell XFs: 15 is General, 16 the regional short date (14), 17 "#,##0.00" (4),
18 the custom "dd/mm/yyyy" (164), 19 the custom "0.00%" (165).
"""

import os
import struct

from biffwriter import (blank, bof, boolerr, colinfo, compound, cryptoapi_filepass, dimensions,
                        encrypt_rc4, encrypt_xor, eof, font, formula_number, formula_special,
                        globals_records, insert_filepass, label, labelsst, mulblank, mulrk,
                        number, rec, rk, row_record, standard_filepass, string, ustr, window1,
                        window2, workbook, xor_filepass)

HERE = os.path.dirname(os.path.abspath(__file__))
FORMATS = [(164, "dd/mm/yyyy"), (165, "0.00%")]
CELL_XFS = [0, 14, 4, 164, 165]
GENERAL, DATE, MONEY, DMY, PERCENT = 15, 16, 17, 18, 19


# Kept in step with the table of Biff8Loader.NumbersReadBackBitForBit.
NUMBER_VALUES = [0.0, -0.0, 1.0, -80.19, 0.1, 0.3, 1 / 3, 1234567.89, 999920.81, 2.0 ** 29, 2.0 ** 29 - 1,
                 -(2.0 ** 29), 2.0 ** 40, 1e-300, 5e-324, 1e300, 123456789.123, -0.01, 5368709.11, 1.5]


def write(name, stream, other_streams=()):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(compound([("Workbook", stream)] + list(other_streams)))


def sst(strings, declared=None):
    body = b"".join(ustr(s) for s in strings)
    return rec(0x00FC, struct.pack("<II", len(strings), len(strings) if declared is None else declared) + body)


def sheet(cells, extra_before=b"", rows=None):
    body = bof(0x0010) + extra_before + dimensions(rows or 10, 8)
    body += cells + window2() + eof()
    return body


def statement_sheet():
    # Date, description, amount, balance: the layout of a bank's XLS export.
    cells = b""
    cells += row_record(0, 0, 4) + row_record(1, 0, 4) + row_record(2, 0, 4) + row_record(3, 0, 4)
    cells += labelsst(0, 0, GENERAL, 0) + labelsst(0, 1, GENERAL, 1) + labelsst(0, 2, GENERAL, 2)
    cells += labelsst(0, 3, GENERAL, 3)
    cells += number(1, 0, DMY, 45292.0) + labelsst(1, 1, GENERAL, 4) + number(1, 2, MONEY, -1234.5)
    cells += number(1, 3, MONEY, 10000.25)
    cells += rk(2, 0, DATE, 45293) + label(2, 1, GENERAL, "Salary; March") + rk(2, 2, MONEY, 2500)
    cells += formula_number(2, 3, MONEY, 12500.25)
    cells += number(3, 0, DMY, 45294.0) + labelsst(3, 1, GENERAL, 5)
    cells += mulrk(3, 2, [(MONEY, -40), (MONEY, 12460)])
    cells += mulrk(4, 0, [(GENERAL, 1), (PERCENT, 2)]) + mulblank(4, 2, [GENERAL, GENERAL])
    cells += boolerr(5, 0, GENERAL, 1, 0) + boolerr(5, 1, GENERAL, 7, 1) + blank(5, 2, MONEY)
    cells += formula_special(5, 3, GENERAL, 0) + string("text result")
    cells += formula_special(6, 0, GENERAL, 1, 1) + formula_special(6, 1, GENERAL, 2, 42)
    cells += formula_special(6, 2, GENERAL, 3)
    cols = colinfo(0, 0, 3000, GENERAL) + colinfo(1, 1, 8000, GENERAL)
    return sheet(cells, extra_before=cols, rows=7)


def statement_globals(active=0, strings=None):
    strings = strings or ["Date", "Description", "Amount", "Balance", "Coffee \u00e9clair", "Caf\u00e9 \u4e2d"]
    return globals_records(formats=FORMATS, cell_formats=CELL_XFS, active=active) + sst(strings)


def bank_statement():
    """A plain bank export: a header row and four transactions, dates in the regional format."""
    strings = ["Date", "Description", "Amount", "Balance", "Opening deposit", "SALARY ACME, INC.",
               "Rent March", "Coffee \u00e9clair"]
    cells = b""
    for c in range(4):
        cells += labelsst(0, c, GENERAL, c)
    rows = [(45292, 4, 1000.0, 1000.0), (45293, 5, 2500.0, 3500.0), (45300, 6, -1234.56, 2265.44),
            (45301, 7, -3.5, 2261.94)]
    for r, (date, text, amount, balance) in enumerate(rows, start=1):
        cells += number(r, 0, DATE, date) + labelsst(r, 1, GENERAL, text)
        cells += number(r, 2, MONEY, amount) + number(r, 3, MONEY, balance)
    return globals_records(formats=FORMATS, cell_formats=CELL_XFS) + sst(strings), sheet(cells, rows=5)


def main():
    # The statements of the main window's tests.
    app_data = os.path.join(HERE, "..", "..", "..", "..", "app", "main", "data")
    glob, body = bank_statement()
    with open(os.path.join(app_data, "statement.xls"), "wb") as f:
        f.write(compound([("Workbook", workbook(glob, [("Statement", body)]))]))
    payload, key = cryptoapi_filepass("VelvetSweatshop")
    stream = encrypt_rc4(workbook(insert_filepass(glob, payload), [("Statement", body)]), key)
    with open(os.path.join(app_data, "statement-encrypted.xls"), "wb") as f:
        f.write(compound([("Workbook", stream)]))

    first = statement_sheet()
    second = sheet(labelsst(0, 0, GENERAL, 0))
    write("biff-statement.xls", workbook(statement_globals(), [("Statement", first), ("Notes", second)]))

    # The second sheet is active: the export takes it.
    write("biff-active-second.xls",
          workbook(statement_globals(active=1), [("One", sheet(labelsst(0, 0, GENERAL, 1))),
                                                 ("Two", sheet(labelsst(0, 0, GENERAL, 2)))]))

    # A string whose characters begin compressed in the SST and go on as UTF-16 in a CONTINUE.
    text = "Compressed then wide \u20ac"
    head = struct.pack("<II", 2, 2) + ustr("first")
    cut = 10
    part1 = struct.pack("<HB", len(text), 0) + text[:cut].encode("latin-1")
    part2 = b"\x01" + text[cut:].encode("utf-16-le")
    split_sst = rec(0x00FC, head + part1) + rec(0x003C, part2)
    write("sst-split-across-continue.xls",
          workbook(globals_records(cell_formats=CELL_XFS) + split_sst,
                   [("S", sheet(labelsst(0, 0, GENERAL, 0) + labelsst(1, 0, GENERAL, 1)))]))

    # Cached formula results: boolean byte 2 (false), error code 99 (no result), a BOOLERR with
    # an unknown error code (#N/A) and one with boolean byte 2 (true).
    cached = (formula_special(0, 0, GENERAL, 1, 2) + formula_special(0, 1, GENERAL, 2, 99) +
              boolerr(0, 2, GENERAL, 99, 1) + boolerr(0, 3, GENERAL, 2, 0))
    write("formula-cached-results.xls", workbook(globals_records(cell_formats=CELL_XFS), [("S", sheet(cached))]))
    # ROW records: height 0xC0FF, height 0x3FFF, a hidden row, and an XF word without option bit 7.
    rows = (row_record(0, 0, 1, height=0xC0FF) + row_record(1, 0, 1, height=0x3FFF) +
            row_record(2, 0, 1, options=0x20) + rec(0x0208, struct.pack("<HHHHHHBBH", 3, 0, 1, 255, 0, 0, 0, 1,
                                                                         MONEY)) +
            number(0, 0, GENERAL, 1.0) + number(1, 0, GENERAL, 2.0) + number(2, 0, GENERAL, 3.0) +
            number(3, 0, GENERAL, 4.0))
    write("row-records.xls", workbook(globals_records(cell_formats=CELL_XFS), [("S", sheet(rows))]))
    # NUMBER records whose values an RK word holds exactly, nearly, or not at all: each must read
    # back bit for bit (negative zero and the cents included).
    write("number-values-exact.xls", workbook(globals_records(cell_formats=CELL_XFS), [("S", sheet(
        b"".join(number(i, 0, GENERAL, v) for i, v in enumerate(NUMBER_VALUES))))]))
    # The 1904 date system, and a WINDOW1 inside the sheet that must not change the active sheet.
    g1904 = globals_records(formats=FORMATS, cell_formats=CELL_XFS).replace(
        rec(0x0022, struct.pack("<H", 0)), rec(0x0022, struct.pack("<H", 1)))
    write("date-1904.xls", workbook(g1904, [("S", sheet(number(0, 0, DMY, 0.0) + window1(1))),
                                            ("T", sheet(number(0, 0, GENERAL, 9.0)))]))
    # Three BOUNDSHEETs, five sheet substreams, an EOF between two of them, and a substream of
    # an unknown type (0x0006) that keeps its place.
    extra = sheet(number(0, 0, GENERAL, 99.0))
    odd = bof(0x0006) + number(0, 0, GENERAL, 77.0) + eof()
    five = workbook(globals_records(cell_formats=CELL_XFS, active=2),
                    [("A", sheet(number(0, 0, GENERAL, 1.0))), ("B", odd),
                     ("C", eof() + sheet(number(0, 0, GENERAL, 3.0)))]) + extra + extra
    write("substreams-more-than-sheets.xls", five)
    # A LABEL where a substream must begin.
    stray_label = workbook(globals_records(cell_formats=CELL_XFS), [("A", label(0, 0, GENERAL, "x") +
                                                                     sheet(number(0, 0, GENERAL, 1.0)))])
    write("label-between-substreams.xls", stray_label)

    # ---- damaged files
    write("sst-count-huge.xls",
          workbook(globals_records(cell_formats=CELL_XFS) + sst(["only"], declared=2147483647),
                   [("S", sheet(labelsst(0, 0, GENERAL, 0)))]))
    write("labelsst-index-outside.xls",
          workbook(globals_records(cell_formats=CELL_XFS) + sst(["only"]),
                   [("S", sheet(labelsst(0, 0, GENERAL, 7)))]))
    # Text cells in both sheets, then a LABELSST index beyond the strings read: the load fails
    # with text cells already filed.
    write("labelsst-outside-after-texts.xls",
          workbook(globals_records(cell_formats=CELL_XFS) + sst(["Date", "Payee", "Amount"]),
                   [("A", sheet(labelsst(0, 0, GENERAL, 0) + labelsst(0, 1, GENERAL, 1))),
                    ("B", sheet(labelsst(0, 0, GENERAL, 2) + labelsst(1, 0, GENERAL, 1) +
                                labelsst(2, 0, GENERAL, 3)))]))
    # A CONTINUE record with no record before it to continue.
    write("continue-first.xls",
          rec(0x003C, b"abcd") + workbook(globals_records(cell_formats=CELL_XFS),
                                          [("S", sheet(number(0, 0, GENERAL, 1.0)))]))
    # MULRK and MULBLANK starting near the last column, with more cells than columns remain.
    many = [(GENERAL, i) for i in range(10)]
    write("mulrk-columns-overflow.xls",
          workbook(globals_records(cell_formats=CELL_XFS),
                   [("S", sheet(mulrk(0, 16380, many, last=3) + mulblank(1, 16382, [GENERAL] * 5)))]))
    # A 9-byte MULRK: room for no whole entry.
    write("mulrk-short.xls",
          workbook(globals_records(cell_formats=CELL_XFS), [("S", sheet(rec(0x00BD, bytes(9))))]))
    # A record header declaring 8,300 payload bytes.
    write("record-too-long.xls",
          workbook(globals_records(cell_formats=CELL_XFS),
                   [("S", sheet(rec(0x0203, bytes(8300))))]))
    # After one cell, CONTINUE records to the end of the stream: no EOF ever comes.
    endless = bof(0x0010) + number(0, 0, GENERAL, 5.0) + rec(0x003C, bytes(100)) * 3000
    write("continue-endless.xls", workbook(globals_records(cell_formats=CELL_XFS), [("S", endless)],))
    # BOUNDSHEET positions far past the end of the stream.
    write("boundsheet-past-end.xls",
          workbook(globals_records(cell_formats=CELL_XFS), [("S", sheet(number(0, 0, GENERAL, 1.0)))],
                   boundsheet_patch=lambda p: [0x7FFFFFF0 for _ in p]))
    # The last record's header promises more bytes than the stream holds.
    cut_stream = workbook(globals_records(cell_formats=CELL_XFS),
                          [("S", sheet(number(0, 0, GENERAL, 1.0)))])
    cut_stream = cut_stream[:-2] + rec(0x0203, bytes(4), length=14)
    write("truncated-last-record.xls", cut_stream)
    # A STRING after a numeric FORMULA (and one with no FORMULA at all before it).
    stray = (string("orphan") + formula_special(0, 0, GENERAL, 0) + number(0, 1, GENERAL, 2.0) +
             string("late text") + formula_number(1, 0, GENERAL, 42.0) + string("stray"))
    write("formula-stray-string.xls", workbook(globals_records(cell_formats=CELL_XFS), [("S", sheet(stray))]))
    # A STRING goes to the last FORMULA of its sheet, whatever stands between them; a sheet's
    # first STRING before any FORMULA of that sheet belongs to nothing, even after another sheet's.
    late = (formula_special(0, 0, GENERAL, 0) + number(0, 1, GENERAL, 2.0) + string("late text") +
            formula_number(1, 0, GENERAL, 42.0) + rk(1, 1, GENERAL, 5) + string("stray"))
    write("formula-string-after-other-records.xls",
          workbook(globals_records(cell_formats=CELL_XFS), [("S", sheet(late))]))
    second_first = [("A", sheet(formula_special(0, 0, GENERAL, 0) + string("a"))),
                    ("B", sheet(string("b") + formula_special(0, 0, GENERAL, 0)))]
    write("string-before-formula-of-its-sheet.xls",
          workbook(globals_records(cell_formats=CELL_XFS, active=1), second_first))
    # RSTRING cells: a bold first word (file font 5, the fifth FONT record, as the file never
    # stores font 4), and a run count that promises more runs than the record holds.
    def rstring(row, col, xfi, text, runs, count=None):
        return rec(0x00D6, struct.pack("<HHH", row, col, xfi) + ustr(text) +
                   struct.pack("<H", len(runs) if count is None else count) +
                   b"".join(struct.pack("<HH", first, font_index) for first, font_index in runs))
    bold_globals = globals_records(cell_formats=CELL_XFS, fonts=4).replace(
        font() * 4, font() * 4 + font(weight=700), 1)
    write("rstring-runs.xls", workbook(bold_globals, [("S", sheet(
        rstring(0, 0, GENERAL, "Bold plain", [(0, 5), (4, 0)]) + rstring(1, 0, GENERAL, "cut", [(1, 5)], count=9)))]))
    # STYLE records (a built-in one, a named one, one naming a cell XF), and the sheet's
    # DEFAULTROWHEIGHT (300 twips, rows hidden by default) and GUTS, with trailing ROW
    # records of that default height.
    styled = globals_records(cell_formats=CELL_XFS) + (
        rec(0x0293, struct.pack("<HBB", 0x8000 | 3, 3, 0xFF)) + rec(0x0293, struct.pack("<H", 2) + ustr("Statement")) +
        rec(0x0293, struct.pack("<H", 16) + ustr("Cell XF")))
    settings = (rec(0x0225, struct.pack("<HH", 2, 300)) + rec(0x0080, struct.pack("<HHHH", 1, 2, 3, 4)) +
                number(0, 0, GENERAL, 1.0) + row_record(0, 0, 1, height=300) + row_record(1, 0, 0, height=300) +
                row_record(2, 0, 0, height=300, options=0x120))
    write("sheet-settings-records.xls", workbook(styled, [("S", sheet(settings))]))
    # A note on an empty row below the cells, whose ROW record is a default one: the row stays.
    noted = (number(0, 0, GENERAL, 1.0) + row_record(1, 0, 0) + row_record(2, 0, 0) + row_record(3, 0, 0) +
             rec(0x001C, struct.pack("<HHHHH", 2, 1, 0, 1, 0)))
    write("note-on-empty-row.xls", workbook(globals_records(cell_formats=CELL_XFS), [("S", sheet(noted))]))
    # BOOLERR error codes outside the eight, and a non-zero error flag other than 1.
    odd_errors = (boolerr(0, 0, GENERAL, 99, 1) + boolerr(0, 1, GENERAL, 255, 1) + boolerr(0, 2, GENERAL, 7, 2) +
                  boolerr(0, 3, GENERAL, 43, 1))
    write("boolerr-odd-codes.xls", workbook(globals_records(cell_formats=CELL_XFS), [("S", sheet(odd_errors))]))
    # A FORMULA whose expression is cut short: its cached value still reads.
    cut_tokens = rec(0x0006, struct.pack("<HHHdHIH", 0, 0, GENERAL, 7.5, 0, 0, 200) + b"\x24\x01")
    write("formula-truncated-tokens.xls",
          workbook(globals_records(cell_formats=CELL_XFS), [("S", sheet(cut_tokens))]))
    # Drawing records, a comment's OBJ and TXO, and a chart substream inside the sheet.
    drawing = (rec(0x00EC, bytes(40)) + rec(0x005D, bytes(26)) + rec(0x01B6, bytes(18)) +
               rec(0x003C, b"\x00hello") + bof(0x0020) + rec(0x1002, bytes(16)) +
               number(9, 9, GENERAL, 99.0) + eof())
    write("drawing-and-chart-in-sheet.xls",
          workbook(globals_records(cell_formats=CELL_XFS) + sst(["kept"]),
                   [("S", sheet(labelsst(0, 0, GENERAL, 0) + drawing + number(1, 0, GENERAL, 3.0)))]))
    # A workbook stream whose last sheet has no EOF.
    no_eof = bof(0x0010) + number(0, 0, GENERAL, 8.0)
    write("sheet-without-eof.xls", workbook(globals_records(cell_formats=CELL_XFS), [("S", no_eof)]))
    # A BIFF7 BOF in a stream named Workbook.
    old = rec(0x0809, struct.pack("<HHHH", 0x0500, 5, 0, 0)) + eof()
    write("biff7-bof-in-workbook.xls", old)
    # Encrypted workbooks.
    def encrypted(name, filepass_and_key, kind="rc4"):
        payload, key = filepass_and_key
        stream = workbook(insert_filepass(statement_globals(), payload), [("Statement", statement_sheet())])
        stream = encrypt_xor(stream, key) if kind == "xor" else encrypt_rc4(stream, key)
        write(name, stream)
    encrypted("encrypted-rc4-default.xls", standard_filepass("VelvetSweatshop"))
    encrypted("encrypted-rc4-password.xls", standard_filepass("secret"))
    encrypted("encrypted-rc4-wrong-verifier.xls", standard_filepass("VelvetSweatshop", spoil_verifier=True))
    encrypted("encrypted-cryptoapi-default.xls", cryptoapi_filepass("VelvetSweatshop"))
    encrypted("encrypted-cryptoapi-40bit.xls", cryptoapi_filepass("VelvetSweatshop", key_bits=40))
    encrypted("encrypted-xor-default.xls", xor_filepass("VelvetSweatshop"), kind="xor")
    encrypted("encrypted-xor-password.xls", xor_filepass("secret"), kind="xor")
    # A CryptoAPI header declaring a 20-byte salt.
    payload, key = cryptoapi_filepass("VelvetSweatshop")
    at = payload.index(struct.pack("<I", 16) + bytes(range(32, 48)))
    bad = payload[:at] + struct.pack("<I", 20) + payload[at + 4:]
    write("encrypted-cryptoapi-bad-salt.xls",
          encrypt_rc4(workbook(insert_filepass(statement_globals(), bad), [("S", statement_sheet())]), key))

    kept_records(globals_records(cell_formats=CELL_XFS))


def kept_records(base):
    """Sheets whose records are kept but not read, the sheet ids and extent, and the records
    that have no place where they stand."""
    # A chart sheet and a sheet of an unknown kind with a chart nested in it.
    chart = bof(0x0020) + rec(0x1002, bytes(16)) + rec(0x1001, b"\x01\x00") + rec(0x003C, b"more") + eof()
    odd = bof(0x0080) + rec(0x00FF, b"\x08\x00") + bof(0x0020) + eof() + number(0, 0, GENERAL, 9.0) + eof()
    # An international macro sheet (INTL) after them.
    macro = bof(0x0040) + rec(0x0061, b"\x00\x00") + number(0, 0, GENERAL, 6.0) + eof()
    write("chart-and-unknown-sheets.xls",
          workbook(base + rec(0x013D, struct.pack("<HHHH", 3, 1, 2, 4)),
                   [("Data", sheet(number(0, 0, GENERAL, 5.0))), ("Chart", chart), ("Odd", odd),
                    ("Macro", macro)]))
    # Records that belong to another record before them, each standing alone in its sheet.
    formula = formula_number(0, 0, GENERAL, 1.0)
    shared_flags = struct.pack("<HHHdHIH", 1, 0, GENERAL, 2.0, 0x0008, 0, 5) + b"\x01\x00\x00\x00\x00"
    stray = {
        "array-without-formula.xls": rec(0x0221, bytes(14)),
        "table-without-formula.xls": rec(0x0236, bytes(16)),
        "shrfmla-after-unshared-formula.xls": formula + rec(0x04BC, bytes(10)),
        "obj-without-drawing.xls": rec(0x005D, bytes(26)),
        "txo-without-drawing.xls": rec(0x01B6, bytes(18)),
        "cf-without-condfmt.xls": rec(0x01B1, bytes(12)),
        "hlinktooltip-not-after-hlink.xls": rec(0x01B8, bytes(32)) + formula + rec(0x0800, bytes(16)),
        "chart-record-in-worksheet.xls": rec(0x1002, bytes(16)),
    }
    for name, records in stray.items():
        write(name, workbook(base, [("S", sheet(records + number(5, 0, GENERAL, 1.0)))]))
    # The same records where they belong load.
    placed = (rec(0x0006, shared_flags) + rec(0x04BC, bytes(10)) + formula + rec(0x0221, bytes(14)) +
              rec(0x00EC, bytes(8)) + rec(0x005D, bytes(26)) + rec(0x01B0, bytes(12)) + rec(0x01B1, bytes(12)) +
              rec(0x01B8, bytes(32)) + rec(0x0800, bytes(16)))
    write("records-in-their-place.xls", workbook(base, [("S", sheet(placed + number(5, 0, GENERAL, 1.0)))]))


if __name__ == "__main__":
    main()
