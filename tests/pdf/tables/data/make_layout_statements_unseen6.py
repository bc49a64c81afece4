#!/usr/bin/python3
"""Makes statements of five classes of layouts that the other scripts print in one or two
variants only, each here in further languages, column orders and value shapes:

  datelast    the date column last, or the value date right of the text
  datedsecond a row's second line beginning with a date (its value or payment date) and
              holding more of the text
  crmarker    the sign as a marker in parentheses after the amount: "1,234.56 (Cr)",
              "45.10 (Dr)", on a current account and a card bill
  overdrawn   out and in columns beside a balance marked "Cr", "Dr" or "(DR)" that goes
              overdrawn: the closing balance owed is negative
  ligature    descriptions set with the font's ligature characters (U+FB00-FB06)
  extracted   a statement printed again from extracted text: each line one run of a
              fixed-pitch font, its columns only runs of blanks

and combinations of these with other classes: card bills and amounts of other shapes
(U+2212, U+202F, 1'234.56, a glued currency code) in extracted text, the date column last
over pages, under titles of two lines or without a year, and dated second lines without a
running balance.

The variants are split in two halves by a fixed rule, set before the converter read any of
them: inside a class the first, third, fifth ... variant is the "work" half, whose failures
were mended, the others the "held" half, whose reading is only measured.

Run with Debian's interpreter (it has reportlab and needs fonts-dejavu-core and uconv):
    /usr/bin/python3 make_layout_statements_unseen6.py [folder [NAME ...]]
    /usr/bin/python3 make_layout_statements_unseen6.py --pending folder [NAME ...]
    /usr/bin/python3 make_layout_statements_unseen6.py --list work|held
The .expected files have the format of make_layout_statements.py.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_statements as ms  # noqa: E402
from layout_fixtures import MONO, document, main, running  # noqa: E402
from make_layout_statements_signs import marker  # noqa: E402
from make_layout_statements_unseen2 import date_of, day_after, many_rows, money_of, rows_of  # noqa: E402
from make_layout_statements_unseen4 import table  # noqa: E402

from reportlab.lib.pagesizes import A4  # noqa: E402
from reportlab.pdfbase import pdfmetrics  # noqa: E402
from reportlab.pdfbase.ttfonts import TTFont  # noqa: E402

# The payee names the converter's clean-up makes of these memos (payment words and numbers
# are left out of a name).
ms.NAMES.update({
    "PRE-AUTHORIZED DEBIT HYDRO": "PRE-AUTHORIZED HYDRO",
    "PAYROLL DEPOSIT EXAMPLE": "PAYROLL EXAMPLE",
    "E-TRANSFER RECEIVED": "E-TRANSFER",
    "CARD PURCHASE GREEN GROCERS": "GREEN GROCERS",
    "CREDIT CARD BILL": "CREDIT BILL",
    "CARD PURCHASE BOOKSHOP LONDON": "BOOKSHOP LONDON",
    "DIRECT DEBIT CITY COUNCIL TAX": "CITY COUNCIL TAX",
    "CARD PURCHASE RAIL STATION KIOSK": "RAIL STATION KIOSK",
})


def fmt_abs(fmt):
    """The magnitude only, as a table whose marker stands elsewhere prints it."""
    return lambda v: fmt(abs(v))


# --- datelast: the date column last, or the value date right of the text -----------------------


def datelast_german(path):
    data = rows_of("02", ["Kartenzahlung Edeka", "Gehalt Beispiel GmbH", "Lastschrift Stadtwerke",
                          "Dauerauftrag Miete"], [-43.20, 2650.00, -88.15, -780.00])
    return table(path, "BEISPIEL SPARKASSE", ["Kontoauszug Girokonto", "Zeitraum 01.02.2025 - 28.02.2025",
                                              "Alter Kontostand 1.200,00"],
                 [("t", "Verwendungszweck", 60), ("a", "Betrag", 380), ("b", "Saldo", 460),
                  ("d", "Buchungstag", 480)],
                 data, 1200.00, money_of("de"), date_of("d.m.y"), "Neuer Kontostand", face="sans", pagesize=A4)


def datelast_spanish(path):
    data = rows_of("03", ["Compra Mercadona", "Nómina Ejemplo SA", "Recibo Iberdrola", "Bizum a Lucía"],
                   [-61.40, 1980.00, -72.35, -25.00])
    return table(path, "BANCO EJEMPLO", ["Extracto de cuenta", "Periodo 01/03/2025 - 31/03/2025",
                                         "Saldo anterior 840,00"],
                 [("t", "Concepto", 60), ("o", "Cargos", 300), ("i", "Abonos", 370), ("b", "Saldo", 450),
                  ("d", "Fecha", 480)],
                 data, 840.00, money_of("es"), date_of("d/m/y"), "Saldo final", face="sans", pagesize=A4)


def datelast_polish(path):
    data = rows_of("04", ["Biedronka Warszawa", "Wynagrodzenie Przykład", "Orange Polska", "Przelew na telefon"],
                   [-87.30, 6100.00, -65.00, -150.00])
    return table(path, "BANK PRZYKŁADOWY", ["Wyciąg z rachunku", "Okres 01.04.2025 - 30.04.2025",
                                             "Saldo początkowe 1 500,00"],
                 [("d", "Data operacji", 60), ("t", "Opis", 135), ("p", "Data waluty", 330), ("a", "Kwota", 470),
                  ("b", "Saldo", 550)],
                 data, 1500.00, money_of("pl"), date_of("d.m.y"), "Saldo końcowe", face="sans", pagesize=A4)


def datelast_russian(path):
    data = rows_of("05", ["Магазин Пятёрочка", "Зарплата ООО Пример", "Оплата связи", "Перевод Ивану"],
                   [-1240.50, 58000.00, -650.00, -3000.00])
    return table(path, "БАНК ПРИМЕР", ["Выписка по счёту", "Период 01.05.2025 - 31.05.2025",
                                       "Входящий остаток 12 000,00"],
                 [("t", "Описание операции", 60), ("a", "Сумма", 350), ("b", "Остаток", 440), ("d", "Дата", 470)],
                 data, 12000.00, money_of("ru"), date_of("d.m.y"), "Исходящий остаток", face="sans", pagesize=A4)


def datelast_italian(path):
    data = rows_of("06", ["Pagamento POS Esselunga", "Stipendio Esempio Srl", "Addebito SDD Enel",
                          "Prelievo Bancomat"], [-56.80, 2150.00, -91.40, -200.00])
    return table(path, "BANCA ESEMPIO", ["Estratto conto corrente", "Periodo dal 01/06/2025 al 30/06/2025",
                                         "Saldo iniziale 930,00"],
                 [("d", "Data", 60), ("t", "Descrizione", 120), ("p", "Valuta", 320), ("o", "Dare", 440),
                  ("i", "Avere", 530)],
                 data, 930.00, money_of("it"), date_of("d/m/y"), "Saldo finale", face="sans", pagesize=A4)


# --- datedsecond: a row's second line beginning with a date --------------------------------------


def dated_second(path, bank, heading, cols, data, opening, fmt, date, closing, **kw):
    """data: (iso, text, more, amount). Each row's second line is its value date (a day after)
    and more of its text; the value date is no part of the memo."""
    rows = [(iso, [t, date(day_after(iso)) + " " + more], a) for iso, t, more, a in data]
    expected, kind, balance = table(path, bank, heading, cols, rows, opening, fmt, date, closing, **kw)
    return [(iso, a, t + " " + more) for (iso, _, _), (_, t, more, a) in zip(expected, data)], kind, balance


def datedsecond_german(path):
    data = [("2025-03-03", "Kartenzahlung", "Rewe Markt Berlin", -32.45),
            ("2025-03-10", "Gutschrift", "Gehalt Beispiel GmbH", 2480.00),
            ("2025-03-17", "Lastschrift", "Stadtwerke Strom", -71.00),
            ("2025-03-24", "Überweisung", "Miete Wohnung", -690.00)]
    return dated_second(path, "BEISPIEL VOLKSBANK", ["Kontoauszug", "Zeitraum 01.03.2025 - 31.03.2025",
                                                     "Alter Kontostand 1.100,00"],
                        [("d", "Datum", 60), ("t", "Buchungstext", 130), ("a", "Betrag", 460), ("b", "Saldo", 550)],
                        data, 1100.00, money_of("de"), date_of("d.m.y"), "Neuer Kontostand", face="sans",
                        pagesize=A4)


def datedsecond_italian(path):
    data = [("2025-04-02", "Pagamento POS", "Coop Milano Centro", -44.10),
            ("2025-04-09", "Bonifico a vostro favore", "Stipendio Esempio", 1890.00),
            ("2025-04-16", "Addebito diretto", "Fastweb Internet", -29.95),
            ("2025-04-23", "Prelievo", "Bancomat Piazza Duomo", -150.00)]
    return dated_second(path, "BANCA ESEMPIO", ["Estratto conto", "Periodo dal 01/04/2025 al 30/04/2025",
                                                "Saldo iniziale 760,00"],
                        [("d", "Data", 60), ("t", "Descrizione", 130), ("a", "Importo", 460), ("b", "Saldo", 550)],
                        data, 760.00, money_of("it"), date_of("d/m/y"), "Saldo finale", face="sans", pagesize=A4)


def datedsecond_polish(path):
    data = [("2025-05-05", "Płatność kartą", "Lidl Poznań", -58.20),
            ("2025-05-12", "Przelew przychodzący", "Wynagrodzenie Maj", 5400.00),
            ("2025-05-19", "Polecenie zapłaty", "PGE Energia", -210.35),
            ("2025-05-26", "Przelew wychodzący", "Czynsz Mieszkanie", -1800.00)]
    return dated_second(path, "BANK PRZYKŁADOWY", ["Wyciąg z rachunku", "Okres 01.05.2025 - 31.05.2025",
                                                   "Saldo początkowe 2 300,00"],
                        [("d", "Data", 60), ("t", "Opis operacji", 130), ("o", "Obciążenia", 420),
                         ("i", "Uznania", 480), ("b", "Saldo", 550)],
                        data, 2300.00, money_of("pl"), date_of("d.m.y"), "Saldo końcowe", face="sans", pagesize=A4)


def datedsecond_spanish(path):
    data = [("2025-06-02", "Compra con tarjeta", "Carrefour Madrid", -73.60),
            ("2025-06-09", "Transferencia recibida", "Nómina Junio", 2050.00),
            ("2025-06-16", "Recibo domiciliado", "Vodafone España", -35.00),
            ("2025-06-23", "Transferencia emitida", "Alquiler Piso", -750.00)]
    return dated_second(path, "BANCO EJEMPLO", ["Extracto de cuenta", "Periodo 01/06/2025 - 30/06/2025",
                                                "Saldo anterior 1.050,00"],
                        [("d", "Fecha", 60), ("t", "Concepto", 130), ("a", "Importe", 460), ("b", "Saldo", 550)],
                        data, 1050.00, money_of("es"), date_of("d/m/y"), "Saldo final", face="sans", pagesize=A4)


# --- crmarker: "(Cr)" and "(Dr)" after the amounts -----------------------------------------------


def lakh(v):
    """Indian digits: 1,23,456.00."""
    whole, cents = ("%.2f" % abs(v)).split(".")
    head, tail = whole[:-3], whole[-3:]
    groups = []
    while len(head) > 2:
        groups.insert(0, head[-2:])
        head = head[:-2]
    if head:
        groups.insert(0, head)
    return ",".join(groups + [tail]) + "." + cents


def crmarker_english(path):
    data = rows_of("07", ["ELECTRICITY BOARD", "SALARY EXAMPLE LTD", "INSURANCE PREMIUM", "CASH DEPOSIT",
                          "MOBILE PHONE BILL"], [-86.20, 3100.00, -1240.00, 150.00, -39.99])
    fmt = marker(money_of("en", sign="none"), " (Cr)", " (Dr)")
    return table(path, "EXAMPLE TRUST BANK", ["Current Account Statement", "Period 01/07/2025 to 31/07/2025",
                                              "Opening Balance 800.00 (Cr)"],
                 [("d", "Date", 60), ("t", "Particulars", 125), ("a", "Amount", 460), ("b", "Balance", 550)],
                 data, 800.00, fmt, date_of("d/m/y"), "Closing Balance")


def crmarker_card(path):
    data = rows_of("08", ["HARBOUR BOOKS", "FUEL STATION", "PAYMENT RECEIVED THANK YOU", "GREEN GROCERS"],
                   [-44.90, -61.25, 300.00, -93.10])
    # A purchase stands plain, a payment or refund with "(Cr)" after it.
    return table(path, "EXAMPLE CARD SERVICES", ["Credit Card Statement", "Statement period 01/08/2025 to 31/08/2025",
                                                 "Previous balance 410.00"],
                 [("d", "Date", 60), ("t", "Transaction details", 130), ("a", "Amount", 540)],
                 data, -410.00, lambda v: money_of("en", sign="none")(v) + (" (Cr)" if v < 0 else ""),
                 date_of("d/m/y"), "New balance", card=True, balance_fmt=money_of("en"))


def crmarker_rupee(path):
    data = rows_of("09", ["NEFT SALARY EXAMPLE PVT", "ELECTRICITY BOARD", "HOME LOAN EMI", "INTEREST CREDIT"],
                   [123456.00, -2340.50, -35000.00, 12.50])
    fmt = marker(lakh, " (Cr)", " (Dr)")
    return table(path, "EXAMPLE BANK OF INDIA", ["Savings Account Statement",
                                                 "Statement period 01-09-2025 to 30-09-2025"],
                 [("d", "Txn Date", 60), ("t", "Narration", 125), ("a", "Amount (INR)", 460),
                  ("b", "Balance (INR)", 550)],
                 data, 50000.00, fmt, date_of("d-m-y"), "Closing Balance")


def crmarker_canadian(path):
    data = rows_of("10", ["PRE-AUTHORIZED DEBIT HYDRO", "PAYROLL DEPOSIT EXAMPLE", "GROCERY STORE",
                          "E-TRANSFER RECEIVED"], [-112.40, 2240.00, -67.85, 80.00])
    # Money out plain, money in with "(CR)"; the balance tells the rest.
    return table(path, "EXAMPLE CANADIAN BANK", ["Chequing Account Statement",
                                                 "Statement period 10/01/2025 to 10/31/2025",
                                                 "Opening balance 640.00"],
                 [("d", "Date", 60), ("t", "Description", 125), ("a", "Amount", 460), ("b", "Balance", 550)],
                 data, 640.00, lambda v: money_of("en", sign="none")(v) + (" (CR)" if v > 0 else ""),
                 date_of("m/d/y"), "Closing balance", balance_fmt=money_of("en"))


# --- ligature: descriptions set with ligature characters -----------------------------------------


def ligature_table(path, bank, heading, cols, data, opening, fmt, date, closing, **kw):
    """data: (iso, text set with ligatures, amount); the memo spells the letters out."""
    expected, kind, balance = table(path, bank, heading, cols, data, opening, fmt, date, closing, **kw)
    plain = {chr(0xFB00 + k): s for k, s in enumerate(["ff", "fi", "fl", "ffi", "ffl", "st", "st"])}
    return [(iso, a, "".join(plain.get(ch, ch) for ch in t)) for iso, a, t in expected], kind, balance


def ligature_french(path):
    data = rows_of("02", ["O\ufb03ce du Tourisme", "A\ufb00ranchissement Poste", "Virement Salaire",
                          "Con\ufb01serie du Centre", "Bu\ufb04e Dépannage"], [-24.00, -9.80, 2300.00, -15.60, -88.00])
    return ligature_table(path, "BANQUE EXEMPLE", ["Relevé de compte", "Du 01/02/2025 au 28/02/2025",
                                                   "Ancien solde 1 000,00"],
                          [("d", "Date", 60), ("t", "Libellé", 125), ("a", "Montant", 460), ("b", "Solde", 550)],
                          data, 1000.00, money_of("fr"), date_of("d/m/y"), "Nouveau solde", face="sans",
                          pagesize=A4)


def ligature_german(path):
    data = rows_of("03", ["Schi\ufb00fahrt Bodensee", "Kau\ufb02and Filiale", "Gehalt Beispiel GmbH",
                          "Bürobedarf O\ufb03zin"], [-36.00, -54.70, 2550.00, -19.90])
    return ligature_table(path, "BEISPIEL BANK", ["Kontoauszug", "Zeitraum 01.03.2025 - 31.03.2025",
                                                  "Alter Kontostand 900,00"],
                          [("d", "Datum", 60), ("t", "Verwendungszweck", 125), ("o", "Soll", 420),
                           ("i", "Haben", 480), ("b", "Saldo", 550)],
                          data, 900.00, money_of("de"), date_of("d.m.y"), "Neuer Kontostand", face="sans",
                          pagesize=A4)


def ligature_spanish(path):
    data = rows_of("04", ["O\ufb01cina de Correos", "A\ufb01liación Gimnasio", "Nómina Ejemplo SA",
                          "Con\ufb01tería La Plaza"], [-6.50, -35.00, 1900.00, -12.40])
    return ligature_table(path, "BANCO EJEMPLO", ["Extracto de cuenta", "Periodo 01/04/2025 - 30/04/2025",
                                                  "Saldo anterior 650,00"],
                          [("d", "Fecha", 60), ("t", "Concepto", 125), ("a", "Importe", 460), ("b", "Saldo", 550)],
                          data, 650.00, money_of("es"), date_of("d/m/y"), "Saldo final", face="sans", pagesize=A4)


def ligature_card(path):
    data = rows_of("05", ["O\ufb03ce Depot Example", "Co\ufb00ee Roasters", "PAYMENT THANK YOU",
                          "Ra\ufb04e Club Tickets", "Fir\ufb06 Class Rail"], [-88.40, -12.80, 250.00, -20.00, -140.00])
    return ligature_table(path, "EXAMPLE CARD SERVICES", ["Credit Card Statement",
                                                          "Statement period 05/01/2025 to 05/31/2025",
                                                          "Previous Balance 300.00"],
                          [("d", "Trans Date", 60), ("p", "Post Date", 120), ("t", "Description", 180),
                           ("a", "Amount", 540)],
                          data, -300.00, money_of("en"), date_of("m/d/y"), "New Balance", card=True, booked=True,
                          face="sans")


# --- extracted: one run a line, columns as runs of blanks ----------------------------------------


def extracted(path, head, titles, widths, rows, expected, kind, balance, footer):
    """Each line one run of a fixed-pitch font: the heading lines, the titles and each row laid
    out in widths (a negative width right-aligns the cell), then the footer lines. expected
    holds the rows as (iso, text, amount)."""
    def line(cells):
        return "".join(("%*s" % (-w, c or "")) if w < 0 else ("%-*s" % (w, c or "")) for w, c in
                       zip(widths, cells)).rstrip()
    lines = head + [""] + [line(titles)] + [line(r) for r in rows] + [""] + footer
    expected = [(iso, a, t) for iso, t, a in expected]

    def draw(p):
        for t in lines:
            p.line([(36, "l", t)], pitch=12)
    # The other scripts' fonts may have registered the proportional face alone.
    if MONO not in pdfmetrics.getRegisteredFontNames():
        pdfmetrics.registerFont(TTFont(MONO, ms.DEJAVU + "DejaVuSansMono.ttf"))
    document(path, draw, font=MONO, bold=MONO)
    return expected, kind, balance


def extracted_german(path):
    data = rows_of("06", ["Kartenzahlung Aldi Süd", "Gehalt Beispiel GmbH", "Lastschrift Telekom",
                          "Bargeldauszahlung"], [-41.35, 2720.00, -49.95, -200.00])
    fmt, date = money_of("de"), date_of("d.m.y")
    bals = running(1300.00, data)
    rows = [(date(d), t, fmt(a), fmt(b)) for (d, t, a), b in zip(data, bals)]
    return extracted(path, ["BEISPIEL STADTSPARKASSE", "Kontoauszug Girokonto", "Zeitraum 01.06.2025 - 30.06.2025",
                            "Alter Kontostand 1.300,00"],
                     ("Datum", "Verwendungszweck", "Betrag", "Saldo"), (12, 36, -14, -14), rows, data, "CHECKING",
                     bals[-1], ["Neuer Kontostand " + fmt(bals[-1])])


def extracted_spanish(path):
    data = rows_of("07", ["Compra Eroski", "Nómina Ejemplo SA", "Recibo Endesa", "Cajero automático"],
                   [-52.80, 1850.00, -64.20, -100.00])
    fmt, date = money_of("es"), date_of("d/m/y")
    bals = running(720.00, data)
    rows = [(date(d), t, fmt(a), fmt(b)) for (d, t, a), b in zip(data, bals)]
    return extracted(path, ["BANCO EJEMPLO", "Extracto de cuenta corriente", "Periodo 01/07/2025 - 31/07/2025",
                            "Saldo anterior 720,00"],
                     ("Fecha", "Concepto", "Importe", "Saldo"), (12, 34, -14, -14), rows, data, "CHECKING",
                     bals[-1], ["Saldo final " + fmt(bals[-1])])


def extracted_english(path):
    data = rows_of("08", ["GROCERY MARKET", "PAYROLL EXAMPLE CORP", "GAS UTILITY", "TRANSFER FROM SAVINGS",
                          "BOOK STORE"], [-64.35, 2310.00, -88.90, 250.00, -22.00])
    fmt, date = money_of("en", sign="none"), date_of("m/d/y")
    bals = running(750.00, data)
    rows = [(date(d), t, fmt(a) if a < 0 else None, fmt(a) if a > 0 else None, fmt(b))
            for (d, t, a), b in zip(data, bals)]
    return extracted(path, ["EXAMPLE PLAINS BANK", "Checking Account Statement",
                            "Statement period 08/01/2025 to 08/31/2025", "Beginning balance 750.00"],
                     ("Date", "Description", "Withdrawals", "Deposits", "Balance"), (12, 30, -13, -13, -13), rows,
                     data, "CHECKING", bals[-1], ["Ending balance " + fmt(bals[-1])])


def extracted_polish(path):
    data = rows_of("09", ["Żabka Kraków", "Wynagrodzenie Wrzesień", "Play Abonament", "Przelew do ZUS"],
                   [-18.40, 5600.00, -49.99, -1400.00])
    fmt, date = money_of("pl"), date_of("d.m.y")
    bals = running(2100.00, data)
    rows = [(date(d), t, fmt(a), fmt(b)) for (d, t, a), b in zip(data, bals)]
    return extracted(path, ["BANK PRZYKŁADOWY", "Wyciąg z rachunku", "Okres 01.09.2025 - 30.09.2025",
                            "Saldo początkowe 2 100,00"],
                     ("Data", "Opis", "Kwota", "Saldo"), (12, 34, -14, -14), rows, data, "CHECKING", bals[-1],
                     ["Saldo końcowe " + fmt(bals[-1])])


def extracted_italian(path):
    data = rows_of("10", ["Pagamento POS Conad", "Accredito Stipendio", "Addebito Tim", "Bonifico a Bianchi"],
                   [-38.60, 2020.00, -29.90, -300.00])
    fmt, date = money_of("it", sign="none"), date_of("d/m/y")
    rows = [(date(d), t, fmt(a) if a < 0 else None, fmt(a) if a > 0 else None) for d, t, a in data]
    return extracted(path, ["BANCA ESEMPIO", "Estratto conto corrente", "Periodo dal 01/10/2025 al 31/10/2025"],
                     ("Data", "Descrizione", "Dare", "Avere"), (12, 34, -14, -14), rows, data, "CHECKING", None, [])


# --- overdrawn: a balance marked "Cr" or "Dr" that goes overdrawn --------------------------------


def overdrawn_english(path):
    data = rows_of("03", ["RENT STANDING ORDER", "CARD PURCHASE GREEN GROCERS", "SALARY EXAMPLE LTD",
                          "COUNCIL TAX", "CASH MACHINE"], [-950.00, -64.20, 1800.00, -1420.00, -100.00])
    fmt = money_of("en", sign="none")
    return table(path, "EXAMPLE TRUST BANK", ["Current Account Statement", "Period 01/03/2025 to 31/03/2025",
                                              "Opening Balance 420.00 Cr"],
                 [("d", "Date", 60), ("t", "Particulars", 125), ("o", "Withdrawals", 390), ("i", "Deposits", 460),
                  ("b", "Balance", 550)],
                 data, 420.00, fmt, date_of("d/m/y"), "Closing Balance", balance_fmt=marker(fmt, " Cr", " Dr"))


def overdrawn_rupee(path):
    data = rows_of("04", ["HOME LOAN EMI", "NEFT SALARY EXAMPLE PVT", "CREDIT CARD BILL", "INSURANCE PREMIUM"],
                   [-45000.00, 82000.00, -61250.00, -12400.00])
    return table(path, "EXAMPLE BANK OF INDIA", ["Savings Account Statement",
                                                 "Statement period 01-04-2025 to 30-04-2025"],
                 [("d", "Date", 60), ("t", "Narration", 125), ("o", "Withdrawal Amt.", 390),
                  ("i", "Deposit Amt.", 470), ("b", "Closing Balance", 550)],
                 data, 30000.00, lakh, date_of("d-m-y"), "Closing Balance", balance_fmt=marker(lakh, " Cr", " Dr"))


def overdrawn_canadian(path):
    data = rows_of("05", ["MORTGAGE PAYMENT", "GROCERY STORE", "PAYROLL EXAMPLE INC", "PROPERTY TAX"],
                   [-1650.00, -142.35, 2400.00, -1900.00])
    fmt = money_of("en", sign="none")
    return table(path, "EXAMPLE CANADIAN BANK", ["Chequing Account Statement",
                                                 "Statement period 05/01/2025 to 05/31/2025",
                                                 "Opening balance 1,100.00"],
                 [("d", "Date", 60), ("t", "Description", 125), ("o", "Withdrawals", 390), ("i", "Deposits", 460),
                  ("b", "Balance", 550)],
                 data, 1100.00, fmt, date_of("m/d/y"), "Closing balance", balance_fmt=marker(fmt, "", " (DR)"))


def overdrawn_irish(path):
    data = rows_of("06", ["DD ELECTRIC IRELAND", "POS TESCO DUBLIN", "SALARY EXAMPLE LTD", "SO RENT"],
                   [-140.00, -88.60, 2100.00, -2300.00])
    fmt = money_of("en", sign="none")
    return table(path, "EXAMPLE BANK IRELAND", ["Current Account Statement", "Period 01/06/2025 to 30/06/2025",
                                                "Balance forward 260.00"],
                 [("d", "Date", 60), ("t", "Details", 125), ("o", "Debit", 390), ("i", "Credit", 460),
                  ("b", "Balance", 550)],
                 data, 260.00, fmt, date_of("d/m/y"), "Closing balance", balance_fmt=marker(fmt, "", "DR"))


# --- extractedcard: a card bill printed from extracted text --------------------------------------


def extractedcard_english(path):
    data = rows_of("03", ["HARBOUR BOOKS", "FUEL STATION", "PAYMENT THANK YOU", "GREEN GROCERS", "CORNER CAFE"],
                   [-44.90, -61.25, 400.00, -93.10, -7.40])
    fmt, date = money_of("en", sign="none"), date_of("b d", "en")
    rows = [(date(d), date(day_after(d)), t, fmt(a) + (" CR" if a > 0 else "")) for d, t, a in data]
    owed = round(520.00 - sum(a for _, _, a in data), 2)
    return extracted(path, ["EXAMPLE CARD SERVICES", "Example Platinum Credit Card",
                            "Statement period Mar 1, 2025 to Mar 31, 2025", "Previous balance 520.00"],
                     ("Trans Date", "Post Date", "Description", "Amount"), (12, 12, 30, -12), rows,
                     [(day_after(d), t, a) for d, t, a in data], "CREDITCARD", -owed, ["New balance " + fmt(owed)])


def extractedcard_german(path):
    data = rows_of("04", ["Amazon EU Sarl", "Tankstelle Ost", "Zahlung erhalten", "Rewe Markt", "Bahn Ticket"],
                   [-49.99, -62.10, 300.00, -27.35, -89.00])
    fmt, date = money_of("de", sign="none"), date_of("d.m.")
    rows = [(date(d), t, fmt(a) + ("+" if a > 0 else "-")) for d, t, a in data]
    owed = round(410.00 - sum(a for _, _, a in data), 2)
    return extracted(path, ["BEISPIEL KARTENBANK", "Kreditkartenabrechnung", "Abrechnungszeitraum 01.04.2025 - 30.04.2025",
                            "Saldo Vormonat 410,00-"],
                     ("Datum", "Umsatz", "Betrag EUR"), (10, 38, -14), rows, data, "CREDITCARD", -owed,
                     ["Neuer Saldo " + fmt(owed) + "-"])


def extractedcard_french(path):
    data = rows_of("05", ["Boulangerie du Centre", "Librairie Voltaire", "Remboursement reçu", "Station Total Nord"],
                   [-12.40, -45.00, 380.00, -66.10])
    fmt, date = money_of("fr", sign="none"), date_of("d/m/y")
    rows = [(date(d), t, fmt(-a) if a < 0 else None, fmt(a) if a > 0 else None) for d, t, a in data]
    owed = round(420.00 - sum(a for _, _, a in data), 2)
    return extracted(path, ["BANQUE EXEMPLE", "Relevé de votre carte de crédit", "Période du 01/05/2025 au 31/05/2025",
                            "Solde précédent 420,00"],
                     ("Date", "Libellé", "Débit", "Crédit"), (12, 32, -14, -14), rows, data, "CREDITCARD", -owed,
                     ["Nouveau solde " + fmt(owed)])


def extractedcard_spanish(path):
    data = rows_of("06", ["Restaurante El Faro", "Gasolinera Norte", "Abono recibido", "Librería El Puerto"],
                   [-52.30, -44.10, 400.00, -18.75])
    fmt, date = money_of("es"), date_of("d/m/y")
    rows = [(date(d), t, fmt(-a)) for d, t, a in data]
    owed = round(720.00 - sum(a for _, _, a in data), 2)
    return extracted(path, ["BANCO EJEMPLO TARJETAS", "Liquidación de tarjeta de crédito",
                            "Periodo 01/06/2025 - 30/06/2025", "Saldo anterior 720,00"],
                     ("Fecha", "Comercio", "Importe"), (12, 34, -14), rows, data, "CREDITCARD", -owed,
                     ["Saldo pendiente " + fmt(owed)])


# --- pagesdatelast: the date column last in a table over pages -----------------------------------


def pagesdatelast_german(path):
    data = many_rows("07", ["Kartenzahlung Edeka", "Lastschrift Telekom", "Bäckerei Schmidt", "Apotheke am Markt"],
                     30, ("Gehalt Beispiel GmbH", 2650.00))
    return table(path, "BEISPIEL SPARKASSE", ["Kontoauszug Girokonto", "Zeitraum 01.07.2025 - 31.07.2025",
                                              "Alter Kontostand 1.000,00"],
                 [("t", "Verwendungszweck", 60), ("a", "Betrag", 380), ("b", "Saldo", 460),
                  ("d", "Buchungstag", 480)],
                 data, 1000.00, money_of("de"), date_of("d.m.y"), "Neuer Kontostand", per_page=13, face="sans",
                 pagesize=A4, page_words=lambda k, n: "Seite %d von %d" % (k, n))


def pagesdatelast_spanish(path):
    data = many_rows("08", ["Compra Mercadona", "Recibo Iberdrola", "Farmacia Central", "Bizum a Lucía"], 28,
                     ("Nómina Ejemplo SA", 1980.00))
    return table(path, "BANCO EJEMPLO", ["Extracto de cuenta", "Periodo 01/08/2025 - 31/08/2025",
                                         "Saldo anterior 900,00"],
                 [("t", "Concepto", 60), ("o", "Cargos", 300), ("i", "Abonos", 370), ("b", "Saldo", 450),
                  ("d", "Fecha", 480)],
                 data, 900.00, money_of("es"), date_of("d/m/y"), "Saldo final", per_page=12, face="sans",
                 pagesize=A4, page_words=lambda k, n: "Página %d de %d" % (k, n))


def pagesdatelast_english(path):
    data = many_rows("09", ["GROCERY MARKET", "CITY WATER BOARD", "HARBOUR BOOKS", "CORNER CAFE"], 32,
                     ("PAYROLL EXAMPLE CORP", 2800.00))
    return table(path, "EXAMPLE RIVER BANK", ["Checking Account Statement",
                                              "Statement period 09/01/2025 to 09/30/2025",
                                              "Beginning balance 1,500.00"],
                 [("t", "Description", 60), ("o", "Withdrawals", 330), ("i", "Deposits", 400), ("b", "Balance", 480),
                  ("d", "Date", 500)],
                 data, 1500.00, money_of("en"), date_of("m/d/y"), "Ending balance", per_page=14,
                 page_words=lambda k, n: "Page %d of %d" % (k, n))


def pagesdatelast_polish(path):
    data = many_rows("10", ["Biedronka Warszawa", "Orange Polska", "Apteka Centrum", "Przelew na telefon"], 27,
                     ("Wynagrodzenie Przykład", 6100.00))
    return table(path, "BANK PRZYKŁADOWY", ["Wyciąg z rachunku", "Okres 01.10.2025 - 31.10.2025",
                                             "Saldo początkowe 2 000,00"],
                 [("d", "Data operacji", 60), ("t", "Opis", 135), ("p", "Data waluty", 330), ("a", "Kwota", 470),
                  ("b", "Saldo", 550)],
                 data, 2000.00, money_of("pl"), date_of("d.m.y"), "Saldo końcowe", per_page=12, face="sans",
                 pagesize=A4, page_words=lambda k, n: "Strona %d z %d" % (k, n))


# --- secondnobalance: a row's second line beginning with a date, no running balance ---------------


def secondnobalance_english(path):
    data = [("2025-04-03", "CARD PURCHASE", "BOOKSHOP LONDON", -14.99),
            ("2025-04-10", "TRANSFER IN", "FROM J SMITH", 300.00),
            ("2025-04-17", "DIRECT DEBIT", "CITY COUNCIL TAX", -145.00),
            ("2025-04-24", "CARD PURCHASE", "RAIL STATION KIOSK", -6.40)]
    return dated_second(path, "EXAMPLE MERCHANT BANK", ["Current Account Statement",
                                                        "Statement period 01/04/2025 to 30/04/2025",
                                                        "Opening balance 900.00"],
                        [("d", "Date", 60), ("t", "Description", 130), ("o", "Paid out", 460), ("i", "Paid in", 540)],
                        data, 900.00, money_of("en"), date_of("d/m/y"), "Closing balance")


def secondnobalance_french(path):
    data = [("2025-05-05", "Paiement carte", "Boulangerie Paul", -8.40),
            ("2025-05-12", "Virement reçu", "Salaire Exemple SARL", 2380.00),
            ("2025-05-19", "Prélèvement", "Mutuelle Santé", -64.00),
            ("2025-05-26", "Retrait", "DAB Gare du Nord", -60.00)]
    return dated_second(path, "BANQUE EXEMPLE", ["Relevé de compte", "Du 01/05/2025 au 31/05/2025",
                                                 "Ancien solde 700,00"],
                        [("d", "Date", 60), ("t", "Libellé", 130), ("o", "Débit", 460), ("i", "Crédit", 540)],
                        data, 700.00, money_of("fr"), date_of("d/m/y"), "Nouveau solde", face="sans", pagesize=A4)


def secondnobalance_german(path):
    data = [("2025-06-02", "Kartenzahlung", "Rewe Markt Hamburg", -27.80),
            ("2025-06-09", "Gutschrift", "Gehalt Beispiel GmbH", 2480.00),
            ("2025-06-16", "Lastschrift", "Stadtwerke Gas", -58.00),
            ("2025-06-23", "Überweisung", "Miete Juni", -690.00)]
    return dated_second(path, "BEISPIEL VOLKSBANK", ["Kontoauszug", "Zeitraum 01.06.2025 - 30.06.2025",
                                                     "Alter Kontostand 1.300,00"],
                        [("d", "Datum", 60), ("t", "Buchungstext", 130), ("a", "Betrag", 540)],
                        data, 1300.00, money_of("de"), date_of("d.m.y"), "Neuer Kontostand", face="sans",
                        pagesize=A4)


def secondnobalance_portuguese(path):
    data = [("2025-07-01", "Compra cartão", "Pingo Doce Lisboa", -43.15),
            ("2025-07-08", "Transferência recebida", "Ordenado Exemplo Lda", 1650.00),
            ("2025-07-15", "Débito direto", "EDP Comercial", -72.30),
            ("2025-07-22", "Levantamento", "Multibanco Rossio", -80.00)]
    return dated_second(path, "BANCO EXEMPLO", ["Extrato de conta", "Período 01/07/2025 a 31/07/2025",
                                                "Saldo inicial 1.000,00"],
                        [("d", "Data", 60), ("t", "Descrição", 130), ("o", "Débito", 460), ("i", "Crédito", 540)],
                        data, 1000.00, money_of("pt"), date_of("d/m/y"), "Saldo final", face="sans", pagesize=A4)


# --- twolinelast: titles over two lines with the date column last ---------------------------------


def twolinelast_german(path):
    data = rows_of("02", ["Kartenzahlung Edeka", "Gehalt Beispiel GmbH", "Lastschrift Stadtwerke",
                          "Dauerauftrag Miete"], [-38.60, 2710.00, -92.40, -760.00])
    return table(path, "BEISPIEL SPARKASSE", ["Kontoauszug Girokonto", "Zeitraum 01.02.2025 - 28.02.2025",
                                              "Alter Kontostand 1.050,00"],
                 [("t", "Verwendungszweck", 60), ("a", "Betrag\nin EUR", 380), ("b", "Saldo\nin EUR", 460),
                  ("d", "Datum der\nBuchung", 480)],
                 data, 1050.00, money_of("de"), date_of("d.m.y"), "Neuer Kontostand", face="sans", pagesize=A4)


def twolinelast_french(path):
    data = rows_of("03", ["Carte Boulangerie", "Virement Salaire", "Prélèvement Mutuelle", "Loyer Mars"],
                   [-9.60, 2380.00, -64.00, -820.00])
    return table(path, "BANQUE EXEMPLE", ["Relevé de compte courant", "Du 01/03/2025 au 31/03/2025",
                                          "Ancien solde 700,00"],
                 [("t", "Libellé", 60), ("o", "Débit", 300), ("i", "Crédit", 370), ("b", "Solde", 450),
                  ("d", "Date\nd'opération", 475)],
                 data, 700.00, money_of("fr"), date_of("d/m/y"), "Nouveau solde", face="sans", pagesize=A4)


def twolinelast_english(path):
    data = rows_of("04", ["GROCERY MARKET", "PAYROLL EXAMPLE CORP", "ELECTRIC COMPANY", "BOOK STORE"],
                   [-54.10, 2100.00, -120.45, -22.00])
    return table(path, "EXAMPLE RIVER BANK", ["Checking Account Statement",
                                              "Statement period 04/01/2025 to 04/30/2025"],
                 [("t", "Description", 60), ("o", "Withdrawals", 330), ("i", "Deposits", 400),
                  ("b", "Running\nBalance", 480), ("d", "Transaction\nDate", 500)],
                 data, 500.00, money_of("en"), date_of("m/d/y"), "Closing balance")


def twolinelast_italian(path):
    data = rows_of("05", ["Pagamento POS Coop", "Accredito stipendio", "Addebito SDD Enel", "Prelievo Bancomat"],
                   [-38.90, 1980.00, -74.20, -100.00])
    return table(path, "BANCA ESEMPIO", ["Estratto conto corrente", "Periodo dal 01/05/2025 al 31/05/2025",
                                         "Saldo iniziale 1.240,00"],
                 [("t", "Descrizione\noperazione", 60), ("a", "Importo", 380), ("b", "Saldo", 460),
                  ("d", "Data\ncontabile", 480)],
                 data, 1240.00, money_of("it"), date_of("d/m/y"), "Saldo finale", face="sans", pagesize=A4)


# --- extractedshapes: extracted text with amounts of other shapes ---------------------------------


def extractedshapes_english(path):
    # U+2212 MINUS SIGN before money out.
    data = rows_of("05", ["GROCERY MARKET", "PAYROLL EXAMPLE CORP", "WATER BOARD", "CORNER CAFE"],
                   [-1064.35, 2310.00, -88.90, -7.25])
    base = money_of("en")
    fmt = lambda v: base(v).replace("-", "\u2212")  # noqa: E731
    bals = running(1250.00, data)
    rows = [(date_of("d/m/y")(d), t, fmt(a), fmt(b)) for (d, t, a), b in zip(data, bals)]
    return extracted(path, ["EXAMPLE HARBOUR BANK", "Current Account Statement",
                            "Statement period 01/05/2025 to 31/05/2025", "Opening balance 1,250.00"],
                     ("Date", "Description", "Amount", "Balance"), (12, 30, -14, -14), rows, data, "CHECKING",
                     bals[-1], ["Closing balance " + fmt(bals[-1])])


def extractedshapes_french(path):
    # Thousands set apart by U+202F NARROW NO-BREAK SPACE, the euro sign after the amount.
    data = rows_of("06", ["Carte Boulangerie", "Virement Salaire", "Loyer Juin", "Retrait DAB"],
                   [-8.40, 2480.00, -1120.00, -60.00])
    base = money_of("fr", after=" €")
    fmt = lambda v: base(v).replace("\u00a0", "\u202f")  # noqa: E731
    bals = running(900.00, data)
    rows = [(date_of("d/m/y")(d), t, fmt(a), fmt(b)) for (d, t, a), b in zip(data, bals)]
    return extracted(path, ["BANQUE EXEMPLE", "Relevé de compte", "Du 01/06/2025 au 30/06/2025",
                            "Ancien solde 900,00 €"],
                     ("Date", "Libellé", "Montant", "Solde"), (12, 30, -16, -16), rows, data, "CHECKING", bals[-1],
                     ["Nouveau solde " + fmt(bals[-1])])


def extractedshapes_swiss(path):
    # 1'234.56 with the day and month only; the period gives the year.
    data = rows_of("07", ["Migros Zürich", "Lohn Beispiel AG", "Swisscom", "Miete Juli"],
                   [-84.30, 6450.00, -69.00, -2150.00])
    fmt = lambda v: ("-" if v < 0 else "") + "{:,.2f}".format(abs(v)).replace(",", "'")  # noqa: E731
    bals = running(3200.00, data)
    rows = [(date_of("d.m.")(d), t, fmt(a), fmt(b)) for (d, t, a), b in zip(data, bals)]
    return extracted(path, ["BEISPIEL KANTONALBANK", "Kontoauszug Privatkonto", "Periode 01.07.2025 - 31.07.2025",
                            "Saldo alt 3'200.00"],
                     ("Datum", "Text", "Betrag CHF", "Saldo CHF"), (10, 32, -14, -14), rows, data, "CHECKING",
                     bals[-1], ["Saldo neu " + fmt(bals[-1])])


def extractedshapes_polish(path):
    # Amounts with the currency code glued after them: "1 234,56PLN".
    data = rows_of("08", ["Lidl Kraków", "Wynagrodzenie", "PGE Obrót", "Allegro"],
                   [-112.80, 5200.00, -190.45, -1079.99])
    fmt = money_of("pl", after="PLN")
    bals = running(2100.00, data)
    rows = [(date_of("d.m.y")(d), t, fmt(a), fmt(b)) for (d, t, a), b in zip(data, bals)]
    return extracted(path, ["BANK PRZYKŁADOWY", "Wyciąg z rachunku", "Okres 01.08.2025 - 31.08.2025",
                            "Saldo początkowe 2 100,00PLN"],
                     ("Data", "Opis", "Kwota", "Saldo"), (12, 30, -16, -16), rows, data, "CHECKING", bals[-1],
                     ["Saldo końcowe " + fmt(bals[-1])])


# --- noyearlast: dates without a year in the last column ------------------------------------------


def noyearlast_german(path):
    data = rows_of("09", ["Kartenzahlung Rewe", "Gehalt Beispiel GmbH", "Lastschrift Telekom", "Miete September"],
                   [-45.10, 2650.00, -39.95, -780.00])
    return table(path, "BEISPIEL BANK", ["Kontoauszug", "Zeitraum 01.09.2025 - 30.09.2025",
                                         "Alter Kontostand 1.000,00"],
                 [("t", "Verwendungszweck", 60), ("a", "Betrag", 380), ("b", "Saldo", 460), ("d", "Tag", 480)],
                 data, 1000.00, money_of("de"), date_of("d.m."), "Neuer Kontostand", face="sans", pagesize=A4)


def noyearlast_french(path):
    data = rows_of("10", ["Carte Monoprix", "Virement Salaire", "Prélèvement EDF", "Retrait DAB"],
                   [-32.70, 2410.00, -58.00, -40.00])
    return table(path, "BANQUE EXEMPLE", ["Relevé de compte", "Période du 01/10/2025 au 31/10/2025",
                                          "Ancien solde 600,00"],
                 [("t", "Libellé", 60), ("a", "Montant", 380), ("b", "Solde", 460), ("d", "Date", 480)],
                 data, 600.00, money_of("fr"), date_of("d b", "fr"), "Nouveau solde", face="sans", pagesize=A4)


def noyearlast_spanish(path):
    data = rows_of("11", ["Compra Mercadona", "Nómina Ejemplo SA", "Recibo Endesa", "Bizum a Pedro"],
                   [-61.40, 1980.00, -72.35, -30.00])
    return table(path, "BANCO EJEMPLO", ["Extracto de cuenta", "Periodo 01/11/2025 - 30/11/2025",
                                         "Saldo anterior 840,00"],
                 [("t", "Concepto", 60), ("o", "Cargos", 300), ("i", "Abonos", 370), ("b", "Saldo", 450),
                  ("d", "Fecha", 480)],
                 data, 840.00, money_of("es"), date_of("d b", "es"), "Saldo final", face="sans", pagesize=A4)


def noyearlast_english(path):
    data = rows_of("12", ["GROCERY MARKET", "PAYROLL EXAMPLE CORP", "GAS UTILITY", "BOOK STORE"],
                   [-64.35, 2310.00, -88.90, -22.00])
    return table(path, "EXAMPLE PLAINS BANK", ["Checking Account Statement",
                                               "Statement period December 1, 2025 to December 31, 2025",
                                               "Beginning balance 750.00"],
                 [("t", "Description", 60), ("a", "Amount", 380), ("b", "Balance", 460), ("d", "Date", 480)],
                 data, 750.00, money_of("en"), date_of("b d", "en"), "Ending balance")


# Each class's variants in a fixed order; the first, third, fifth ... are the working half.
CLASSES = [
    ("datelast", [("german", datelast_german), ("spanish", datelast_spanish), ("polish", datelast_polish),
                  ("russian", datelast_russian), ("italian", datelast_italian)]),
    ("datedsecond", [("german", datedsecond_german), ("italian", datedsecond_italian),
                     ("polish", datedsecond_polish), ("spanish", datedsecond_spanish)]),
    ("crmarker", [("english", crmarker_english), ("card", crmarker_card), ("rupee", crmarker_rupee),
                  ("canadian", crmarker_canadian)]),
    ("ligature", [("french", ligature_french), ("german", ligature_german), ("spanish", ligature_spanish),
                  ("card", ligature_card)]),
    ("extracted", [("german", extracted_german), ("spanish", extracted_spanish), ("english", extracted_english),
                   ("polish", extracted_polish), ("italian", extracted_italian)]),
    ("overdrawn", [("english", overdrawn_english), ("rupee", overdrawn_rupee), ("canadian", overdrawn_canadian),
                   ("irish", overdrawn_irish)]),
    ("extractedcard", [("english", extractedcard_english), ("german", extractedcard_german),
                       ("french", extractedcard_french), ("spanish", extractedcard_spanish)]),
    ("pagesdatelast", [("german", pagesdatelast_german), ("spanish", pagesdatelast_spanish),
                       ("english", pagesdatelast_english), ("polish", pagesdatelast_polish)]),
    ("secondnobalance", [("english", secondnobalance_english), ("french", secondnobalance_french),
                         ("german", secondnobalance_german), ("portuguese", secondnobalance_portuguese)]),
    ("twolinelast", [("german", twolinelast_german), ("french", twolinelast_french), ("english", twolinelast_english),
                     ("italian", twolinelast_italian)]),
    ("extractedshapes", [("english", extractedshapes_english), ("french", extractedshapes_french),
                         ("swiss", extractedshapes_swiss), ("polish", extractedshapes_polish)]),
    ("noyearlast", [("german", noyearlast_german), ("french", noyearlast_french), ("spanish", noyearlast_spanish),
                    ("english", noyearlast_english)]),
]

EVERY = [("unseen-%s-%s" % (cls, lang), make) for cls, variants in CLASSES for lang, make in variants]
HALF = {"unseen-%s-%s" % (cls, lang): "work" if k % 2 == 0 else "held"
        for cls, variants in CLASSES for k, (lang, _) in enumerate(variants)}

# Layouts the converter does not read yet through both libraries; "--pending folder" writes
# them. Every layout of these classes reads now: the German card bill printed from extracted
# text, its text titled "Umsatz" and its purchases marked with a trailing "-", the German
# table of dates without a year under "Tag" and the Swiss statement closing on "Saldo neu
# 7'346.70" (their classes in make_layout_statements_roles.py).
NOT_READ = set()
STATEMENTS = [(n, m) for n, m in EVERY if n not in NOT_READ]
PENDING = [(n, m) for n, m in EVERY if n in NOT_READ]


if __name__ == "__main__":
    if sys.argv[1:2] == ["--list"]:
        print("\n".join(n for n, _ in EVERY if HALF[n] == sys.argv[2]))
    else:
        main(STATEMENTS, pending=PENDING)
