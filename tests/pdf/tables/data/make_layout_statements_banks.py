#!/usr/bin/python3
"""Makes statements printed the way further banks print them, none of them a copy of a layout
of the other scripts: column titles of more of the program's languages (Swedish, Polish,
Italian, Portuguese, Russian, Ukrainian) and other wordings of English, German, French and
Spanish titles; columns in other orders (the description first, credits before debits, the
amount before the text); other fonts and spacing (Times, Courier, tight and wide pitches);
ruled rows, ruled grids and no rules; a landscape page of seven columns; a currency column;
column titles no list has beside known ones ("Vorgang", "Causale", "Tytuł"); amounts with a
currency sign, in parentheses, with "+" and "-" glued on, with a trailing minus or a D/C
letter; periods in words and across a year end with rows printed without a year; brought-forward and
carried-forward lines, summary boxes and totals rows; descriptions over several lines; page
breaks with and without a repeated header; two accounts in one file; card bills of several
languages with the balance they say is owed; titles set from the column's left edge over
amounts set to its right, US dates without leading zeros, entries whose amount stands on
their last line, and an account summary box printed beside the table.

Run with Debian's interpreter (it has reportlab and needs fonts-dejavu-core and uconv):
    /usr/bin/python3 make_layout_statements_banks.py [folder [NAME ...]]
The .expected files have the format of make_layout_statements.py.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_statements as ms  # noqa: E402
from make_statements import de_money, fr_money, money  # noqa: E402
from layout_fixtures import eu_iso, main, running, us_iso  # noqa: E402

from reportlab.lib.pagesizes import A4, letter  # noqa: E402
from reportlab.pdfbase import pdfmetrics  # noqa: E402
from reportlab.pdfbase.ttfonts import TTFont  # noqa: E402

NBSP = "\u00A0"

FONTS = {
    # name: (regular, bold); the DejaVu faces carry the letters outside Latin-1
    "helvetica": ("Helvetica", "Helvetica-Bold"),
    "times": ("Times-Roman", "Times-Bold"),
    "courier": ("Courier", "Courier-Bold"),
    "sans": ("DejaVuSans", "DejaVuSans-Bold"),
    "serif": ("DejaVuSerif", "DejaVuSerif-Bold"),
    "mono": ("DejaVuSansMono", "DejaVuSansMono-Bold"),
}


def register(face):
    regular, bold = FONTS[face]
    if regular.startswith("DejaVu") and regular not in pdfmetrics.getRegisteredFontNames():
        pdfmetrics.registerFont(TTFont(regular, ms.DEJAVU + regular + ".ttf"))
        pdfmetrics.registerFont(TTFont(bold, ms.DEJAVU + bold + ".ttf"))
    return regular, bold


# The payee names the converter's clean-up makes of these memos (numbers and payment words
# such as "DEPOSIT", "CARD PAYMENT" or "DIRECT DEBIT" are left out of a name).
ms.NAMES.update({
    "CHECK 1041": "CHECK",
    "PAYMENT RECEIVED THANK YOU": "THANK YOU",
    "DIRECT DEPOSIT EXAMPLE INC": "EXAMPLE INC",
    "CLIENT DEPOSIT NORTHWIND": "CLIENT NORTHWIND",
    "SEPA DIRECT DEBIT EXAMPLE INSURANCE SE MANDATE ABC": "SEPA EXAMPLE INSURANCE SE MANDAT",
    "CARD PAYMENT HARBOUR BOOKS SPRINGFIELD": "PAYMENT HARBOUR BOOKS SPRINGFIEL",
    "INWARD TRANSFER NORTHWIND LTD FT2509100231": "TRANSFER NORTHWIND LTD",
    "UTILITY DIRECT DEBIT DD2509400012": "UTILITY",
    "SUPERSTORE CITY CENTRE POS250411873": "SUPERSTORE CITY CENTRE",
    "MONTHLY ACCOUNT FEE CHG250423001": "MONTHLY ACCOUNT FEE",
    "SEPA CREDIT TRANSFER NORTHWIND TRADING": "SEPA NORTHWIND TRADING",
    "DIRECT DEBIT EXAMPLE INSURANCE": "EXAMPLE INSURANCE",
    "CARD PURCHASE HARBOUR BOOKS": "HARBOUR BOOKS",
})


# --- One engine for every layout -----------------------------------------------------------
# A column is (title, x, align) as in make_statements.py; a title may hold "\n" for a title
# printed over two lines (only where a bank prints it so). A row is a list of cells; a row
# whose first cell is None and that holds only text continues the description above it.


class Page:
    def __init__(self, path, pagesize, face, size):
        self.c = ms.new_canvas(path)
        self.c.setPageSize(pagesize)
        self.size = size
        self.regular, self.bold = register(face)
        self.width, self.height = pagesize

    def text(self, x, y, s, align="l", bold=False, size=None):
        self.c.setFont(self.bold if bold else self.regular, size or self.size)
        if align == "r":
            self.c.drawRightString(x, y, s)
        else:
            self.c.drawString(x, y, s)

    def rule(self, x0, x1, y, width=0.5):
        self.c.setLineWidth(width)
        self.c.line(x0, y, x1, y)


def statement(path, bank, heading, cols, rows, footer=(), face="helvetica", size=9, pitch=14,
              rules="none", per_page=None, repeat_header=True, page_words=None, pagesize=letter,
              before_table=(), after_page=None, carried=None, wrap_pitch=None):
    """A statement of one table over as many pages as per_page rows make.

    rules: "none", "header" (a rule under the titles), "rows" (a rule under every row) or
    "grid" (rows and column rules). page_words(k, n) is a page footer line. carried(k, last)
    gives the line printed at a page end ("Balance carried forward ...") and after the
    header of the next page; it is no transaction.
    """
    p = Page(path, pagesize, face, size)
    left = 60
    right = max(x for _, x, _ in cols) + 6
    pages = [rows[i:i + per_page] for i in range(0, len(rows), per_page)] if per_page else [rows]
    # A continuation row stays on the page of its row.
    for k in range(1, len(pages)):
        while pages[k] and pages[k][0][0] is None and not any(pages[k][0][2:]):
            pages[k - 1].append(pages[k].pop(0))
    y = 0
    for k, chunk in enumerate(pages):
        top = p.height - 52
        if k == 0:
            p.text(left, top, bank, bold=True, size=size + 3)
            for j, line in enumerate(heading):
                p.text(left, top - 18 - j * (size + 5), line)
            y = top - 18 - len(heading) * (size + 5) - 10
            for line in before_table:
                p.text(left, y, line)
                y -= pitch
            y -= pitch
        else:
            p.text(left, top, bank, bold=True, size=size + 1)
            y = top - 2 * pitch
        if k == 0 or repeat_header:
            lines = max(t.count("\n") + 1 for t, _, _ in cols)
            for t, x, a in cols:
                for j, part in enumerate(t.split("\n")):
                    p.text(x, y - j * (size + 2), part, a, bold=True)
            y -= (lines - 1) * (size + 2)
            if rules != "none":
                p.rule(left, right, y - 4, 0.8)
            top_rule = y + size + 4
        else:
            top_rule = y + pitch
        if k > 0 and carried:
            y -= pitch
            p.text(cols[1][1], y, carried(k, False))
        for cells in chunk:
            wrapped = cells[0] is None and sum(1 for v in cells if v is not None) == 1
            y -= (wrap_pitch or pitch - 3) if wrapped else pitch
            for (t, x, a), cell in zip(cols, cells):
                if cell is not None:
                    p.text(x, y, cell, a)
            if rules in ("rows", "grid") and not wrapped:
                p.rule(left, right, y - 4, 0.3)
        if rules == "grid":
            xs = [left] + [boundary(cols, i) for i in range(len(cols) - 1)] + [right]
            for x in xs:
                p.c.setLineWidth(0.3)
                p.c.line(x, y - 4, x, top_rule)
        if k < len(pages) - 1 and carried:
            y -= pitch
            p.text(cols[1][1], y, carried(k, True))
        if k == len(pages) - 1:
            y -= 2 * pitch
            for line in footer:
                p.text(left, y, line)
                y -= pitch
        if page_words:
            p.text(left, 40, page_words(k + 1, len(pages)), size=size - 1)
        if after_page:
            after_page(p, k)
        p.c.showPage()
    p.c.save()


def boundary(cols, i):
    """The x of a column rule between columns i and i + 1."""
    (_, x0, a0), (_, x1, a1) = cols[i], cols[i + 1]
    if a0 == "l" and a1 == "l":
        return x1 - 6
    if a0 == "r" and a1 == "r":
        return x0 + 4
    if a0 == "l" and a1 == "r":
        return x1 - 70
    return (x0 + x1) / 2


def with_balance(path, bank, heading, titles, xs, data, opening, amount, balance, date_iso, closing, **kw):
    """Date | text | amount | balance in the order of titles/xs: the cells are placed by role,
    given as the keys of order ("d", "t", "a", "b")."""
    order = kw.pop("order", "dtab")
    aligns = {"d": "l", "t": "l", "a": "r", "b": "r"}
    cols = [(t, x, aligns[r]) for t, x, r in zip(titles, xs, order)]
    bals = running(opening, data)
    rows = []
    for (d, t, a), b in zip(data, bals):
        cell = {"d": d, "t": t, "a": amount(a), "b": balance(b)}
        rows.append([cell[r] for r in order])
    footer = [closing + " " + balance(bals[-1])] if closing else []
    statement(path, bank, heading, cols, rows, footer + list(kw.pop("footer", [])), **kw)
    return [(date_iso(d), a, t) for d, t, a in data], "CHECKING", bals[-1]


def split_columns(path, bank, heading, titles, xs, data, opening, fmt, date_iso, closing, order="dtoib",
                  balance_fmt=None, **kw):
    """Date | text | out | in | balance in the order given by the roles "d", "t", "o", "i", "b"
    (and "v" a value date equal to the date)."""
    aligns = {"d": "l", "v": "l", "t": "l", "o": "r", "i": "r", "b": "r"}
    cols = [(t, x, aligns[r]) for t, x, r in zip(titles, xs, order)]
    bals = running(opening, data)
    rows = []
    for (d, t, a), b in zip(data, bals):
        cell = {"d": d, "v": d, "t": t, "o": fmt(-a) if a < 0 else None, "i": fmt(a) if a > 0 else None,
                "b": (balance_fmt or fmt)(b)}
        rows.append([cell[r] for r in order])
    footer = [closing + " " + (balance_fmt or fmt)(bals[-1])] if closing else []
    statement(path, bank, heading, cols, rows, footer + list(kw.pop("footer", [])), **kw)
    return [(date_iso(d), a, t) for d, t, a in data], "CHECKING", bals[-1] if "b" in order or closing else None


def iso_iso(d):
    return d


def sv_money(v):
    """Swedish amounts: thousands with a no-break space, decimal comma."""
    t = "{:,.2f}".format(abs(v)).replace(",", NBSP).replace(".", ",")
    return ("-" if v < 0 else "") + t


# --- Column titles of further languages ----------------------------------------------------


def titles_swedish(path):
    """Bokföringsdag | Text | Belopp | Saldo, ISO dates, "1 234,56"."""
    data = [("2025-03-03", "ICA Supermarket Hornstull", -412.50), ("2025-03-07", "Lön Exempel AB", 28500.00),
            ("2025-03-14", "Hyra Mars", -9850.00), ("2025-03-25", "Swish från Anna", 250.00)]
    return with_balance(path, "EXEMPELBANKEN", ["Kontoutdrag Privatkonto", "Period 2025-03-01 - 2025-03-31",
                                                "Ingående saldo 5 000,00"],
                        ["Bokföringsdag", "Text", "Belopp", "Saldo"], [60, 150, 440, 530], data, 5000.0,
                        sv_money, sv_money, iso_iso, "Utgående saldo", face="sans")


def titles_polish(path):
    """Data operacji | Opis operacji | Kwota | Saldo po operacji, dates dd.mm.yyyy."""
    data = [("03.02.2025", "Przelew przychodzący Wynagrodzenie", 6200.00),
            ("05.02.2025", "Płatność kartą Biedronka", -87.35),
            ("12.02.2025", "Opłata za mieszkanie", -1450.00), ("20.02.2025", "Zakup Allegro", -129.99)]
    return with_balance(path, "BANK PRZYKŁADOWY", ["Wyciąg z rachunku", "Okres od 01.02.2025 do 28.02.2025",
                                                   "Saldo początkowe 1 200,00"],
                        ["Data operacji", "Opis operacji", "Kwota", "Saldo po operacji"], [60, 150, 430, 535], data,
                        1200.0, fr_money, fr_money, eu_iso, "Saldo końcowe", face="sans", pagesize=A4)


def titles_italian(path):
    """Data | Valuta | Descrizione | Uscite | Entrate, no balance column."""
    data = [("04/03/2025", "Bonifico stipendio Esempio Srl", 2350.00), ("06/03/2025", "Addebito utenze gas", -78.40),
            ("17/03/2025", "Pagamento POS Farmacia", -23.90), ("28/03/2025", "Canone conto", -4.00)]
    bals = running(1500.0, data)
    return split_columns(path, "BANCA ESEMPIO", ["Estratto conto corrente", "Periodo dal 01/03/2025 al 31/03/2025",
                                                 "Saldo iniziale 1.500,00"],
                         ["Data", "Valuta", "Descrizione", "Uscite", "Entrate"], [60, 120, 180, 450, 530], data,
                         1500.0, lambda v: de_money(abs(v)), eu_iso, None, order="dvtoi",
                         footer=["Saldo finale " + de_money(bals[-1])], pagesize=A4)[:2] + (bals[-1],)


def titles_portuguese(path):
    """Data | Histórico | Valor (R$) | Saldo (R$), debits with a trailing "-"."""
    def br(v):
        return de_money(abs(v)) + ("-" if v < 0 else "")
    data = [("02/06/2025", "PIX RECEBIDO MARIA SILVA", 850.00), ("05/06/2025", "PAGTO CONTA LUZ", -189.32),
            ("11/06/2025", "COMPRA CARTAO MERCADO", -312.75), ("23/06/2025", "TED RECEBIDA SALARIO", 4200.00)]
    return with_balance(path, "BANCO EXEMPLO S.A.", ["Extrato de conta corrente", "Período: 01/06/2025 a 30/06/2025",
                                                     "Saldo anterior 1.000,00"],
                        ["Data", "Histórico", "Valor (R$)", "Saldo (R$)"], [60, 130, 440, 530], data, 1000.0, br, br,
                        eu_iso, "Saldo final", face="sans")


def titles_russian(path):
    """Дата | Описание операции | Приход | Расход | Остаток."""
    data = [("03.03.2025", "Зарплата ООО Пример", 85000.00), ("06.03.2025", "Оплата Пятерочка", -2315.40),
            ("14.03.2025", "Перевод Иванову", -10000.00), ("27.03.2025", "Оплата связи", -650.00)]
    return split_columns(path, "ПРИМЕР БАНК", ["Выписка по счету", "Период с 01.03.2025 по 31.03.2025",
                                               "Входящий остаток 12 000,00"],
                         ["Дата", "Описание операции", "Приход", "Расход", "Остаток"], [60, 130, 380, 460, 540], data,
                         12000.0, lambda v: fr_money(abs(v)), eu_iso, "Исходящий остаток", order="dtiob",
                         face="sans", balance_fmt=fr_money, pagesize=A4)


def titles_ukrainian(path):
    """Дата операції | Деталі операції | Сума | Залишок."""
    data = [("02.04.2025", "Зарахування заробітної плати", 32000.00), ("07.04.2025", "Оплата АТБ", -845.20),
            ("15.04.2025", "Комунальні послуги", -2150.00), ("24.04.2025", "Поповнення мобільного", -200.00)]
    return with_balance(path, "ПРИКЛАД БАНК", ["Виписка по рахунку", "Період з 01.04.2025 по 30.04.2025",
                                               "Вхідний залишок 3 000,00"],
                        ["Дата операції", "Деталі операції", "Сума", "Залишок"], [60, 150, 440, 535], data, 3000.0,
                        fr_money, fr_money, eu_iso, "Вихідний залишок", face="sans", pagesize=A4)


# --- Other wordings of titles in the languages already read --------------------------------


def wording_english_paid_out_in(path):
    """A UK bank: Date | Payment type and details | Paid out | Paid in | Balance."""
    data = [("02/05/2025", "DD COUNCIL TAX", -142.00), ("06/05/2025", "BGC EXAMPLE EMPLOYER LTD", 2450.00),
            ("13/05/2025", "VIS GROCERY MARKET", -64.18), ("27/05/2025", "SO RENT MAY", -950.00)]
    return split_columns(path, "EXAMPLE HIGH STREET BANK", ["Your Current Account statement",
                                                            "1 May 2025 to 31 May 2025"],
                         ["Date", "Payment type and details", "Paid out", "Paid in", "Balance"],
                         [60, 130, 400, 470, 545], data, 700.0, lambda v: money(abs(v)), eu_iso, "Closing balance",
                         face="helvetica", rules="header")


def wording_english_money_out_in(path):
    """Transaction Date | Details | Money Out | Money In | Balance, with a "£" sign."""
    def gbp(v):
        return "£" + money(abs(v))
    data = [("03/07/2025", "COFFEE HOUSE LONDON", -4.20), ("09/07/2025", "SALARY EXAMPLE PLC", 3100.00),
            ("18/07/2025", "TRAIN TICKETS", -56.40), ("30/07/2025", "GYM MEMBERSHIP", -35.00)]
    return split_columns(path, "EXAMPLE DIGITAL BANK", ["Account statement", "Period 01/07/2025 - 31/07/2025",
                                                        "Opening balance £1,000.00"],
                         ["Transaction Date", "Details", "Money Out", "Money In", "Balance"],
                         [60, 150, 400, 470, 545], data, 1000.0, gbp, eu_iso, "Closing balance", face="sans")


def wording_german_soll_haben(path):
    """Buchungstag | Valuta | Vorgang | Soll | Haben, EUR."""
    data = [("01.07.2025", "Miete Juli", -820.00), ("03.07.2025", "Gehalt Beispiel AG", 3150.00),
            ("10.07.2025", "Einkauf Drogerie", -27.45), ("22.07.2025", "Rundfunkbeitrag", -55.08)]
    bals = running(400.0, data)
    out = split_columns(path, "BEISPIEL RAIFFEISENBANK", ["Kontoauszug Nr. 7/2025", "Zeitraum 01.07.2025 bis 31.07.2025",
                                                          "Kontostand alt 400,00 EUR"],
                        ["Buchungstag", "Valuta", "Vorgang", "Soll EUR", "Haben EUR"], [60, 130, 200, 450, 535],
                        data, 400.0, lambda v: de_money(abs(v)), eu_iso, None, order="dvtoi",
                        footer=["Kontostand neu " + de_money(bals[-1]) + " EUR"], face="times", size=10,
                        pagesize=A4)
    return out[0], out[1], bals[-1]


def wording_italian_causale(path):
    """Data | Valuta | Causale | Dare | Avere: the text under a title no list has."""
    data = [("02/06/2025", "Addebito SDD assicurazione", -41.80), ("05/06/2025", "Bonifico a vostro favore", 1980.00),
            ("16/06/2025", "Pagamento POS supermercato", -63.25), ("27/06/2025", "Commissioni tenuta conto", -3.50)]
    bals = running(720.0, data)
    out = split_columns(path, "BANCA ESEMPIO DEL CENTRO", ["Estratto conto", "Periodo dal 01/06/2025 al 30/06/2025",
                                                          "Saldo iniziale 720,00"],
                        ["Data", "Valuta", "Causale", "Dare", "Avere"], [60, 120, 185, 450, 535], data, 720.0,
                        lambda v: de_money(abs(v)), eu_iso, None, order="dvtoi",
                        footer=["Saldo finale " + de_money(bals[-1])], face="sans", pagesize=A4)
    return out[0], out[1], bals[-1]


def wording_polish_tytul(path):
    """Data | Tytuł | Obciążenia | Uznania | Saldo: the text under a title no list has."""
    data = [("03.09.2025", "Czynsz za wrzesień", -1250.00), ("08.09.2025", "Wynagrodzenie Przykład SA", 7100.00),
            ("15.09.2025", "Zakupy spożywcze", -214.60), ("29.09.2025", "Abonament telefon", -59.00)]
    return split_columns(path, "BANK PRZYKŁADOWY SPÓŁDZIELCZY", ["Wyciąg z rachunku",
                                                                "Okres od 01.09.2025 do 30.09.2025",
                                                                "Saldo początkowe 900,00"],
                         ["Data", "Tytuł", "Obciążenia", "Uznania", "Saldo"], [60, 130, 390, 465, 540], data, 900.0,
                         lambda v: fr_money(abs(v)), eu_iso, "Saldo końcowe", balance_fmt=fr_money, face="sans",
                         pagesize=A4)


def wording_french_dates_operation(path):
    """Date opé. | Date valeur | Nature de l'opération | Débit | Crédit, "1 234,56"."""
    data = [("03/02/2025", "PRLV SEPA ASSURANCE HABITATION", -38.70),
            ("05/02/2025", "VIR SEPA RECU SALAIRE", 2480.00),
            ("12/02/2025", "CB MONOPRIX PARIS", -46.15), ("21/02/2025", "CHEQUE REMIS", 150.00)]
    bals = running(900.0, data)
    out = split_columns(path, "BANQUE EXEMPLE POPULAIRE", ["Relevé de compte courant",
                                                           "Période du 01/02/2025 au 28/02/2025",
                                                           "Solde créditeur au 31/01/2025 900,00"],
                        ["Date opé.", "Date valeur", "Nature de l'opération", "Débit", "Crédit"],
                        [60, 120, 185, 460, 540], data, 900.0, lambda v: fr_money(abs(v)), eu_iso, None,
                        order="dvtoi", footer=["Solde créditeur au 28/02/2025 " + fr_money(bals[-1])], face="sans",
                        rules="rows", pagesize=A4)
    return out[0], out[1], bals[-1]


