#pragma once
// English names of ISO 4217 currency codes, for the output currency box.

#include <QString>
#include <vector>

struct TCurrencyEntry {
  QString Code;
  QString Description;
};

class TCurrencyList {
 public:
  TCurrencyList() = delete;

  // The process-wide list in insertion order (the most used codes first, then A to Z),
  // created and filled on first use. Callers read it only.
  static const std::vector<TCurrencyEntry>& GetList();
  // Fills the list with every known code.
  static void InitCurrencyList();
  // Sets the description of the entry named code (compared without regard to case), or
  // appends a new entry.
  static void AddCurrency(const QString& code, const QString& description);
  // The description of code, found without regard to case; empty when unknown.
  static QString GetDescription(const QString& code);
};
