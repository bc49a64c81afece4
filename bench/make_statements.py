#!/usr/bin/python3
"""Writes the generated statements of the end-to-end benchmark.

Usage: make_statements.py FOLDER
       make_statements.py KIND COUNT FILE
The first form writes statement-100k.csv (100,000 rows), statement-1m.csv (1,000,000 rows)
and statement-100k.ofx (100,000 transactions, OFX 1.02 SGML) into FOLDER. The second writes
one statement of COUNT transactions as FILE; KIND is "csv" (payee and memo columns),
"ofx" (one element a line) or "ofx-one-line" (the whole file on one line, as some banks
send it). The content is deterministic: the same files on every run. KIND may also be "bank" (the
Date, Description, Amount, Balance, Reference columns of the first form), "xlsx" (those
columns as a workbook: dates and amounts as numbers with their formats, descriptions as
shared strings), "xlsx-unique" (the same with the row's number in each description, one
shared string a row, as the bank's own CSV has them) or "pdf-two-line" (a printed statement,
each description on two lines, 37 rows a page).
"""

import os
import sys
import zipfile

PAYEES = [
    "POS PURCHASE COFFEE SHOP", "ACH DEPOSIT PAYROLL ACME CORP", "CHECK 1042",
    "ONLINE TRANSFER TO SAVINGS", "DEBIT CARD PURCHASE GROCERY MARKET", "ATM WITHDRAWAL MAIN ST",
    "VISA DEBIT PURCHASE 12/15 STARBUCKS #123 SEATTLE WA", "DIRECT DEBIT ELECTRIC COMPANY",
]


