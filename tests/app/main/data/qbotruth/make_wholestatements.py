#!/usr/bin/python3
"""Writes the statements whose QBO must say what they say, or be refused (made-up data).

Cut OFX files (a download that broke off), statements with their own routing number, with
balances that are no amount or written with a decimal comma, typeset minus signs, a
reference column that repeats one value, a row that cannot be read, one statement saved
under two names, and two monthly PDF statements of one account.

Run with Debian's interpreter (it has reportlab): /usr/bin/python3 make_wholestatements.py
The files are written beside this script. Deterministic: fixed texts, reportlab's invariant
mode.
"""

import os

from reportlab import rl_config
from reportlab.lib.pagesizes import letter
from reportlab.pdfgen import canvas

rl_config.invariant = 1

HERE = os.path.dirname(os.path.abspath(__file__))


def write(name, text, newline="\r\n", encoding="utf-8"):
    with open(os.path.join(HERE, name), "w", encoding=encoding, newline="") as f:
        f.write(text.replace("\n", newline))


HEADER = """OFXHEADER:100
DATA:OFXSGML
VERSION:102
SECURITY:NONE
ENCODING:{encoding}
CHARSET:{charset}
COMPRESSION:NONE
OLDFILEUID:NONE
NEWFILEUID:NONE

<OFX>
<SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS><DTSERVER>20250601120000<LANGUAGE>ENG</SONRS></SIGNONMSGSRSV1>
"""


def header(encoding="USASCII", charset="1252"):
    return HEADER.format(encoding=encoding, charset=charset)


def transaction(day, amount, name, fitid):
    return ("<STMTTRN>\n<TRNTYPE>{kind}\n<DTPOSTED>202505{day:02d}\n<TRNAMT>{amount}\n<FITID>{fitid}\n"
            "<NAME>{name}\n</STMTTRN>\n").format(kind="CREDIT" if not amount.startswith(("-", "\u2212", "\u2013", "\uff0d")) else "DEBIT",
                                                 day=day, amount=amount, fitid=fitid, name=name)


def bank(transactions, balance="1000.00", bankid="011000015", branch="", acctid="123456789"):
    branch_line = "<BRANCHID>%s\n" % branch if branch else ""
    return ("<BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS>\n<STMTRS><CURDEF>USD\n"
            "<BANKACCTFROM><BANKID>%s\n%s<ACCTID>%s\n<ACCTTYPE>CHECKING\n</BANKACCTFROM>\n"
            "<BANKTRANLIST><DTSTART>20250501<DTEND>20250531\n%s</BANKTRANLIST>\n"
            "<LEDGERBAL><BALAMT>%s<DTASOF>20250531</LEDGERBAL>\n</STMTRS></STMTTRNRS></BANKMSGSRSV1>\n"
            % (bankid, branch_line, acctid, "".join(transactions), balance))


def card(transactions, balance="-250.00"):
    return ("<CREDITCARDMSGSRSV1><CCSTMTTRNRS><TRNUID>2<STATUS><CODE>0<SEVERITY>INFO</STATUS>\n<CCSTMTRS><CURDEF>USD\n"
            "<CCACCTFROM><ACCTID>4111000011112222\n</CCACCTFROM>\n"
            "<BANKTRANLIST><DTSTART>20250501<DTEND>20250531\n%s</BANKTRANLIST>\n"
            "<LEDGERBAL><BALAMT>%s<DTASOF>20250531</LEDGERBAL>\n</CCSTMTRS></CCSTMTTRNRS></CREDITCARDMSGSRSV1>\n"
            % ("".join(transactions), balance))


FIVE = [transaction(2, "-12.50", "GREEN GROCER", "B1"), transaction(5, "2000.00", "PAYROLL ACME", "B2"),
        transaction(9, "-45.00", "CITY WATER", "B3"), transaction(14, "-80.25", "HARDWARE BARN", "B4"),
        transaction(20, "-9.99", "STREAM MEDIA", "B5")]
CARD = [transaction(3, "-50.00", "BOOKSHOP", "C1"), transaction(11, "-200.00", "AIRLINE", "C2")]

whole = header() + bank(FIVE) + card(CARD) + "</OFX>\n"
write("bank-and-card.ofx", whole)
# Cut inside the second of five transactions: the rest of the file never came.
cut = whole.index("<TRNAMT>2000.00")
write("cut-in-transaction.ofx", whole[:cut + len("<TRNAMT>20")], newline="\n")
# Cut in the card statement, before its first transaction ends.
cut = whole.index("<NAME>BOOKSHOP")
write("cut-in-card.ofx", whole[:cut], newline="\n")
# Cut between the two statements: the card statement is missing altogether.
cut = whole.index("<CREDITCARDMSGSRSV1>")
write("cut-between-statements.ofx", whole[:cut], newline="\n")

