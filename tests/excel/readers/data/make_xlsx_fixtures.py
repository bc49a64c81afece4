#!/usr/bin/env python3
"""Writes the crafted XLSX workbooks of the workbook tests (tests/excel/readers/data) and the
statement workbook of the main-window tests (tests/app/main/data). Run from anywhere:
python3 tests/excel/readers/data/make_xlsx_fixtures.py"""

import os
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
APP_DATA = os.path.join(HERE, "..", "..", "..", "app", "main", "data")

MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PKG_REL = "http://schemas.openxmlformats.org/package/2006/relationships"


def content_types(sheet_count, has_sst, has_styles):
    parts = [
        '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-'
        'officedocument.spreadsheetml.sheet.main+xml"/>'
    ]
    for i in range(1, sheet_count + 1):
        parts.append(f'<Override PartName="/xl/worksheets/sheet{i}.xml" ContentType="application/'
                     'vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>')
    if has_sst:
        parts.append('<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.'
                     'openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>')
    if has_styles:
        parts.append('<Override PartName="/xl/styles.xml" ContentType="application/vnd.'
                     'openxmlformats-officedocument.spreadsheetml.styles+xml"/>')
    return ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
            '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
            '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.'
            'relationships+xml"/><Default Extension="xml" ContentType="application/xml"/>' +
            "".join(parts) + "</Types>")


def workbook_xml(sheets, extra=""):
    entries = "".join(sheets)
    return (f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<workbook xmlns="{MAIN}" '
            f'xmlns:r="{REL}">{extra}<sheets>{entries}</sheets></workbook>')


def sheet_entry(i, name, attrs=None):
    attrs = f' sheetId="{i}"' if attrs is None else attrs
    return f'<sheet name="{name}"{attrs} r:id="rId{i}"/>'


def worksheet(body, before=""):
    return (f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<worksheet xmlns="{MAIN}" '
            f'xmlns:r="{REL}">{before}<sheetData>{body}</sheetData></worksheet>')


def sst(strings, attrs=""):
    items = "".join(s if s.startswith("<si") else f"<si><t>{s}</t></si>" for s in strings)
    return f'<?xml version="1.0" encoding="UTF-8"?>\n<sst xmlns="{MAIN}"{attrs}>{items}</sst>'


def styles(num_fmts="", cell_xfs='<xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>'):
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n<styleSheet xmlns="{MAIN}">'
            f'{("<numFmts>" + num_fmts + "</numFmts>") if num_fmts else ""}'
            '<fonts count="1"><font><sz val="11"/><name val="Calibri"/></font></fonts>'
            '<fills count="2"><fill><patternFill patternType="none"/></fill>'
            '<fill><patternFill patternType="gray125"/></fill></fills>'
            '<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>'
            '<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>'
            f'<cellXfs>{cell_xfs}</cellXfs>'
            '<cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles>'
            '</styleSheet>')


def write(path, sheets, sheet_entries=None, strings=None, style_xml=None, workbook_extra="",
          sst_attrs=""):
    sheet_entries = sheet_entries or [sheet_entry(i + 1, f"Sheet{i + 1}") for i in range(len(sheets))]
    rels = "".join(f'<Relationship Id="rId{i + 1}" Type="{REL}/worksheet" Target="worksheets/sheet{i + 1}.xml"/>'
                   for i in range(len(sheets)))
    n = len(sheets)
    if strings is not None:
        rels += f'<Relationship Id="rId{n + 1}" Type="{REL}/sharedStrings" Target="sharedStrings.xml"/>'
    if style_xml is not None:
        rels += f'<Relationship Id="rId{n + 2}" Type="{REL}/styles" Target="styles.xml"/>'
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("[Content_Types].xml", content_types(n, strings is not None, style_xml is not None))
        z.writestr("_rels/.rels", f'<?xml version="1.0" encoding="UTF-8"?>\n<Relationships xmlns="{PKG_REL}">'
                   f'<Relationship Id="rId1" Type="{REL}/officeDocument" Target="xl/workbook.xml"/>'
                   "</Relationships>")
        z.writestr("xl/workbook.xml", workbook_xml(sheet_entries, workbook_extra))
        z.writestr("xl/_rels/workbook.xml.rels",
                   f'<?xml version="1.0" encoding="UTF-8"?>\n<Relationships xmlns="{PKG_REL}">{rels}</Relationships>')
        for i, body in enumerate(sheets):
            z.writestr(f"xl/worksheets/sheet{i + 1}.xml", body)
        if strings is not None:
            z.writestr("xl/sharedStrings.xml", sst(strings, sst_attrs))
        if style_xml is not None:
            z.writestr("xl/styles.xml", style_xml)