def rows(count):
    balance = 100000000
    for i in range(count):
        month = 1 + (i // 8400) % 12
        day = 1 + (i // 300) % 28
        cents = (1 if i % 7 == 0 else -1) * (100 + (i * 7919) % 250000)
        balance += cents
        payee = PAYEES[i % len(PAYEES)]
        yield i, month, day, cents, balance, payee


def money(cents):
    sign = "-" if cents < 0 else ""
    cents = abs(cents)
    return "%s%d.%02d" % (sign, cents // 100, cents % 100)


def write_csv(path, count):
    with open(path, "w", newline="") as f:
        f.write("Date,Description,Amount,Balance,Reference\r\n")
        for i, month, day, cents, balance, payee in rows(count):
            f.write("%02d/%02d/2019,%s %d,%s,%s,REF%d\r\n"
                    % (month, day, payee, 100000 + i, money(cents), money(balance), 10000000 + i))


def write_ofx(path, count):
    with open(path, "w", newline="") as f:
        f.write("OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\n"
                "CHARSET:1252\r\nCOMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n")
        f.write("<OFX>\r\n<SIGNONMSGSRSV1>\r\n<SONRS>\r\n<STATUS>\r\n<CODE>0\r\n<SEVERITY>INFO\r\n</STATUS>\r\n"
                "<DTSERVER>20191231120000\r\n<LANGUAGE>ENG\r\n</SONRS>\r\n</SIGNONMSGSRSV1>\r\n"
                "<BANKMSGSRSV1>\r\n<STMTTRNRS>\r\n<TRNUID>1\r\n<STATUS>\r\n<CODE>0\r\n<SEVERITY>INFO\r\n"
                "</STATUS>\r\n<STMTRS>\r\n<CURDEF>USD\r\n<BANKACCTFROM>\r\n<BANKID>121000248\r\n"
                "<ACCTID>123456789\r\n<ACCTTYPE>CHECKING\r\n</BANKACCTFROM>\r\n<BANKTRANLIST>\r\n"
                "<DTSTART>20190101\r\n<DTEND>20191231\r\n")
        for i, month, day, cents, balance, payee in rows(count):
            f.write("<STMTTRN>\r\n<TRNTYPE>%s\r\n<DTPOSTED>2019%02d%02d120000.000[-5:EST]\r\n"
                    "<TRNAMT>%s\r\n<FITID>%d\r\n<NAME>%s\r\n<MEMO>%s %d\r\n</STMTTRN>\r\n"
                    % ("CREDIT" if cents > 0 else "DEBIT", month, day, money(cents), 20190000000 + i,
                       payee[:32], payee, 100000 + i))
        f.write("</BANKTRANLIST>\r\n<LEDGERBAL>\r\n<BALAMT>1000.00\r\n<DTASOF>20191231\r\n</LEDGERBAL>\r\n"
                "</STMTRS>\r\n</STMTTRNRS>\r\n</BANKMSGSRSV1>\r\n</OFX>\r\n")


MEMOS = ["CARD 4417", "REF 20190115", "ONLINE", "STORE 0042 SEATTLE WA", "", "INV 55120", "RECURRING", "WEB"]


def write_payee_memo_csv(path, count):
    with open(path, "w", newline="") as f:
        f.write("Date,Payee,Memo,Amount,Balance\r\n")
        for i, month, day, cents, balance, payee in rows(count):
            f.write("%02d/%02d/2019,%s %d,%s,%s,%s\r\n"
                    % (month, day, payee[:24], i % 977, MEMOS[i % len(MEMOS)], money(cents), money(balance)))


def write_compact_ofx(path, count, end):
    """Short elements, as a bank that sends the file on one line writes them."""
    with open(path, "w", newline="") as f:
        f.write("OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\n"
                "CHARSET:1252\r\nCOMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n")
        head = ["<OFX>", "<SIGNONMSGSRSV1>", "<SONRS>", "<STATUS>", "<CODE>0", "<SEVERITY>INFO", "</STATUS>",
                "<DTSERVER>20191231120000", "<LANGUAGE>ENG", "</SONRS>", "</SIGNONMSGSRSV1>", "<BANKMSGSRSV1>",
                "<STMTTRNRS>", "<TRNUID>1", "<STATUS>", "<CODE>0", "<SEVERITY>INFO", "</STATUS>", "<STMTRS>",
                "<CURDEF>USD", "<BANKACCTFROM>", "<BANKID>121000248", "<ACCTID>123456789",
                "<ACCTTYPE>CHECKING", "</BANKACCTFROM>", "<BANKTRANLIST>", "<DTSTART>20190101",
                "<DTEND>20191231"]
        f.write(end.join(head) + end)
        for i, month, day, cents, balance, payee in rows(count):
            memo = MEMOS[i % len(MEMOS)] if i % 4 == 0 else ""
            f.write(end.join(["<STMTTRN>", "<TRNTYPE>" + ("CREDIT" if cents > 0 else "DEBIT"),
                              "<DTPOSTED>2019%02d%02d" % (month, day), "<TRNAMT>" + money(cents),
                              "<FITID>%d" % i, "<NAME>%s %d" % (payee[:10].rstrip(), i % 977)]
                             + (["<MEMO>" + memo] if memo else []) + ["</STMTTRN>"]) + end)
        tail = ["</BANKTRANLIST>", "<LEDGERBAL>", "<BALAMT>1000.00", "<DTASOF>20191231", "</LEDGERBAL>",
                "</STMTRS>", "</STMTTRNRS>", "</BANKMSGSRSV1>", "</OFX>"]
        f.write(end.join(tail) + "\r\n")


def xml_text(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def write_xlsx(path, count, unique=False):
    """unique: each row's description is a string of its own ("POS PURCHASE COFFEE SHOP 100042"), as
    a spreadsheet program saves a bank's download: one shared string a row."""
    main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
    office = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
    package = "http://schemas.openxmlformats.org/package/2006/relationships"
    kind = "application/vnd.openxmlformats-officedocument.spreadsheetml."
    strings = ["Date", "Description", "Amount", "Balance", "Reference"]
    first = len(strings)
    strings += ["%s %d" % (PAYEES[i % len(PAYEES)], 100000 + i) for i in range(count)] if unique else PAYEES
    def part(name):
        # A fixed time stamp: the same bytes on every run.
        info = zipfile.ZipInfo(name, date_time=(2019, 1, 1, 0, 0, 0))
        info.compress_type = zipfile.ZIP_DEFLATED
        return info

    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr(part("[Content_Types].xml"),
                   '<?xml version="1.0" encoding="UTF-8"?>\n<Types xmlns="http://schemas.openxmlformats.org/'
                   'package/2006/content-types"><Default Extension="rels" ContentType="application/'
                   'vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" '
                   'ContentType="application/xml"/><Override PartName="/xl/workbook.xml" ContentType="'
                   + kind + 'sheet.main+xml"/><Override PartName="/xl/worksheets/sheet1.xml" ContentType="'
                   + kind + 'worksheet+xml"/><Override PartName="/xl/sharedStrings.xml" ContentType="'
                   + kind + 'sharedStrings+xml"/><Override PartName="/xl/styles.xml" ContentType="'
                   + kind + 'styles+xml"/></Types>')
        z.writestr(part("_rels/.rels"), '<?xml version="1.0" encoding="UTF-8"?>\n<Relationships xmlns="' + package
                   + '"><Relationship Id="rId1" Type="' + office + '/officeDocument" '
                   'Target="xl/workbook.xml"/></Relationships>')
        z.writestr(part("xl/workbook.xml"), '<?xml version="1.0" encoding="UTF-8"?>\n<workbook xmlns="' + main
                   + '" xmlns:r="' + office + '"><sheets><sheet name="Statement" sheetId="1" r:id="rId1"/>'
                   '</sheets></workbook>')
        z.writestr(part("xl/_rels/workbook.xml.rels"), '<?xml version="1.0" encoding="UTF-8"?>\n<Relationships '
                   'xmlns="' + package + '"><Relationship Id="rId1" Type="' + office + '/worksheet" '
                   'Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="' + office
                   + '/sharedStrings" Target="sharedStrings.xml"/><Relationship Id="rId3" Type="' + office
                   + '/styles" Target="styles.xml"/></Relationships>')
        z.writestr(part("xl/styles.xml"), '<?xml version="1.0" encoding="UTF-8"?>\n<styleSheet xmlns="' + main
                   + '"><numFmts count="1"><numFmt numFmtId="164" formatCode="mm/dd/yyyy"/></numFmts>'
                   '<fonts count="1"><font><sz val="11"/><name val="Calibri"/></font></fonts><fills count="1">'
                   '<fill><patternFill patternType="none"/></fill></fills><borders count="1"><border/>'
                   '</borders><cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/>'
                   '</cellStyleXfs><cellXfs count="3"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" '
                   'xfId="0"/><xf numFmtId="164" fontId="0" fillId="0" borderId="0" xfId="0" '
                   'applyNumberFormat="1"/><xf numFmtId="4" fontId="0" fillId="0" borderId="0" xfId="0" '
                   'applyNumberFormat="1"/></cellXfs></styleSheet>')
        with z.open(part("xl/sharedStrings.xml"), "w", force_zip64=True) as sst:
            sst.write(('<?xml version="1.0" encoding="UTF-8"?>\n<sst xmlns="' + main
                       + '" count="%d" uniqueCount="%d">' % (5 + count if unique else len(strings), len(strings))).encode())
            for s in strings:
                sst.write(("<si><t>%s</t></si>" % xml_text(s)).encode())
            sst.write(b"</sst>")
        with z.open(part("xl/worksheets/sheet1.xml"), "w", force_zip64=True) as sheet:
            sheet.write(('<?xml version="1.0" encoding="UTF-8"?>\n<worksheet xmlns="' + main
                         + '"><sheetData><row r="1">' + "".join(
                             '<c r="%s1" t="s"><v>%d</v></c>' % (c, n) for n, c in enumerate("ABCDE"))
                         + "</row>").encode())
            # 2019-01-01 is day 43466 of the workbook calendar.
            for i, month, day, cents, balance, payee in rows(count):
                r = i + 2
                serial = 43466 + (month - 1) * 28 + day - 1
                sheet.write(('<row r="%d"><c r="A%d" s="1"><v>%d</v></c><c r="B%d" t="s"><v>%d</v></c>'
                             '<c r="C%d" s="2"><v>%s</v></c><c r="D%d" s="2"><v>%s</v></c>'
                             '<c r="E%d"><v>%d</v></c></row>'
                             % (r, r, serial, r, first + (i if unique else PAYEES.index(payee)), r, money(cents),
                                r, money(balance),
                                r, 10000000 + i)).encode())
            sheet.write(b"</sheetData></worksheet>")


FIRST_LINES = ["CARD PURCHASE HARDWARE STORE", "ACH CREDIT ACME INC", "ONLINE PAYMENT TO", "POS PURCHASE GROCERY MARKET",
               "DIRECT DEBIT ELECTRIC COMPANY", "ATM WITHDRAWAL", "BILL PAYMENT CITY GAS", "TRANSFER FROM SAVINGS"]
SECOND_LINES = ["SPRINGFIELD IL", "PAYROLL REF", "CITY WATER DEPARTMENT", "STORE", "ACCOUNT", "MAIN ST BRANCH",
                "UTILITY REF", "ONLINE BANKING"]


def write_two_line_pdf(path, count, per_page=37):
    """A printed statement as banks lay them out: a heading on every page, Date, Description,
    Amount and Balance columns, each description on two lines (the second under the first),
    amounts with thousands separators; per_page rows a page (1,090 rows take 30 pages)."""
    from reportlab import rl_config
    from reportlab.lib.pagesizes import letter
    from reportlab.pdfgen import canvas
    rl_config.invariant = 1
    c = canvas.Canvas(path, pagesize=letter)
    pages = (count + per_page - 1) // per_page
    balance = 25000.0
    grouped = lambda v: "{:,.2f}".format(v)
    for page in range(pages):
        c.setFont("Helvetica-Bold", 12)
        c.drawString(72, 750, "EXAMPLE SAVINGS BANK")
        c.setFont("Helvetica", 8)
        c.drawString(72, 736, "Checking Account Statement  Statement period 01/01/2019 to 12/31/2019")
        c.drawRightString(540, 736, "Page %d of %d" % (page + 1, pages))
        y = 712
        c.setFont("Helvetica-Bold", 8)
        c.drawString(72, y, "Date")
        c.drawString(130, y, "Description")
        c.drawRightString(460, y, "Amount")
        c.drawRightString(540, y, "Balance")
        c.setFont("Helvetica", 8)
        for i in range(page * per_page, min(count, (page + 1) * per_page)):
            y -= 17
            month, day = 1 + (i * 12) // count, 1 + (i * 7) % 28
            amount = ((1 if i % 7 == 0 else -1) * (100 + (i * 7919) % 250000)) / 100.0
            balance += amount
            c.drawString(72, y, "%02d/%02d/2019" % (month, day))
            c.drawString(130, y, "%s %d" % (FIRST_LINES[i % len(FIRST_LINES)], 4000 + i))
            c.drawRightString(460, y, grouped(amount))
            c.drawRightString(540, y, grouped(balance))
            c.drawString(130, y - 8, "%s %d" % (SECOND_LINES[i % len(SECOND_LINES)], 90000 + i * 13))
        c.showPage()
    c.save()


def main():
    if len(sys.argv) == 4:
        kind, count, path = sys.argv[1], int(sys.argv[2]), sys.argv[3]
        if kind == "csv":
            write_payee_memo_csv(path, count)
        elif kind == "bank":
            write_csv(path, count)
        elif kind == "xlsx":
            write_xlsx(path, count)
        elif kind == "xlsx-unique":
            write_xlsx(path, count, unique=True)
        elif kind == "ofx":
            write_compact_ofx(path, count, "\r\n")
        elif kind == "ofx-one-line":
            write_compact_ofx(path, count, "")
        elif kind == "pdf-two-line":
            write_two_line_pdf(path, count)
        else:
            sys.exit("unknown kind: " + kind)
        return
    if len(sys.argv) != 2:
        sys.exit("usage: make_statements.py FOLDER | make_statements.py KIND COUNT FILE")
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    write_csv(os.path.join(folder, "statement-100k.csv"), 100000)
    write_csv(os.path.join(folder, "statement-1m.csv"), 1000000)
    write_ofx(os.path.join(folder, "statement-100k.ofx"), 100000)


if __name__ == "__main__":
    main()
