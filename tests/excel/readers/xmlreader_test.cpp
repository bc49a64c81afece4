/*
 * Feeds small in-memory documents to TXmlReader and checks the tags, text, attributes and
 * namespaces it reports, and the messages of the errors it throws. A test wraps its bytes in a
 * stream, gives the reader a raw pointer to it and pulls tags forward one at a time, so the stream
 * has to outlive the reader. Many tests are tables whose expected column holds either the normal
 * result or an error message, with ErrorOf turning a throw into its text and a normal return into
 * "no error". The later tests use very deep, very large and buffer-spanning documents, one of them
 * generated by a stream that never holds its content.
 */
#include "excel/readers/xmlreader.h"

#include "tests/excel/readers/readertestutil.h"

#include <gtest/gtest.h>

#include <cstring>

namespace xls {
namespace {

using testing::ErrorOf;
using testing::TextStream;

// Every tag of a document as "<name>", "</name>" or "<name/>", with attributes as
// " local=value" inside the start tag.
QString TagTrace(const QByteArray& bytes)
{
    // Declared before the reader so that it is destroyed after it; the reader is given only a raw
    // pointer.
    auto stream = TextStream(bytes);
    TXmlReader xml(stream.get());
    QString trace;
    // The loop ends when the document ends normally. An error leaves by exception instead, so a
    // caller gets either a whole trace or a message, never a partial trace.
    while (xml.ReadNextTag()) {
        trace += xml.IsEndTag() ? QStringLiteral("</") : QStringLiteral("<");
        trace += xml.QualifiedName();
        for (const TXmlAttribute& a : xml.GetAttributes())
            trace += QLatin1Char(' ') + a.LocalName + QLatin1Char('=') + a.Value;
        // An empty element is reported as one tag with no end tag after it, so <b/> adds a single
        // "<b/>" to the trace.
        trace += xml.IsEmptyElement() ? QStringLiteral("/>") : QStringLiteral(">");
    }
    return trace;
}

// Reads one tag to stand on the start tag, which is where ReadElementText begins. Errors from
// either call pass through to the caller.
QString TextOfFirstElement(const QByteArray& bytes)
{
    auto stream = TextStream(bytes);
    TXmlReader xml(stream.get());
    xml.ReadNextTag();
    return xml.ReadElementText();
}

// Works on UTF-16 code units, so a surrogate pair is written as two units in their order. For
// example '<' (U+003C) becomes 00 3C big-endian and 3C 00 little-endian.
QByteArray Utf16(const QString& text, bool bigEndian, bool bom)
{
    QByteArray out;
    if (bom)
        out += bigEndian ? QByteArray("\xFE\xFF", 2) : QByteArray("\xFF\xFE", 2);
    for (QChar c : text) {
        char hi = static_cast<char>(c.unicode() >> 8);
        char lo = static_cast<char>(c.unicode() & 0xFF);
        // The explicit length of 1 matters: the high byte of an ASCII character is zero, and a
        // zero-terminated constructor would drop it.
        out += bigEndian ? QByteArray{&hi, 1} + QByteArray{&lo, 1} : QByteArray{&lo, 1} + QByteArray{&hi, 1};
    }
    return out;
}

TEST(XmlReader, ReadsTagsInEveryEncoding)
{
    const QString doc = QStringLiteral("<?xml version=\"1.0\"?><a x=\"1\"><b/></a>");
    // Neither the XML declaration nor a byte-order mark may show up as a tag, so all six encodings
    // share this one trace.
    const QString expected = QStringLiteral("<a x=1><b/></a>");
    struct Case {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"utf-8", doc.toUtf8()},
        {"utf-8 with byte-order mark", QByteArray("\xEF\xBB\xBF") + doc.toUtf8()},
        {"utf-16le without mark", Utf16(doc, false, false)},
        {"utf-16le with mark", Utf16(doc, false, true)},
        {"utf-16be with mark", Utf16(doc, true, true)},
        {"utf-16be without mark", Utf16(doc, true, false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TagTrace(c.bytes), expected);
    }
}

// Comments, instructions and CDATA between tags are passed over even when they contain markup,
// while a document type is refused. Input that stops inside a tag or a comment gives the
// end-of-file message, but a document of just two bytes counts as invalid. In attribute values a
// line break and a bare '<' stay as written, while references and _x0041_ escapes are decoded.
TEST(XmlReader, MarkupErrorsAndSkippedConstructs)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        QString result;  // the tag trace, or the error
    } cases[] = {
        {"empty part", "", QString()},
        {"two bytes", "<a", QStringLiteral("Invalid XML file.")},
        {"document type", "<!DOCTYPE a><a/>", QStringLiteral("Invalid XML file.")},
        {"comment and instruction", "<a/><!-- <b/> --><?pi <c/> ?><d/>", QStringLiteral("<a/><d/>")},
        {"cdata between tags", "<a><![CDATA[<b/>]]></a>", QStringLiteral("<a></a>")},
        {"unterminated tag at the end", "<a><b x=\"1\"", QStringLiteral("Reached the end of the xml file.")},
        {"unterminated comment", "<a/><!-- never closed", QStringLiteral("Reached the end of the xml file.")},
        {"slash without angle bracket", "<a/ >", QStringLiteral("Invalid XML file.")},
        {"attribute without quotes", "<a x=1/>", QStringLiteral("Invalid XML file.")},
        {"attribute value kept as written", "<a x='1\n<2&amp;' y=\"_x0041_\"/>",
         QStringLiteral("<a x=1\n<2& y=A/>")},
        {"unknown entity in a value", "<a x=\"&nbsp;\"/>", QStringLiteral("Invalid XML file.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString result;
        QString error = ErrorOf([&] { result = TagTrace(c.bytes); });
        // When TagTrace throws, result is never assigned, so the message is compared in its place.
        EXPECT_EQ(error == QStringLiteral("no error") ? result : error, c.result);
    }
}

// An escape is decoded only with exactly four hex digits between "_x" and "_": _x0041_ gives A,
// while three or five digits stay as text. A reference inside the pattern breaks it too. Literal
// CR LF and lone CR become LF, but a carriage return written as &#13; survives. Comments vanish
// and join the text around them, CDATA is copied undecoded, and a child element is an error.
TEST(XmlReader, ElementText)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        QString result;
    } cases[] = {
        {"references", "<t>a&amp;b&#x41;&#66;</t>", QStringLiteral("a&bAB")},
        {"all five entities", "<t>&lt;&gt;&quot;&apos;&amp;</t>", QStringLiteral("<>\"'&")},
        {"code point above the BMP", "<t>&#x1F600;</t>", QStringLiteral("\U0001F600")},
        {"named entity", "<t>&nbsp;</t>", QStringLiteral("Invalid XML file.")},
        {"reference without semicolon", "<t>&ampampampamp</t>", QStringLiteral("Invalid XML file.")},
        {"bad number", "<t>&#12a;</t>", QStringLiteral("'12a' is not a valid integer value")},
        {"escape", "<t>_x0041_</t>", QStringLiteral("A")},
        {"short escape", "<t>_x004_</t>", QStringLiteral("_x004_")},
        {"long escape", "<t>_x00410_</t>", QStringLiteral("_x00410_")},
        {"escape broken by a reference", "<t>_x00&amp;</t>", QStringLiteral("_x00&")},
        {"carriage return reference", "<t>a&#13;b</t>", QStringLiteral("a\rb")},
        {"line breaks", "<t>a\r\nb\rc\nd</t>", QStringLiteral("a\nb\nc\nd")},
        {"cdata kept raw", "<t>x<![CDATA[<&amp;>]]>y</t>", QStringLiteral("x<&amp;>y")},
        {"comment inside", "<t>x<!-- c -->y</t>", QStringLiteral("xy")},
        {"child element", "<t>x<b/>y</t>", QStringLiteral("Invalid XML file.")},
        {"empty element", "<t/>", QString()},
        {"text cut off", "<t>abc", QStringLiteral("Reached the end of the xml file.")},
        {"whitespace kept", "<t xml:space=\"default\">  a  </t>", QStringLiteral("  a  ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString result;
        QString error = ErrorOf([&] { result = TextOfFirstElement(c.bytes); });
        EXPECT_EQ(error == QStringLiteral("no error") ? result : error, c.result);
    }
}

// ReadElementText consumes the end tag and stops on whatever tag follows it. A loop that calls
// ReadNextTag after it would therefore skip the next sibling.
TEST(XmlReader, ReadElementTextMovesToTheFollowingTag)
{
    auto stream = TextStream("<r><t>one</t><u>two</u></r>");
    TXmlReader xml(stream.get());
    xml.ReadNextTag();
    xml.ReadNextTag();
    EXPECT_EQ(xml.ReadElementText(), QStringLiteral("one"));
    EXPECT_EQ(xml.QualifiedName(), QStringLiteral("u"));
    EXPECT_EQ(xml.ReadElementText(), QStringLiteral("two"));
    // With no sibling left, the following tag is the parent's end tag, so the caller still sees
    // the parent close.
    EXPECT_TRUE(xml.IsEndTag());
    EXPECT_EQ(xml.QualifiedName(), QStringLiteral("r"));
    EXPECT_FALSE(xml.ReadNextTag());
}

TEST(XmlReader, AttributesInlineAndOverflow)
{
    QByteArray tag = "<c xmlns:r=\"urn:rel\"";
    for (int i = 1; i <= 12; ++i)
        tag += " a" + QByteArray::number(i) + "=\"v" + QByteArray::number(i) + "\"";
    tag += " r:id=\"rId7\" p:late=\"L\" xmlns:p=\"urn:late\"/>";
    auto stream = TextStream(tag);
    TXmlReader xml(stream.get());
    ASSERT_TRUE(xml.ReadNextTag());
    // The twelve numbered attributes plus r:id and p:late; the two xmlns declarations are not
    // counted.
    EXPECT_EQ(xml.AttributeCount(), 14);
    for (int i = 1; i <= 12; ++i)
        EXPECT_EQ(xml.GetAttribute(QStringLiteral("a%1").arg(i)), QStringLiteral("v%1").arg(i));
    // Past the inline ones, an attribute is found by its namespace; a prefix declared later
    // in the same tag still counts.
    EXPECT_EQ(xml.GetAttribute(QStringLiteral("id"), QStringLiteral("urn:rel")), QStringLiteral("rId7"));
    // Without a namespace this lookup comes back empty here, yet the same call finds r:id in the
    // small tag below. Only the lookup with the URI gives the same answer for both tags. A null
    // and an empty QString compare equal, so this does not tell them apart.
    EXPECT_EQ(xml.GetAttribute(QStringLiteral("id")), QString());
    EXPECT_EQ(xml.GetAttribute(QStringLiteral("late"), QStringLiteral("urn:late")), QStringLiteral("L"));
    EXPECT_EQ(xml.GetAttribute(QStringLiteral("missing")), QString());

    auto inlined = TextStream("<c xmlns:r=\"urn:rel\" r:id=\"rId1\" s=\"2\"/>");
    TXmlReader small(inlined.get());
    small.ReadNextTag();
    EXPECT_EQ(small.GetAttribute(QStringLiteral("id")), QStringLiteral("rId1"));
    EXPECT_EQ(small.GetAttribute(QStringLiteral("id"), QStringLiteral("urn:rel")), QStringLiteral("rId1"));
    // When a URI is given it has to match; the local name alone is not enough.
    EXPECT_EQ(small.GetAttribute(QStringLiteral("id"), QStringLiteral("urn:other")), QString());
}

// The inner default namespace of <b/> ends with that element, so <c/> is back in urn:main. The end
// tags </x:a> and </w> still resolve through declarations made on their own elements or further
// out.
TEST(XmlReader, NamespacesStayInScopeUntilAfterTheEndTag)
{
    auto stream = TextStream("<w xmlns=\"urn:main\" xmlns:x=\"urn:x\"><x:a><b xmlns=\"urn:inner\"/></x:a>"
                             "<c/></w><z:q/>");
    TXmlReader xml(stream.get());
    struct Step {
        QString name;
        QString uri;
    } steps[] = {
        {QStringLiteral("w"), QStringLiteral("urn:main")}, {QStringLiteral("x:a"), QStringLiteral("urn:x")},
        {QStringLiteral("b"), QStringLiteral("urn:inner")}, {QStringLiteral("x:a"), QStringLiteral("urn:x")},
        {QStringLiteral("c"), QStringLiteral("urn:main")},  {QStringLiteral("w"), QStringLiteral("urn:main")},
    };
    for (const Step& s : steps) {
        ASSERT_TRUE(xml.ReadNextTag());
        EXPECT_EQ(xml.QualifiedName(), s.name);
        EXPECT_EQ(xml.GetNamespaceURI(), s.uri) << s.name.toStdString();
    }
    ASSERT_TRUE(xml.ReadNextTag());
    EXPECT_EQ(xml.LocalName(), QStringLiteral("q"));
    EXPECT_EQ(xml.Prefix(), QStringLiteral("z"));
    // An undeclared prefix does not stop the reading: the tag, its local name and its prefix are
    // available, and the error comes only when the URI is asked for.
    EXPECT_EQ(ErrorOf([&] { xml.GetNamespaceURI(); }), QStringLiteral("Namespace not found."));
}

TEST(XmlReader, SkipAndOuterMarkup)
{
    auto stream = TextStream("<r xmlns:x=\"urn:x\"><skip><a><skip/></a><skip>t</skip></skip>"
                             "<x:keep v=\"a&quot;b\" n=\"_x0041_\">in<x:keep/>side</x:keep><last/></r>");
    TXmlReader xml(stream.get());
    xml.ReadNextTag();
    xml.ReadNextTag();
    // The skipped element holds further elements named skip, one empty and one with text, so
    // stopping at the first matching end tag would land too early.
    xml.SkipElement();
    EXPECT_EQ(xml.QualifiedName(), QStringLiteral("x:keep"));
    // The markup is rebuilt rather than copied. The quote is escaped again, _x0041_ comes out as
    // A, and the declaration of x, made on the parent, is added to the outer tag so the fragment
    // stands alone. The nested x:keep does not repeat it.
    EXPECT_EQ(xml.GetOuterXml(),
              QStringLiteral("<x:keep v=\"a&quot;b\" n=\"A\" xmlns:x=\"urn:x\">in<x:keep/>side</x:keep>"));
    EXPECT_EQ(xml.QualifiedName(), QStringLiteral("last"));
    // An unprefixed name with no default namespace has an empty URI, which is not an error.
    EXPECT_EQ(xml.GetNamespaceURI(), QString());
}

// A document produced on the fly: an attribute value of the given length.
class LongAttributeStream : public TStream {
public:
    // Six bytes of head and three of tail surround the value, so a length of 100,000 gives 100,009
    // bytes with the tail starting at offset 100,006.
    explicit LongAttributeStream(std::int64_t valueLength) : FSize(6 + valueLength + 3) {}
    std::int64_t Read(void* buffer, std::int64_t count) override
    {
        static const char kHead[] = "<a v=\"";
        static const char kTail[] = "\"/>";
        auto* p = static_cast<char*>(buffer);
        // Limits the request to the bytes that remain, so a read at the end returns 0.
        std::int64_t n = std::min(count, FSize - FPos);
        for (std::int64_t i = 0; i < n; ++i, ++FPos) {
            // Each byte follows from its position alone, so a document of 200 MB costs no memory.
            if (FPos < 6)
                p[i] = kHead[FPos];
            else if (FPos >= FSize - 3)
                p[i] = kTail[FPos - (FSize - 3)];
            else
                p[i] = 'x';
        }
        return n;
    }
    std::int64_t Write(const void*, std::int64_t) override { return 0; }
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override
    {
        FPos = (origin == TSeekOrigin::soBeginning ? 0 : origin == TSeekOrigin::soCurrent ? FPos : FSize) + offset;
        return FPos;
    }
    std::int64_t Size() override { return FSize; }
    void SetSize(std::int64_t) override {}

private:
    std::int64_t FSize;
    std::int64_t FPos = 0;
};

TEST(XmlReader, HostileDocuments)
{
    // 100,000 levels of nesting, with and without a declaration on every level.
    for (bool declare : {false, true}) {
        QByteArray doc;
        const int depth = 100000;
        for (int i = 0; i < depth; ++i)
            doc += declare ? "<e xmlns:p=\"urn:p\">" : "<e>";
        // The prefix p resolves only when the levels declare it, so the run without declarations
        // ends with an exception at this tag.
        doc += "<p:leaf/>";
        for (int i = 0; i < depth; ++i)
            doc += "</e>";
        auto stream = TextStream(doc);
        TXmlReader xml(stream.get());
        int tags = 0;
        QString leafUri;
        QString error = ErrorOf([&] {
            while (xml.ReadNextTag()) {
                // Counted before the namespace lookup, so the leaf is included even when that
                // lookup throws.
                ++tags;
                if (xml.LocalName() == QStringLiteral("leaf"))
                    leafUri = xml.GetNamespaceURI();
            }
        });
        if (declare) {
            EXPECT_EQ(error, QStringLiteral("no error"));
            EXPECT_EQ(leafUri, QStringLiteral("urn:p"));
            // Back at the outermost level once the last end tag's leave runs.
            EXPECT_EQ(xml.Namespaces().Level() - (xml.Namespaces().LeavePending() ? 1 : 0), 1);
        } else {
            EXPECT_EQ(error, QStringLiteral("Namespace not found."));
        }
        // With declarations the count is 200,001: all start tags, the leaf and all end tags.
        // Without them it is 100,001, because reading stops at the leaf. Either way the full depth
        // was reached.
        EXPECT_GE(tags, depth);
    }

    // A 200 MB attribute value is refused long before it is held.
    LongAttributeStream huge(200LL * 1024 * 1024);
    TXmlReader xml(&huge);
    EXPECT_EQ(ErrorOf([&] { xml.ReadNextTag(); }),
              QStringLiteral("The XML file holds a name, value or text too long to read."));
    // One of a sane length is read whole.
    LongAttributeStream fine(100000);
    TXmlReader ok(&fine);
    ASSERT_TRUE(ok.ReadNextTag());
    EXPECT_EQ(ok.GetAttribute(QStringLiteral("v")).size(), 100000);
}

TEST(XmlReader, TextAcrossBufferBoundaries)
{
    // Multi-byte characters and an escape placed across every chunk boundary.
    QString text;
    // Each pair takes two plus three bytes in UTF-8, 150,000 bytes in all. Unless the chunk size
    // is a multiple of five, successive boundaries fall at different places within a pair. The
    // escape and the reference follow once at the end.
    for (int i = 0; i < 30000; ++i)
        text += QStringLiteral("\u00e9\u20ac");
    QByteArray doc = "<t>" + text.toUtf8() + "_x0041_&amp;</t>";
    EXPECT_EQ(TextOfFirstElement(doc), text + QStringLiteral("A&"));
}

}  // namespace
}  // namespace xls
