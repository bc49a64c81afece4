#!/usr/bin/python3
"""Makes the statements whose column titles decide how a table is read:

- a table whose only money column is the running balance (each amount is the step from the
  balance before it, the first from the opening balance the statement prints);
- a card bill with a payment block and a purchase block, each under its own title row, with a
  purchase (transaction) date and a booking date, or a transaction date and a value date;
- column titles split over two lines, in each of the program's languages, and a group title
  printed over two columns.

Each class is made in several languages, title wordings, value shapes and column orders.

Of two date columns the transaction's date is the booking date wherever it stands; a value
date is the transaction's date only where it is the one date printed.

Run with Debian's interpreter (reportlab, fonts-dejavu-core and icu-devtools' uconv):
    /usr/bin/python3 make_layout_statements_headers.py [folder [NAME ...]]
Each NAME.pdf gets NAME.expected beside it, in the format of make_layout_statements.py.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from layout_fixtures import cells, dmy, document, heading, main, mdy, running, two_line  # noqa: E402
from make_statements import de_money, fr_money, money  # noqa: E402


def it_money(v):
    """Italian and Portuguese amounts: 1.234,56."""
    return de_money(v)


# --- A running balance and no amount column ---------------------------------------------------


def balance_only(path, bank, heading_lines, titles, order, data, opening, fmt, date_iso, closing,
                 brought=None):
    """Rows of date, text and the balance after the row; no amount is printed. order gives
    the columns' left-to-right order of ("date", "text"), the balance always last. brought
    is the label of a first row that states the balance carried in (no opening balance is
    printed above the table then)."""
    bals = running(opening, data)
    x = {"date": 72, "text": 150} if order[0] == "date" else {"text": 72, "date": 330}

    def draw(p):
        heading(p, bank, heading_lines)
        cols = [(x[k], "l") for k in order] + [(540, "r")]
        p.line(cells(cols, titles), bold=True)
        if brought:
            p.line(cells(cols, [None if k == "date" else brought for k in order] + [fmt(opening)]))
        for (d, t, _), b in zip(data, bals):
            p.line(cells(cols, [d if k == "date" else t for k in order] + [fmt(b)]))
        p.skip()
        p.lines([closing + " " + fmt(bals[-1])])
    document(path, draw)
    return [(date_iso(d), a, t) for d, t, a in data], "CHECKING", bals[-1]


def balance_only_english(path):
    data = [("06/03/2025", "GROCERY MARKET", -61.20), ("06/10/2025", "PAYROLL EXAMPLE CORP", 1950.00),
            ("06/18/2025", "WATER UTILITY", -33.15), ("06/26/2025", "RESTAURANT", -48.60)]
    return balance_only(path, "EXAMPLE PRAIRIE BANK", ["Savings Account Statement",
                                                       "Statement period 06/01/2025 to 06/30/2025",
                                                       "Opening balance 1,000.00"],
                        ["Date", "Description", "Balance"], ("date", "text"), data, 1000.0, money, mdy,
                        "Closing balance")


def balance_only_brought_forward(path):
    """No opening balance above the table: its first row carries the balance in."""
    data = [("08/04/2025", "TRANSFER FROM CHECKING", 500.00), ("08/15/2025", "INTEREST PAID", 1.27),
            ("08/22/2025", "ATM WITHDRAWAL", -200.00), ("08/29/2025", "BOOK STORE", -1234.56)]
    return balance_only(path, "EXAMPLE HARBOR BANK", ["Money Market Account",
                                                      "Statement period 08/01/2025 to 08/31/2025"],
                        ["Date", "Transaction Details", "Daily Balance"], ("date", "text"), data, 2500.0,
                        money, mdy, "Ending balance", brought="BALANCE BROUGHT FORWARD")


def balance_only_german(path):
    data = [("02.07.2025", "Kartenzahlung Drogerie", -23.45), ("09.07.2025", "Gehalt Beispiel GmbH", 2480.00),
            ("16.07.2025", "Lastschrift Versicherung", -112.00), ("28.07.2025", "Dauerauftrag Miete", -690.00)]
    return balance_only(path, "BEISPIEL SPARKASSE", ["Kontoauszug Tagesgeld", "Zeitraum 01.07.2025 - 31.07.2025",
                                                     "Alter Kontostand 800,00"],
                        ["Datum", "Buchungstext", "Kontostand"], ("date", "text"), data, 800.0, de_money, dmy,
                        "Neuer Kontostand")


def balance_only_french(path):
    data = [("03/10/2025", "Carte Boulangerie", -8.40), ("08/10/2025", "Virement Salaire", 2310.00),
            ("15/10/2025", "Prelevement Assurance", -57.90), ("27/10/2025", "Loyer Octobre", -1150.00)]
    return balance_only(path, "BANQUE EXEMPLE", ["Relevé de compte d'épargne", "Du 01/10/2025 au 31/10/2025",
                                                 "Ancien solde 1 320,00"],
                        ["Date", "Libellé", "Solde"], ("date", "text"), data, 1320.0, fr_money, dmy,
                        "Nouveau solde")


def balance_only_spanish(path):
    data = [("04/11/2025", "Compra Supermercado", -42.35), ("10/11/2025", "Nomina Ejemplo SL", 1875.00),
            ("19/11/2025", "Recibo Gas Natural", -61.10), ("26/11/2025", "Transferencia Alquiler", -700.00)]
    return balance_only(path, "BANCO EJEMPLO", ["Extracto cuenta ahorro", "Del 01/11/2025 al 30/11/2025",
                                                "Saldo anterior 950,00"],
                        ["Fecha", "Descripción", "Saldo"], ("date", "text"), data, 950.0, de_money, dmy,
                        "Saldo final")


def balance_only_italian_text_first(path):
    """The text column left of the date."""
    data = [("05/12/2025", "Pagamento POS Farmacia", -18.90), ("11/12/2025", "Stipendio Esempio Srl", 2150.00),
            ("17/12/2025", "Addebito Utenze", -96.40), ("23/12/2025", "Bonifico Affitto", -820.00)]
    return balance_only(path, "BANCA ESEMPIO", ["Estratto conto deposito", "Dal 01/12/2025 al 31/12/2025",
                                                "Saldo iniziale 1.040,00"],
                        ["Descrizione", "Data", "Saldo"], ("text", "date"), data, 1040.0, it_money, dmy,
                        "Saldo finale")


def balance_only_polish(path):
    data = [("03.03.2025", "Zakupy Biedronka", -64.20), ("10.03.2025", "Wynagrodzenie Przyklad", 5200.00),
            ("18.03.2025", "Oplata za prad", -143.75), ("27.03.2025", "Czynsz marzec", -1800.00)]
    return balance_only(path, "BANK PRZYKLAD", ["Wyciag z rachunku oszczednosciowego",
                                                "Okres 01.03.2025 - 31.03.2025", "Saldo początkowe 2 100,00"],
                        ["Data", "Opis", "Saldo"], ("date", "text"), data, 2100.0, fr_money, dmy,
                        "Saldo końcowe")


# --- A card bill's payment block and purchase block, two date columns --------------------------


def card_blocks(path, bank, heading_lines, titles_pay, titles_buy, pay_title, buy_title, payment, purchases,
                fmt, date_iso, previous, closing, posted):
    """The payment block holds one row, the purchases follow under their own titles; both
    print two dates (posted is the index, 0 or 1, of the one that dates the transaction).
    Payments print negative, purchases positive, as card bills print them."""
    cols = [(72, "l"), (165, "l"), (270, "l"), (540, "r")]
    owed = round(previous - payment[3] + sum(-a for _, _, _, a in purchases), 2)

    def draw(p):
        heading(p, bank, heading_lines)
        p.line([(72, "l", pay_title)], bold=True)
        p.line(cells(cols, titles_pay), bold=True)
        d, b, t, a = payment
        p.line(cells(cols, [d, b, t, fmt(-a)]))
        p.skip()
        p.line([(72, "l", buy_title)], bold=True)
        p.line(cells(cols, titles_buy), bold=True)
        for d, b, t, a in purchases:
            p.line(cells(cols, [d, b, t, fmt(-a)]))
        p.skip()
        p.lines([closing + " " + fmt(owed)])
    document(path, draw)
    rows = [payment] + purchases
    return [(date_iso((d, b)[posted]), a, t) for d, b, t, a in rows], "CREDITCARD", -owed


def card_blocks_english(path):
    return card_blocks(path, "EXAMPLE CARD SERVICES",
                       ["Example Gold MASTERCARD", "Statement period 09/01/2025 to 09/30/2025",
                        "Previous Balance 350.00"],
                       ["Trans Date", "Post Date", "Payment", "Amount"],
                       ["Trans Date", "Post Date", "Description", "Amount"], "Payments", "Purchases",
                       ("09/04/2025", "09/05/2025", "PAYMENT THANK YOU", 350.00),
                       [("09/06/2025", "09/08/2025", "GROCERY MARKET", -82.40),
                        ("09/12/2025", "09/13/2025", "BOOK STORE", -19.95),
                        ("09/21/2025", "09/22/2025", "AIRLINE TICKETS", -264.00)],
                       money, mdy, 350.00, "New Balance", posted=1)


def card_blocks_english_posted_first(path):
    """The posting date left of the transaction date; the payment block titled "Payments"."""
    return card_blocks(path, "EXAMPLE REWARDS CARD",
                       ["Example Platinum VISA", "Statement period 10/01/2025 to 10/31/2025",
                        "Previous Balance 1,210.50"],
                       ["Posting Date", "Transaction Date", "Payments", "Amount"],
                       ["Posting Date", "Transaction Date", "Transaction Description", "Amount"],
                       "PAYMENTS AND OTHER CREDITS", "PURCHASES",
                       ("10/06/2025", "10/03/2025", "PAYMENT THANK YOU", 1210.50),
                       [("10/09/2025", "10/07/2025", "HARDWARE STORE", -1045.99),
                        ("10/16/2025", "10/14/2025", "COFFEE HOUSE", -6.75),
                        ("10/28/2025", "10/27/2025", "ONLINE BOOKS", -38.20)],
                       money, mdy, 1210.50, "New Balance", posted=0)


def card_blocks_german(path):
    return card_blocks(path, "BEISPIEL KARTENBANK",
                       ["Kreditkartenabrechnung VISA", "Abrechnungszeitraum 01.09.2025 - 30.09.2025",
                        "Saldo Vormonat 412,30"],
                       ["Kaufdatum", "Buchungsdatum", "Zahlung", "Betrag"],
                       ["Kaufdatum", "Buchungsdatum", "Beschreibung", "Betrag"], "Zahlungen", "Umsätze",
                       ("02.09.2025", "03.09.2025", "ZAHLUNG DANKE", 412.30),
                       [("05.09.2025", "08.09.2025", "Tankstelle Beispiel", -71.15),
                        ("13.09.2025", "15.09.2025", "Buchhandlung Mitte", -24.90),
                        ("22.09.2025", "23.09.2025", "Hotel Beispiel Wien", -1318.00)],
                       de_money, dmy, 412.30, "Neuer Saldo", posted=1)


def card_blocks_spanish(path):
    """A purchase date and a booking date ("Fecha contable")."""
    return card_blocks(path, "BANCO EJEMPLO",
                       ["Tarjeta de crédito VISA Clásica", "Periodo 01/09/2025 - 30/09/2025",
                        "Saldo anterior 420,00"],
                       ["Fecha compra", "Fecha contable", "Concepto", "Importe"],
                       ["Fecha compra", "Fecha contable", "Concepto", "Importe"], "Pagos", "Compras",
                       ("03/09/2025", "04/09/2025", "PAGO RECIBIDO", 420.00),
                       [("06/09/2025", "08/09/2025", "SUPERMERCADO EJEMPLO", -64.30),
                        ("15/09/2025", "16/09/2025", "GASOLINERA EJEMPLO", -55.00),
                        ("24/09/2025", "25/09/2025", "LIBRERIA CENTRAL", -1023.75)],
                       de_money, dmy, 420.00, "Saldo final", posted=1)


def card_blocks_spanish_value_date(path):
    """A transaction date and a value date: the transaction date dates the row."""
    return card_blocks(path, "BANCO EJEMPLO",
                       ["Tarjeta de crédito Mastercard Oro", "Periodo 01/10/2025 - 31/10/2025",
                        "Saldo anterior 150,00"],
                       ["Fecha operación", "Fecha valor", "Concepto", "Importe"],
                       ["Fecha operación", "Fecha valor", "Concepto", "Importe"], "Pagos", "Compras",
                       ("02/10/2025", "03/10/2025", "PAGO RECIBIDO", 150.00),
                       [("07/10/2025", "09/10/2025", "FARMACIA CENTRAL", -12.60),
                        ("18/10/2025", "20/10/2025", "RESTAURANTE EJEMPLO", -48.00),
                        ("29/10/2025", "31/10/2025", "ZAPATERIA EJEMPLO", -79.95)],
                       de_money, dmy, 150.00, "Saldo final", posted=0)


def card_blocks_french(path):
    """Date d'opération and date de valeur: the operation date dates the row."""
    return card_blocks(path, "BANQUE EXEMPLE",
                       ["Relevé carte Visa Premier", "Du 01/11/2025 au 30/11/2025", "Solde précédent 275,00"],
                       ["Date opération", "Date valeur", "Libellé", "Montant"],
                       ["Date opération", "Date valeur", "Libellé", "Montant"], "Remboursements", "Achats",
                       ("04/11/2025", "05/11/2025", "Paiement Recu", 275.00),
                       [("08/11/2025", "10/11/2025", "Librairie du Centre", -32.50),
                        ("14/11/2025", "17/11/2025", "Station Service", -64.10),
                        ("25/11/2025", "26/11/2025", "Hotel Exemple Lyon", -1189.00)],
                       fr_money, dmy, 275.00, "Nouveau solde", posted=0)


