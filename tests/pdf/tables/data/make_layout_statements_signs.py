#!/usr/bin/python3
"""Makes the statements whose signs, balances, values and years the reader must take from
what the page prints: a "+" or "-" word before the amount, "Cr"/"Dr" markers on a current
account, card statements that print payments negative, unsigned amounts beside a running
balance in several languages (and a line that breaks the balance), amounts grouped with
narrow no-break spaces, apostrophes or Indian lakhs, glued to their currency code or with a
rupee sign, periods printed in the languages of the program in a year that is not this
one, and rows dated "dd/mm/yyyy| hh:mm", "03-Sep-2024" or "03 SEP" under headings
that print a page number ("Page 1 / 1", "Seite 1 von 2").

Run with Debian's interpreter (it has reportlab and needs fonts-dejavu-core and uconv):
    /usr/bin/python3 make_layout_statements_signs.py [folder]
The .expected files have the format of make_layout_statements.py. Each class of layout is
made in several languages or value shapes, so that a reader that knows one of them only
does not pass.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_statements as ms  # noqa: E402
from make_statements import de_money, fr_money, money, simple_statement  # noqa: E402
from layout_fixtures import eu_iso, main, running, us_iso  # noqa: E402

NNBSP = "\u202F"  # narrow no-break space: French and Swiss typesetting group thousands with it
NBSP = "\u00A0"
RUPEE = "\u20B9"

ms.NAMES.update({
    "PAIEMENT PAR CARTE": "PAIEMENT PAR CARTE",
    "PAYMENT - THANK YOU": "THANK YOU",
    "PAYMENT RECEIVED THANK YOU": "THANK YOU",
})


def signed(fmt, word):
    """Amounts printed unsigned after a sign of their own: "- 999,99", "+ 1 200,00"."""
    def shown(v):
        return ("- " if v < 0 else "+ " if word else "") + fmt(abs(v))
    return shown


def with_balance(path, bank, heading, titles, data, opening, amount, balance, date_iso, closing_phrase,
                 unicode=True, footer_extra=()):
    """Date | text | amount | balance, the amount and the balance printed by their own functions."""
    xs = [72, 150, 450, 560]
    cols = list(zip(titles, xs, ["l", "l", "r", "r"]))
    bals = running(opening, data)
    rows = [[d, t, amount(a), balance(b)] for (d, t, a), b in zip(data, bals)]
    footer = [closing_phrase + " " + balance(bals[-1])] + list(footer_extra)
    simple_statement(path, bank, heading, cols, rows, footer, unicode=unicode)
    return [(date_iso(d), a, t) for d, t, a in data], "CHECKING", bals[-1]


# --- A sign word of its own before the amount ------------------------------------------------


def sign_word_french(path):
    """Date | Libellé | Montant | Solde, amounts "- 999,99" and "+ 1 200,00"."""
    data = [("03/03/2025", "Prelevement Assurance", -999.99), ("07/03/2025", "Virement Salaire", 1200.00),
            ("14/03/2025", "Carte Boulangerie", -8.40), ("28/03/2025", "Remboursement Mutuelle", 31.50)]
    return with_balance(path, "BANQUE EXEMPLE DU NORD", ["Relevé de compte", "Du 01/03/2025 au 31/03/2025",
                                                         "Ancien solde 2 000,00"],
                        ["Date", "Libellé", "Montant", "Solde"], data, 2000.0, signed(fr_money, True), fr_money,
                        eu_iso, "Nouveau solde")


def sign_word_english(path):
    """Date | Description | Amount | Balance, debits "- 45.10" and credits unsigned."""
    data = [("04/02/2025", "CITY WATER BILL", -45.10), ("04/08/2025", "PAYROLL ACME INC", 1800.00),
            ("04/15/2025", "HARDWARE STORE", -1234.56), ("04/29/2025", "MOBILE PHONE", -39.99)]
    return with_balance(path, "EXAMPLE COUNTY BANK", ["Checking Account Statement",
                                                      "Statement period 04/01/2025 to 04/30/2025",
                                                      "Opening balance 500.00"],
                        ["Date", "Description", "Amount", "Balance"], data, 500.0, signed(money, False), money,
                        us_iso, "Closing balance")


def sign_word_german(path):
    """Datum | Verwendungszweck | Betrag | Saldo, "- 1.234,56" and "+ 2.400,00"."""
    data = [("02.05.2024", "Lastschrift Stadtwerke", -1234.56), ("06.05.2024", "Gehalt Beispiel GmbH", 2400.00),
            ("13.05.2024", "Kartenzahlung Buchladen", -18.40), ("27.05.2024", "Dauerauftrag Miete", -700.00)]
    return with_balance(path, "VORZEICHEN BEISPIELBANK", ["Kontoauszug", "Zeitraum 01.05.2024 - 31.05.2024",
                                                          "Alter Kontostand 1.000,00"],
                        ["Datum", "Verwendungszweck", "Betrag", "Saldo"], data, 1000.0, signed(de_money, True),
                        de_money, eu_iso, "Neuer Kontostand")


# --- "Cr" and "Dr" after the amounts of a current account ------------------------------------


def marker(fmt, credit, debit):
    def shown(v):
        return fmt(abs(v)) + (credit if v >= 0 else debit)
    return shown


def markers_english(path):
    """Date | Particulars | Amount | Balance, "Dr"/"Cr" after each amount and balance."""
    data = [("02/06/2025", "ELECTRICITY BOARD", -86.20), ("09/06/2025", "SALARY EXAMPLE LTD", 3100.00),
            ("16/06/2025", "INSURANCE PREMIUM", -240.00), ("23/06/2025", "CASH DEPOSIT", 150.00)]
    return with_balance(path, "EXAMPLE TRUST BANK", ["Savings Account Statement",
                                                     "Period 01/06/2025 to 30/06/2025"],
                        ["Date", "Particulars", "Amount", "Balance"], data, 800.0, marker(money, " Cr", " Dr"),
                        marker(money, " Cr", " Dr"), eu_iso, "Closing Balance", unicode=False)


def markers_glued_indian(path):
    """Rupee amounts in lakhs with "Dr."/"Cr." glued on: "1,23,456.00Cr."."""
    def lakh(v):
        whole, cents = ("%.2f" % v).split(".")
        head, tail = whole[:-3], whole[-3:]
        groups = []
        while len(head) > 2:
            groups.insert(0, head[-2:])
            head = head[:-2]
        if head:
            groups.insert(0, head)
        return ",".join(groups + [tail]) + "." + cents
    data = [("03-07-2025", "NEFT SALARY EXAMPLE PVT", 123456.00), ("08-07-2025", "ELECTRICITY BOARD", -2340.50),
            ("15-07-2025", "HOME LOAN EMI", -35000.00), ("26-07-2025", "INTEREST CREDIT", 12.50)]
    return with_balance(path, "EXAMPLE BANK OF INDIA", ["Savings Account Statement",
                                                        "Statement period 01-07-2025 to 31-07-2025"],
                        ["Date", "Narration", "Amount", "Balance"], data, 50000.0, marker(lakh, "Cr.", "Dr."),
                        marker(lakh, "Cr.", "Dr."), lambda d: "%s-%s-%s" % (d[6:], d[3:5], d[:2]),
                        "Closing Balance", unicode=False)


# --- Card statements printing payments negative ----------------------------------------------


def card_negative(path, bank, heading, titles, data, before, fmt, date_iso, closing_phrase, split=False):
    """Purchases printed positive, payments negative; the closing balance what is owed."""
    owed = round(before - sum(a for _, _, a in data), 2)
    if split:
        cols = list(zip(titles, [72, 150, 420, 520], ["l", "l", "r", "r"]))
        rows = [[d, t, fmt(-a) if a < 0 else None, fmt(-a) if a > 0 else None] for d, t, a in data]
    else:
        cols = list(zip(titles, [72, 150, 520], ["l", "l", "r"]))
        rows = [[d, t, fmt(-a)] for d, t, a in data]
    simple_statement(path, bank, heading, cols, rows, [closing_phrase + " " + fmt(owed)], unicode=True)
    return [(date_iso(d), a, t) for d, t, a in data], "CREDITCARD", -owed


def card_negative_german(path):
    """Kreditkarte, Betrag: Umsätze "23,10", die Zahlung "-400,00"."""
    data = [("02.08.2025", "Buchhandlung Beispiel", -23.10), ("05.08.2025", "Zahlung danke", 400.00),
            ("11.08.2025", "Tankstelle Nord", -61.35), ("20.08.2025", "Hotel Beispiel Wien", -212.00)]
    return card_negative(path, "BEISPIEL KARTENBANK", ["Kreditkarte Abrechnung", "Zeitraum 01.08.2025 - 31.08.2025",
                                                       "Saldo Vormonat 500,00"],
                         ["Datum", "Umsatz", "Betrag"], data, 500.0, de_money, eu_iso, "Neuer Saldo")


def card_negative_spanish(path):
    """Tarjeta de crédito, Cargos | Abonos, the payment in Abonos printed "-300,00"."""
    data = [("03/09/2025", "Restaurante Ejemplo", -45.60), ("09/09/2025", "Pago recibido gracias", 300.00),
            ("14/09/2025", "Gasolinera Centro", -52.10), ("25/09/2025", "Libreria Ejemplo", -19.95)]
    return card_negative(path, "BANCO EJEMPLO TARJETAS", ["Tarjeta de credito VISA", "Periodo del 01/09/2025 al 30/09/2025",
                                                          "Saldo anterior 400,00"],
                         ["Fecha", "Concepto", "Cargos", "Abonos"], data, 400.0, de_money, eu_iso, "Saldo final",
                         split=True)


def card_negative_french(path):
    """Carte de crédit, Débit | Crédit, the payment in Crédit printed "-250,00"."""
    data = [("04/10/2025", "Librairie Exemple", -32.40), ("11/10/2025", "Paiement recu merci", 250.00),
            ("18/10/2025", "Station Service", -58.00), ("27/10/2025", "Pharmacie Centrale", -14.90)]
    return card_negative(path, "BANQUE EXEMPLE CARTES", ["Relevé Carte de crédit", "Du 01/10/2025 au 31/10/2025",
                                                         "Ancien solde 300,00"],
                         ["Date", "Libellé", "Débit", "Crédit"], data, 300.0, fr_money, eu_iso, "Nouveau solde",
                         split=True)


def card_markers_glued(path):
    """A card bill printing "23.10Dr" for purchases and "400.00Cr" for payments, glued."""
    data = [("09/03/2025", "BOOK STORE", -23.10), ("09/07/2025", "PAYMENT RECEIVED THANK YOU", 400.00),
            ("09/15/2025", "GROCERY MARKET", -145.67), ("09/24/2025", "AIRLINE TICKETS", -412.80)]
    owed = round(650.0 - sum(a for _, _, a in data), 2)
    cols = [("Date", 72, "l"), ("Transaction Details", 150, "l"), ("Amount", 520, "r")]
    rows = [[d, t, money(abs(a)) + ("Cr" if a > 0 else "Dr")] for d, t, a in data]
    simple_statement(path, "EXAMPLE CARDS LIMITED", ["Platinum MASTERCARD Statement",
                                                     "Statement period 09/01/2025 to 09/30/2025",
                                                     "Previous Balance " + money(650.0)],
                     cols, rows, ["New Balance " + money(owed)])
    return [(us_iso(d), a, t) for d, t, a in data], "CREDITCARD", -owed


# --- Unsigned amounts beside a running balance; a line the balance leaves out ----------------


def unsigned_french(path):
    """Date | Libellé | Montant | Solde, every amount unsigned: the balance gives the sign."""
    data = [("04/04/2025", "Virement Salaire", 2100.00), ("09/04/2025", "Prelevement Electricite", 88.10),
            ("17/04/2025", "Carte Boulangerie", 7.60), ("29/04/2025", "Loyer Avril", 820.00)]
    signs = [1, -1, -1, -1]
    rows = [(d, t, a * s) for (d, t, a), s in zip(data, signs)]
    return with_balance(path, "BANQUE EXEMPLE DE L'OUEST", ["Relevé de compte", "Du 01/04/2025 au 30/04/2025",
                                                            "Ancien solde 1 000,00"],
                        ["Date", "Libellé", "Montant", "Solde"], rows, 1000.0, lambda v: fr_money(abs(v)),
                        fr_money, eu_iso, "Nouveau solde")


def unsigned_german(path):
    """Datum | Buchungstext | Umsatz | Saldo, every amount unsigned."""
    data = [("03.03.2025", "Kartenzahlung Baeckerei", -12.40), ("06.03.2025", "Gehalt Beispiel GmbH", 2500.00),
            ("12.03.2025", "Lastschrift Versicherung", -96.00), ("26.03.2025", "Gutschrift Erstattung", 40.00)]
    return with_balance(path, "UMSATZ BEISPIELBANK", ["Kontoauszug Girokonto", "Zeitraum 01.03.2025 - 31.03.2025",
                                                      "Alter Kontostand 300,00"],
                        ["Datum", "Buchungstext", "Umsatz", "Saldo"], data, 300.0, lambda v: de_money(abs(v)),
                        de_money, eu_iso, "Neuer Kontostand")


def unsigned_spanish(path):
    """Fecha | Concepto | Importe | Saldo, every amount unsigned."""
    data = [("02/05/2025", "Recibo Compania Electrica", -73.20), ("06/05/2025", "Nomina Ejemplo SA", 1850.00),
            ("13/05/2025", "Compra Supermercado", -58.45), ("27/05/2025", "Transferencia Alquiler", -700.00)]
    return with_balance(path, "BANCO EJEMPLO DEL SUR", ["Extracto de cuenta", "Del 01/05/2025 al 31/05/2025",
                                                        "Saldo anterior 950,00"],
                        ["Fecha", "Concepto", "Importe", "Saldo"], data, 950.0, lambda v: de_money(abs(v)),
                        de_money, eu_iso, "Saldo final")


def balance_breaking_line(path, bank, heading, titles, data, extra, opening, fmt, date_iso, closing_phrase):
    """A running-balance table with one dated line of an amount that is no transaction (an
    authorised limit, a reserved amount) and prints no balance: the balances leave it out."""
    xs = [72, 150, 450, 560]
    cols = list(zip(titles, xs, ["l", "l", "r", "r"]))
    bals = running(opening, data)
    rows = [[d, t, fmt(a), fmt(b)] for (d, t, a), b in zip(data, bals)]
    at, line = extra
    rows.insert(at, line)
    simple_statement(path, bank, heading, cols, rows, [closing_phrase + " " + fmt(bals[-1])], unicode=True)
    return [(date_iso(d), a, t) for d, t, a in data], "CHECKING", bals[-1]


def breaking_line_english(path):
    data = [("05/02/2025", "GROCERY MARKET", -64.20), ("05/09/2025", "PAYROLL EXAMPLE CORP", 2300.00),
            ("05/16/2025", "AUTO INSURANCE", -145.00), ("05/28/2025", "WATER UTILITY", -38.75)]
    return balance_breaking_line(path, "EXAMPLE SAVINGS AND LOAN", ["Checking Account Statement",
                                                                    "Statement period 05/01/2025 to 05/31/2025",
                                                                    "Opening balance 700.00"],
                                 ["Date", "Description", "Amount", "Balance"], data,
                                 (2, ["05/10/2025", "OVERDRAFT LIMIT GRANTED", "1,000.00", None]), 700.0, money,
                                 us_iso, "Closing balance")


def breaking_line_german(path):
    data = [("02.06.2025", "Lastschrift Stadtwerke", -120.00), ("06.06.2025", "Gehalt Beispiel GmbH", 2400.00),
            ("16.06.2025", "Kartenzahlung Buchladen", -18.40), ("27.06.2025", "Dauerauftrag Miete", -700.00)]
    return balance_breaking_line(path, "DISPO BEISPIELBANK", ["Kontoauszug", "Zeitraum 01.06.2025 - 30.06.2025",
                                                              "Alter Kontostand 1.000,00"],
                                 ["Datum", "Buchungstext", "Betrag", "Saldo"], data,
                                 (3, ["20.06.2025", "Vorgemerkte Kartenzahlung", "-55,00", None]), 1000.0, de_money,
                                 eu_iso, "Neuer Kontostand")


# --- Amount shapes ---------------------------------------------------------------------------


def shapes_french_nnbsp(path):
    """Montant "−1 234,56 €" with narrow no-break spaces between the thousands."""
    def fmt(v):
        t = "{:,.2f}".format(abs(v)).replace(",", NNBSP).replace(".", ",")
        return ("-" if v < 0 else "") + t + NBSP + "€"
    data = [("03/02/2025", "Prelevement Impots", -1234.56), ("07/02/2025", "Virement Salaire", 3250.00),
            ("12/02/2025", "Carte Pharmacie", -12.50), ("24/02/2025", "Cheque Remis", 1005.20)]
    return with_balance(path, "BANQUE TYPOGRAPHIQUE", ["Relevé de compte", "Du 01/02/2025 au 28/02/2025",
                                                       "Ancien solde 500,00 €"],
                        ["Date", "Libellé", "Montant", "Solde"], data, 500.0, fmt, fmt, eu_iso, "Nouveau solde")


def shapes_swiss_apostrophe(path):
    """Swiss francs "1'234.50", dates dd.mm.yyyy, small amounts "12.50" that look like dates."""
    def fmt(v):
        return ("-" if v < 0 else "") + "{:,.2f}".format(abs(v)).replace(",", "'")
    data = [("03.03.2025", "Migros Einkauf", -12.50), ("05.03.2025", "Lohn Beispiel AG", 5400.00),
            ("11.03.2025", "Kaffee Bahnhof", -7.20), ("19.03.2025", "Krankenkasse", -1234.50),
            ("24.03.2025", "Rueckerstattung Apotheke", 12.50), ("28.03.2025", "Zins", 0.35)]
    return with_balance(path, "BEISPIEL KANTONALBANK", ["Kontoauszug Privatkonto CHF",
                                                        "Zeitraum 01.03.2025 - 31.03.2025",
                                                        "Saldo Vormonat 1'000.00"],
                        ["Datum", "Text", "Betrag", "Saldo"], data, 1000.0, fmt, fmt, eu_iso, "Neuer Saldo",
                        unicode=False)


def shapes_rupee_lakh(path):
    """Rupee amounts "₹1,23,456.00", debits "-₹2,340.50"."""
    def fmt(v):
        whole, cents = ("%.2f" % abs(v)).split(".")
        head, tail = whole[:-3], whole[-3:]
        groups = []
        while len(head) > 2:
            groups.insert(0, head[-2:])
            head = head[:-2]
        if head:
            groups.insert(0, head)
        return ("-" if v < 0 else "") + RUPEE + ",".join(groups + [tail]) + "." + cents
    data = [("02/08/2025", "UPI GROCERY STORE", -2340.50), ("05/08/2025", "SALARY EXAMPLE PVT LTD", 123456.00),
            ("12/08/2025", "MOBILE RECHARGE", -19.00), ("27/08/2025", "RENT TRANSFER", -25000.00)]
    return with_balance(path, "EXAMPLE RUPEE BANK", ["Savings Account Statement",
                                                     "Statement period 01/08/2025 to 31/08/2025"],
                        ["Date", "Description", "Amount", "Balance"], data, 10000.0, fmt, fmt, eu_iso,
                        "Closing Balance")


def shapes_code_glued(path):
    """German amounts glued to their code: "-9,99EUR", "1.250,00EUR"."""
    def fmt(v):
        return de_money(v) + "EUR"
    data = [("02.09.2025", "Streamingdienst", -9.99), ("05.09.2025", "Gehalt Beispiel GmbH", 1250.00),
            ("15.09.2025", "Kartenzahlung Kino", -21.00), ("29.09.2025", "Rundfunkbeitrag", -18.36)]
    return with_balance(path, "WAEHRUNG BEISPIELBANK", ["Kontoauszug", "Zeitraum 01.09.2025 - 30.09.2025",
                                                        "Alter Kontostand 200,00EUR"],
                        ["Datum", "Buchungstext", "Betrag", "Saldo"], data, 200.0, fmt, fmt, eu_iso,
                        "Neuer Kontostand", unicode=False)


# --- The year from the period, in a year that is not this one --------------------------------


def no_year(path, bank, heading, titles, data, year, fmt, short, closing_phrase):
    """Rows dated without a year ("dd/mm", "dd.mm."); only the period gives the year."""
    cols = list(zip(titles, [72, 150, 450], ["l", "l", "r"]))
    rows = [[short(d), t, fmt(a)] for d, t, a in data]
    total = round(sum(a for _, _, a in data), 2)
    simple_statement(path, bank, heading, cols, rows, [closing_phrase + " " + fmt(total)], unicode=True)
    return [("%d-%s-%s" % (year, d[3:5], d[:2]), a, t) for d, t, a in data], "CHECKING", total


def year_spanish(path):
    """"Periodo 01/03/2022 a 31/03/2022", rows "dd/mm"."""
    data = [("02/03", "Recibo Agua", -31.20), ("08/03", "Nomina Ejemplo SA", 1650.00),
            ("19/03", "Compra Farmacia", -14.75)]
    return no_year(path, "BANCO EJEMPLO DEL ESTE", ["Extracto de cuenta", "Periodo 01/03/2022 a 31/03/2022"],
                   ["Fecha", "Concepto", "Importe"], data, 2022, de_money, lambda d: d, "Saldo final")


def year_french(path):
    """"Période du 01/10/2021 au 31/10/2021", rows "dd/mm"."""
    data = [("04/10", "Carte Librairie", -22.90), ("12/10", "Virement Recu", 480.00),
            ("27/10", "Prelevement Gaz", -64.00)]
    return no_year(path, "BANQUE EXEMPLE DU SUD", ["Relevé de compte", "Période du 01/10/2021 au 31/10/2021"],
                   ["Date", "Libellé", "Montant"], data, 2021, fr_money, lambda d: d, "Nouveau solde")


def year_portuguese(path):
    """"Período de 01/06/2022 a 30/06/2022", rows "dd/mm"."""
    data = [("02/06", "Pagamento Luz", -41.30), ("09/06", "Salario Exemplo", 2100.00),
            ("23/06", "Compra Mercado", -63.15)]
    return no_year(path, "BANCO EXEMPLO", ["Extrato de conta", "Período de 01/06/2022 a 30/06/2022"],
                   ["Data", "Descrição", "Valor"], data, 2022, de_money, lambda d: d, "Saldo final")


def year_dutch(path):
    """"Periode van 01-04-2022 t/m 30-04-2022", rows "dd-mm"."""
    data = [("04/04", "Albert Voorbeeld", -23.45), ("11/04", "Salaris Voorbeeld BV", 2450.00),
            ("26/04", "Energie Voorbeeld", -118.00)]
    return no_year(path, "VOORBEELD SPAARBANK", ["Rekeningafschrift", "Periode van 01-04-2022 t/m 30-04-2022"],
                   ["Datum", "Omschrijving", "Bedrag"], data, 2022, de_money, lambda d: d.replace("/", "-"),
                   "Nieuw saldo")


def year_italian(path):
    """"Periodo dal 01/02/2021 al 28/02/2021", rows "dd/mm"."""
    data = [("03/02", "Bolletta Luce", -58.40), ("10/02", "Stipendio Esempio", 1900.00),
            ("22/02", "Pagamento Carta", -16.80)]
    return no_year(path, "BANCA ESEMPIO", ["Estratto conto", "Periodo dal 01/02/2021 al 28/02/2021"],
                   ["Data", "Descrizione", "Importo"], data, 2021, de_money, lambda d: d, "Saldo finale")


def year_statement_date_box(path):
    """A box of titles over values, "STATEMENT DATE" over "01-07-2023"; rows "Jun 15"."""
    months = {"06": "Jun", "07": "Jul"}
    data = [("06/05", "GROCERY MARKET", -54.20), ("06/14", "PAYROLL EXAMPLE CORP", 1900.00),
            ("06/27", "ELECTRIC COMPANY", -88.00)]
    c = ms.new_canvas(path)
    ms.bank_heading(c, "EXAMPLE STATEMENT BANK", ["Checking Account"])
    c.setFont(ms.BOLD, ms.SIZE)
    y = 690
    for x, title in [(72, "STATEMENT DATE"), (220, "ACCOUNT NUMBER"), (380, "PAGE")]:
        c.drawString(x, y, title)
    c.setFont(ms.FONT, ms.SIZE)
    for x, value in [(72, "01-07-2023"), (220, "000123456"), (380, "1 of 1")]:
        c.drawString(x, y - ms.LINE, value)
    cols = [("Date", 72, "l"), ("Description", 150, "l"), ("Amount", 450, "r")]
    y = 630
    ms.draw_header(c, y, cols)
    for d, t, a in data:
        y -= ms.LINE
        ms.draw_row(c, y, cols, ["%s %s" % (months[d[:2]], d[3:]), t, money(a)])
    total = round(sum(a for _, _, a in data), 2)
    ms.lines_at(c, y - 2 * ms.LINE, ["Closing balance " + money(total)])
    c.showPage()
    c.save()
    return [("2023-%s-%s" % (d[:2], d[3:]), a, t) for d, t, a in data], "CHECKING", total


# --- Two accounts in one file ---------------------------------------------------------------


# The account number each account line gives, as the statement's own id (blanks left out).
NUMBERS = {
    "Checking Account 000123456": "000123456",
    "Savings Account 000987654": "000987654",
    "Girokonto IBAN DE89 3704 0044 0532 0130 00": "DE89370400440532013000",
    "Kreditkarte 4111 XXXX XXXX 1234": "4111XXXXXXXX1234",
    "Cuenta corriente 0049 1500 05 1234567890": "00491500051234567890",
    "Cuenta de ahorro 0049 1500 06 9876543210": "00491500069876543210",
}


def two_accounts(path, bank, parts, new_page):
    """Each part: (account line, opening phrase, closing phrase, titles, rows, opening, fmt,
    date_iso, card). A card part prints what is owed, purchases unsigned and payments "-"."""
    c = ms.new_canvas(path)
    ms.bank_heading(c, bank, [])
    y = 700
    expected, accounts = [], []
    for k, (account, opening_phrase, closing_phrase, titles, data, opening, fmt, date_iso, card) in enumerate(parts):
        if k > 0 and new_page:
            c.showPage()
            y = 740
        c.setFont(ms.BOLD, 11)
        c.drawString(72, y, account)
        c.setFont(ms.FONT, ms.SIZE)
        c.drawString(72, y - ms.LINE, opening_phrase + " " + fmt(opening))
        y -= 3 * ms.LINE
        cols = list(zip(titles, [72, 150, 450], ["l", "l", "r"]))
        ms.draw_header(c, y, cols)
        for d, t, a in data:
            y -= ms.LINE
            ms.draw_row(c, y, cols, [d, t, fmt(-a if card else a)])
        total = round(sum(a for _, _, a in data), 2)
        closing = round(opening - total, 2) if card else round(opening + total, 2)
        y -= 2 * ms.LINE
        c.drawString(72, y, closing_phrase + " " + fmt(closing))
        y -= 4 * ms.LINE
        expected += [(date_iso(d), a, t) for d, t, a in data]
        accounts.append((NUMBERS[account], "CREDITCARD" if card else "CHECKING", -closing if card else closing))
    c.showPage()
    c.save()
    return expected, accounts


def two_accounts_english(path):
    """A checking and a savings account on one page, each under its number."""
    checking = [("03/03/2025", "GROCERY MARKET", -82.15), ("03/10/2025", "PAYROLL EXAMPLE CORP", 2150.00),
                ("03/17/2025", "ELECTRIC COMPANY", -120.40)]
    savings = [("03/05/2025", "TRANSFER FROM CHECKING", 500.00), ("03/31/2025", "INTEREST PAID", 1.25)]
    return two_accounts(path, "EXAMPLE FAMILY BANK", [
        ("Checking Account 000123456", "Beginning balance", "Ending balance", ["Date", "Description", "Amount"],
         checking, 900.0, money, us_iso, False),
        ("Savings Account 000987654", "Beginning balance", "Ending balance", ["Date", "Description", "Amount"],
         savings, 4000.0, money, us_iso, False)], False)


def two_accounts_german(path):
    """Girokonto (IBAN) on page 1 and the Kreditkarte on page 2."""
    giro = [("02.04.2025", "Lastschrift Stadtwerke", -64.20), ("07.04.2025", "Gehalt Beispiel GmbH", 2600.00),
            ("16.04.2025", "Dauerauftrag Miete", -950.00)]
    karte = [("05.04.2025", "Buchhandlung Beispiel", -23.10), ("12.04.2025", "Tankstelle Nord", -61.35),
             ("25.04.2025", "Zahlung danke", 300.00)]
    return two_accounts(path, "BEISPIEL VOLKSBANK", [
        ("Girokonto IBAN DE89 3704 0044 0532 0130 00", "Alter Kontostand", "Neuer Kontostand",
         ["Datum", "Buchungstext", "Betrag"], giro, 800.0, de_money, eu_iso, False),
        ("Kreditkarte 4111 XXXX XXXX 1234", "Saldo Vormonat", "Neuer Saldo",
         ["Datum", "Umsatz", "Betrag"], karte, 450.0, de_money, eu_iso, True)], True)


def two_accounts_spanish(path):
    """Cuenta corriente and cuenta de ahorro, each with its number."""
    corriente = [("04/06/2025", "Recibo Compania Electrica", -73.20), ("10/06/2025", "Nomina Ejemplo SA", 1850.00),
                 ("21/06/2025", "Compra Supermercado", -58.45)]
    ahorro = [("15/06/2025", "Traspaso desde corriente", 300.00), ("30/06/2025", "Intereses", 2.10)]
    return two_accounts(path, "BANCO EJEMPLO FAMILIAR", [
        ("Cuenta corriente 0049 1500 05 1234567890", "Saldo anterior", "Saldo final",
         ["Fecha", "Concepto", "Importe"], corriente, 950.0, de_money, eu_iso, False),
        ("Cuenta de ahorro 0049 1500 06 9876543210", "Saldo anterior", "Saldo final",
         ["Fecha", "Concepto", "Importe"], ahorro, 5000.0, de_money, eu_iso, False)], False)


# --- A balance printed on every page ------------------------------------------------------------


def balance_each_page(path, bank, heading, titles, pages, opening, fmt, date_iso, opening_phrase, closing_phrase,
                      page_words):
    """Each page opens and closes with its own balance; the statement's is the last page's."""
    c = ms.new_canvas(path)
    cols = list(zip(titles, [72, 150, 450, 540], ["l", "l", "r", "r"]))
    bal, expected = opening, []
    for k, data in enumerate(pages):
        ms.bank_heading(c, bank, heading + [page_words % (k + 1, len(pages))])
        y = 660
        c.setFont(ms.FONT, ms.SIZE)
        c.drawString(72, y, opening_phrase + " " + fmt(bal))
        y -= 2 * ms.LINE
        ms.draw_header(c, y, cols)
        for d, t, a in data:
            bal = round(bal + a, 2)
            y -= ms.LINE
            ms.draw_row(c, y, cols, [d, t, fmt(a), fmt(bal)])
            expected.append((date_iso(d), a, t))
        y -= 2 * ms.LINE
        c.setFont(ms.FONT, ms.SIZE)
        c.drawString(72, y, closing_phrase + " " + fmt(bal))
        c.showPage()
    c.save()
    return expected, "CHECKING", bal


def balance_each_page_english(path):
    return balance_each_page(path, "EXAMPLE PAGED BANK", ["Checking Account Statement",
                                                          "Statement period 06/01/2025 to 06/30/2025"],
                             ["Date", "Description", "Amount", "Balance"],
                             [[("06/02/2025", "GROCERY MARKET", -64.20), ("06/06/2025", "PAYROLL EXAMPLE CORP", 2300.00)],
                              [("06/16/2025", "AUTO INSURANCE", -145.00), ("06/27/2025", "WATER UTILITY", -38.75)]],
                             700.0, money, us_iso, "Opening balance", "Closing balance", "Page %d of %d")


def balance_each_page_german(path):
    return balance_each_page(path, "SEITEN BEISPIELBANK", ["Kontoauszug", "Zeitraum 01.07.2025 - 31.07.2025"],
                             ["Datum", "Buchungstext", "Betrag", "Saldo"],
                             [[("02.07.2025", "Lastschrift Stadtwerke", -120.00), ("07.07.2025", "Gehalt Beispiel GmbH", 2400.00)],
                              [("15.07.2025", "Kartenzahlung Buchladen", -18.40), ("28.07.2025", "Dauerauftrag Miete", -700.00)]],
                             1000.0, de_money, eu_iso, "Alter Kontostand", "Neuer Kontostand", "Seite %d von %d")


# --- Date shapes of the rows; a page number in the heading -----------------------------------


def date_shapes(path, bank, heading, titles, data, fmt, shown, closing_phrase):
    """Date | text | amount, each date printed by shown(iso) in the row's date cell."""
    cols = list(zip(titles, [72, 190, 500], ["l", "l", "r"]))
    rows = [[shown(d), t, fmt(a)] for d, t, a in data]
    total = round(sum(a for _, _, a in data), 2)
    simple_statement(path, bank, heading, cols, rows, [closing_phrase + " " + fmt(total)], unicode=True)
    return [(d, a, t) for d, t, a in data], "CHECKING", total








