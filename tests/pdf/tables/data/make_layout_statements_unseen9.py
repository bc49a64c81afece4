#!/usr/bin/python3
"""Makes statements of seven classes of layouts no other script prints, several variants each:

  dayhead     rows grouped under date headings: the date on a line of its own ("Montag,
              3. März 2025", "03/03/2025"), the rows under it printed without a date
  weekday     the date column's dates printed with the day of the week before them ("Mo
              03.03.2025", "Mon 03/03/2025", "lun. 03/03/2025", "Пн 03.03.2025")
  newest      the newest row first: the rows printed from the period's end back to its start,
              each with the balance after it
  category    a column of the bank's category of each row ("Kategorie", "Category",
              "Catégorie", "Categoría") between the text and the money
  pmcol       an unsigned amount beside a column of its own holding "+" or "-"
  daybal      several rows a day, the running balance printed only on each day's last row
  leftamount  the amounts set from their column's left edge under a title set there too, or
              centred under it, so that their right ends are ragged

Each class holds variants in the program's languages and in Dutch, Norwegian and Finnish.
The variants are split in two halves by a fixed rule, set before the converter read any of
them: inside a class the first, third, fifth ... variant is the "work" half, whose failures
were mended, the others the "held" half, whose reading is only measured.

Run with Debian's interpreter (it has reportlab and needs fonts-dejavu-core and uconv):
    /usr/bin/python3 make_layout_statements_unseen9.py [folder [NAME ...]]
    /usr/bin/python3 make_layout_statements_unseen9.py --pending folder [NAME ...]
    /usr/bin/python3 make_layout_statements_unseen9.py --list work|held
The .expected files have the format of make_layout_statements.py.
"""
import datetime
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_statements as ms  # noqa: E402
from layout_fixtures import document, main, running  # noqa: E402
from make_layout_statements_unseen2 import LOCALE, date_of, money_of  # noqa: E402

# The payee names the converter's clean-up makes of these memos (numbers are left out of a
# name).
ms.NAMES.update({"Rema 1000 Sentrum": "Rema Sentrum"})

