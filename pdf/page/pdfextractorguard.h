#pragma once
// What is read of a PDF file's own bytes before a PDF library is given it: whether its end
// is there, whether a stream of it inflates past what any page's text needs, and how many
// objects it says it holds. Both libraries interpret what they are given in full, so a
// file cut short is repaired into fewer pages without a word, and a few megabytes that
// inflate to gigabytes of blanks cost minutes.

#include <QString>

struct TPDFFileFacts {
  // Empty when the end of the file is there; else what is missing of it.
  QString EndMissing;
  // Empty when every stream the check can measure inflates within the bound; else which
  // one does not.
  QString Oversized;
  // The object count the file's last cross-reference section gives; 0 when not found.
  long long Objects = 0;
};

// A stream (content, form, font, object stream) may inflate to this many bytes, and all of
// them together to kMaxInflatedTotal. The densest statement pages inflate to a few
// megabytes; images are not measured, since a page's text never needs their pixels.
constexpr long long kMaxInflatedStream = 64LL << 20;
constexpr long long kMaxInflatedTotal = 256LL << 20;

TPDFFileFacts ReadPDFFileFacts(const QString& fileName);