def out(name):
    return os.path.join(HERE, name)


# The statement: dates in built-in format 14, texts shared, amounts in "#,##0.00", one inline
# string, one formula with its cached balance, a formatted blank row between the entries.
STATEMENT_STYLES = styles(
    num_fmts='<numFmt numFmtId="164" formatCode="#,##0.00"/>',
    cell_xfs='<xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>'
             '<xf numFmtId="14" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>'
             '<xf numFmtId="164" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>')
STATEMENT_STRINGS = ["Date", "Description", "Amount", "Balance", "COFFEE SHOP", "SALARY ACME, INC.",
                     "RENT \"MAIN ST\""]
STATEMENT_SHEET = worksheet(
    '<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="s"><v>2</v></c>'
    '<c r="D1" t="s"><v>3</v></c></row>'
    '<row r="2"><c r="A2" s="1"><v>45658</v></c><c r="B2" t="s"><v>4</v></c><c r="C2" s="2"><v>-4.5</v></c>'
    '<c r="D2" s="2"><v>995.5</v></c></row>'
    '<row r="3"><c r="A3" s="1"><v>45659</v></c><c r="B3" t="s"><v>5</v></c><c r="C3" s="2"><v>2500</v></c>'
    '<c r="D3" s="2"><f>D2+C3</f><v>3495.5</v></c></row>'
    '<row r="4"><c r="A4" s="1"/><c r="C4" s="2"/></row>'
    '<row r="5"><c r="A5" s="1"><v>45661</v></c><c r="B5" t="s"><v>6</v></c><c r="C5" s="2"><v>-1234.56</v></c>'
    '<c r="D5" s="2"><v>2260.94</v></c></row>'
    '<row r="6"><c r="A6" s="1"><v>45662</v></c><c r="B6" t="inlineStr"><is><t>CARD FEE</t></is></c>'
    '<c r="C6" s="2"><v>-2</v></c><c r="D6" s="2"><v>2258.94</v></c></row>')

write(out("statement.xlsx"), [STATEMENT_SHEET], strings=STATEMENT_STRINGS, style_xml=STATEMENT_STYLES)
if os.path.isdir(APP_DATA):
    write(os.path.join(APP_DATA, "statement.xlsx"), [STATEMENT_SHEET], strings=STATEMENT_STRINGS,
          style_xml=STATEMENT_STYLES)

# The cell reading rules: rows and cells without r, "$" references, types, blanks.
write(out("cells-kinds.xlsx"), [worksheet(
    '<row><c><v>1</v></c><c><v>2</v></c></row>'
    '<row><c r="$B$2"><v>1.5E3</v></c><c r="12"><v>7</v></c></row>'
    '<row r="10"><c r="D7" t="b"><v>1</v></c></row>'
    '<row><c t="e"><v>#N/A</v></c><c t="str"><v>plain text</v></c><c t="s"/><c t="inlineStr"></c>'
    '<c t="d"><v>2020-01-31T00:00:00</v></c><c t="n"><v>-0.25</v></c></row>')],
    strings=["unused"], style_xml=styles())

# Cells that arrive right to left, and one column given twice.
write(out("cells-right-to-left.xlsx"), [worksheet(
    '<row r="1"><c r="E1"><v>5</v></c><c r="C1"><v>3</v></c><c r="A1"><v>1</v></c><c r="C1"><v>33</v></c>'
    '<c r="B1"><v>2</v></c></row>')])

# A workbook whose second sheet is the active one, a hidden first sheet and the 1904 system.
write(out("active-second-sheet.xlsx"),
      [worksheet('<row r="1"><c r="A1"><v>1</v></c></row>'),
       worksheet('<row r="1"><c r="A1" t="d"><v>2020-01-31</v></c><c r="B1" s="1"><v>42399</v></c></row>')],
      sheet_entries=[sheet_entry(1, "Hidden", ' sheetId="1" state="hidden"'), sheet_entry(2, "Data")],
      style_xml=styles(cell_xfs='<xf numFmtId="0"/><xf numFmtId="14"/>'),
      workbook_extra='<workbookPr date1904="1"/><bookViews><workbookView activeTab="1"/></bookViews>'
                     '<calcPr fullCalcOnLoad="1"/>')