# What each language's bank prints: its name, the heading's statement name, period and
# opening balance wordings, the closing line, the column titles by role, the shape of its
# dates, the amounts' locale, the days of the week and months, and the rows' texts (the
# last one the income).
LANGS = {
    "en": dict(bank="EXAMPLE NATIONAL BANK", name="Checking account statement", period="Statement period %s - %s",
               opening="Beginning balance", closing="Ending balance", date="m/d/y", money="en",
               titles=dict(d="Date", t="Description", a="Amount", o="Withdrawals", i="Deposits", b="Balance",
                           g="Category"),
               days="Monday Tuesday Wednesday Thursday Friday Saturday Sunday",
               months="January February March April May June July August September October November December",
               long="{W}, {M} {e}, {y}",
               texts=[("GREEN GROCERS", "Groceries"), ("CITY WATER BOARD", "Utilities"), ("CORNER CAFE", "Eating out"),
                      ("FUEL STATION", "Transport"), ("HARBOUR BOOKS", "Shopping"),
                      ("PAYROLL EXAMPLE CORP", "Income")]),
    "de": dict(bank="BEISPIELBANK", name="Kontoauszug", period="Zeitraum %s - %s", opening="Alter Kontostand",
               closing="Neuer Kontostand", date="d.m.y", money="de",
               titles=dict(d="Datum", t="Buchungstext", a="Betrag", o="Soll", i="Haben", b="Saldo", g="Kategorie"),
               days="Montag Dienstag Mittwoch Donnerstag Freitag Samstag Sonntag",
               months="Januar Februar März April Mai Juni Juli August September Oktober November Dezember",
               long="{W}, {e}. {M} {y}",
               texts=[("Kartenzahlung Edeka", "Lebensmittel"), ("Lastschrift Stadtwerke", "Wohnen"),
                      ("Geldautomat Marktplatz", "Bargeld"), ("Kartenzahlung Buchhandlung", "Freizeit"),
                      ("Lastschrift Versicherung", "Versicherungen"), ("Gehalt Beispiel GmbH", "Einkommen")]),
    "fr": dict(bank="BANQUE EXEMPLE", name="Relevé de compte", period="Du %s au %s", opening="Solde précédent",
               closing="Nouveau solde", date="d/m/y", money="fr",
               titles=dict(d="Date", t="Libellé", a="Montant", o="Débit", i="Crédit", b="Solde", g="Catégorie"),
               days="lundi mardi mercredi jeudi vendredi samedi dimanche",
               months="janvier février mars avril mai juin juillet août septembre octobre novembre décembre",
               long="{W} {e} {M} {y}",
               texts=[("Carte Monoprix", "Alimentation"), ("Prélèvement EDF", "Logement"), ("Retrait DAB", "Retraits"),
                      ("Carte Boulangerie", "Alimentation"), ("Prélèvement Orange", "Télécoms"),
                      ("Virement Salaire", "Revenus")]),
    "es": dict(bank="BANCO EJEMPLO", name="Extracto de cuenta", period="Periodo %s - %s", opening="Saldo anterior",
               closing="Saldo final", date="d/m/y", money="es",
               titles=dict(d="Fecha", t="Concepto", a="Importe", o="Cargo", i="Abono", b="Saldo", g="Categoría"),
               days="lunes martes miércoles jueves viernes sábado domingo",
               months="enero febrero marzo abril mayo junio julio agosto septiembre octubre noviembre diciembre",
               long="{W}, {e} de {M} de {y}",
               texts=[("Compra Mercadona", "Alimentación"), ("Recibo Endesa", "Hogar"), ("Cajero automático", "Efectivo"),
                      ("Farmacia Central", "Salud"), ("Recibo Movistar", "Teléfono"), ("Nómina Ejemplo SA", "Ingresos")]),
    "it": dict(bank="BANCA ESEMPIO", name="Estratto conto", period="Periodo dal %s al %s", opening="Saldo iniziale",
               closing="Saldo finale", date="d/m/y", money="it",
               titles=dict(d="Data", t="Descrizione", a="Importo", o="Uscite", i="Entrate", b="Saldo", g="Categoria"),
               days="lunedì martedì mercoledì giovedì venerdì sabato domenica",
               months="gennaio febbraio marzo aprile maggio giugno luglio agosto settembre ottobre novembre dicembre",
               long="{W} {e} {M} {y}",
               texts=[("Pagamento Esselunga", "Spesa"), ("Addebito Enel Energia", "Casa"), ("Prelievo Bancomat", "Contanti"),
                      ("Pagamento Farmacia", "Salute"), ("Addebito Telecom", "Telefono"), ("Stipendio Esempio Spa", "Entrate")]),
    "pl": dict(bank="BANK PRZYKŁADOWY", name="Wyciąg z rachunku", period="Okres %s - %s", opening="Saldo początkowe",
               closing="Saldo końcowe", date="d.m.y", money="pl",
               titles=dict(d="Data", t="Opis operacji", a="Kwota", o="Obciążenia", i="Uznania", b="Saldo",
                           g="Kategoria"),
               days="pon. wt. śr. czw. pt. sob. niedz.", months=None, long=None,
               texts=[("Sklep Spożywczy Lipa", "Jedzenie"), ("Tauron Sprzedaż", "Dom"), ("Stacja Paliw Orlik", "Transport"),
                      ("Apteka Centrum", "Zdrowie"), ("Kino Nowe Horyzonty", "Rozrywka"),
                      ("Wynagrodzenie Północ", "Wpływy")]),
    "pt": dict(bank="BANCO EXEMPLO", name="Extrato de conta à ordem", period="Período de %s a %s",
               opening="Saldo inicial", closing="Saldo final", date="d-m-y", money="pt",
               titles=dict(d="Data", t="Descritivo", a="Montante", o="Débito", i="Crédito", b="Saldo", g="Categoria"),
               days="seg ter qua qui sex sáb dom", months=None, long=None,
               texts=[("Compra Continente", "Supermercado"), ("Pagamento EDP", "Casa"), ("Levantamento ATM", "Numerário"),
                      ("Farmácia Central", "Saúde"), ("Pagamento MEO", "Telecomunicações"),
                      ("Vencimento Exemplo Lda", "Rendimentos")]),
    "ru": dict(bank="БАНК ПРИМЕР", name="Выписка по счёту", period="Период с %s по %s", opening="Входящий остаток",
               closing="Исходящий остаток", date="d.m.y", money="ru",
               titles=dict(d="Дата", t="Описание операции", a="Сумма", o="Расход", i="Приход", b="Остаток",
                           g="Категория"),
               days="Пн Вт Ср Чт Пт Сб Вс", months=None, long=None,
               texts=[("Магазин Ромашка", "Продукты"), ("Аптека Здоровье", "Здоровье"), ("Кафе Уют", "Кафе"),
                      ("Книжный магазин", "Покупки"), ("Мобильная связь", "Связь"), ("Заработная плата", "Доходы")]),
    "uk": dict(bank="БАНК ПРИКЛАД", name="Виписка за рахунком", period="Період з %s по %s", opening="Вхідний залишок",
               closing="Вихідний залишок", date="d.m.y", money="uk",
               titles=dict(d="Дата", t="Деталі операції", a="Сума", o="Видаток", i="Надходження", b="Залишок",
                           g="Категорія"),
               days="Пн Вт Ср Чт Пт Сб Нд", months=None, long=None,
               texts=[("Супермаркет Сільпо", "Продукти"), ("Аптека Подорожник", "Здоров'я"), ("Кав'ярня Львівська", "Кафе"),
                      ("Книгарня Є", "Покупки"), ("Київстар", "Зв'язок"), ("Заробітна плата", "Доходи")]),
    "nl": dict(bank="VOORBEELDBANK", name="Rekeningafschrift", period="Periode %s t/m %s", opening="Vorig saldo",
               closing="Nieuw saldo", date="d-m-y", money="de",
               titles=dict(d="Datum", t="Omschrijving", a="Bedrag", o="Af", i="Bij", b="Saldo", g="Categorie"),
               days="ma di wo do vr za zo", months=None, long=None,
               texts=[("Albert Heijn Utrecht", "Boodschappen"), ("Eneco Energie", "Wonen"), ("Geldautomaat Centrum", "Contant"),
                      ("Boekhandel Centrum", "Vrije tijd"), ("Zilveren Kruis", "Zorg"), ("Salaris Voorbeeld BV", "Inkomen")]),
    "no": dict(bank="EKSEMPELBANKEN", name="Kontoutskrift", period="Periode %s - %s", opening="Inngående saldo",
               closing="Utgående saldo", date="d.m.y", money="pl",
               titles=dict(d="Dato", t="Forklaring", a="Beløp", o="Ut av konto", i="Inn på konto", b="Saldo",
                           g="Kategori"),
               days="man tir ons tor fre lør søn", months=None, long=None,
               texts=[("Rema 1000 Sentrum", "Dagligvarer"), ("Hafslund Strøm", "Bolig"), ("Minibank Torget", "Kontanter"),
                      ("Narvesen Jernbanetorget", "Fritid"), ("Telenor Norge", "Telefon"), ("Lønn Eksempel AS", "Inntekt")]),
    "fi": dict(bank="ESIMERKKIPANKKI", name="Tiliote", period="Ajalta %s - %s", opening="Alkusaldo",
               closing="Loppusaldo", date="d.m.y", money="pl",
               titles=dict(d="Päivämäärä", t="Selite", a="Määrä", o="Otto", i="Pano", b="Saldo", g="Luokka"),
               days="ma ti ke to pe la su", months=None, long=None,
               texts=[("K-Market Keskusta", "Ruoka"), ("Helen Sähkö", "Asuminen"), ("Otto automaatti", "Käteinen"),
                      ("Akateeminen Kirjakauppa", "Vapaa-aika"), ("Elisa Oyj", "Puhelin"), ("Palkka Esimerkki Oy", "Tulot")]),
}


