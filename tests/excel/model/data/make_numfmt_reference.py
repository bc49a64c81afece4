#!/usr/bin/python3
"""Makes numfmt-reference.tsv: how an independent spreadsheet (Debian's gnumeric, through its
headless converter ssconvert) shows each (format, value) cell of the table below.

Run with /usr/bin/python3 from this folder; needs the Debian package gnumeric. The tests read
only the committed TSV, never ssconvert.

Columns of the TSV: locale, kind (n number, s string), format, value, text shown.
The locale column names the regional settings the test renders with (C is the engine's fixed
settings); the converter itself always runs in the C.UTF-8 locale, so the locale-dependent
built-in formats 14 and 22 are given as the format texts they turn into for each locale.
"""

import os
import subprocess
import sys
import tempfile
from xml.sax.saxutils import escape, quoteattr

CASES = [
    # locale, kind, format, value
    ("C", "n", "General", "1234567.891"),
    ("C", "n", "General", "-5"),
    ("C", "n", "General", "0.5"),
    ("C", "n", "0.00", "0.015"),
    ("C", "n", "0.00", "1.005"),
    ("C", "n", "0.00", "-0.001"),
    ("C", "n", "0.00", "2.675"),
    ("C", "n", "0.00", "0.005"),
    ("C", "n", "0.00", "0.001"),
    ("C", "n", "0.00", "1234.5"),
    ("C", "n", "0", "0.5"),
    ("C", "n", "0", "1.5"),
    ("C", "n", "0", "2.5"),
    ("C", "n", "000", "7"),
    ("C", "n", "#,##0", "-0.4"),
    ("C", "n", "#,##0", "1234567"),
    ("C", "n", "#,##0", "-1234567.5"),
    ("C", "n", "#,##0.00", "1234567.891"),
    ("C", "n", "#,##0.00", "-1234.5"),
    ("C", "n", "#,##0.00", "0"),
    ("C", "n", "#,##0,", "1234567"),
    ("C", "n", "0.0,,", "1234567"),
    ("C", "n", "0.00%", "0.1234"),
    ("C", "n", "0%", "0.5"),
    ("C", "n", "0.0%", "-0.0004"),
    ("C", "n", "0.00E+00", "12345"),
    ("C", "n", "0.00E+00", "0.00012"),
    ("C", "n", "0.00E+00", "0"),
    ("C", "n", "0.00E+00", "-12345"),
    ("C", "n", "0.00E+00", "1.5e300"),
    ("C", "n", "##0.0E+0", "12345"),
    ("C", "n", "0.000E+00", "6.02214076e23"),
    ("C", "n", "# ?/?", "1.5"),
    ("C", "n", "# ?/?", "0.5"),
    ("C", "n", "# ?/?", "-2.25"),
    ("C", "n", "# ?/?", "3"),
    ("C", "n", "# ??/??", "3.14159"),
    ("C", "n", "# ?/8", "0.3"),
    ("C", "n", "?/???", "0.5"),
    ("C", "n", "[h]:mm", "1.5"),
    ("C", "n", "[h]:mm", "0.25"),
    ("C", "n", "[h]:mm:ss", "2.75"),
    ("C", "n", "[mm]:ss", "0.0625"),
    ("C", "n", "[ss]", "0.5"),
    ("C", "n", "d-mmm-yy", "43731"),
    ("C", "n", "d-mmm-yy", "1"),
    ("C", "n", "d-mmm-yy", "61"),
    ("C", "n", "dd/mm/yyyy", "60"),
    ("C", "n", "m/d/yyyy", "43731"),
    ("C", "n", "yyyy-mm-dd", "36526"),
    ("C", "n", "mmmm d, yyyy", "43731.75"),
    ("C", "n", "dddd", "43731"),
    ("C", "n", "ddd", "43732"),
    ("C", "n", "m/d/yyyy h:mm AM/PM", "43731.75"),
    ("C", "n", "m/d/yyyy h:mm AM/PM", "43731.0"),
    ("C", "n", "m/d/yyyy h:mm AM/PM", "43731.5"),
    ("C", "n", "h:mm:ss", "0.999999"),
    ("C", "n", "h:mm AM/PM", "0.75"),
    ("C", "n", "hh:mm:ss", "0.5"),
    ("C", "n", "mm:ss", "0.000752314814814815"),
    ("C", "n", "mm:ss.00", "0.000752314814814815"),
    ("C", "n", "[$€-407]#,##0.00", "-1234.5"),
    ("C", "n", "[$€-407]#,##0.00", "1234.5"),
    ("C", "n", "#,##0.00 [$€-407]", "1234.5"),
    ("C", "n", "[$$-409]#,##0.00", "99.999"),
    ("C", "n", "0;(0)", "-5"),
    ("C", "n", "0;(0)", "0"),
    ("C", "n", "0;-0;\"zero\"", "0"),
    ("C", "n", "$0.00", "-5"),
    ("C", "n", "[Red]0.00", "5"),
    ("C", "n", "[Blue]0.00;[Red]-0.00", "-5"),
    ("C", "n", "[>100]\"big\";[<=100]0", "150"),
    ("C", "n", "[>100]\"big\";[<=100]0", "50"),
    ("C", "n", "[=0]\"none\";0.00", "0"),
    ("C", "n", "0.00_);(0.00)", "5"),
    ("C", "n", "0.00_);(0.00)", "-5"),
    ("C", "n", "\"Total: \"0.00", "12.5"),
    ("C", "n", "0 \"units\"", "-3"),
    ("C", "s", "@", "abc"),
    ("C", "s", "\"Name: \"@", "abc"),
    ("C", "s", "0.00", "abc"),
    ("C", "s", "0;0;0;\"Text: \"@", "abc"),
    ("C", "s", "0.00;-0.00;0;[Red]@\" !\"", "abc"),
    ("C", "s", "@\" (text)\"", "abc"),
    # Built-in 14 and 22 as each locale turns them into format texts.
    ("en-US", "n", "m/d/yyyy", "43731.75"),
    ("en-US", "n", "m/d/yyyy h:mm", "43731.75"),
    ("de-DE", "n", "dd\\.mm\\.yyyy", "43731.75"),
    ("de-DE", "n", "dd\\.mm\\.yyyy hh:mm", "43731.75"),
    ("en-GB", "n", "dd/mm/yyyy", "43731.75"),
    ("en-GB", "n", "dd/mm/yyyy hh:mm", "43731.75"),
]


