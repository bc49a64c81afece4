#!/usr/bin/python3
"""Writes the workbook-layout fixtures of workbooklayouts_test.cpp into this folder.

Every name, card and account number and amount is made up. Run from anywhere:
    /usr/bin/python3 tests/app/main/data/wblayouts/make_wblayouts.py

- card-table-offset.xlsx: a card statement whose table starts in column B, below a title
  block, with its header on row 3 and a "Totale movimenti" line under the last movement;
  card-table-offset-text.xlsx the same with dates and amounts as texts ("-54,30 \u20ac").
- text-named.xls: a bank download named .xls whose bytes are delimited text.
- xlsx-named.csv, xls-named.csv: workbooks (a ZIP package and an OLE2 compound file) named
  .csv.
- encrypted.xlsx: a password-protected package (an OLE2 file with the encryption streams).
- damaged.xls: an XLS whose workbook stream ends inside a cell record.
- no-table.xlsx: a sheet of texts without any statement table.
- no-amounts.xlsx: a schedule of dates and texts without amounts.
- names-other-scripts.csv: payees written in Cyrillic, Greek, Hebrew and Japanese script.
"""

import datetime
import functools
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "..", "excel", "readers", "data", "biff"))
sys.path.insert(0, os.path.dirname(HERE))

import fixturefiles  # noqa: E402
import openpyxl  # noqa: E402
from biffwriter import (bof, compound, dimensions, eof, globals_records, label, number,  # noqa: E402
                        row_record, window2, workbook)

# Every file is written beside this script, wherever it is run from.
save_xlsx = functools.partial(fixturefiles.save_xlsx, folder=HERE)
write = functools.partial(fixturefiles.write, folder=HERE)


# --------------------------------------------------------------------------- card table

CARD_HEADER = ["Intestatario carta", "Numero carta", "Data operazione", "Data registrazione",
               "Descrizione", "Stato operazione", "Tipo operazione", "Circuito", "Tipo rimborso",
               "Importo"]

# (operation date, booking date, description, kind, refund kind, amount)
CARD_ROWS = [
    (datetime.date(2024, 3, 2), datetime.date(2024, 3, 4), "SUPERMERCATO FIORDALISO", "Acquisto", "", -54.30),
    (datetime.date(2024, 3, 5), datetime.date(2024, 3, 6), "BAR CENTRALE LIVORNO", "Acquisto", "", -3.20),
    (datetime.date(2024, 3, 9), datetime.date(2024, 3, 11), "LIBRERIA IL GABBIANO", "Acquisto", "", -27.90),
    (datetime.date(2024, 3, 12), datetime.date(2024, 3, 13), "RIMBORSO LIBRERIA IL GABBIANO", "Storno",
     "Accredito", 27.90),
    (datetime.date(2024, 3, 18), datetime.date(2024, 3, 19), "CARBURANTI VIA AURELIA", "Acquisto", "", -61.00),
    (datetime.date(2024, 3, 25), datetime.date(2024, 3, 26), "FARMACIA SAN MARCO", "Acquisto", "", -18.45),
]


def euro_text(amount):
    return ("%.2f" % amount).replace(".", ",") + " \u20ac"


def card_table_offset(as_text=False):
    """as_text: dates and amounts as the card site exports them, texts ("-54,30 \u20ac")."""
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "Movimenti"
    ws["B1"] = "Lista movimenti carta - periodo 01/03/2024 - 31/03/2024"
    ws["B2"] = "Estratto al 31/03/2024"
    for i, title in enumerate(CARD_HEADER):
        ws.cell(row=3, column=2 + i, value=title)
    r = 4
    for op, booked, text, kind, refund, amount in CARD_ROWS:
        values = ["GIULIA ESPOSITO", "5399 **** **** 0417", op, booked, text, "Contabilizzato", kind,
                  "Internazionale", refund or None, amount]
        if as_text:
            values[2] = op.strftime("%d/%m/%Y")
            values[3] = booked.strftime("%d/%m/%Y")
            values[9] = euro_text(amount)
        for i, v in enumerate(values):
            cell = ws.cell(row=r, column=2 + i, value=v)
            if isinstance(v, datetime.date):
                cell.number_format = "dd/mm/yyyy"
            elif isinstance(v, float):
                cell.number_format = "#,##0.00"
        r += 1
    ws.cell(row=r, column=2, value="Totale movimenti")
    sum_amounts = round(sum(row[5] for row in CARD_ROWS), 2)
    total = ws.cell(row=r, column=11, value=euro_text(sum_amounts) if as_text else sum_amounts)
    total.number_format = "#,##0.00"
    save_xlsx(wb, "card-table-offset-text.xlsx" if as_text else "card-table-offset.xlsx")


# --------------------------------------------------------------------------- text named .xls

def text_named_xls():
    lines = [
        '"Account No","","Date","Beneficiary","Amount","Currency"',
        '"ACC-000417","","2024-02-01","Greenleaf Bakery","-12.40","EUR"',
        '"ACC-000417","","2024-02-03","Northwind Energy","-86.15","EUR"',
        '"ACC-000417","","2024-02-07","Harbor Tech Ltd","2450.00","EUR"',
        '"ACC-000417","","2024-02-12","City Parking","-4.50","EUR"',
    ]
    write("text-named.xls", ("\r\n".join(lines) + "\r\n").encode("utf-8"))


