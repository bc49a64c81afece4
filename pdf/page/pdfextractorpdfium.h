#pragma once
// The extractor over the character-level PDF module. The module reports runs of text; a run
// often spans several table columns, so each run is split again at wide gaps between its
// characters.

#include "pdf/page/pdfextractor.h"

class TPDFExtractorPDFium : public TPDFExtractor {
 public:
  void Parse(const QString& fileName, TPageList& pages, const TPDFVisualParseCallback& visualparsecallback) override;
};

// The log line of one element read from a PDF, with the given prefix ("character", "extract").
QString ElementLogLine(const QString& prefix, int pageNumber, const TTextElement& e);
