/*
 * Checks how TOpenXmlReader opens Open XML packages, moves between their parts, walks tags and
 * reads typed attributes. The package tests load a fixture into a memory stream, build a reader
 * over it and open a part before asking for tags. Most then compare either a one-line trace of tag
 * names or the text of the raised error, with "no error" standing for none. Each test builds its
 * own streams and readers, so no reader state passes from one test to another.
 */
#include "excel/readers/openxmlreader.h"

#include "tests/excel/readers/readertestutil.h"

#include <gtest/gtest.h>

namespace xls {
namespace {

using testing::ErrorOf;
using testing::FixtureStream;

const QString kMain = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
const QString kInvalid = QStringLiteral("Error reading Excel records. File invalid");

// The reader gets a plain pointer while the test keeps ownership, so the stream is declared before
// the reader and destroyed after it. The closing nullptr means no encryption data, hence no
// password.
std::unique_ptr<TOpenXmlReader> OpenPackage(TStream* stream, bool checkSignature = true)
{
    return std::make_unique<TOpenXmlReader>(stream, checkSignature, true, 0, false, QStringLiteral("test.xlsx"),
                                            nullptr);
}

// The qualified names of every tag of the current part, "/" marking end tags.
QString Walk(TOpenXmlReader& reader)
{
    // NextTag runs before the first name is taken, so a tag the reader already stands on is left
    // out of the trace. An empty element adds one name and no "/" entry, as row does in the
    // worksheet traces.
    QString trace;
    while (reader.NextTag())
        trace += (reader.IsEndTag() ? QStringLiteral("/") : QString()) + reader.GetQualifiedName() + QLatin1Char(' ');
    return trace.trimmed();
}

TEST(OpenXmlReader, FindsTheWorkbookAndItsParts)
{
    auto stream = FixtureStream("pkg-workbook.xlsx");
    auto reader = OpenPackage(stream.get());
    EXPECT_FALSE(reader->NotAPackage());
    EXPECT_FALSE(reader->Strict());
    EXPECT_EQ(reader->MainPartName(), QStringLiteral("/xl/workbook.xml"));
    // Both flags start as the opposite of the expected answer, which proves that OpenMainPart
    // writes them.
    bool macro = true, templ = true;
    reader->OpenMainPart(macro, templ);
    EXPECT_FALSE(macro);
    EXPECT_FALSE(templ);
    ASSERT_TRUE(reader->NextTag());
    EXPECT_EQ(reader->GetQualifiedName(), QStringLiteral("workbook"));
    // Two steps: the first lands on sheets, the second on the sheet element inside it.
    ASSERT_TRUE(reader->NextTag());
    ASSERT_TRUE(reader->NextTag());
    EXPECT_EQ(reader->GetRawName(), QStringLiteral("sheet"));
    EXPECT_EQ(reader->GetRelationshipAttribute(QStringLiteral("id")), QStringLiteral("rId1"));
    EXPECT_EQ(reader->GetAttribute(QStringLiteral("name")), QStringLiteral("S"));
    EXPECT_TRUE(reader->HasRelatedPart(reader->Namespaces().Uri(2)));
    EXPECT_FALSE(reader->HasRelatedPart(reader->Namespaces().Uri(5)));  // the image part is missing

    // This is the id just read from the sheet element; opening it makes the worksheet the current
    // part.
    reader->OpenRelatedPart(QStringLiteral("rId1"));
    ASSERT_NE(reader->CurrentPart(), nullptr);
    EXPECT_EQ(reader->CurrentPart()->PartName(), QStringLiteral("/xl/worksheets/sheet1.xml"));
    EXPECT_EQ(reader->CurrentPart()->ContentType(),
              QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"));
    EXPECT_EQ(reader->GetRelatedPartNames(reader->Namespaces().Uri(32)),
              std::vector<QString>{QStringLiteral("/xl/drawings/drawing1.xml")});
    // Stepping onto the worksheet root first gives the push a position to keep. After PopPart the
    // raw name must again be worksheet, so both the part and the place in it are restored.
    reader->NextTag();
    reader->SelectFromCurrentPartAndPush(QStringLiteral("rId1"), kMain);
    EXPECT_EQ(Walk(*reader), QStringLiteral(":d"));  // no namespace: not the main one
    reader->PopPart();
    EXPECT_EQ(reader->CurrentPart()->PartName(), QStringLiteral("/xl/worksheets/sheet1.xml"));
    EXPECT_EQ(reader->GetRawName(), QStringLiteral("worksheet"));

    reader->OpenSharedStringsPart();
    EXPECT_EQ(Walk(*reader), QStringLiteral("sst si t /t /si /sst"));
    // An unknown relationship id raises the dictionary's error instead of leaving no part current.
    EXPECT_EQ(ErrorOf([&] { reader->OpenRelatedPart(QStringLiteral("rId9")); }),
              QStringLiteral("Key not found in uDictionary"));
    reader->OpenConnectionsPart();  // none: nothing is current
    EXPECT_FALSE(reader->NextTag());
    EXPECT_TRUE(reader->Eof());
}

// Only one branch of an alternate content block reaches the caller: the fallback under v2007, the
// choice under v2010 and v2013. The tags wrapping the branches never show in the trace.
TEST(OpenXmlReader, MarkupCompatibilityFollowsTheFileFormat)
{
    struct Case {
        TExcelFileFormat format;
        QString sheet;
    } cases[] = {
        {v2007, QStringLiteral("worksheet sheetData row /sheetData fallback end /worksheet")},
        {v2010, QStringLiteral("worksheet sheetData row /sheetData choice end /worksheet")},
        {v2013, QStringLiteral("worksheet sheetData row /sheetData choice end /worksheet")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.format));
        auto stream = FixtureStream("pkg-workbook.xlsx");
        auto reader = OpenPackage(stream.get());
        // The format must be pushed before the walk, because it decides which branch is returned.
        // Popping it brings back v2007, the reader's starting format.
        reader->PushFileFormat(c.format);
        // Works without OpenMainPart before it, so the trace begins at the worksheet's root.
        reader->OpenRelatedPart(QStringLiteral("rId1"));
        EXPECT_EQ(Walk(*reader), c.sheet);
        EXPECT_EQ(reader->ChoiceDepth(), 0);
        reader->PopFileFormat();
        EXPECT_EQ(reader->FileFormat(), v2007);
    }
}

TEST(OpenXmlReader, ElementLoopsEndWhereTheElementEnds)
{
    auto stream = FixtureStream("pkg-workbook.xlsx");
    auto reader = OpenPackage(stream.get());
    bool macro, templ;
    reader->OpenMainPart(macro, templ);
    reader->NextTag();
    // The name is saved before moving on, since GetRawName follows the current tag and the loop
    // below needs the root's name to find its end.
    const QString root = reader->GetRawName();
    reader->NextTag();
    QStringList children;
    while (!reader->AtEndOfElement(root)) {
        children << reader->GetQualifiedName();
        const QString child = reader->GetRawName();
        // An empty element has no end tag to wait for, so a single NextTag reaches its sibling.
        // Entering the inner loop would search for an end that never comes.
        if (reader->IsEmptyElement()) {
            reader->NextTag();
            continue;
        }
        reader->NextTag();
        // AtEndOfElement steps past the end tag when it answers true. That is why no NextTag
        // follows this loop, yet the outer loop next sees a sibling and not the child's end tag.
        while (!reader->AtEndOfElement(child))
            reader->FinishTag();
    }
    // Names in the main namespace stand bare, while others carry their URI and a colon, as
    // urn:other:ext does.
    EXPECT_EQ(children.join(QLatin1Char(',')), QStringLiteral("sheets,fallback,urn:other:ext"));
    EXPECT_FALSE(reader->NextTag());
}

TEST(OpenXmlReader, ResolvesTargets)
{
    // A relative target starts from the source's folder: from /xl/drawings, "../media/image1.png"
    // climbs to /xl and gives /xl/media/image1.png. A leading slash ignores the source, and an
    // empty source means the package root. Surplus ".." steps stop at the root, while "./" is kept
    // as written.
    struct Case {
        QString source, target, resolved;
    } cases[] = {
        {QStringLiteral("/xl/workbook.xml"), QStringLiteral("worksheets/sheet1.xml"), QStringLiteral("/xl/worksheets/sheet1.xml")},
        {QStringLiteral("/xl/drawings/drawing1.xml"), QStringLiteral("../media/image1.png"), QStringLiteral("/xl/media/image1.png")},
        {QStringLiteral("/xl/workbook.xml"), QStringLiteral("/abs/part.xml"), QStringLiteral("/abs/part.xml")},
        {QString(), QStringLiteral("xl/workbook.xml"), QStringLiteral("/xl/workbook.xml")},
        {QStringLiteral("/a.xml"), QStringLiteral("../../x.xml"), QStringLiteral("/x.xml")},
        {QStringLiteral("/xl/a.xml"), QStringLiteral("./b.xml"), QStringLiteral("/xl/./b.xml")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TPackageReader::ResolveTarget(c.source, c.target), c.resolved) << c.target.toStdString();
}

TEST(OpenXmlReader, PackageKinds)
{
    {
        auto stream = FixtureStream("pkg-strict.xlsx");
        auto reader = OpenPackage(stream.get());
        EXPECT_TRUE(reader->Strict());
        bool macro, templ;
        reader->OpenMainPart(macro, templ);
        // A strict package has another main namespace, yet workbook below is still bare: the short
        // form follows the reader's own main namespace, not a fixed URI.
        EXPECT_EQ(reader->MainNamespace(), QStringLiteral("http://purl.oclc.org/ooxml/spreadsheetml/main"));
        EXPECT_EQ(Walk(*reader), QStringLiteral("workbook"));
    }
    {
        auto stream = FixtureStream("pkg-macro-template.xlsx");
        auto reader = OpenPackage(stream.get());
        bool macro = false, templ = false;
        reader->OpenMainPart(macro, templ);
        EXPECT_TRUE(macro);
        EXPECT_TRUE(templ);
    }
    // With the signature check on, a stream of another kind is reported through NotAPackage and
    // left at position 0 for whatever reads it next. With the check off, the same bytes raise an
    // error during construction.
    for (const char* other : {"ole2-streams.cfb", "ole2-not-compound.bin"}) {
        auto stream = FixtureStream(QString::fromLatin1(other));
        auto reader = OpenPackage(stream.get());
        EXPECT_TRUE(reader->NotAPackage()) << other;
        EXPECT_EQ(stream->Position(), 0);
        EXPECT_EQ(ErrorOf([&] { OpenPackage(stream.get(), false); }), QStringLiteral("Invalid zip file."));
    }
}

TEST(OpenXmlReader, DamagedPackages)
{
    struct Case {
        const char* file;
        QString error;  // from opening the package and reading its workbook part
    } cases[] = {
        {"pkg-no-package-rels.xlsx", kInvalid},
        {"pkg-no-office-document.xlsx", kInvalid},
        {"pkg-relationships-cut.xlsx", QStringLiteral("Invalid file.")},
        {"pkg-duplicate-content-type.xlsx", QStringLiteral("Duplicated key in uDictionary")},
        {"pkg-no-content-type.xlsx", QStringLiteral("File doesn't have a valid content-type")},
        {"pkg-deep-alternates.xlsx", kInvalid},
        {"pkg-encrypted.xlsx", QStringLiteral("Invalid password to open or create a file.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto stream = FixtureStream(QString::fromLatin1(c.file));
        // Construction, opening the main part and walking it share one action, so a case passes
        // whichever of these steps raises its error.
        EXPECT_EQ(ErrorOf([&] {
                      auto reader = OpenPackage(stream.get());
                      bool macro, templ;
                      reader->OpenMainPart(macro, templ);
                      Walk(*reader);
                  }),
                  c.error);
    }
    auto stream = FixtureStream("pkg-encrypted.xlsx");
    // The reader is built directly because OpenPackage cannot pass a password. Supplying one
    // changes the error from an invalid password to an unsupported method.
    EXPECT_EQ(ErrorOf([&] {
                  TOpenXmlReader reader(stream.get(), true, true, 0, false, QString(),
                                        std::make_unique<TEncryptionData>(QStringLiteral("secret")));
              }),
              QStringLiteral("This encryption method is not currently supported by this engine."));
}

TEST(OpenXmlReader, TypedAttributes)
{
    auto stream = testing::TextStream(
        "<c b1=\"true\" b0=\"off\" bx=\"maybe\" i=\"-42\" ix=\"4x\" big=\"9000000000\" h=\"FF00\" d=\"1.5E3\"/>");
    // This reader works on bare XML text, with no package or part to open first.
    auto reader = TOpenXmlReader::NewOpenXmlReader(stream.get(), false);
    ASSERT_TRUE(reader->NextTag());
    EXPECT_TRUE(reader->ReadBoolAttribute(QStringLiteral("b1"), false));
    // The default is the opposite of the expected value, so the result must come from "off"
    // itself.
    EXPECT_FALSE(reader->ReadBoolAttribute(QStringLiteral("b0"), true));
    EXPECT_TRUE(reader->ReadBoolAttribute(QStringLiteral("none"), true));
    // The nullable form tells a missing attribute from one set to false, which a default would
    // hide.
    EXPECT_FALSE(reader->ReadNullableBoolAttribute(QStringLiteral("none")).has_value());
    EXPECT_EQ(ErrorOf([&] { reader->ReadBoolAttribute(QStringLiteral("bx"), false); }),
              QStringLiteral("Invalid cell value: \"maybe\""));
    EXPECT_EQ(reader->ReadIntAttribute(QStringLiteral("i"), 0), -42);
    EXPECT_EQ(reader->ReadIntAttribute(QStringLiteral("none"), 7), 7);
    // Only the fact that "4x" is refused is checked, not the wording of the message.
    EXPECT_NE(ErrorOf([&] { reader->ReadIntAttribute(QStringLiteral("ix"), 0); }), QStringLiteral("no error"));
    // 9000000000 is beyond the 32-bit maximum of 2147483647, so a narrower read would fail here.
    EXPECT_EQ(reader->ReadInt64Attribute(QStringLiteral("big"), 0), 9000000000LL);
    // The hexadecimal text has no prefix: FF00 is 65280.
    EXPECT_EQ(reader->ReadHexInt64Attribute(QStringLiteral("h"), 0), 0xFF00);
    EXPECT_EQ(reader->ReadDoubleAttribute(QStringLiteral("d"), 0), 1500.0);
    EXPECT_EQ(reader->GetSingleCharName(), u'c');
}

}  // namespace
}  // namespace xls
