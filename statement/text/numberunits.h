#pragma once
// Signs and digits that statements write with other characters than ASCII: typesetting and
// office programs print a minus as U+2212 or an en dash, East Asian exports use full-width
// forms, Arabic ones Arabic-Indic digits. The amount and date recognisers read them as the
// ASCII characters they stand for.

#include <QString>

// The text with U+2212 (minus), U+2013 (en dash; also U+0096, the en dash of Windows-1252
// read as a C1 code), U+FE63 and U+FF0D (small and full-width hyphen-minus) as "-",
// full-width digits, signs and separators as their ASCII forms, and Arabic-Indic and
// Extended Arabic-Indic digits with the Arabic decimal and thousands separators as ASCII
// digits, "." and ",". The text itself, uncopied, when it holds none of them.
QString AsciiNumberUnits(const QString& s);
