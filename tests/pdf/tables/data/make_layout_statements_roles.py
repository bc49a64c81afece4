#!/usr/bin/python3
"""Makes statements of three classes of layouts whose columns or balances the titles and
phrases alone do not tell, each in several languages, value shapes and both ways of printing
(a positioned table, and text printed again from an extraction: one run a line):

  textword    the text column titled by a word that names the money in other languages or
              banks' lists ("Umsatz", "Buchungstext", "Operazione", "Movimiento",
              "Opération"), over amounts signed by a marker after them ("12,50-", "12,50+",
              "12,50 -"); card bills among them printed from the holder's side (purchases
              and the debt marked "-"), and one printed the usual way that closes in the
              holder's favour
  shortdate   the date column under a short title of the day alone ("Tag", "Día", "Jour",
              "Giorno", "День", "Dzień"), its dates with or without a year
  closing     the closing balance line in each language with the amount's thousands set apart
              by an apostrophe, U+2019, a space or U+202F

Run with Debian's interpreter (it has reportlab and needs fonts-dejavu-core and uconv):
    /usr/bin/python3 make_layout_statements_roles.py [folder [NAME ...]]
    /usr/bin/python3 make_layout_statements_roles.py --pending folder [NAME ...]
The .expected files have the format of make_layout_statements.py.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from layout_fixtures import main, running  # noqa: E402
from make_layout_statements_unseen2 import date_of, money_of, rows_of  # noqa: E402
from make_layout_statements_unseen4 import table  # noqa: E402
from make_layout_statements_unseen6 import extracted  # noqa: E402

from reportlab.lib.pagesizes import A4  # noqa: E402


def trailing(lang, space=False, plus=True):
    """Amounts signed by a marker after the digits: "12,50-" for money out, "12,50+" for money
    in (or nothing where plus is false); space sets the marker a blank apart."""
    base = money_of(lang, sign="none")
    gap = " " if space else ""
    return lambda v: base(v) + (gap + "-" if v < 0 else (gap + "+" if plus else ""))


def grouped(point, group):
    """Magnitudes with the thousands set apart by group and the cents after point."""
    def fmt(v):
        whole, cents = ("%.2f" % abs(v)).split(".")
        parts = []
        while len(whole) > 3:
            parts.insert(0, whole[-3:])
            whole = whole[:-3]
        return ("-" if v < 0 else "") + group.join([whole] + parts) + point + cents
    return fmt


def extracted_table(path, head, titles, widths, cells, data, opening, fmt, closing, kind="CHECKING",
                    balance_column=True):
    """A statement printed from extracted text: cells(date, text, amount, balance) gives a row's
    cells, in the order of titles."""
    bals = running(opening, data)
    rows = [cells(d, t, a, b) for (d, t, a), b in zip(data, bals)]
    close = bals[-1]
    footer = [closing + " " + fmt(close)] if closing else []
    return extracted(path, head, titles, widths, rows, data, kind, close if balance_column or closing else None,
                     footer)


# --- textword: a text title that names money elsewhere, amounts signed after the digits ---------


def textword_german_card(path):
    # A card bill: purchases marked "-", payments "+", the debt owed marked "-" as well.
    data = rows_of("05", ["Amazon EU Sarl", "Lufthansa Frankfurt", "Zahlung erhalten", "Rewe Markt",
                          "Tankstelle Ost"], [-49.99, -312.40, 450.00, -27.35, -61.20])
    fmt = trailing("de")
    owed = round(530.00 - sum(a for _, _, a in data), 2)
    date = date_of("d.m.")
    return extracted(path, ["BEISPIEL KARTENBANK", "Kreditkartenabrechnung",
                            "Abrechnungszeitraum 01.05.2025 - 31.05.2025", "Saldo Vormonat 530,00-"],
                     ("Datum", "Umsatz", "Betrag EUR"), (10, 38, -14),
                     [(date(d), t, fmt(a)) for d, t, a in data], data, "CREDITCARD", -owed,
                     ["Neuer Saldo " + fmt(-owed)])


def textword_card_positioned(path):
    # The same bill as a positioned table titled "Buchungstext": the table prints a card's
    # amounts and debt negated, so the holder's side is the formatter's negation.
    data = rows_of("11", ["Hotel Seeblick", "Zahlung erhalten", "Buchhandlung Mayer", "Bahn Ticket"],
                   [-210.00, 380.00, -34.90, -89.00])
    holder = trailing("de")
    fmt = lambda v: holder(-v)  # noqa: E731
    return table(path, "BEISPIEL KARTENBANK", ["Kreditkartenabrechnung", "Abrechnungszeitraum 01.11.2025 - 30.11.2025",
                                               "Saldo Vormonat 450,00-"],
                 [("d", "Datum", 60), ("t", "Buchungstext", 130), ("a", "Betrag EUR", 540)],
                 data, -450.00, fmt, date_of("d.m.y"), "Neuer Saldo", card=True, face="sans", pagesize=A4)


def textword_card_in_credit(path):
    # A bill printed the usual way round that closes in the holder's favour: its negative
    # closing balance is a credit, as the purchases printed positive say.
    data = rows_of("12", ["HARBOUR BOOKS", "ELECTRONICS STORE", "CORNER CAFE", "FUEL STATION"],
                   [-24.90, 480.00, -7.40, -61.25])
    return table(path, "EXAMPLE CARD SERVICES", ["Credit Card Statement",
                                                 "Statement period 12/01/2025 to 12/31/2025",
                                                 "Previous balance 150.00"],
                 [("d", "Date", 60), ("t", "Description", 130), ("a", "Amount", 540)],
                 data, -150.00, money_of("en"), date_of("m/d/y"), "New balance", card=True)


def textword_german_positioned(path):
    data = rows_of("06", ["Kartenzahlung Edeka", "Gehalt Beispiel GmbH", "Lastschrift Stadtwerke",
                          "Dauerauftrag Miete"], [-43.20, 2650.00, -88.15, -780.00])
    return table(path, "BEISPIEL SPARKASSE", ["Kontoauszug Girokonto", "Zeitraum 01.06.2025 - 30.06.2025",
                                              "Alter Kontostand 1.200,00+"],
                 [("d", "Datum", 60), ("t", "Umsatz", 130), ("a", "Betrag", 460), ("b", "Saldo", 550)],
                 data, 1200.00, trailing("de"), date_of("d.m.y"), "Neuer Kontostand", face="sans", pagesize=A4)


def textword_italian(path):
    data = rows_of("07", ["Pagamento POS Esselunga", "Stipendio Esempio Srl", "Addebito SDD Enel",
                          "Prelievo Bancomat"], [-56.80, 2150.00, -91.40, -200.00])
    fmt, date = trailing("it", plus=False), date_of("d/m/y")
    return extracted_table(path, ["BANCA ESEMPIO", "Estratto conto corrente", "Periodo dal 01/07/2025 al 31/07/2025",
                                  "Saldo iniziale 930,00"],
                           ("Data", "Operazione", "Importo", "Saldo"), (12, 34, -14, -14),
                           lambda d, t, a, b: (date(d), t, fmt(a), fmt(b)), data, 930.00, fmt, "Saldo finale")


def textword_spanish(path):
    data = rows_of("08", ["Compra Mercadona", "Nómina Ejemplo SA", "Recibo Iberdrola", "Bizum a Lucía"],
                   [-61.40, 1980.00, -72.35, -25.00])
    fmt, date = trailing("es", space=True), date_of("d/m/y")
    return extracted_table(path, ["BANCO EJEMPLO", "Extracto de cuenta", "Periodo 01/08/2025 - 31/08/2025",
                                  "Saldo anterior 840,00 +"],
                           ("Fecha", "Movimiento", "Importe", "Saldo"), (12, 32, -16, -16),
                           lambda d, t, a, b: (date(d), t, fmt(a), fmt(b)), data, 840.00, fmt, "Saldo final")


def textword_french(path):
    data = rows_of("09", ["Carte Monoprix", "Virement Salaire", "Prélèvement EDF", "Retrait DAB"],
                   [-32.70, 2410.00, -58.00, -40.00])
    return table(path, "BANQUE EXEMPLE", ["Relevé de compte", "Période du 01/09/2025 au 30/09/2025",
                                          "Ancien solde 600,00+"],
                 [("d", "Date", 60), ("t", "Opération", 130), ("a", "Montant", 460), ("b", "Solde", 550)],
                 data, 600.00, trailing("fr"), date_of("d/m/y"), "Nouveau solde", face="sans", pagesize=A4)


def textword_buchungstext(path):
    data = rows_of("10", ["Kartenzahlung Rewe", "Gutschrift Gehalt", "Lastschrift Telekom", "Miete Oktober"],
                   [-45.10, 2650.00, -39.95, -780.00])
    fmt, date = trailing("de", space=True, plus=False), date_of("d.m.y")
    return extracted_table(path, ["BEISPIEL VOLKSBANK", "Kontoauszug", "Zeitraum 01.10.2025 - 31.10.2025",
                                  "Alter Kontostand 1.000,00"],
                           ("Datum", "Buchungstext", "Betrag", "Saldo"), (12, 34, -14, -14),
                           lambda d, t, a, b: (date(d), t, fmt(a), fmt(b)), data, 1000.00, fmt,
                           "Neuer Kontostand")


# --- shortdate: the date column under the day's word alone --------------------------------------


def shortdate_german_extracted(path):
    data = rows_of("03", ["Kartenzahlung Aldi Süd", "Gehalt Beispiel GmbH", "Lastschrift Telekom",
                          "Bargeldauszahlung"], [-41.35, 2720.00, -49.95, -200.00])
    fmt, date = money_of("de"), date_of("d.m.")
    return extracted_table(path, ["BEISPIEL STADTSPARKASSE", "Kontoauszug Girokonto",
                                  "Zeitraum 01.03.2025 - 31.03.2025", "Alter Kontostand 1.300,00"],
                           ("Tag", "Verwendungszweck", "Betrag", "Saldo"), (10, 36, -14, -14),
                           lambda d, t, a, b: (date(d), t, fmt(a), fmt(b)), data, 1300.00, fmt,
                           "Neuer Kontostand")


def shortdate_spanish(path):
    data = rows_of("04", ["Compra Eroski", "Nómina Ejemplo SA", "Recibo Endesa", "Cajero automático"],
                   [-52.80, 1850.00, -64.20, -100.00])
    return table(path, "BANCO EJEMPLO", ["Extracto de cuenta", "Periodo 01/04/2025 - 30/04/2025",
                                         "Saldo anterior 720,00"],
                 [("t", "Concepto", 60), ("a", "Importe", 380), ("b", "Saldo", 460), ("d", "Día", 480)],
                 data, 720.00, money_of("es"), date_of("d/m/y"), "Saldo final", face="sans", pagesize=A4)


def shortdate_french(path):
    data = rows_of("05", ["Carte Boulangerie", "Virement Salaire", "Loyer Mai", "Retrait DAB"],
                   [-8.40, 2480.00, -1120.00, -60.00])
    fmt, date = money_of("fr"), date_of("d/m")
    return extracted_table(path, ["BANQUE EXEMPLE", "Relevé de compte", "Du 01/05/2025 au 31/05/2025",
                                  "Ancien solde 900,00"],
                           ("Jour", "Libellé", "Montant", "Solde"), (10, 30, -16, -16),
                           lambda d, t, a, b: (date(d), t, fmt(a), fmt(b)), data, 900.00, fmt, "Nouveau solde")


def shortdate_italian(path):
    data = rows_of("06", ["Pagamento POS Conad", "Accredito Stipendio", "Addebito Tim", "Bonifico a Bianchi"],
                   [-38.60, 2020.00, -29.90, -300.00])
    return table(path, "BANCA ESEMPIO", ["Estratto conto corrente", "Periodo dal 01/06/2025 al 30/06/2025",
                                         "Saldo iniziale 1.240,00"],
                 [("d", "Giorno", 60), ("t", "Descrizione", 120), ("a", "Importo", 460), ("b", "Saldo", 550)],
                 data, 1240.00, money_of("it"), date_of("d.m."), "Saldo finale", face="sans", pagesize=A4)


def shortdate_russian(path):
    data = rows_of("07", ["Магазин Пятёрочка", "Зарплата ООО Пример", "Оплата связи", "Перевод Ивану"],
                   [-1240.50, 58000.00, -650.00, -3000.00])
    return table(path, "БАНК ПРИМЕР", ["Выписка по счёту", "Период 01.07.2025 - 31.07.2025",
                                       "Входящий остаток 12 000,00"],
                 [("t", "Описание операции", 60), ("a", "Сумма", 350), ("b", "Остаток", 440), ("d", "День", 470)],
                 data, 12000.00, money_of("ru"), date_of("d.m.y"), "Исходящий остаток", face="sans", pagesize=A4)


def shortdate_polish(path):
    data = rows_of("08", ["Żabka Kraków", "Wynagrodzenie Sierpień", "Play Abonament", "Przelew do ZUS"],
                   [-18.40, 5600.00, -49.99, -1400.00])
    fmt, date = money_of("pl"), date_of("d.m.y")
    return extracted_table(path, ["BANK PRZYKŁADOWY", "Wyciąg z rachunku", "Okres 01.08.2025 - 31.08.2025",
                                  "Saldo początkowe 2 100,00"],
                           ("Dzień", "Opis", "Kwota", "Saldo"), (12, 34, -14, -14),
                           lambda d, t, a, b: (date(d), t, fmt(a), fmt(b)), data, 2100.00, fmt, "Saldo końcowe")


# --- closing: the closing balance line with thousands of every shape ----------------------------


def closing_swiss_positioned(path):
    fmt = grouped(".", "'")
    data = rows_of("02", ["Migros Basel", "Lohn Beispiel AG", "Swisscom", "Miete Februar"],
                   [-84.30, 6450.00, -69.00, -2150.00])
    return table(path, "BEISPIEL KANTONALBANK", ["Kontoauszug Privatkonto", "Periode 01.02.2025 - 28.02.2025",
                                                 "Saldo alt 3'200.00"],
                 [("d", "Datum", 60), ("t", "Text", 130), ("a", "Betrag CHF", 460), ("b", "Saldo CHF", 550)],
                 data, 3200.00, fmt, date_of("d.m.y"), "Saldo neu", face="sans", pagesize=A4)


def closing_swiss_quote(path):
    # The typographic apostrophe U+2019 between the thousands.
    fmt = grouped(".", "\u2019")
    data = rows_of("03", ["Coop Bern", "Lohn Beispiel AG", "Sunrise", "Miete März"],
                   [-92.10, 6380.00, -59.00, -2240.00])
    date = date_of("d.m.")
    return extracted_table(path, ["BEISPIEL KANTONALBANK", "Kontoauszug Privatkonto",
                                  "Periode 01.03.2025 - 31.03.2025", "Kontostand alt 4\u2019100.00"],
                           ("Datum", "Text", "Betrag CHF", "Saldo CHF"), (10, 32, -14, -14),
                           lambda d, t, a, b: (date(d), t, fmt(a), fmt(b)), data, 4100.00, fmt, "Kontostand neu")


def closing_french_narrow(path):
    # U+202F between the thousands, a closing line without a running balance beside the rows.
    fmt = grouped(",", "\u202f")
    data = rows_of("04", ["Carte Boulangerie", "Virement Salaire", "Loyer Avril", "Retrait DAB"],
                   [-8.40, 2480.00, -1120.00, -60.00])
    date = date_of("d/m/y")
    return extracted_table(path, ["BANQUE EXEMPLE", "Relevé de compte", "Du 01/04/2025 au 30/04/2025",
                                  "Solde précédent 1\u202f900,00"],
                           ("Date", "Libellé", "Montant"), (12, 30, -16),
                           lambda d, t, a, b: (date(d), t, fmt(a)), data, 1900.00, fmt, "Solde final",
                           balance_column=False)


def closing_polish_space(path):
    fmt = grouped(",", " ")
    data = rows_of("05", ["Lidl Kraków", "Wynagrodzenie", "PGE Obrót", "Allegro"],
                   [-112.80, 5200.00, -190.45, -1079.99])
    return table(path, "BANK PRZYKŁADOWY", ["Wyciąg z rachunku", "Okres 01.05.2025 - 31.05.2025",
                                             "Saldo początkowe 2 100,00"],
                 [("d", "Data", 60), ("t", "Opis", 130), ("a", "Kwota", 460)],
                 data, 2100.00, fmt, date_of("d.m.y"), "Saldo końcowe", face="sans", pagesize=A4)


def closing_russian(path):
    fmt = grouped(",", "\u202f")
    data = rows_of("06", ["Магазин Пятёрочка", "Зарплата ООО Пример", "Оплата связи", "Перевод Ивану"],
                   [-1240.50, 58000.00, -650.00, -3000.00])
    return table(path, "БАНК ПРИМЕР", ["Выписка по счёту", "Период 01.06.2025 - 30.06.2025",
                                       "Входящий остаток 12\u202f000,00"],
                 [("d", "Дата", 60), ("t", "Описание операции", 130), ("a", "Сумма", 460)],
                 data, 12000.00, fmt, date_of("d.m.y"), "Остаток на конец периода", face="sans", pagesize=A4)


def closing_english(path):
    fmt = grouped(".", "'")
    data = rows_of("07", ["GROCERY MARKET", "PAYROLL EXAMPLE CORP", "WATER BOARD", "CORNER CAFE"],
                   [-1064.35, 2310.00, -88.90, -7.25])
    date = date_of("d/m/y")
    return extracted_table(path, ["EXAMPLE HARBOUR BANK", "Current Account Statement",
                                  "Statement period 01/07/2025 to 31/07/2025", "Opening balance 1'250.00"],
                           ("Date", "Description", "Amount"), (12, 30, -14),
                           lambda d, t, a, b: (date(d), t, fmt(a)), data, 1250.00, fmt, "End balance",
                           balance_column=False)


STATEMENTS = [
    ("roles-textword-german-card", textword_german_card),
    ("roles-textword-card-positioned", textword_card_positioned),
    ("roles-textword-card-in-credit", textword_card_in_credit),
    ("roles-textword-german-positioned", textword_german_positioned),
    ("roles-textword-italian", textword_italian),
    ("roles-textword-spanish", textword_spanish),
    ("roles-textword-french", textword_french),
    ("roles-textword-buchungstext", textword_buchungstext),
    ("roles-shortdate-german-extracted", shortdate_german_extracted),
    ("roles-shortdate-spanish", shortdate_spanish),
    ("roles-shortdate-french", shortdate_french),
    ("roles-shortdate-italian", shortdate_italian),
    ("roles-shortdate-russian", shortdate_russian),
    ("roles-shortdate-polish", shortdate_polish),
    ("roles-closing-swiss-positioned", closing_swiss_positioned),
    ("roles-closing-swiss-quote", closing_swiss_quote),
    ("roles-closing-french-narrow", closing_french_narrow),
    ("roles-closing-polish-space", closing_polish_space),
    ("roles-closing-russian", closing_russian),
    ("roles-closing-english", closing_english),
]

# Layouts the converter does not read yet through both libraries; "--pending folder" writes
# them, each with the reason beside it.
NOT_READ = {}
PENDING = [(n, m) for n, m in STATEMENTS if n in NOT_READ]
READ = [(n, m) for n, m in STATEMENTS if n not in NOT_READ]


if __name__ == "__main__":
    main(READ, pending=PENDING)
