#!/usr/bin/python3
"""Makes statements of four classes of layouts around what a row holds beside the amount it
books, several variants each, in the program's languages:

  paid        the amount in the currency paid (with its code, at times the rate) beside the
              amount booked, under titles of one, two or three words, on card bills and
              current accounts; the booked amount is the transaction, the amount paid and its
              code follow the text in the memo
  clock       the time of day or the rate in force in a column of its own, under short titles
              ("Time", "Rate", "Ora", "Час", "Ставка"), and statements whose words only hold
              such a title ("Lifetime", "Corporate rate") in their rows
  parties     the other party under one title naming both sides with a slash ("Beneficiario /
              Ordenante", "Payee/Payer"), with and without an account column beside it
  cardtitle   card bills named only by a card word of their title ("Relevé de votre carte",
              "Wyciąg z karty", "Выписка по карте"), printing purchases unsigned, beside
              current accounts whose bank's name or rows hold a card word ("ADVISA", "VISA
              DEBIT")

Run with Debian's interpreter (it has reportlab and needs fonts-dejavu-core and uconv):
    /usr/bin/python3 make_layout_statements_paid.py [folder [NAME ...]]
    /usr/bin/python3 make_layout_statements_paid.py --pending folder [NAME ...]
The .expected files have the format of make_layout_statements.py.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from layout_fixtures import main  # noqa: E402
from make_layout_statements_unseen2 import date_of, money_of  # noqa: E402
from make_layout_statements_unseen8 import percent, row, stepped, table  # noqa: E402
import make_statements as ms  # noqa: E402

# Payee names the converter makes of this script's texts, where its clean-up takes a payment
# phrase off the description.
ms.NAMES.update({"VISA DEBIT GREEN GROCERS": "VISA GREEN GROCERS",
                 "CARD PURCHASE FUEL STATION": "FUEL STATION"})

# --- paid: the amount in the currency paid beside the amount booked -------------------------------


def paid_english_checking(path):
    data = [row("2025-02-03", "GROCERY OUTLET", -41.20),
            row("2025-02-06", "HOTEL EXAMPLE TORONTO", -298.45, f=(-405.00, "CAD")),
            row("2025-02-10", "PAYROLL EXAMPLE CORP", 2650.00),
            row("2025-02-17", "RESTAURANT MEXICO CITY", -58.10, f=(-1180.00, "MXN", "20.3098")),
            row("2025-02-25", "ELECTRIC COMPANY", -96.30)]
    return table(path, "EXAMPLE NATIONAL BANK", ["Checking account statement",
                                                 "Statement period 02/01/2025 - 02/28/2025",
                                                 "Beginning balance 1,200.00"],
                 [("d", "Date", 60), ("t", "Description", 120), ("f", "Foreign amount", 330), ("c", "", 340),
                  ("x", "Exchange rate", 420), ("a", "Amount", 490), ("b", "Balance", 555)],
                 data, 1200.00, money_of("en"), date_of("m/d/y"), "Ending balance")


def paid_german_card(path):
    data = [row("2025-03-04", "Hotel London", -187.52, f=(-158.00, "GBP")),
            row("2025-03-09", "Tankstelle Süd", -55.00),
            row("2025-03-15", "Restaurant New York", -84.71, f=(-92.40, "USD")),
            row("2025-03-21", "Zahlung erhalten", 150.00),
            row("2025-03-28", "Buchhandlung Markt", -14.95)]
    return table(path, "BEISPIELBANK", ["Kreditkartenabrechnung", "Abrechnungszeitraum 01.03.2025 - 31.03.2025",
                                        "Saldo Vormonat 150,00"],
                 [("d", "Datum", 60), ("t", "Beschreibung", 120), ("f", "Betrag in Originalwährung", 385),
                  ("c", "Währung", 395), ("a", "Betrag EUR", 540)],
                 data, -150.00, money_of("de"), date_of("d.m.y"), "Neuer Saldo", card=True)


def paid_spanish_checking(path):
    data = [row("2025-04-02", "Supermercado Día", -32.45),
            row("2025-04-07", "Tienda Londres", -70.28, f=(-59.90, "GBP")),
            row("2025-04-10", "Nómina Ejemplo SA", 1950.00),
            row("2025-04-16", "Restaurante Zúrich", -48.36, f=(-45.00, "CHF")),
            row("2025-04-26", "Recibo Agua", -27.80)]
    return table(path, "BANCO EJEMPLO", ["Extracto de cuenta", "Periodo 01/04/2025 - 30/04/2025",
                                         "Saldo anterior 900,00"],
                 [("d", "Fecha", 60), ("t", "Concepto", 120), ("f", "Importe en divisa", 365), ("c", "Divisa", 380),
                  ("a", "Importe", 470), ("b", "Saldo", 555)],
                 data, 900.00, money_of("es"), date_of("d/m/y"), "Saldo final")


def paid_french_checking(path):
    data = [row("2025-05-05", "Carte Hôtel Montréal", -162.37, f=(-240.00, "CAD")),
            row("2025-05-09", "Virement Salaire", 2300.00),
            row("2025-05-14", "Carte Monoprix", -36.10),
            row("2025-05-22", "Carte Restaurant Tokyo", -41.06, f=(-6500.00, "JPY", "158,3050")),
            row("2025-05-29", "Prélèvement EDF", -71.40)]
    return table(path, "BANQUE EXEMPLE", ["Relevé de compte", "Du 01/05/2025 au 31/05/2025", "Solde précédent 750,00"],
                 [("d", "Date", 60), ("t", "Libellé", 120), ("f", "Montant en devise", 355), ("c", "", 365),
                  ("x", "Taux de change", 435), ("a", "Montant", 495), ("b", "Solde", 560)],
                 data, 750.00, money_of("fr"), date_of("d/m/y"), "Nouveau solde")


def paid_italian_card(path):
    data = [row("2025-06-03", "Hotel Barcellona", -120.00),
            row("2025-06-08", "Negozio Londra", -64.80, f=(-55.20, "GBP")),
            row("2025-06-14", "Pagamento ricevuto", 200.00),
            row("2025-06-20", "Ristorante Ginevra", -52.41, f=(-49.00, "CHF")),
            row("2025-06-27", "Farmacia Duomo", -18.30)]
    return table(path, "BANCA ESEMPIO", ["Estratto conto carta di credito", "Periodo dal 01/06/2025 al 30/06/2025",
                                         "Saldo precedente 200,00"],
                 [("d", "Data", 60), ("t", "Descrizione", 120), ("f", "Importo in valuta", 375), ("c", "Divisa", 390),
                  ("a", "Importo EUR", 540)],
                 data, -200.00, money_of("it"), date_of("d/m/y"), "Nuovo saldo", card=True)


def paid_portuguese_checking(path):
    data = [row("2025-07-01", "Compra Continente", -45.30),
            row("2025-07-04", "Hotel Madrid", -110.00),
            row("2025-07-09", "Loja Londres", -81.92, f=(-69.50, "GBP")),
            row("2025-07-15", "Vencimento Exemplo Lda", 1450.00),
            row("2025-07-24", "Restaurante Nova Iorque", -57.03, f=(-62.00, "USD"))]
    return table(path, "BANCO EXEMPLO", ["Extrato de conta à ordem", "Período de 01/07/2025 a 31/07/2025",
                                         "Saldo inicial 650,00"],
                 [("d", "Data", 60), ("t", "Descritivo", 120), ("f", "Valor original", 360), ("c", "Moeda", 375),
                  ("a", "Montante", 470), ("b", "Saldo", 555)],
                 data, 650.00, money_of("pt"), date_of("d-m-y"), "Saldo final")


def paid_russian_checking(path):
    data = [row("2025-08-01", "Магазин Ромашка", -1340.00),
            row("2025-08-05", "Отель Стамбул", -8412.50, f=(-92.50, "EUR")),
            row("2025-08-08", "Заработная плата", 61000.00),
            row("2025-08-14", "Кафе Ереван", -2210.00, f=(-10400.00, "AMD")),
            row("2025-08-25", "Аптека Здоровье", -560.00)]
    return table(path, "БАНК ПРИМЕР", ["Выписка по счёту", "Период с 01.08.2025 по 31.08.2025",
                                       "Входящий остаток 5 000,00"],
                 [("d", "Дата", 60), ("t", "Описание операции", 120), ("f", "Сумма в валюте", 360), ("c", "Валюта", 375),
                  ("a", "Сумма", 470), ("b", "Остаток", 555)],
                 data, 5000.00, money_of("ru"), date_of("d.m.y"), "Исходящий остаток")


def paid_ukrainian_checking(path):
    data = [row("2025-09-02", "Супермаркет Сільпо", -910.20),
            row("2025-09-06", "Готель Варшава", -4380.00, f=(-420.00, "PLN")),
            row("2025-09-10", "Заробітна плата", 32000.00),
            row("2025-09-18", "Кав'ярня Відень", -1290.40, f=(-28.60, "EUR")),
            row("2025-09-27", "Аптека Подорожник", -340.00)]
    return table(path, "БАНК ПРИКЛАД", ["Виписка за рахунком", "Період з 01.09.2025 по 30.09.2025",
                                        "Вхідний залишок 4 000,00"],
                 [("d", "Дата", 60), ("t", "Деталі операції", 120), ("f", "Сума в валюті", 360), ("c", "Валюта", 375),
                  ("a", "Сума", 470), ("b", "Залишок", 555)],
                 data, 4000.00, money_of("uk"), date_of("d.m.y"), "Вихідний залишок")


# --- clock: the time of day and the rate in force under short titles --------------------------------


def clock_english_time_amount(path):
    data = [row("2025-05-02", "CORNER CAFE", -4.80), row("2025-05-06", "PAYROLL EXAMPLE CORP", 2900.00),
            row("2025-05-13", "GREEN GROCERS", -62.15), row("2025-05-21", "FUEL STATION", -51.00),
            row("2025-05-29", "HARBOUR BOOKS", -12.99)]
    return table(path, "EXAMPLE NATIONAL BANK", ["Checking account statement", "Statement period 05/01/2025 - 05/31/2025",
                                                 "Beginning balance 640.00"],
                 [("d", "Date", 60), ("h", "Time", 118), ("t", "Description", 160), ("a", "Amount", 470),
                  ("b", "Balance", 555)],
                 data, 640.00, money_of("en"), date_of("m/d/y"), "Ending balance")


def clock_english_interest_rate(path):
    data = [row("2025-04-01", "DEPOSIT", 750.00), row("2025-04-30", "INTEREST PAID", 4.40),
            row("2025-05-15", "TRANSFER TO CHECKING", -300.00), row("2025-05-31", "INTEREST PAID", 4.05),
            row("2025-06-30", "INTEREST PAID", 3.98)]
    return table(path, "EXAMPLE SAVINGS BANK", ["Savings statement", "April 1, 2025 to June 30, 2025",
                                                "Opening balance 1,900.00"],
                 [("d", "Date", 60), ("t", "Description", 120), ("q", "Interest rate", 380), ("a", "Amount", 470),
                  ("b", "Balance", 555)],
                 data, 1900.00, money_of("en"), date_of("m/d/y"), "Closing balance",
                 quote=stepped(2.40, 2.15), rate_fmt=percent("en", space=False))


def clock_italian_time(path):
    data = [row("2025-03-03", "Supermercato Girasole", -46.20), row("2025-03-07", "Stipendio Esempio Srl", 2300.00),
            row("2025-03-12", "Bar Sport", -3.50), row("2025-03-20", "Autostrade Pedaggio", -12.40),
            row("2025-03-27", "Farmacia Duomo", -21.75)]
    return table(path, "BANCA ESEMPIO", ["Estratto conto corrente", "Periodo dal 01/03/2025 al 31/03/2025",
                                         "Saldo iniziale 800,00"],
                 [("d", "Data", 60), ("h", "Ora", 125), ("t", "Descrizione", 175), ("a", "Importo", 460),
                  ("b", "Saldo", 550)],
                 data, 800.00, money_of("it"), date_of("d/m/y"), "Saldo finale")


def clock_ukrainian_time(path):
    data = [row("2025-04-01", "Супермаркет Сільпо", -640.50), row("2025-04-04", "Заробітна плата", 29000.00),
            row("2025-04-10", "Аптека Подорожник", -215.00), row("2025-04-18", "Кав'ярня Львівська", -98.00),
            row("2025-04-26", "Книгарня Є", -380.00)]
    return table(path, "БАНК ПРИКЛАД", ["Виписка за рахунком", "Період з 01.04.2025 по 30.04.2025",
                                        "Вхідний залишок 2 500,00"],
                 [("d", "Дата", 60), ("h", "Час", 125), ("t", "Деталі операції", 175), ("a", "Сума", 460),
                  ("b", "Залишок", 550)],
                 data, 2500.00, money_of("uk"), date_of("d.m.y"), "Вихідний залишок")


def clock_russian_rate(path):
    data = [row("2025-01-09", "Пополнение вклада", 20000.00), row("2025-01-31", "Капитализация процентов", 1210.50),
            row("2025-02-14", "Частичное снятие", -15000.00), row("2025-02-28", "Капитализация процентов", 1098.20),
            row("2025-03-31", "Капитализация процентов", 1102.35)]
    return table(path, "БАНК ПРИМЕР", ["Выписка по вкладу", "Период с 01.01.2025 по 31.03.2025",
                                       "Входящий остаток 80 000,00"],
                 [("d", "Дата", 60), ("t", "Операция", 120), ("q", "Ставка", 370), ("a", "Сумма", 460),
                  ("b", "Остаток", 550)],
                 data, 80000.00, money_of("ru"), date_of("d.m.y"), "Исходящий остаток",
                 quote=stepped(16.00, 15.50), rate_fmt=percent("ru"))


def clock_polish_rate(path):
    data = [row("2025-04-02", "Wpłata", 3000.00), row("2025-04-30", "Kapitalizacja odsetek", 21.40),
            row("2025-05-12", "Przelew na rachunek bieżący", -1500.00), row("2025-05-31", "Kapitalizacja odsetek", 16.85),
            row("2025-06-30", "Kapitalizacja odsetek", 15.90)]
    return table(path, "BANK PRZYKŁADOWY", ["Rachunek oszczędnościowy", "Okres 01.04.2025 - 30.06.2025",
                                             "Saldo początkowe 6 000,00"],
                 [("d", "Data", 60), ("t", "Opis operacji", 120), ("q", "Oprocentowanie", 370), ("a", "Kwota", 470),
                  ("b", "Saldo", 555)],
                 data, 6000.00, money_of("pl"), date_of("d.m.y"), "Saldo końcowe",
                 quote=stepped(4.25, 4.00), rate_fmt=percent("pl"))


def clock_english_words_in_rows(path):
    """No time or rate column: the words stand inside the rows' text and must stay there."""
    data = [row("2025-06-03", "LIFETIME FITNESS", -45.00), row("2025-06-06", "CORPORATE RATE HOTEL", -189.00),
            row("2025-06-10", "PAYROLL EXAMPLE CORP", 2750.00), row("2025-06-18", "TIME WARNER CABLE", -79.99),
            row("2025-06-26", "PIRATE COVE GOLF", -22.50)]
    return table(path, "EXAMPLE NATIONAL BANK", ["Checking account statement", "Statement period 06/01/2025 - 06/30/2025",
                                                 "Beginning balance 880.00"],
                 [("d", "Date", 60), ("t", "Description", 120), ("o", "Withdrawals", 420), ("i", "Deposits", 490),
                  ("b", "Balance", 555)],
                 data, 880.00, money_of("en"), date_of("m/d/y"), "Ending balance")


