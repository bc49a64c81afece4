/*
 * Holds one category as plain values: each setter stores what it is given, without trimming,
 * checking or deriving anything, so the caller answers for the text. The setters do not affect
 * each other and may run in any order. A fresh record has its tax flag off and budget and row at
 * 0.
 */
#pragma once
// One category read from a QIF category list.

#include <QString>

class TParsedCategory {
 public:
  const QString& Name() const { return FName; }
  void SetName(const QString& v) { FName = v; }
  const QString& Description() const { return FDescription; }
  void SetDescription(const QString& v) { FDescription = v; }
  // "E" for expense (the default), "I" for income.
  const QString& CategoryType() const { return FCategoryType; }
  void SetCategoryType(const QString& v) { FCategoryType = v; }
  bool Tax() const { return FTax; }
  void SetTax(bool v) { FTax = v; }
  double Budget() const { return FBudget; }
  void SetBudget(double v) { FBudget = v; }
  const QString& TaxSchedule() const { return FTaxSchedule; }
  void SetTaxSchedule(const QString& v) { FTaxSchedule = v; }
  int Row() const { return FRow; }
  void SetRow(int v) { FRow = v; }

 private:
  QString FName;
  QString FDescription;
  QString FCategoryType = QStringLiteral("E");
  bool FTax = false;
  double FBudget = 0;
  QString FTaxSchedule;
  int FRow = 0;
};