def wording_spanish_fecha_valor(path):
    """F. Operación | F. Valor | Concepto | Importe | Saldo."""
    data = [("02/09/2025", "RECIBO LUZ IBERICA", -64.33), ("05/09/2025", "TRANSFERENCIA NOMINA", 1950.00),
            ("15/09/2025", "COMPRA MERCADONA", -82.47), ("26/09/2025", "BIZUM RECIBIDO LAURA", 25.00)]
    cols = [("F. Operación", 60, "l"), ("F. Valor", 125, "l"), ("Concepto", 190, "l"), ("Importe", 460, "r"),
            ("Saldo", 540, "r")]
    bals = running(600.0, data)
    rows = [[d, d, t, de_money(a), de_money(b)] for (d, t, a), b in zip(data, bals)]
    statement(path, "BANCO EJEMPLO DEL SUR", ["Extracto de movimientos", "Del 01/09/2025 al 30/09/2025",
                                              "Saldo inicial 600,00"],
              cols, rows, ["Saldo final " + de_money(bals[-1])], face="sans", rules="grid", pagesize=A4)
    return [(eu_iso(d), a, t) for d, t, a in data], "CHECKING", bals[-1]


# --- Columns in other orders --------------------------------------------------------------


def order_description_first(path):
    """Description | Date | Amount | Balance."""
    data = [("06/02/2025", "PAYROLL EXAMPLE CORP", 2200.00), ("06/05/2025", "ELECTRIC COMPANY", -96.40),
            ("06/12/2025", "GROCERY MARKET", -143.22), ("06/26/2025", "CAR INSURANCE", -118.00)]
    return with_balance(path, "EXAMPLE PRAIRIE BANK", ["Checking Account Statement",
                                                       "Statement period 06/01/2025 - 06/30/2025",
                                                       "Beginning balance 350.00"],
                        ["Description", "Date", "Amount", "Balance"], [60, 330, 460, 545], data, 350.0, money, money,
                        us_iso, "Ending balance", order="tdab")


