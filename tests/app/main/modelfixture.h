/*
 * Readies date handling before a test and builds model objects for it: a test makes an account
 * first, then adds transactions to it, and its bare pointers end with TearDown, which empties the
 * shared account list.
 */
#pragma once
// Statement accounts and transactions for the main-window tests, freed after each test.

#include "statement/model/parsedaccount.h"
#include "statement/model/parsedtransaction.h"
#include "statement/text/datehelper.h"
#include "platform/datetime.h"

#include <gtest/gtest.h>

class ModelTest : public ::testing::Test {
 protected:
  void SetUp() override { TDateHelper::Initialize(); }
  void TearDown() override {
    // The loop walks a local copy, so it holds even if Free changes the shared list.
    const std::vector<TParsedAccount*> accounts = TParsedAccount::Accounts();
    for (TParsedAccount* a : accounts) TParsedAccount::Free(a);
    TParsedAccount::ClearAccounts();
  }
  static TParsedAccount* Account(const QString& id, const QString& type = QStringLiteral("CHECKING")) {
    TParsedAccount* a = TParsedAccount::Create();
    a->SetAccountID(id);
    a->SetAccountRawType(type);
    return a;
  }
  static TParsedTransaction* Add(TParsedAccount* a, int y, int m, int d, double amount,
                                 const QString& name = QString(), const QString& memo = QString()) {
    TParsedTransaction* t = TParsedTransaction::Create(*a);
    // Adding 13.0 / 24 of a day puts the transaction at 13:00 on its date.
    t->SetDate(EncodeDate(y, m, d) + 13.0 / 24);
    t->SetAmount(amount);
    t->SetRawName(name);
    t->SetRawMemo(memo);
    return t;
  }
};
