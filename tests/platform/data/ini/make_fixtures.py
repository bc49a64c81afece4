#!/usr/bin/python3
"""Writes the INI fixtures as the Windows edition leaves them: ANSI without a mark, UTF-8
with a mark, UTF-16 LE with a mark, CR LF line ends, keys and sections in other letter cases."""
import pathlib

here = pathlib.Path(__file__).parent

ansi = ("[MAIN]\r\n"
        "LastFolder=C:\\Users\\Ren\u00e9e\\Documents\r\n"
        "  Decimals  =  2  \r\n"
        "; a comment the program never wrote\r\n"
        "Quoted=\"  spaced  \"\r\n"
        "Language=fr\r\n"
        "language=de\r\n"
        "\r\n"
        "[Main_Recent]\r\n"
        "0=C:\\a.csv\r\n"
        "1=\r\n"
        "2=C:\\caf\u00e9.csv\r\n")
(here / "windows-ansi.ini").write_bytes(ansi.encode("cp1252"))

utf8 = "[main]\r\nPayee=Stra\u00dfe \u20ac\r\n"
(here / "windows-utf8-bom.ini").write_bytes(b"\xef\xbb\xbf" + utf8.encode("utf-8"))

utf16 = "[Main]\r\nName=\u0417\u0434\u0440\u0430\u0432\u0441\u0442\u0432\u0443\u0439\r\nCount=0x1F\r\n"
(here / "windows-utf16le.ini").write_bytes(b"\xff\xfe" + utf16.encode("utf-16-le"))