def weekday(lang, iso, short=True):
    names = LANGS[lang]["days"].split()
    return names[datetime.date.fromisoformat(iso).weekday()]


def long_date(lang, iso):
    """The date as a heading prints it in words ("Montag, 3. März 2025"); languages without a
    wording print the numeric date after the day of the week."""
    spec = LANGS[lang]
    y, m, d = iso.split("-")
    if not spec["long"]:
        return weekday(lang, iso) + " " + date_of(spec["date"])(iso)
    return spec["long"].format(W=weekday(lang, iso), M=spec["months"].split()[int(m) - 1], e=str(int(d)), y=y)


def rows_of(lang, month, days, seed, year="2025"):
    """Rows on the given days of a month: every fourth row the income, the others spending
    whose amounts vary with seed. A row is (iso date, text, amount, category)."""
    texts = LANGS[lang]["texts"]
    out = []
    for k, day in enumerate(days):
        iso = "%s-%s-%02d" % (year, month, day)
        if k % 4 == 1:
            text, cat = texts[-1]
            amount = round(1500 + seed * 37 % 900 + (seed % 3) * 50, 2)
        else:
            text, cat = texts[(k + seed) % (len(texts) - 1)]
            amount = -round(3 + (k * 31 + seed * 17) % 190 + ((k + seed) % 4) * 0.35 + 0.1 * (k % 3), 2)
        out.append((iso, text, amount, cat))
    return out


