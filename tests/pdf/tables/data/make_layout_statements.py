#!/usr/bin/python3
"""Makes the statements of the layouts banks print that the first set (make_statements.py)
does not show: signs printed as words or letters beside the amount, minus signs set as the
typographic U+2212, card statements with the balance they say is owed, account titles that
hold a card word inside a longer word, periods across a year end, and column titles of
further languages or with the column's currency printed after them.

Run with Debian's interpreter (it has reportlab and needs fonts-dejavu-core and uconv):
    /usr/bin/python3 make_layout_statements.py [folder [NAME ...]]
Each NAME.pdf gets NAME.expected beside it, in the format of make_statements.py, plus a line
"#range YYYYMMDD YYYYMMDD" with the first and the last date of the transactions (the range a
written QBO must give). A card's "#balance" is the balance owed as card OFX files give it,
negative. Every layout is made in several languages or value shapes, so that a reader that
knows one of them only does not pass.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_statements as ms  # noqa: E402
from make_statements import de_money, money, simple_statement  # noqa: E402
from layout_fixtures import eu_iso, main, running, us_iso  # noqa: E402

MINUS = "\u2212"

# The payee names the converter's clean-up makes of these memos (it leaves out payment words).
ms.NAMES.update({
    "PAYMENT RECEIVED THANK YOU": "THANK YOU",
    "SUPERMARKET PURCHASE": "SUPERMARKET",
    "VISA DEBIT COFFEE HOUSE": "VISA COFFEE HOUSE",
    "VISA DEBIT RAIL TICKETS": "VISA RAIL TICKETS",
})


# --- Debits printed with the typographic minus sign (U+2212) --------------------------------


def minus_sign_english(path):
    """Date | Description | Amount | Balance, debits as "−45.10", the way typesetters print them."""
    cols = [("Date", 72, "l"), ("Description", 140, "l"), ("Amount", 440, "r"), ("Balance", 530, "r")]
    data = [("02/03/2025", "CITY WATER BILL", -45.10), ("02/07/2025", "PAYROLL ACME INC", 1800.00),
            ("02/11/2025", "HARDWARE STORE", -1234.56), ("02/19/2025", "INTEREST PAID", 0.85),
            ("02/26/2025", "MOBILE PHONE", -39.99)]
    bals = running(500.0, data)

    def shown(v):
        return (MINUS if v < 0 else "") + money(abs(v))
    rows = [[d, t, shown(a), shown(b)] for (d, t, a), b in zip(data, bals)]
    simple_statement(path, "TYPESET EXAMPLE BANK", ["Everyday Account", "Statement period 02/01/2025 to 02/28/2025",
                                                    "Opening balance 500.00"],
                     cols, rows, ["Closing balance " + shown(bals[-1])], unicode=True)
    return [(us_iso(d), a, t) for d, t, a in data], "CHECKING", bals[-1]


def minus_sign_german(path):
    """Datum | Buchungstext | Betrag | Saldo, debits as "−1.234,56" and dates 31.01.2024."""
    cols = [("Datum", 72, "l"), ("Buchungstext", 140, "l"), ("Betrag", 440, "r"), ("Saldo", 530, "r")]
    data = [("03.06.2024", "Lastschrift Stadtwerke", -1234.56), ("07.06.2024", "Gehalt Beispiel GmbH", 2400.00),
            ("12.06.2024", "Kartenzahlung Buchladen", -18.40), ("28.06.2024", "Dauerauftrag Miete", -700.00)]
    bals = running(1000.0, data)

    def shown(v):
        return (MINUS if v < 0 else "") + de_money(abs(v))
    rows = [[d, t, shown(a), shown(b)] for (d, t, a), b in zip(data, bals)]
    simple_statement(path, "SATZ BEISPIELBANK", ["Kontoauszug", "Zeitraum 01.06.2024 - 30.06.2024",
                                                 "Alter Kontostand 1.000,00"],
                     cols, rows, ["Neuer Kontostand " + shown(bals[-1])], unicode=True)
    return [(eu_iso(d), a, t) for d, t, a in data], "CHECKING", bals[-1]


# --- The sign in a column of its own, after the amount -------------------------------------


def sign_column(path, bank, heading, cols, data, opening, marks, fmt, date_iso, closing_phrase):
    """A table whose amounts are unsigned and whose sign stands in the column after them."""
    bals = running(opening, data)
    rows = [[d, t, fmt(abs(a)), marks[a < 0], fmt(b)] for (d, t, a), b in zip(data, bals)]
    simple_statement(path, bank, heading, cols, rows, [closing_phrase + " " + fmt(bals[-1])])
    return [(date_iso(d), a, t) for d, t, a in data], "CHECKING", bals[-1]


def sign_column_dr_cr(path):
    """Date | Narrative | Amount | DR/CR | Balance."""
    cols = [("Date", 72, "l"), ("Narrative", 140, "l"), ("Amount", 400, "r"), ("DR/CR", 430, "l"),
            ("Balance", 530, "r")]
    data = [("03/04/2025", "SUPERMARKET PURCHASE", -82.15), ("10/04/2025", "SALARY EXAMPLE LTD", 2150.00),
            ("15/04/2025", "ELECTRICITY BILL", -120.40), ("22/04/2025", "REFUND ONLINE SHOP", 19.99)]
    return sign_column(path, "EXAMPLE COMMERCIAL BANK", ["Current Account Statement",
                                                         "Period 01/04/2025 to 30/04/2025"],
                       cols, data, 900.0, {True: "DR", False: "CR"}, money, eu_iso, "Closing Balance")


def sign_column_d_c(path):
    """Date | Details | Amount | D/C | Balance, the sign a letter."""
    cols = [("Date", 72, "l"), ("Details", 140, "l"), ("Amount", 400, "r"), ("D/C", 430, "l"),
            ("Balance", 530, "r")]
    data = [("05/02/2025", "TRANSFER FROM SAVINGS", 300.00), ("05/06/2025", "FUEL STATION", -54.30),
            ("05/13/2025", "RESTAURANT DINNER", -76.25), ("05/27/2025", "DIVIDEND PAYMENT", 12.60)]
    return sign_column(path, "EXAMPLE SAVINGS BANK", ["Current Account Statement",
                                                      "Statement period 05/01/2025 to 05/31/2025"],
                       cols, data, 400.0, {True: "D", False: "C"}, money, us_iso, "Closing Balance")


def sign_column_af_bij(path):
    """Dutch: Datum | Omschrijving | Bedrag | Af/Bij | Saldo."""
    cols = [("Datum", 72, "l"), ("Omschrijving", 140, "l"), ("Bedrag", 400, "r"), ("Af/Bij", 430, "l"),
            ("Saldo", 530, "r")]
    data = [("02-09-2024", "Albert Voorbeeld Boodschappen", -64.20), ("06-09-2024", "Salaris Voorbeeld BV", 2600.00),
            ("16-09-2024", "Energie Voorbeeld", -131.00), ("30-09-2024", "Huur September", -950.00)]
    return sign_column(path, "VOORBEELD BANK", ["Rekeningafschrift", "Periode 01-09-2024 t/m 30-09-2024"],
                       cols, data, 800.0, {True: "Af", False: "Bij"}, de_money,
                       lambda d: "%s-%s-%s" % (d[6:], d[3:5], d[:2]), "Nieuw saldo")


# --- Card statements: the sign after the amount, the balance owed ---------------------------


# Card layouts: (bank, card title, columns, rows (date, text, amount with money out
# negative), the balance owed before, the closing phrase, how an amount is printed).
CARDS = {
    "card-trailing-c-d-letters": (
        "EXAMPLE CARD SERVICES", "Example Rewards VISA Card",
        [("Date", 72, "l"), ("Transaction Description", 140, "l"), ("Amount", 520, "r")],
        [("06/02/2025", "BOOK STORE", -23.10), ("06/05/2025", "PAYMENT RECEIVED THANK YOU", 400.00),
         ("06/09/2025", "GROCERY MARKET", -145.67), ("06/21/2025", "AIRLINE TICKETS", -412.80)],
        1000.00, "New Balance", lambda a: money(abs(a)) + (" C" if a > 0 else " D")),
    "card-cr-dr-suffixes": (
        "SECOND CARD COMPANY", "Platinum MASTERCARD Statement",
        [("Date", 72, "l"), ("Details", 140, "l"), ("Amount", 520, "r")],
        [("07/03/2025", "HOTEL EXAMPLE CITY", -310.00), ("07/08/2025", "PAYMENT THANK YOU", 250.00),
         ("07/16/2025", "TAXI RIDE", -27.45), ("07/24/2025", "RETURNED GOODS REFUND", 35.00),
         ("07/29/2025", "PHARMACY", -12.30)],
        450.00, "Closing Balance", lambda a: money(abs(a)) + (" Cr." if a > 0 else " Dr.")),
    # Purchases printed positive, payments negative.
    "card-payments-printed-negative": (
        "THIRD CARD BANK", "Credit Card Statement",
        [("Trans Date", 72, "l"), ("Description", 140, "l"), ("Amount", 520, "r")],
        [("08/02/2025", "COFFEE HOUSE", -6.75), ("08/06/2025", "ONLINE PAYMENT", 600.00),
         ("08/12/2025", "ELECTRONICS STORE", -349.99), ("08/20/2025", "GARDEN CENTRE", -58.20)],
        400.00, "Statement Balance", lambda a: ("-" if a > 0 else "") + money(abs(a))),
}


def card_statement(name):
    """A card statement whose closing balance is what the holder owes, printed unsigned."""
    bank, title, cols, data, before, closing, shown = CARDS[name]
    owed = round(before - sum(a for _, _, a in data), 2)
    month = data[0][0][:2]

    def make(path):
        rows = [[d, t, shown(a)] for d, t, a in data]
        simple_statement(path, bank, [title, "Statement period %s/01/2025 to %s/28/2025" % (month, month),
                                      "Previous Balance " + money(before)],
                         cols, rows, [closing + " " + money(owed)])
        return [(us_iso(d), a, t) for d, t, a in data], "CREDITCARD", -owed
    return make


# --- A card word inside a longer word, or in the rows only ----------------------------------


def card_word_in_rows(path):
    """An account statement whose rows pay by VISA debit: still a bank account."""
    cols = [("Date", 72, "l"), ("Description", 140, "l"), ("Paid out", 380, "r"), ("Paid in", 460, "r"),
            ("Balance", 540, "r")]
    data = [("04/03/2025", "VISA DEBIT COFFEE HOUSE", -4.20), ("11/03/2025", "SALARY EXAMPLE LTD", 1900.00),
            ("18/03/2025", "VISA DEBIT RAIL TICKETS", -64.00), ("25/03/2025", "MASTERCARD REFUND SHOP", 15.00)]
    bals = running(250.0, data)
    rows = [[d, t, money(-a) if a < 0 else None, money(a) if a > 0 else None, money(b)]
            for (d, t, a), b in zip(data, bals)]
    simple_statement(path, "EXAMPLE HIGH STREET BANK", ["Current Account", "Statement period 01/03/2025 to 31/03/2025"],
                     cols, rows, ["Closing balance " + money(bals[-1])])
    return [(eu_iso(d), a, t) for d, t, a in data], "CHECKING", bals[-1]


def card_word_inside_title(path):
    """Spanish "Cuenta en DIVISAS" (foreign currency account) holds VISA inside a longer word."""
    cols = [("Fecha", 72, "l"), ("Concepto", 140, "l"), ("Importe", 440, "r"), ("Saldo", 530, "r")]
    data = [("04/02/2025", "Transferencia recibida", 1500.00), ("12/02/2025", "Comision mantenimiento", -12.00),
            ("20/02/2025", "Pago proveedor ejemplo", -640.25)]
    bals = running(300.0, data)
    rows = [[d, t, de_money(a) if a > 0 else "-" + de_money(-a), de_money(b)] for (d, t, a), b in zip(data, bals)]
    simple_statement(path, "BANCO EJEMPLO", ["CUENTA EN DIVISAS USD", "Periodo del 01/02/2025 al 28/02/2025"],
                     cols, rows, ["Saldo final " + de_money(bals[-1])])
    return [(eu_iso(d), a, t) for d, t, a in data], "CHECKING", bals[-1]


# --- Periods across a year end ---------------------------------------------------------------


def year_end_english(path):
    """15 December to 14 January, rows "Dec 16" and "Jan 03" without a year."""
    cols = [("Date", 72, "l"), ("Description", 140, "l"), ("Amount", 440, "r"), ("Balance", 530, "r")]
    data = [("12/18", "WINTER COAT STORE", -129.00, 2023), ("12/29", "PAYROLL ACME INC", 2100.00, 2023),
            ("01/02", "NEW YEAR DINNER", -85.40, 2024), ("01/12", "RENT JANUARY", -990.00, 2024)]
    bals = running(600.0, data)  # the amount is the third of (date, text, amount, year)
    rows = [[d, t, money(a), money(b)] for (d, t, a, y), b in zip(data, bals)]
    simple_statement(path, "YEAR END EXAMPLE BANK", ["Checking Account Statement",
                                                     "Statement period December 15, 2023 to January 14, 2024"],
                     cols, rows, ["Ending balance " + money(bals[-1])])
    return [("%d-%s-%s" % (y, d[:2], d[3:]), a, t) for d, t, a, y in data], "CHECKING", bals[-1]


def year_end_french(path):
    """Du 16/12/2024 au 15/01/2025, rows "dd/mm" without a year."""
    cols = [("Date", 72, "l"), ("Libellé", 140, "l"), ("Débit", 400, "r"), ("Crédit", 470, "r")]
    data = [("17/12", "Prelevement Electricite", -88.10, 2024), ("24/12", "Virement Salaire", 2300.00, 2024),
            ("03/01", "Carte Boulangerie", -7.60, 2025), ("14/01", "Loyer Janvier", -820.00, 2025)]
    rows = [[d, t, ms.fr_money(-a) if a < 0 else None, ms.fr_money(a) if a > 0 else None] for d, t, a, y in data]
    simple_statement(path, "BANQUE EXEMPLE", ["Relevé de compte courant", "Du 16/12/2024 au 15/01/2025"],
                     cols, rows, [])
    return [("%d-%s-%s" % (y, d[3:], d[:2]), a, t) for d, t, a, y in data], "CHECKING", None


# --- Column titles the first lists lacked: other languages, currencies in titles -------------


def titled(path, bank, heading, titles, data, opening, fmt, date_iso, split, closing_phrase, unicode=True):
    """A table of the given titles: date, text, then either one amount or a debit and a credit
    column (split), then the balance."""
    xs = [72, 150] + ([380, 470] if split else [450]) + [560]
    aligns = ["l", "l"] + ["r"] * (len(xs) - 2)
    cols = list(zip(titles, xs, aligns))
    bals = running(opening, data)
    rows = []
    for (d, t, a), b in zip(data, bals):
        money_cells = ([fmt(-a) if a < 0 else None, fmt(a) if a > 0 else None] if split else [fmt(a)])
        rows.append([d, t] + money_cells + [fmt(b)])
    simple_statement(path, bank, heading, cols, rows, [closing_phrase + " " + fmt(bals[-1])], unicode=unicode)
    return [(date_iso(d), a, t) for d, t, a in data], "CHECKING", bals[-1]


def titles_spanish(path):
    """Fecha | Concepto | Cargos | Abonos | Saldo."""
    data = [("02/09/2024", "Recibo Compania Electrica", -73.20), ("06/09/2024", "Nomina Ejemplo SA", 1850.00),
            ("13/09/2024", "Compra Supermercado", -58.45), ("26/09/2024", "Transferencia Alquiler", -700.00)]
    return titled(path, "BANCO EJEMPLO", ["Extracto de cuenta corriente", "Del 01/09/2024 al 30/09/2024"],
                  ["Fecha", "Concepto", "Cargos", "Abonos", "Saldo"], data, 950.0, de_money, eu_iso, True,
                  "Saldo final")


def titles_currency_english(path):
    """Date | Description | Debit (USD) | Credit (USD) | Daily Balance."""
    data = [("04/03/2025", "GROCERY MARKET", -64.20), ("04/09/2025", "PAYROLL EXAMPLE CORP", 2300.00),
            ("04/16/2025", "AUTO INSURANCE", -145.00), ("04/28/2025", "WATER UTILITY", -38.75)]
    return titled(path, "EXAMPLE NATIONAL BANK", ["Checking Account Statement",
                                                  "Statement period 04/01/2025 to 04/30/2025"],
                  ["Date", "Description", "Debit (USD)", "Credit (USD)", "Daily Balance"], data, 700.0, money,
                  us_iso, True, "Closing balance")


def titles_currency_french(path):
    """Date | Libellé | Débit (USD) | Crédit (USD) | Solde (USD)."""
    data = [("03/06/2025", "Carte Epicerie", -42.30), ("09/06/2025", "Virement Salaire", 2450.00),
            ("16/06/2025", "Prelevement Assurance", -96.00), ("27/06/2025", "Loyer Juin", -850.00)]
    return titled(path, "BANQUE EXEMPLE INTERNATIONALE", ["Relevé de compte en dollars",
                                                          "Du 01/06/2025 au 30/06/2025"],
                  ["Date", "Libellé", "Débit (USD)", "Crédit (USD)", "Solde (USD)"], data, 600.0, ms.fr_money,
                  eu_iso, True, "Solde final")


STATEMENTS = [
    ("minus-sign-debits-english", minus_sign_english),
    ("minus-sign-debits-german", minus_sign_german),
    ("sign-column-dr-cr", sign_column_dr_cr),
    ("sign-column-d-c-letters", sign_column_d_c),
    ("sign-column-af-bij-dutch", sign_column_af_bij),
    ("card-trailing-c-d-letters", card_statement("card-trailing-c-d-letters")),
    ("card-cr-dr-suffixes", card_statement("card-cr-dr-suffixes")),
    ("card-payments-printed-negative", card_statement("card-payments-printed-negative")),
    ("card-word-in-rows-current-account", card_word_in_rows),
    ("card-word-inside-title-word", card_word_inside_title),
    ("year-end-period-english", year_end_english),
    ("year-end-period-french", year_end_french),
    ("titles-spanish-cargos-abonos", titles_spanish),
    ("titles-currency-english", titles_currency_english),
    ("titles-currency-french", titles_currency_french),
]


if __name__ == "__main__":
    main(STATEMENTS)
