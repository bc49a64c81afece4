#!/usr/bin/python3
"""Writes the bank layouts of banklayouts_test.cpp: statements in the shapes real banks
export (their column titles, separators, number and date styles), with made-up names and
numbers, and beside each <name>.expected, one line per transaction it must give:
"YYYYMMDD<TAB>amount<TAB>name".

Run it in this folder; the files are committed.
"""

import os

HERE = os.path.dirname(os.path.abspath(__file__))


def write(name, text, expected, encoding="utf-8"):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(text.replace("\n", "\r\n").encode(encoding))
    with open(os.path.join(HERE, name + ".expected"), "w", encoding="utf-8", newline="\n") as f:
        f.write("".join("%s\t%s\t%s\n" % row for row in expected))


# A QIF file whose month-first dates have two-digit years; 8/15/13 proves the order.
write("month-first.qif",
      "!Type:Bank\n"
      "D8/15/13\nT-42.10\nPCorner Bakery\n^\n"
      "D8/12/13\nT1500.00\nPAcme Payroll\n^\n"
      "D3/4/13\nT-19.99\nPBook Nook\n^\n"
      "D3/3/13\nT-5.25\nPCity Parking\n^\n",
      [("20130815", "-42.10", "Corner Bakery"), ("20130812", "1500.00", "Acme Payroll"),
       ("20130304", "-19.99", "Book Nook"), ("20130303", "-5.25", "City Parking")])


def german(rows):
    head = '"Buchungstag";"Valutadatum";"Buchungstext";"Verwendungszweck";' \
           '"Beguenstigter/Zahlungspflichtiger";"Betrag";"Waehrung";"Info"\n'
    lines = ''.join('"%s";"%s";"%s";"%s";"%s";"%s";"EUR";"Umsatz gebucht"\n' % r for r in rows)
    return head + lines


GERMAN = [("28.03.18", "28.03.18", "LASTSCHRIFT", "Miete Maerz", "Hausverwaltung Nord", "-650,00"),
          ("03.04.18", "03.04.18", "GUTSCHRIFT", "Gehalt", "Beispiel GmbH", "2.150,00"),
          ("29.03.18", "29.03.18", "KARTENZAHLUNG", "Einkauf", "Markt am Eck", "-23,45")]
write("two-digit-years.csv", german(GERMAN),
      [("20180328", "-650.00", "Hausverwaltung Nord"), ("20180403", "2150.00", "Beispiel GmbH"),
       ("20180329", "-23.45", "Markt am Eck")])

long_rows = []
long_expected = []
for i in range(17):
    day = [28, 29, 30, 31, 1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 16, 17][i]
    month = 3 if i < 4 else 4
    amount = (i + 1) * 3.5 if i % 3 else -(i + 1) * 11.25
    text = ("%.2f" % amount).replace(".", ",")
    date = "%02d.%02d.18" % (day, month)
    long_rows.append((date, date, "UMSATZ", "Posten %d" % (i + 1), "Partner %d" % (i + 1), text))
    long_expected.append(("2018%02d%02d" % (month, day), "%.2f" % amount, "Partner %d" % (i + 1)))
write("two-digit-years-17.csv", german(long_rows), long_expected)

# Dutch export: unsigned amounts with a decimal comma, signed by a C/D column.
write("creditdebet.csv",
      '"Rekeningnummer","Transactiedatum","Valutacode","CreditDebet","Bedrag","Tegenrekeningnummer",'
      '"Valutadatum","Betaalwijze","Omschrijving"\n'
      '"NL00BANK0123456789","02-01-2019","EUR","D","827,75","NL11BANK0987654321",'
      '"02-01-2019","Overschrijving","Verhuur Oost BV"\n'
      '"NL00BANK0123456789","13-01-2019","EUR","C","2.400,00","NL22BANK0192837465",'
      '"13-01-2019","Overschrijving","Werkgever NV"\n'
      '"NL00BANK0123456789","15-01-2019","EUR","D","14,30","","15-01-2019",'
      '"Betaalautomaat","Bakkerij Zon"\n',
      [("20190102", "-827.75", "Verhuur Oost BV"), ("20190113", "2400.00", "Werkgever NV"),
       ("20190115", "-14.30", "Bakkerij Zon")])

