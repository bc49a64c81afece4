"""What the fixture scripts of the folders below share: workbooks saved so that running a
script again gives the same bytes, text files written with the line ends and the encoding
they are given, and separated lines.

A script puts this folder (its own folder's parent) first on sys.path and imports it; it is
no script of its own. Workbooks need Debian's openpyxl (/usr/bin/python3).
"""
import datetime
import io
import os
import zipfile

# The zip entries and the workbook properties carry this moment, so that running a script
# again gives the same bytes.
FIXED = datetime.datetime(2024, 4, 2, 9, 0, 0)


def save_xlsx(wb, name, folder=""):
    """Saves the openpyxl workbook wb as name in folder (the working folder by default) and
    returns its bytes."""
    wb.properties.creator = "fixture"
    wb.properties.created = FIXED
    wb.properties.modified = FIXED
    raw = io.BytesIO()
    wb.save(raw)
    # openpyxl stamps the zip entries with the current time; rewrite them with a fixed one.
    raw.seek(0)
    out = io.BytesIO()
    with zipfile.ZipFile(raw) as src, zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as dst:
        for item in src.infolist():
            info = zipfile.ZipInfo(item.filename, date_time=FIXED.timetuple()[:6])
            info.compress_type = zipfile.ZIP_DEFLATED
            dst.writestr(info, src.read(item.filename))
    with open(os.path.join(folder, name), "wb") as f:
        f.write(out.getvalue())
    return out.getvalue()


def write(name, text, encoding="utf-8", folder=""):
    """Writes text (a str, its line ends kept as they are; or bytes) as name in folder."""
    if isinstance(text, bytes):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(text)
        return
    with open(os.path.join(folder, name), "w", encoding=encoding, newline="") as f:
        f.write(text)


def lines(rows, sep=";"):
    """Rows of fields joined by sep, each line ended by CR LF."""
    return "\r\n".join(sep.join(r) for r in rows) + "\r\n"


def quoted_lines(rows, sep=";"):
    """Rows of fields joined by sep, each line ended by CR LF; a field holding the separator
    is quoted, as a bank's export quotes it."""
    return lines([['"%s"' % f if sep in f else f for f in r] for r in rows], sep)


def statement_id(written):
    """The id a statement is written with, as the program's documentation states it: blanks
    left out, an IBAN longer than 22 characters as the last 22 of its national number."""
    plain = written.replace(" ", "").replace("-", "")
    if len(plain) <= 22:
        return plain
    if plain[:2].isalpha() and plain[2:4].isdigit():
        return plain[4:][-22:]
    return plain[:22]
