#!/usr/bin/python3
"""Makes the statement PDFs of the whole-road tests, each with its expected transactions.

Run with Debian's interpreter (it has reportlab):  /usr/bin/python3 make_statements.py [folder]
(the Polish and Cyrillic statements also need fonts-dejavu-core, and icu-devtools' uconv for
the names as the Western code page writes them)
or  make_statements.py --ruled-pages N FILE  for one ruled statement of N pages (45 rows each).
Every statement NAME.pdf gets NAME.expected beside it: a line "#type CHECKING" or "#type
CREDITCARD", a line "#balance X" with the closing balance the statement prints ("-" when it
prints none), then one line per transaction in the order of the statement, tab-separated:
"YYYY-MM-DD", the amount with money out negative, the payee name and the memo.
Deterministic: fixed texts and reportlab's invariant mode (no time stamps or random ids).
"""
import datetime
import os
import subprocess
import sys

from reportlab.lib.pagesizes import landscape, letter
from reportlab.pdfgen import canvas
from reportlab.pdfbase import pdfmetrics
from reportlab.pdfbase.ttfonts import TTFont
from reportlab import rl_config

rl_config.invariant = 1

FONT = "Helvetica"
BOLD = "Helvetica-Bold"
SIZE = 9
LINE = 14


def new_canvas(path):
    c = canvas.Canvas(path, pagesize=letter, pageCompression=0)
    c.setAuthor("Tallyvane tests")
    c.setTitle(os.path.basename(path))
    return c


def money(v):
    return "{:,.2f}".format(v)


# The payee name the converter's clean-up makes of a memo, where it is not the memo cut to
# 32 characters (numbers, "TO", "CARD PURCHASE" and similar words are left out of a name).
NAMES = {
    "ONLINE TRANSFER TO SAVINGS": "SAVINGS",
    "CUSTOMER PAYMENT 1001": "CUSTOMER PAYMENT",
    "CUSTOMER PAYMENT 1002": "CUSTOMER PAYMENT",
    "Check #2041": "Check", "Check #2042": "Check", "Check #2044": "Check",
    "CARD PURCHASE HARDWARE STORE 441 SPRINGFIELD": "HARDWARE STORE SPRINGFIELD",
    "ACH CREDIT ACME INC PAYROLL REF 99812": "ACME INC PAYROLL",
    "ONLINE PAYMENT TO CITY WATER DEPARTMENT": "ONLINE CITY WATER DEPARTMENT",
    "POS PURCHASE CORNER HARDWARE SPRINGFIELD IL": "CORNER HARDWARE SPRINGFIELD IL",
    "DIRECT DEPOSIT ACME PAYROLL": "ACME PAYROLL",
    "BILL PAYMENT CITY GAS UTILITY": "CITY GAS UTILITY",
    "DEPOSIT BRANCH": "BRANCH",
    "CARD PURCHASE BOOKSHOP": "BOOKSHOP",
    "OFFICE SUPPLIES R1001": "OFFICE SUPPLIES",
    "CLIENT PAYMENT R1002": "CLIENT PAYMENT",
    "INTERNET SERVICE R1003": "INTERNET SERVICE",
}


def write_expected(path, rows, kind="CHECKING", balance=None):
    with open(path, "w") as f:
        f.write("#type %s\n" % kind)
        f.write("#balance %s\n" % ("-" if balance is None else "%.2f" % balance))
        for date, amount, memo in rows:
            written = latin(memo) if any(ord(ch) > 127 for ch in memo) else memo
            name = NAMES.get(memo, written[:32].rstrip())
            f.write("%s\t%.2f\t%s\t%s\n" % (date, amount, name, written))


def bank_heading(c, name, lines, top=740):
    c.setFont(BOLD, 12)
    c.drawString(72, top, name)
    c.setFont(FONT, SIZE)
    for k, text in enumerate(lines):
        c.drawString(72, top - 16 - k * LINE, text)


def withdrawals_deposits(path):
    """Date, Description, Withdrawals, Deposits, Balance in one table."""
    rows = [("01/02/2025", "OPENING DEPOSIT", None, 1500.00),
            ("01/03/2025", "COFFEE SHOP", 4.75, None),
            ("01/06/2025", "GROCERY MARKET", 82.19, None),
            ("01/10/2025", "PAYROLL ACME INC", None, 2250.00),
            ("01/14/2025", "ELECTRIC COMPANY", 131.40, None),
            ("01/22/2025", "ONLINE TRANSFER TO SAVINGS", 500.00, None),
            ("01/28/2025", "INTEREST PAID", None, 0.42)]
    c = new_canvas(path)
    bank_heading(c, "FIRST EXAMPLE BANK", ["Checking Account Statement", "Account number 000123456",
                                           "Statement period 01/01/2025 to 01/31/2025"])
    c.setFont(BOLD, SIZE)
    y = 640
    c.drawString(72, y, "Date")
    c.drawString(140, y, "Description")
    c.drawRightString(380, y, "Withdrawals")
    c.drawRightString(460, y, "Deposits")
    c.drawRightString(540, y, "Balance")
    c.setFont(FONT, SIZE)
    balance, expected = 0.0, []
    for date, text, out, inn in rows:
        y -= LINE
        c.drawString(72, y, date)
        c.drawString(140, y, text)
        if out is not None:
            c.drawRightString(380, y, money(out))
            balance -= out
            expected.append((iso(date), -out, text))
        if inn is not None:
            c.drawRightString(460, y, money(inn))
            balance += inn
            expected.append((iso(date), inn, text))
        c.drawRightString(540, y, money(balance))
    c.showPage()
    c.save()
    return expected


def iso(mdy):
    m, d, y = mdy.split("/")
    return "%s-%s-%s" % (y, m, d)


