#pragma once
// The texts of one record in a single heap block, so that a statement of a million lines
// does not cost a QString header and a heap block per field of every line.
//
// Each text is kept as UTF-8, with code units that UTF-8 cannot carry on their own (lone
// surrogates) written as three-byte sequences, so every QString comes back exactly as it
// was set. A text equal to one of a lower slot is kept once (a payee that is also the raw
// name and the mapped payee). The block starts with one byte per slot:
//   0           the slot is empty
//   1..239      the length in bytes of the slot's text, which follows the header
//   0xF0 + k    the same text as slot k (k < the slot's index, k itself holding bytes)
//   0xFF        the length follows as four bytes, least significant first
// and the texts of the which that hold bytes follow in slot order.

#include <QString>

#include <cstdint>
#include <memory>

class TCompactTexts {
 public:
  static constexpr int kSlots = 14;

  TCompactTexts() = default;
  TCompactTexts(const TCompactTexts&) = delete;
  TCompactTexts& operator=(const TCompactTexts&) = delete;

  QString Get(int slot) const;
  bool IsEmpty(int slot) const;
  void Set(int slot, const QString& text);
  // Sets several which at once: one rebuild of the block.
  void Set(const int* which, const QString* const* texts, int count);

 private:
  struct TView {
    const char* Data = nullptr;
    std::uint32_t Size = 0;
  };
  // The text of every slot, pointing into the block.
  void Views(TView (&views)[kSlots]) const;

  std::unique_ptr<char[]> FBlock;  // null while every slot is empty
};
