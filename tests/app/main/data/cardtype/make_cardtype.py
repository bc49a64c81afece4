#!/usr/bin/env python3
"""Writes bank account exports that name cards without being card statements: a card
column filled only on the card's purchases, and a column of the debit card's number. Every
name and number is made up. Run from anywhere: python3 tests/app/main/data/cardtype/make_cardtype.py"""

import os

HERE = os.path.dirname(os.path.abspath(__file__))


def write(name, lines):
    with open(os.path.join(HERE, name), "w", encoding="utf-8", newline="") as f:
        f.write("".join(line + "\r\n" for line in lines))


write("card-column-on-purchases.csv", [
    "Date,Card No.,Description,Amount",
    "03/01/2025,4321,CORNER COFFEE,-4.50",
    "03/02/2025,,PAYROLL ACME,1500.00",
    "03/03/2025,,TRANSFER TO SAVINGS,-200.00",
])
write("debit-card-number.csv", [
    "Date,Debit Card No.,Description,Amount",
    "03/01/2025,4321,CORNER COFFEE,-4.50",
    "03/02/2025,4321,BOOK NOOK,-12.00",
])