# Lithuanian export: D (debetas) and K (kreditas) beside unsigned amounts.
write("dk-marker.csv",
      '"Data","Gavėjas","Paaiškinimai","Suma","Valiuta","D/K","Įrašo Nr."\n'
      '"2019-02-01","UAB Pavyzdys","Prekės","45.60","EUR","D","2019020100001"\n'
      '"2019-02-04","Jonas Jonaitis","Atlyginimas","1200.00","EUR","K","2019020400002"\n'
      '"2019-02-06","Kavinė Rytas","Pusryčiai","8.90","EUR","D","2019020600003"\n',
      [("20190201", "-45.60", "UAB Pavyzdys"), ("20190204", "1200.00", "Jonas Jonaitis"),
       ("20190206", "-8.90", "Kavinė Rytas")])

TYPED = ('"Date","Description","Original Description","Amount","Transaction Type","Category","Labels","Notes"\n'
         '"6/12/2015","Grocer Plaza","GROCER PLAZA 0042","61.20","debit","Groceries","",""\n'
         '"6/13/2015","Acme Payroll","ACME PAYROLL DEP","2000.00","credit","Paycheck","",""\n'
         '"6/14/2015","Fuel Stop","FUEL STOP 77","38.45","debit","Gas","",""\n')
TYPED_EXPECTED = [("20150612", "-61.20", "Grocer Plaza"), ("20150613", "2000.00", "Acme Payroll"),
                  ("20150614", "-38.45", "Fuel Stop")]
write("transaction-type.csv", TYPED, TYPED_EXPECTED)
# The same export with its header repeated as the last line.
write("transaction-type-trailer.csv", TYPED + TYPED.split("\n")[0] + "\n", TYPED_EXPECTED)

# Hungarian export: a Be/Ki (in/out) column beside amounts that carry their own sign.
# Megnevezés names the kind of entry; the counterparty is under Partner neve.
write("be-ki-signed.csv",
      '"Tranzakció dátuma";"Könyvelés dátuma";"Megnevezés";"Be/Ki";"Partner neve";"Kategória";'
      '"Közlemény";"Összeg";"Pénznem"\n'
      '"2019.03.01";"2019.03.01";"Kártyás vásárlás";"Ki";"Példa Kft";"Élelmiszer";"Bolt";"-12 500";"HUF"\n'
      '"2019.03.05";"2019.03.05";"Jóváírás";"Be";"Munkáltató Zrt";"Fizetés";"Bér";"350 000";"HUF"\n'
      '"2019.03.07";"2019.03.07";"Visszatérítés";"Ki";"Webshop Bt";"Egyéb";"Visszaút";"4 990";"HUF"\n',
      [("20190301", "-12500.00", "Példa Kft"), ("20190305", "350000.00", "Munkáltató Zrt"),
       ("20190307", "4990.00", "Webshop Bt")])

# Debit and credit in two columns titled in German, the unused one holding 0,00.
write("soll-haben.csv",
      'Kontonummer;Text;Datum;Währung;Soll;Haben\n'
      '0123456789;Miete April;01.04.2019;EUR;750,00;0,00\n'
      '0123456789;Gehalt April;02.04.2019;EUR;0,00;2.345,67\n'
      '0123456789;Stromabschlag;15.04.2019;EUR;62,00;0,00\n',
      [("20190401", "-750.00", "Miete April"), ("20190402", "2345.67", "Gehalt April"),
       ("20190415", "-62.00", "Stromabschlag")])

# The debit/credit pair titles of the shipped languages, credit first, with amounts whose
# decimals alone do not mark them as money.
PAIRS = [("de", "Buchungstext", "Soll", "Haben"), ("fr", "Libellé", "Débit", "Crédit"),
         ("es", "Concepto", "Cargo", "Abono"), ("it", "Descrizione", "Dare", "Avere"),
         ("pl", "Opis", "Obciążenia", "Uznania"), ("pt", "Descrição", "Débito", "Crédito"),
         ("ru", "Описание", "Расход", "Приход"), ("nl", "Omschrijving", "Af", "Bij")]