def workbook_xml(cases):
    styles = []
    cells = []
    for row, (_, kind, fmt, value) in enumerate(cases):
        styles.append(
            '<gnm:StyleRegion startCol="0" startRow="%d" endCol="0" endRow="%d">'
            "<gnm:Style Format=%s/></gnm:StyleRegion>" % (row, row, quoteattr(fmt))
        )
        value_type = "40" if kind == "n" else "60"
        cells.append('<gnm:Cell Row="%d" Col="0" ValueType="%s">%s</gnm:Cell>' % (row, value_type, escape(value)))
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        '<gnm:Workbook xmlns:gnm="http://www.gnumeric.org/v10.dtd">'
        "<gnm:SheetNameIndex><gnm:SheetName>S</gnm:SheetName></gnm:SheetNameIndex>"
        "<gnm:Sheets><gnm:Sheet><gnm:Name>S</gnm:Name>"
        "<gnm:MaxCol>0</gnm:MaxCol><gnm:MaxRow>%d</gnm:MaxRow>"
        "<gnm:Styles>%s</gnm:Styles><gnm:Cells>%s</gnm:Cells>"
        "</gnm:Sheet></gnm:Sheets></gnm:Workbook>\n" % (len(cases) - 1, "".join(styles), "".join(cells))
    )


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "cases.gnumeric")
        out = os.path.join(tmp, "cases.txt")
        with open(src, "w", encoding="utf-8") as f:
            f.write(workbook_xml(CASES))
        env = dict(os.environ, LC_ALL="C.UTF-8", LANG="C.UTF-8")
        subprocess.run(
            ["ssconvert", "-T", "Gnumeric_stf:stf_assistant", "-O",
             "format=preserve quoting-mode=never separator=\t eol=unix", src, out],
            check=True, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(out, encoding="utf-8") as f:
            shown = f.read().split("\n")
    if len(shown) < len(CASES):
        sys.exit("ssconvert wrote %d lines for %d cases" % (len(shown), len(CASES)))
    with open(os.path.join(here, "numfmt-reference.tsv"), "w", encoding="utf-8", newline="\n") as f:
        f.write("# locale\tkind\tformat\tvalue\tshown by gnumeric ssconvert 1.12.55\n")
        for (locale, kind, fmt, value), text in zip(CASES, shown):
            f.write("%s\t%s\t%s\t%s\t%s\n" % (locale, kind, fmt, value, text))


if __name__ == "__main__":
    main()
