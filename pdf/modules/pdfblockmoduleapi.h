#pragma once
// The function table of the block-level PDF module (a shared library in the program folder,
// loaded at run time). Plain C, as the character-level table.
//
// A text block is a run of text on one line, ended by a gap wider than the font size. Its
// bounds are the four corners x1,y1 (top-left), x2,y2 (top-right), x3,y3 (bottom-right),
// x4,y4 (bottom-left) in points, y measured upward from the bottom of the page as
// displayed. A block that does not run left to right has corners that say so (x1 != x4).

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define TALLYVANE_PDFBLOCK_ABI 1
#define TALLYVANE_PDFBLOCK_ENTRY "tallyvane_pdfblock_module"

// Error codes of LastErrorCode.
enum {
  kPdfBlockNoError = 0,
  kPdfBlockDamaged = 1,         // not a PDF, or too damaged to open
  kPdfBlockNotFound = 2,
  kPdfBlockFailed = 3,          // anything else (out of memory, library error)
  kPdfBlockUnsupportedEncryption = 4,  // encrypted by a security handler the library lacks
  kPdfBlockPasswordError = 404  // a password is needed, or the one given was refused
};

typedef struct TPDFBlockLibrary TPDFBlockLibrary;

typedef struct TPDFBlockModuleApi {
  int Abi;  // TALLYVANE_PDFBLOCK_ABI
  TPDFBlockLibrary* (*CreateLibrary)(void);
  void (*FreeLibrary)(TPDFBlockLibrary* lib);
  // Options kept by the library object; option numbers it does not use are accepted.
  void (*SetTextExtractionOptions)(TPDFBlockLibrary* lib, int option, int value);
  void (*SetMeasurementUnits)(TPDFBlockLibrary* lib, int units);  // 0: points
  // Gap between two glyphs, as a fraction of the font size, read as a blank inside a block.
  void (*SetTextExtractionWordGap)(TPDFBlockLibrary* lib, double gap);
  // Opens a file (UTF-8 path) read-only; one document per library object, a new open closes
  // the last. Returns a document handle above 0, or 0 with LastErrorCode set.
  int (*OpenFileReadOnly)(TPDFBlockLibrary* lib, const char* path, const char* password);
  int (*LastErrorCode)(TPDFBlockLibrary* lib);
  int (*GetPageCount)(TPDFBlockLibrary* lib, int document);
  // The pages the file's page tree holds (not what its counts claim). A page reference
  // above 0, or 0 when the page cannot be read.
  int (*FindPage)(TPDFBlockLibrary* lib, int document, int number);
  // Sizes and text are always given upright (the page's rotation applied; a rotation that is
  // no quarter turn counts as none); the call only checks the reference.
  int (*NormalizePage)(TPDFBlockLibrary* lib, int document, int page, int options);
  double (*GetPageWidth)(TPDFBlockLibrary* lib, int document, int page);
  double (*GetPageHeight)(TPDFBlockLibrary* lib, int document, int page);
  // A block list id above 0, or 0 when the page's text cannot be read.
  int (*ExtractPageTextBlocks)(TPDFBlockLibrary* lib, int document, int page, int options);
  int (*GetTextBlockCount)(TPDFBlockLibrary* lib, int list);
  // The text of block `block` (from 1) as UTF-16 into buf; returns the full length (0 past
  // the last block).
  int (*GetTextBlockText)(TPDFBlockLibrary* lib, int list, int block, uint16_t* buf,
                          int capacity);
  double (*GetTextBlockBound)(TPDFBlockLibrary* lib, int list, int block, int bound);
  void (*ReleaseTextBlocks)(TPDFBlockLibrary* lib, int list);
} TPDFBlockModuleApi;

typedef const TPDFBlockModuleApi* (*TPDFBlockModuleEntry)(void);

#ifdef __cplusplus
}
#endif