def order_credits_before_debits(path):
    """Date | Description | Deposits | Withdrawals | Balance."""
    data = [("08/01/2025", "MOBILE DEPOSIT", 400.00), ("08/06/2025", "WATER UTILITY", -52.75),
            ("08/14/2025", "DIRECT DEPOSIT EXAMPLE INC", 1875.50), ("08/21/2025", "HOME INSURANCE", -210.00)]
    return split_columns(path, "EXAMPLE VALLEY CREDIT UNION", ["Share Draft Statement",
                                                               "Statement period 08/01/2025 through 08/31/2025",
                                                               "Previous balance 1,250.00"],
                         ["Date", "Description", "Deposits", "Withdrawals", "Balance"], [60, 130, 380, 460, 545],
                         data, 1250.0, lambda v: money(abs(v)), us_iso, "New balance", order="dtiob", face="times",
                         size=10)


def order_amount_before_text(path):
    """Datum | Betrag | Saldo | Buchungstext: the text last, as some online banks print it."""
    data = [("02.10.2025", "Kartenzahlung Baeckerei", -6.80), ("06.10.2025", "Gehalt Muster GmbH", 2750.00),
            ("15.10.2025", "Lastschrift Versicherung", -94.12), ("29.10.2025", "Dauerauftrag Sparplan", -200.00)]
    return with_balance(path, "MUSTER DIREKTBANK", ["Kontoauszug Girokonto", "Zeitraum 01.10.2025 - 31.10.2025",
                                                    "Alter Kontostand 500,00"],
                        ["Datum", "Betrag", "Saldo", "Buchungstext"], [60, 190, 270, 300], data, 500.0, de_money,
                        de_money, eu_iso, "Neuer Kontostand", order="dabt", face="sans", pagesize=A4)


