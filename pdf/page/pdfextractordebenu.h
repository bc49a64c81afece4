#pragma once
// The extractor over the block-level PDF module: each text block the library reports
// becomes one element; blocks it cannot place upright are dropped.

#include <memory>

#include "pdf/page/pdfextractor.h"

struct TPDFBlockModuleApi;
struct TPDFBlockLibrary;

// One library object of the block-level module, freed with the object.
class TPDFBlockLibraryHandle {
 public:
  TPDFBlockLibraryHandle(const TPDFBlockModuleApi* api, TPDFBlockLibrary* lib) : FApi(api), FLib(lib) {}
  ~TPDFBlockLibraryHandle();
  TPDFBlockLibraryHandle(const TPDFBlockLibraryHandle&) = delete;
  TPDFBlockLibraryHandle& operator=(const TPDFBlockLibraryHandle&) = delete;
  const TPDFBlockModuleApi* Api() const { return FApi; }
  TPDFBlockLibrary* Lib() const { return FLib; }

 private:
  const TPDFBlockModuleApi* FApi;
  TPDFBlockLibrary* FLib;
};

// The height given to a block element, from its measured height h, its width (model units)
// and its length (characters).
int DebenuBlockHeight(int h, int width, int length);
// Elements from index from on that stand on baselines closer together than their boxes are
// high, where the boxes of two baselines cover each other, keep their bottoms and get the
// distance to the nearest such baseline as their height.
void SeparateCloseBaselines(TTextElementList& elements, size_t from);

class TPDFExtractorDebenu : public TPDFExtractor {
 public:
  void Parse(const QString& fileName, TPageList& pages, const TPDFVisualParseCallback& visualparsecallback) override;

  // A library object of the module in folder with the text-extraction options set; null
  // when the module is missing.
  static std::unique_ptr<TPDFBlockLibraryHandle> QPFactory(const QString& folder = QString());
  // s without blanks, "(", ")" and "-".
  static QString alphaonly(const QString& s);
};