def date_with_time_english(path):
    """Rows "dd/mm/yyyy| hh:mm", a day-first statement printing the time of each payment."""
    data = [("2024-09-03", "COFFEE HOUSE", -4.20), ("2024-09-11", "SALARY EXAMPLE LTD", 2300.00),
            ("2024-09-14", "RAIL TICKETS", -36.50), ("2024-09-25", "GROCERY MARKET", -71.35)]
    times = {"03": "08:15", "11": "09:00", "14": "17:42", "25": "12:05"}
    return date_shapes(path, "EXAMPLE TIMED BANK", ["Current Account Statement", "Page 1 / 1"],
                       ["Date", "Description", "Amount"], data, money,
                       lambda d: "%s/%s/%s| %s" % (d[8:], d[5:7], d[:4], times[d[8:]]), "Closing balance")


def date_with_time_italian(path):
    """Rows "dd/mm/yyyy| hh:mm" of an Italian account."""
    data = [("2024-05-02", "Bolletta Luce", -58.40), ("2024-05-10", "Stipendio Esempio", 1900.00),
            ("2024-05-22", "Pagamento Carta", -16.80)]
    times = {"02": "10:11", "10": "07:30", "22": "19:45"}
    return date_shapes(path, "BANCA ESEMPIO ORARIA", ["Estratto conto", "Pagina 1 / 1"],
                       ["Data", "Descrizione", "Importo"], data, de_money,
                       lambda d: "%s/%s/%s| %s" % (d[8:], d[5:7], d[:4], times[d[8:]]), "Saldo finale")