# --- parties: one title naming both sides of a payment -----------------------------------------------


def parties_spanish(path):
    data = [row("2025-03-03", "Empresa Luz", -64.20), row("2025-03-05", "Nómina Ejemplo SA", 1980.00),
            row("2025-03-14", "Alquiler marzo", -700.00), row("2025-03-25", "Seguros Hogar", -31.40)]
    return table(path, "BANCO EJEMPLO", ["Extracto de cuenta", "Periodo 01/03/2025 - 31/03/2025",
                                         "Saldo anterior 1.100,00"],
                 [("d", "Fecha", 60), ("t", "Beneficiario / Ordenante", 125), ("a", "Importe", 470),
                  ("b", "Saldo", 555)],
                 data, 1100.00, money_of("es"), date_of("d/m/y"), "Saldo final")


def parties_french(path):
    data = [row("2025-04-02", "EDF Particuliers", -88.40, k="FR76 3000 6000 0112 3456 7890 189"),
            row("2025-04-04", "Exemple SARL Salaire", 2400.00, k="FR76 1027 8060 0000 0205 2160 144"),
            row("2025-04-15", "Agence Loyer", -820.00, k="FR76 3000 4028 3798 7654 3210 943"),
            row("2025-04-24", "Assurance Habitation", -27.90, k="FR76 1820 6000 4412 3456 7890 176")]
    return table(path, "BANQUE EXEMPLE", ["Relevé de compte", "Du 01/04/2025 au 30/04/2025", "Solde précédent 1 500,00"],
                 [("d", "Date", 60), ("t", "Bénéficiaire / Donneur d'ordre", 120), ("k", "IBAN", 270),
                  ("a", "Montant", 490), ("b", "Solde", 560)],
                 data, 1500.00, money_of("fr"), date_of("d/m/y"), "Nouveau solde")


