#!/usr/bin/python3
"""Makes the bank layout fixtures of banklayouts2_test.cpp: synthetic names and numbers in
the shapes the banks write them. Run from this folder; needs python3-openpyxl.

  lithuanian-record-codes.csv  untitled record-code column (10 opening, 20 entry, 82/86
                               turnover and closing), D/K marker beside signed amounts
  hungarian-title-block.xlsx   title block, account numbers 8-8-8 beside a whole-number
  hungarian-title-block.csv    amount column; the same table as delimited text
  hungarian-older.xlsx/.csv    older layout: Be/Ki beside signed amounts, account name column
  colon-dates-short-rows.csv   dates 2012:03:01, a header ending in a separator, rows of 10
                               and 11 fields, quoted memos holding line breaks
  pending-state.csv            State PENDING with an empty Completed Date; a product column
                               that repeats on every row
  french-account-label.csv     a product label that repeats on every row under a
                               description title, beside the operation texts
  account-name-column.csv      an "Account Name" column beside a description column
"""

import datetime
import openpyxl

UTF8_BOM = "\ufeff"


def write(name, text, encoding="utf-8"):
    with open(name, "w", encoding=encoding, newline="") as f:
        f.write(text)


def quoted(fields):
    return ",".join('"' + f.replace('"', '""') + '"' for f in fields)


# Lithuanian: every field quoted; the second column has no title and holds the record code.
LT_HEADER = ["Sąskaitos Nr.", "", "Data", "Gavėjas", "Paaiškinimai", "Suma", "Valiuta", "D/K",
             "Įrašo Nr.", "Kodas", "Įmokos kodas", "Dok. Nr.", "Kliento kodas", "Gavėjo sąskaita"]
LT_ACCOUNT = "LT107300010012345678"
LT_ROWS = [
    ["10", "2023-01-01", "", "Likutis pradžiai", "1000,00", "EUR", "K", "", "", "", "", "", ""],
    ["20", "2023-01-03", "UAB Pavyzdys", "Sąskaita Nr. 123", "-25,50", "EUR", "D", "2023010300001", "MK",
     "", "123", "300000001", "LT017300010000000001"],
    ["20", "2023-01-05", "Jonas Jonaitis", "Atlyginimas už sausį", "1500,00", "EUR", "K", "2023010500002",
     "MK", "", "", "38001010001", "LT027300010000000002"],
    ["20", "2023-01-09", "Maxima LT", "Pirkinys kortele", "-12,34", "EUR", "D", "2023010900003",
     "KO", "", "", "", ""],
    ["82", "2023-01-31", "", "Apyvarta", "-37,84", "EUR", "D", "", "", "", "", "", ""],
    ["82", "2023-01-31", "", "Apyvarta", "1500,00", "EUR", "K", "", "", "", "", "", ""],
    ["86", "2023-01-31", "", "Likutis pabaigai", "2462,16", "EUR", "K", "", "", "", "", "", ""],
]
write("lithuanian-record-codes.csv",
      UTF8_BOM + "\r\n".join([quoted(LT_HEADER)] + [quoted([LT_ACCOUNT] + r) for r in LT_ROWS]) + "\r\n")

# Hungarian, newer layout: a title block, then the table.
HU_TITLE = [["Számlatörténet"], ["Számlatulajdonos: Minta Kft."],
            ["Lekérdezett időszak: 2023.02.01 - 2023.02.28"], []]
HU_HEADER = ["Számlaszám", "Ellenoldali számlaszám", "Ellenoldali név", "Forgalom típusa", "Közlemény",
             "Tranzakció kategória", "Banki azonosító", "Tranzakció időpontja", "Könyvelés dátuma", "Összeg",
             "Devizanem"]
HU_OWN = "11600006-00000000-87654321"
HU_ROWS = [
    ["12345678-12345678-12345678", "Minta Bolt Kft.", "Bankkártyás vásárlás", "Élelmiszer vásárlás",
     "Élelmiszer", "K2023020100001", datetime.datetime(2023, 2, 1, 14, 22, 11), datetime.date(2023, 2, 2),
     -5990],
    ["10918001-00000123-45670001", "Példa Munkáltató Zrt.", "Bejövő átutalás", "Munkabér 2023 január",
     "Jövedelem", "K2023020300002", datetime.datetime(2023, 2, 3, 9, 0, 5), datetime.date(2023, 2, 3),
     450000],
    ["11773016-11111111-00000000", "Közüzemi Szolgáltató Nyrt.", "Csoportos beszedés", "Számla 2023/01",
     "Rezsi", "K2023021000003", datetime.datetime(2023, 2, 10, 6, 30, 0), datetime.date(2023, 2, 11),
     -18250],
]

HU_OLD_HEADER = ["Tranzakció dátuma", "Könyvelés dátuma", "Megnevezés", "Be/Ki", "Partner neve",
                 "Partner számlaszáma", "Kategória", "Közlemény", "Számla neve", "Számlaszám", "Összeg",
                 "Pénznem"]
