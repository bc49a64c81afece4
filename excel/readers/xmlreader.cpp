/*
 * Reads XML forward only, one tag at a time, from a buffered character source, and hands out
 * names, attributes, text or raw markup. ReadNextTag moves to the next start or end tag and fills
 * the state of the current tag, and the attribute and namespace lookups answer from that state.
 * ReadElementText, SkipElement, GetOuterXml and GetInnerXml consume a whole element and end on the
 * tag after it, so anything needed from the start tag must be taken before calling them. The
 * namespace stack moves in step with the tags: a start tag enters a level, while an end tag or
 * empty element only marks its level for leaving, which keeps its declarations usable while that
 * tag is current.
 */
#include "excel/readers/xmlreader.h"

#include "excel/readers/readererrors.h"

#include <charconv>

namespace xls {

namespace {

// The count includes the closing semicolon, so a reference body has at most 10 characters;
// "#x0010FFFF" just fits.
constexpr int kMaxReferenceChars = 11;  // characters examined after an ampersand

inline bool IsXmlSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

inline bool EndsName(char16_t c)
{
    return IsXmlSpace(c) || c == u'/' || c == u'=' || c == u'>';
}

inline int HexValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

[[noreturn]] void RaiseInvalidXml()
{
    RaisePlainError(QStringLiteral("Invalid XML file."));
}

// Called after text has been appended, so a string can exceed the limit by the last piece added
// before the error is raised.
inline void CheckLength(const QString& text)
{
    if (text.size() > TXmlReader::kMaxTextLength)
        RaisePlainError(QStringLiteral("The XML file holds a name, value or text too long to read."));
}

inline void AppendRun(QString& out, const char16_t* p, int n)
{
    if (n > 0) {
        out.append(reinterpret_cast<const QChar*>(p), n);
        CheckLength(out);
    }
}

// Code points above 0xFFFF need two UTF-16 units: 0x1F600 is appended as 0xD83D followed by
// 0xDE00. Negative values can arrive here because the number parser accepts a minus sign.
void AppendCodePoint(QString& out, std::int64_t cp)
{
    if (cp < 0 || cp > 0x10FFFF)
        RaiseInvalidXml();
    if (cp > 0xFFFF) {
        char32_t u = static_cast<char32_t>(cp);
        out.append(QChar(QChar::highSurrogate(u)));
        out.append(QChar(QChar::lowSurrogate(u)));
    } else {
        out.append(QChar(static_cast<char16_t>(cp)));
    }
}

// Attribute values in kept markup: the characters XML would read differently are written
// as references or as _xHHHH_ escapes, so the text reads back as it was.
void AppendEscapedValue(QString& out, const QString& value)
{
    static const char* const kHex = "0123456789ABCDEF";
    // Writes the code unit as four uppercase hex digits, highest first, so a carriage return
    // (0x0D) becomes "_x000D_", the form AppendHexEscape decodes.
    auto appendEscape = [&](char16_t c) {
        out += QStringLiteral("_x");
        for (int shift = 12; shift >= 0; shift -= 4)
            out += QLatin1Char(kHex[(c >> shift) & 15]);
        out += QLatin1Char('_');
    };
    const qsizetype n = value.size();
    for (qsizetype i = 0; i < n; ++i) {
        char16_t c = value.at(i).unicode();
        switch (c) {
        case u'"': out += QStringLiteral("&quot;"); break;
        case u'&': out += QStringLiteral("&amp;"); break;
        case u'<': out += QStringLiteral("&lt;"); break;
        case u'>': out += QStringLiteral("&gt;"); break;
        case u'\n': out += QStringLiteral("&#xA;"); break;
        case u' ':
        case u'\t': out += QChar(c); break;
        case u'_': {
            // An underscore needs escaping only where the reader would take it for the start of an
            // escape. The text "_x0041_" is written as "_x005F_x0041_", which reads back unchanged
            // instead of turning into "A". The test on i + 6 comes first and keeps the later at()
            // calls inside the string.
            bool literalEscape = i + 6 < n && value.at(i + 1) == u'x' && value.at(i + 6) == u'_';
            for (int k = 2; literalEscape && k < 6; ++k)
                literalEscape = HexValue(value.at(i + k).unicode()) >= 0;
            if (literalEscape)
                appendEscape(c);
            else
                out += QChar(c);
            break;
        }
        default:
            // Space, tab and line feed have their own cases above, so this catches the other
            // control characters and the units 0xFFFE and 0xFFFF. Surrogates lie below 0xFFFD and
            // are copied as they are.
            if (c <= 0x20 || c > 0xFFFD)
                appendEscape(c);
            else
                out += QChar(c);
        }
    }
}

}  // namespace

TXmlReader::TXmlReader(TStream* stream)
    : FSource(std::make_unique<TXmlStreamReader>(stream)), FNamespaces(std::make_unique<TNamespaceStack>())
{
}

// The first test returns early when there is nothing to skip. The loop is needed because a run of
// spaces can continue in the next decoded chunk. Reaching the end of the input is not an error
// here; the caller's next read has to deal with it.
void TXmlReader::SkipWhitespace()
{
    if (FSource->Available() > 0 && !IsXmlSpace(*FSource->Current()))
        return;
    for (;;) {
        int n = FSource->Available();
        if (n == 0)
            return;
        const char16_t* p = FSource->Current();
        int i = 0;
        while (i < n && IsXmlSpace(p[i]))
            ++i;
        FSource->Advance(i);
        if (i < n)
            return;
    }
}

// Collects characters up to a space, "/", "=" or ">" and leaves that delimiter unread for the
// caller. A name may span several chunks: the first piece replaces the old content and later
// pieces are appended. Input that ends before a delimiter raises an error.
void TXmlReader::ReadName(QString& name)
{
    bool first = true;
    for (;;) {
        int n = FSource->Available();
        if (n == 0)
            TXmlStreamReader::RaiseEndOfXml();
        const char16_t* p = FSource->Current();
        int i = 0;
        while (i < n && !EndsName(p[i]))
            ++i;
        if (first) {
            // The usual case, a name inside one decoded chunk, reuses the string's buffer.
            name.setUnicode(reinterpret_cast<const QChar*>(p), i);
            first = false;
        } else {
            AppendRun(name, p, i);
        }
        FSource->Advance(i);
        if (i < n)
            return;
        // Reached only when the chunk ran out inside the name, so the check also bounds a name
        // that never ends.
        CheckLength(name);
    }
}

void TXmlReader::Assign(QString& target, QStringView text)
{
    // Reuses the target's buffer; an empty target stays untouched.
    if (text.isEmpty()) {
        if (!target.isEmpty())
            target.resize(0);
        return;
    }
    target.setUnicode(text.data(), text.size());
}

// Splits at the last colon: "x:row" gives prefix "x" and local name "row". Without a colon
// FLocalName keeps the value of an earlier tag, so it may be used only while FHasPrefix is true.
void TXmlReader::SplitName()
{
    qsizetype colon = FQualifiedName.lastIndexOf(QLatin1Char(':'));
    FHasPrefix = colon >= 0;
    if (!FHasPrefix) {
        // LocalName() then answers the qualified name itself.
        Assign(FPrefix, QStringView());
        return;
    }
    QStringView q(FQualifiedName);
    Assign(FPrefix, q.left(colon));
    Assign(FLocalName, q.mid(colon + 1));
}

// Avoids a copy when the whole name lies in the current chunk. The result points into the source's
// buffer or into FScratch, so it is valid only until the next read from the source or the next
// call.
QStringView TXmlReader::ScanName()
{
    int n = FSource->Available();
    if (n == 0)
        TXmlStreamReader::RaiseEndOfXml();
    const char16_t* p = FSource->Current();
    int i = 0;
    while (i < n && !EndsName(p[i]))
        ++i;
    if (i < n) {
        FSource->Advance(i);
        return QStringView(p, i);
    }
    // Nothing has been advanced yet, so ReadName starts again at the first character of the name
    // and gathers the pieces across chunks.
    ReadName(FScratch);
    return FScratch;
}

void TXmlReader::SkipComment()
{
    // After "<!--": everything up to the first "--", which must close with ">".
    char16_t prev = 0;
    // The dashes of the opening are already consumed and do not count towards the closing pair,
    // because prev starts at 0.
    for (;;) {
        char16_t c = FSource->ReadChar();
        if (c == u'-' && prev == u'-') {
            if (FSource->ReadChar() != u'>')
                RaiseInvalidXml();
            return;
        }
        prev = c;
    }
}

void TXmlReader::SkipCData(QString* out)
{
    // After "<![": "CDATA[" and the content up to "]]>".
    static const char16_t kOpen[] = u"CDATA[";
    for (int i = 0; i < 6; ++i)
        if (FSource->ReadChar() != kOpen[i])
            RaiseInvalidXml();
    // Counts the "]" characters directly before the current one. For content ending in "]]]" and
    // then ">", the count is 3 and chop(2) leaves one bracket, which belongs to the content. The
    // brackets are appended as they come, so the two being chopped were always added by this
    // section.
    int brackets = 0;
    for (;;) {
        char16_t c = FSource->ReadChar();
        if (c == u'>' && brackets >= 2) {
            if (out != nullptr)
                out->chop(2);
            return;
        }
        brackets = c == u']' ? brackets + 1 : 0;
        if (out != nullptr) {
            out->append(QChar(c));
            CheckLength(*out);
        }
    }
}

// Expects the opening "?" to be consumed already. As prev starts at 0, that character cannot serve
// as part of the closing "?>" too.
void TXmlReader::SkipProcessingInstruction()
{
    char16_t prev = 0;
    for (;;) {
        char16_t c = FSource->ReadChar();
        if (c == u'>' && prev == u'?')
            return;
        prev = c;
    }
}

// Resets the state of the previous tag, then looks for the next angle bracket, passing over text,
// comments, CDATA and processing instructions. Returns false and sets FAtEnd when no further tag
// exists. Resetting FInlineCount alone keeps the strings in the inline slots, so their buffers
// serve the next tag.
bool TXmlReader::ReadNextTag()
{
    FInlineCount = 0;
    if (!FOverflow.empty()) {
        FOverflow.clear();
        FOverflowIndex.clear();
    }
    // Normally empty already; entries remain only if an error interrupted the reading of an
    // earlier tag.
    FPendingOverflow.clear();
    FIsEndTag = false;
    FIsEmptyElement = false;
    for (;;) {
        if (!SkipPastNextAngle()) {
            FAtEnd = true;
            return false;
        }
        char16_t c = FSource->ReadChar();
        if (SkipDeclaration(c))
            continue;
        if (c == u'/') {
            FIsEndTag = true;
            // The element's declarations stay in scope while its end tag is current.
            FNamespaces->RunPendingLeave();
            FNamespaces->SetLeavePending();
        } else {
            // The character is the first of the name and goes back for ReadName. The level is
            // entered before the attributes are read, so that xmlns declarations in this tag land
            // on the new level.
            FSource->UnreadChar(c);
            FNamespaces->EnterElement();
        }
        TakeUnsharedNameBuffer();
        ReadName(FQualifiedName);
        SplitName();
        ReadTagEnd();
        return true;
    }
}

// QString shares its data between copies, so writing into a name that a caller still holds would
// force a new allocation for each tag. Swapping in a spare whose earlier holders have let go
// avoids that; the held name waits in the spare's slot until it is free again.
void TXmlReader::TakeUnsharedNameBuffer()
{
    if (FQualifiedName.isDetached())
        return;
    for (QString& spare : FSpareNames) {
        if (spare.isDetached()) {
            FQualifiedName.swap(spare);
            return;
        }
    }
    // Every spare is held too (or not made yet): the held name takes a spare's place, in turn.
    FSpareNames[FNextSpare].swap(FQualifiedName);
    FNextSpare = (FNextSpare + 1) % kSpareNames;
}

// Handles the two short endings, ">" and "/>", and passes everything else to ReadAttributes with
// its first character put back.
void TXmlReader::ReadTagEnd()
{
    SkipWhitespace();
    char16_t c = FSource->ReadChar();
    if (c == u'>')
        return;
    if (c == u'/') {
        if (FSource->ReadChar() != u'>')
            RaiseInvalidXml();
        FIsEmptyElement = true;
        FNamespaces->SetLeavePending();
        return;
    }
    FSource->UnreadChar(c);
    ReadAttributes();
}

// Reads name and value pairs until the tag closes. Namespace declarations go to the stack and are
// not listed as attributes. The others fill the inline slots first, and any beyond
// kInlineAttributes wait in FPendingOverflow until the tag is complete.
void TXmlReader::ReadAttributes()
{
    for (;;) {
        SkipWhitespace();
        // The name is used at once, before any further read can refill the buffer under it.
        QStringView name = ScanName();
        qsizetype colon = name.lastIndexOf(u':');
        QStringView prefix = colon < 0 ? QStringView() : name.left(colon);
        QStringView local = name.mid(colon + 1);
        TXmlAttribute* a = nullptr;
        QString declared;
        bool declaresDefault = false;
        if (prefix == u"xmlns") {
            // The prefix is copied because the reads below may refill the buffer that the view
            // points into.
            declared = local.toString();
        } else if (prefix.isEmpty() && local == u"xmlns") {
            declaresDefault = true;
        } else {
            if (FInlineCount < kInlineAttributes) {
                a = &FInline[FInlineCount++];
            } else {
                FPendingOverflow.emplace_back();
                // The pointer stays valid while this attribute is read, since the vector grows
                // again only for a later one.
                a = &FPendingOverflow.back();
            }
            Assign(a->Prefix, prefix);
            Assign(a->LocalName, local);
        }
        SkipWhitespace();
        if (FSource->ReadChar() != u'=')
            RaiseInvalidXml();
        SkipWhitespace();
        char16_t quote = FSource->ReadChar();
        if (quote != u'"' && quote != u'\'')
            RaiseInvalidXml();
        if (a != nullptr) {
            ReadAttributeValue(quote, a->Value);
        } else {
            QString value;
            ReadAttributeValue(quote, value);
            // The default namespace is declared under an empty prefix.
            FNamespaces->DeclarePrefix(declaresDefault ? QString() : declared, value);
        }

        SkipWhitespace();
        char16_t c = FSource->ReadChar();
        if (c == u'>')
            break;
        if (c == u'/') {
            if (FSource->ReadChar() != u'>')
                RaiseInvalidXml();
            FIsEmptyElement = true;
            FNamespaces->SetLeavePending();
            break;
        }
        // This character starts the next attribute's name.
        FSource->UnreadChar(c);
    }
    if (!FPendingOverflow.empty())
        FinishOverflow();
}

// Moves the waiting attributes into FOverflow and indexes them by namespace URI, colon and local
// name; an attribute "r" without a prefix gets the key ":r". An undeclared prefix raises an error
// here.
void TXmlReader::FinishOverflow()
{
    // Keys are made only now: a prefix may be declared later in the same tag.
    for (auto& a : FPendingOverflow) {
        QString key = LookupNamespace(a.Prefix) + QLatin1Char(':') + a.LocalName;
        auto it = FOverflowIndex.constFind(key);
        if (it != FOverflowIndex.constEnd()) {
            // A repeated key replaces the earlier attribute in its place, so index and vector stay
            // in step.
            FOverflow[static_cast<size_t>(*it)] = std::move(a);
        } else {
            FOverflowIndex.insert(key, static_cast<int>(FOverflow.size()));
            FOverflow.push_back(std::move(a));
        }
    }
    FPendingOverflow.clear();
}

// Reads up to the matching quote, decoding references and _xHHHH_ escapes, and consumes that
// quote. The other kind of quote is ordinary text.
void TXmlReader::ReadAttributeValue(char16_t quote, QString& value)
{
    {
        // The usual value: plain text inside the decoded buffer, copied in one step.
        int n = FSource->Available();
        const char16_t* p = FSource->Current();
        int i = 0;
        while (i < n && p[i] != quote && p[i] != u'&' && p[i] != u'_')
            ++i;
        if (i < n && p[i] == quote) {
            Assign(value, QStringView(p, i));
            CheckLength(value);
            FSource->Advance(i + 1);
            return;
        }
    }
    // The quick attempt advanced nothing, so the loop below starts at the beginning of the value.
    // Clearing drops what an earlier attribute left in this slot but keeps its buffer.
    if (!value.isEmpty())
        value.resize(0);
    for (;;) {
        int n = FSource->Available();
        if (n == 0)
            TXmlStreamReader::RaiseEndOfXml();
        const char16_t* p = FSource->Current();
        int i = 0;
        while (i < n && p[i] != quote && p[i] != u'&' && p[i] != u'_')
            ++i;
        AppendRun(value, p, i);
        FSource->Advance(i);
        // The chunk ended inside the value; the next pass continues with fresh input.
        if (i == n)
            continue;
        char16_t c = FSource->ReadChar();
        if (c == quote)
            return;
        if (c == u'&')
            AppendReference(value);
        else
            AppendHexEscape(value);
        CheckLength(value);
    }
}

// Called after the ampersand is consumed. The text up to the semicolon is either a number, as in
// "#10" or "#xA" for a line feed, or one of the five predefined names, which are case-sensitive.
// An unknown or empty name raises an error.
void TXmlReader::AppendReference(QString& out)
{
    char16_t ref[kMaxReferenceChars];
    int len = -1;
    for (int i = 0; i < kMaxReferenceChars; ++i) {
        char16_t c = FSource->ReadChar();
        if (c == u';') {
            len = i;
            break;
        }
        ref[i] = c;
    }
    if (len < 0)
        RaiseInvalidXml();
    QStringView name(ref, len);
    if (len > 0 && ref[0] == u'#') {
        bool hex = len > 1 && ref[1] == u'x';
        QStringView digits = name.mid(hex ? 2 : 1);
        char ascii[kMaxReferenceChars];
        bool ok = !digits.isEmpty();
        for (qsizetype i = 0; ok && i < digits.size(); ++i) {
            char16_t c = digits[i].unicode();
            // Rejecting non-ASCII characters before the cast matters: U+0131 cut down to its low
            // byte 0x31 would otherwise pass as the digit 1.
            ok = c < 0x80;
            ascii[i] = static_cast<char>(c);
        }
        std::int64_t value = 0;
        if (ok) {
            // Parsing must consume all digits, so trailing characters are refused. At most nine
            // characters follow the "#", so the 64-bit value cannot overflow.
            auto [end, ec] = std::from_chars(ascii, ascii + digits.size(), value, hex ? 16 : 10);
            ok = ec == std::errc() && end == ascii + digits.size();
        }
        if (!ok)
            RaisePlainError(QStringLiteral("'%1' is not a valid integer value").arg(digits.toString()));
        AppendCodePoint(out, value);
        return;
    }
    if (name == u"amp")
        out.append(QLatin1Char('&'));
    else if (name == u"quot")
        out.append(QLatin1Char('"'));
    else if (name == u"lt")
        out.append(QLatin1Char('<'));
    else if (name == u"gt")
        out.append(QLatin1Char('>'));
    else if (name == u"apos")
        out.append(QLatin1Char('\''));
    else
        RaiseInvalidXml();
}

// Decodes "_x000D_" to the single unit 13. When the form breaks, the characters consumed so far
// are appended literally and only the breaking one is put back, because it may be a closing quote,
// a tag start or the underscore of a real escape. Thus "_x00g" yields "_x00" and the g is read
// again.
void TXmlReader::AppendHexEscape(QString& out)
{
    // After "_": "xHHHH_" stands for code unit 0xHHHH; anything else is literal text and
    // the character that broke the form is read again normally.
    char16_t c = FSource->ReadChar();
    if (c != u'x') {
        out.append(QLatin1Char('_'));
        FSource->UnreadChar(c);
        return;
    }
    char16_t digits[4];
    int value = 0;
    for (int i = 0; i < 4; ++i) {
        char16_t d = FSource->ReadChar();
        int h = HexValue(d);
        if (h < 0) {
            out.append(QStringLiteral("_x"));
            out.append(reinterpret_cast<const QChar*>(digits), i);
            FSource->UnreadChar(d);
            return;
        }
        digits[i] = d;
        value = value * 16 + h;
    }
    char16_t close = FSource->ReadChar();
    if (close == u'_') {
        out.append(QChar(static_cast<char16_t>(value)));
        return;
    }
    out.append(QStringLiteral("_x"));
    out.append(reinterpret_cast<const QChar*>(digits), 4);
    FSource->UnreadChar(close);
}

// Resolves the prefix of the current tag. Unlike LookupNamespace, it also asks the stack when the
// prefix is empty, because a default namespace applies to elements.
QString TXmlReader::GetNamespaceURI()
{
    QString uri;
    if (!FNamespaces->LookupNamespace(FPrefix, uri))
        RaisePlainError(QStringLiteral("Namespace not found."));
    return uri;
}

QString TXmlReader::LookupNamespace(const QString& prefix)
{
    // An attribute without a prefix is in no namespace; the default namespace does not apply to
    // it.
    if (prefix.isEmpty())
        return QString();
    QString uri;
    if (!FNamespaces->LookupNamespace(prefix, uri))
        RaisePlainError(QStringLiteral("Namespace not found."));
    return uri;
}

// Searches the inline slots in order and then the overflow index. An absent attribute gives an
// empty string, just as an empty value does.
QString TXmlReader::GetAttribute(const QString& localName, const QString& namespaceURI)
{
    for (int i = 0; i < FInlineCount; ++i) {
        const TXmlAttribute& a = FInline[i];
        if (a.LocalName != localName)
            continue;
        // Among the inline attributes, an empty namespaceURI accepts any prefix. Otherwise the
        // prefix is resolved now, after the whole tag was read, so declarations placed later in
        // the tag count too.
        if (namespaceURI.isEmpty() || LookupNamespace(a.Prefix) == namespaceURI)
            return a.Value;
    }
    if (!FOverflow.empty()) {
        auto it = FOverflowIndex.constFind(namespaceURI + QLatin1Char(':') + localName);
        if (it != FOverflowIndex.constEnd())
            return FOverflow[static_cast<size_t>(*it)].Value;
    }
    return QString();
}

std::vector<TXmlAttribute> TXmlReader::GetAttributes() const
{
    // Only the first FInlineCount slots belong to this tag; later ones can hold strings of earlier
    // tags.
    std::vector<TXmlAttribute> result(FInline, FInline + FInlineCount);
    result.insert(result.end(), FOverflow.begin(), FOverflow.end());
    return result;
}

// For callers that consumed an end tag as raw characters: performs the same two namespace steps
// that ReadNextTag does for an end tag, without which the stack would keep the element's level.
void TXmlReader::LeaveAfterEndTag()
{
    FNamespaces->RunPendingLeave();
    FNamespaces->SetLeavePending();
}

// Returns the decoded text of the current element and moves to the tag after its end tag. Comments
// and processing instructions are left out, and CDATA content joins the text undecoded. On an
// empty element or an end tag it returns an empty string and moves on one tag. A child element
// raises an error.
QString TXmlReader::ReadElementText()
{
    if (FIsEmptyElement || FIsEndTag) {
        ReadNextTag();
        return QString();
    }
    QString out;
    for (;;) {
        int n = FSource->Available();
        if (n == 0)
            TXmlStreamReader::RaiseEndOfXml();
        const char16_t* p = FSource->Current();
        int i = 0;
        while (i < n && p[i] != u'<' && p[i] != u'&' && p[i] != u'_' && p[i] != u'\r')
            ++i;
        AppendRun(out, p, i);
        FSource->Advance(i);
        if (i == n)
            continue;
        char16_t c = FSource->ReadChar();
        if (c == u'<') {
            char16_t c2 = FSource->ReadChar();
            if (c2 == u'/') {
                // The end tag closes the text; its name is not compared.
                while (FSource->ReadChar() != u'>') {
                }
                break;
            }
            if (c2 == u'?') {
                SkipProcessingInstruction();
            } else if (c2 == u'!') {
                char16_t c3 = FSource->ReadChar();
                if (c3 == u'-') {
                    if (FSource->ReadChar() != u'-')
                        RaiseInvalidXml();
                    SkipComment();
                } else if (c3 == u'[') {
                    SkipCData(&out);
                } else {
                    RaiseInvalidXml();
                }
            } else {
                // Text of an element that holds elements is not text.
                RaiseInvalidXml();
            }
        } else if (c == u'&') {
            AppendReference(out);
        } else if (c == u'_') {
            AppendHexEscape(out);
        } else {
            // A line break written CR LF or CR alone reads as LF.
            char16_t next;
            // The LF of a CR LF pair is swallowed, any other character is put back. A carriage
            // return written as a reference or as "_x000D_" does not come through here and is
            // kept.
            if (FSource->TryReadChar(next) && next != u'\n')
                FSource->UnreadChar(next);
            out.append(QLatin1Char('\n'));
        }
        CheckLength(out);
    }
    LeaveAfterEndTag();
    ReadNextTag();
    return out;
}

bool TXmlReader::SkipElement()
{
    if (FIsEmptyElement || FIsEndTag)
        return ReadNextTag();
    SkipRawContent();
    LeaveAfterEndTag();
    return ReadNextTag();
}

// Consumes the bracket itself. The end of input is reported rather than raised, because it is
// normal between tags for ReadNextTag but an error inside an element for SkipRawContent.
bool TXmlReader::SkipPastNextAngle()
{
    for (;;) {
        int n = FSource->Available();
        if (n == 0)
            return false;
        const char16_t* p = FSource->Current();
        int i = 0;
        while (i < n && p[i] != u'<')
            ++i;
        if (i < n) {
            FSource->Advance(i + 1);
            return true;
        }
        FSource->Advance(n);
    }
}

// Takes the character after the angle bracket and consumes a comment, CDATA section or processing
// instruction if one starts there. On false nothing more was read and the caller still has to
// handle c. Other "!" forms, such as DOCTYPE, raise an error.
bool TXmlReader::SkipDeclaration(char16_t c)
{
    if (c == u'!') {
        char16_t c2 = FSource->ReadChar();
        if (c2 == u'-') {
            if (FSource->ReadChar() != u'-')
                RaiseInvalidXml();
            SkipComment();
        } else if (c2 == u'[') {
            SkipCData(nullptr);
        } else {
            RaiseInvalidXml();
        }
        return true;
    }
    if (c == u'?') {
        SkipProcessingInstruction();
        return true;
    }
    return false;
}

void TXmlReader::SkipRawContent()
{
    // Tags are only counted, never read: the names, attributes and references inside are
    // not decoded, so what the program does not read cannot fail the open.
    int depth = 0;
    for (;;) {
        if (!SkipPastNextAngle())
            TXmlStreamReader::RaiseEndOfXml();
        char16_t c = FSource->ReadChar();
        if (SkipDeclaration(c))
            continue;
        const bool end = c == u'/';
        const bool empty = SkipTagRest(c, nullptr);
        if (end) {
            if (depth == 0)
                return;
            --depth;
        } else if (!empty) {
            ++depth;
        }
    }
}

// Reads through the closing ">" and tells whether a "/" stood directly before it, meaning an empty
// element. The last argument is the character read before the call. With out given, every
// character read is copied, and the caller checks the length afterwards.
bool TXmlReader::SkipTagRest(char16_t last, QString* out)
{
    // Watching quotes, so that a ">" inside a value does not end the tag.
    char16_t quote = 0;
    for (;;) {
        char16_t t = FSource->ReadChar();
        if (out != nullptr)
            out->append(QChar(t));
        if (quote != 0) {
            if (t == quote)
                quote = 0;
        } else if (t == u'"' || t == u'\'') {
            quote = t;
        } else if (t == u'>') {
            return last == u'/';
        }
        last = t;
    }
}

// Rebuilds the start tag from decoded parts and leaves it unclosed, so the caller can add ">" or
// "/>". It depends on the current attributes and namespace level, so it must run before the reader
// moves on.
QString TXmlReader::StartTagMarkup()
{
    QString out = QLatin1Char('<') + FQualifiedName;
    std::vector<QString> written;
    bool defaultWritten = false;
    for (const TNamespaceAndLevel* d : FNamespaces->DeclaredAtCurrentLevel()) {
        if (d->Prefix.isEmpty()) {
            out += QStringLiteral(" xmlns=\"");
            defaultWritten = true;
        } else {
            out += QStringLiteral(" xmlns:") + d->Prefix + QStringLiteral("=\"");
        }
        AppendEscapedValue(out, d->NamespaceURI);
        out += QLatin1Char('"');
        written.push_back(d->Prefix);
    }
    std::vector<TXmlAttribute> attributes = GetAttributes();
    for (const TXmlAttribute& a : attributes) {
        out += QLatin1Char(' ');
        if (!a.Prefix.isEmpty())
            out += a.Prefix + QLatin1Char(':');
        out += a.LocalName + QStringLiteral("=\"");
        AppendEscapedValue(out, a.Value);
        out += QLatin1Char('"');
    }
    // Prefixes bound by outer elements, so the markup stands on its own.
    std::vector<QString> used{FPrefix};
    for (const TXmlAttribute& a : attributes)
        used.push_back(a.Prefix);
    for (const QString& prefix : used) {
        // The xml prefix is bound by the namespace standard itself and needs no declaration.
        if (prefix == u"xml")
            continue;
        if (prefix.isEmpty()) {
            if (defaultWritten)
                continue;
            defaultWritten = true;
            QString uri;
            // Only the element itself can need the outer default namespace, since unprefixed
            // attributes do not use it.
            if (&prefix == &used.front() && FNamespaces->LookupNamespace(QString(), uri) && !uri.isEmpty()) {
                out += QStringLiteral(" xmlns=\"");
                AppendEscapedValue(out, uri);
                out += QLatin1Char('"');
            }
            continue;
        }
        // Writing a prefix twice would repeat an attribute, which XML forbids.
        if (std::find(written.begin(), written.end(), prefix) != written.end())
            continue;
        written.push_back(prefix);
        QString uri = LookupNamespace(prefix);
        out += QStringLiteral(" xmlns:") + prefix + QStringLiteral("=\"");
        AppendEscapedValue(out, uri);
        out += QLatin1Char('"');
    }
    return out;
}

// Copies everything up to and including the end tag that matches the current element. References
// and escapes stay as written, so the result is markup and not decoded text.
void TXmlReader::ScanRawContent(QString& out)
{
    // Nesting is counted on tags with the element's own name only; the raw text between is
    // copied as it stands.
    int depth = 0;
    QString name;
    for (;;) {
        int n = FSource->Available();
        if (n == 0)
            TXmlStreamReader::RaiseEndOfXml();
        const char16_t* p = FSource->Current();
        int i = 0;
        while (i < n && p[i] != u'<')
            ++i;
        AppendRun(out, p, i);
        FSource->Advance(i);
        if (i == n)
            continue;
        out += QChar(FSource->ReadChar());
        char16_t c = FSource->ReadChar();
        bool end = c == u'/';
        if (end)
            out += QChar(c);
        else
            FSource->UnreadChar(c);
        ReadName(name);
        out += name;
        CheckLength(out);
        // For other names the rest of the tag is copied as plain characters by the next pass.
        if (name != FQualifiedName)
            continue;
        // Copy the rest of this tag to see how it closes.
        const bool empty = SkipTagRest(0, &out);
        CheckLength(out);
        if (end) {
            if (depth == 0)
                return;
            --depth;
        } else if (!empty) {
            ++depth;
        }
    }
}

// Returns the current element with its start tag rebuilt and its content copied raw, then moves to
// the next tag. On an end tag, or before the first tag, it returns an empty string without moving,
// so a loop has to advance by itself in that case.
QString TXmlReader::GetOuterXml()
{
    if (FIsEndTag || FQualifiedName.isEmpty())
        return QString();
    QString out = StartTagMarkup();
    if (FIsEmptyElement) {
        out += QStringLiteral("/>");
        ReadNextTag();
        return out;
    }
    out += QLatin1Char('>');
    ScanRawContent(out);
    LeaveAfterEndTag();
    ReadNextTag();
    return out;
}

// Like GetOuterXml without the element's own tags, but on an end tag or empty element it does move
// on to the next tag.
QString TXmlReader::GetInnerXml()
{
    if (FIsEndTag || FIsEmptyElement) {
        ReadNextTag();
        return QString();
    }
    QString out;
    ScanRawContent(out);
    // Drop the end tag the scan copied.
    qsizetype endTag = out.lastIndexOf(QStringLiteral("</"));
    if (endTag >= 0)
        out.truncate(endTag);
    LeaveAfterEndTag();
    ReadNextTag();
    return out;
}

}  // namespace xls