def parties_italian(path):
    data = [row("2025-05-02", "Enel Energia", -74.30), row("2025-05-06", "Stipendio Esempio Srl", 2250.00),
            row("2025-05-13", "Affitto maggio", -650.00), row("2025-05-27", "Assicurazione Auto", -48.60)]
    return table(path, "BANCA ESEMPIO", ["Estratto conto corrente", "Periodo dal 01/05/2025 al 31/05/2025",
                                         "Saldo iniziale 1.000,00"],
                 [("d", "Data", 60), ("t", "Beneficiario / Ordinante", 125), ("o", "Addebiti", 420),
                  ("i", "Accrediti", 490), ("b", "Saldo", 555)],
                 data, 1000.00, money_of("it", sign="none"), date_of("d/m/y"), "Saldo finale")


def parties_portuguese(path):
    data = [row("2025-06-02", "EDP Comercial", -52.10), row("2025-06-05", "Vencimento Exemplo Lda", 1450.00),
            row("2025-06-12", "Renda de junho", -600.00), row("2025-06-26", "Seguro Casa", -24.80)]
    return table(path, "BANCO EXEMPLO", ["Extrato de conta à ordem", "Período de 01/06/2025 a 30/06/2025",
                                         "Saldo inicial 800,00"],
                 [("d", "Data", 60), ("t", "Beneficiário / Ordenante", 125), ("a", "Montante", 470),
                  ("b", "Saldo", 555)],
                 data, 800.00, money_of("pt"), date_of("d-m-y"), "Saldo final")