def card_blocks_italian(path):
    """Data acquisto and data registrazione (the booking date)."""
    return card_blocks(path, "BANCA ESEMPIO",
                       ["Estratto conto carta di credito", "Periodo 01/12/2025 - 31/12/2025",
                        "Saldo precedente 98,40"],
                       ["Data acquisto", "Data registrazione", "Descrizione", "Importo"],
                       ["Data acquisto", "Data registrazione", "Descrizione", "Importo"], "Pagamenti", "Acquisti",
                       ("02/12/2025", "04/12/2025", "PAGAMENTO RICEVUTO", 98.40),
                       [("06/12/2025", "09/12/2025", "SUPERMERCATO ESEMPIO", -57.30),
                        ("13/12/2025", "15/12/2025", "LIBRERIA ESEMPIO", -21.00),
                        ("20/12/2025", "22/12/2025", "AUTOGRILL ESEMPIO", -14.85)],
                       it_money, dmy, 98.40, "Saldo finale", posted=1)


# --- Column titles over two lines, in the program's languages ---------------------------------


FIVE = [(72, "l"), (160, "l"), (250, "l"), (450, "r"), (540, "r")]
SIX = [(72, "l"), (160, "l"), (250, "l"), (430, "r"), (490, "r"), (570, "r")]


def two_line_french(path):
    data = [("03/02/2025", "04/02/2025", "Carte Boulangerie", -6.80),
            ("07/02/2025", "06/02/2025", "Virement Salaire", 2140.00),
            ("14/02/2025", "14/02/2025", "Prelevement Electricite", -88.25),
            ("26/02/2025", "27/02/2025", "Loyer Fevrier", -910.00)]
    return two_line(path, "BANQUE EXEMPLE", ["Relevé de compte courant", "Du 01/02/2025 au 28/02/2025"],
                    ["Date", "Date", None, None, None], ["opération", "valeur", "Libellé", "Montant", "Solde"],
                    FIVE, data, 700.0, fr_money, dmy, "Nouveau solde")