# The generation that saved the file (its BOF) and a workbook shown with its displayed precision.
for name, version in (("file-version-2019.xlsx", 'lastEdited="7" lowestEdited="7" rupBuild="22228"'),
                      ("file-version-2010.xlsx", 'lastEdited="5" lowestEdited="5" rupBuild="9303"')):
    write(out(name), [worksheet('<row r="1"><c r="A1"><v>1.25</v></c></row>')],
          workbook_extra=f'<fileVersion appName="xl" {version}/><calcPr calcId="191029" fullPrecision="0"/>')

# The calculation and workbook options a writer sets: every one away from its default, and the
# elements written bare so that every default shows.
write(out("workbook-options-set.xlsx"), [worksheet('<row r="1"><c r="A1"><v>1</v></c></row>')],
      workbook_extra='<fileVersion appName="xl" lastEdited="7" rupBuild="22228" codeName="{37E998C4-C9E5-D4B9}"/>'
                     '<workbookPr codeName="ThisWorkbook" autoCompressPictures="0" checkCompatibility="1"'
                     ' filterPrivacy="1" hidePivotFieldList="true" promptedSolutions="1" publishItems="1"'
                     ' showInkAnnotation="0" showPivotChartFilter="1" refreshAllConnections="1"'
                     ' saveExternalLinkValues="0" showBorderUnselectedTables="0" updateLinks="always"/>'
                     '<calcPr calcId="191029" iterate="1" iterateCount="250" iterateDelta="0.05"'
                     ' calcOnSave="0" concurrentCalc="1" concurrentManualCount="4" forceFullCalc="1"/>')
write(out("workbook-options-bare.xlsx"), [worksheet('<row r="1"><c r="A1"><v>1</v></c></row>')],
      workbook_extra='<fileVersion appName="xl"/><workbookPr/><calcPr/>')
write(out("workbook-options-other.xlsx"), [worksheet('<row r="1"><c r="A1"><v>1</v></c></row>')],
      workbook_extra='<workbookPr updateLinks="never"/><calcPr calcId="0" concurrentCalc="false"/>')

# Rich shared strings: runs with and without rPr, a run that starts after the text, escapes.
write(out("sst-rich.xlsx"), [worksheet(
    '<row r="1"><c t="s"><v>0</v></c><c t="s"><v>1</v></c><c t="s"><v>2</v></c></row>')],
    strings=['<si><r><t>Bold</t><rPr><b/></rPr></r><r><t xml:space="preserve"> plain</t></r></si>',
             '<si><r><rPr><i/></rPr><t>abc</t></r><r><rPr><b/></rPr><t></t></r></si>',
             '<si><t>line_x000D_one&amp;two</t><rPh><t>ignored</t></rPh></si>'])

# --- bad input ---------------------------------------------------------------------------------

write(out("numfmt-id-4294967295.xlsx"),
      [worksheet('<row r="1"><c r="A1" s="1"><v>1.5</v></c></row>')],
      style_xml=styles(num_fmts='<numFmt numFmtId="4294967295" formatCode="0.000"/>',
                       cell_xfs='<xf numFmtId="0"/><xf numFmtId="4294967295"/>'))
write(out("sst-unique-count-huge.xlsx"),
      [worksheet('<row r="1"><c t="s"><v>0</v></c><c t="s"><v>1</v></c></row>')],
      strings=["first", "second"], sst_attrs=' count="2147483647" uniqueCount="2147483647"')
write(out("lone-cell-xfd1048576.xlsx"),
      [worksheet('<row r="1048576"><c r="XFD1048576"><v>1</v></c></row>')])
write(out("styled-blank-far-away.xlsx"),
      [worksheet('<row r="1"><c r="A1"><v>1</v></c><c r="B1"><v>2</v></c></row>'
                 '<row r="1048576" s="1" customFormat="1"><c r="XFD1048576" s="1"/></row>')],
      style_xml=styles(cell_xfs='<xf numFmtId="0"/><xf numFmtId="0" fillId="1"/>'))
write(out("row-r-zero.xlsx"), [worksheet('<row r="0"><c r="A1"><v>1</v></c></row>')])
write(out("row-r-99999999.xlsx"), [worksheet('<row r="99999999"><c r="A1"><v>1</v></c></row>')])
write(out("sheet-without-sheetid.xlsx"), [worksheet('<row r="1"><c r="A1"><v>1</v></c></row>')],
      sheet_entries=[sheet_entry(1, "NoId", "")])