def date_with_time_german(path):
    """Rows "dd.mm.yyyy| hh:mm" under "Seite 1 von 2" (a page number is no date)."""
    data = [("2024-02-05", "Lastschrift Stadtwerke", -64.20), ("2024-02-09", "Gehalt Beispiel GmbH", 2600.00),
            ("2024-02-19", "Kartenzahlung Buchladen", -18.40)]
    times = {"05": "08:15", "09": "09:00", "19": "17:42"}
    return date_shapes(path, "UHRZEIT BEISPIELBANK", ["Kontoauszug   Seite 1 von 2", "Zeitraum 01.02.2024 - 29.02.2024"],
                       ["Datum", "Buchungstext", "Betrag"], data, de_money,
                       lambda d: "%s.%s.%s| %s" % (d[8:], d[5:7], d[:4], times[d[8:]]), "Neuer Kontostand")


MONTHS = {
    "en": ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"],
    "fr": ["JANV", "FÉVR", "MARS", "AVR", "MAI", "JUIN", "JUIL", "AOÛT", "SEPT", "OCT", "NOV", "DÉC"],
}


def month_word(lang, iso, upper=False):
    word = MONTHS[lang][int(iso[5:7]) - 1]
    return word.upper() if upper else word


def date_dashed_month_english(path):
    """Rows "dd-Mon-yyyy": "03-Sep-2024"."""
    data = [("2024-09-03", "CITY WATER BILL", -45.10), ("2024-10-08", "PAYROLL ACME INC", 1800.00),
            ("2024-10-15", "HARDWARE STORE", -234.56)]
    return date_shapes(path, "EXAMPLE MONTH WORD BANK", ["Checking Account Statement", "Page 1 / 1"],
                       ["Date", "Description", "Amount"], data, money,
                       lambda d: "%s-%s-%s" % (d[8:], month_word("en", d), d[:4]), "Closing balance")






