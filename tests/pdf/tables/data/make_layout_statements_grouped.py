#!/usr/bin/python3
"""Makes statements of two classes in the languages that group thousands by blanks (French,
Polish, Russian, Ukrainian, Portuguese, Canadian French and English):

  spaced      tables of two or three money columns (money out, money in and a running balance;
              an amount and a balance) whose amounts group their thousands by a blank, a
              no-break space (U+00A0) or a narrow no-break space (U+202F), with large amounts
              in every column, negative balances, narrow and wide gaps between the columns,
              and text columns titled with a word that also ends a date title ("Date"
              "Opération" beside "Date opération", "Date" "Valeur")
  holderline  card bills whose card-holder lines stand in the description column, with no
              date and no amount ("M JEAN DUPONT", "CARTE 4971 XXXX XXXX 1234 - MME MARTIN",
              "Karteninhaber: Max Beispiel") or a bare name ("CLAIRE MARTIN"), beside rows
              whose description goes on over lines of a city, a masked card number or a
              reference

Run with Debian's interpreter (it has reportlab and needs fonts-dejavu-core and uconv):
    /usr/bin/python3 make_layout_statements_grouped.py [folder [NAME ...]]
    /usr/bin/python3 make_layout_statements_grouped.py --pending folder [NAME ...]
The .expected files have the format of make_layout_statements.py.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_statements as ms  # noqa: E402
from layout_fixtures import main  # noqa: E402
from make_layout_statements_unseen2 import date_of, digits, rows_of  # noqa: E402
from make_layout_statements_unseen4 import table  # noqa: E402
from make_layout_statements_unseen7 import Layout, holder, row, statement  # noqa: E402

from reportlab.lib.pagesizes import A4  # noqa: E402

NBSP, NNBSP = "\u00a0", "\u202f"

# The payee names the converter's clean-up makes of these memos (numbers and masked card numbers
# are left out of a name).
ms.NAMES.update({
    "Chèque 1234567": "Cheque",
    "Restaurant du Port 4971 XXXX XXXX 1234": "Restaurant du Port",
    "Location Voiture Exemple Réf. 00458712": "Location Voiture Exemple",
})


def grouped(group, point=",", after=""):
    """Signed amounts whose thousands are set apart by group."""
    def fmt(v):
        return ("-" if v < 0 else "") + digits(v, group, point) + after
    return fmt


# --- spaced: money columns whose amounts group thousands by blanks -----------------------------------


def spaced_french_operation(path):
    # The text column's title is a word a date title ends on ("Date opération").
    data = rows_of("07", ["Prélèvement Électricité", "Virement Salaire", "Retrait DAB", "Chèque 1234567",
                          "Virement reçu Martin"], [-88.40, 2450.00, -60.00, -1325.90, 12500.00])
    return table(path, "CAISSE EXEMPLE", ["Relevé de compte", "Du 01/07/2025 au 31/07/2025",
                                          "Solde au 30/06/2025 1 210,00"],
                 [("d", "Date", 60), ("t", "Opération", 130), ("o", "Débit", 380), ("i", "Crédit", 460),
                  ("b", "Solde", 550)],
                 data, 1210.00, grouped(NBSP), date_of("d/m/y"), "Solde au 31/07/2025", face="sans", pagesize=A4)


def spaced_french_valeur(path):
    # Two date columns, the second titled "Valeur" beside "Date", the balance going below zero.
    data = rows_of("08", ["CB Carrefour Market", "Loyer Août", "Virement Salaire", "Prlv Assurance"],
                   [-184.30, -1450.00, 2650.00, -1120.45])
    return table(path, "BANQUE EXEMPLE", ["Relevé de compte courant", "Période du 01/08/2025 au 31/08/2025",
                                          "Ancien solde 320,00"],
                 [("d", "Date", 60), ("p", "Valeur", 122), ("t", "Opération", 190), ("o", "Débit", 400),
                  ("i", "Crédit", 475), ("b", "Solde", 550)],
                 data, 320.00, grouped(NNBSP), date_of("d/m/y"), "Nouveau solde", face="sans", pagesize=A4)


def spaced_french_narrow(path):
    # Narrow gaps: the money columns a few letters apart, large amounts in each.
    data = rows_of("09", ["Virement Dupont", "Achat Mobilier", "Remboursement Prêt", "Carte Pharmacie"],
                   [15250.00, -3480.60, -1200.00, -23.10])
    return table(path, "BANQUE EXEMPLE", ["Relevé de compte", "Période du 01/09/2025 au 30/09/2025",
                                          "Ancien solde 104 320,00"],
                 [("d", "Date", 60), ("t", "Libellé", 130), ("o", "Débit", 430), ("i", "Crédit", 490),
                  ("b", "Solde", 552)],
                 data, 104320.00, grouped(" "), date_of("d/m/y"), "Nouveau solde", face="sans", pagesize=A4)


def spaced_polish(path):
    # An amount and a balance, the balance below zero and back above it.
    data = rows_of("05", ["Czynsz Spółdzielnia", "Wynagrodzenie", "Allegro Zakupy", "Przelew od Nowaka"],
                   [-2350.00, 1800.00, -1112.80, 10400.00])
    return table(path, "BANK PRZYKŁADOWY", ["Wyciąg z rachunku", "Okres 01.05.2025 - 31.05.2025",
                                             "Saldo początkowe 1 100,00"],
                 [("d", "Data", 60), ("t", "Opis", 130), ("a", "Kwota", 440), ("b", "Saldo", 550)],
                 data, 1100.00, grouped(" "), date_of("d.m.y"), "Saldo końcowe", face="sans", pagesize=A4)


def spaced_russian(path):
    # Wide gaps, large amounts in every column.
    data = rows_of("03", ["Магазин Ромашка", "Заработная плата", "Оплата аренды", "Перевод от Иванова"],
                   [-12500.00, 185000.00, -64000.00, 2300.50])
    return table(path, "БАНК ПРИМЕР", ["Выписка по счёту", "Период с 01.03.2025 по 31.03.2025",
                                       "Входящий остаток 1 215 000,00"],
                 [("d", "Дата", 60), ("t", "Описание", 130), ("o", "Расход", 360), ("i", "Приход", 455),
                  ("b", "Остаток", 550)],
                 data, 1215000.00, grouped(" "), date_of("d.m.y"), "Исходящий остаток", face="sans", pagesize=A4)


def spaced_ukrainian(path):
    data = rows_of("04", ["Сільпо Київ", "Заробітна плата", "Оплата оренди", "Переказ від Петренка"],
                   [-1845.60, 42000.00, -18000.00, 1550.00])
    return table(path, "БАНК ПРИКЛАД", ["Виписка за рахунком", "Період з 01.04.2025 по 30.04.2025",
                                        "Вхідний залишок 3 100,00"],
                 [("d", "Дата", 60), ("t", "Опис", 130), ("a", "Сума", 450), ("b", "Залишок", 550)],
                 data, 3100.00, grouped(NNBSP), date_of("d.m.y"), "Вихідний залишок", face="sans", pagesize=A4)


def spaced_portuguese(path):
    data = rows_of("06", ["Compra Continente", "Vencimento", "Renda Casa", "Transferência recebida"],
                   [-1234.56, 3200.00, -950.00, 1000.00])
    return table(path, "BANCO EXEMPLO", ["Extrato de conta à ordem", "Período 01/06/2025 a 30/06/2025",
                                         "Saldo inicial 2 500,00"],
                 [("d", "Data", 60), ("t", "Descrição", 130), ("o", "Débito", 400), ("i", "Crédito", 475),
                  ("b", "Saldo", 550)],
                 data, 2500.00, grouped(" "), date_of("d/m/y"), "Saldo final", face="sans", pagesize=A4)


def spaced_canadian_french(path):
    data = rows_of("10", ["Hydro-Québec", "Dépôt de paie", "Loyer octobre", "Virement Interac"],
                   [-142.35, 2875.00, -1650.00, 1200.00])
    return table(path, "CAISSE EXEMPLE DU QUÉBEC", ["Relevé de compte chèques",
                                                    "Période du 01/10/2025 au 31/10/2025",
                                                    "Solde précédent 1 048,20"],
                 [("d", "Date", 60), ("t", "Description", 130), ("o", "Retraits", 400), ("i", "Dépôts", 475),
                  ("b", "Solde", 550)],
                 data, 1048.20, grouped(NBSP, after=" $"), date_of("d/m/y"), "Nouveau solde", face="sans",
                 pagesize=A4)


def spaced_canadian(path):
    # A bilingual Canadian statement grouping thousands by blanks before a decimal point.
    data = rows_of("11", ["HYDRO ONE", "PAYROLL DEPOSIT", "RENT NOVEMBER", "GST CREDIT CANADA"],
                   [-212.40, 3120.00, -1800.00, 1500.00])
    return table(path, "EXAMPLE TRUST", ["Chequing account / Compte chèques",
                                         "Statement period 11/01/2025 to 11/30/2025",
                                         "Opening balance 1 250.00"],
                 [("d", "Date", 60), ("t", "Description", 130), ("o", "Withdrawals", 400), ("i", "Deposits", 475),
                  ("b", "Balance", 550)],
                 data, 1250.00, grouped(" ", "."), date_of("m/d/y"), "Closing balance", face="sans", pagesize=A4)


# --- holderline: card-holder lines in the description column ------------------------------------------


def holder_card(path, bank, heading, titles, holders, opening, fmt, date, closing):
    """holders: (holder line, rows) where rows are (iso, lines, amount with money out negative);
    each holder line stands in the description column."""
    data = []
    for line, rows in holders:
        data.append(holder(line, "t"))
        data += [row(*r) for r in rows]
    lay = Layout([("d", titles[0], 60), ("t", titles[1], 140), ("a", titles[2], 540)])
    return statement(path, bank, heading, lay, data, opening, fmt, date, closing, top=[bank], card=True)


def holderline_french(path):
    return holder_card(path, "BANQUE EXEMPLE", ["Relevé de votre carte de crédit", "Période du 01/09/2025 au 30/09/2025",
                                                "Solde précédent 410,00"],
                       ["Date", "Libellé", "Montant"],
                       [("M JEAN DUPONT",
                         [("2025-09-03", "Librairie Voltaire", -45.00),
                          ("2025-09-08", ["Hôtel du Lac", "ANNECY"], -1268.00)]),
                        ("MME CLAIRE MARTIN",
                         [("2025-09-12", "Station Total Nord", -66.10),
                          ("2025-09-18", "Remboursement reçu", 410.00)])],
                       -410.00, grouped(NBSP), date_of("d/m/y"), "Nouveau solde")


def holderline_french_card(path):
    return holder_card(path, "BANQUE EXEMPLE", ["Relevé de vos cartes de crédit", "Période du 01/10/2025 au 31/10/2025",
                                                "Solde précédent 250,00"],
                       ["Date", "Opérations", "Montant"],
                       [("CARTE 4971 XXXX XXXX 1234 - M DUPONT",
                         [("2025-10-02", ["Restaurant du Port", "4971 XXXX XXXX 1234"], -52.30),
                          ("2025-10-09", "Pharmacie Centrale", -18.60)]),
                        ("CARTE 4971 XXXX XXXX 5678 - MME MARTIN",
                         [("2025-10-14", ["Location Voiture Exemple", "Réf. 00458712"], -312.00),
                          ("2025-10-20", "Paiement reçu", 250.00)])],
                       -250.00, grouped(NBSP), date_of("d/m/y"), "Nouveau solde")


def holderline_german(path):
    return holder_card(path, "BEISPIEL KARTENBANK", ["Kreditkartenabrechnung",
                                                     "Abrechnungszeitraum 01.08.2025 - 31.08.2025",
                                                     "Saldo Vormonat 520,00"],
                       ["Datum", "Verwendungszweck", "Betrag"],
                       [("Karteninhaber: Max Beispiel",
                         [("2025-08-02", "Buchhandlung am Dom", -23.90),
                          ("2025-08-06", ["Hotel Seeblick", "Konstanz"], -312.40),
                          ("2025-08-11", "Zahlung danke", 520.00)]),
                        ("Karteninhaber: Erika Beispiel",
                         [("2025-08-14", "Tankstelle Ost", -61.10),
                          ("2025-08-21", "Apotheke am Markt", -14.35)])],
                       -520.00, grouped("."), date_of("d.m.y"), "Neuer Saldo")


def holderline_english(path):
    return holder_card(path, "EXAMPLE CARD SERVICES", ["Credit Card Statement",
                                                       "Statement period 05/01/2025 to 05/31/2025",
                                                       "Previous balance 600.00"],
                       ["Date", "Description", "Amount"],
                       [("MR JOHN EXAMPLE",
                         [("2025-05-02", "HARBOUR BOOKS", -44.90),
                          ("2025-05-07", ["HOTEL EXAMPLE", "EDINBURGH"], -412.00)]),
                        ("CARDHOLDER: MRS ANNE EXAMPLE",
                         [("2025-05-12", "FUEL STATION", -61.25),
                          ("2025-05-18", "PAYMENT RECEIVED THANK YOU", 600.00)])],
                       -600.00, grouped(","), date_of("m/d/y"), "New balance")


def holderline_spanish(path):
    return holder_card(path, "BANCO EJEMPLO TARJETAS", ["Liquidación de tarjeta de crédito",
                                                        "Periodo 01/10/2025 - 31/10/2025", "Saldo anterior 720,00"],
                       ["Fecha", "Concepto", "Importe"],
                       [("Titular: ANA EJEMPLO",
                         [("2025-10-02", "Restaurante El Faro", -52.30),
                          ("2025-10-09", ["Hotel Miramar", "MÁLAGA"], -345.60)]),
                        ("Titular: LUIS EJEMPLO",
                         [("2025-10-14", "Gasolinera Norte", -44.10),
                          ("2025-10-20", "Abono recibido", 720.00)])],
                       -720.00, grouped("."), date_of("d/m/y"), "Saldo pendiente")


# The same bills with each holder's line a bare name in capitals, neither holder word, form
# of address nor card word before it; in one the row above prints its city in capitals too.
def holderbare_french(path):
    return holder_card(path, "BANQUE EXEMPLE", ["Relevé de votre carte de crédit", "Période du 01/09/2025 au 30/09/2025",
                                                "Solde précédent 410,00"],
                       ["Date", "Libellé", "Montant"],
                       [("JEAN DUPONT",
                         [("2025-09-03", "Librairie Voltaire", -45.00),
                          ("2025-09-08", ["Hôtel du Lac", "ANNECY"], -1268.00)]),
                        ("CLAIRE MARTIN",
                         [("2025-09-12", "Station Total Nord", -66.10),
                          ("2025-09-18", "Remboursement reçu", 410.00)])],
                       -410.00, grouped(NBSP), date_of("d/m/y"), "Nouveau solde")


def holderbare_english(path):
    return holder_card(path, "EXAMPLE CARD SERVICES", ["Credit Card Statement",
                                                       "Statement period 05/01/2025 to 05/31/2025",
                                                       "Previous balance 600.00"],
                       ["Date", "Description", "Amount"],
                       [("JOHN EXAMPLE",
                         [("2025-05-02", "HARBOUR BOOKS", -44.90),
                          ("2025-05-07", ["HOTEL EXAMPLE", "NEW YORK"], -412.00)]),
                        ("ANNE EXAMPLE",
                         [("2025-05-12", "FUEL STATION", -61.25),
                          ("2025-05-18", "PAYMENT RECEIVED THANK YOU", 600.00)])],
                       -600.00, grouped(","), date_of("m/d/y"), "New balance")


def holderbare_german(path):
    return holder_card(path, "BEISPIEL KARTENBANK", ["Kreditkartenabrechnung",
                                                     "Abrechnungszeitraum 01.08.2025 - 31.08.2025",
                                                     "Saldo Vormonat 520,00"],
                       ["Datum", "Verwendungszweck", "Betrag"],
                       [("MAX BEISPIEL",
                         [("2025-08-02", "Buchhandlung am Dom", -23.90),
                          ("2025-08-06", ["Hotel Seeblick", "Konstanz"], -312.40),
                          ("2025-08-11", "Zahlung danke", 520.00)]),
                        ("ERIKA BEISPIEL",
                         [("2025-08-14", "Tankstelle Ost", -61.10),
                          ("2025-08-21", "Apotheke am Markt", -14.35)])],
                       -520.00, grouped("."), date_of("d.m.y"), "Neuer Saldo")


def holderbare_spanish(path):
    return holder_card(path, "BANCO EJEMPLO TARJETAS", ["Liquidación de tarjeta de crédito",
                                                        "Periodo 01/10/2025 - 31/10/2025", "Saldo anterior 720,00"],
                       ["Fecha", "Concepto", "Importe"],
                       [("ANA EJEMPLO GARCIA",
                         [("2025-10-02", "Restaurante El Faro", -52.30),
                          ("2025-10-09", ["Hotel Miramar", "SAN SEBASTIAN"], -345.60)]),
                        ("LUIS EJEMPLO GARCIA",
                         [("2025-10-14", "Gasolinera Norte", -44.10),
                          ("2025-10-20", "Abono recibido", 720.00)])],
                       -720.00, grouped("."), date_of("d/m/y"), "Saldo pendiente")


# Bills whose rows print a city of two words in capitals right over the next dated row, a
# line of the shape of a bare holder's name that shares no word with the first holder's:
# it stays the row's memo, and the second holder, of the first's family name, starts a block.
def holderbare_english_city(path):
    return holder_card(path, "EXAMPLE CARD SERVICES", ["Credit Card Statement",
                                                       "Statement period 06/01/2025 to 06/30/2025",
                                                       "Previous balance 350.00"],
                       ["Date", "Description", "Amount"],
                       [("PETER SAMPLE",
                         [("2025-06-03", ["GRAND HOTEL", "SAN DIEGO"], -512.80),
                          ("2025-06-09", "CITY PARKING", -14.00)]),
                        ("MARY SAMPLE",
                         [("2025-06-15", ["MOTEL EXAMPLE", "LAS VEGAS"], -98.40),
                          ("2025-06-21", "PAYMENT RECEIVED THANK YOU", 350.00)])],
                       -350.00, grouped(","), date_of("m/d/y"), "New balance")


def holderbare_italian(path):
    return holder_card(path, "BANCA ESEMPIO CARTE", ["Estratto conto carta di credito",
                                                     "Periodo dal 01/07/2025 al 31/07/2025",
                                                     "Saldo precedente 280,00"],
                       ["Data", "Descrizione", "Importo"],
                       [("MARIO ROSSI",
                         [("2025-07-02", ["Albergo Miramare", "SAN REMO"], -236.50),
                          ("2025-07-08", "Libreria Centrale", -31.20)]),
                        ("ANNA ROSSI",
                         [("2025-07-12", "Farmacia Comunale", -18.90),
                          ("2025-07-19", "Pagamento ricevuto", 280.00)])],
                       -280.00, grouped("."), date_of("d/m/y"), "Nuovo saldo")


EVERY = [("grouped-" + c + "-" + n, m) for c, variants in [
    ("spaced", [("french-operation", spaced_french_operation), ("french-valeur", spaced_french_valeur),
                ("french-narrow", spaced_french_narrow), ("polish", spaced_polish), ("russian", spaced_russian),
                ("ukrainian", spaced_ukrainian), ("portuguese", spaced_portuguese),
                ("canadian-french", spaced_canadian_french), ("canadian", spaced_canadian)]),
    ("holderline", [("french", holderline_french), ("french-card", holderline_french_card),
                    ("german", holderline_german), ("english", holderline_english),
                    ("spanish", holderline_spanish)]),
    ("holderbare", [("french", holderbare_french), ("english", holderbare_english),
                    ("german", holderbare_german), ("spanish", holderbare_spanish),
                    ("english-city", holderbare_english_city), ("italian", holderbare_italian)]),
] for n, m in variants]

# Layouts the converter does not read yet, with what it does with them.
NOT_READ = {
    # The second holder's bare name joins the memo of the row above it ("Hotel du Lac ANNECY
    # CLAIRE MARTIN"): it shares no word with the first holder's name, and nothing else the
    # bill prints (no subtotal, no name in its heading) tells it from a city the row above
    # prints on a line of its own; a memo line loses nothing.
    "grouped-holderbare-french",
}
STATEMENTS = [(n, m) for n, m in EVERY if n not in NOT_READ]
PENDING = [(n, m) for n, m in EVERY if n in NOT_READ]

if __name__ == "__main__":
    main(STATEMENTS, pending=PENDING)