# --- Other fonts, spacing and rules ---------------------------------------------------------


def font_courier_tight(path):
    """A line printer's statement: Courier 8 at a 10-point pitch, signed amounts."""
    data = [("01/14/2025", "CHECK 1041", -125.00), ("01/15/2025", "ATM WITHDRAWAL MAIN ST", -60.00),
            ("01/17/2025", "DEPOSIT", 980.45), ("01/22/2025", "GAS COMPANY", -71.30),
            ("01/27/2025", "INTERNET PROVIDER", -49.99), ("01/30/2025", "SERVICE CHARGE", -5.00)]
    return with_balance(path, "EXAMPLE SAVINGS AND LOAN", ["STATEMENT OF ACCOUNT",
                                                           "PERIOD 01/13/2025 TO 02/12/2025",
                                                           "BEGINNING BALANCE 640.00"],
                        ["DATE", "DESCRIPTION", "AMOUNT", "BALANCE"], [60, 130, 420, 520], data, 640.0, money, money,
                        us_iso, "ENDING BALANCE", face="courier", size=8, pitch=10)


def font_times_wide(path):
    """Times 11 at an 18-point pitch, a rule under every row."""
    data = [("03/11/2025", "Virement recu de Martin", 300.00), ("07/11/2025", "Prelevement Telephone", -29.99),
            ("18/11/2025", "Carte Restaurant Le Midi", -41.50), ("26/11/2025", "Remise de cheque", 120.00)]
    return with_balance(path, "BANQUE EXEMPLE MUTUELLE", ["Relevé de compte", "Du 01/11/2025 au 30/11/2025",
                                                          "Ancien solde 1 000,00"],
                        ["Date", "Libellé", "Montant", "Solde"], [60, 140, 440, 535], data, 1000.0, fr_money,
                        fr_money, eu_iso, "Nouveau solde", face="times", size=11, pitch=18, rules="rows")


def font_mono_grid(path):
    """DejaVu Sans Mono in a ruled grid, Swedish titles, ISO dates."""
    data = [("2025-05-02", "Kortköp Apotek", -189.00), ("2025-05-09", "Insättning Lön", 26800.00),
            ("2025-05-16", "Autogiro El", -1245.50), ("2025-05-29", "Överföring Sparkonto", -3000.00)]
    return with_balance(path, "EXEMPEL SPARBANK", ["Kontoutdrag", "2025-05-01 -- 2025-05-31",
                                                   "Ingående saldo 2 000,00"],
                        ["Datum", "Beskrivning", "Belopp", "Saldo"], [60, 150, 430, 535], data, 2000.0, sv_money,
                        sv_money, iso_iso, "Utgående saldo", face="mono", size=8, pitch=13, rules="grid",
                        pagesize=A4)


# --- Sign and amount shapes -----------------------------------------------------------------


def shape_parentheses(path):
    """Debits in parentheses, "(1,234.56)", with a "$" on every amount."""
    def usd(v):
        return ("($%s)" if v < 0 else "$%s") % money(abs(v))
    data = [("09/02/2025", "RENT SEPTEMBER", -1234.56), ("09/05/2025", "CLIENT DEPOSIT NORTHWIND", 4100.00),
            ("09/16/2025", "OFFICE SUPPLY STORE", -87.34), ("09/28/2025", "BANK SERVICE FEE", -15.00)]
    return with_balance(path, "EXAMPLE BUSINESS BANK", ["Business Checking Statement",
                                                        "Statement period 09/01/2025 - 09/30/2025",
                                                        "Beginning balance $2,000.00"],
                        ["Date", "Description", "Amount", "Balance"], [60, 130, 440, 540], data, 2000.0, usd, usd,
                        us_iso, "Ending balance")


def shape_trailing_minus_german(path):
    """"1.234,56-" for debits, "+" nowhere: Datum | Erläuterung | Betrag."""
    def de(v):
        return de_money(abs(v)) + ("-" if v < 0 else "")
    data = [("03.11.2025", "Lastschrift Mobilfunk", -29.99), ("05.11.2025", "Gutschrift Gehalt", 2890.00),
            ("14.11.2025", "Kartenzahlung Tankstelle", -72.40), ("28.11.2025", "Überweisung Vermieter", -1050.00)]
    return with_balance(path, "BEISPIEL KREISSPARKASSE", ["Kontoauszug", "Zeitraum 01.11.2025 - 30.11.2025",
                                                          "Kontostand am 31.10.2025 800,00"],
                        ["Datum", "Erläuterung", "Betrag EUR", "Kontostand"], [60, 130, 450, 535], data, 800.0, de,
                        de, eu_iso, "Kontostand am 30.11.2025", face="sans", pagesize=A4)


def shape_letter_after_amount(path):
    """Portuguese "1.234,56 D" and "850,00 C", the balance too."""
    def dc(v):
        return de_money(abs(v)) + (" D" if v < 0 else " C")
    data = [("01/08/2025", "Transferência recebida", 850.00), ("04/08/2025", "Pagamento de água", -45.60),
            ("12/08/2025", "Compra no supermercado", -230.10), ("25/08/2025", "Depósito em dinheiro", 500.00)]
    return with_balance(path, "BANCO EXEMPLO DO NORTE", ["Extrato de conta à ordem", "Período de 01/08/2025 a 31/08/2025",
                                                         "Saldo anterior 300,00 C"],
                        ["Data", "Descritivo", "Montante", "Saldo"], [60, 130, 440, 535], data, 300.0, dc, dc,
                        eu_iso, "Saldo final", face="sans")


def shape_euro_sign_spanish(path):
    """"-1.234,56 €" and "1.950,00 €" in a Spanish account."""
    def eur(v):
        return de_money(v) + " €"
    data = [("01/10/2025", "Recibo Comunidad Propietarios", -85.00), ("03/10/2025", "Nómina Ejemplo SL", 1950.00),
            ("09/10/2025", "Compra Farmacia", -12.35), ("20/10/2025", "Reintegro cajero", -100.00)]
    return with_balance(path, "CAJA EJEMPLO", ["Extracto de cuenta", "Periodo del 01/10/2025 al 31/10/2025",
                                               "Saldo anterior 420,00 €"],
                        ["Fecha", "Descripción", "Importe", "Saldo"], [60, 130, 440, 535], data, 420.0, eur, eur,
                        eu_iso, "Saldo final", face="sans")


# --- The year from the period printed in words -----------------------------------------------