def sections(path):
    """Separate DEPOSITS and CHECKS sections, each under its own header."""
    c = new_canvas(path)
    bank_heading(c, "SECOND EXAMPLE BANK", ["Business Checking", "Statement period 03/01/2025 to 03/31/2025"])
    expected = []
    y = 660
    c.setFont(BOLD, 11)
    c.drawString(72, y, "DEPOSITS")
    y -= 18
    c.setFont(BOLD, SIZE)
    c.drawString(72, y, "Date")
    c.drawString(140, y, "Description")
    c.drawRightString(540, y, "Amount")
    c.setFont(FONT, SIZE)
    for date, text, amount in [("03/03/2025", "CUSTOMER PAYMENT 1001", 1200.00),
                               ("03/12/2025", "CUSTOMER PAYMENT 1002", 845.50),
                               ("03/25/2025", "CASH DEPOSIT", 300.00)]:
        y -= LINE
        c.drawString(72, y, date)
        c.drawString(140, y, text)
        c.drawRightString(540, y, money(amount))
        expected.append((iso(date), amount, text))
    y -= 36
    c.setFont(BOLD, 11)
    c.drawString(72, y, "CHECKS")
    y -= 18
    c.setFont(BOLD, SIZE)
    c.drawString(72, y, "Date")
    c.drawString(140, y, "Check Number")
    c.drawRightString(540, y, "Amount")
    c.setFont(FONT, SIZE)
    for date, number, amount in [("03/05/2025", "2041", 250.00), ("03/17/2025", "2042", 76.30),
                                 ("03/28/2025", "2044", 1010.00)]:
        y -= LINE
        c.drawString(72, y, date)
        c.drawString(140, y, number)
        c.drawRightString(540, y, money(amount))
        expected.append((iso(date), -amount, "Check #" + number))
    c.showPage()
    c.save()
    return expected


def card_cr(path):
    """A card statement whose payments and refunds carry CR after the amount."""
    c = new_canvas(path)
    bank_heading(c, "EXAMPLE CARD SERVICES", ["Example Rewards MASTERCARD", "Statement period 05/01/2025 to 05/31/2025"])
    expected = []
    y = 640
    c.setFont(BOLD, SIZE)
    c.drawString(72, y, "Date")
    c.drawString(140, y, "Description")
    c.drawRightString(520, y, "Amount")
    c.setFont(FONT, SIZE)
    for date, text, amount, cr in [("05/02/2025", "BOOK STORE", 23.10, False),
                                   ("05/05/2025", "PAYMENT THANK YOU", 400.00, True),
                                   ("05/09/2025", "FUEL STATION 12", 45.67, False),
                                   ("05/15/2025", "RETURNED ITEM REFUND", 19.99, True),
                                   ("05/21/2025", "RESTAURANT", 62.40, False)]:
        y -= LINE
        c.drawString(72, y, date)
        c.drawString(140, y, text)
        c.drawRightString(520, y, money(amount))
        if cr:
            c.drawString(524, y, "CR")
        expected.append((iso(date), amount if cr else -amount, text))
    c.showPage()
    c.save()
    return expected


def december_january(path):
    """A period from December to January whose rows print no year."""
    c = new_canvas(path)
    bank_heading(c, "THIRD EXAMPLE BANK", ["Checking Account Statement",
                                           "Statement period December 15, 2024 to January 14, 2025"])
    expected = []
    y = 650
    c.setFont(BOLD, SIZE)
    c.drawString(72, y, "Date")
    c.drawString(140, y, "Description")
    c.drawRightString(380, y, "Withdrawals")
    c.drawRightString(460, y, "Deposits")
    c.drawRightString(540, y, "Balance")
    c.setFont(FONT, SIZE)
    balance = 1000.0
    for date, text, out, inn, year in [("12/16", "HOLIDAY MARKET", 56.20, None, 2024),
                                       ("12/24", "TOY SHOP", 120.00, None, 2024),
                                       ("12/31", "PAYROLL ACME INC", None, 1800.00, 2024),
                                       ("01/03", "PHARMACY", 18.45, None, 2025),
                                       ("01/10", "RENT", 950.00, None, 2025)]:
        y -= LINE
        c.drawString(72, y, date)
        c.drawString(140, y, text)
        m, d = date.split("/")
        if out is not None:
            c.drawRightString(380, y, money(out))
            balance -= out
            expected.append(("%d-%s-%s" % (year, m, d), -out, text))
        else:
            c.drawRightString(460, y, money(inn))
            balance += inn
            expected.append(("%d-%s-%s" % (year, m, d), inn, text))
        c.drawRightString(540, y, money(balance))
    c.showPage()
    c.save()
    return expected


def two_line_descriptions(path):
    """Descriptions that wrap onto a second line under the first."""
    c = new_canvas(path)
    bank_heading(c, "FOURTH EXAMPLE BANK", ["Checking Account Statement", "Statement period 07/01/2025 to 07/31/2025"])
    expected = []
    y = 650
    c.setFont(BOLD, SIZE)
    c.drawString(72, y, "Date")
    c.drawString(140, y, "Description")
    c.drawRightString(460, y, "Amount")
    c.drawRightString(540, y, "Balance")
    c.setFont(FONT, SIZE)
    balance = 3000.0
    for date, first, second, amount in [("07/02/2025", "CARD PURCHASE HARDWARE", "STORE 441 SPRINGFIELD", -64.10),
                                        ("07/08/2025", "ACH CREDIT ACME INC", "PAYROLL REF 99812", 2100.00),
                                        ("07/15/2025", "ONLINE PAYMENT TO", "CITY WATER DEPARTMENT", -88.00),
                                        ("07/22/2025", "ATM WITHDRAWAL", None, -200.00)]:
        y -= LINE
        balance += amount
        c.drawString(72, y, date)
        c.drawString(140, y, first)
        c.drawRightString(460, y, money(amount))
        c.drawRightString(540, y, money(balance))
        if second:
            y -= LINE - 3
            c.drawString(140, y, second)
        expected.append((iso(date), amount, first + (" " + second if second else "")))
    c.showPage()
    c.save()
    return expected