# The statement's own routing and branch numbers, a QFX of another bank.
write("own-routing.qfx", header() + bank(FIVE[:2], bankid="026009593", branch="0042", acctid="55501") + "</OFX>\n")

# Closing balances that are no amount, and one written with a decimal comma and blanks.
for name, balance in (("balance-word.ofx", "abc"), ("balance-exponent.ofx", "1e308"),
                      ("balance-past-amounts.ofx", "999999999999999.99"),
                      ("balance-decimal-comma.ofx", "  1 234,56  ")):
    write(name, header() + bank(FIVE[:2], balance=balance) + "</OFX>\n")

# Debits written with a Unicode minus, an en dash and a full-width hyphen, in UTF-8.
write("typeset-minus.ofx", header("UTF-8", "NONE") + bank([
    transaction(2, "\u221212.50", "GREEN GROCER", "M1"),
    transaction(3, "\u20137.25", "CORNER BAKERY", "M2"),
    transaction(4, "\uff0d3.00", "NEWS STAND", "M3"),
    transaction(5, "100.00", "REFUND", "M4")], balance="\u221222.75") + "</OFX>\n")


def csv(rows):
    return "\n".join(",".join(r) for r in rows) + "\n"


# A reference column that gives every row one value.
write("repeated-reference.csv", csv([
    ["Date", "Description", "Amount", "Reference"],
    ["05/02/2025", "TRANSFER TO SAVINGS", "-100.00", "TRF"],
    ["05/09/2025", "TRANSFER TO SAVINGS", "-100.00", "TRF"],
    ["05/16/2025", "TRANSFER TO SAVINGS", "-150.00", "TRF"],
]))

# One row whose amount cannot be read between two that can.
write("unreadable-row.csv", csv([
    ["Date", "Description", "Amount"],
    ["05/02/2025", "GREEN GROCER", "-12.50"],
    ["05/03/2025", "CORNER BAKERY", "1e308"],
    ["05/05/2025", "PAYROLL ACME", "2000.00"],
]))

# One statement under two names; the second one repeats every transaction of the first.
statement = csv([
    ["Date", "Description", "Amount"],
    ["05/02/2025", "CORNER COFFEE", "-4.50"],
    ["05/02/2025", "CORNER COFFEE", "-4.50"],
    ["05/05/2025", "PAYROLL ACME", "2000.00"],
])
write("may-statement.csv", statement)
write("may-statement-copy.csv", statement)

# Two monthly PDF statements of one account, each closing with its own balance.
LINE = 14


def monthly(name, month, rows, opening):
    c = canvas.Canvas(os.path.join(HERE, name), pagesize=letter, pageCompression=0)
    c.setAuthor("Tallyvane tests")
    c.setTitle(name)
    c.setFont("Helvetica-Bold", 12)
    c.drawString(72, 740, "FIRST EXAMPLE BANK")
    c.setFont("Helvetica", 9)
    c.drawString(72, 724, "Checking Account Statement")
    c.drawString(72, 710, "Account number 000123456")
    c.drawString(72, 696, "Statement period %02d/01/2025 to %02d/28/2025" % (month, month))
    c.setFont("Helvetica-Bold", 9)
    y = 650
    c.drawString(72, y, "Date")
    c.drawString(140, y, "Description")
    c.drawRightString(460, y, "Amount")
    c.drawRightString(540, y, "Balance")
    c.setFont("Helvetica", 9)
    balance = opening
    for day, text, amount in rows:
        y -= LINE
        balance += amount
        c.drawString(72, y, "%02d/%02d/2025" % (month, day))
        c.drawString(140, y, text)
        c.drawRightString(460, y, "{:,.2f}".format(amount))
        c.drawRightString(540, y, "{:,.2f}".format(balance))
    y -= 2 * LINE
    c.drawString(72, y, "Ending balance {:,.2f}".format(balance))
    c.showPage()
    c.save()
    return balance


end = monthly("january-statement.pdf", 1, [(3, "GROCERY MARKET", -82.19), (10, "PAYROLL ACME INC", 2250.00),
                                           (24, "ELECTRIC COMPANY", -131.40)], 1000.00)
monthly("february-statement.pdf", 2, [(4, "GROCERY MARKET", -64.10), (10, "PAYROLL ACME INC", 2250.00),
                                      (25, "RENT FLAT 2", -1200.00)], end)