def parties_polish(path):
    data = [row("2025-07-01", "Tauron Sprzedaż", -171.40), row("2025-07-04", "Wynagrodzenie Północ", 6100.00),
            row("2025-07-15", "Wspólnota Mieszkaniowa", -620.00), row("2025-07-25", "Orange Polska", -59.99)]
    return table(path, "BANK PRZYKŁADOWY", ["Wyciąg z rachunku", "Okres 01.07.2025 - 31.07.2025",
                                             "Saldo początkowe 1 700,00"],
                 [("d", "Data", 60), ("t", "Odbiorca / Nadawca", 125), ("a", "Kwota", 470), ("b", "Saldo", 555)],
                 data, 1700.00, money_of("pl"), date_of("d.m.y"), "Saldo końcowe")


def parties_english(path):
    data = [row("2025-08-01", "CITY WATER BOARD", -61.75), row("2025-08-04", "EXAMPLE CORP", 2900.00),
            row("2025-08-12", "LANDLORD PROPERTIES", -1250.00), row("2025-08-26", "HOME INSURANCE CO", -38.20)]
    return table(path, "EXAMPLE NATIONAL BANK", ["Checking account statement", "Statement period 08/01/2025 - 08/31/2025",
                                                 "Beginning balance 1,600.00"],
                 [("d", "Date", 60), ("t", "Payee/Payer", 120), ("o", "Withdrawals", 420), ("i", "Deposits", 490),
                  ("b", "Balance", 555)],
                 data, 1600.00, money_of("en"), date_of("m/d/y"), "Ending balance")


