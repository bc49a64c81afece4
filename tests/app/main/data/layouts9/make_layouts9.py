#!/usr/bin/python3
"""Makes the statement exports of banklayouts9_test.cpp: synthetic names and numbers in the
shapes banks of the program's ten languages (en, en-CA, de, es, fr, it, pl, pt, ru, uk) write
them, in classes the earlier fixture folders left unread or never showed:

- delimited files of one block per account: a heading line naming the account's number
  ("Konto 0532013000", "Account: 12345678", "Cuenta;ES91 ...", "Numéro de compte : ..."), then
  the block's header and rows, then the next account's heading;
- amounts with the side marks of Polish, Russian and Ukrainian books after them, glued on or
  after a blank ("850,00Wn", "12,50 Ma", "1 234,50 Дт", "12,50Кт");
- card exports with a column of the transaction's type ("Purchase", "Payment", "Achat",
  "Zahlung", "Compra"), their amounts signed or all written without a sign;
- amounts grouped by thousands with a narrow no-break space or a thin space ("2 345,67").

Each class has several files. Every file is marked "working" or "held" in expected.json before
any reader ran on it: the readers are mended from the working files' failures only, the held
files kept aside to score the mending. Run from anywhere with /usr/bin/python3. Besides the
files it writes expected.json: each file's transactions ("YYYYMMDD", signed amount, payee),
the account kind ofxparse reads back (1 bank, 2 credit card) and the closing balance where
the file states one; a file of several accounts lists, under "accounts", each account's id
and transactions in the order the file first names them.
"""

import functools
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "layouts7"))

import fixturefiles  # noqa: E402
from make_layouts7 import (  # noqa: E402
    COMMA, DOTS, ISO, MONTH_FIRST, NAMES, POINT, SLASHES, SPACE_COMMA, T3, T3_BAL, rows3)

write = functools.partial(fixturefiles.write, folder=HERE)
lines = fixturefiles.quoted_lines

EXPECTED = {}


def expect(name, half, rows, balance="", kind="1", accounts=None):
    entry = {"rows": [list(r) for r in rows], "balance": balance, "kind": kind, "half": half}
    if accounts:
        # An account given with a third item states its own closing balance.
        entry["accounts"] = [dict({"id": a[0], "rows": [list(r) for r in a[1]]},
                                  **({"balance": a[2]} if len(a) > 2 else {})) for a in accounts]
    EXPECTED[name] = entry


statement_id = fixturefiles.statement_id


# --------------------------------------------------------------------------- one block per account

# The first account's two rows, the second's two, with their balances from 1000.00 and 100.00.
FIRST = T3[:2]
SECOND = [T3[2], ("20240120", "-3.00", "Bank Fee")]
FIRST_BAL = "3333.17"
SECOND_BAL = "-1137.50"


def blocks(headings, header, first_rows, second_rows, sep=";", closing=None):
    """Two blocks, each a heading line (a list of fields), the header and the rows, a blank
    line after the first; closing(n) gives a closing-balance line under block n."""
    out = []
    for n, (heading, rows) in enumerate(zip(headings, [first_rows, second_rows])):
        if n:
            out.append([])
        out.append(heading)
        out.append(header)
        out.extend(rows)
        if closing:
            out.append(closing(n))
    return lines(out, sep)


def block_rows(dates, amounts, names):
    return [[d, n, a] for d, n, a in zip(dates, names, amounts)]


DE_FIRST = block_rows(DOTS[:2], COMMA[:2], NAMES[:2])
DE_SECOND = block_rows([DOTS[2], "20.01.2024"], [COMMA[2], "-3,00"], [NAMES[2], "Bank Fee"])

write("blocks-konto-de.csv", blocks([["Konto 0532013000"], ["Konto 0532013018"]],
                                    ["Buchungstag", "Verwendungszweck", "Betrag"], DE_FIRST, DE_SECOND))
expect("blocks-konto-de.csv", "working", FIRST + SECOND,
       accounts=[("0532013000", FIRST), ("0532013018", SECOND)])

write("blocks-account-en.csv", blocks(
    [["Account: 12345678"], ["Account: 87654321"]], ["Date", "Description", "Amount"],
    block_rows(MONTH_FIRST[:2], POINT[:2], NAMES[:2]),
    block_rows([MONTH_FIRST[2], "01/20/2024"], [POINT[2], "-3.00"], [NAMES[2], "Bank Fee"]), sep=","))
expect("blocks-account-en.csv", "working", FIRST + SECOND,
       accounts=[("12345678", FIRST), ("87654321", SECOND)])

ES = ["ES91 2100 0418 4502 0005 1332", "ES79 2100 0813 6101 2345 6789"]
write("blocks-cuenta-es.csv", blocks(
    [["Cuenta", ES[0], ""], ["Cuenta", ES[1], ""]], ["Fecha", "Concepto", "Importe"],
    block_rows(SLASHES[:2], COMMA[:2], NAMES[:2]),
    block_rows([SLASHES[2], "20/01/2024"], [COMMA[2], "-3,00"], [NAMES[2], "Bank Fee"])))
