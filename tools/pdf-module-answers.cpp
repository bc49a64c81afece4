// Prints every answer the two PDF modules give for the files named, through their function
// tables as the program calls them, so that two builds' modules can be held against each other
// (tools/compare-pdf-modules.sh). Usage: pdf-module-answers MODULE_FOLDER file.pdf...
#include <dlfcn.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "pdf/modules/pdfcharmoduleapi.h"
#include "pdf/modules/pdfblockmoduleapi.h"

static void U16(const uint16_t* b, int n) { for (int i = 0; i < n; ++i) std::printf("%04x", b[i]); }

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s MODULE_FOLDER file.pdf...\n", argv[0]);
    return 2;
  }
  std::string dir = argv[1];
  void* hc = dlopen((dir + "/libtallyvane_pdfchar.so").c_str(), RTLD_NOW | RTLD_LOCAL);
  void* hb = dlopen((dir + "/libtallyvane_pdfblock.so").c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!hc || !hb) { std::fprintf(stderr, "%s\n", dlerror()); return 2; }
  auto* ca = reinterpret_cast<TPDFCharModuleEntry>(dlsym(hc, TALLYVANE_PDFCHAR_ENTRY))();
  auto* ba = reinterpret_cast<TPDFBlockModuleEntry>(dlsym(hb, TALLYVANE_PDFBLOCK_ENTRY))();
  std::vector<uint16_t> buf(1 << 16);
  for (int f = 2; f < argc; ++f) {
    std::printf("FILE %s\n", argv[f]);
    int st = -1;
    TPDFCharDocument* d = ca->Open(argv[f], "", &st);
    std::printf("C open %d\n", st);
    if (d) {
      const int pages = ca->PageCount(d);
      std::printf("C pages %d\n", pages);
      for (int p = 0; p <= pages + 1; ++p) {
        const int s = ca->SelectPage(d, p);
        std::printf("C page %d sel %d w %.17g h %.17g\n", p, s, ca->PageWidth(d), ca->PageHeight(d));
        const int runs = ca->RectangleCount(d);
        for (int r = -1; r <= runs; ++r) {
          TPDFCharBox b{0, 0, 0, 0};
          const int ok = ca->GetRectangle(d, r, &b);
          std::printf("R %d %d %.17g %.17g %.17g %.17g ", r, ok, b.Left, b.Top, b.Right, b.Bottom);
          const int n = ca->TextInRectangle(d, b.Left, b.Top, b.Right, b.Bottom, buf.data(), (int)buf.size());
          std::printf("%d ", n);
          U16(buf.data(), n < (int)buf.size() ? n : (int)buf.size());
          std::printf(" @%d %d\n", ca->CharacterIndexAtPos(d, b.Left + 1, b.Bottom + 1, 0, 0),
                      ca->CharacterIndexAtPos(d, b.Left + 1, (b.Top + b.Bottom) / 2, 0, (b.Top - b.Bottom) / 2));
        }
        const int chars = ca->CharacterCount(d);
        for (int c = -1; c <= chars; ++c) {
          TPDFCharBox b{0, 0, 0, 0};
          const int ok = ca->GetCharacterBox(d, c, &b);
          std::printf("c %d %u %d %.17g %.17g %.17g %.17g @%d\n", c, ca->GetCharacter(d, c), ok, b.Left, b.Top, b.Right,
                      b.Bottom, ca->CharacterIndexAtPos(d, (b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2, 0.5, 0.5));
        }
      }
      ca->Close(d);
    }
    TPDFBlockLibrary* lib = ba->CreateLibrary();
    // The options the program sets.
    static const int kOptions[][2] = {{1, 0}, {2, 0}, {3, 0}, {6, 0}, {7, 0}, {8, 1}, {9, 1}, {10, 0}, {11, 0}, {12, 1}, {13, 0}};
    for (const auto& o : kOptions) ba->SetTextExtractionOptions(lib, o[0], o[1]);
    ba->SetMeasurementUnits(lib, 0);
    ba->SetTextExtractionWordGap(lib, 0.2);
    const int doc = ba->OpenFileReadOnly(lib, argv[f], "");
    std::printf("B open %d err %d\n", doc, ba->LastErrorCode(lib));
    if (doc > 0) {
      const int pages = ba->GetPageCount(lib, doc);
      std::printf("B pages %d\n", pages);
      for (int p = 0; p <= pages + 1; ++p) {
        const int ref = ba->FindPage(lib, doc, p);
        const int norm = ref ? ba->NormalizePage(lib, doc, ref, 0) : -1;
        std::printf("B page %d ref %d norm %d w %.17g h %.17g\n", p, ref != 0, norm, ba->GetPageWidth(lib, doc, ref),
                    ba->GetPageHeight(lib, doc, ref));
        if (!ref) continue;
        const int list = ba->ExtractPageTextBlocks(lib, doc, ref, 3);
        const int n = list ? ba->GetTextBlockCount(lib, list) : -1;
        std::printf("B list %d n %d\n", list != 0, n);
        for (int k = 0; k <= n + 1; ++k) {
          const int len = ba->GetTextBlockText(lib, list, k, buf.data(), (int)buf.size());
          std::printf("b %d %d ", k, len);
          U16(buf.data(), len < (int)buf.size() ? len : (int)buf.size());
          for (int q = 1; q <= 8; ++q) std::printf(" %.17g", ba->GetTextBlockBound(lib, list, k, q));
          std::printf("\n");
        }
        if (list) ba->ReleaseTextBlocks(lib, list);
      }
    }
    ba->FreeLibrary(lib);
  }
  return 0;
}
