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
//
// Filling one record sets and reads its texts many times over (a line read, a row of the
// list filled). Between Open and Close the texts read or set are held as strings instead,
// and Close packs them once: those gets and sets cost no decoding and no new block each.

#include <QString>

#include <cstdint>
#include <memory>
#include <string_view>

class TCompactTexts {
 public:
  static constexpr int kSlots = 14;

  TCompactTexts() = default;
  ~TCompactTexts();
  TCompactTexts(const TCompactTexts&) = delete;
  TCompactTexts& operator=(const TCompactTexts&) = delete;

  QString Get(int slot) const;
  // Gets several slots at once: one walk of the block's header.
  void Get(const int* which, QString* const* out, int count) const;
  bool IsEmpty(int slot) const;
  void Set(int slot, const QString& text);
  // Sets several which at once: one rebuild of the block.
  void Set(const int* which, const QString* const* texts, int count);

  // The stored UTF-8 of every slot (see above for code units UTF-8 cannot carry), valid
  // until the next Set or Close; false (and nothing given) while open. Writers copy texts
  // out this way without a string each.
  bool Bytes(std::string_view (&out)[kSlots]) const;

  // Holds the texts as strings until Close; false (and nothing done) when already open.
  bool Open();
  // Packs the texts into one block again; a run that changed nothing keeps the old block.
  // Without the memory for the block the texts stay open and unchanged, and this throws.
  void Close();
  bool IsOpen() const { return (FData & kOpenTag) != 0; }
  // Asks for the block's first bytes ahead of a pass that reads it; changes nothing.
  void Prefetch() const {
    if (FData && !IsOpen()) {
      __builtin_prefetch(Block());
      __builtin_prefetch(Block() + 64);
    }
  }

 private:
  struct TOpenTexts;
  // FData is the block's address, or the open texts' with kOpenTag set: both come from
  // operator new, whose alignment leaves the lowest bit free.
  static constexpr std::uintptr_t kOpenTag = 1;

  struct TView {
    const char* Data = nullptr;
    std::uint32_t Size = 0;
  };
  const char* Block() const { return reinterpret_cast<const char*>(FData); }
  TOpenTexts* Opened() const { return reinterpret_cast<TOpenTexts*>(FData & ~kOpenTag); }
  // The text of every slot, pointing into the block.
  static void Views(const char* block, TView (&views)[kSlots]);
  // A new block holding the views; null when every view is empty.
  static char* Build(const TView (&views)[kSlots]);
  static void FreeBlock(const char* block);
  // Open texts come from and go back to a spare kept by the thread: a load opens and
  // closes every record of a statement in turn.
  static TOpenTexts* NewOpen();
  static void FreeOpen(TOpenTexts* open);
  static std::unique_ptr<TOpenTexts>& SpareOpen();

  std::uintptr_t FData = 0;  // null while every slot is empty
};