def parties_polish_iban(path):
    # The account numbers end in groups of four beside amounts grouped by blanks.
    data = [row("2025-09-02", "Tauron Sprzedaż", -171.40, k="PL61 1090 1014 0000 0712 1981 2874"),
            row("2025-09-05", "Wynagrodzenie Północ", 6100.00, k="PL27 1140 2004 0000 3002 0135 5387"),
            row("2025-09-12", "Sprzedaż samochodu", 12500.00, k="PL83 1020 1026 0000 0422 7020 1111"),
            row("2025-09-26", "Orange Polska", -59.99, k="PL10 1050 0099 7603 1234 5678 9123")]
    return table(path, "BANK PRZYKŁADOWY", ["Wyciąg z rachunku", "Okres 01.09.2025 - 30.09.2025",
                                             "Saldo początkowe 1 700,00"],
                 [("d", "Data", 60), ("t", "Odbiorca / Nadawca", 120), ("k", "Numer rachunku", 260),
                  ("a", "Kwota", 492), ("b", "Saldo", 570)],
                 data, 1700.00, money_of("pl"), date_of("d.m.y"), "Saldo końcowe")


def parties_ukrainian_iban(path):
    # The account numbers end in a group of three, as a group of thousands would, printed
    # close enough to the amounts that a library may give both as one text.
    data = [row("2025-10-01", "Київстар", -150.00, k="UA21 3223 1300 0002 6007 2335 662"),
            row("2025-10-03", "Заробітна плата", 12400.00, k="UA90 3052 9900 0002 6006 0123 481"),
            row("2025-10-14", "Оренда квартири", -8500.00, k="UA41 3510 0500 0002 6000 1234 567"),
            row("2025-10-28", "Нова пошта", -95.50, k="UA07 3000 0100 0002 6003 4567 890")]
    return table(path, "ПРИКЛАД БАНК", ["Виписка по рахунку", "Період 01.10.2025 - 31.10.2025",
                                         "Вхідний залишок 2 300,00"],
                 [("d", "Дата", 60), ("t", "Отримувач / Платник", 120), ("k", "IBAN", 270),
                  ("a", "Сума", 492), ("b", "Залишок", 570)],
                 data, 2300.00, money_of("uk"), date_of("d.m.y"), "Вихідний залишок")