def money(lang, sign="lead"):
    return money_of(lang if lang in LOCALE else LANGS[lang]["money"], sign)


# The columns' alignment by role: "d" the date, "t" the text, "g" the category, "s" the sign
# marker, "u" the unsigned amount, "a" the signed amount, "o" and "i" money out and in, "b"
# the running balance.
ALIGN = {"d": "l", "t": "l", "g": "l", "s": "l", "u": "r", "a": "r", "o": "r", "i": "r", "b": "r"}


def table(path, lang, roles, xs, data, opening, newest=False, day_heads=False, day_balance=False,
          align=None, date=None, titles=None, marks=("-", "+"), per_page=None):
    """A statement of one table in lang: roles and xs the columns left to right (the x where a
    column's values start, or end where they are right-aligned). newest prints the rows from
    the last back to the first; day_heads prints each day's date on a line of its own over
    its rows, which hold no date; day_balance leaves the balance of all but a day's last row
    out; align sets a role's alignment ("l", "r" or "c" centred on x) for its title and
    values; date prints a row's date; titles replaces titles by role; marks are the out and
    in markers of the "s" column. per_page rows stand on a page, the titles again over them."""
    spec = LANGS[lang]
    fmt = money(lang)
    unsigned = money(lang, "none")
    date = date or date_of(spec["date"])
    plain = date_of(spec["date"])
    heads = dict(spec["titles"], s="+/-", u=spec["titles"]["a"])
    heads.update(titles or {})
    al = dict(ALIGN, **(align or {}))
    amounts = [r[2] for r in data]
    bals = running(opening, [(None, None, a) for a in amounts])
    first, last = min(r[0] for r in data), max(r[0] for r in data)
    period_start, period_end = first[:8] + "01", last
    order = list(range(len(data)))
    if newest:
        order.reverse()

    def put(p, x, a, text, bold=False):
        if text is None:
            return
        if a == "c":
            p.c.setFont(p.bold if bold else p.font, 9)
            p.c.drawCentredString(x, p.y, text)
        else:
            p.text(x, a, text, bold)

    def header(p):
        for r, x in zip(roles, xs):
            put(p, x, al[r], heads[r], bold=True)
        p.y -= 14

    def draw(p):
        p.line([(60, "l", spec["bank"])], bold=True, pitch=18)
        p.line([(60, "l", spec["name"])])
        p.line([(60, "l", spec["period"] % (plain(period_start), plain(period_end)))])
        p.line([(60, "l", spec["opening"] + " " + fmt(opening))])
        p.skip()
        header(p)
        shown_day, on_page = None, 0
        for n, k in enumerate(order):
            iso, text, a, cat = data[k]
            if per_page and on_page == per_page:
                p.next_page()
                p.line([(60, "l", spec["bank"])], bold=True, pitch=18)
                p.skip()
                header(p)
                on_page, shown_day = 0, None
            on_page += 1
            if day_heads and iso != shown_day:
                if shown_day is not None:
                    p.y -= 4
                p.line([(60, "l", long_date(lang, iso) if day_heads == "long" else plain(iso))], bold=True)
                shown_day = iso
            next_k = order[n + 1] if n + 1 < len(order) else None
            day_end = next_k is None or data[next_k][0] != iso
            # A day's last row is the one whose balance closes the day: printed newest first,
            # the day's first row printed.
            if newest:
                prev_k = order[n - 1] if n else None
                day_end = prev_k is None or data[prev_k][0] != iso
            cell = {"d": date(iso), "t": text, "g": cat, "s": marks[0] if a < 0 else marks[1], "u": unsigned(a),
                    "a": fmt(a), "o": unsigned(a) if a < 0 else None, "i": unsigned(a) if a > 0 else None,
                    "b": fmt(bals[k]) if (day_end or not day_balance) else None}
            for r, x in zip(roles, xs):
                put(p, x, al[r], cell[r])
            p.y -= 14
        p.skip()
        p.line([(60, "l", spec["closing"] + " " + fmt(bals[-1]))])
    document(path, draw)
    printed = [data[k] for k in order]
    return [(iso, a, text) for iso, text, a, _ in printed], "CHECKING", bals[-1]


