#!/usr/bin/python3
"""Makes the fixtures of comma-separated statements whose amounts are written with comma
digit groups and without quotes ("2,345.67"), so that each such amount splits into fields.
Each fixture NAME.csv comes with NAME.expected: one line a data row, in the file's order,
holding the amount the row must give (and its balance where the layout has one), or
"unreadable" where the row's pieces fit its columns in no one way."""

FIXTURES = {
    # One signed amount column: one, two and three groups, negative, bracketed, no decimals.
    "signed-en": (
        "Date,Description,Amount",
        [
            ("01/02/2024,Coffee,-3.50", "-3.50"),
            ("01/03/2024,Salary,2,345.67", "2345.67"),
            ("01/04/2024,House,-1,234,567.89", "-1234567.89"),
            ("01/05/2024,Car,(12,000.00)", "-12000.00"),
            ("01/06/2024,Bonus,1,000", "1000.00"),
            ("01/07/2024,Tea,12.50", "12.50"),
        ],
    ),
    # Debit and credit columns: the empty column beside the amount stays empty; a row whose
    # pieces fit its columns in more than one way is no amount to guess.
    "debitcredit-en": (
        "Date,Description,Debit,Credit",
        [
            ("01/02/2024,Rent,1,250.00,", "-1250.00"),
            ("01/03/2024,Salary,,3,100.00", "3100.00"),
            ("01/04/2024,Fee,4.00,", "-4.00"),
            ("01/05/2024,Transfer,,12,345,678.00", "12345678.00"),
            ("01/06/2024,Shop, 2,345.67,", "unreadable"),
            ("01/07/2024,Refund,,75.25", "75.25"),
        ],
    ),
    # A balance column after the amount: either or both may be split.
    "balance-en": (
        "Date,Description,Amount,Balance",
        [
            ("01/02/2024,Opening deposit,10,000.00,10,000.00", "10000.00 10000.00"),
            ("01/03/2024,Coffee,-3.50,9,996.50", "-3.50 9996.50"),
            ("01/04/2024,Rent,-2,345.67,7,650.83", "-2345.67 7650.83"),
            ("01/05/2024,Tea,-0.83,7,650.00", "-0.83 7650.00"),
            # Empty fields after the last column that the header does not have.
            ("01/06/2024,Fee,-5.00,7,645.00,,", "-5.00 7645.00"),
            ("01/07/2024,Cake,-1,000.00,6,645.00,", "-1000.00 6645.00"),
        ],
    ),
    # Titles of other languages, dates day first, a trailing empty field on every row.
    "balance-fr": (
        "Date,Libellé,Montant,Solde,",
        [
            ("15/02/2024,Virement,1,200.00,5,200.00,", "1200.00 5200.00"),
            ("16/02/2024,Loyer,-950.00,4,250.00,", "-950.00 4250.00"),
            ("17/02/2024,Courses,-42.10,4,207.90,", "-42.10 4207.90"),
        ],
    ),
    "signed-es": (
        "Fecha,Concepto,Importe",
        [
            ("15/03/2024,Nómina,2,100.00", "2100.00"),
            ("16/03/2024,Alquiler,-1,050.00", "-1050.00"),
            ("17/03/2024,Café,-2.40", "-2.40"),
        ],
    ),
    # A description holding a comma beside a split amount: "Shop, 2" and 345.67, or "Shop"
    # and 2,345.67? Quoted fields are whole and read as written.
    "textcomma-en": (
        "Date,Description,Amount,Balance",
        [
            ('01/02/2024,"Shop, Inc",-2,345.67,7,654.33', "-2345.67 7654.33"),
            ("01/03/2024,Shop, 2,345.67,8,000.00", "unreadable"),
            ('01/04/2024,"Deli, Main St","-12.00","7,988.00"', "-12.00 7988.00"),
        ],
    ),
}


def main():
    for name, (header, rows) in FIXTURES.items():
        with open(name + ".csv", "w", encoding="utf-8", newline="") as f:
            f.write(header + "\r\n")
            for line, _ in rows:
                f.write(line + "\r\n")
        with open(name + ".expected", "w", encoding="utf-8", newline="") as f:
            for _, expected in rows:
                f.write(expected + "\n")


if __name__ == "__main__":
    main()