def year_words_english_card(path):
    """A card bill "November 15, 2024 - December 14, 2024", rows "11/18"."""
    data = [("2024-11-18", "ONLINE BOOKS", -23.10), ("2024-11-25", "GROCERY MARKET", -96.44),
            ("2024-12-02", "PAYMENT RECEIVED THANK YOU", 300.00), ("2024-12-11", "AIRLINE TICKETS", -412.80)]
    owed = round(520.0 - sum(a for _, _, a in data), 2)
    cols = [("Trans Date", 60, "l"), ("Description", 140, "l"), ("Amount", 530, "r")]
    rows = [[d[5:7] + "/" + d[8:], t, money(-a)] for d, t, a in data]
    statement(path, "EXAMPLE REWARDS CARD", ["VISA Signature Account", "Billing Period: November 15, 2024 - December 14, 2024",
                                             "Previous Balance $520.00"],
              cols, rows, ["New Balance $" + money(owed)], face="sans")
    return [(d, a, t) for d, t, a in data], "CREDITCARD", -owed


def year_words_french(path):
    """"Relevé du 1er décembre 2024 au 31 décembre 2024", rows "03/12"."""
    data = [("2024-12-03", "Carte Librairie Centrale", -18.90), ("2024-12-10", "Virement Salaire", 2150.00),
            ("2024-12-19", "Prelevement Electricite", -74.35)]
    total = round(800.0 + sum(a for _, _, a in data), 2)
    cols = [("Date", 60, "l"), ("Libellé", 130, "l"), ("Montant", 520, "r")]
    rows = [[d[8:] + "/" + d[5:7], t, fr_money(a)] for d, t, a in data]
    statement(path, "BANQUE EXEMPLE DU LITTORAL", ["Relevé du 1er décembre 2024 au 31 décembre 2024",
                                                   "Ancien solde 800,00"],
              cols, rows, ["Nouveau solde " + fr_money(total)], face="sans")
    return [(d, a, t) for d, t, a in data], "CHECKING", total


def year_across_year_end_portuguese(path):
    """"Período: 15/12/2024 a 14/01/2025", rows "16/12" to "10/01"."""
    data = [("2024-12-16", "Compra Supermercado", -58.20), ("2024-12-27", "Transferência recebida", 600.00),
            ("2025-01-04", "Pagamento Luz", -72.15), ("2025-01-10", "Farmácia Central", -19.40)]
    total = round(250.0 + sum(a for _, _, a in data), 2)
    cols = [("Data", 60, "l"), ("Descrição", 130, "l"), ("Valor", 520, "r")]
    rows = [[d[8:] + "/" + d[5:7], t, de_money(a)] for d, t, a in data]
    statement(path, "BANCO EXEMPLO CENTRAL", ["Extrato mensal", "Período: 15/12/2024 a 14/01/2025",
                                              "Saldo anterior 250,00"],
              cols, rows, ["Saldo final " + de_money(total)], face="sans")
    return [(d, a, t) for d, t, a in data], "CHECKING", total


# --- Lines that are not transactions ------------------------------------------------------------


def brought_carried_forward(path):
    """A UK statement over three pages: "BALANCE BROUGHT FORWARD" and "BALANCE CARRIED FORWARD"
    lines with the balance, a summary box above the table and a totals line under it."""
    names = ["GROCERY MARKET", "FUEL STATION", "COFFEE HOUSE", "BOOK SHOP", "PHARMACY", "RAIL TICKETS",
             "SALARY EXAMPLE LTD", "WATER UTILITY", "MOBILE PHONE", "RESTAURANT"]
    data = []
    for k in range(36):
        day = 1 + k * 27 // 36
        name = names[k % len(names)]
        amount = 1800.0 if name.startswith("SALARY") else -round(5 + (k * 37 % 90) + (k % 7) * 0.13, 2)
        data.append(("%02d/03/2025" % day, name, amount))
    bals = running(1500.0, data)
    out = sum(-a for _, _, a in data if a < 0)
    inn = sum(a for _, _, a in data if a > 0)
    cols = [("Date", 60, "l"), ("Description", 130, "l"), ("Paid out", 400, "r"), ("Paid in", 470, "r"),
            ("Balance", 545, "r")]
    rows = [[d, t, money(-a) if a < 0 else None, money(a) if a > 0 else None, money(b)]
            for (d, t, a), b in zip(data, bals)]

    def carried(k, at_end):
        # k is the page (from 0) whose end or start the line is printed at; 15 rows a page
        b = bals[(k + 1) * 15 - 1] if at_end else bals[k * 15 - 1]
        return ("BALANCE CARRIED FORWARD " if at_end else "BALANCE BROUGHT FORWARD ") + money(b)

    statement(path, "EXAMPLE NATIONAL BANK", ["Current Account", "Statement period 1 March 2025 to 31 March 2025"],
              cols, rows, ["Totals %s %s" % (money(out), money(inn)), "Closing balance " + money(bals[-1])],
              per_page=15, page_words=lambda k, n: "Page %d of %d" % (k, n),
              before_table=["Account summary", "Opening balance 1,500.00", "Money out %s" % money(out),
                            "Money in %s" % money(inn), "Closing balance %s" % money(bals[-1])],
              carried=carried)
    return [(eu_iso(d), a, t) for d, t, a in data], "CHECKING", bals[-1]


def balance_rows_in_table_spanish(path):
    """"SALDO ANTERIOR" as the table's first row and "SALDO FINAL" and "TOTAL" rows under it."""
    data = [("02/12/2025", "COMPRA SUPERMERCADO", -45.12), ("05/12/2025", "ABONO NOMINA", 1720.00),
            ("11/12/2025", "RECIBO TELEFONO", -32.90), ("22/12/2025", "REINTEGRO CAJERO", -60.00)]
    bals = running(310.0, data)
    cols = [("Fecha", 60, "l"), ("Concepto", 130, "l"), ("Cargo", 390, "r"), ("Abono", 460, "r"), ("Saldo", 540, "r")]
    rows = [["01/12/2025", "SALDO ANTERIOR", None, None, de_money(310.0)]]
    rows += [[d, t, de_money(-a) if a < 0 else None, de_money(a) if a > 0 else None, de_money(b)]
             for (d, t, a), b in zip(data, bals)]
    rows += [["31/12/2025", "SALDO FINAL", None, None, de_money(bals[-1])],
             [None, "TOTAL", de_money(sum(-a for _, _, a in data if a < 0)),
              de_money(sum(a for _, _, a in data if a > 0)), None]]
    statement(path, "BANCO EJEMPLO DEL NORTE", ["Extracto de cuenta corriente", "Periodo 01/12/2025 - 31/12/2025"],
              cols, rows, face="sans", rules="header")
    return [(eu_iso(d), a, t) for d, t, a in data], "CHECKING", bals[-1]


def balance_rows_in_table_italian(path):
    """"Saldo iniziale al 01/03/2025" and "Saldo finale al 31/03/2025" rows with a balance."""
    data = [("03/03/2025", "Pagamento bolletta luce", -66.30), ("10/03/2025", "Accredito stipendio", 2100.00),
            ("19/03/2025", "Prelievo bancomat", -150.00)]
    bals = running(980.0, data)
    cols = [("Data", 60, "l"), ("Descrizione operazione", 130, "l"), ("Importo", 450, "r"), ("Saldo", 540, "r")]
    rows = [[None, "Saldo iniziale al 01/03/2025", None, de_money(980.0)]]
    rows += [[d, t, de_money(a), de_money(b)] for (d, t, a), b in zip(data, bals)]
    rows += [[None, "Saldo finale al 31/03/2025", None, de_money(bals[-1])]]
    statement(path, "BANCA ESEMPIO POPOLARE", ["Estratto conto", "Periodo dal 01/03/2025 al 31/03/2025"], cols, rows,
              face="sans", pagesize=A4)
    return [(eu_iso(d), a, t) for d, t, a in data], "CHECKING", bals[-1]


# --- Descriptions over several lines; page breaks ---------------------------------------------