def two_line_italian(path):
    data = [("04/03/2025", "05/03/2025", "Pagamento POS Bar", -4.50),
            ("10/03/2025", "10/03/2025", "Stipendio Esempio Srl", 1980.00),
            ("19/03/2025", "20/03/2025", "Addebito Telefono", -29.90),
            ("28/03/2025", "31/03/2025", "Bonifico Affitto", -750.00)]
    return two_line(path, "BANCA ESEMPIO", ["Estratto conto corrente", "Dal 01/03/2025 al 31/03/2025"],
                    ["Data", "Data", None, None, None], ["operazione", "valuta", "Descrizione", "Importo", "Saldo"],
                    FIVE, data, 640.0, it_money, dmy, "Saldo finale")


def two_line_polish(path):
    """The booking date right of the transaction date, a balance title split too."""
    data = [("03.04.2025", "04.04.2025", "Zakupy Lidl", -58.40),
            ("10.04.2025", "10.04.2025", "Wynagrodzenie Przyklad", 4800.00),
            ("17.04.2025", "18.04.2025", "Oplata za gaz", -96.15),
            ("29.04.2025", "30.04.2025", "Czynsz kwiecien", -1650.00)]
    return two_line(path, "BANK PRZYKLAD", ["Wyciag z rachunku", "Okres 01.04.2025 - 30.04.2025"],
                    ["Data", "Data", None, None, "Saldo po"], ["operacji", "księgowania", "Opis", "Kwota", "operacji"],
                    FIVE, data, 1200.0, fr_money, dmy, "Saldo końcowe", posted=1)