HU_OLD_ROWS = [
    [datetime.date(2023, 3, 1), datetime.date(2023, 3, 2), "Kártyás vásárlás", "Ki", "Minta Pékség Bt.",
     "", "Élelmiszer", "Reggeli", "Minta Folyószámla", "11600006-00000000-87654321", -1250],
    [datetime.date(2023, 3, 4), datetime.date(2023, 3, 4), "Átutalás", "Be", "Példa Béla",
     "11773016-22222222-00000000", "Egyéb", "Kölcsön vissza", "Minta Folyószámla",
     "11600006-00000000-87654321", 20000],
    [datetime.date(2023, 3, 8), datetime.date(2023, 3, 9), "Csoportos beszedés", "Ki", "Távközlési Zrt.",
     "10918001-00000999-12340000", "Rezsi", "Havi díj március", "Minta Folyószámla",
     "11600006-00000000-87654321", -7990],
]


def hu_cells(row):
    return [HU_OWN] + row + ["HUF"]


def workbook(name, title, header, rows, date_columns):
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "Tranzakciók"
    for line in title:
        ws.append(line)
    ws.append(header)
    for r in rows:
        ws.append(r)
        for c in date_columns:
            cell = ws.cell(row=ws.max_row, column=c + 1)
            cell.number_format = "yyyy.mm.dd hh:mm:ss" if isinstance(cell.value, datetime.datetime) \
                else "yyyy.mm.dd"
    wb.save(name)


def text_of(v):
    if isinstance(v, datetime.datetime):
        return v.strftime("%Y.%m.%d %H:%M:%S")
    if isinstance(v, datetime.date):
        return v.strftime("%Y.%m.%d")
    return str(v)


def delimited(name, title, header, rows):
    lines = [";".join(t) for t in title] + [";".join(header)]
    lines += [";".join(text_of(v) for v in r) for r in rows]
    write(name, UTF8_BOM + "\r\n".join(lines) + "\r\n")


hu_new = [hu_cells(r) for r in HU_ROWS]
workbook("hungarian-title-block.xlsx", HU_TITLE, HU_HEADER, hu_new, [7, 8])
delimited("hungarian-title-block.csv", HU_TITLE, HU_HEADER, hu_new)
hu_old = [r + ["HUF"] for r in HU_OLD_ROWS]
workbook("hungarian-older.xlsx", [], HU_OLD_HEADER, hu_old, [0, 1])
delimited("hungarian-older.csv", [], HU_OLD_HEADER, hu_old)

# Colon dates; the header ends with a separator; rows of 11 fields (no trailing separator)
# and of 10 (the detail left out, the amount still last); memos with line breaks.
write("colon-dates-short-rows.csv", "\r\n".join([
    "Date,Bank,Branch,Address,City,Country,Name,Memo,MemoConv,MemoDet,Amount,",
    '2012:03:01,Sample Bank,012,1-2-3 Sample Street,Sampletown,JP,ACME STORE,"Card purchase\r\nterminal 0042",'
    'CARD,Purchase,-1200',
    "2012:03:05,Sample Bank,012,1-2-3 Sample Street,Sampletown,JP,SAMPLE PAYROLL,Salary March,SALARY,,250000",
    '2012:03:09,Sample Bank,012,1-2-3 Sample Street,Sampletown,JP,CITY WATER WORKS,"Water\nFebruary",'
    'UTILITY,-3400',
    "2012:03:15,Sample Bank,012,1-2-3 Sample Street,Sampletown,JP,EXAMPLE TELECOM,Phone bill,PHONE,-5800",
]) + "\r\n")

# Pending rows: the state column says PENDING and the completion date is empty.
write("pending-state.csv", "\n".join([
    "Type,Product,Started Date,Completed Date,Description,Amount,Fee,Currency,State,Balance",
    "CARD_PAYMENT,Current,2023-04-01 10:12:33,2023-04-02 08:01:10,Sample Cafe,-4.50,0.00,EUR,COMPLETED,995.50",
    "TOPUP,Current,2023-04-03 09:00:00,2023-04-03 09:00:02,Top-Up by *1234,100.00,0.00,EUR,COMPLETED,1095.50",
    "CARD_PAYMENT,Current,2023-04-05 18:30:00,2023-04-06 07:45:10,Example Books,-17.90,0.00,EUR,COMPLETED,1077.60",
    "CARD_PAYMENT,Current,2023-04-27 19:40:02,,Sample Market,-23.10,0.00,EUR,PENDING,",
    "TRANSFER,Current,2023-04-28 12:00:00,,To Jane Example,-50.00,0.00,EUR,PENDING,",
]) + "\n")

# Two titles of the description family: the first holds the account's product label on
# every row, the second the operation texts.
FR_PRODUCT = "Compte personnel Minta Dupont"
write("french-account-label.csv", "\r\n".join([
    "Date opération;Libellé compte;Libellé opération;Montant",
    f"01/03/2023;{FR_PRODUCT};CB BOULANGERIE MINTA;-4,20",
    f"02/03/2023;{FR_PRODUCT};VIR SALAIRE EXEMPLE SA;2100,00",
    f"06/03/2023;{FR_PRODUCT};PRLV ELECTRICITE EXEMPLE;-61,35",
    f"15/03/2023;{FR_PRODUCT};CB LIBRAIRIE DU COIN;-18,90",
]) + "\r\n", encoding="cp1252")

write("account-name-column.csv", "\n".join([
    "Account Name,Date,Description,Amount",
    "Everyday Checking,01/17/2023,SAMPLE GROCERY 0421,-54.12",
    "Everyday Checking,01/18/2023,EXAMPLE PAYROLL DEP,1820.00",
    "Everyday Checking,01/20/2023,CITY UTILITIES AUTOPAY,-96.40",
]) + "\n")