def three_line_descriptions(path):
    """Each row's text over up to three lines (payee, reference, place), the amount on the first."""
    data = [("04/02/2025", ["SEPA DIRECT DEBIT", "EXAMPLE INSURANCE SE", "MANDATE ABC"], -48.20),
            ("04/09/2025", ["INCOMING WIRE", "NORTHWIND TRADING LLC"], 5200.00),
            ("04/17/2025", ["CARD PAYMENT", "HARBOUR BOOKS", "SPRINGFIELD"], -36.75),
            ("04/28/2025", ["STANDING ORDER RENT"], -1400.00)]
    cols = [("Date", 60, "l"), ("Transaction details", 130, "l"), ("Amount", 450, "r"), ("Balance", 540, "r")]
    bal, rows = 2000.0, []
    for d, lines, a in data:
        bal = round(bal + a, 2)
        rows.append([d, lines[0], money(a), money(bal)])
        rows += [[None, line, None, None] for line in lines[1:]]
    statement(path, "EXAMPLE INTERNATIONAL BANK", ["Account Statement", "Period 04/01/2025 to 04/30/2025",
                                                   "Opening balance 2,000.00"],
              cols, rows, ["Closing balance " + money(bal)], face="sans", rules="rows")
    return [(us_iso(d), a, " ".join(lines)) for d, lines, a in data], "CHECKING", bal


def page_break_no_repeated_header(path):
    """Two pages; the second prints no column titles, only rows under the bank's name."""
    names = ["Supermarkt Beispiel", "Apotheke am Markt", "Tankstelle Sued", "Baeckerei Korn",
             "Gehalt Beispiel GmbH", "Buchhandlung Lesen", "Stadtwerke Strom", "Kino Zentrum"]
    data = []
    for k in range(30):
        day = 1 + k * 29 // 30
        name = names[k % len(names)]
        amount = 2600.0 if name.startswith("Gehalt") else -round(4 + (k * 53 % 120) + (k % 5) * 0.21, 2)
        data.append(("%02d.09.2025" % day, name, amount))
    return with_balance(path, "BEISPIEL STADTBANK", ["Kontoauszug", "Zeitraum 01.09.2025 - 30.09.2025",
                                                     "Alter Kontostand 1.200,00"],
                        ["Buchungsdatum", "Verwendungszweck", "Betrag", "Saldo"], [60, 140, 450, 535], data, 1200.0,
                        de_money, de_money, eu_iso, "Neuer Kontostand", face="sans", per_page=18,
                        repeat_header=False, page_words=lambda k, n: "Seite %d von %d" % (k, n), pagesize=A4)


def page_break_mid_description(path):
    """Three pages of a card statement whose header repeats with a "continued" line, a row's
    second line on the page of its row."""
    names = ["ONLINE BOOKS", "GROCERY MARKET", "COFFEE HOUSE", "FUEL STATION", "HARDWARE STORE", "PIZZERIA",
             "CINEMA TICKETS", "PHARMACY"]
    data, rows = [], []
    for k in range(40):
        day = 1 + k * 29 // 41
        name = names[k % len(names)]
        amount = 500.0 if k == 20 else -round(3 + (k * 41 % 150) + (k % 3) * 0.25, 2)
        if k == 20:
            name = "PAYMENT RECEIVED THANK YOU"
        data.append(("10/%02d/2025" % (day + 1), name, amount))
    for d, t, a in data:
        rows.append([d, t, money(-a) if a < 0 else money(a) + " CR"])
    cols = [("Date", 60, "l"), ("Description", 140, "l"), ("Amount", 530, "r")]
    owed = round(150.0 - sum(a for _, _, a in data), 2)
    statement(path, "EXAMPLE CARD SERVICES", ["MASTERCARD Credit Card Statement",
                                              "Statement period 10/01/2025 to 10/31/2025",
                                              "Previous balance 150.00"],
              cols, rows, ["New balance " + money(owed)], per_page=16,
              page_words=lambda k, n: "Page %d of %d" % (k, n), face="helvetica")
    return [(us_iso(d), a, t) for d, t, a in data], "CREDITCARD", -owed


def seven_columns_landscape(path):
    """Landscape A4: Date | Value date | Reference | Description | Debit | Credit | Balance."""
    from reportlab.lib.pagesizes import landscape
    data = [("01/04/2025", "FT2509100231", "INWARD TRANSFER NORTHWIND LTD", 3400.00),
            ("04/04/2025", "DD2509400012", "UTILITY DIRECT DEBIT", -112.35),
            ("11/04/2025", "POS250411873", "SUPERSTORE CITY CENTRE", -58.90),
            ("23/04/2025", "CHG250423001", "MONTHLY ACCOUNT FEE", -7.50)]
    cols = [("Date", 40, "l"), ("Value date", 110, "l"), ("Reference", 180, "l"), ("Description", 280, "l"),
            ("Debit", 600, "r"), ("Credit", 680, "r"), ("Balance", 790, "r")]
    bals = running(500.0, [(d, t, a) for d, r, t, a in data])
    rows = [[d, d, r, t, money(-a) if a < 0 else None, money(a) if a > 0 else None, money(b)]
            for (d, r, t, a), b in zip(data, bals)]
    statement(path, "EXAMPLE MERCHANT BANK", ["Statement of Account", "From 01/04/2025 to 30/04/2025",
                                              "Opening balance 500.00"],
              cols, rows, ["Closing balance " + money(bals[-1])], face="helvetica", size=8, rules="grid",
              pagesize=landscape(A4))
    # The reference column's text is kept after the description in the memo.
    return [(eu_iso(d), a, t + " " + r) for d, r, t, a in data], "CHECKING", bals[-1]


def currency_column(path):
    """Date | Description | Currency | Amount | Balance, the code in a column of its own."""
    data = [("2025-02-03", "Grocery Market", -54.20), ("2025-02-10", "Salary Example BV", 2900.00),
            ("2025-02-17", "Electricity Supplier", -88.75), ("2025-02-24", "Restaurant Harbour", -41.00)]
    bals = running(1000.0, data)
    cols = [("Date", 60, "l"), ("Description", 130, "l"), ("Currency", 360, "l"), ("Amount", 470, "r"),
            ("Balance", 545, "r")]
    rows = [[d, t, "EUR", money(a), money(b)] for (d, t, a), b in zip(data, bals)]
    statement(path, "EXAMPLE ONLINE BANK", ["Account statement", "Period 2025-02-01 - 2025-02-28",
                                            "Opening balance EUR 1,000.00"],
              cols, rows, ["Closing balance EUR " + money(bals[-1])], face="sans")
    return [(d, a, t) for d, t, a in data], "CHECKING", bals[-1]


def plus_minus_glued(path):
    """Signed both ways: "+2,450.00" and "-64.18", in Courier."""
    def pm(v):
        return ("+" if v > 0 else "-") + money(abs(v))
    data = [("03/03/2025", "SALARY EXAMPLE LTD", 2450.00), ("03/05/2025", "GROCERY MARKET", -64.18),
            ("03/12/2025", "COUNCIL TAX", -142.00), ("03/20/2025", "REFUND ONLINE SHOP", 19.99)]
    return with_balance(path, "EXAMPLE MUTUAL BANK", ["Current Account", "Statement period 03/01/2025 - 03/31/2025",
                                                      "Opening balance 300.00"],
                        ["Date", "Transaction", "Amount", "Balance"], [60, 130, 440, 540], data, 300.0, pm, money,
                        us_iso, "Closing balance", face="courier", size=9)


def year_italian_no_years(path):
    """"Periodo dal 16/12/2024 al 15/01/2025", rows "18/12" to "12/01"."""
    data = [("2024-12-18", "Pagamento POS libreria", -24.50), ("2024-12-23", "Bonifico ricevuto", 350.00),
            ("2025-01-07", "Addebito utenze", -61.20), ("2025-01-12", "Prelievo bancomat", -50.00)]
    total = round(400.0 + sum(a for _, _, a in data), 2)
    cols = [("Data", 60, "l"), ("Descrizione", 130, "l"), ("Importo", 520, "r")]
    rows = [[d[8:] + "/" + d[5:7], t, de_money(a)] for d, t, a in data]
    statement(path, "BANCA ESEMPIO DEL LAGO", ["Estratto conto", "Periodo dal 16/12/2024 al 15/01/2025",
                                               "Saldo iniziale 400,00"],
              cols, rows, ["Saldo finale " + de_money(total)], face="sans")
    return [(d, a, t) for d, t, a in data], "CHECKING", total