def multi_page(path):
    """One table over three pages, the header printed again at the top of each page."""
    c = new_canvas(path)
    expected = []
    balance = 5000.0
    day = 1
    for page in range(3):
        if page == 0:
            bank_heading(c, "FIFTH EXAMPLE BANK", ["Checking Account Statement",
                                                   "Statement period 09/01/2025 to 09/30/2025"])
        c.setFont(FONT, SIZE)
        c.drawRightString(540, 760, "Page %d of 3" % (page + 1))
        y = 650 if page == 0 else 720
        c.setFont(BOLD, SIZE)
        c.drawString(72, y, "Date")
        c.drawString(140, y, "Description")
        c.drawRightString(460, y, "Amount")
        c.drawRightString(540, y, "Balance")
        c.setFont(FONT, SIZE)
        for r in range(8):
            amount = -(10 + page * 10 + r * 1.25)
            balance += amount
            date = "09/%02d/2025" % day
            y -= LINE
            c.drawString(72, y, date)
            c.drawString(140, y, "PURCHASE %d-%d" % (page + 1, r + 1))
            NAMES["PURCHASE %d-%d" % (page + 1, r + 1)] = "%d-%d" % (page + 1, r + 1)
            c.drawRightString(460, y, money(amount))
            c.drawRightString(540, y, money(balance))
            expected.append((iso(date), round(amount, 2), "PURCHASE %d-%d" % (page + 1, r + 1)))
            day += 1
        c.showPage()
    c.save()
    return expected


def no_header(path):
    """Rows with a date, a description and an amount under no line of column titles."""
    c = new_canvas(path)
    bank_heading(c, "SIXTH EXAMPLE BANK", ["Savings account activity"])
    expected = []
    y = 660
    c.setFont(FONT, SIZE)
    for date, text, amount in [("10/03/2025", "TRANSFER FROM CHECKING", 250.00),
                               ("10/11/2025", "WITHDRAWAL BRANCH 12", -40.00),
                               ("10/19/2025", "TRANSFER FROM CHECKING", 125.00),
                               ("10/31/2025", "INTEREST", 1.17)]:
        y -= LINE
        c.drawString(72, y, date)
        c.drawString(140, y, text)
        c.drawRightString(460, y, money(amount))
        expected.append((iso(date), amount, text))
    c.showPage()
    c.save()
    return expected


def rotated(path):
    """A statement page stored sideways and turned upright by /Rotate 90."""
    w, h = letter
    c = new_canvas(path)
    c.setPageRotation(90)
    c.saveState()
    # Content drawn in the displayed frame, mapped back onto the stored page.
    c.transform(0, 1, -1, 0, w, 0)
    expected = []
    c.setFont(BOLD, 12)
    c.drawString(72, 560, "SEVENTH EXAMPLE BANK")
    c.setFont(FONT, SIZE)
    c.drawString(72, 544, "Statement period 11/01/2025 to 11/30/2025")
    y = 500
    c.setFont(BOLD, SIZE)
    c.drawString(72, y, "Date")
    c.drawString(160, y, "Description")
    c.drawRightString(520, y, "Amount")
    c.drawRightString(640, y, "Balance")
    c.setFont(FONT, SIZE)
    balance = 800.0
    for date, text, amount in [("11/04/2025", "COFFEE SHOP", -3.80), ("11/12/2025", "REFUND ONLINE STORE", 24.99),
                               ("11/20/2025", "GAS UTILITY", -71.25)]:
        y -= LINE
        balance += amount
        c.drawString(72, y, date)
        c.drawString(160, y, text)
        c.drawRightString(520, y, money(amount))
        c.drawRightString(640, y, money(balance))
        expected.append((iso(date), amount, text))
    c.restoreState()
    c.showPage()
    c.save()
    return expected


# --- Layouts drawn from a list of columns and rows -------------------------------------
#
# A column is (title, x, align) with align "l" (text starts at x) or "r" (text ends at x). A
# row is a list of cell texts (None for an empty cell); a row whose first cell is None and
# that holds only a description continues the description above it (a wrapped line).


def draw_row(c, y, columns, cells, font=None):
    c.setFont(font or FONT, SIZE)
    for (title, x, align), cell in zip(columns, cells):
        if cell is None:
            continue
        if align == "r":
            c.drawRightString(x, y, cell)
        else:
            c.drawString(x, y, cell)


def draw_balance_rows(c, y, columns, data, bal):
    """Draws (date, text, amount) rows one pitch apart with the running balance; returns the last y."""
    for d, t, a in data:
        bal += a
        y -= LINE
        draw_row(c, y, columns, [d, t, money(a), money(bal)])
    return y


def draw_header(c, y, columns):
    draw_row(c, y, columns, [t for t, _, _ in columns], BOLD)


def lines_at(c, y, texts, x=72, pitch=LINE):
    c.setFont(FONT, SIZE)
    for k, text in enumerate(texts):
        c.drawString(x, y - k * pitch, text)
    return y - len(texts) * pitch


def simple_statement(path, title, heading, columns, rows, footer=(), pagesize=letter, pitch=LINE,
                     top=640, wrap_pitch=None, unicode=False):
    """One page: a heading, one table and a few lines under it."""
    global FONT, BOLD
    if unicode:
        with_unicode_fonts(lambda: simple_statement(path, title, heading, columns, rows, footer, pagesize, pitch,
                                                    top, wrap_pitch))
        return
    c = canvas.Canvas(path, pagesize=pagesize, pageCompression=0)
    c.setAuthor("Tallyvane tests")
    c.setTitle(os.path.basename(path))
    bank_heading(c, title, heading, top=pagesize[1] - 52)
    y = top if pagesize == letter else pagesize[1] - 140
    draw_header(c, y, columns)
    for cells in rows:
        wrapped = cells[0] is None and sum(1 for v in cells if v is not None) == 1
        y -= (wrap_pitch or pitch - 3) if wrapped else pitch
        draw_row(c, y, columns, cells)
    y -= 2 * pitch
    lines_at(c, y, list(footer))
    c.showPage()
    c.save()


def de_money(v):
    """German amounts: 1.234,56 and -1.234,56."""
    t = "{:,.2f}".format(abs(v)).replace(",", "X").replace(".", ",").replace("X", ".")
    return ("-" if v < 0 else "") + t


def fr_money(v):
    """French amounts: thousands with a blank, decimal comma."""
    t = "{:,.2f}".format(abs(v)).replace(",", " ").replace(".", ",")
    return ("-" if v < 0 else "") + t


