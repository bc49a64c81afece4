// Inflating and pull-parsing the sheet part of a 100,000-row workbook (about 20 MB of XML),
// next to "unzip -p" on the same entry. The workbook is written at start-up.

#include "excel/model/stream.h"
#include "excel/readers/xmlreader.h"
#include "excel/readers/zippyreader.h"

#include <QByteArray>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <charconv>
#include <memory>

namespace {

constexpr int kRows = 100000;
const char* const kSheetEntry = "xl/worksheets/sheet1.xml";

QByteArray SheetXml()
{
    QByteArray xml;
    xml.reserve(24 * 1024 * 1024);
    xml += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
           "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
           "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheetData>";
    // Numbers are written with to_chars, never through the C locale.
    auto num = [&xml](long v) {
        char digits[24];
        auto [end, ec] = std::to_chars(digits, digits + sizeof digits, v);
        xml.append(digits, end - digits);
    };
    for (int r = 1; r <= kRows; ++r) {
        xml += "<row r=\""; num(r); xml += "\" spans=\"1:5\"><c r=\"A"; num(r); xml += "\" s=\"1\"><v>";
        num(43000 + r % 365); xml += "</v></c><c r=\"B"; num(r); xml += "\" t=\"s\"><v>"; num(r % 97);
        xml += "</v></c><c r=\"C"; num(r); xml += "\" s=\"2\"><v>"; num(r % 5000); xml += ".";
        num(10 + r % 90); xml += "</v></c><c r=\"D"; num(r); xml += "\" t=\"inlineStr\"><is><t>Payee &amp; Co ";
        num(r); xml += "</t></is></c><c r=\"E"; num(r); xml += "\"><f>C"; num(r); xml += "*2</f><v>"; num(r);
        xml += ".5</v></c></row>";
    }
    xml += "</sheetData></worksheet>";
    return xml;
}

void Put16(QByteArray& out, unsigned v)
{
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

void Put32(QByteArray& out, unsigned long v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, (v >> 16) & 0xFFFF);
}

QByteArray RawDeflate(const QByteArray& data)
{
    z_stream z{};
    deflateInit2(&z, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(static_cast<int>(deflateBound(&z, data.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(static_cast<int>(z.total_out));
    deflateEnd(&z);
    return out;
}

// A one-entry archive, enough for both readers.
QByteArray ZipOf(const QByteArray& name, const QByteArray& data)
{
    QByteArray packed = RawDeflate(data);
    unsigned long crc = crc32(0, reinterpret_cast<const Bytef*>(data.constData()), static_cast<uInt>(data.size()));
    QByteArray out;
    Put32(out, 0x04034B50);
    Put16(out, 20), Put16(out, 0), Put16(out, 8), Put16(out, 0), Put16(out, 0x5021);
    Put32(out, crc), Put32(out, packed.size()), Put32(out, data.size());
    Put16(out, name.size()), Put16(out, 0);
    out += name + packed;
    const int directory = out.size();
    Put32(out, 0x02014B50);
    Put16(out, 20), Put16(out, 20), Put16(out, 0), Put16(out, 8), Put16(out, 0), Put16(out, 0x5021);
    Put32(out, crc), Put32(out, packed.size()), Put32(out, data.size());
    Put16(out, name.size()), Put16(out, 0), Put16(out, 0), Put16(out, 0), Put16(out, 0);
    Put32(out, 0), Put32(out, 0);
    out += name;
    const int directorySize = out.size() - directory;
    Put32(out, 0x06054B50);
    Put16(out, 0), Put16(out, 0), Put16(out, 1), Put16(out, 1);
    Put32(out, directorySize), Put32(out, directory), Put16(out, 0);
    return out;
}

struct Workbook {
    QTemporaryDir folder;
    QString path;
    QByteArray xml;
    QByteArray archive;

    Workbook()
    {
        xml = SheetXml();
        archive = ZipOf(kSheetEntry, xml);
        path = folder.filePath(QStringLiteral("statement.xlsx"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(archive);
    }
};

Workbook& TheWorkbook()
{
    static Workbook workbook;
    return workbook;
}

std::unique_ptr<xls::TMemoryStream> StreamOf(const QByteArray& bytes)
{
    auto stream = std::make_unique<xls::TMemoryStream>();
    stream->Write(bytes.constData(), bytes.size());
    stream->SetPosition(0);
    return stream;
}

// Tags, cell references and values, as the sheet loader reads them.
std::int64_t PullSheet(xls::TStream& stream)
{
    xls::TXmlReader xml(&stream);
    std::int64_t cells = 0;
    const QString r = QStringLiteral("r");
    bool more = xml.ReadNextTag();
    while (more) {
        const QString& name = xml.LocalName();
        if (!xml.IsEndTag() && name.size() == 1 && (name[0] == u'v' || name[0] == u't' || name[0] == u'f')) {
            benchmark::DoNotOptimize(xml.ReadElementText());
            more = !xml.AtEnd();
            continue;
        }
        if (!xml.IsEndTag() && name.size() == 1 && name[0] == u'c') {
            benchmark::DoNotOptimize(xml.GetAttribute(r));
            ++cells;
        }
        more = xml.ReadNextTag();
    }
    return cells;
}

void BM_ZipInflateSheet(benchmark::State& state)
{
    Workbook& wb = TheWorkbook();
    for (auto _ : state) {
        xls::TFileStream file(wb.path, xls::TFileStream::fmOpenRead);
        xls::TZippyReader zip(true);
        zip.Open(&file, false);
        auto entry = zip.OpenEntry(QString::fromLatin1(kSheetEntry));
        static char buffer[33536];
        while (entry->Read(buffer, sizeof buffer) > 0) {
        }
    }
    state.SetBytesProcessed(state.iterations() * wb.xml.size());
}
BENCHMARK(BM_ZipInflateSheet)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_UnzipPipe(benchmark::State& state)
{
    Workbook& wb = TheWorkbook();
    const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    if (unzip.isEmpty()) {
        state.SkipWithError("unzip is not installed");
        return;
    }
    for (auto _ : state) {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(unzip, {QStringLiteral("-p"), wb.path, QString::fromLatin1(kSheetEntry)});
        process.waitForFinished(-1);
    }
    state.SetBytesProcessed(state.iterations() * wb.xml.size());
}
BENCHMARK(BM_UnzipPipe)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PullParseSheetXml(benchmark::State& state)
{
    Workbook& wb = TheWorkbook();
    auto stream = StreamOf(wb.xml);
    for (auto _ : state) {
        stream->SetPosition(0);
        benchmark::DoNotOptimize(PullSheet(*stream));
    }
    state.SetBytesProcessed(state.iterations() * wb.xml.size());
}
BENCHMARK(BM_PullParseSheetXml)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_InflateAndPullSheet(benchmark::State& state)
{
    Workbook& wb = TheWorkbook();
    std::int64_t cells = 0;
    for (auto _ : state) {
        xls::TFileStream file(wb.path, xls::TFileStream::fmOpenRead);
        xls::TZippyReader zip(true);
        zip.Open(&file, false);
        auto entry = zip.OpenEntry(QString::fromLatin1(kSheetEntry));
        cells = PullSheet(*entry);
    }
    state.counters["cells"] = static_cast<double>(cells);
    state.SetBytesProcessed(state.iterations() * wb.xml.size());
}
BENCHMARK(BM_InflateAndPullSheet)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