def card_russian(path):
    """Кредитная карта: Дата | Описание | Сумма, purchases unsigned, the repayment "-"."""
    data = [("05.03.2025", "Супермаркет Пример", -2340.00), ("12.03.2025", "Погашение задолженности", 10000.00),
            ("18.03.2025", "АЗС Север", -1850.50), ("26.03.2025", "Книжный магазин", -990.00)]
    owed = round(15000.0 - sum(a for _, _, a in data), 2)
    cols = [("Дата", 60, "l"), ("Описание", 140, "l"), ("Сумма", 530, "r")]
    rows = [[d, t, fr_money(-a)] for d, t, a in data]
    statement(path, "ПРИМЕР БАНК КАРТЫ", ["Кредитная карта", "Период с 01.03.2025 по 31.03.2025",
                                          "Входящий остаток 15 000,00"],
              cols, rows, ["Исходящий остаток " + fr_money(owed)], face="sans", pagesize=A4)
    return [(eu_iso(d), a, t) for d, t, a in data], "CREDITCARD", -owed


def titles_left_over_right_amounts(path):
    """Titles set from the column's left edge, the amounts under them ending further right."""
    data = [("04/02/2025", "WATER UTILITY", -52.75), ("04/09/2025", "PAYROLL EXAMPLE CORP", 2210.00),
            ("04/18/2025", "GROCERY MARKET", -131.42), ("04/27/2025", "PHONE COMPANY", -45.00)]
    bals = running(800.0, data)
    p = Page(path, letter, "helvetica", 9)
    p.text(60, 740, "EXAMPLE LAKESIDE BANK", bold=True, size=12)
    p.text(60, 722, "Statement period 04/01/2025 to 04/30/2025")
    p.text(60, 708, "Beginning balance 800.00")
    for t, x in [("Date", 60), ("Description", 130), ("Withdrawals", 360), ("Deposits", 440), ("Balance", 510)]:
        p.text(x, 670, t, bold=True)
    y = 670
    for (d, t, a), bal in zip(data, bals):
        y -= 14
        p.text(60, y, d)
        p.text(130, y, t)
        p.text(420 if a < 0 else 500, y, money(abs(a)), "r")
        p.text(560, y, money(bal), "r")
    p.text(60, y - 28, "Ending balance " + money(bals[-1]))
    p.c.showPage()
    p.c.save()
    return [(us_iso(d), a, t) for d, t, a in data], "CHECKING", bals[-1]


def dates_unpadded(path):
    """US dates without leading zeros: "3/4/2025"."""
    data = [("3/4/2025", "BOOK STORE", -23.10), ("3/9/2025", "PAYROLL EXAMPLE CORP", 1900.00),
            ("3/15/2025", "FUEL STATION", -48.20), ("3/28/2025", "RESTAURANT", -61.00)]

    def iso(d):
        m, dd, y = d.split("/")
        return "%s-%02d-%02d" % (y, int(m), int(dd))
    return with_balance(path, "EXAMPLE HOMETOWN BANK", ["Checking Statement", "Statement period 3/1/2025 - 3/31/2025",
                                                        "Beginning balance 600.00"],
                        ["Date", "Description", "Amount", "Balance"], [60, 130, 440, 540], data, 600.0, money, money,
                        iso, "Ending balance")


def trailing_minus_english(path):
    """"1,234.56-" for debits in an English statement, the balance too."""
    def tm(v):
        return money(abs(v)) + ("-" if v < 0 else "")
    data = [("02/03/2025", "CITY WATER", -45.10), ("02/07/2025", "PAYROLL ACME", 1800.00),
            ("02/11/2025", "HARDWARE STORE", -1234.56), ("02/26/2025", "MOBILE PHONE", -39.99)]
    return with_balance(path, "EXAMPLE PLAINS BANK", ["Checking Statement", "Statement period 02/01/2025 - 02/28/2025",
                                                      "Beginning balance 2,000.00"],
                        ["Date", "Description", "Amount", "Balance"], [60, 130, 440, 540], data, 2000.0, tm, tm,
                        us_iso, "Ending balance", face="times")


def amount_on_last_line(path):
    """Each entry over two lines, the date on the first, the amount and balance on the last."""
    data = [("06/03/2025", ["SEPA CREDIT TRANSFER", "NORTHWIND TRADING"], 1500.00),
            ("06/10/2025", ["DIRECT DEBIT", "EXAMPLE INSURANCE"], -48.20),
            ("06/17/2025", ["CARD PURCHASE", "HARBOUR BOOKS"], -36.75)]
    p = Page(path, letter, "helvetica", 9)
    p.text(60, 740, "EXAMPLE CONTINENTAL BANK", bold=True, size=12)
    p.text(60, 722, "Statement period 06/01/2025 to 06/30/2025")
    p.text(60, 708, "Opening balance 1,000.00")
    for t, x, a in [("Date", 60, "l"), ("Details", 130, "l"), ("Amount", 450, "r"), ("Balance", 540, "r")]:
        p.text(x, 670, t, a, bold=True)
    y, bal = 670, 1000.0
    for d, lines, a in data:
        bal = round(bal + a, 2)
        y -= 14
        p.text(60, y, d)
        p.text(130, y, lines[0])
        y -= 11
        p.text(130, y, lines[1])
        p.text(450, y, money(a), "r")
        p.text(540, y, money(bal), "r")
    p.text(60, y - 28, "Closing balance " + money(bal))
    p.c.showPage()
    p.c.save()
    return [(us_iso(d), a, " ".join(lines)) for d, lines, a in data], "CHECKING", bal


def summary_box_beside(path, bank, face, title, data, opening):
    """A summary box printed right of the table, its title on the titles' line and its
    labelled amounts on the lines of the first rows."""
    bals = running(opening, data)
    p = Page(path, letter, face, 9)
    p.text(60, 740, bank, bold=True, size=12)
    p.text(60, 722, "Statement period 05/01/2025 to 05/31/2025")
    for t, x, a in [("Date", 60, "l"), ("Description", 120, "l"), ("Amount", 330, "r"), ("Balance", 400, "r")]:
        p.text(x, 680, t, a, bold=True)
    box = [(title, None), ("Beginning balance", opening), ("Deposits", sum(a for _, _, a in data if a > 0)),
           ("Withdrawals", -sum(a for _, _, a in data if a < 0)), ("Ending balance", bals[-1])]
    for k, (t, v) in enumerate(box):
        p.text(440, 680 - k * 14, t, bold=v is None)
        if v is not None:
            p.text(570, 680 - k * 14, money(v), "r")
    y = 680
    for (d, t, a), bal in zip(data, bals):
        y -= 14
        p.text(60, y, d)
        p.text(120, y, t)
        p.text(330, y, money(a), "r")
        p.text(400, y, money(bal), "r")
    p.c.showPage()
    p.c.save()
    return [(us_iso(d), a, t) for d, t, a in data], "CHECKING", bals[-1]


def summary_box_beside_table(path):
    data = [("05/02/2025", "GROCERY MARKET", -82.15), ("05/06/2025", "PAYROLL EXAMPLE CORP", 2150.00),
            ("05/13/2025", "ELECTRIC COMPANY", -120.40), ("05/20/2025", "GYM", -30.00), ("05/27/2025", "CAFE", -8.25)]
    return summary_box_beside(path, "EXAMPLE RIVER BANK", "helvetica", "Account summary", data, 900.0)


def summary_box_beside_table_times(path):
    data = [("05/03/2025", "HARDWARE STORE", -61.30), ("05/09/2025", "CLIENT NORTHWIND", 1250.00),
            ("05/14/2025", "INTERNET PROVIDER", -49.99), ("05/22/2025", "BAKERY", -7.45),
            ("05/26/2025", "INSURANCE PREMIUM", -132.00), ("05/30/2025", "INTEREST PAID", 0.42)]
    return summary_box_beside(path, "EXAMPLE HARBOUR SAVINGS", "times", "Summary of your account", data, 410.0)


# --- Cards of further languages; two accounts ---------------------------------------------------


