#!/usr/bin/python3
"""Writes the statements the QBO read-back tests convert (made-up data).

Each file holds what one conversion must carry over: a closing balance, account ids and
types, statement dates, names, and rows that must not vanish. Run from any folder; the
files are written beside this script.
"""

import os

HERE = os.path.dirname(os.path.abspath(__file__))
SAMPLES = os.path.join(HERE, "..", "..", "..", "..", "..", "samples")


def write(name, text, newline="\r\n"):
    with open(os.path.join(HERE, name), "w", encoding="utf-8", newline="") as f:
        f.write(text.replace("\n", newline))


def csv(rows):
    return "\n".join(",".join(r) for r in rows) + "\n"


# The program's sample statement, whose last balance is 4165.69.
with open(os.path.join(SAMPLES, "sample-statement.csv"), encoding="utf-8") as f:
    write("sample-statement.csv", f.read().replace("\r\n", "\n"))

# Newest first: the balance after the last transaction is the first row's; the two rows
# of the last day end with the upper one.
write("newest-first.csv", csv([
    ["Date", "Description", "Amount", "Balance"],
    ["02/20/2025", "HARDWARE BARN", "-20.00", "980.00"],
    ["02/20/2025", "CORNER BAKERY", "-5.00", "1000.00"],
    ["02/10/2025", "PAYROLL ACME", "1000.00", "1005.00"],
    ["02/01/2025", "CITY WATER", "-45.00", "5.00"],
]))

# No balance column: the statement holds no closing balance.
write("no-balance.csv", csv([
    ["Date", "Description", "Amount"],
    ["03/01/2025", "CORNER COFFEE", "-4.50"],
    ["03/02/2025", "PAYROLL", "1500.00"],
]))

# A QIF without balances; the first date could be read as 1 March, the last cannot.
write("january.qif", "!Type:Bank\n"
      "D01/03/2025\nT-12.50\nPGREEN GROCER\nLFood\n^\n"
      "D01/15/2025\nT2000.00\nPPAYROLL ACME\nLSalary\n^\n"
      "D01/31/2025\nT-800.00\nPLANDLORD LTD\nSRent\n$-700.00\nSFees\n$-100.00\n^\n")

# An OFX account whose id holds a letter, names in marked sections, a ledger balance.
write("letter-id.ofx", """OFXHEADER:100
DATA:OFXSGML
VERSION:102
SECURITY:NONE
ENCODING:USASCII
CHARSET:1252
COMPRESSION:NONE
OLDFILEUID:NONE
NEWFILEUID:NONE

<OFX>
<SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS><DTSERVER>20250410120000<LANGUAGE>ENG</SONRS></SIGNONMSGSRSV1>
<BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS>
<STMTRS><CURDEF>AUD
<BANKACCTFROM><BANKID>062000<ACCTID>X0000001<ACCTTYPE>CHECKING</BANKACCTFROM>
<BANKTRANLIST><DTSTART>20250401<DTEND>20250405
<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20250401<TRNAMT>-23.10<FITID>A1
<NAME><![CDATA[EFTPOS WDL HANDYWAY ALDI STORE  ]]>
<MEMO><![CDATA[Card <1234> & more]]>
</STMTTRN>
<STMTTRN><TRNTYPE>CREDIT<DTPOSTED>20250405<TRNAMT>500.00<FITID>A2
<NAME>SALARY ACME
</STMTTRN>
</BANKTRANLIST>
<LEDGERBAL><BALAMT>812.34<DTASOF>20250405</LEDGERBAL>
</STMTRS></STMTTRNRS></BANKMSGSRSV1>
</OFX>
""")