def german_giro(path):
    """German current account: Datum | Wert | Buchungstext | Betrag EUR, dates 31.01.2024."""
    cols = [("Datum", 72, "l"), ("Wert", 130, "l"), ("Buchungstext", 190, "l"), ("Betrag EUR", 520, "r")]
    data = [("02.01.2024", "02.01.2024", "Lastschrift Stadtwerke Strom", -1234.56),
            ("05.01.2024", "04.01.2024", "Gehalt Beispiel GmbH", 2500.00),
            ("15.01.2024", "16.01.2024", "Kartenzahlung Baeckerei Korn", -12.40),
            ("31.01.2024", "31.01.2024", "Dauerauftrag Miete", -850.00)]
    rows = [[d, w, t, de_money(a)] for d, w, t, a in data]
    simple_statement(path, "BEISPIEL SPARKASSE", ["Kontoauszug Girokonto", "Zeitraum 01.01.2024 - 31.01.2024",
                                                  "Alter Kontostand 1.000,00"],
                     cols, rows, ["Neuer Kontostand 1.403,04"])
    return [("%s-%s-%s" % (d[6:], d[3:5], d[:2]), a, t) for d, w, t, a in data], "CHECKING", 1403.04


def french_releve(path):
    """French statement: Date | Libellé | Débit | Crédit, amounts 1 234,56."""
    cols = [("Date", 72, "l"), ("Libellé", 140, "l"), ("Débit", 440, "r"), ("Crédit", 520, "r")]
    data = [("04/03/2024", "Prelevement Electricite", 1234.56, None),
            ("08/03/2024", "Virement Salaire", None, 2100.00),
            ("19/03/2024", "Carte Boulangerie", 8.90, None)]
    rows = [[d, t, fr_money(o) if o else None, fr_money(i) if i else None] for d, t, o, i in data]
    simple_statement(path, "BANQUE EXEMPLE", ["Relevé de compte courant", "Période du 01/03/2024 au 31/03/2024"],
                     cols, rows, ["Nouveau solde 2 356,54"])
    return [("%s-%s-%s" % (d[6:], d[3:5], d[:2]), -o if o else i, t) for d, t, o, i in data], "CHECKING", 2356.54


def spanish_extracto(path):
    """Spanish statement: Fecha | Concepto | Importe | Saldo, signed amounts."""
    cols = [("Fecha", 72, "l"), ("Concepto", 140, "l"), ("Importe", 440, "r"), ("Saldo", 520, "r")]
    data = [("03/04/2024", "Recibo Agua Municipal", -45.30, 1954.70),
            ("10/04/2024", "Transferencia Recibida", 1200.00, 3154.70),
            ("22/04/2024", "Compra Supermercado", -87.15, 3067.55)]
    rows = [[d, t, de_money(a), de_money(b)] for d, t, a, b in data]
    simple_statement(path, "BANCO EJEMPLO", ["Extracto de cuenta corriente", "Saldo anterior 2.000,00"],
                     cols, rows, ["Saldo final 3.067,55"])
    return [("%s-%s-%s" % (d[6:], d[3:5], d[:2]), a, t) for d, t, a, b in data], "CHECKING", 3067.55


def dutch_afschrift(path):
    """Dutch statement: Datum | Omschrijving | Bedrag, dates 12-05-2024."""
    cols = [("Datum", 72, "l"), ("Omschrijving", 150, "l"), ("Bedrag", 520, "r")]
    data = [("02-05-2024", "Betaling Albert Markt", -12.50),
            ("13-05-2024", "Salaris Voorbeeld BV", 1800.00),
            ("27-05-2024", "Huur Woning", -725.00)]
    rows = [[d, t, de_money(a)] for d, t, a in data]
    simple_statement(path, "VOORBEELD BANK", ["Rekeningafschrift betaalrekening", "Periode 01-05-2024 tot 31-05-2024"],
                     cols, rows, ["Nieuw saldo 1.562,50"])
    return [("%s-%s-%s" % (d[6:], d[3:5], d[:2]), a, t) for d, t, a in data], "CHECKING", 1562.50


# Letters outside Latin-1 (Polish, Cyrillic) need an embedded font: Debian's DejaVu Sans
# (fonts-dejavu-core), subset into the file.
DEJAVU = "/usr/share/fonts/truetype/dejavu/"


def with_unicode_fonts(draw):
    global FONT, BOLD
    if "DejaVuSans" not in pdfmetrics.getRegisteredFontNames():
        pdfmetrics.registerFont(TTFont("DejaVuSans", DEJAVU + "DejaVuSans.ttf"))
        pdfmetrics.registerFont(TTFont("DejaVuSans-Bold", DEJAVU + "DejaVuSans-Bold.ttf"))
    saved = FONT, BOLD
    FONT, BOLD = "DejaVuSans", "DejaVuSans-Bold"
    try:
        draw()
    finally:
        FONT, BOLD = saved


def latin(text):
    """A text as a QBO file in the Western code page holds it: letters in Latin, accents off
    (ICU's own uconv, independent of the converter)."""
    return subprocess.run(["uconv", "-x", "Any-Latin; Latin-ASCII"], input=text, capture_output=True,
                          text=True, check=True).stdout


def pl_money(v):
    """Polish and Russian amounts: thousands with a blank, decimal comma."""
    return fr_money(v)


def dmy_iso(d):
    return "%s-%s-%s" % (d[6:], d[3:5], d[:2])


def italian_estratto(path):
    """Italian statement: Data | Valuta | Descrizione | Dare | Avere, dates 31/01/2024."""
    cols = [("Data", 72, "l"), ("Valuta", 130, "l"), ("Descrizione", 190, "l"), ("Dare", 440, "r"),
            ("Avere", 520, "r")]
    data = [("03/06/2024", "03/06/2024", "Utenza Bolletta Luce", 1234.56, None),
            ("10/06/2024", "10/06/2024", "Bonifico Stipendio", None, 2300.00),
            ("21/06/2024", "20/06/2024", "Pagamento Pos Farmacia", 18.40, None)]
    rows = [[d, v, t, de_money(o) if o else None, de_money(i) if i else None] for d, v, t, o, i in data]
    simple_statement(path, "BANCA ESEMPIO", ["Estratto conto corrente", "Periodo dal 01/06/2024 al 30/06/2024",
                                             "Saldo iniziale 500,00"],
                     cols, rows, ["Saldo finale 1.547,04"])
    return [(dmy_iso(d), -o if o else i, t) for d, v, t, o, i in data], "CHECKING", 1547.04