def variant(lang, month, days, seed, opening, roles, xs, **kw):
    data = rows_of(lang, month, days, seed)
    return lambda path: table(path, lang, roles, xs, data, opening, **kw)


SPREAD = [2, 4, 7, 10, 13, 16, 19, 22, 25, 28]
BUNCHED = [3, 3, 5, 6, 6, 6, 10, 12, 12, 17, 20, 20, 24, 27, 27]

# Each class's variants in a fixed order; the first, third, fifth ... are the working half.
CLASSES = [
    ("dayhead", [
        ("english", variant("en", "03", BUNCHED, 1, 1240.00, "tab", [90, 470, 555], day_heads="long")),
        ("german", variant("de", "04", BUNCHED, 2, 980.00, "toib", [90, 400, 470, 555], day_heads="long")),
        ("french", variant("fr", "05", BUNCHED, 3, 1530.00, "tab", [90, 470, 555], day_heads="plain")),
        ("dutch", variant("nl", "06", BUNCHED, 4, 760.00, "tab", [90, 470, 555], day_heads="plain")),
        ("spanish", variant("es", "07", BUNCHED, 5, 2100.00, "toib", [90, 400, 470, 555], day_heads="long")),
        ("polish", variant("pl", "08", BUNCHED, 6, 3300.00, "tab", [90, 470, 555], day_heads="plain")),
    ]),
    ("weekday", [
        ("german", variant("de", "03", SPREAD, 7, 1100.00, "dtab", [60, 160, 470, 555],
                           date=lambda iso: weekday("de", iso)[:2] + " " + date_of("d.m.y")(iso))),
        ("english", variant("en", "04", SPREAD, 8, 640.00, "dtoib", [60, 160, 400, 470, 555],
                            date=lambda iso: weekday("en", iso)[:3] + " " + date_of("m/d/y")(iso))),
        ("french", variant("fr", "05", SPREAD, 9, 870.00, "dtab", [60, 160, 470, 555],
                           date=lambda iso: weekday("fr", iso)[:3] + ". " + date_of("d/m/y")(iso))),
        ("italian", variant("it", "06", SPREAD, 10, 1420.00, "dtab", [60, 160, 470, 555],
                            date=lambda iso: weekday("it", iso)[:3] + " " + date_of("d/m/y")(iso))),
        ("russian", variant("ru", "07", SPREAD, 11, 5200.00, "dtab", [60, 160, 470, 555],
                            date=lambda iso: weekday("ru", iso) + " " + date_of("d.m.y")(iso))),
        ("spanish", variant("es", "08", SPREAD, 12, 930.00, "dtab", [60, 160, 470, 555],
                            date=lambda iso: date_of("d/m/y")(iso) + " " + weekday("es", iso)[:3])),
    ]),
    ("newest", [
        ("english", variant("en", "03", SPREAD, 13, 2200.00, "dtab", [60, 130, 470, 555], newest=True)),
        ("german", variant("de", "04", SPREAD, 14, 1750.00, "dtab", [60, 130, 470, 555], newest=True)),
        ("french", variant("fr", "05", SPREAD, 15, 1320.00, "dtoib", [60, 130, 400, 470, 555], newest=True)),
        ("spanish", variant("es", "06", SPREAD, 16, 860.00, "dtab", [60, 130, 470, 555], newest=True)),
        ("italian", variant("it", "07", SPREAD + [29, 30], 17, 2480.00, "dtoib", [60, 130, 400, 470, 555],
                            newest=True)),
        ("ukrainian", variant("uk", "08", SPREAD, 18, 6400.00, "dtab", [60, 130, 470, 555], newest=True)),
    ]),
    ("category", [
        ("german", variant("de", "03", SPREAD, 19, 1340.00, "dtgab", [60, 120, 300, 470, 555])),
        ("english", variant("en", "04", SPREAD, 20, 980.00, "dtgoib", [60, 120, 290, 400, 470, 555])),
        ("french", variant("fr", "05", SPREAD, 21, 1210.00, "dtgab", [60, 120, 300, 470, 555])),
        ("spanish", variant("es", "06", SPREAD, 22, 1675.00, "dtgab", [60, 120, 300, 470, 555])),
        ("polish", variant("pl", "07", SPREAD, 23, 2890.00, "dtgab", [60, 120, 300, 470, 555])),
        ("russian", variant("ru", "08", SPREAD, 24, 7300.00, "dtgab", [60, 120, 300, 470, 555])),
    ]),
    ("pmcol", [
        ("german", variant("de", "03", SPREAD, 25, 1460.00, "dtusb", [60, 120, 450, 460, 555])),
        ("dutch", variant("nl", "04", SPREAD, 26, 720.00, "dtsub", [60, 120, 400, 470, 555])),
        ("norwegian", variant("no", "05", SPREAD, 27, 8400.00, "dtusb", [60, 120, 450, 460, 555])),
        ("finnish", variant("fi", "06", SPREAD, 28, 1930.00, "dtsub", [60, 130, 400, 470, 555])),
        ("portuguese", variant("pt", "07", SPREAD, 29, 1150.00, "dtusb", [60, 120, 450, 460, 555],
                               titles={"s": "D/C"})),
        ("ukrainian", variant("uk", "08", SPREAD, 30, 4800.00, "dtsub", [60, 130, 400, 470, 555],
                              titles={"s": ""})),
    ]),
    ("daybal", [
        ("english", variant("en", "03", BUNCHED, 31, 1860.00, "dtab", [60, 130, 470, 555], day_balance=True)),
        ("german", variant("de", "04", BUNCHED, 32, 1290.00, "dtoib", [60, 130, 400, 470, 555], day_balance=True)),
        ("french", variant("fr", "05", BUNCHED, 33, 940.00, "dtab", [60, 130, 470, 555], day_balance=True)),
        ("spanish", variant("es", "06", BUNCHED, 34, 2050.00, "dtoib", [60, 130, 400, 470, 555], day_balance=True)),
        ("italian", variant("it", "07", BUNCHED, 35, 1730.00, "dtab", [60, 130, 470, 555], day_balance=True)),
        ("polish", variant("pl", "08", BUNCHED, 36, 4100.00, "dtab", [60, 130, 470, 555], day_balance=True)),
    ]),
    ("leftamount", [
        ("english", variant("en", "03", SPREAD, 37, 1520.00, "dtab", [60, 130, 420, 500],
                            align={"a": "l", "b": "l"})),
        ("german", variant("de", "04", SPREAD, 38, 860.00, "dtoib", [60, 130, 360, 430, 500],
                           align={"o": "l", "i": "l", "b": "l"})),
        ("french", variant("fr", "05", SPREAD, 39, 1380.00, "dtab", [60, 130, 440, 525],
                           align={"a": "c", "b": "c"})),
        ("spanish", variant("es", "06", SPREAD, 40, 990.00, "dtab", [60, 130, 420, 500],
                            align={"a": "l", "b": "l"})),
        ("portuguese", variant("pt", "07", SPREAD, 41, 1260.00, "dtoib", [60, 130, 380, 450, 525],
                               align={"o": "c", "i": "c", "b": "c"})),
        ("russian", variant("ru", "08", SPREAD, 42, 6100.00, "dtab", [60, 150, 420, 500],
                            align={"a": "l", "b": "l"})),
    ]),
]

EVERY = [("unseen-%s-%s" % (cls, lang), make) for cls, variants in CLASSES for lang, make in variants]
HALF = {"unseen-%s-%s" % (cls, lang): "work" if k % 2 == 0 else "held"
        for cls, variants in CLASSES for k, (lang, _) in enumerate(variants)}

# Layouts the converter does not read yet through both libraries; "--pending folder" writes
# them. English "Category" is no title of its own beside "Description": the categories end
# the descriptions.
NOT_READ = {"unseen-category-english"}
STATEMENTS = [(n, m) for n, m in EVERY if n not in NOT_READ]
PENDING = [(n, m) for n, m in EVERY if n in NOT_READ]


if __name__ == "__main__":
    if sys.argv[1:2] == ["--list"]:
        print("\n".join(n for n, _ in EVERY if HALF[n] == sys.argv[2]))
    else:
        main(STATEMENTS, pending=PENDING)