def two_line_portuguese(path):
    data = [("02/05/2025", "02/05/2025", "Compra Supermercado", -37.60),
            ("09/05/2025", "08/05/2025", "Salario Exemplo Lda", 1450.00),
            ("16/05/2025", "19/05/2025", "Pagamento Agua", -22.35),
            ("27/05/2025", "27/05/2025", "Renda Maio", -600.00)]
    return two_line(path, "BANCO EXEMPLO", ["Extrato de conta à ordem", "Período 01/05/2025 a 31/05/2025"],
                    ["Data", "Data", None, None, None], ["movimento", "valor", "Descrição", "Montante", "Saldo"],
                    FIVE, data, 480.0, it_money, dmy, "Saldo final")


def two_line_russian(path):
    """The posting date ("Дата проводки") right of the operation date."""
    data = [("03.06.2025", "04.06.2025", "Продукты", -1450.00),
            ("10.06.2025", "10.06.2025", "Зарплата", 65000.00),
            ("18.06.2025", "19.06.2025", "Оплата связи", -650.00),
            ("27.06.2025", "30.06.2025", "Аренда", -30000.00)]
    return two_line(path, "ПРИМЕР БАНК", ["Выписка по счёту", "Период 01.06.2025 - 30.06.2025"],
                    ["Дата", "Дата", None, None, None], ["операции", "проводки", "Описание", "Сумма", "Остаток"],
                    FIVE, data, 12000.0, fr_money, dmy, "Исходящий остаток", posted=1)