def polish_wyciag(path):
    """Polish statement: Data operacji | Opis operacji | Kwota | Saldo, dates 2024-07-15, -1 234,56."""
    cols = [("Data operacji", 72, "l"), ("Opis operacji", 160, "l"), ("Kwota", 440, "r"), ("Saldo", 520, "r")]
    data = [("2024-07-02", "Opłata za prąd", -1234.56), ("2024-07-10", "Wynagrodzenie", 5200.00),
            ("2024-07-19", "Zakupy spożywcze", -86.30)]
    rows, bal = [], 1000.0
    for d, t, a in data:
        bal += a
        rows.append([d, t, pl_money(a), pl_money(bal)])
    simple_statement(path, "BANK PRZYKŁADOWY", ["Wyciąg z rachunku", "Saldo początkowe 1 000,00"],
                     cols, rows, ["Saldo końcowe 4 879,14"], unicode=True)
    return [(d, a, t) for d, t, a in data], "CHECKING", 4879.14


def portuguese_extrato(path):
    """Portuguese statement: Data | Descrição | Débito | Crédito | Saldo, dates 15/08/2024."""
    cols = [("Data", 72, "l"), ("Descrição", 140, "l"), ("Débito", 380, "r"), ("Crédito", 460, "r"),
            ("Saldo", 540, "r")]
    data = [("05/08/2024", "Pagamento Água", 1234.56, None), ("12/08/2024", "Transferência Recebida", None, 900.00),
            ("26/08/2024", "Compra Supermercado", 64.20, None)]
    rows, bal = [], 3000.0
    for d, t, o, i in data:
        bal += (i or 0) - (o or 0)
        rows.append([d, t, de_money(o) if o else None, de_money(i) if i else None, de_money(bal)])
    simple_statement(path, "BANCO EXEMPLO", ["Extrato de conta à ordem", "Saldo anterior 3.000,00"],
                     cols, rows, ["Saldo final 2.601,24"])
    return [(dmy_iso(d), -o if o else i, t) for d, t, o, i in data], "CHECKING", 2601.24


def russian_vypiska(path):
    """Russian statement: Дата | Описание операции | Сумма, dates 15.09.2024, -1 234,56."""
    cols = [("Дата", 72, "l"), ("Описание операции", 150, "l"), ("Сумма", 520, "r")]
    data = [("02.09.2024", "Оплата связи", -1234.56), ("11.09.2024", "Зарплата", 4100.00),
            ("23.09.2024", "Продукты", -318.75)]
    rows = [[d, t, pl_money(a)] for d, t, a in data]
    simple_statement(path, "ПРИМЕР БАНК", ["Выписка по счёту", "Входящий остаток 2 000,00"],
                     cols, rows, ["Исходящий остаток 4 546,69"], unicode=True)
    return [(dmy_iso(d), a, t) for d, t, a in data], "CHECKING", 4546.69


def ukrainian_vypyska(path):
    """Ukrainian statement: Дата операції | Деталі операції | Сума | Залишок, dates 15.10.2024."""
    cols = [("Дата операції", 72, "l"), ("Деталі операції", 170, "l"), ("Сума", 440, "r"), ("Залишок", 520, "r")]
    data = [("01.10.2024", "Оплата комунальних", -1234.56), ("14.10.2024", "Заробітна плата", 3600.00),
            ("28.10.2024", "Аптека", -95.10)]
    rows, bal = [], 800.0
    for d, t, a in data:
        bal += a
        rows.append([d, t, pl_money(a), pl_money(bal)])
    simple_statement(path, "ПРИКЛАД БАНК", ["Виписка по рахунку", "Вхідний залишок 800,00"],
                     cols, rows, ["Вихідний залишок 3 070,34"], unicode=True)
    return [(dmy_iso(d), a, t) for d, t, a in data], "CHECKING", 3070.34


def leap_february(path):
    """A February 2024 statement whose rows print no year: 29 February must stay."""
    cols = [("Date", 72, "l"), ("Description", 140, "l"), ("Amount", 460, "r"), ("Balance", 540, "r")]
    data = [("02/05", "GROCERY MARKET", -54.20), ("02/14", "FLOWER SHOP", -35.00),
            ("02/29", "PAYROLL ACME INC", 1500.00)]
    rows, bal = [], 500.0
    for d, t, a in data:
        bal += a
        rows.append([d, t, money(a), money(bal)])
    simple_statement(path, "EIGHTH EXAMPLE BANK", ["Checking Account Statement",
                                                   "Statement period 02/01/2024 to 02/29/2024"],
                     cols, rows, ["Ending balance 1,910.80"])
    return [("2024-%s-%s" % (d[:2], d[3:]), a, t) for d, t, a in data], "CHECKING", 1910.80


def uk_statement_date(path):
    """A UK statement dated 30-06-2023 whose rows print day/month only."""
    cols = [("Date", 72, "l"), ("Description", 140, "l"), ("Paid out", 380, "r"), ("Paid in", 460, "r"),
            ("Balance", 540, "r")]
    data = [("02/06", "TESCO STORES", 23.45, None), ("15/06", "SALARY EXAMPLE LTD", None, 1650.00),
            ("28/06", "COUNCIL TAX", 142.00, None)]
    rows, bal = [], 800.0
    for d, t, o, i in data:
        bal += (i or 0) - (o or 0)
        rows.append([d, t, money(o) if o else None, money(i) if i else None, money(bal)])
    simple_statement(path, "EXAMPLE BUILDING SOCIETY", ["Current Account", "Statement date 30-06-2023"],
                     cols, rows, ["Closing balance 2,284.55"])
    return [("2023-%s-%s" % (d[3:], d[:2]), -o if o else i, t) for d, t, o, i in data], "CHECKING", 2284.55