write(out("error-texts-unknown.xlsx"), [worksheet(
    '<row r="1"><c r="A1" t="e"><v>#SPILL!</v></c><c r="B1" t="e"><v>#CALC!</v></c>'
    '<c r="C1" t="e"><f>1/0</f><v>#DIV/0!</v></c><c r="D1" t="e"><f>X()</f><v>#BLOCKED!</v></c>'
    '<c r="E1" t="b"><v>yes</v></c><c r="F1"><v>12abc</v></c></row>')])
write(out("style-index-past-cellxfs.xlsx"),
      [worksheet('<row r="1"><c r="A1" s="7"><v>0.5</v></c><c r="B1" s="70000"><v>2</v></c></row>')],
      style_xml=styles(cell_xfs='<xf numFmtId="0"/><xf numFmtId="10"/>'))
write(out("array-formula-whole-sheet.xlsx"), [worksheet(
    '<row r="1"><c r="A1"><f t="array" ref="A1:XFD1048576">B1:B2*2</f><v>4</v></c><c r="B1"><v>2</v></c></row>'
    '<row r="2"><c r="A2"><v>6</v></c><c r="B2"><v>3</v></c></row>')])
# Cell references in lower case, with a row part that is missing or out of range, or without
# letters: the letters alone move the cell forward; one naming a column already passed, or
# no column, leaves it after the cell before it.
write(out("cell-refs-letters-only.xlsx"), [worksheet(
    '<row r="1"><c r="a1"><v>1</v></c><c r="c1"><v>3</v></c><c r="D"><v>4</v></c><c r="$e$9"><v>5</v></c>'
    '<c r="G0"><v>7</v></c><c r="7"><v>8</v></c><c r="b1"><v>9</v></c></row>'
    '<row r="2"><c r="XFE2"><v>1</v></c><c r="c1048577"><v>3</v></c><c r="$$"><v>4</v></c></row>')])
# Array formulas over their ranges: the members the file gives keep their values (and their
# own format), the members it leaves out hold the formula with no result yet, so the range
# reaches row 4; a data table spreads alike; a range that does not begin at its master cell
# is not spread.
write(out("array-formula-spread.xlsx"), [worksheet(
    '<row r="1"><c r="A1" s="1"><f t="array" ref="A1:B4">C1:C4*2</f><v>2</v></c><c r="B1"><v>20</v></c>'
    '<c r="C1"><v>1</v></c><c r="E1"><f t="dataTable" ref="E1:E2" dt2D="0" dtr="0" r1="C1"/><v>7</v></c></row>'
    '<row r="2"><c r="A2"><v>4</v></c><c r="C2"><v>2</v></c>'
    '<c r="F2"><f t="array" ref="F1:F3">C1:C3</f><v>1</v></c></row>'
    '<row r="3"><c r="C3"><v>3</v></c></row>')],
    style_xml=styles(cell_xfs='<xf numFmtId="0"/><xf numFmtId="10" applyNumberFormat="1"/>'))
# A million cells without references, 1,000 rows of 1,000.
row = "<row>" + "<c><v>1</v></c>" * 1000 + "</row>"
write(out("million-tiny-cells.xlsx"), [worksheet(row * 1000)])
# A sheet of rows that each claim a column past XFD by counting cells without references.
write(out("row-past-last-column.xlsx"), [worksheet("<row>" + "<c/>" * 16385 + "</row>")])
# A part that stops inside a cell.
write(out("truncated-sheet.xlsx"), [worksheet("")[:-30] + '<row r="1"><c r="A1"><v>1'])
# Shared-string cells in a whole first sheet and a second sheet whose part stops inside a cell.
write(out("texts-then-truncated.xlsx"),
      [worksheet('<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c></row>'),
       worksheet("")[:-30] + '<row r="1"><c r="A1" t="s"><v>2</v></c><c r="B1" t="s"><v>0</v></c></row>'
       '<row r="2"><c r="A2" t="s"><v>1'],
      strings=["Date", "Payee", "Betrag"])
# An unknown element with a very large text: skipped without building its text.
big = "<extLst><ext>" + ("x" * (17 * 1024 * 1024)) + "</ext></extLst>"
write(out("unknown-element-17mb.xlsx"),
      [worksheet('<row r="1"><c r="A1"><v>1</v></c></row>').replace("</sheetData>", "</sheetData>" + big)])