def date_day_month_word_english(path):
    """Rows "03 SEP" under "Statement period 01 Sep 2024 to 30 Sep 2024"."""
    data = [("2024-09-03", "BOOK STORE", -23.10), ("2024-09-09", "SALARY EXAMPLE LTD", 2100.00),
            ("2024-09-21", "FUEL STATION", -61.35)]
    return date_shapes(path, "EXAMPLE UPPER MONTH BANK", ["Current Account Statement",
                                                          "Statement period 01 Sep 2024 to 30 Sep 2024",
                                                          "Page 1 / 1"],
                       ["Date", "Description", "Amount"], data, money,
                       lambda d: "%s %s" % (d[8:], month_word("en", d, True)), "Closing balance")


def date_day_month_word_french(path):
    """Rows "03 SEPT" under "Du 01/09/2023 au 30/09/2023"."""
    data = [("2023-09-03", "Carte Librairie", -22.90), ("2023-09-12", "Virement Recu", 480.00),
            ("2023-09-27", "Prelevement Gaz", -64.00)]
    return date_shapes(path, "BANQUE EXEMPLE DES MOIS", ["Relevé de compte", "Du 01/09/2023 au 30/09/2023",
                                                         "Page 1 / 1"],
                       ["Date", "Libellé", "Montant"], data, fr_money,
                       lambda d: "%s %s" % (d[8:], month_word("fr", d, True)), "Nouveau solde")