def debit_credit_wrapped(path):
    """Debit and Credit columns, descriptions wrapped over two and three lines."""
    cols = [("Date", 72, "l"), ("Description", 140, "l"), ("Debit", 380, "r"), ("Credit", 460, "r"),
            ("Balance", 540, "r")]
    data = [("03/04/2025", ["POS PURCHASE", "CORNER HARDWARE", "SPRINGFIELD IL"], 45.10, None),
            ("03/09/2025", ["DIRECT DEPOSIT", "ACME PAYROLL"], None, 1900.00),
            ("03/15/2025", ["BILL PAYMENT", "CITY GAS UTILITY"], 88.25, None),
            ("03/21/2025", ["ATM WITHDRAWAL"], 100.00, None)]
    rows, bal, expected = [], 1200.0, []
    for d, lines, o, i in data:
        bal += (i or 0) - (o or 0)
        rows.append([d, lines[0], money(o) if o else None, money(i) if i else None, money(bal)])
        for extra in lines[1:]:
            rows.append([None, extra, None, None, None])
        expected.append((iso(d), -o if o else i, " ".join(lines)))
    simple_statement(path, "NINTH EXAMPLE BANK", ["Checking Account Statement",
                                                  "Statement period 03/01/2025 to 03/31/2025",
                                                  "Beginning balance 1,200.00"],
                     cols, rows, ["Ending balance 2,866.65"])
    return expected, "CHECKING", 2866.65


def unsigned_with_balance(path):
    """Unsigned amounts: only the running balance tells money in from money out."""
    cols = [("Date", 72, "l"), ("Description", 140, "l"), ("Amount", 460, "r"), ("Balance", 540, "r")]
    data = [("04/02/2025", "GROCERY MARKET", -61.30), ("04/07/2025", "PAYROLL ACME INC", 2000.00),
            ("04/12/2025", "PHONE COMPANY", -55.00), ("04/25/2025", "REFUND BOOK STORE", 12.99)]
    rows, bal = [], 700.0
    for d, t, a in data:
        bal += a
        rows.append([d, t, money(abs(a)), money(bal)])
    simple_statement(path, "TENTH EXAMPLE BANK", ["Savings Account Statement",
                                                  "Statement period 04/01/2025 to 04/30/2025",
                                                  "Beginning balance 700.00"],
                     cols, rows, ["Ending balance 2,596.69"])
    return [(iso(d), a, t) for d, t, a in data], "CHECKING", 2596.69


def balance_grid_summary(path):
    """Transactions, then a daily ending balance grid, a rate summary line and totals."""
    c = new_canvas(path)
    bank_heading(c, "ELEVENTH EXAMPLE CREDIT UNION", ["Share Savings Statement",
                                                      "Statement period 06/01/2025 to 06/30/2025"])
    cols = [("Date", 72, "l"), ("Description", 140, "l"), ("Amount", 460, "r"), ("Balance", 540, "r")]
    data = [("06/03/2025", "DEPOSIT BRANCH", 2500.00), ("06/16/2025", "WITHDRAWAL ATM", -300.00),
            ("06/30/2025", "DIVIDEND", 0.97)]
    y = 660
    draw_header(c, y, cols)
    y = draw_balance_rows(c, y, cols, data, 1000.0)
    y -= LINE
    draw_row(c, y, cols, [None, "Total deposits 2,500.97  Total withdrawals 300.00", None, None])
    y -= 2 * LINE
    y = lines_at(c, y, ["Dividend Rate 0.05% Annual Percentage Yield Earned 0.05% Dividends Paid Year-to-Date 0.97"])
    y -= LINE
    c.setFont(BOLD, 11)
    c.drawString(72, y, "Daily ending balance")
    y -= 18
    grid = [("06/01", 1000.00), ("06/03", 3500.00), ("06/16", 3200.00), ("06/30", 3200.97)]
    c.setFont(BOLD, SIZE)
    for k, x in enumerate((72, 300)):
        c.drawString(x, y, "Date")
        c.drawRightString(x + 150, y, "Balance")
    c.setFont(FONT, SIZE)
    for k, (d, b) in enumerate(grid):
        x = 72 if k % 2 == 0 else 300
        if k % 2 == 0:
            y -= LINE
        c.drawString(x, y, d)
        c.drawRightString(x + 150, y, money(b))
    y -= 2 * LINE
    lines_at(c, y, ["Ending balance 3,200.97"])
    c.showPage()
    c.save()
    return [(iso(d), a, t) for d, t, a in data], "CHECKING", 3200.97


def card_foreign_subtotal(path):
    """A card statement: Trans Date | Post Date, a foreign purchase with its exchange line,
    a card subtotal line, a payment, the amount due and the new balance."""
    c = new_canvas(path)
    bank_heading(c, "EXAMPLE CARD SERVICES", ["Example Travel VISA", "Statement closing date 08/24/2025",
                                              "Credit Limit $5,000.00"])
    cols = [("Trans Date", 72, "l"), ("Post Date", 130, "l"), ("Description", 190, "l"), ("Amount", 520, "r")]
    y = 650
    draw_header(c, y, cols)
    rows = [["07/27", "07/28", "HOTEL CENTRAL PARIS", "52.32"],
            [None, None, "EUR 48.00 @ 1.09", None],
            ["08/02", "08/04", "GROCERY MARKET", "76.18"],
            ["08/09", "08/10", "FUEL STATION 12", "40.00"]]
    for cells in rows:
        y -= LINE
        draw_row(c, y, cols, cells)
    y -= LINE
    draw_row(c, y, cols, ["0123", None, "Trans Date Total for card ending 0123", "168.50"])
    y -= LINE
    draw_row(c, y, cols, ["08/15", "08/15", "PAYMENT THANK YOU", "-100.00"])
    y -= 2 * LINE
    lines_at(c, y, ["Previous Balance $431.50", "New Balance $500.00", "TOTAL AMOUNT DUE $500.00",
                    "Minimum Payment Due $25.00", "Payment Due Date 09/18/2025"])
    c.showPage()
    c.save()
    # The exchange line under the foreign purchase is neither a transaction nor in its memo.
    expected = [("2025-07-28", -52.32, "HOTEL CENTRAL PARIS"), ("2025-08-04", -76.18, "GROCERY MARKET"),
                ("2025-08-10", -40.00, "FUEL STATION 12"), ("2025-08-15", 100.00, "PAYMENT THANK YOU")]
    return expected, "CREDITCARD", -500.00  # owed, as card OFX files give it


