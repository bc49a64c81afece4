#!/usr/bin/python3
"""Makes the statements whose dates and years the reader must take from the statement itself:
rows dated with a month abbreviation of one of the program's languages ("07-Okt-2024",
"03-Set-2024", "07. Okt."), rows dated "dd.mm." without a year under a period, a statement
date or a dated balance line, the December rows of a statement that ends in January, Swiss
statements whose first dates read either way round ("07.03.2025" before "19.03.2025") and whose
rows the character library may give as one run, and descriptions that go on at the top of
the next page under the page's repeated heading, column titles and carried-forward balance.

Amounts below 32 printed "12.50" or "7,03" stand in the amount columns of these statements:
they are amounts, not days and months.

Run with Debian's interpreter (reportlab, fonts-dejavu-core and icu-devtools' uconv):
    /usr/bin/python3 make_layout_statements_values.py [folder]
    /usr/bin/python3 make_layout_statements_values.py --pending folder   (the layouts not read yet)
The .expected files have the format of make_layout_statements.py.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_statements as ms  # noqa: E402
from layout_fixtures import ch_money, cells, document, heading, main, running  # noqa: E402
from make_statements import de_money, fr_money, money  # noqa: E402

# Month abbreviations as the banks of each language print them in a date.
MONTHS = {
    "de": ["Jan", "Feb", "Mär", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"],
    "pt": ["Jan", "Fev", "Mar", "Abr", "Mai", "Jun", "Jul", "Ago", "Set", "Out", "Nov", "Dez"],
    "es": ["Ene", "Feb", "Mar", "Abr", "May", "Jun", "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"],
    "it": ["Gen", "Feb", "Mar", "Apr", "Mag", "Giu", "Lug", "Ago", "Set", "Ott", "Nov", "Dic"],
    "fr": ["janv", "févr", "mars", "avr", "mai", "juin", "juil", "août", "sept", "oct", "nov", "déc"],
    "pl": ["sty", "lut", "mar", "kwi", "maj", "cze", "lip", "sie", "wrz", "paź", "lis", "gru"],
    "ru": ["янв", "фев", "мар", "апр", "май", "июн", "июл", "авг", "сен", "окт", "ноя", "дек"],
    "uk": ["січ", "лют", "бер", "кві", "тра", "чер", "лип", "сер", "вер", "жов", "лис", "гру"],
}


def word(lang, iso):
    return MONTHS[lang][int(iso[5:7]) - 1]


def table(path, bank, lines, titles, rows, shown, fmt, closing, opening=None, balance=True, xs=None):
    """Date | text | amount (| balance): rows (iso, text, amount), each date printed by shown."""
    bals = running(opening or 0.0, rows)
    xs = xs or ([72, 170, 470, 555] if balance else [72, 170, 520])
    cols = list(zip(xs, ["l", "l", "r", "r"]))

    def draw(p):
        heading(p, bank, lines)
        p.line(cells(cols, titles), bold=True)
        for (d, t, a), b in zip(rows, bals):
            p.line(cells(cols, [shown(d), t, fmt(a)] + ([fmt(b)] if balance else [])))
        p.skip()
        p.lines([closing + " " + fmt(bals[-1] if balance or opening else round(sum(r[2] for r in rows), 2))])
    document(path, draw)
    total = bals[-1] if balance or opening else round(sum(r[2] for r in rows), 2)
    return [(d, a, t) for d, t, a in rows], "CHECKING", total


# --- Day, month abbreviation and year joined by hyphens: "07-Okt-2024" -----------------------

def dashed(lang, bank, lines, titles, rows, fmt, closing, year=True):
    def shown(d):
        return "%s-%s%s" % (d[8:], word(lang, d), "-" + d[:4] if year else "")
    return lambda path: table(path, bank, lines, titles, rows, shown, fmt, closing, opening=1000.0)


DASHED = [
    ("date-dashed-month-german", dashed(
        "de", "BEISPIELBANK MONATSNAMEN", ["Kontoauszug Girokonto", "Alter Kontostand 1.000,00"],
        ["Datum", "Buchungstext", "Betrag", "Saldo"],
        [("2024-10-07", "Kartenzahlung Baeckerei", -12.50), ("2024-10-15", "Gehalt Beispiel GmbH", 2400.00),
         ("2024-10-22", "Lastschrift Stadtwerke", -7.03), ("2024-11-04", "Dauerauftrag Miete", -750.00)],
        de_money, "Neuer Kontostand")),
    ("date-dashed-month-portuguese", dashed(
        "pt", "BANCO EXEMPLO DOS MESES", ["Extrato de conta", "Saldo anterior 1.000,00"],
        ["Data", "Descritivo", "Montante", "Saldo"],
        [("2024-09-03", "Compra Supermercado", -23.40), ("2024-09-16", "Ordenado Exemplo", 1500.00),
         ("2024-10-01", "Pagamento Servicos", -12.05), ("2024-10-08", "Transferencia Recebida", 30.00)],
        de_money, "Saldo final")),
    ("date-dashed-month-spanish", dashed(
        "es", "BANCO EJEMPLO DE MESES", ["Extracto de cuenta", "Saldo anterior 1.000,00"],
        ["Fecha", "Concepto", "Importe", "Saldo"],
        [("2025-01-15", "Compra Farmacia", -9.90), ("2025-01-27", "Nomina Ejemplo SA", 1800.00),
         ("2025-02-03", "Recibo Luz", -61.20), ("2025-02-11", "Bizum Recibido", 25.00)],
        de_money, "Saldo final")),
    ("date-dashed-month-italian", dashed(
        "it", "BANCA ESEMPIO DEI MESI", ["Estratto conto", "Saldo iniziale 1.000,00"],
        ["Data", "Descrizione", "Importo", "Saldo"],
        [("2024-10-07", "Pagamento POS Bar", -4.50), ("2024-10-14", "Stipendio Esempio", 1700.00),
         ("2024-10-21", "Addebito Gas", -48.30), ("2024-11-05", "Bonifico Ricevuto", 20.00)],
        de_money, "Saldo finale")),
    ("date-dashed-month-polish", dashed(
        "pl", "BANK PRZYKŁADOWY MIESIĄCE", ["Wyciąg z rachunku", "Saldo początkowe 1 000,00"],
        ["Data", "Opis", "Kwota", "Saldo"],
        [("2024-10-07", "Zakup Sklep Przykład", -18.20), ("2024-10-10", "Wynagrodzenie Przykład", 4200.00),
         ("2024-10-18", "Opłata za telefon", -49.99), ("2024-11-02", "Przelew przychodzący", 15.00)],
        fr_money, "Saldo końcowe")),
    ("date-dashed-month-russian", dashed(
        "ru", "ПРИМЕР БАНК МЕСЯЦЫ", ["Выписка по счёту", "Входящий остаток 1 000,00"],
        ["Дата", "Описание", "Сумма", "Остаток"],
        [("2024-10-07", "Покупка Магазин Пример", -250.00), ("2024-10-15", "Зарплата Пример", 5200.00),
         ("2024-10-23", "Оплата связи", -19.50), ("2024-11-01", "Перевод входящий", 300.00)],
        fr_money, "Исходящий остаток")),
]


# --- Days and months without a year; the year from what the statement prints ---------------

def no_year(shown, bank, lines, titles, rows, fmt, closing, opening=1000.0):
    return lambda path: table(path, bank, lines, titles, rows, shown, fmt, closing, opening=opening)


def dotted_day_month(d):
    return "%s.%s." % (d[8:], d[5:7])


def dotted_word(lang):
    return lambda d: "%s. %s." % (d[8:], word(lang, d))


def dashed_word(lang):
    return lambda d: "%s-%s" % (d[8:], word(lang, d))


NO_YEAR = [
    # "dd.mm." under the period, Swiss and English-style amounts below 32 ("12.50").
    ("date-day-month-dotted-period-german", no_year(
        dotted_day_month, "BEISPIELBANK OHNE JAHR", ["Kontoauszug", "Zeitraum 01.03.2025 - 31.03.2025",
                                                     "Alter Kontostand 1.000,00"],
        ["Datum", "Buchungstext", "Betrag", "Saldo"],
        [("2025-03-03", "Kartenzahlung Baeckerei", -12.50), ("2025-03-07", "Gehalt Beispiel GmbH", 2600.00),
         ("2025-03-11", "Lastschrift Stadtwerke", -7.03), ("2025-03-24", "Gutschrift Erstattung", 12.05)],
        de_money, "Neuer Kontostand")),
    ("date-day-month-dotted-swiss-amounts", no_year(
        dotted_day_month, "BEISPIEL KANTONALBANK", ["Kontoauszug Privatkonto CHF",
                                                    "Periode 01.06.2025 bis 30.06.2025", "Saldo Vormonat 1'000.00"],
        ["Datum", "Text", "Betrag", "Saldo"],
        [("2025-06-02", "Migros Einkauf", -12.50), ("2025-06-05", "Lohn Beispiel AG", 5400.00),
         ("2025-06-09", "Kaffee Bahnhof", -7.06), ("2025-06-25", "Rueckerstattung Apotheke", 11.10)],
        ch_money, "Neuer Saldo")),
    # "dd.mm." under a statement date.
    ("date-day-month-dotted-statement-date-polish", no_year(
        dotted_day_month, "BANK PRZYKŁADOWY", ["Wyciąg z rachunku nr 4", "Data wyciągu 30.04.2025",
                                               "Saldo początkowe 1 000,00"],
        ["Data", "Opis", "Kwota", "Saldo"],
        [("2025-04-02", "Zakup Sklep Przykład", -12.50), ("2025-04-08", "Wynagrodzenie Przykład", 4100.00),
         ("2025-04-15", "Opłata za telefon", -9.05), ("2025-04-28", "Przelew przychodzący", 31.00)],
        fr_money, "Saldo końcowe")),
    # "dd.mm." under a dated opening balance line.
    ("date-day-month-dotted-balance-line-german", no_year(
        dotted_day_month, "BEISPIELSPARKASSE", ["Kontoauszug Nr. 5", "Kontostand am 30.04.2025 1.000,00"],
        ["Datum", "Erläuterung", "Betrag", "Saldo"],
        [("2025-05-02", "Kartenzahlung Tankstelle", -61.40), ("2025-05-09", "Gehalt Beispiel GmbH", 2450.00),
         ("2025-05-14", "Lastschrift Versicherung", -12.10), ("2025-05-27", "Dauerauftrag Miete", -800.00)],
        de_money, "Neuer Kontostand")),
    # A dotted month abbreviation without a year: "07. Okt.", "03. set.".
    ("date-day-month-word-dotted-german", no_year(
        dotted_word("de"), "BEISPIELBANK MONATSKUERZEL", ["Kontoauszug", "Zeitraum 01.10.2024 - 31.10.2024",
                                                          "Alter Kontostand 1.000,00"],
        ["Datum", "Buchungstext", "Betrag", "Saldo"],
        [("2024-10-07", "Kartenzahlung Baeckerei", -8.70), ("2024-10-15", "Gehalt Beispiel GmbH", 2400.00),
         ("2024-10-22", "Lastschrift Stadtwerke", -67.03)],
        de_money, "Neuer Kontostand")),
    ("date-day-month-word-dotted-italian", no_year(
        dotted_word("it"), "BANCA ESEMPIO ABBREVIAZIONI", ["Estratto conto", "Periodo dal 01/09/2024 al 30/09/2024",
                                                           "Saldo iniziale 1.000,00"],
        ["Data", "Descrizione", "Importo", "Saldo"],
        [("2024-09-03", "Pagamento POS Bar", -4.50), ("2024-09-12", "Stipendio Esempio", 1700.00),
         ("2024-09-26", "Addebito Gas", -48.30)],
        de_money, "Saldo finale")),
    # A hyphenated month abbreviation without a year: "07-Okt", "03-Set".
    ("date-day-month-word-dashed-portuguese", no_year(
        dashed_word("pt"), "BANCO EXEMPLO ABREVIADO", ["Extrato de conta", "Período de 01/09/2024 a 30/09/2024",
                                                       "Saldo anterior 1.000,00"],
        ["Data", "Descritivo", "Montante", "Saldo"],
        [("2024-09-03", "Compra Supermercado", -23.40), ("2024-09-16", "Ordenado Exemplo", 1500.00),
         ("2024-09-27", "Pagamento Servicos", -12.05)],
        de_money, "Saldo final")),
]


# --- The year-end range: December rows of a statement that ends in January ------------------

YEAR_END = [
    ("year-end-day-month-dotted-german", no_year(
        dotted_day_month, "BEISPIELBANK JAHRESWECHSEL", ["Kontoauszug", "Zeitraum 16.12.2024 - 15.01.2025",
                                                         "Alter Kontostand 1.000,00"],
        ["Datum", "Buchungstext", "Betrag", "Saldo"],
        [("2024-12-17", "Kartenzahlung Baeckerei", -12.50), ("2024-12-30", "Gehalt Beispiel GmbH", 2600.00),
         ("2025-01-03", "Lastschrift Stadtwerke", -7.03), ("2025-01-14", "Dauerauftrag Miete", -750.00)],
        de_money, "Neuer Kontostand")),
    ("year-end-day-month-word-french", no_year(
        lambda d: "%s %s." % (d[8:], word("fr", d)), "BANQUE EXEMPLE FIN D'ANNEE",
        ["Relevé de compte", "Du 16/12/2024 au 15/01/2025", "Ancien solde 1 000,00"],
        ["Date", "Libellé", "Montant", "Solde"],
        [("2024-12-18", "Carte Boulangerie", -8.40), ("2024-12-27", "Virement Salaire", 2100.00),
         ("2025-01-06", "Prelevement Assurance", -31.50), ("2025-01-13", "Remboursement Mutuelle", 12.30)],
        fr_money, "Nouveau solde")),
    ("year-end-day-month-dotted-russian", no_year(
        dotted_day_month, "ПРИМЕР БАНК НОВЫЙ ГОД", ["Выписка по счёту", "Период с 16.12.2024 по 15.01.2025",
                                                     "Входящий остаток 1 000,00"],
        ["Дата", "Описание", "Сумма", "Остаток"],
        [("2024-12-18", "Покупка Магазин Пример", -250.00), ("2024-12-28", "Зарплата Пример", 5200.00),
         ("2025-01-09", "Оплата связи", -19.50), ("2025-01-14", "Перевод входящий", 12.00)],
        fr_money, "Исходящий остаток")),
]


# --- The year from a statement date printed in a box of titles above values ----------------

def date_box(path, bank, box, titles, rows, shown, fmt, closing):
    """A box of titles over values (the statement date among them) above the table; rows
    dated without a year."""
    cols = list(zip([72, 170, 470, 555], ["l", "l", "r", "r"]))
    bals = running(1000.0, rows)

    def draw(p):
        heading(p, bank, [])
        p.line([(x, "l", t) for x, (t, _) in zip([72, 230, 390], box)], bold=True)
        p.line([(x, "l", v) for x, (_, v) in zip([72, 230, 390], box)])
        p.skip()
        p.line(cells(cols, titles), bold=True)
        for (d, t, a), b in zip(rows, bals):
            p.line(cells(cols, [shown(d), t, fmt(a), fmt(b)]))
        p.skip()
        p.lines([closing + " " + fmt(bals[-1])])
    document(path, draw)
    return [(d, a, t) for d, t, a in rows], "CHECKING", bals[-1]


DATE_BOX = [
    ("year-statement-date-box-russian", lambda path: date_box(
        path, "ПРИМЕР БАНК", [("Номер счёта", "40817810000000001234"), ("Дата выписки", "30.04.2025"),
                              ("Валюта", "RUB")],
        ["Дата", "Описание", "Сумма", "Остаток"],
        [("2025-04-03", "Покупка Магазин Пример", -250.00), ("2025-04-15", "Зарплата Пример", 5200.00),
         ("2025-04-24", "Оплата связи", -19.50)], dotted_day_month, fr_money, "Исходящий остаток")),
    ("year-statement-date-box-german", lambda path: date_box(
        path, "BEISPIELBANK AUSZUG", [("Kontonummer", "1234567890"), ("Auszugsdatum", "30.04.2025"),
                                      ("Währung", "EUR")],
        ["Datum", "Buchungstext", "Betrag", "Saldo"],
        [("2025-04-02", "Kartenzahlung Baeckerei", -12.50), ("2025-04-14", "Gehalt Beispiel GmbH", 2400.00),
         ("2025-04-28", "Lastschrift Stadtwerke", -7.03)], dotted_word("de"), de_money, "Neuer Kontostand")),
    ("year-statement-date-box-spanish", lambda path: date_box(
        path, "BANCO EJEMPLO", [("Número de cuenta", "ES12 3456 7890"), ("Fecha del extracto", "30/04/2025"),
                                ("Divisa", "EUR")],
        ["Fecha", "Concepto", "Importe", "Saldo"],
        [("2025-04-03", "Compra Farmacia", -9.90), ("2025-04-15", "Nomina Ejemplo SA", 1800.00),
         ("2025-04-27", "Recibo Luz", -61.20)], dashed_word("es"), de_money, "Saldo final")),
]


# --- Swiss statements: dates that read either way round first --------------------------------

def swiss(path, titles, period, closing, rows, split):
    """Datum | Text | Valuta | Belastung | Gutschrift | Saldo (split) or Datum | Text | Betrag |
    Saldo; the first dates read either way round, a later one has a day above 12."""
    bals = running(3000.0, rows)
    if split:
        cols = [(50, "l"), (140, "l"), (270, "l"), (410, "r"), (490, "r"), (565, "r")]
    else:
        cols = [(72, "l"), (170, "l"), (470, "r"), (555, "r")]

    def draw(p):
        heading(p, "BEISPIEL KANTONALBANK", ["Kontoauszug Privatkonto", period, "Saldovortrag " + ch_money(3000.0)])
        p.line(cells(cols, titles), bold=True)
        for (d, t, a), b in zip(rows, bals):
            shown = "%s.%s.%s" % (d[8:], d[5:7], d[:4])
            if split:
                p.line(cells(cols, [shown, t, shown, ch_money(-a) if a < 0 else None,
                                    ch_money(a) if a > 0 else None, ch_money(b)]))
            else:
                p.line(cells(cols, [shown, t, ch_money(a), ch_money(b)]))
        p.skip()
        p.lines([closing + " " + ch_money(bals[-1])])
    document(path, draw)
    return [(d, a, t) for d, t, a in rows], "CHECKING", bals[-1]


SWISS_ROWS = [("2025-03-07", "Einkauf Migros Beispiel", -84.35), ("2025-03-10", "Lohn Beispiel AG", 6200.00),
              ("2025-03-11", "Kaffee Bahnhof", -7.20), ("2025-03-19", "Krankenkasse Beispiel", -412.80),
              ("2025-03-31", "Zins", 1.25)]

SWISS = [
    ("swiss-belastung-gutschrift-day-first", lambda path: swiss(
        path, ["Datum", "Text", "Valuta", "Belastung", "Gutschrift", "Saldo"], "Periode März 2025", "Schlusssaldo",
        SWISS_ROWS, True)),
    ("swiss-betrag-saldo-day-first", lambda path: swiss(
        path, ["Datum", "Text", "Betrag", "Saldo"], "Kontoauszug März 2025", "Neuer Saldo", SWISS_ROWS, False)),
    ("swiss-belastung-gutschrift-period", lambda path: swiss(
        path, ["Datum", "Text", "Valuta", "Belastung", "Gutschrift", "Saldo"], "Periode 01.03.2025 bis 31.03.2025",
        "Schlusssaldo", SWISS_ROWS, True)),
]


# --- A description that goes on at the top of the next page ----------------------------------

def continued(path, bank, lines, titles, rows, fmt, iso, furniture_top, furniture_bottom, carried, brought,
              more, last_on_page, closing):
    """Rows over two pages; the description of the last row of page one goes on (more) at the
    top of page two, under the page's heading line, its number, the column titles and the
    balance brought forward. Page one ends with the balance carried forward and its number."""
    bals = running(1000.0, rows)
    cols = [(72, "l"), (150, "l"), (470, "r"), (555, "r")]
    expected = []

    def draw(p):
        heading(p, bank, lines)
        p.line(cells(cols, titles), bold=True)
        for k, ((d, t, a), b) in enumerate(zip(rows, bals)):
            if k == last_on_page + 1:
                p.skip()
                p.line([(72, "l", carried), (555, "r", fmt(bals[k - 1]))])
                p.lines([furniture_bottom % 1])
                p.next_page()
                p.lines([furniture_top % 2])
                p.skip()
                p.line(cells(cols, titles), bold=True)
                p.line([(72, "l", brought), (555, "r", fmt(bals[k - 1]))])
                p.line(cells(cols, [None, more, None, None]))
            p.line(cells(cols, [d, t, fmt(a), fmt(b)]))
        p.skip()
        p.lines([closing + " " + fmt(bals[-1]), furniture_bottom % 2])
    document(path, draw)
    for k, (d, t, a) in enumerate(rows):
        expected.append((iso(d), a, t + " " + more if k == last_on_page else t))
    return expected, "CHECKING", bals[-1]


def page_rows(make, count, year_month):
    out = []
    for k in range(count):
        day = 1 + k * 27 // count
        amount = -round(10 + (k * 7.31) % 90, 2) if k % 6 else round(300 + k * 2.5, 2)
        out.append((make(year_month, day), "%s %d" % ("SHOP NUMBER" if k % 6 else "SALARY PART", k + 1), amount))
    return out


def continued_english(path):
    rows = page_rows(lambda ym, d: "%s/%02d/%s" % (ym[5:], d, ym[:4]), 44, "2025-09")
    rows[37] = (rows[37][0], "TRANSFER TO SAVINGS ACCOUNT", rows[37][2])
    return continued(path, "EXAMPLE HARBOUR BANK", ["Checking Account Statement",
                                                    "Statement period 09/01/2025 to 09/30/2025"],
                     ["Date", "Description", "Amount", "Balance"], rows, money,
                     lambda d: "%s-%s-%s" % (d[6:], d[:2], d[3:5]),
                     "EXAMPLE HARBOUR BANK  Checking Account Statement  Page %d of 2", "Page %d of 2",
                     "Balance carried forward", "Balance brought forward", "REF 5521 MONTHLY", 37, "Closing balance")


def continued_german(path):
    rows = page_rows(lambda ym, d: "%02d.%s.%s" % (d, ym[5:], ym[:4]), 44, "2025-10")
    rows[37] = (rows[37][0], "Ueberweisung Sparkonto", rows[37][2])
    return continued(path, "BEISPIELBANK SEITEN", ["Kontoauszug Girokonto", "Zeitraum 01.10.2025 - 31.10.2025"],
                     ["Datum", "Buchungstext", "Betrag", "Saldo"], rows, de_money,
                     lambda d: "%s-%s-%s" % (d[6:], d[3:5], d[:2]),
                     "BEISPIELBANK SEITEN  Kontoauszug  Seite %d von 2", "Seite %d von 2",
                     "Übertrag", "Übertrag", "Verwendungszweck Sparen Oktober", 37, "Neuer Kontostand")


def continued_french(path):
    rows = page_rows(lambda ym, d: "%02d/%s/%s" % (d, ym[5:], ym[:4]), 44, "2025-11")
    rows[37] = (rows[37][0], "Virement Epargne", rows[37][2])
    return continued(path, "BANQUE EXEMPLE DES PAGES", ["Relevé de compte", "Du 01/11/2025 au 30/11/2025"],
                     ["Date", "Libellé", "Montant", "Solde"], rows, fr_money,
                     lambda d: "%s-%s-%s" % (d[6:], d[3:5], d[:2]),
                     "BANQUE EXEMPLE DES PAGES  Relevé de compte  Page %d / 2", "Page %d / 2",
                     "Solde à reporter", "Report du solde", "Livret A Novembre", 37, "Nouveau solde")


CONTINUED = [
    ("description-continued-next-page-english", continued_english),
    ("description-continued-next-page-german", continued_german),
    ("description-continued-next-page-french", continued_french),
]

# The clean-up leaves the reference number out of the payee name and cuts it to 32 characters.
ms.NAMES.update({"TRANSFER TO SAVINGS ACCOUNT REF 5521 MONTHLY": "TRANSFER TO SAVINGS ACCOUNT MONT"})

# --- Whole amounts among decimal ones: "100", "1 200", "100,-", "EUR 100" -----------------------

def printed_whole(fmt, whole):
    """fmt, but an amount without cents printed by whole ("100,-", "1 200") instead."""
    return lambda v: whole(v) if v == int(v) else fmt(v)


def plain_whole(group):
    """"-1 200", "100": digits grouped by group, no decimals."""
    return lambda v: ("-" if v < 0 else "") + "{:,}".format(int(abs(v))).replace(",", group)


def dashed_whole(group, mark):
    """"1.200,-" (German), "1'200.-" (Swiss)."""
    return lambda v: plain_whole(group)(v) + mark + "-"


def dmy_dotted(d):
    return "%s.%s.%s" % (d[8:], d[5:7], d[:4])


def dmy_slashed(d):
    return "%s/%s/%s" % (d[8:], d[5:7], d[:4])


def mdy_slashed(d):
    return "%s/%s/%s" % (d[5:7], d[8:], d[:4])


def whole_table(bank, lines, titles, rows, fmt, whole, closing, shown=dmy_dotted, balance=True, opening=1000.0):
    return lambda path: table(path, bank, lines, titles, rows, shown, printed_whole(fmt, whole), closing,
                              opening=opening, balance=balance)


def whole_split(path, bank, lines, titles, rows, fmt, whole, closing, opening, shown_date=dmy_dotted):
    """Date | text | money out | money in | balance, each without a sign."""
    bals = running(opening, rows)
    cols = [(60, "l"), (140, "l"), (400, "r"), (480, "r"), (560, "r")]
    shown = printed_whole(fmt, whole)

    def draw(p):
        heading(p, bank, lines)
        p.line(cells(cols, titles), bold=True)
        for (d, t, a), b in zip(rows, bals):
            p.line(cells(cols, [shown_date(d), t, shown(-a) if a < 0 else None, shown(a) if a > 0 else None,
                                shown(b)]))
        p.skip()
        p.lines([closing + " " + shown(bals[-1])])
    document(path, draw)
    return [(d, a, t) for d, t, a in rows], "CHECKING", bals[-1]


WHOLE = [
    # Whole amounts among decimal ones in an amount column, a reference number and a year in
    # the text: the text's numbers stay text.
    ("whole-amount-german", whole_table(
        "BEISPIELBANK GANZE BETRAEGE", ["Kontoauszug Girokonto", "Zeitraum 01.03.2025 - 31.03.2025",
                                        "Alter Kontostand 1.000,00"],
        ["Datum", "Buchungstext", "Betrag", "Saldo"],
        [("2025-03-03", "Kartenzahlung Baeckerei", -12.50), ("2025-03-07", "Gehalt Beispiel GmbH", 2600.00),
         ("2025-03-11", "Bargeld Automat 4711", -100.0), ("2025-03-14", "Mitgliedsbeitrag 2025", -50.0),
         ("2025-03-24", "Gutschrift Erstattung", 12.05)],
        de_money, plain_whole("."), "Neuer Kontostand")),
    ("whole-amount-dashed-german", whole_table(
        "BEISPIELSPARKASSE RUNDE SUMMEN", ["Kontoauszug", "Zeitraum 01.04.2025 - 30.04.2025",
                                           "Alter Kontostand 1.000,00"],
        ["Datum", "Verwendungszweck", "Betrag", "Saldo"],
        [("2025-04-02", "Kartenzahlung Tankstelle", -61.40), ("2025-04-08", "Dauerauftrag Miete", -1200.0),
         ("2025-04-09", "Gehalt Beispiel GmbH", 2450.00), ("2025-04-15", "Lastschrift Verein", -100.0),
         ("2025-04-28", "Lastschrift Versicherung", -12.10)],
        de_money, dashed_whole(".", ","), "Neuer Kontostand")),
    ("whole-amount-swiss", whole_table(
        "BEISPIEL KANTONALBANK", ["Kontoauszug Privatkonto CHF", "Periode 01.06.2025 bis 30.06.2025",
                                  "Saldo Vormonat 1'000.00"],
        ["Datum", "Text", "Betrag", "Saldo"],
        [("2025-06-02", "Migros Einkauf", -12.50), ("2025-06-05", "Lohn Beispiel AG", 5400.00),
         ("2025-06-09", "Bargeldbezug Bancomat", -200.0), ("2025-06-20", "Miete Juni", -1850.0),
         ("2025-06-25", "Rueckerstattung Apotheke", 11.10)],
        ch_money, dashed_whole("'", "."), "Neuer Saldo")),
    ("whole-amount-french", whole_table(
        "BANQUE EXEMPLE SOMMES RONDES", ["Relevé de compte", "Du 01/05/2025 au 31/05/2025", "Ancien solde 1 000,00"],
        ["Date", "Libellé", "Montant", "Solde"],
        [("2025-05-02", "Carte Boulangerie", -8.40), ("2025-05-06", "Virement Salaire", 2100.00),
         ("2025-05-12", "Retrait DAB 0412", -60.0), ("2025-05-20", "Loyer Mai", -1200.0),
         ("2025-05-27", "Remboursement Mutuelle", 12.30)],
        fr_money, plain_whole(" "), "Nouveau solde", shown=dmy_slashed)),
    ("whole-amount-english", whole_table(
        "EXAMPLE HARBOUR BANK", ["Checking Account Statement", "Statement period 07/01/2025 to 07/31/2025",
                                 "Opening balance 1,000.00"],
        ["Date", "Description", "Amount", "Balance"],
        [("2025-07-02", "GROCERY MARKET", -54.20), ("2025-07-07", "PAYROLL ACME INC", 1850.00),
         ("2025-07-10", "ATM WITHDRAWAL 7781", -100.0), ("2025-07-15", "TRANSFER TO SAVINGS", -250.0),
         ("2025-07-28", "CITY WATER BILL", -45.10)],
        money, plain_whole(","), "Closing balance", shown=mdy_slashed)),
    ("whole-amount-polish-no-balance", whole_table(
        "BANK PRZYKŁADOWY", ["Wyciąg z rachunku", "Okres 01.05.2025 - 31.05.2025"],
        ["Data", "Opis", "Kwota"],
        [("2025-05-05", "Zakup Sklep Przykład", -18.20), ("2025-05-10", "Wynagrodzenie Przykład", 4200.00),
         ("2025-05-12", "Wypłata z bankomatu", -300.0), ("2025-05-20", "Opłata za telefon", -49.99)],
        fr_money, plain_whole(" "), "Saldo końcowe", balance=False, opening=None)),
    ("whole-amount-russian", whole_table(
        "ПРИМЕР БАНК", ["Выписка по счёту", "Период с 01.05.2025 по 31.05.2025", "Входящий остаток 1 000,00"],
        ["Дата", "Описание", "Сумма", "Остаток"],
        [("2025-05-03", "Покупка Магазин Пример", -250.40), ("2025-05-15", "Зарплата Пример", 5200.00),
         ("2025-05-18", "Снятие наличных", -1000.0), ("2025-05-23", "Оплата связи", -19.50)],
        fr_money, plain_whole(" "), "Исходящий остаток")),
    ("whole-amount-italian", whole_table(
        "BANCA ESEMPIO", ["Estratto conto", "Periodo dal 01/05/2025 al 31/05/2025", "Saldo iniziale 1.000,00"],
        ["Data", "Descrizione", "Importo", "Saldo"],
        [("2025-05-03", "Pagamento POS Bar", -4.50), ("2025-05-12", "Stipendio Esempio", 1700.00),
         ("2025-05-14", "Prelievo Bancomat", -150.0), ("2025-05-26", "Addebito Gas", -48.30)],
        de_money, plain_whole("."), "Saldo finale", shown=dmy_slashed)),
]


def split_german(path):
    return whole_split(path, "BEISPIELBANK SOLL UND HABEN", ["Kontoauszug", "Zeitraum 01.07.2025 - 31.07.2025",
                                                             "Alter Kontostand 1.000,00"],
                       ["Datum", "Buchungstext", "Soll", "Haben", "Saldo"],
                       [("2025-07-02", "Kartenzahlung Baeckerei", -12.50), ("2025-07-07", "Gehalt", 2600.00),
                        ("2025-07-11", "Bargeld Automat", -100.0), ("2025-07-21", "Rueckzahlung Darlehen", 500.0),
                        ("2025-07-24", "Lastschrift Stadtwerke", -7.03)],
                       de_money, plain_whole("."), "Neuer Kontostand", 1000.0)


def split_spanish(path):
    return whole_split(path, "BANCO EJEMPLO", ["Extracto de cuenta", "Periodo 01/07/2025 - 31/07/2025",
                                               "Saldo anterior 1.000,00"],
                       ["Fecha", "Concepto", "Cargos", "Abonos", "Saldo"],
                       [("2025-07-02", "Compra Farmacia", -9.90), ("2025-07-07", "Nomina Ejemplo SA", 1800.0),
                        ("2025-07-11", "Retirada Cajero", -50.0), ("2025-07-21", "Recibo Luz", -61.20)],
                       de_money, plain_whole("."), "Saldo final", 1000.0, shown_date=dmy_slashed)


def euro(fmt):
    return lambda v: fmt(v) + " €"


def code_first(fmt):
    return lambda v: ("-" if v < 0 else "") + "EUR " + fmt(abs(v))


WHOLE += [
    ("whole-amount-split-german", split_german), ("whole-amount-split-spanish", split_spanish),
    # The currency after every amount, or its code before it: "100 €", "EUR 100".
    ("whole-amount-euro-french", whole_table(
        "BANQUE EXEMPLE EN EUROS", ["Relevé de compte", "Du 01/06/2025 au 30/06/2025", "Ancien solde 1 000,00 €"],
        ["Date", "Libellé", "Montant", "Solde"],
        [("2025-06-02", "Carte Boulangerie", -8.40), ("2025-06-06", "Virement Salaire", 2100.00),
         ("2025-06-12", "Retrait DAB", -100.0), ("2025-06-27", "Remboursement Mutuelle", 12.30)],
        euro(fr_money), euro(plain_whole(" ")), "Nouveau solde", shown=dmy_slashed)),
    ("whole-amount-code-first-german", whole_table(
        "BEISPIELBANK WAEHRUNG", ["Kontoauszug", "Zeitraum 01.06.2025 - 30.06.2025", "Alter Kontostand EUR 1.000,00"],
        ["Datum", "Buchungstext", "Betrag", "Saldo"],
        [("2025-06-02", "Kartenzahlung Baeckerei", -12.50), ("2025-06-06", "Gehalt Beispiel GmbH", 2600.00),
         ("2025-06-12", "Bargeld Automat", -100.0), ("2025-06-27", "Gutschrift Erstattung", 12.05)],
        code_first(de_money), code_first(plain_whole(".")), "Neuer Kontostand")),
]

# The clean-up leaves the numbers out of the payee names of the whole-amount statements.
ms.NAMES.update({"Bargeld Automat 4711": "Bargeld Automat", "Mitgliedsbeitrag 2025": "Mitgliedsbeitrag",
                 "Retrait DAB 0412": "Retrait DAB", "ATM WITHDRAWAL 7781": "ATM WITHDRAWAL"})

STATEMENTS = DASHED + NO_YEAR + YEAR_END + DATE_BOX + SWISS + CONTINUED + WHOLE

def total_alone_needed_german(path):
    """An undated line of a total word alone under the rows, "Summe -100,00", whose amount the
    closing balance needs."""
    cols = [(72, "l"), (170, "l"), (470, "r"), (555, "r")]

    def draw(p):
        heading(p, "BEISPIELBANK SUMMEN", ["Kontoauszug", "Zeitraum 01.10.2025 - 31.10.2025",
                                           "Alter Kontostand 1.000,00"])
        p.line(cells(cols, ["Datum", "Buchungstext", "Betrag", "Saldo"]), bold=True)
        p.line(cells(cols, ["03.10.2025", "Kartenzahlung Baeckerei", "-12,50", "987,50"]))
        p.line(cells(cols, ["07.10.2025", "Gehalt Beispiel GmbH", "2.600,00", "3.587,50"]))
        p.line(cells(cols, [None, "Summe", "-100,00", None]))
        p.skip()
        p.lines(["Neuer Kontostand 3.487,50"])
    document(path, draw)
    return ([("2025-10-03", -12.50, "Kartenzahlung Baeckerei"), ("2025-10-07", 2600.00, "Gehalt Beispiel GmbH"),
             ("2025-10-07", -100.00, "Summe")], "CHECKING", 3487.50)


# A line of a total word alone is a booking only where the closing balance adds up with it
# alone; the page totals of debit and credit tables are left out, as the balances need none.
STATEMENTS += [("total-alone-needed-german", total_alone_needed_german)]
PENDING = []


if __name__ == "__main__":
    main(STATEMENTS, pending=PENDING)