def two_line_ukrainian(path):
    """Debit and credit columns under one group title "Сума" printed over both; the booking
    date right of the operation date."""
    data = [("02.07.2025", "02.07.2025", "Продукти", -820.00),
            ("09.07.2025", "09.07.2025", "Заробітна плата", 32000.00),
            ("16.07.2025", "17.07.2025", "Комунальні послуги", -2150.40),
            ("28.07.2025", "28.07.2025", "Оренда", -15000.00)]
    # "Дата проведення" is the booking date.
    return two_line(path, "ПРИКЛАД БАНК", ["Виписка по рахунку", "Період 01.07.2025 - 31.07.2025"],
                    [(72, "l", "Дата"), (150, "l", "Дата"), (428, "l", "Сума")],
                    ["операції", "проведення", "Опис", "Дебет", "Кредит", "Залишок"],
                    SIX, data, 5000.0, fr_money, dmy, "Вихідний залишок", posted=1, split_money=True)


def two_line_canadian(path):
    """Cheques/Debits and Deposits/Credits split at the slash."""
    data = [("01/08/2025", "01/08/2025", "HYDRO EXAMPLE", -84.20),
            ("08/08/2025", "08/08/2025", "PAYROLL EXAMPLE LTD", 2600.00),
            ("15/08/2025", "18/08/2025", "GROCERY EXAMPLE", -132.45),
            ("29/08/2025", "29/08/2025", "RENT AUGUST", -1450.00)]
    return two_line(path, "EXAMPLE BANK OF CANADA", ["Chequing Account Statement",
                                                     "Statement period 01/08/2025 to 31/08/2025"],
                    ["Transaction", "Value", None, "Cheques/", "Deposits/", None],
                    ["Date", "Date", "Description", "Debits", "Credits", "Balance"],
                    SIX, data, 900.0, money, dmy, "Closing balance", split_money=True)