def post_value_dates(path):
    """Post Date | Value Date columns: the posting date is the transaction's date."""
    cols = [("Post Date", 72, "l"), ("Value Date", 140, "l"), ("Description", 210, "l"), ("Amount", 460, "r"),
            ("Balance", 540, "r")]
    data = [("10/01/2025", "09/29/2025", "CHEQUE DEPOSIT", 320.00),
            ("10/06/2025", "10/03/2025", "CARD PURCHASE BOOKSHOP", -27.50),
            ("10/20/2025", "10/21/2025", "TRANSFER TO SAVINGS", -100.00)]
    rows, bal = [], 400.0
    for p, v, t, a in data:
        bal += a
        rows.append([p, v, t, money(a), money(bal)])
    simple_statement(path, "TWELFTH EXAMPLE BANK", ["Chequing Account Statement",
                                                    "Statement period 10/01/2025 to 10/31/2025"],
                     cols, rows, ["Closing balance 592.50"])
    return [(iso(p), a, t) for p, v, t, a in data], "CHECKING", 592.50


def ruled_columns(layout):
    """The columns (title, x, alignment) and the x of the vertical rules of a ruled table."""
    if layout == "debit-credit":
        return ([("Date", 72, "l"), ("Description", 140, "l"), ("Debit", 380, "r"), ("Credit", 460, "r"),
                 ("Balance", 540, "r")], (70, 135, 320, 400, 470, 542))
    return ([("Date", 72, "l"), ("Description", 140, "l"), ("Amount", 460, "r"), ("Balance", 540, "r")],
            (70, 135, 400, 470, 542))