# --- rows in the plain form and on the general road ----------------------------------------------
# One sheet written twice: as writers give it, which the loader reads straight from the text,
# and with a comment in every row, which sends each row to the general reader. Both must read
# the same. The rows cover each cell type, attributes with and without prefixes, references
# and their absence, whitespace between tags, values the plain road leaves to the general one
# (references, escapes), and enough rows that some cross the reader's decoding chunks.
PLAIN_ROWS = [
    '<row r="1" spans="1:6" x14ac:dyDescent="0.25"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c>'
    '<c r="C1" t="s"><v>2</v></c></row>',
    '<row r="2"><c r="A2" s="1"><v>45658</v></c><c r="B2" t="s"><v>3</v></c><c r="C2" s="2"><v>-4.5</v></c>'
    '<c r="D2" s="2"><v>1234567.891</v></c><c r="E2"><v>1E+22</v></c><c r="F2"><v>0.1</v></c></row>',
    '<row r="3" ht="30" customHeight="1" hidden="0"><c r="A3" t="b"><v>1</v></c><c r="B3" t="b"><v>0</v></c>'
    '<c r="C3" t="e"><v>#N/A</v></c><c r="D3" t="e"><v>#SPILL!</v></c><c r="E3" t="str"><v>caf\u00e9 \U0001F600</v></c>'
    '<c r="F3" t="d"><v>2020-01-31T12:00:00</v></c></row>',
    "<row r='4'><c r='B4' s='2'><v>7</v></c><c><v>8</v></c><c r='a4'><v>9</v></c><c r='$F$4'><v>10</v></c></row>",
    '<row r="5"/>',
    '<row r="6">\n  <c r="A6">\n    <v>1</v>\n  </c>\n  <c r="B6" t="s">\t<v> 4 </v></c>\r\n</row>',
    '<row><c t="inlineStr"></c><c t="s"/><c s="1"/><c t="n"><v></v></c><c><v>12abc</v></c><c t="b"><v>yes</v></c></row>',
    '<row r="9"><c r="C9"><v>3</v></c><c r="A9"><v>1</v></c><c r="C9"><v>33</v></c></row>',
    '<row r="10" s="1" customFormat="1"><c r="A10" t="str"><v>a_x0041_b</v></c><c r="B10" t="str"><v>x &amp; y</v></c>'
    '<c r="C10" foo:r="Z10"><v>5</v></c></row>',
    '<row r="11" s="99"><c r="A11" s="70000"><v>2.5</v></c><c r="B11" s="2"><v>-0</v></c></row>',
    '<row r="12"><c r="A12"><f>1+1</f><v>2</v></c><c r="B12" t="inlineStr"><is><t>inline</t></is></c></row>',
    '<row r="13" outlineLevel="1" thickBot="true"><c r="A13" s="2"><v>99999999999</v></c></row>',
]
for i in range(14, 3014):
    PLAIN_ROWS.append(
        f'<row r="{i}" spans="1:5"><c r="A{i}" s="1"><v>{45000 + i % 400}</v></c>'
        f'<c r="B{i}" t="s"><v>{3 + i % 3}</v></c><c r="C{i}" s="2"><v>{(i * 7919) % 100000 / 100 - 400:.2f}</v></c>'
        f'<c r="D{i}" s="2"><v>{i * 1.37:.4f}</v></c>' + ('<c r="E%d"><v>%d</v></c>' % (i, i) if i % 5 else "") +
        "</row>" + ("\n" if i % 7 == 0 else ""))


def general_form(row):
    """The same row with a comment in it, which the plain road does not take."""
    if row.endswith("/>"):
        return row[:-2] + "><!----></row>"
    end = row.index(">") + 1
    return row[:end] + "<!---->" + row[end:]


ROWS_STYLES = styles(num_fmts='<numFmt numFmtId="164" formatCode="#,##0.00"/>',
                     cell_xfs='<xf numFmtId="0"/><xf numFmtId="14" applyNumberFormat="1"/>'
                              '<xf numFmtId="164" applyNumberFormat="1"/>')
ROWS_STRINGS = ["Date", "Description", "Amount", "COFFEE SHOP", "SALARY, ACME", "RENT \u00c9TAGE"]
ROWS_NAMESPACE = ' xmlns:x14ac="http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac" xmlns:foo="urn:foo"'
for name, rows in (("rows-plain-form.xlsx", PLAIN_ROWS), ("rows-general-form.xlsx", map(general_form, PLAIN_ROWS))):
    write(out(name), [worksheet("".join(rows)).replace(f'xmlns="{MAIN}"', f'xmlns="{MAIN}"' + ROWS_NAMESPACE, 1)],
          strings=ROWS_STRINGS, style_xml=ROWS_STYLES)
