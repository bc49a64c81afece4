#!/usr/bin/python3
"""Makes the workbooks of the fourth round of hostile cases: statements that read wrongly or
without a word before, each built from a sound statement written by openpyxl and then changed
in the one place a case is about.

Run with /usr/bin/python3 (Debian's openpyxl) from this folder.
"""

import datetime
import re
import zipfile

import openpyxl

ROWS = [
    (datetime.date(2024, 3, 5), "Coffee shop", -4.5),
    (datetime.date(2024, 4, 7), "Salary", 1250),
    (datetime.date(2024, 11, 12), "Book store", -23.99),
]


def statement(path, date_format="yyyy-mm-dd"):
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "Statement"
    ws.append(["Date", "Description", "Amount"])
    for i, (day, text, amount) in enumerate(ROWS, start=2):
        ws.cell(row=i, column=1, value=day).number_format = date_format
        ws.cell(row=i, column=2, value=text)
        ws.cell(row=i, column=3, value=amount)
    wb.save(path)


def rewrite(path, change, stored=(), keep_crc=()):
    """Rewrites the archive: change(name, bytes) gives each entry's new bytes (None drops it);
    entries in stored are written uncompressed; entries in keep_crc keep the CRC-32 of their old
    bytes, as a file damaged after it was written does."""
    with zipfile.ZipFile(path) as z:
        parts = [(n, z.read(n)) for n in z.namelist()]
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for name, body in parts:
            new = change(name, body)
            if new is None:
                continue
            method = zipfile.ZIP_STORED if name in stored else zipfile.ZIP_DEFLATED
            z.writestr(zipfile.ZipInfo(name, date_time=(2024, 1, 1, 0, 0, 0)), body if name in keep_crc else new,
                       compress_type=method)
    if keep_crc:
        data = bytearray(open(path, "rb").read())
        for name, body in parts:
            if name in keep_crc:
                new = change(name, body)
                assert len(new) == len(body)
                at = data.find(body)
                assert at > 0, name
                data[at:at + len(body)] = new
        open(path, "wb").write(bytes(data))


def one_byte_changed(path):
    # "-4.5" becomes "94.5": the debit of the first row turns into a credit.
    statement(path)
    sheet = "xl/worksheets/sheet1.xml"

    def change(name, body):
        if name != sheet:
            return body
        at = body.index(b"<v>-4.5</v>")
        return body[:at + 3] + b"9" + body[at + 4:]
    rewrite(path, change, stored={sheet}, keep_crc={sheet})


def missing_sheet_part(path):
    statement(path)
    rewrite(path, lambda name, body: None if name == "xl/worksheets/sheet1.xml" else body)


def date_value(path, value):
    # The first row's date cell holds a number that is no date.
    statement(path)

    def change(name, body):
        if name != "xl/worksheets/sheet1.xml":
            return body
        text, n = re.subn(r'(<c r="A2"[^>]*><v>)[^<]*(</v>)', r"\g<1>%s\g<2>" % value, body.decode())
        assert n == 1
        return text.encode()
    rewrite(path, change)


# One date-time in formats that do and do not leave the order of day and month to a guess.
DATE_FORMATS = ["dd/mm/yyyy", "d/m/yy", "mm-dd-yyyy", "[$-407]dd.mm.yyyy", "yyyy.mm.dd", "d-mmm-yy",
                "dd/mm/yyyy hh:mm", "dddd", "mmm yyyy", '"on "dd/mm/yyyy', "dd/mm"]


def date_formats(path):
    wb = openpyxl.Workbook()
    ws = wb.active
    for i, code in enumerate(DATE_FORMATS, start=1):
        ws.cell(row=i, column=1, value=datetime.datetime(2024, 3, 5, 14, 30)).number_format = code
    wb.save(path)


def main():
    one_byte_changed("crc-one-byte-changed.xlsx")
    missing_sheet_part("sheet-part-missing.xlsx")
    date_value("date-cell-nan.xlsx", "NaN")
    date_value("date-cell-infinity.xlsx", "INF")
    date_value("date-cell-minus-infinity.xlsx", "-Infinity")
    statement("dates-day-first.xlsx", "dd/mm/yyyy")
    statement("dates-day-first-dots.xlsx", "dd.mm.yyyy")
    statement("dates-month-first.xlsx", "mm/dd/yyyy")
    date_formats("date-formats.xlsx")


if __name__ == "__main__":
    main()