def card_swedish(path):
    """Kreditkort: Datum | Specifikation | Belopp, purchases unsigned, the payment "-"."""
    data = [("2025-06-02", "Restaurang Exempel", -456.00), ("2025-06-09", "Inbetalning tack", 3000.00),
            ("2025-06-15", "Bensinstation Nord", -612.40), ("2025-06-27", "Bokhandel Exempel", -249.00)]
    owed = round(3500.0 - sum(a for _, _, a in data), 2)
    cols = [("Datum", 60, "l"), ("Specifikation", 140, "l"), ("Belopp", 530, "r")]
    rows = [[d, t, sv_money(-a)] for d, t, a in data]
    statement(path, "EXEMPEL KORTBANK", ["Kreditkort Faktura", "Period 2025-06-01 - 2025-06-30",
                                         "Föregående saldo 3 500,00"],
              cols, rows, ["Utgående saldo " + sv_money(owed)], face="sans", pagesize=A4)
    return [(d, a, t) for d, t, a in data], "CREDITCARD", -owed


def card_polish(path):
    """Karta kredytowa: Data transakcji | Opis | Kwota, the repayment "-1 000,00"."""
    data = [("04.05.2025", "Restauracja Przykład", -186.50), ("10.05.2025", "Spłata karty", 1000.00),
            ("17.05.2025", "Stacja paliw", -245.30), ("26.05.2025", "Księgarnia", -59.90)]
    owed = round(1500.0 - sum(a for _, _, a in data), 2)
    cols = [("Data transakcji", 60, "l"), ("Opis transakcji", 150, "l"), ("Kwota PLN", 530, "r")]
    rows = [[d, t, fr_money(-a)] for d, t, a in data]
    statement(path, "BANK PRZYKŁADOWY KARTY", ["Karta kredytowa VISA", "Okres rozliczeniowy 01.05.2025 - 31.05.2025",
                                               "Zadłużenie poprzednie 1 500,00"],
              cols, rows, ["Zadłużenie na koniec okresu " + fr_money(owed)], face="sans", pagesize=A4)
    return [(eu_iso(d), a, t) for d, t, a in data], "CREDITCARD", -owed


def card_italian(path):
    """Carta di credito: Data | Descrizione | Importo, the payment "-500,00"."""
    data = [("03/04/2025", "Ristorante Esempio", -64.00), ("09/04/2025", "Pagamento ricevuto grazie", 500.00),
            ("15/04/2025", "Autostrade pedaggio", -18.70), ("24/04/2025", "Libreria Esempio", -32.50)]
    owed = round(700.0 - sum(a for _, _, a in data), 2)
    cols = [("Data", 60, "l"), ("Descrizione", 140, "l"), ("Importo in euro", 530, "r")]
    rows = [[d, t, de_money(-a)] for d, t, a in data]
    statement(path, "ESEMPIO CARTE", ["Estratto conto Carta di credito", "Periodo dal 01/04/2025 al 30/04/2025",
                                      "Saldo precedente 700,00"],
              cols, rows, ["Nuovo saldo " + de_money(owed)], face="serif", pagesize=A4)
    return [(eu_iso(d), a, t) for d, t, a in data], "CREDITCARD", -owed


def two_accounts_french(path):
    """Compte courant then Livret on the next page, each with its number and balances."""
    p = Page(path, A4, "sans", 9)
    p.text(60, p.height - 52, "BANQUE EXEMPLE REGIONALE", bold=True, size=12)
    parts = [("Compte courant n° 00012345678", [("03/05/2025", "Prelevement Loyer", -750.00),
                                                ("07/05/2025", "Virement Salaire", 2300.00),
                                                ("19/05/2025", "Carte Boulangerie", -9.60)], 400.0),
             ("Livret d'épargne n° 00087654321", [("10/05/2025", "Virement depuis compte courant", 200.00),
                                                  ("31/05/2025", "Intérêts", 3.15)], 6000.0)]
    expected, accounts = [], []
    for k, (title, data, opening) in enumerate(parts):
        if k:
            p.c.showPage()
            p.text(60, p.height - 52, "BANQUE EXEMPLE REGIONALE", bold=True, size=12)
        y = p.height - 90
        p.text(60, y, title, bold=True, size=11)
        p.text(60, y - 14, "Relevé du 01/05/2025 au 31/05/2025")
        p.text(60, y - 28, "Solde au 30/04/2025 " + fr_money(opening))
        y -= 56
        cols = [("Date", 60, "l"), ("Libellé", 130, "l"), ("Débit", 440, "r"), ("Crédit", 530, "r")]
        for t, x, a in cols:
            p.text(x, y, t, a, bold=True)
        p.rule(60, 536, y - 4)
        for d, t, a in data:
            y -= 14
            p.text(60, y, d)
            p.text(130, y, t)
            p.text(440 if a < 0 else 530, y, fr_money(abs(a)), "r")
        closing = round(opening + sum(a for _, _, a in data), 2)
        p.text(60, y - 28, "Solde au 31/05/2025 " + fr_money(closing))
        expected += [(eu_iso(d), a, t) for d, t, a in data]
        accounts.append((title.split()[-1], "CHECKING", closing))
    p.c.showPage()
    p.c.save()
    return expected, accounts


ACCOUNT_FILES = [
    ("banks-two-accounts-french", two_accounts_french),
]

STATEMENTS = [
    ("banks-titles-swedish", titles_swedish),
    ("banks-titles-polish", titles_polish),
    ("banks-titles-italian", titles_italian),
    ("banks-titles-portuguese", titles_portuguese),
    ("banks-titles-russian", titles_russian),
    ("banks-titles-ukrainian", titles_ukrainian),
    ("banks-wording-paid-out-in", wording_english_paid_out_in),
    ("banks-wording-money-out-in", wording_english_money_out_in),
    ("banks-wording-soll-haben", wording_german_soll_haben),
    ("banks-wording-italian-causale", wording_italian_causale),
    ("banks-wording-polish-tytul", wording_polish_tytul),
    ("banks-wording-french-date-valeur", wording_french_dates_operation),
    ("banks-wording-spanish-fecha-valor", wording_spanish_fecha_valor),
    ("banks-order-description-first", order_description_first),
    ("banks-order-credits-before-debits", order_credits_before_debits),
    ("banks-order-amount-before-text", order_amount_before_text),
    ("banks-font-courier-tight", font_courier_tight),
    ("banks-font-times-wide", font_times_wide),
    ("banks-font-mono-grid", font_mono_grid),
    ("banks-shape-parentheses", shape_parentheses),
    ("banks-shape-trailing-minus", shape_trailing_minus_german),
    ("banks-shape-letter-after-amount", shape_letter_after_amount),
    ("banks-shape-euro-sign", shape_euro_sign_spanish),
    ("banks-year-words-card", year_words_english_card),
    ("banks-year-words-french", year_words_french),
    ("banks-year-across-year-end", year_across_year_end_portuguese),
    ("banks-brought-carried-forward", brought_carried_forward),
    ("banks-balance-rows-spanish", balance_rows_in_table_spanish),
    ("banks-balance-rows-italian", balance_rows_in_table_italian),
    ("banks-three-line-descriptions", three_line_descriptions),
    ("banks-page-break-no-header", page_break_no_repeated_header),
    ("banks-page-break-card", page_break_mid_description),
    ("banks-card-swedish", card_swedish),
    ("banks-card-polish", card_polish),
    ("banks-card-italian", card_italian),
    ("banks-seven-columns-landscape", seven_columns_landscape),
    ("banks-currency-column", currency_column),
    ("banks-shape-plus-minus-glued", plus_minus_glued),
    ("banks-year-italian-no-years", year_italian_no_years),
    ("banks-card-russian", card_russian),
    ("banks-titles-left-over-right-amounts", titles_left_over_right_amounts),
    ("banks-dates-unpadded", dates_unpadded),
    ("banks-shape-trailing-minus-english", trailing_minus_english),
    ("banks-amount-on-last-line", amount_on_last_line),
    ("banks-summary-box-beside-table", summary_box_beside_table),
    ("banks-summary-box-beside-table-times", summary_box_beside_table_times),
]


if __name__ == "__main__":
    main(STATEMENTS, ACCOUNT_FILES)