def ruled_row(n, last, rows, layout, bal):
    """Row n (from 1) of a ruled statement of `rows` rows over one year: its date, its signed
    amount (the last row of a page is always a debit) and its amount cells after the balance
    before it, bal."""
    d = datetime.date(2025, 1, 1) + datetime.timedelta(days=(n - 1) * 365 // rows)
    a = -(5 + (n % 37) * 1.5) if (last or n % 3) else 40 + (n % 11) * 10.0
    after = bal + a
    if layout == "debit-credit":
        return d, a, [money(-a) if a < 0 else None, money(a) if a > 0 else None, money(after)]
    if layout == "unsigned":
        return d, a, [money(abs(a)), money(after)]
    return d, a, [money(a), money(after)]


def ruled_pages(path, pages=4, per_page=45, layout="signed", trailer=None, opening=None, font=None, bold=None,
                size=SIZE, touch=False, crop=None, last_after_footer=False, below_rule=False, one_object=False,
                debit_drop=0):
    """One ruled table per page, 45 rows a page, the last row of every page a debit.

    layout: "signed" (Amount | Balance), "debit-credit" (Debit | Credit | Balance) or "unsigned"
    (amounts without a sign beside the running balance). trailer: "page-total", a total with
    its amount under the last row of each page.
    opening: an opening balance printed above the first page's table. touch: the last row of a
    page sits on the bottom rule. crop: a CropBox (smaller than the page) for every page.
    last_after_footer: the last row of a page comes after a footer line in the content stream.
    below_rule: the rule under the last row is drawn through it, above its baseline.
    one_object: each row is one text object (cells placed by moving the text origin).
    debit_drop: the Debit column's amounts are printed this many points below their row.
    """
    global FONT, BOLD
    saved = FONT, BOLD
    FONT, BOLD = font or FONT, bold or BOLD
    columns, rules = ruled_columns(layout)
    c = new_canvas(path)
    expected = []
    bal = 100000.0
    n = 0
    for page in range(pages):
        if crop:
            c.setCropBox(crop)
        deferred = []
        c.setFont(BOLD, 12)
        c.drawString(72, 750, "THIRTEENTH EXAMPLE BANK")
        c.setFont(FONT, SIZE)
        c.drawString(72, 736, "Checking Account Statement  Statement period 01/01/2025 to 12/31/2025")
        c.drawRightString(540, 736, "Page %d of %d" % (page + 1, pages))
        if opening is not None and page == 0:
            c.drawString(72, 724, "Beginning balance %s" % money(opening))
        y = 710
        c.setLineWidth(0.5)
        c.line(70, y + 11, 542, y + 11)
        c.setFont(BOLD, size)
        for title, x, align in columns:
            (c.drawRightString if align == "r" else c.drawString)(x, y, title)
        c.line(70, y - 4, 542, y - 4)
        for r in range(per_page):
            n += 1
            last = r == per_page - 1
            d, a, cells = ruled_row(n, last, pages * per_page, layout, bal)
            bal += a
            y -= 14.5
            row = list(zip(columns, [d.strftime("%m/%d/%Y"), "ITEM %d" % n] + cells))
            draw = lambda row=row, y=y: draw_ruled_row(c, row, y, size, one_object, debit_drop)
            if last and last_after_footer:
                deferred.append(draw)
            else:
                draw()
            rule = y + 3 if below_rule and last else y - (1 if touch and last else 4)
            c.line(70, rule, 542, rule)
            expected.append((d.isoformat(), round(a, 2), "ITEM %d" % n))
            # A row number of three digits or more is left out of the name, a shorter one stays.
            NAMES["ITEM %d" % n] = "ITEM" if n >= 100 else "ITEM %d" % n
        for x in rules:
            c.line(x, 721, x, y - 4)
        if trailer:
            c.setFont(FONT, size)
        if trailer == "page-total":
            c.drawString(140, y - 14.5, "Page total")
            c.drawRightString(460, y - 14.5, money(1234.50))
        if last_after_footer:
            c.setFont(FONT, size)
            c.drawString(72, y - 30, "Member FDIC. Thank you for banking with us.")
        for draw in deferred:
            draw()
        c.showPage()
    c.save()
    FONT, BOLD = saved
    return expected, "CHECKING", None


def draw_ruled_row(c, row, y, size, one_object, debit_drop=0):
    if one_object:
        t = c.beginText()
        t.setFont(FONT, size)
        for (title, x, align), cell in row:
            if cell is not None:
                t.setTextOrigin(x - pdfmetrics.stringWidth(cell, FONT, size) if align == "r" else x, y)
                t.textOut(cell)
        c.drawText(t)
        return
    c.setFont(FONT, size)
    for (title, x, align), cell in row:
        if cell is not None:
            (c.drawRightString if align == "r" else c.drawString)(x, y - (debit_drop if title == "Debit" else 0), cell)


def ruled_cropped_last_after_footer(path):
    """Debit and Credit columns on cropped pages; each page's last row, a debit, is drawn after
    the footer in the content stream, and the rule under it runs above its baseline."""
    return ruled_pages(path, pages=3, layout="debit-credit", crop=(36, 36, 576, 756), last_after_footer=True,
                       below_rule=True)


def ruled_debits_printed_lower(path):
    """Debit and Credit columns, each debit printed 3 points below the rest of its row."""
    return ruled_pages(path, pages=3, layout="debit-credit", debit_drop=3)


def ruled_embedded_font_row_objects(path):
    """An embedded TrueType font subset, each row one text object, the last row drawn last."""
    made = []
    with_unicode_fonts(lambda: made.append(ruled_pages(path, pages=3, one_object=True, last_after_footer=True)))
    return made[0]


def ruled_debit_credit(path):
    """Debit and Credit columns on ruled pages, a page total under the last row of each page."""
    return ruled_pages(path, pages=3, layout="debit-credit", trailer="page-total")


def ruled_unsigned(path):
    """Unsigned amounts on ruled pages: the running balance signs them, also across the breaks."""
    return ruled_pages(path, pages=3, layout="unsigned", trailer="page-total", opening=100000.0)


def ruled_small_font(path):
    """Times at 8 points, the last row of each page on the bottom rule."""
    return ruled_pages(path, pages=3, font="Times-Roman", bold="Times-Bold", size=8, touch=True)


def notice_under_last_row(path):
    """A notice 10 points under the table's last row, starting in the date column."""
    c = new_canvas(path)
    bank_heading(c, "FIFTEENTH EXAMPLE BANK", ["Checking Account Statement",
                                               "Statement period 08/01/2025 to 08/31/2025"])
    cols = [("Date", 72, "l"), ("Description", 140, "l"), ("Amount", 460, "r"), ("Balance", 540, "r")]
    data = [("08/04/2025", "GROCERY MARKET", -42.18), ("08/11/2025", "PAYROLL ACME INC", 1800.00),
            ("08/19/2025", "ELECTRIC COMPANY", -96.40), ("08/27/2025", "CARD PURCHASE BOOKSHOP", -23.50)]
    y = 660
    draw_header(c, y, cols)
    y = draw_balance_rows(c, y, cols, data, 500.0)
    lines_at(c, y - 10, ["Thank you for banking with us. Deposits are insured up to the legal limit."])
    c.showPage()
    c.save()
    return [(iso(d), a, t) for d, t, a in data], "CHECKING", None


def landscape_statement(path):
    """A landscape page (wider than high, not rotated)."""
    cols = [("Date", 72, "l"), ("Description", 160, "l"), ("Reference", 420, "l"), ("Withdrawals", 560, "r"),
            ("Deposits", 640, "r"), ("Balance", 720, "r")]
    data = [("11/03/2025", "OFFICE SUPPLIES", "R1001", 64.99, None),
            ("11/10/2025", "CLIENT PAYMENT", "R1002", None, 3400.00),
            ("11/24/2025", "INTERNET SERVICE", "R1003", 79.00, None)]
    rows, bal = [], 2000.0
    for d, t, ref, o, i in data:
        bal += (i or 0) - (o or 0)
        rows.append([d, t, ref, money(o) if o else None, money(i) if i else None, money(bal)])
    simple_statement(path, "FOURTEENTH EXAMPLE BANK", ["Business Checking Statement",
                                                       "Statement period 11/01/2025 to 11/30/2025"],
                     cols, rows, ["Ending balance 5,256.01"], pagesize=landscape(letter))
    # The reference column ends the memo.
    return [(iso(d), -o if o else i, t + " " + ref) for d, t, ref, o, i in data], "CHECKING", 5256.01


STATEMENTS = [
    ("withdrawals-deposits-balance", withdrawals_deposits),
    ("deposits-and-checks-sections", sections),
    ("card-cr-amounts", card_cr),
    ("december-january-no-years", december_january),
    ("two-line-descriptions", two_line_descriptions),
    ("multi-page-header-repeated", multi_page),
    ("no-header-line", no_header),
    ("rotated-page-statement", rotated),
    ("german-giro-continental", german_giro),
    ("french-debit-credit-continental", french_releve),
    ("spanish-amount-balance-continental", spanish_extracto),
    ("dutch-dashed-dates-continental", dutch_afschrift),
    ("leap-february-no-years", leap_february),
    ("uk-statement-date-day-month", uk_statement_date),
    ("debit-credit-wrapped-descriptions", debit_credit_wrapped),
    ("unsigned-amounts-running-balance", unsigned_with_balance),
    ("balance-grid-and-summary-lines", balance_grid_summary),
    ("card-exchange-and-subtotal-lines", card_foreign_subtotal),
    ("post-date-value-date", post_value_dates),
    ("ruled-table-across-pages", ruled_pages),
    ("ruled-debit-credit-page-totals", ruled_debit_credit),
    ("ruled-unsigned-balance-across-pages", ruled_unsigned),
    ("ruled-small-font-on-bottom-rule", ruled_small_font),
    ("landscape-page-statement", landscape_statement),
    ("italian-dare-avere-continental", italian_estratto),
    ("polish-iso-dates-continental", polish_wyciag),
    ("portuguese-debito-credito-continental", portuguese_extrato),
    ("russian-dotted-dates-cyrillic", russian_vypiska),
    ("ukrainian-balance-cyrillic", ukrainian_vypyska),
    ("notice-under-last-row", notice_under_last_row),
    ("ruled-cropped-last-row-after-footer", ruled_cropped_last_after_footer),
    ("ruled-embedded-font-row-text-objects", ruled_embedded_font_row_objects),
    ("ruled-debits-printed-lower", ruled_debits_printed_lower),
]

# Printed closing balances and account types of the first statements.
KINDS = {"card-cr-amounts": ("CREDITCARD", None)}


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--ruled-pages":
        # The long statement of the speed measurement (bench/roads.py): N pages of 45 rows.
        ruled_pages(sys.argv[3], pages=int(sys.argv[2]))
        return
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    for name, make in STATEMENTS:
        made = make(os.path.join(out, name + ".pdf"))
        if isinstance(made, tuple):
            expected, kind, balance = made
        else:
            expected, (kind, balance) = made, KINDS.get(name, ("CHECKING", None))
        write_expected(os.path.join(out, name + ".expected"), expected, kind, balance)


if __name__ == "__main__":
    main()