# --- cardtitle: card bills named by a card word of their title ---------------------------------------


def card_rows(month, names, payment):
    """A card bill's purchases through a month and the payment of the last bill."""
    days = [3, 7, 12, 18, 24]
    out = [row("2025-%s-%02d" % (month, days[k]), n, -round(12 + k * 17.35 + (k % 2) * 0.4, 2))
           for k, n in enumerate(names)]
    out.insert(3, row("2025-%s-15" % month, payment, 300.00))
    return out


def cardtitle_french(path):
    data = card_rows("03", ["Carte Monoprix", "Carte Boulangerie", "Carte Pharmacie", "Carte Librairie"],
                     "Remboursement reçu")
    return table(path, "BANQUE EXEMPLE", ["Relevé de votre carte", "Du 01/03/2025 au 31/03/2025",
                                          "Solde précédent 300,00"],
                 [("d", "Date", 60), ("t", "Libellé", 120), ("a", "Montant", 540)],
                 data, -300.00, money_of("fr"), date_of("d/m/y"), "Nouveau solde", card=True)


def cardtitle_german(path):
    data = card_rows("04", ["Tankstelle Nord", "Restaurant Seeblick", "Buchhandlung Markt", "Apotheke Mitte"],
                     "Zahlung erhalten")
    return table(path, "BEISPIELBANK", ["Kartenabrechnung", "Abrechnungszeitraum 01.04.2025 - 30.04.2025",
                                        "Saldo Vormonat 300,00"],
                 [("d", "Datum", 60), ("t", "Beschreibung", 120), ("a", "Betrag", 540)],
                 data, -300.00, money_of("de"), date_of("d.m.y"), "Neuer Saldo", card=True)


