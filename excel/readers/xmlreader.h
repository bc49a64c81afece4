#pragma once
// A small forward-only XML pull reader: it steps from tag to tag, keeps the current tag's
// attributes, resolves namespace prefixes and decodes element text on request. It does no
// validation and reads no document type declaration.

#include "excel/readers/namespacestack.h"
#include "excel/readers/xmlstreamreader.h"

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

namespace xls {

struct TXmlAttribute {
    QString LocalName;
    QString Value;
    QString Prefix;
};

class TXmlReader {
public:
    // Attributes kept inline per tag before the overflow table is used.
    static constexpr int kInlineAttributes = 11;
    // No name, value or text the reader collects may be longer than this many code units;
    // a longer one is damage or an attack, never a workbook.
    static constexpr qsizetype kMaxTextLength = 16 * 1024 * 1024;

    // The stream is borrowed; nothing is read yet.
    explicit TXmlReader(TStream* stream);

    bool ReadNextTag();

    const QString& QualifiedName() const { return FQualifiedName; }
    const QString& LocalName() const { return FHasPrefix ? FLocalName : FQualifiedName; }
    const QString& Prefix() const { return FPrefix; }
    bool IsEndTag() const { return FIsEndTag; }
    bool IsEmptyElement() const { return FIsEmptyElement; }

    QString GetNamespaceURI();
    QString LookupNamespace(const QString& prefix);

    QString GetAttribute(const QString& localName, const QString& namespaceURI = QString());
    int AttributeCount() const { return FInlineCount + static_cast<int>(FOverflow.size()); }
    std::vector<TXmlAttribute> GetAttributes() const;

    QString ReadElementText();
    // False when the text ends right after the element.
    bool SkipElement();
    QString GetOuterXml();
    QString GetInnerXml();

    bool Eof() { return FSource->Eof(); }
    // The last ReadNextTag found no further tag; the current tag is then stale.
    bool AtEnd() const { return FAtEnd; }

    TNamespaceStack& Namespaces() { return *FNamespaces; }

    // The decoded text after the current tag, as far as it is decoded (refilled when none is
    // left); valid until the next read. A caller that reads a whole element of a plain form
    // itself moves past it with SkipText: the element then counts as read, and the next tag
    // is read from after it with the current tag's scope as it was.
    QStringView PendingText()
    {
        const int n = FSource->Available();
        return QStringView(FSource->Current(), n);
    }
    void SkipText(int n) { FSource->Advance(n); }

private:
    void ReadName(QString& name);
    // The next name, as a view into the decoded buffer when it lies inside it (valid only until
    // the next read), else assembled in FScratch.
    QStringView ScanName();
    static void Assign(QString& target, QStringView text);
    void SplitName();
    void ReadTagEnd();
    void ReadAttributes();
    void ReadAttributeValue(char16_t quote, QString& value);
    void AppendReference(QString& out);
    void AppendHexEscape(QString& out);
    void SkipWhitespace();
    void SkipComment();
    void SkipCData(QString* out);
    void SkipProcessingInstruction();
    void FinishOverflow();
    // Collects the raw markup of the current element's content and end tag into out.
    void ScanRawContent(QString& out);
    // Moves past the current element's content and end tag without decoding them.
    void SkipRawContent();
    // Moves past the next "<"; false at the end of the text.
    bool SkipPastNextAngle();
    // After "<": a comment, CDATA section or processing instruction starting with c is passed
    // over (true); anything else after "!" is invalid. False for a tag.
    bool SkipDeclaration(char16_t c);
    // Reads the rest of a tag up to its ">" (appended to out when given); true when it closes
    // with "/>". last is the character read before.
    bool SkipTagRest(char16_t last, QString* out);
    void LeaveAfterEndTag();
    QString StartTagMarkup();

    std::unique_ptr<TXmlStreamReader> FSource;
    std::unique_ptr<TNamespaceStack> FNamespaces;
    QString FQualifiedName;
    QString FLocalName;
    QString FPrefix;
    bool FIsEndTag = false;
    bool FIsEmptyElement = false;
    bool FAtEnd = false;
    bool FHasPrefix = false;
    TXmlAttribute FInline[kInlineAttributes];
    int FInlineCount = 0;
    std::vector<TXmlAttribute> FPendingOverflow;
    std::vector<TXmlAttribute> FOverflow;
    QHash<QString, int> FOverflowIndex;
    QString FScratch;
    // Name buffers to read the next tag's name into while callers still hold the current one
    // (an element's name kept to match its end tag), so no name is copied on each tag.
    static constexpr int kSpareNames = 8;
    QString FSpareNames[kSpareNames];
    int FNextSpare = 0;
    void TakeUnsharedNameBuffer();
};

}  // namespace xls
