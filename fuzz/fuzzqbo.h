#pragma once
// The last step of the targets that read a whole statement: the QBO the program would write.

#include "statement/model/parsedaccount.h"
#include "statement/model/parsedtransaction.h"
#include "statement/ofx/ofxparser.h"

#include <QString>
#include <QStringList>

#include <vector>

// Writes the readable records as the program writes its QBO, then frees the accounts the
// reading made, so each input starts from nothing.
inline void WriteReadableAndFree(const std::vector<TParsedTransaction*>& list)
{
    std::vector<TParsedTransaction*> readable;
    for (TParsedTransaction* t : list)
        if (t && !t->IsUnreadable())
            readable.push_back(t);
    QStringList qbo;
    TOFXParser::CreateOFX(0xFF, readable, qbo, QString(), QString(), QStringLiteral("3000"), false, 2, 4);
    TParsedAccount::FreeAccounts();
}
