#!/usr/bin/python3
"""Makes the PDFs of hostile page trees, page sizes and page contents.

Run with Debian's interpreter (it has reportlab):  /usr/bin/python3 make_hostile.py [folder]
or  make_hostile.py --fuzz-seeds FOLDER  for the seeds of the PDF fuzz target: the small
files as they are and the two big statements in fewer rows, small enough to mutate.
The small files are written object by object, so each holds exactly the fault it is named
after; the statements are drawn with reportlab. Deterministic: fixed texts, a seeded random
generator, no clock, no random ids (reportlab's invariant mode).
"""
import datetime
import os
import random
import sys
import zlib

from reportlab.pdfgen import canvas
from reportlab import rl_config

rl_config.invariant = 1

FONT = "Helvetica"
SIZE = 9


def raw_pdf(path, objects, trailer_extra=b""):
    """Writes objects (bytes, numbered from 1) with a correct cross-reference table."""
    out = bytearray(b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")
    offsets = []
    for n, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % n + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for off in offsets:
        out += b"%010d 00000 n \n" % off
    out += b"trailer\n<< /Size %d /Root 1 0 R %s>>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, trailer_extra, xref)
    with open(path, "wb") as f:
        f.write(bytes(out))


def stream(content, extra=b""):
    return b"<< /Length %d %s>>\nstream\n" % (len(content), extra) + content + b"\nendstream"


def text_content(lines):
    """A content stream drawing each (x, y, text) in Helvetica 9."""
    ops = [b"BT /F1 9 Tf"]
    for x, y, text in lines:
        ops.append(b"1 0 0 1 %g %g Tm (%s) Tj" % (x, y, text.encode("latin-1")))
    ops.append(b"ET")
    return b"\n".join(ops)


STATEMENT_LINES = [
    (72, 740, "FIRST EXAMPLE BANK  Checking Account Statement"),
    (72, 726, "Statement period 03/01/2025 to 03/31/2025"),
    (72, 700, "Date"), (160, 700, "Description"), (400, 700, "Amount"), (480, 700, "Balance"),
    (72, 686, "03/03/2025"), (160, 686, "COFFEE SHOP"), (400, 686, "-12.50"), (480, 686, "987.50"),
    (72, 672, "03/04/2025"), (160, 672, "PAYROLL DEPOSIT"), (400, 672, "2,500.00"), (480, 672, "3,487.50"),
]

FONT_OBJ = b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"


def one_page(path, page_extra=b"", media=b"[0 0 612 792]", pages_extra=b"", count=1, lines=STATEMENT_LINES,
             trailer_extra=b"", extra_objects=(), content=None, content_extra=b"", font=FONT_OBJ,
             resources_extra=b""):
    """A one-page PDF: the page's content draws lines unless content is given."""
    content = text_content(lines) if content is None else content
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count %d %s>>" % (count, pages_extra),
        b"<< /Type /Page /Parent 2 0 R /MediaBox %s /Resources << /Font << /F1 5 0 R >> %s>> /Contents 4 0 R %s>>"
        % (media, resources_extra, page_extra),
        stream(content, content_extra),
        font,
    ] + list(extra_objects)
    raw_pdf(path, objects, trailer_extra)


def count_claim(path):
    """A page tree of one page whose root claims 2,147,483,647."""
    one_page(path, count=2147483647)


def nested_count_claim(path):
    """Two levels of page tree nodes, each claiming more pages than the file could hold, and a
    Kids array that names the root again (a loop)."""
    content = text_content(STATEMENT_LINES)
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R 2 0 R] /Count 2147483647 >>",
        b"<< /Type /Pages /Parent 2 0 R /Kids [4 0 R] /Count 1000000000 >>",
        b"<< /Type /Page /Parent 3 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 6 0 R >> >> "
        b"/Contents 5 0 R >>",
        stream(content),
        FONT_OBJ,
    ]
    raw_pdf(path, objects)


