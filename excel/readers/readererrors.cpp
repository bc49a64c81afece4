#include "excel/readers/readererrors.h"

namespace xls {

void RaisePlainError(const QString& text)
{
    throw Exception(text);
}

void RaiseAdapterError(int number)
{
    RaiseXlsAdapterErrorStub(number);
}

void RaiseAdapterError(int number, const QString& argument)
{
    RaiseXlsAdapterErrorStub(number, argument, true);
}

void RaiseAdapterError(int number, std::int64_t argument)
{
    RaiseXlsAdapterErrorStub(number, QString::fromLatin1(QByteArray::number(static_cast<qlonglong>(argument))), true);
}

void RaisePlainAdapterMessage(int number)
{
    throw Exception(GetXlsAdapterMessageStub(number));
}

void RaiseEndOfStream(std::int64_t bytesLeft)
{
    QString text = QStringLiteral("End of stream reached with {0} bytes left to read");
    text.replace(QStringLiteral("{0}"), QString::fromLatin1(QByteArray::number(static_cast<qlonglong>(bytesLeft))));
    throw EReadError(text);
}

void RaiseIndexError()
{
    throw Exception(QStringLiteral("Index out of bounds"));
}

void RaiseKeyNotFoundError()
{
    throw Exception(QStringLiteral("Key not found in uDictionary"));
}

void RaiseDuplicatedKeyError()
{
    throw Exception(QStringLiteral("Duplicated key in uDictionary"));
}

}  // namespace xls