# --------------------------------------------------------------------------- workbooks named .csv

WORKBOOK_ROWS = [
    (datetime.date(2024, 1, 8), "Maple Hardware", -23.75),
    (datetime.date(2024, 1, 15), "Rent January", -700.00),
    (datetime.date(2024, 1, 31), "Interest", 1.12),
]


def xlsx_named_csv():
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.append(["Date", "Description", "Amount"])
    for d, text, amount in WORKBOOK_ROWS:
        ws.append([d, text, amount])
    for row in ws.iter_rows(min_row=2):
        row[0].number_format = "yyyy-mm-dd"
        row[2].number_format = "0.00"
    save_xlsx(wb, "xlsx-named.csv")


def excel_serial(d):
    return (d - datetime.date(1899, 12, 30)).days


def statement_xls_stream(rows, cut_inside_last_cell=False):
    """A BIFF8 workbook stream: a header row and one row per (date, text, amount)."""
    general, date, money = 15, 16, 17
    glob = globals_records(cell_formats=[0, 14, 2])
    cells = bytearray()
    cells += row_record(0, 0, 3)
    for c, title in enumerate(["Date", "Description", "Amount"]):
        cells += label(0, c, general, title)
    for r, (d, text, amount) in enumerate(rows, start=1):
        cells += row_record(r, 0, 3)
        cells += number(r, 0, date, float(excel_serial(d)))
        cells += label(r, 1, general, text)
        cells += number(r, 2, money, amount)
    if cut_inside_last_cell:
        # A LABEL record that says it holds 200 bytes where the stream ends after 6.
        cells += struct.pack("<HH", 0x0204, 200) + struct.pack("<HHH", len(rows) + 1, 1, general)
        sheet = bof(0x0010) + dimensions(len(rows) + 2, 3) + bytes(cells)
    else:
        sheet = bof(0x0010) + dimensions(len(rows) + 1, 3) + bytes(cells) + window2() + eof()
    return workbook(glob, [("Statement", sheet)])


def xls_named_csv():
    write("xls-named.csv", compound([("Workbook", statement_xls_stream(WORKBOOK_ROWS))]))


def damaged_xls():
    write("damaged.xls", compound([("Workbook", statement_xls_stream(WORKBOOK_ROWS, True))]))


# --------------------------------------------------------------------------- encrypted package

def encrypted_xlsx():
    # Agile encryption: version 4.4, then the descriptor XML; the package itself is the
    # encrypted bytes after their 8-byte size.
    descriptor = (b'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\r\n'
                  b'<encryption xmlns="http://schemas.microsoft.com/office/2006/encryption">'
                  b'<keyData saltSize="16" blockSize="16" keyBits="256" hashSize="64" '
                  b'cipherAlgorithm="AES" cipherChaining="ChainingModeCBC" hashAlgorithm="SHA512" '
                  b'saltValue="AAECAwQFBgcICQoLDA0ODw=="/></encryption>')
    info = struct.pack("<HHI", 4, 4, 0x40) + descriptor
    package = struct.pack("<Q", 4096) + bytes((i * 37 + 11) % 256 for i in range(4096))
    write("encrypted.xlsx", compound([("EncryptionInfo", info), ("EncryptedPackage", package)]))


# --------------------------------------------------------------------------- no table

def no_table_xlsx():
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "Notes"
    ws.append(["Household notes"])
    ws.append([])
    ws.append(["Task", "Who", "Remarks"])
    ws.append(["Call the plumber", "Sam", "kitchen tap drips"])
    ws.append(["Renew library cards", "Alex", "both cards"])
    ws.append(["Paint the fence", "Sam", "after the rain"])
    save_xlsx(wb, "no-table.xlsx")


def no_amounts_xlsx():
    # Dates and texts, but nothing that moves money: a schedule, not a statement.
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "Schedule"
    ws.append(["Date", "Event", "Place"])
    for d, event, place in [(datetime.date(2024, 6, 3), "Team meeting", "Room Alder"),
                            (datetime.date(2024, 6, 10), "Budget review", "Room Birch"),
                            (datetime.date(2024, 6, 17), "Summer party", "Garden")]:
        ws.append([d, event, place])
    for row in ws.iter_rows(min_row=2):
        row[0].number_format = "yyyy-mm-dd"
    save_xlsx(wb, "no-amounts.xlsx")


# --------------------------------------------------------------------------- names in other scripts

def names_other_scripts():
    lines = [
        "Date,Description,Amount",
        "2024-05-02,Иванов Пётр,-120.00",
        "2024-05-03,Καφενείο Αθήνα,-4.80",
        "2024-05-04,Café Déjà Vu,-9.90",
        "2024-05-06,שלום כהן,-35.00",
        "2024-05-07,ありがとう商店,-15.25",
        "2024-05-09,Иванов Пётр,300.00",
        "2024-05-10,Plain Market,-2.10",
    ]
    write("names-other-scripts.csv", ("\n".join(lines) + "\n").encode("utf-8"))


def main():
    card_table_offset()
    card_table_offset(as_text=True)
    text_named_xls()
    xlsx_named_csv()
    xls_named_csv()
    damaged_xls()
    encrypted_xlsx()
    no_table_xlsx()
    no_amounts_xlsx()
    names_other_scripts()


if __name__ == "__main__":
    main()
