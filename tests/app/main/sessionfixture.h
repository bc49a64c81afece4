/*
 * Surrounds each test with fake services and a fresh session, and turns the session's transactions
 * into plain strings that tests can compare. The constructor puts the fakes and the regional
 * settings in place, SetUp then makes the folder and the session that writes its profiles there,
 * and TearDown undoes the session. Helpers that read transactions need the session, so they work
 * only between SetUp and TearDown.
 */
#pragma once
// A main-window session over the build's readers, with scripted message boxes, file
// dialogs and shell, en-US regional settings and a folder of its own for outputs.

#include "app/main/mainsession.h"

#include <cmath>
#include <set>

#include "platform/datetime.h"
#include "platform/filedialog.h"
#include "platform/formatsettings.h"
#include "platform/messagebox.h"
#include "platform/pictureformat.h"
#include "platform/shell.h"
#include "statement/text/datehelper.h"
#include "statement/view/parsedtransactionview.h"
#include "tests/app/main/modelfixture.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>

#include <memory>

class SessionTest : public ModelTest {
 protected:
  SessionTest() : messages_(fakeMessages), dialogs_(fakeDialogs), shell_(fakeShell) {
    // Members are built before this body runs, so formats_ already exists when the settings
    // change.
    FormatSettings() = TFormatSettings::EnglishUS();
  }
  void SetUp() override {
    ModelTest::SetUp();
    TParsedTransactionView::Initialize();
    folder = MakeTempFolder();
    session = std::make_unique<TMainSession>();
    ApplyUSDefaults(session->Options);
    session->Options.Year = 2025;
    session->ProfilesFolder = folder + QStringLiteral("/profiles/");
    QDir().mkpath(session->ProfilesFolder);
  }
  void TearDown() override {
    // The session goes first, while what ModelTest set up and the fake services are still there.
    session.reset();
    ModelTest::TearDown();
  }
  static QString Data(const char* name) { return TestDataPath(QStringLiteral("app/main/data/") + QLatin1String(name)); }
  QString Out(const char* name) const { return folder + u'/' + QLatin1String(name); }
  QString CopyData(const char* name) const {
    const QString target = Out(name);
    QFile::copy(Data(name), target);
    return target;
  }
  QStringList Payees() const {
    QStringList p;
    for (TParsedTransaction* t : session->Transactions()) p.append(t->Payee());
    return p;
  }

  // The transactions the list would convert, one "yyyymmdd<TAB>amount<TAB>mapped payee" each,
  // in list order.
  QStringList ListedTransactions() const {
    QStringList rows;
    // The accounts written with three decimals: printed so, or holding an amount of a third
    // decimal (12.125), as the QBO writer decides.
    std::set<const TParsedAccount*> thousandths;
    for (TParsedTransaction* t : session->Review().PrepareTransactionList()) {
      // A first pass, since one such amount gives all rows of its account three decimals. 12.125
      // becomes 12125, whose last digit 5 counts; 12.12 becomes 12120 and does not. The 1e-6
      // absorbs binary rounding, while 12.1255 gives 12125.5 and is passed over.
      const double x = t->Amount() * 1000;
      // Transactions without an account share the null key, so they are decided together.
      if ((t->Account() && t->Account()->PrintedDecimals() == 3) ||
          (std::fabs(x - std::round(x)) < 1e-6 && std::fmod(std::fabs(std::round(x)), 10) != 0))
        thousandths.insert(t->Account());
    }
    for (TParsedTransaction* t : session->Review().PrepareTransactionList()) {
      int y = 0, m = 0, d = 0;
      DecodeDate(t->Date(), y, m, d);
      rows.append(QStringLiteral("%1%2%3\t%4\t%5")
                      .arg(y, 4, 10, QChar(u'0'))
                      .arg(m, 2, 10, QChar(u'0'))
                      .arg(d, 2, 10, QChar(u'0'))
                      .arg(FormatFloat(thousandths.count(t->Account()) ? QStringLiteral("0.000;-0.000")
                                                                       : QStringLiteral("0.00;-0.00"),
                                       t->Amount()),
                           t->MappedPayee()));
    }
    return rows;
  }

  FormatSettingsScope formats_;
  TFakeMessageService fakeMessages;
  TFakeFileDialogService fakeDialogs;
  TFakeShellService fakeShell;
  // The scopes stand after the fakes they are given: members are destroyed in reverse order, so
  // each scope ends before its fake.
  MessageServiceScope messages_;
  FileDialogServiceScope dialogs_;
  ShellServiceScope shell_;
  QString folder;
  std::unique_ptr<TMainSession> session;
};