def media_box_overflow(path):
    """A media box 10^20 points wide: no integer holds its size in any unit."""
    one_page(path, media=b"[0 0 99999999999999999999 1]")


def unknown_encryption(path):
    """Encrypted with a security handler no reader knows."""
    one_page(path, trailer_extra=b"/Encrypt 6 0 R /ID [<00112233445566778899aabbccddeeff> "
                                 b"<00112233445566778899aabbccddeeff>] ",
             extra_objects=[b"<< /Filter /Quillmark.Vault /V 4 /R 4 /Length 128 /P -4 "
                            b"/O (0123456789abcdef0123456789abcdef) /U (0123456789abcdef0123456789abcdef) >>"])


def rotated_45(path):
    """A statement page whose /Rotate is 45: not a quarter turn, so readers take it upright."""
    one_page(path, page_extra=b"/Rotate 45 ")


def hostile_text_matrices(path):
    """The statement's rows among text whose matrices are enormous, flat (all zero), skewed past
    any float, squeezed to no width, or whose glyphs step backwards or beyond the page on each
    letter; the rows are read, the rest comes to nothing."""
    hostile = [
        b"BT /F1 9 Tf 1e38 0 0 1e38 10 10 Tm (ENORMOUS) Tj ET",
        b"BT /F1 9 Tf 0 0 0 0 100 100 Tm (FLAT) Tj ET",
        b"BT /F1 9 Tf -1e38 1e38 1e38 1e38 5 5 Tm (SKEWED) Tj ET",
        b"BT /F1 9 Tf 0 Tz 1 0 0 1 300 300 Tm (NO WIDTH) Tj ET",
        b"BT /F1 9 Tf -8 Tc 1 0 0 1 300 320 Tm (" + b"W" * 5000 + b") Tj ET",
        b"BT /F1 9 Tf 1e38 Tc 1 0 0 1 300 340 Tm (FAR APART) Tj ET",
        b"BT /F1 9 Tf 1 0 0 1 300 360 Tm [(A) 1e38 (B) -1e38 (C)] TJ ET",
    ]
    content = text_content(STATEMENT_LINES) + b"\n" + b"\n".join(hostile)
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 5 0 R >> >> "
        b"/Contents 4 0 R >>",
        stream(content),
        FONT_OBJ,
    ]
    raw_pdf(path, objects)