for lang, text, debit, credit in PAIRS:
    write("pair-%s.csv" % lang,
          'Datum;%s;%s;%s\n' % (text, credit, debit) +
          '10.05.2019;Laden %s;;19,9\n' % lang +
          '11.05.2019;Lohn %s;1250;\n' % lang +
          '13.05.2019;Tank %s;;45,1\n' % lang,
          [("20190510", "-19.90", "Laden " + lang), ("20190511", "1250.00", "Lohn " + lang),
           ("20190513", "-45.10", "Tank " + lang)])

# The single signed amount titles of the shipped languages, with the same amounts.
SINGLES = [("de", "Betrag"), ("fr", "Montant"), ("es", "Importe"), ("it", "Importo"), ("pl", "Kwota"),
           ("pt", "Valor"), ("ru", "Сумма"), ("nl", "Bedrag"), ("hu", "Összeg"), ("lt", "Suma")]
for lang, title in SINGLES:
    write("amount-%s.csv" % lang,
          'Datum;Beschreibung;%s\n' % title +
          '10.05.2019;Laden %s;-19,9\n' % lang +
          '11.05.2019;Lohn %s;1250\n' % lang +
          '13.05.2019;Tank %s;-45,1\n' % lang,
          [("20190510", "-19.90", "Laden " + lang), ("20190511", "1250.00", "Lohn " + lang),
           ("20190513", "-45.10", "Tank " + lang)])

# Russian card export: the amount in the account's currency is signed (the last column).
write("card-export-ru.csv",
      'Тип карты;Номер карты;Дата совершения операции;Дата обработки операции;Код авторизации;'
      'Тип операции;Город совершения операции;Страна совершения операции;Описание;Валюта операции;'
      'Сумма в валюте операции;Сумма в валюте счета;\n'
      'Visa Classic;4000********0001;14.06.2019;15.06.2019;A1B2C3;Оплата;MOSCOW;RUS;SHOP ONE;RUB;4320,4;-4320,4;\n'
      'Visa Classic;4000********0001;16.06.2019;16.06.2019;;Пополнение;MOSCOW;RUS;TOP UP;RUB;1000;1000;\n'
      'Visa Classic;4000********0001;17.06.2019;18.06.2019;D4E5F6;Оплата;KAZAN;RUS;CAFE TWO;RUB;250,5;-250,5;\n',
      [("20190614", "-4320.40", "SHOP ONE"), ("20190616", "1000.00", "TOP UP"),
       ("20190617", "-250.50", "CAFE TWO")])

# Headerless export of 19 fields: the balance before each entry stands before its amount.
ROWS19 = [("02-01-2019", "NL01BANK0000000001", "NL02BANK0000000002", "Verhuur Oost Beheer BV", "1500.00", "-827.75",
           "8810", "'Huur januari'"),
          ("13-01-2019", "NL01BANK0000000001", "NL03BANK0000000003", "Werkgever Nederland NV", "672.25", "2400.00",
           "8820", "'Salaris januari'"),
          ("15-01-2019", "NL01BANK0000000001", "", "Bakkerij De Gouden Zon", "3072.25", "-14.30", "8830", "'Pinbetaling'"),
          ("17-01-2019", "NL01BANK0000000001", "NL04BANK0000000004", "Energie Noord Levering", "3057.95", "-96.00",
           "8840", "'Termijn'")]
write("balance-before.csv",
      "".join("%s,%s,%s,%s,,,,EUR,%s,EUR,%s,%s,%s,%s,IDB,%s,,%s,1\n" %
              (d, own, other, name, bal, amt, d, d, code, "0000%s" % code, memo)
              for d, own, other, name, bal, amt, code, memo in ROWS19),
      [("20190102", "-827.75", "Verhuur Oost Beheer BV"), ("20190113", "2400.00", "Werkgever Nederland NV"),
       ("20190115", "-14.30", "Bakkerij De Gouden Zon"), ("20190117", "-96.00", "Energie Noord Levering")])