def cardtitle_italian(path):
    data = card_rows("05", ["Supermercato Girasole", "Bar Sport", "Farmacia Duomo", "Libreria Centrale"],
                     "Pagamento ricevuto")
    return table(path, "BANCA ESEMPIO", ["Estratto conto carta", "Periodo dal 01/05/2025 al 31/05/2025",
                                         "Saldo precedente 300,00"],
                 [("d", "Data", 60), ("t", "Descrizione", 120), ("a", "Importo", 540)],
                 data, -300.00, money_of("it"), date_of("d/m/y"), "Nuovo saldo", card=True)


def cardtitle_polish(path):
    data = card_rows("06", ["Sklep Spożywczy Lipa", "Apteka Centrum", "Stacja Paliw Orlik", "Kino Nowe Horyzonty"],
                     "Spłata karty")
    return table(path, "BANK PRZYKŁADOWY", ["Wyciąg z karty", "Okres 01.06.2025 - 30.06.2025",
                                             "Saldo poprzednie 300,00"],
                 [("d", "Data", 60), ("t", "Opis operacji", 120), ("a", "Kwota", 540)],
                 data, -300.00, money_of("pl"), date_of("d.m.y"), "Saldo końcowe", card=True)


def cardtitle_russian(path):
    data = card_rows("07", ["Магазин Ромашка", "Аптека Здоровье", "Кафе Уют", "Книжный магазин"],
                     "Погашение задолженности")
    return table(path, "БАНК ПРИМЕР", ["Выписка по карте", "Период с 01.07.2025 по 31.07.2025",
                                       "Задолженность на начало 300,00"],
                 [("d", "Дата", 60), ("t", "Описание операции", 120), ("a", "Сумма", 540)],
                 data, -300.00, money_of("ru"), date_of("d.m.y"), "Задолженность на конец", card=True)


def cardtitle_spanish(path):
    data = card_rows("08", ["Compra Mercadona", "Farmacia Central", "Gasolinera Norte", "Librería Sol"],
                     "Pago recibido")
    return table(path, "BANCO EJEMPLO", ["Extracto de tarjeta", "Periodo 01/08/2025 - 31/08/2025",
                                         "Saldo anterior 300,00"],
                 [("d", "Fecha", 60), ("t", "Concepto", 120), ("a", "Importe", 540)],
                 data, -300.00, money_of("es"), date_of("d/m/y"), "Saldo pendiente", card=True)


def cardtitle_portuguese(path):
    data = card_rows("09", ["Compra Continente", "Farmácia Central", "Bomba Galp", "Livraria Bertrand"],
                     "Pagamento recebido")
    return table(path, "BANCO EXEMPLO", ["Extrato do cartão", "Período de 01/09/2025 a 30/09/2025",
                                         "Saldo anterior 300,00"],
                 [("d", "Data", 60), ("t", "Descritivo", 120), ("a", "Montante", 540)],
                 data, -300.00, money_of("pt"), date_of("d-m-y"), "Saldo em dívida", card=True)


def cardtitle_ukrainian(path):
    data = card_rows("10", ["Супермаркет Сільпо", "Аптека Подорожник", "Кав'ярня Львівська", "Книгарня Є"],
                     "Погашення заборгованості")
    return table(path, "БАНК ПРИКЛАД", ["Виписка по картці", "Період з 01.10.2025 по 31.10.2025",
                                        "Заборгованість на початок 300,00"],
                 [("d", "Дата", 60), ("t", "Деталі операції", 120), ("a", "Сума", 540)],
                 data, -300.00, money_of("uk"), date_of("d.m.y"), "Заборгованість на кінець", card=True)


def cardtitle_english(path):
    data = card_rows("11", ["GREEN GROCERS", "CORNER CAFE", "FUEL STATION", "HARBOUR BOOKS"], "PAYMENT THANK YOU")
    return table(path, "EXAMPLE BANK", ["Card statement", "Statement period 11/01/2025 - 11/30/2025",
                                        "Previous balance 300.00"],
                 [("d", "Date", 60), ("t", "Description", 120), ("a", "Amount", 540)],
                 data, -300.00, money_of("en"), date_of("m/d/y"), "New balance", card=True)