def two_line_spanish_group_title(path):
    """Cargos and Abonos under one group title "Importe" printed over both."""
    data = [("03/09/2025", "03/09/2025", "Recibo Agua Ejemplo", -31.80),
            ("08/09/2025", "05/09/2025", "Nomina Ejemplo SL", 1790.00),
            ("16/09/2025", "16/09/2025", "Compra Ferreteria", -1204.15),
            ("25/09/2025", "26/09/2025", "Transferencia Alquiler", -640.00)]
    return two_line(path, "BANCO EJEMPLO", ["Extracto de cuenta corriente", "Del 01/09/2025 al 30/09/2025"],
                    [(72, "l", "Fecha"), (150, "l", "Fecha"), (420, "l", "Importe")],
                    ["operación", "valor", "Concepto", "Cargos", "Abonos", "Saldo"],
                    SIX, data, 1500.0, de_money, dmy, "Saldo final", split_money=True)


def two_line_german_group_title(path):
    """Soll and Haben under one group title "Umsatz in EUR"; the value date first."""
    data = [("01.10.2025", "02.10.2025", "Lastschrift Stadtwerke", -74.00),
            ("10.10.2025", "09.10.2025", "Gehalt Beispiel GmbH", 2920.00),
            ("21.10.2025", "20.10.2025", "Kartenzahlung Baumarkt", -1187.35),
            ("30.10.2025", "30.10.2025", "Dauerauftrag Miete", -820.00)]
    return two_line(path, "BEISPIEL VOLKSBANK", ["Kontoauszug Girokonto", "Zeitraum 01.10.2025 - 31.10.2025"],
                    [(410, "l", "Umsatz in EUR")],
                    ["Wert", "Buchungstag", "Verwendungszweck", "Soll", "Haben", "Kontostand"],
                    SIX, data, 600.0, de_money, dmy, "Neuer Kontostand", posted=1, split_money=True)


def value_title_alone_french(path):
    """"Valeur" and "Date" as titles of their own, the value date first: it gives way to the
    date."""
    data = [("03/06/2025", "02/06/2025", "Carte Pharmacie", -14.30),
            ("05/06/2025", "06/06/2025", "Virement Salaire", 2380.00),
            ("16/06/2025", "13/06/2025", "Prelevement Internet", -29.99),
            ("25/06/2025", "24/06/2025", "Retrait Distributeur", -1250.00)]
    return two_line(path, "BANQUE EXEMPLE", ["Relevé de compte courant", "Du 01/06/2025 au 30/06/2025"],
                    [None] * 6, ["Valeur", "Date", "Libellé", "Débit", "Crédit", "Solde"],
                    SIX, data, 1800.0, fr_money, dmy, "Nouveau solde", posted=1, split_money=True)


STATEMENTS = [
    ("balance-only-english", balance_only_english),
    ("balance-only-brought-forward-english", balance_only_brought_forward),
    ("balance-only-german", balance_only_german),
    ("balance-only-french", balance_only_french),
    ("balance-only-spanish", balance_only_spanish),
    ("balance-only-italian-text-first", balance_only_italian_text_first),
    ("balance-only-polish", balance_only_polish),
    ("card-blocks-english", card_blocks_english),
    ("card-blocks-english-posted-first", card_blocks_english_posted_first),
    ("card-blocks-german", card_blocks_german),
    ("card-blocks-spanish", card_blocks_spanish),
    ("card-blocks-spanish-value-date", card_blocks_spanish_value_date),
    ("card-blocks-french", card_blocks_french),
    ("card-blocks-italian", card_blocks_italian),
    ("two-line-titles-french", two_line_french),
    ("two-line-titles-italian", two_line_italian),
    ("two-line-titles-polish", two_line_polish),
    ("two-line-titles-portuguese", two_line_portuguese),
    ("two-line-titles-russian", two_line_russian),
    ("two-line-titles-ukrainian-group", two_line_ukrainian),
    ("two-line-titles-canadian", two_line_canadian),
    ("two-line-titles-spanish-group", two_line_spanish_group_title),
    ("two-line-titles-german-group", two_line_german_group_title),
    ("value-date-title-alone-french", value_title_alone_french),
]


if __name__ == "__main__":
    main(STATEMENTS)