# An investment statement whose broker is a domain name.
write("broker.ofx", """OFXHEADER:100
DATA:OFXSGML
VERSION:102
SECURITY:NONE
ENCODING:USASCII
CHARSET:1252
COMPRESSION:NONE
OLDFILEUID:NONE
NEWFILEUID:NONE

<OFX>
<SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS><DTSERVER>20250410120000<LANGUAGE>ENG</SONRS></SIGNONMSGSRSV1>
<INVSTMTMSGSRSV1><INVSTMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS>
<INVSTMTRS><DTASOF>20250410<CURDEF>USD
<INVACCTFROM><BROKERID>broker.example.com<ACCTID>IRA-77</INVACCTFROM>
<INVTRANLIST><DTSTART>20250401<DTEND>20250410
<INVBANKTRAN><STMTTRN><TRNTYPE>CREDIT<DTPOSTED>20250402<TRNAMT>250.00<FITID>B1<NAME>DEPOSIT</STMTTRN><SUBACCTFUND>CASH</INVBANKTRAN>
</INVTRANLIST>
</INVSTMTRS></INVSTMTTRNRS></INVSTMTMSGSRSV1>
</OFX>
""")

# One CSV, two accounts named by an account column.
write("two-accounts.csv", csv([
    ["Date", "Account", "Description", "Amount"],
    ["04/01/2025", "Savings", "INTEREST", "1.25"],
    ["04/02/2025", "Checking", "CORNER COFFEE", "-3.40"],
    ["04/03/2025", "Savings", "TRANSFER IN", "100.00"],
]))

# A card account: its name says so (read with the account-name profile), or its type
# column does (read as it is detected).
write("card.csv", csv([
    ["Date", "Account", "Description", "Amount"],
    ["05/01/2025", "Visa Credit Card", "BOOK NOOK", "-18.00"],
    ["05/03/2025", "Visa Credit Card", "PAYMENT THANK YOU", "18.00"],
]))
write("card-type.csv", csv([
    ["Date", "Account Type", "Description", "Amount"],
    ["05/01/2025", "Credit Card", "BOOK NOOK", "-18.00"],
    ["05/03/2025", "Credit Card", "PAYMENT THANK YOU", "18.00"],
]))

# Rows that would vanish: one without a date, one whose amount is a word.
write("vanishing-rows.csv", csv([
    ["Date", "Description", "Amount"],
    ["06/01/2025", "CORNER COFFEE", "-4.50"],
    ["", "UNDATED FEE", "-2.00"],
    ["06/03/2025", "MYSTERY", "abc"],
    ["06/04/2025", "PAYROLL", "1500.00"],
]))

# A category column, read as the memo by a profile.
write("categories.csv", csv([
    ["Date", "Description", "Category", "Amount"],
    ["07/01/2025", "GREEN GROCER", "Groceries", "-30.00"],
    ["07/02/2025", "CITY WATER", "Utilities", "-45.00"],
]))

# Profiles: one sets the output currency, one reads the category column as the memo.
write("swiss.csvmap", "DATE=Date\nNAME=Description\nAMOUNT=Amount\nOUTPUTCURRENCY=CHF\nSPLITCOUNT=0\n"
      "HASHEADER=1\nSTARTLINE=1\nFIELDSEPARATOR=,\nSPLITAMOUNTPATTERN=Split\n"
      "SPLITCATEGORYPATTERN=SplitCategory\n")
write("account-names.csvmap", "DATE=Date\nNAME=Description\nAMOUNT=Amount\nACCOUNT=Account\nSPLITCOUNT=0\n"
      "HASHEADER=1\nSTARTLINE=1\nFIELDSEPARATOR=,\nSPLITAMOUNTPATTERN=Split\n"
      "SPLITCATEGORYPATTERN=SplitCategory\n")
write("account-ids.csvmap", "DATE=Date\nNAME=Description\nAMOUNT=Amount\nACCOUNTID=Account\nSPLITCOUNT=0\n"
      "HASHEADER=1\nSTARTLINE=1\nFIELDSEPARATOR=,\nSPLITAMOUNTPATTERN=Split\n"
      "SPLITCATEGORYPATTERN=SplitCategory\n")
write("category-memo.csvmap", "DATE=Date\nNAME=Description\nMEMO=Category\nAMOUNT=Amount\nSPLITCOUNT=0\n"
      "HASHEADER=1\nSTARTLINE=1\nFIELDSEPARATOR=,\nSPLITAMOUNTPATTERN=Split\n"
      "SPLITCATEGORYPATTERN=SplitCategory\n")