def cardtitle_checking_inside_word(path):
    """A current account whose bank's name holds "VISA" inside a longer word and whose rows
    pay by card: no card bill."""
    data = [row("2025-03-03", "VISA DEBIT GREEN GROCERS", -42.10), row("2025-03-06", "PAYROLL EXAMPLE CORP", 2700.00),
            row("2025-03-12", "CARD PURCHASE FUEL STATION", -55.00), row("2025-03-24", "CITY WATER BOARD", -61.75)]
    return table(path, "ADVISAR SAVINGS AND LOAN", ["Account statement", "Statement period 03/01/2025 - 03/31/2025",
                                                    "Beginning balance 500.00"],
                 [("d", "Date", 60), ("t", "Description", 120), ("a", "Amount", 470), ("b", "Balance", 555)],
                 data, 500.00, money_of("en"), date_of("m/d/y"), "Ending balance")


def cardtitle_checking_french(path):
    """A current account of card payments whose bank's name holds "carte" inside a word."""
    data = [row("2025-04-02", "Carte Monoprix", -31.20), row("2025-04-05", "Virement Salaire", 2450.00),
            row("2025-04-13", "Carte Boulangerie", -6.90), row("2025-04-27", "Retrait DAB", -60.00)]
    return table(path, "BANQUE CARTERET", ["Relevé de compte", "Du 01/04/2025 au 30/04/2025",
                                           "Solde précédent 640,00"],
                 [("d", "Date", 60), ("t", "Libellé", 120), ("a", "Montant", 470), ("b", "Solde", 555)],
                 data, 640.00, money_of("fr"), date_of("d/m/y"), "Nouveau solde")


CLASSES = [
    ("paid", [("english-checking", paid_english_checking), ("german-card", paid_german_card),
              ("spanish-checking", paid_spanish_checking), ("french-checking", paid_french_checking),
              ("italian-card", paid_italian_card), ("portuguese-checking", paid_portuguese_checking),
              ("russian-checking", paid_russian_checking), ("ukrainian-checking", paid_ukrainian_checking)]),
    ("clock", [("english-time-amount", clock_english_time_amount),
               ("english-interest-rate", clock_english_interest_rate), ("italian-time", clock_italian_time),
               ("ukrainian-time", clock_ukrainian_time), ("russian-rate", clock_russian_rate),
               ("polish-rate", clock_polish_rate), ("english-words-in-rows", clock_english_words_in_rows)]),
    ("parties", [("spanish", parties_spanish), ("french", parties_french), ("italian", parties_italian),
                 ("portuguese", parties_portuguese), ("polish", parties_polish), ("english", parties_english),
                 ("polish-iban", parties_polish_iban), ("ukrainian-iban", parties_ukrainian_iban)]),
    ("cardtitle", [("french", cardtitle_french), ("german", cardtitle_german), ("italian", cardtitle_italian),
                   ("polish", cardtitle_polish), ("russian", cardtitle_russian), ("spanish", cardtitle_spanish),
                   ("portuguese", cardtitle_portuguese), ("ukrainian", cardtitle_ukrainian),
                   ("english", cardtitle_english), ("checking-inside-word", cardtitle_checking_inside_word),
                   ("checking-french", cardtitle_checking_french)]),
]

EVERY = [("%s-%s" % (cls, variant), make) for cls, variants in CLASSES for variant, make in variants]

# Layouts the converter does not read yet through both libraries; "--pending folder" writes
# them. The French statement's rate title stands closer to the currency title before it than
# a word space, and the two come run together ("deviseTaux de change"), so the table is read
# from the rows alone.
NOT_READ = {"paid-french-checking"}
STATEMENTS = [(n, m) for n, m in EVERY if n not in NOT_READ]
PENDING = [(n, m) for n, m in EVERY if n in NOT_READ]


if __name__ == "__main__":
    main(STATEMENTS, pending=PENDING)