def day(n, count):
    return datetime.date(2025, 1, 1) + datetime.timedelta(days=n * 365 // count)


def tall_page(path, rows=20000, pitch=14.0):
    """One page 280,100 points tall holding a 20,000-row statement table."""
    height = 280100
    c = canvas.Canvas(path, pagesize=(612, height), pageCompression=1)
    c.setAuthor("Tallyvane tests")
    c.setTitle(os.path.basename(path))
    y = height - 40
    c.setFont("Helvetica-Bold", 12)
    c.drawString(72, y, "FIRST EXAMPLE BANK")
    c.setFont(FONT, SIZE)
    c.drawString(72, y - 14, "Checking Account Statement  Statement period 01/01/2025 to 12/31/2025")
    y -= 40
    for x, title, align in ((72, "Date", "l"), (160, "Description", "l"), (460, "Amount", "r"), (540, "Balance", "r")):
        (c.drawRightString if align == "r" else c.drawString)(x, y, title)
    balance = 100000.0
    total = 0.0
    for n in range(rows):
        y -= pitch
        amount = -(5 + (n % 37) * 1.5) if n % 3 else 40 + (n % 11) * 10.0
        balance += amount
        total += amount
        c.drawString(72, y, day(n, rows).strftime("%m/%d/%Y"))
        c.drawString(160, y, "ITEM %d" % (n + 1))
        c.drawRightString(460, y, "{:,.2f}".format(amount))
        c.drawRightString(540, y, "{:,.2f}".format(balance))
    c.showPage()
    c.save()
    return total


def many_runs(path, letters=30000):
    """A statement table among 30,000 one-letter runs strewn over the page (a seeded random
    generator), so rows, lines and columns all meet them."""
    rng = random.Random(30000)
    c = canvas.Canvas(path, pagesize=(612, 792), pageCompression=1)
    c.setAuthor("Tallyvane tests")
    c.setTitle(os.path.basename(path))
    c.setFont(FONT, SIZE)
    for x, y, text in STATEMENT_LINES:
        c.drawString(x, y, text)
    for k in range(letters):
        c.drawString(rng.uniform(0, 600), rng.uniform(0, 780), "ABCDEFGHIJKLMNOPQRSTUVWXYZ"[k % 26])
    c.showPage()
    c.save()


# A row that the page does not show: balances of the rows around it leave it out, so a
# reader that takes it makes a transaction up.
HIDDEN_ROW = [(72, 658, "03/05/2025"), (160, 658, "HIDDEN TRANSFER"), (400, 658, "-900.00"),
              (480, 658, "2,587.50")]


def row_ops(lines, size=9):
    """The text operators of (x, y, text) lines, without BT/ET."""
    return b"\n".join([b"/F1 %g Tf" % size] + [b"1 0 0 1 %g %g Tm (%s) Tj" % (x, y, t.encode("latin-1"))
                                               for x, y, t in lines])


def hidden_row(path, kind):
    """The statement's rows and one row that no viewer shows, hidden in the way kind names."""
    visible = text_content(STATEMENT_LINES)
    hidden = HIDDEN_ROW
    media, extra = b"[0 0 612 792]", b""
    if kind in ("outside-media-box", "outside-crop-box"):
        # The row lies below the page's box: a viewer shows the box only.
        hidden = [(x, 20, t) for x, _, t in HIDDEN_ROW]
        if kind == "outside-media-box":
            media = b"[0 40 612 792]"
        else:
            extra = b"/CropBox [0 40 612 792] "
    ops = {
        "outside-media-box": b"BT " + row_ops(hidden) + b" ET",
        "outside-crop-box": b"BT " + row_ops(hidden) + b" ET",
        "white-on-white": b"q 1 1 1 rg BT " + row_ops(hidden) + b" ET Q",
        "clipped-away": b"q 0 0 1 1 re W n BT " + row_ops(hidden) + b" ET Q",
        "under-a-filled-box": b"BT " + row_ops(hidden) + b" ET q 1 1 1 rg 60 652 500 16 re f Q",
        "tiny-text": b"BT " + row_ops(hidden, size=0.01) + b" ET",
        "render-mode-3": b"q BT 3 Tr " + row_ops(hidden) + b" ET Q",
    }[kind]
    # Rows the page does show, drawn in ways near the hidden ones: white on a dark band, on a
    # pale box drawn first, in small print clipped to a box that holds them, and outlined in
    # black around a white fill.
    shown = (b"q 0.1 0.15 0.4 rg 60 640 500 14 re f 1 1 1 rg BT " +
             row_ops([(72, 644, "03/06/2025"), (160, 644, "WHITE ON NAVY"), (400, 644, "-30.00"),
                      (480, 644, "3,457.50")]) + b" ET Q\n"
             b"q 0.9 0.9 0.9 rg 60 626 500 14 re f Q BT " +
             row_ops([(72, 630, "03/07/2025"), (160, 630, "ON A GREY BAND"), (400, 630, "-7.50"),
                      (480, 630, "3,450.00")]) + b" ET\n"
             b"q 60 600 500 40 re W n BT " +
             row_ops([(72, 616, "03/08/2025"), (160, 616, "SMALL PRINT CLIPPED INSIDE"), (400, 616, "-50.00"),
                      (480, 616, "3,400.00")], size=6) + b" ET Q\n"
             b"q 2 Tr 0 0 0 RG 1 1 1 rg BT " +
             row_ops([(72, 598, "03/09/2025"), (160, 598, "OUTLINED LETTERS"), (400, 598, "-5.00"),
                      (480, 598, "3,395.00")]) + b" ET Q")
    one_page(path, content=visible + b"\n" + ops + b"\n" + shown, media=media, page_extra=extra)


def ocr_layer(path):
    """A scanned statement's recognised text: an image over the whole page and the rows drawn
    invisibly (text render mode 3) on it, as recognition programs write them."""
    content = b"q 612 0 0 792 0 0 cm /Im1 Do Q\nq BT 3 Tr " + row_ops(STATEMENT_LINES) + b" ET Q"
    image = stream(b"\xff\xee\xdd\xff", b"/Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceGray "
                                         b"/BitsPerComponent 8 ")
    one_page(path, content=content, resources_extra=b"/XObject << /Im1 6 0 R >> ", extra_objects=[image])


HIDDEN_KINDS = ("outside-media-box", "outside-crop-box", "white-on-white", "clipped-away", "under-a-filled-box",
                "tiny-text", "render-mode-3")

# Codes 0x80.. of the ligature font: what a ToUnicode map says each glyph stands for.
LIGATURES = {0x80: 0xFB03, 0x81: 0xFB01, 0x82: 0xFB00, 0x83: 0xFB04, 0x84: 0xFB02}


def ligatures(path):
    """A statement whose descriptions hold the ligatures ffi, fi, ff, ffl and fl, each one glyph
    that the font's ToUnicode map gives as one ligature character."""
    cmap = (b"/CIDInit /ProcSet findresource begin 12 dict begin begincmap /CIDSystemInfo << /Registry (Adobe) "
            b"/Ordering (UCS) /Supplement 0 >> def /CMapName /Adobe-Identity-UCS def /CMapType 2 def\n"
            b"1 begincodespacerange <00> <FF> endcodespacerange\n1 beginbfrange\n")
    cmap += b"<20> <7F> <0020>\nendbfrange\n"
    cmap += b"%d beginbfchar\n" % len(LIGATURES)
    for code, u in sorted(LIGATURES.items()):
        cmap += b"<%02X> <%04X>\n" % (code, u)
    cmap += b"endbfchar\nendcmap CMapName currentdict /CMap defineresource pop end end"
    font = (b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding << /Type /Encoding "
            b"/BaseEncoding /WinAnsiEncoding /Differences [128 /f_f_i /fi /ff /f_f_l /fl] >> /ToUnicode 6 0 R >>")
    rows = STATEMENT_LINES[:6] + [
        (72, 686, "03/03/2025"), (160, 686, "O\x80ce Supplies"), (400, 686, "-12.50"), (480, 686, "987.50"),
        (72, 672, "03/04/2025"), (160, 672, "Co\x82ee House"), (400, 672, "-4.50"), (480, 672, "983.00"),
        (72, 658, "03/05/2025"), (160, 658, "Wa\x83e Bar"), (400, 658, "-8.00"), (480, 658, "975.00"),
        (72, 644, "03/06/2025"), (160, 644, "\x81ne Wines"), (400, 644, "-20.00"), (480, 644, "955.00"),
        (72, 630, "03/07/2025"), (160, 630, "\x84orist"), (400, 630, "-15.00"), (480, 630, "940.00"),
    ]
    one_page(path, lines=rows, font=font, extra_objects=[stream(cmap)])


# Codes 0x80.. of the font of odd code points: what its ToUnicode map says each glyph is.
ODD_CODE_POINTS = {0x80: "0000", 0x81: "D800", 0x82: "FEFF", 0x83: "FFFE", 0x84: "D83DDE00", 0x85: "DC00",
                   0x86: "0041", 0x87: "00410000"}


def odd_code_points(path):
    """A statement whose descriptions hold glyphs that a font's ToUnicode map gives as no
    character, a lone surrogate, a byte-order mark, a noncharacter, a surrogate pair, and a
    letter followed by none."""
    cmap = (b"/CIDInit /ProcSet findresource begin 12 dict begin begincmap /CIDSystemInfo << /Registry (Adobe) "
            b"/Ordering (UCS) /Supplement 0 >> def /CMapName /Adobe-Identity-UCS def /CMapType 2 def\n"
            b"1 begincodespacerange <00> <FF> endcodespacerange\n1 beginbfrange\n")
    cmap += b"<20> <7F> <0020>\nendbfrange\n"
    cmap += b"%d beginbfchar\n" % len(ODD_CODE_POINTS)
    for code, u in sorted(ODD_CODE_POINTS.items()):
        cmap += b"<%02X> <%s>\n" % (code, u.encode())
    cmap += b"endbfchar\nendcmap CMapName currentdict /CMap defineresource pop end end"
    font = b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding /ToUnicode 6 0 R >>"
    rows = STATEMENT_LINES[:6] + [
        (72, 686, "03/03/2025"), (160, 686, "Caf\x80e Bar"), (400, 686, "-12.50"), (480, 686, "987.50"),
        (72, 672, "03/04/2025"), (160, 672, "Bo\x81ok Shop"), (400, 672, "-4.50"), (480, 672, "983.00"),
        (72, 658, "03/05/2025"), (160, 658, "\x82Wine Bar"), (400, 658, "-8.00"), (480, 658, "975.00"),
        (72, 644, "03/06/2025"), (160, 644, "Fl\x83orist"), (400, 644, "-20.00"), (480, 644, "955.00"),
        (72, 630, "03/07/2025"), (160, 630, "Sm\x84ile Toys"), (400, 630, "-15.00"), (480, 630, "940.00"),
        (72, 616, "03/08/2025"), (160, 616, "Lo\x85w Cost \x86\x87 Mart"), (400, 616, "-1.00"), (480, 616, "939.00"),
    ]
    one_page(path, lines=rows, font=font, extra_objects=[stream(cmap)])


# Unused bytes that make a one-page file one of more than 64 KB a page, whose words are counted
# before the character library lays it out.
FILE_PADDING = stream(bytes(random.Random(64).getrandbits(8) for _ in range(70 * 1024)))


def few_glyphs_many_words(path, kind, words=8000):
    """A statement and, below it, a few glyphs that read as many words: each glyph of a font
    whose ToUnicode map gives it as four one-letter words, or one glyph marked with a
    replacement text of that many words."""
    ops = [b"BT " + row_ops(STATEMENT_LINES) + b" ET"]
    cmap = (b"/CIDInit /ProcSet findresource begin 12 dict begin begincmap /CIDSystemInfo << /Registry (Adobe) "
            b"/Ordering (UCS) /Supplement 0 >> def /CMapName /Adobe-Identity-UCS def /CMapType 2 def\n"
            b"1 begincodespacerange <00> <FF> endcodespacerange\n1 beginbfrange\n<20> <7F> <0020>\nendbfrange\n"
            b"1 beginbfchar\n<80> <0041002000420020004300200044>\nendbfchar\n"
            b"endcmap CMapName currentdict /CMap defineresource pop end end")
    font = (b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding "
            b"/ToUnicode 6 0 R >>")
    if kind == "tounicode":
        glyphs = words // 4
        for row in range(glyphs // 100):
            ops.append(b"BT /F1 4 Tf 1 0 0 1 20 %d Tm (%s) Tj ET" % (600 - row * 5, b"\x80" * 100))
    else:
        text = b" ".join(b"W" for _ in range(words))
        ops.append(b"/Span << /ActualText (%s) >> BDC BT /F1 9 Tf 1 0 0 1 72 600 Tm (X) Tj ET EMC" % text)
    one_page(path, content=b"\n".join(ops), font=font, extra_objects=[stream(cmap), FILE_PADDING])


def statement_pages(path, pages=3, rows=30):
    """A statement of several pages drawn with reportlab."""
    c = canvas.Canvas(path, pagesize=(612, 792), pageCompression=1)
    c.setAuthor("Tallyvane tests")
    c.setTitle(os.path.basename(path))
    balance = 1000.0
    n = 0
    for p in range(pages):
        c.setFont(FONT, SIZE)
        c.drawString(72, 750, "FIRST EXAMPLE BANK  Checking Account Statement  page %d" % (p + 1))
        c.drawString(72, 736, "Statement period 01/01/2025 to 03/31/2025")
        y = 710
        for x, title in ((72, "Date"), (160, "Description"), (400, "Amount"), (480, "Balance")):
            c.drawString(x, y, title)
        for r in range(rows):
            y -= 14
            amount = -(5 + (n % 13) * 2.25) if n % 4 else 300.0
            balance += amount
            c.drawString(72, y, day(n, pages * rows).strftime("%m/%d/%Y"))
            c.drawString(160, y, "PURCHASE %d" % (n + 1))
            c.drawRightString(440, y, "{:,.2f}".format(amount))
            c.drawRightString(540, y, "{:,.2f}".format(balance))
            n += 1
        c.showPage()
    c.save()


def cut_short(path, fraction=2 / 3):
    """A three-page statement whose download stopped at two thirds of its bytes."""
    statement_pages(path)
    with open(path, "rb") as f:
        data = f.read()
    with open(path, "wb") as f:
        f.write(data[:int(len(data) * fraction)])


def inflating_content(path, blanks=2 << 30):
    """The statement's rows followed by 2 GB of blanks in one Flate-compressed content stream."""
    z = zlib.compressobj(9)
    parts = [z.compress(text_content(STATEMENT_LINES) + b"\n")]
    chunk = b" " * (1 << 20)
    for _ in range(blanks // len(chunk)):
        parts.append(z.compress(chunk))
    parts.append(z.flush())
    one_page(path, content=b"".join(parts), content_extra=b"/Filter /FlateDecode ")


def flat_page_tree(path, pages):
    """One page of the statement's rows and pages - 1 more in one flat Kids array, all sharing one
    content stream. The page objects sit in object streams and the cross-reference table is a
    compressed stream, as current writers store them, so the file stays small."""
    shared = text_content([(72, 760, "FIRST EXAMPLE BANK  Checking Account Statement  continued")])
    first = text_content(STATEMENT_LINES)
    # 1 catalog, 2 pages, 3 font, 4 first content, 5 shared content, then the page objects,
    # then the object streams and the cross-reference stream.
    page_numbers = list(range(6, 6 + pages))
    kids = b" ".join(b"%d 0 R" % n for n in page_numbers)
    direct = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [%s] /Count %d /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R >> >> >>"
        % (kids, pages),
        FONT_OBJ,
        stream(first),
        stream(shared),
    ]
    out = bytearray(b"%PDF-1.5\n%\xe2\xe3\xcf\xd3\n")
    where = {}
    for n, body in enumerate(direct, 1):
        where[n] = (1, len(out), 0)
        out += b"%d 0 obj\n" % n + body + b"\nendobj\n"
    per_stream = 1000
    next_number = 6 + pages
    for start in range(0, pages, per_stream):
        numbers = page_numbers[start:start + per_stream]
        bodies = [b"<< /Type /Page /Parent 2 0 R /Contents %d 0 R >>" % (4 if n == 6 else 5) for n in numbers]
        offsets, body = [], bytearray()
        for b in bodies:
            offsets.append(len(body))
            body += b + b"\n"
        head = b" ".join(b"%d %d" % (n, o) for n, o in zip(numbers, offsets)) + b"\n"
        packed = zlib.compress(head + bytes(body), 9)
        stm = next_number
        next_number += 1
        for k, n in enumerate(numbers):
            where[n] = (2, stm, k)
        where[stm] = (1, len(out), 0)
        out += b"%d 0 obj\n<< /Type /ObjStm /N %d /First %d /Filter /FlateDecode /Length %d >>\nstream\n" % (
            stm, len(numbers), len(head), len(packed)) + packed + b"\nendstream\nendobj\n"
    xref_number = next_number
    where[xref_number] = (1, len(out), 0)
    size = xref_number + 1
    rows = bytearray(b"\x00\x00\x00\x00\x00\xff\xff")
    for n in range(1, size):
        kind, a, b = where[n]
        rows += bytes([kind]) + a.to_bytes(4, "big") + b.to_bytes(2, "big")
    packed = zlib.compress(bytes(rows), 9)
    out += (b"%d 0 obj\n<< /Type /XRef /Size %d /W [1 4 2] /Root 1 0 R /Filter /FlateDecode /Length %d >>\n"
            b"stream\n" % (xref_number, size, len(packed))) + packed + b"\nendstream\nendobj\n"
    out += b"startxref\n%d\n%%%%EOF\n" % where[xref_number][1]
    with open(path, "wb") as f:
        f.write(bytes(out))


def round4(j, small=False):
    """The files of hidden text, ligatures, a cut file, an inflating content stream and flat page
    trees; small gives the fuzz seeds' sizes."""
    for kind in HIDDEN_KINDS:
        hidden_row(j("hidden-row-%s.pdf" % kind), kind)
    ocr_layer(j("ocr-layer-over-image.pdf"))
    ligatures(j("ligatures.pdf"))
    odd_code_points(j("odd-code-points.pdf"))
    cut_short(j("cut-at-two-thirds.pdf"))
    if small:
        inflating_content(j("content-inflating-to-8-mb.pdf"), blanks=8 << 20)
        flat_page_tree(j("flat-tree-200-pages.pdf"), 200)
    else:
        inflating_content(j("content-inflating-to-2-gb.pdf"))
        # Past the block library's regrouping threshold, well short of the big trees.
        flat_page_tree(j("flat-tree-100-pages.pdf"), 100)
        flat_page_tree(j("flat-tree-20000-pages.pdf"), 20000)
        flat_page_tree(j("flat-tree-60000-pages.pdf"), 60000)


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--fuzz-seeds":
        j = lambda name: os.path.join(sys.argv[2], name)
        for name, make in (("page-count-claim.pdf", count_claim), ("page-tree-loop-claim.pdf", nested_count_claim),
                           ("media-box-overflow.pdf", media_box_overflow),
                           ("unknown-security-handler.pdf", unknown_encryption),
                           ("rotated-45-degrees.pdf", rotated_45),
                           ("hostile-text-matrices.pdf", hostile_text_matrices)):
            make(j(name))
        tall_page(j("tall-page-300-rows.pdf"), rows=300)
        many_runs(j("table-and-2000-letters.pdf"), letters=2000)
        round4(j, small=True)
        return
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    j = lambda name: os.path.join(out, name)
    count_claim(j("page-count-claim.pdf"))
    nested_count_claim(j("page-tree-loop-claim.pdf"))
    media_box_overflow(j("media-box-overflow.pdf"))
    unknown_encryption(j("unknown-security-handler.pdf"))
    rotated_45(j("rotated-45-degrees.pdf"))
    hostile_text_matrices(j("hostile-text-matrices.pdf"))
    tall_page(j("tall-page-20000-rows.pdf"))
    many_runs(j("table-and-30000-letters.pdf"))
    few_glyphs_many_words(j("glyphs-each-read-as-four-words.pdf"), "tounicode", words=12000)
    few_glyphs_many_words(j("one-glyph-replaced-by-8000-words.pdf"), "actualtext")
    round4(j)


if __name__ == "__main__":
    main()