# Files of several accounts: their .expected gives the first account's type and balance, and
# a line "#account ID TYPE BALANCE" for each account in the order printed.
ACCOUNT_FILES = [
    ("two-accounts-checking-savings-english", two_accounts_english),
    ("two-accounts-giro-card-german", two_accounts_german),
    ("two-accounts-corriente-ahorro-spanish", two_accounts_spanish),
]

STATEMENTS = [
    ("sign-word-before-amount-french", sign_word_french),
    ("sign-word-before-amount-english", sign_word_english),
    ("sign-word-before-amount-german", sign_word_german),
    ("marker-cr-dr-current-account", markers_english),
    ("marker-glued-rupee-lakh", markers_glued_indian),
    ("card-negative-payment-german", card_negative_german),
    ("card-negative-abonos-spanish", card_negative_spanish),
    ("card-negative-credit-french", card_negative_french),
    ("card-markers-glued-english", card_markers_glued),
    ("unsigned-balance-french", unsigned_french),
    ("unsigned-balance-german", unsigned_german),
    ("unsigned-balance-spanish", unsigned_spanish),
    ("balance-breaking-line-english", breaking_line_english),
    ("balance-breaking-line-german", breaking_line_german),
    ("amount-narrow-space-euro-french", shapes_french_nnbsp),
    ("amount-apostrophe-swiss", shapes_swiss_apostrophe),
    ("amount-rupee-lakh", shapes_rupee_lakh),
    ("amount-glued-code-german", shapes_code_glued),
    ("year-period-spanish", year_spanish),
    ("year-period-french", year_french),
    ("year-period-portuguese", year_portuguese),
    ("year-period-dutch", year_dutch),
    ("year-period-italian", year_italian),
    ("year-statement-date-box", year_statement_date_box),
    ("balance-each-page-english", balance_each_page_english),
    ("balance-each-page-german", balance_each_page_german),
    ("date-with-time-english", date_with_time_english),
    ("date-with-time-italian", date_with_time_italian),
    ("date-with-time-german", date_with_time_german),
    ("date-dashed-month-english", date_dashed_month_english),
    ("date-day-month-word-english", date_day_month_word_english),
    ("date-day-month-word-french", date_day_month_word_french),
]


if __name__ == "__main__":
    main(STATEMENTS, ACCOUNT_FILES)