expect("blocks-cuenta-es.csv", "held", FIRST + SECOND,
       accounts=[(statement_id(ES[0]), FIRST), (statement_id(ES[1]), SECOND)])

PL = ["61 1090 1014 0000 0712 1981 2874", "27 1140 2004 0000 3002 0135 5387"]
write("blocks-rachunek-pl.csv", blocks(
    [["Rachunek: " + PL[0]], ["Rachunek: " + PL[1]]], ["Data operacji", "Opis operacji", "Kwota"],
    block_rows(ISO[:2], SPACE_COMMA[:2], NAMES[:2]),
    block_rows([ISO[2], "2024-01-20"], [SPACE_COMMA[2], "-3,00"], [NAMES[2], "Bank Fee"]),
    closing=lambda n: ["Saldo końcowe", "", ["3 333,17", "-1 137,50"][n]]))
expect("blocks-rachunek-pl.csv", "working", FIRST + SECOND,
       accounts=[(statement_id(PL[0]), FIRST, FIRST_BAL), (statement_id(PL[1]), SECOND, SECOND_BAL)])

write("blocks-schet-ru.csv", blocks(
    [["Счёт 40817810099910004312"], ["Счёт 40817810099910004399"]], ["Дата", "Описание", "Сумма"],
    block_rows(DOTS[:2], SPACE_COMMA[:2], NAMES[:2]),
    block_rows([DOTS[2], "20.01.2024"], [SPACE_COMMA[2], "-3,00"], [NAMES[2], "Bank Fee"])))
expect("blocks-schet-ru.csv", "held", FIRST + SECOND,
       accounts=[("40817810099910004312", FIRST), ("40817810099910004399", SECOND)])

write("blocks-compte-fr.csv", blocks(
    [["Numéro de compte : 12345678901"], ["Numéro de compte : 10987654321"]], ["Date", "Libellé", "Montant"],
    block_rows(SLASHES[:2], SPACE_COMMA[:2], NAMES[:2]),
    block_rows([SLASHES[2], "20/01/2024"], [SPACE_COMMA[2], "-3,00"], [NAMES[2], "Bank Fee"]),
    closing=lambda n: ["Solde final", "", ["3 333,17", "-1 137,50"][n]]))
expect("blocks-compte-fr.csv", "held", FIRST + SECOND,
       accounts=[("12345678901", FIRST, FIRST_BAL), ("10987654321", SECOND, SECOND_BAL)])

IT = ["IT60X0542811101000000123456", "IT02L1234512345123456789012"]
write("blocks-conto-it.csv", blocks(
    [["Conto " + IT[0]], ["Conto " + IT[1]]], ["Data", "Descrizione", "Importo"],
    block_rows(SLASHES[:2], COMMA[:2], NAMES[:2]),
    block_rows([SLASHES[2], "20/01/2024"], [COMMA[2], "-3,00"], [NAMES[2], "Bank Fee"])))
expect("blocks-conto-it.csv", "working", FIRST + SECOND,
       accounts=[(statement_id(IT[0]), FIRST), (statement_id(IT[1]), SECOND)])

UA = ["UA213223130000026007233566001", "UA903052992990004149123456789"]
write("blocks-rakhunok-uk.csv", blocks(
    [["Рахунок", UA[0]], ["Рахунок", UA[1]]], ["Дата", "Призначення платежу", "Сума"],
    block_rows(DOTS[:2], SPACE_COMMA[:2], NAMES[:2]),
    block_rows([DOTS[2], "20.01.2024"], [SPACE_COMMA[2], "-3,00"], [NAMES[2], "Bank Fee"])))
expect("blocks-rakhunok-uk.csv", "held", FIRST + SECOND,
       accounts=[(statement_id(UA[0]), FIRST), (statement_id(UA[1]), SECOND)])

# --------------------------------------------------------------------------- side marks after the amount

write("sidemarks-glued-pl.csv", lines(
    [["Data operacji", "Opis", "Kwota"]] + rows3(ISO, ["12,50Wn", "2 345,67Ma", "1 234,50Wn"])))
expect("sidemarks-glued-pl.csv", "working", T3)

write("sidemarks-blank-pl.csv", lines(
    [["Data", "Opis operacji", "Kwota"]] + rows3(DOTS, ["12,50 Wn", "2.345,67 Ma", "1.234,50 Wn"])))
expect("sidemarks-blank-pl.csv", "held", T3)

write("sidemarks-lower-tab-pl.txt", lines(
    [["Data księgowania", "Tytuł", "Kwota"]] + rows3(ISO, ["12,50 wn", "2345,67 ma", "1234,50 wn"]), sep="\t"))
