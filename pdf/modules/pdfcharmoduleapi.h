#pragma once
// The function table of the character-level PDF module (a shared library in the program
// folder, loaded at run time). Plain C so the module and the program need not share a
// compiler's C++ ABI; nothing here names the PDF library the module wraps.
//
// Coordinates are PDF points on an upward y axis with the origin at the bottom-left corner
// of the page as it is displayed (its /Rotate applied), so Top is the larger y.
// Characters are numbered from 0 in content order; a blank between two words is one
// character of zero width at the right edge of the word before it, so the gap to the next
// word stays measurable.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define TALLYVANE_PDFCHAR_ABI 2
#define TALLYVANE_PDFCHAR_ENTRY "tallyvane_pdfchar_module"

enum {
  kPdfCharOpened = 0,
  kPdfCharNeedsPassword = 1,  // locked, and no password given or the one given was refused
  kPdfCharDamaged = 2,        // not a PDF, or too damaged to open
  kPdfCharNotFound = 3,
  kPdfCharFailed = 4,         // anything else (out of memory, library error)
  kPdfCharUnsupportedEncryption = 5  // encrypted by a security handler the library lacks
};

#define kPdfCharPageTooMuchText 2

typedef struct TPDFCharBox {
  double Left, Top, Right, Bottom;
} TPDFCharBox;

typedef struct TPDFCharDocument TPDFCharDocument;

typedef struct TPDFCharModuleApi {
  int Abi;  // TALLYVANE_PDFCHAR_ABI
  // Opens a file (UTF-8 path); the password (UTF-8, may be empty) is tried as user and owner
  // password. Returns null and sets *status when the document does not open.
  TPDFCharDocument* (*Open)(const char* path, const char* password, int* status);
  void (*Close)(TPDFCharDocument* doc);
  int (*PageCount)(TPDFCharDocument* doc);
  // Makes page `number` (from 1) current; 0 when it cannot be read, kPdfCharPageTooMuchText
  // when it holds more text than the library lays out in reasonable time. The calls below
  // refer to the current page and give nothing before a page is selected.
  int (*SelectPage)(TPDFCharDocument* doc, int number);
  double (*PageWidth)(TPDFCharDocument* doc);
  double (*PageHeight)(TPDFCharDocument* doc);
  // Runs of text: consecutive characters of one text line, in content order.
  int (*RectangleCount)(TPDFCharDocument* doc);
  int (*GetRectangle)(TPDFCharDocument* doc, int index, TPDFCharBox* box);
  // The text of the characters whose centre lies in the box, as UTF-16 into buf (up to
  // capacity units); returns the full length, so a caller can retry with a larger buffer.
  int (*TextInRectangle)(TPDFCharDocument* doc, double left, double top, double right,
                         double bottom, uint16_t* buf, int capacity);
  int (*CharacterCount)(TPDFCharDocument* doc);
  // The character as a Unicode code point, 0 for a bad index.
  uint32_t (*GetCharacter)(TPDFCharDocument* doc, int index);
  int (*GetCharacterBox)(TPDFCharDocument* doc, int index, TPDFCharBox* box);
  // The first character (content order) whose box, widened by the tolerances, holds the
  // point; -1 when there is none.
  int (*CharacterIndexAtPos)(TPDFCharDocument* doc, double x, double y, double toleranceX,
                             double toleranceY);
  // The current page's characters (as GetCharacter gives them) and their boxes, in content
  // order, for a caller that walks many of them: *chars and *boxes point into the module's
  // own lists and stay valid until another page is selected or the document is closed.
  // Returns their count (0, with null pointers, before a page is selected).
  int (*Characters)(TPDFCharDocument* doc, const uint32_t** chars, const TPDFCharBox** boxes);
} TPDFCharModuleApi;

typedef const TPDFCharModuleApi* (*TPDFCharModuleEntry)(void);

#ifdef __cplusplus
}
#endif