expect("sidemarks-lower-tab-pl.txt", "working", T3)

write("sidemarks-currency-pl.csv", lines(
    [["Data", "Opis", "Kwota"]] + rows3(DOTS, ["12,50 PLN Wn", "2 345,67 PLN Ma", "1 234,50 PLN Wn"])))
expect("sidemarks-currency-pl.csv", "held", T3)

write("sidemarks-dtkt-ru.csv", lines(
    [["Дата", "Описание", "Сумма"]] + rows3(DOTS, ["12,50 Дт", "2 345,67 Кт", "1 234,50 Дт"])))
expect("sidemarks-dtkt-ru.csv", "working", T3)

write("sidemarks-dtkt-glued-uk.csv", lines(
    [["Дата", "Призначення платежу", "Сума"]] + rows3(DOTS, ["12,50Дт", "2 345,67Кт", "1 234,50Дт"])))
expect("sidemarks-dtkt-glued-uk.csv", "held", T3)

# --------------------------------------------------------------------------- card exports with a type column

CARD = [("20240115", "-12.50", "Corner Shop"),
        ("20240119", "250.00", "Payment Thank You"),
        ("20240131", "-54.30", "Hotel Example")]
CARD_NAMES = [c[2] for c in CARD]


def typed(dates, types, amounts):
    return [[d, n, t, a] for d, n, t, a in zip(dates, CARD_NAMES, types, amounts)]


write("card-type-signed-en.csv", lines(
    [["Transaction Date", "Description", "Type", "Amount"]]
    + typed(MONTH_FIRST, ["Purchase", "Payment", "Purchase"], ["-12.50", "250.00", "-54.30"]), sep=","))
expect("card-type-signed-en.csv", "working", CARD)

write("card-type-signed-fr.csv", lines(
    [["Date", "Libellé", "Type", "Montant"]]
    + typed(SLASHES, ["Achat", "Paiement", "Achat"], ["-12,50", "250,00", "-54,30"])))
expect("card-type-signed-fr.csv", "held", CARD)

write("card-type-signed-de.csv", lines(
    [["Datum", "Beschreibung", "Umsatzart", "Betrag"]]
    + typed(DOTS, ["Kauf", "Zahlung", "Kauf"], ["-12,50", "250,00", "-54,30"])))
expect("card-type-signed-de.csv", "working", CARD)

write("card-type-unsigned-en.csv", lines(
    [["Date", "Description", "Transaction Type", "Amount"]]
    + typed(MONTH_FIRST, ["Purchase", "Payment", "Purchase"], ["12.50", "250.00", "54.30"]), sep=","))
expect("card-type-unsigned-en.csv", "working", CARD)

write("card-type-unsigned-de.csv", lines(
    [["Belegdatum", "Beschreibung", "Umsatzart", "Betrag"]]
    + typed(DOTS, ["Kauf", "Zahlung", "Kauf"], ["12,50", "250,00", "54,30"])))
expect("card-type-unsigned-de.csv", "held", CARD)

write("card-type-unsigned-es.csv", lines(
    [["Fecha", "Concepto", "Tipo", "Importe"]]
    + typed(SLASHES, ["Compra", "Pago", "Compra"], ["12,50", "250,00", "54,30"])))
expect("card-type-unsigned-es.csv", "held", CARD)

# --------------------------------------------------------------------------- narrow and thin group spaces

NARROW = "\u202f"
THIN = "\u2009"


def grouped(space):
    return ["-12,50", "2%s345,67" % space, "-1%s234,50" % space]


write("narrow-space-fr.csv", lines([["Date", "Libellé", "Montant"]] + rows3(SLASHES, grouped(NARROW))))
expect("narrow-space-fr.csv", "working", T3)

write("narrow-space-uk.csv", lines([["Дата операції", "Опис", "Сума"]] + rows3(DOTS, grouped(NARROW))))
expect("narrow-space-uk.csv", "held", T3)

write("narrow-space-ru.csv", lines(
    [["Дата", "Описание", "Сумма", "Остаток"]]
    + [r + [b] for r, b in zip(rows3(DOTS, grouped(NARROW)), ["987,50", "3%s333,17" % NARROW, "2%s098,67" % NARROW])]))
expect("narrow-space-ru.csv", "working", T3, balance=T3_BAL)

write("thin-space-pl.csv", lines([["Data", "Opis", "Kwota"]] + rows3(ISO, grouped(THIN))))
expect("thin-space-pl.csv", "held", T3)

write("narrow-space-pt.csv", lines([["Data", "Descrição", "Valor"]] + rows3(SLASHES, grouped(NARROW))))
expect("narrow-space-pt.csv", "held", T3)

with open(os.path.join(HERE, "expected.json"), "w", encoding="utf-8") as f:
    json.dump(EXPECTED, f, ensure_ascii=False, indent=1, sort_keys=True)
    f.write("\n")
