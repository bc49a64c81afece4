// The block-level PDF module over MuPDF. MuPDF reports its errors by longjmp (fz_try), so
// every MuPDF call sits in a small function that holds no C++ object with a destructor
// inside the try; the C++ side only walks the structured text MuPDF built.
#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "pdf/modules/blockmodule/mupdftextdevice.h"
#include "pdf/modules/pdfblockmoduleapi.h"

namespace {

struct TBlock {
  std::u16string Text;
  double Bounds[8] = {0, 0, 0, 0, 0, 0, 0, 0};
};

// Gap between two glyphs of one line, as a multiple of the font size, that ends a block:
// wider than a run of word spaces, narrower than the space between table columns.
constexpr double kBlockGap = 1.0;
// A glyph's box is measured from its baseline by its font size, as the character-level
// module's library measures it for the common fonts: MuPDF's own boxes take the font's
// whole ascender and descender (over 1.3 times the size), taller than the line pitch of
// wrapped descriptions, so two lines would read as one.
constexpr double kAscent = 0.718;   // of the font size, above the baseline
constexpr double kDescent = 0.207;  // of the font size, below the baseline

}  // namespace

struct TPDFBlockLibrary {
  fz_context* Ctx = nullptr;
  fz_document* Doc = nullptr;
  int DocumentHandle = 0;
  int NextDocumentHandle = 1;
  fz_page* Page = nullptr;
  int PageNumber = 0;
  int PageCount = -1;  // counted on first use
  int LastError = kPdfBlockNoError;
  double WordGap = 0.2;
  int Units = 0;
  std::map<int, int> Options;
  std::map<int, std::vector<TBlock>> Lists;
  int NextList = 1;
  // The list asked about last: a reader asks for a block's text and then its eight bounds,
  // one call each, block after block of one list.
  int LastList = 0;
  const std::vector<TBlock>* LastBlocks = nullptr;
  TPageText Text;  // the page being read; its arrays serve every page
};

namespace {

void Quiet(void*, const char*) {
  // MuPDF reports repairs of damaged files on stderr; the extractor reports results instead.
}

void DropPage(TPDFBlockLibrary* lib) {
  if (lib->Page) fz_drop_page(lib->Ctx, lib->Page);
  lib->Page = nullptr;
  lib->PageNumber = 0;
}

void ForgetLastList(TPDFBlockLibrary* lib) {
  lib->LastList = 0;
  lib->LastBlocks = nullptr;
}

void CloseDocument(TPDFBlockLibrary* lib) {
  DropPage(lib);
  lib->Lists.clear();
  ForgetLastList(lib);
  if (lib->Doc) fz_drop_document(lib->Ctx, lib->Doc);
  lib->Doc = nullptr;
  lib->DocumentHandle = 0;
  lib->PageCount = -1;
}

TPDFBlockLibrary* CreateLibrary() {
  fz_context* ctx = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
  if (!ctx) return nullptr;
  fz_set_warning_callback(ctx, Quiet, nullptr);
  fz_set_error_callback(ctx, Quiet, nullptr);
  auto* lib = new (std::nothrow) TPDFBlockLibrary;
  if (!lib) {
    fz_drop_context(ctx);
    return nullptr;
  }
  lib->Ctx = ctx;
  return lib;
}

void FreeLibrary(TPDFBlockLibrary* lib) {
  if (!lib) return;
  CloseDocument(lib);
  fz_drop_context(lib->Ctx);
  delete lib;
}

void SetTextExtractionOptions(TPDFBlockLibrary* lib, int option, int value) {
  if (lib) lib->Options[option] = value;
}
void SetMeasurementUnits(TPDFBlockLibrary* lib, int units) {
  if (lib) lib->Units = units;
}
void SetTextExtractionWordGap(TPDFBlockLibrary* lib, double gap) {
  if (lib && gap >= 0 && gap < 100) lib->WordGap = gap;
}

// MuPDF tells a security handler it lacks (or one of a version it lacks) from damage only
// by the words of its error.
bool EncryptionUnsupported(const char* message) {
  if (!message) return false;
  for (const char* words : {"unknown encryption", "unspecified encryption", "invalid encryption"})
    if (std::strstr(message, words)) return true;
  return false;
}

// A file up to this size is read into memory whole before MuPDF parses it.
constexpr off_t kWholeFileMax = off_t{64} << 20;

// The file's bytes in one block of the context's allocator, their count in *size; null for a
// file over kWholeFileMax, an empty one, one that cannot be read or when memory runs out, and
// the caller then lets MuPDF read the file itself. MuPDF reads a file 4 KB at a time and seeks
// to every object it looks up: a 2 MB statement of 200 pages took 3,700 read and seek calls
// and had its bytes read three times over. A file that shrinks while it is read gives what
// was there, as MuPDF's own reading would.
unsigned char* ReadWholeFile(fz_context* ctx, const char* path, size_t* size) {
  *size = 0;
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat facts {};
  unsigned char* data = nullptr;
  if (::fstat(fd, &facts) == 0 && S_ISREG(facts.st_mode) && facts.st_size > 0 && facts.st_size <= kWholeFileMax) {
    const auto wanted = static_cast<size_t>(facts.st_size);
    data = static_cast<unsigned char*>(fz_malloc_no_throw(ctx, wanted));
    size_t got = 0;
    while (data && got < wanted) {
      const ssize_t n = ::read(fd, data + got, wanted - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        fz_free(ctx, data);
        data = nullptr;
      }
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    if (data && got == 0) {
      fz_free(ctx, data);
      data = nullptr;
    }
    *size = got;
  }
  ::close(fd);
  return data;
}

// Opens the file as a PDF whatever its name or its first bytes; 0 on success, else an error
// code. It goes to MuPDF's PDF reader straight: MuPDF's other document kinds (images, XPS,
// HTML, e-books) would take a file whose bytes look like theirs, and registering them links
// their libraries and code into the module, loaded at every start.
int OpenAsPdf(fz_context* ctx, const char* path, fz_document** out) {
  size_t count = 0;
  unsigned char* volatile data = ReadWholeFile(ctx, path, &count);
  const volatile size_t size = count;
  fz_buffer* volatile bytes = nullptr;
  fz_stream* volatile stm = nullptr;
  fz_document* volatile doc = nullptr;
  volatile int code = kPdfBlockNoError;
  fz_try(ctx) {
    if (data) {
      bytes = fz_new_buffer_from_data(ctx, data, size);
      data = nullptr;  // the buffer owns it
      stm = fz_open_buffer(ctx, bytes);
    } else {
      stm = fz_open_file(ctx, path);
    }
    doc = &pdf_open_document_with_stream(ctx, stm)->super;
  }
  fz_always(ctx) {
    fz_drop_stream(ctx, stm);
    fz_drop_buffer(ctx, bytes);
    fz_free(ctx, data);
  }
  fz_catch(ctx) {
    code = EncryptionUnsupported(fz_caught_message(ctx)) ? kPdfBlockUnsupportedEncryption : kPdfBlockDamaged;
  }
  *out = doc;
  return code;
}

// 1 when the password opens the document (or none is needed), 0 when refused, -1 on error.
int Authenticate(fz_context* ctx, fz_document* doc, const char* password) {
  volatile int result = -1;
  fz_try(ctx) {
    if (!fz_needs_password(ctx, doc))
      result = 1;
    else
      result = fz_authenticate_password(ctx, doc, password) ? 1 : 0;
  }
  fz_catch(ctx) { result = -1; }
  return result;
}

int OpenFileReadOnly(TPDFBlockLibrary* lib, const char* path, const char* password) {
  if (!lib) return 0;
  CloseDocument(lib);
  if (!path) {
    lib->LastError = kPdfBlockNotFound;
    return 0;
  }
  if (FILE* probe = std::fopen(path, "rb")) {
    std::fclose(probe);
  } else {
    lib->LastError = kPdfBlockNotFound;
    return 0;
  }
  fz_document* doc = nullptr;
  const int code = OpenAsPdf(lib->Ctx, path, &doc);
  if (code != kPdfBlockNoError || !doc) {
    lib->LastError = code != kPdfBlockNoError ? code : kPdfBlockDamaged;
    return 0;
  }
  const int auth = Authenticate(lib->Ctx, doc, password ? password : "");
  if (auth != 1) {
    fz_drop_document(lib->Ctx, doc);
    lib->LastError = auth == 0 ? kPdfBlockPasswordError : kPdfBlockDamaged;
    return 0;
  }
  lib->Doc = doc;
  lib->DocumentHandle = lib->NextDocumentHandle++;
  lib->LastError = kPdfBlockNoError;
  return lib->DocumentHandle;
}

int LastErrorCode(TPDFBlockLibrary* lib) { return lib ? lib->LastError : kPdfBlockFailed; }

bool HasDocument(TPDFBlockLibrary* lib, int document) {
  return lib && lib->Doc && document > 0 && document == lib->DocumentHandle;
}

// Steps of the page-tree walk, each a MuPDF call that may throw (a broken reference).
pdf_obj* PageTreeRoot(fz_context* ctx, pdf_document* pdf) {
  pdf_obj* volatile root = nullptr;
  fz_try(ctx) { root = pdf_dict_getp(ctx, pdf_trailer(ctx, pdf), "Root/Pages"); }
  fz_catch(ctx) { root = nullptr; }
  return root;
}

// The node's kids, or null for a leaf (a page); *count is their number.
pdf_obj* NodeKids(fz_context* ctx, pdf_obj* node, int* count) {
  pdf_obj* volatile kids = nullptr;
  volatile int n = 0;
  fz_try(ctx) {
    kids = pdf_dict_get(ctx, node, PDF_NAME(Kids));
    if (pdf_is_array(ctx, kids))
      n = pdf_array_len(ctx, kids);
    else
      kids = nullptr;
  }
  fz_catch(ctx) {
    kids = nullptr;
    n = 0;
  }
  *count = n;
  return kids;
}

pdf_obj* NodeKid(fz_context* ctx, pdf_obj* kids, int i, int* number) {
  pdf_obj* volatile kid = nullptr;
  volatile int num = 0;
  fz_try(ctx) {
    kid = pdf_array_get(ctx, kids, i);
    num = pdf_is_indirect(ctx, kid) ? pdf_to_num(ctx, kid) : 0;
    if (!pdf_is_dict(ctx, kid)) kid = nullptr;
  }
  fz_catch(ctx) { kid = nullptr; }
  *number = num;
  return kid;
}

// MuPDF finds a page by walking the page tree from its root, looking at every kid before
// it, so reading every page of a flat tree of n pages costs n * n / 2 steps (20,000 pages
// ten seconds, a statement of 200 pages a tenth of its reading). A node with more kids than
// this, all of them pages, is regrouped in memory into a tree of nodes of kFanOut kids, so a
// page is found in a few dozen steps. The pages keep their parent, so what they inherit
// stays theirs; the file is never written.
constexpr int kFanOut = 32;
constexpr int kFlatNodeKids = 2 * kFanOut;

// The levels are MuPDF arrays, so nothing with a destructor lives inside the try.
void RegroupFlatNode(fz_context* ctx, pdf_document* pdf, pdf_obj* node) {
  pdf_obj* volatile level = nullptr;
  pdf_obj* volatile next = nullptr;
  pdf_obj* volatile part = nullptr;
  pdf_obj* volatile parent = nullptr;
  fz_try(ctx) {
    pdf_obj* kids = pdf_dict_get(ctx, node, PDF_NAME(Kids));
    const int n = pdf_array_len(ctx, kids);
    bool leaves = n > kFlatNodeKids;
    for (int i = 0; i < n && leaves; ++i) {
      pdf_obj* kid = pdf_array_get(ctx, kids, i);
      leaves = pdf_is_dict(ctx, kid) && !pdf_dict_get(ctx, kid, PDF_NAME(Kids));
    }
    if (leaves) {
      level = pdf_copy_array(ctx, kids);
      while (pdf_array_len(ctx, level) > kFanOut) {
        const int len = pdf_array_len(ctx, level);
        next = pdf_new_array(ctx, pdf, len / kFanOut + 1);
        for (int first = 0; first < len; first += kFanOut) {
          const int last = std::min(len, first + kFanOut);
          part = pdf_new_array(ctx, pdf, last - first);
          int count = 0;
          for (int i = first; i < last; ++i) {
            pdf_obj* kid = pdf_array_get(ctx, level, i);
            pdf_array_push(ctx, part, kid);
            count += pdf_dict_get(ctx, kid, PDF_NAME(Kids)) ? pdf_dict_get_int(ctx, kid, PDF_NAME(Count)) : 1;
          }
          parent = pdf_new_dict(ctx, pdf, 3);
          pdf_dict_put(ctx, parent, PDF_NAME(Type), PDF_NAME(Pages));
          pdf_dict_put_int(ctx, parent, PDF_NAME(Count), count);
          pdf_dict_put(ctx, parent, PDF_NAME(Kids), part);
          pdf_drop_obj(ctx, part);
          part = nullptr;
          pdf_array_push_drop(ctx, next, pdf_add_object(ctx, pdf, parent));
          pdf_drop_obj(ctx, parent);
          parent = nullptr;
        }
        pdf_drop_obj(ctx, level);
        level = next;
        next = nullptr;
      }
      pdf_dict_put(ctx, node, PDF_NAME(Kids), level);
    }
  }
  fz_always(ctx) {
    pdf_drop_obj(ctx, level);
    pdf_drop_obj(ctx, next);
    pdf_drop_obj(ctx, part);
    pdf_drop_obj(ctx, parent);
  }
  fz_catch(ctx) {}
}

// The pages the page tree holds, at most `claimed`. The tree's counts are the file's word
// and a few bytes can claim two billion pages; walking the tree visits each object once
// (a node that names itself or an ancestor is not entered again), so the walk ends with the
// file however its counts lie.
int CountTreePages(fz_context* ctx, fz_document* doc, int claimed) {
  pdf_document* pdf = pdf_specifics(ctx, doc);
  if (!pdf) return claimed;
  pdf_obj* root = PageTreeRoot(ctx, pdf);
  if (!root) return 0;
  std::unordered_set<int> seen;
  std::vector<pdf_obj*> open{root};
  std::vector<pdf_obj*> flat;
  int pages = 0;
  while (!open.empty() && pages < claimed) {
    pdf_obj* node = open.back();
    open.pop_back();
    int n = 0;
    pdf_obj* kids = NodeKids(ctx, node, &n);
    if (!kids) {
      ++pages;
      continue;
    }
    if (n > kFlatNodeKids) flat.push_back(node);
    // Kids in reverse so the walk meets pages in their order.
    for (int i = n - 1; i >= 0; --i) {
      int number = 0;
      pdf_obj* kid = NodeKid(ctx, kids, i, &number);
      if (!kid || (number > 0 && !seen.insert(number).second)) continue;
      open.push_back(kid);
    }
  }
  // Only a tree whose count is true is regrouped: the lookup trusts the counts.
  if (pages == claimed)
    for (pdf_obj* node : flat) RegroupFlatNode(ctx, pdf, node);
  return pages;
}

int GetPageCount(TPDFBlockLibrary* lib, int document) {
  if (!HasDocument(lib, document)) return 0;
  if (lib->PageCount >= 0) return lib->PageCount;
  volatile int count = 0;
  fz_try(lib->Ctx) { count = fz_count_pages(lib->Ctx, lib->Doc); }
  fz_catch(lib->Ctx) { count = 0; }
  int pages = count > 0 ? count : 0;
  try {
    if (pages > 0) pages = CountTreePages(lib->Ctx, lib->Doc, pages);
  } catch (...) {
    pages = 0;
  }
  lib->PageCount = pages;
  return pages;
}

// A /Rotate that is no quarter turn is no rotation of the page: the page is read upright,
// as poppler reads it, rather than turned to the nearest quarter (MuPDF's own rule, which
// made every line of a page marked 45 degrees run up the page). Only the document in memory
// changes; the file is never written.
void UprightOddRotation(fz_context* ctx, fz_page* page) {
  fz_try(ctx) {
    if (pdf_page* p = pdf_page_from_fz_page(ctx, page)) {
      const int rotate = pdf_to_int(ctx, pdf_dict_get_inheritable(ctx, p->obj, PDF_NAME(Rotate)));
      if (rotate % 90 != 0) pdf_dict_put_int(ctx, p->obj, PDF_NAME(Rotate), 0);
    }
  }
  fz_catch(ctx) {}
}

fz_page* LoadPage(fz_context* ctx, fz_document* doc, int index) {
  fz_page* volatile page = nullptr;
  fz_try(ctx) { page = fz_load_page(ctx, doc, index); }
  fz_catch(ctx) { page = nullptr; }
  if (page) UprightOddRotation(ctx, page);
  return page;
}

int FindPage(TPDFBlockLibrary* lib, int document, int number) {
  if (!HasDocument(lib, document)) return 0;
  if (lib->Page && lib->PageNumber == number) return number;
  if (number < 1 || number > GetPageCount(lib, document)) return 0;
  DropPage(lib);
  lib->Page = LoadPage(lib->Ctx, lib->Doc, number - 1);
  if (!lib->Page) return 0;
  lib->PageNumber = number;
  return number;
}

bool HasPage(TPDFBlockLibrary* lib, int document, int page) {
  return HasDocument(lib, document) && page > 0 && FindPage(lib, document, page) == page;
}

int NormalizePage(TPDFBlockLibrary* lib, int document, int page, int) {
  return HasPage(lib, document, page) ? 1 : 0;
}

fz_rect PageBounds(TPDFBlockLibrary* lib) {
  fz_rect r = fz_empty_rect;
  fz_try(lib->Ctx) { r = fz_bound_page(lib->Ctx, lib->Page); }
  fz_catch(lib->Ctx) { r = fz_empty_rect; }
  return r;
}

double GetPageWidth(TPDFBlockLibrary* lib, int document, int page) {
  if (!HasPage(lib, document, page)) return 0;
  const fz_rect r = PageBounds(lib);
  return fz_is_empty_rect(r) ? 0 : r.x1 - r.x0;
}

double GetPageHeight(TPDFBlockLibrary* lib, int document, int page) {
  if (!HasPage(lib, document, page)) return 0;
  const fz_rect r = PageBounds(lib);
  return fz_is_empty_rect(r) ? 0 : r.y1 - r.y0;
}

void AppendUtf16(std::u16string& s, int c) {
  if (c < 0 || c > 0x10FFFF) c = 0xFFFD;
  if (c >= 0x10000) {
    s.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
    s.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
  } else {
    s.push_back(static_cast<char16_t>(c));
  }
}

bool IsBlank(int c) { return c == ' ' || c == '\t' || c == 0xA0 || (c >= 0x2000 && c <= 0x200B); }

// Corners in the module's frame: x from the page's left edge, y upward from its bottom.
struct TFrame {
  double X0, Y1;
  double X(double x) const { return x - X0; }
  double Y(double y) const { return Y1 - y; }
};

void SetUpright(TBlock& b, const TFrame& f, double left, double top, double right, double bottom) {
  const double l = f.X(left), r = f.X(right), t = f.Y(top), btm = f.Y(bottom);
  const double v[8] = {l, t, r, t, r, btm, l, btm};
  std::copy(v, v + 8, b.Bounds);
}

// A horizontal line becomes one block per stretch of glyphs without a column-wide gap.
void HorizontalBlocks(const TPageGlyph* first, const TPageGlyph* end, const TFrame& f, double wordGap,
                      std::vector<TBlock>& out) {
  TBlock block;
  bool open = false, blank = false;
  double left = 0, right = 0, top = 0, bottom = 0;
  auto flush = [&]() {
    if (!open) return;
    SetUpright(block, f, left, top, right, bottom);
    out.push_back(std::move(block));
    block = TBlock();
    open = false;
  };
  for (const TPageGlyph* ch = first; ch != end; ++ch) {
    if (IsBlank(ch->C)) {
      blank = open;
      continue;
    }
    fz_rect r = QuadBox(ch->Quad);
    const double size = ch->Size > 0 ? ch->Size : r.y1 - r.y0;
    if (ch->Size > 0) {
      r.y0 = ch->Origin.y - kAscent * size;
      r.y1 = ch->Origin.y + kDescent * size;
    }
    if (open) {
      const double gap = r.x0 - right;
      if (gap > kBlockGap * size || r.x1 < left) {
        flush();
      } else if (blank || gap > wordGap * size) {
        block.Text.push_back(u' ');
      }
    }
    blank = false;
    if (!open) {
      open = true;
      left = r.x0, right = r.x1, top = r.y0, bottom = r.y1;
    } else {
      left = std::min(left, static_cast<double>(r.x0));
      right = std::max(right, static_cast<double>(r.x1));
      top = std::min(top, static_cast<double>(r.y0));
      bottom = std::max(bottom, static_cast<double>(r.y1));
    }
    AppendUtf16(block.Text, ch->C);
  }
  flush();
}

// Any other line is one block whose corners follow the glyphs, so a reader sees its slant.
void SlantedBlock(const TPageGlyph* first, const TPageGlyph* end, const TFrame& f, std::vector<TBlock>& out) {
  if (first == end) return;
  TBlock block;
  for (const TPageGlyph* ch = first; ch != end; ++ch) AppendUtf16(block.Text, ch->C);
  const fz_quad a = first->Quad;
  const fz_quad z = (end - 1)->Quad;
  const double v[8] = {f.X(a.ul.x), f.Y(a.ul.y), f.X(z.ur.x), f.Y(z.ur.y),
                       f.X(z.lr.x), f.Y(z.lr.y), f.X(a.ll.x), f.Y(a.ll.y)};
  std::copy(v, v + 8, block.Bounds);
  out.push_back(std::move(block));
}

int ExtractPageTextBlocks(TPDFBlockLibrary* lib, int document, int page, int) {
  if (!HasPage(lib, document, page)) return 0;
  const fz_rect bounds = PageBounds(lib);
  TPageText& text = lib->Text;
  if (!ReadPageText(lib->Ctx, lib->Page, text)) return 0;
  std::vector<TBlock> blocks;
  const TFrame frame{bounds.x0, bounds.y1};
  try {
    for (const TPageTextLine& line : text.Lines) {
      const TPageGlyph* first = text.Glyphs.data() + line.First;
      const TPageGlyph* end = first + line.Count;
      const bool horizontal = line.WMode == 0 && std::fabs(line.Dir.y) < 1e-3 && line.Dir.x > 0;
      if (horizontal)
        HorizontalBlocks(first, end, frame, lib->WordGap, blocks);
      else
        SlantedBlock(first, end, frame, blocks);
    }
  } catch (...) {
    text.Clear();
    return 0;
  }
  text.Clear();
  const int id = lib->NextList++;
  lib->Lists[id] = std::move(blocks);
  return id;
}

const std::vector<TBlock>* Blocks(TPDFBlockLibrary* lib, int list) {
  if (lib->LastBlocks && lib->LastList == list) return lib->LastBlocks;
  auto it = lib->Lists.find(list);
  if (it == lib->Lists.end()) return nullptr;
  lib->LastList = list;
  lib->LastBlocks = &it->second;
  return lib->LastBlocks;
}

const TBlock* Block(TPDFBlockLibrary* lib, int list, int block) {
  if (!lib) return nullptr;
  const std::vector<TBlock>* blocks = Blocks(lib, list);
  if (!blocks || block < 1 || block > static_cast<int>(blocks->size())) return nullptr;
  return &(*blocks)[static_cast<size_t>(block - 1)];
}

int GetTextBlockCount(TPDFBlockLibrary* lib, int list) {
  if (!lib) return 0;
  const std::vector<TBlock>* blocks = Blocks(lib, list);
  return blocks ? static_cast<int>(blocks->size()) : 0;
}

int GetTextBlockText(TPDFBlockLibrary* lib, int list, int block, uint16_t* buf, int capacity) {
  const TBlock* b = Block(lib, list, block);
  if (!b) return 0;
  const int length = static_cast<int>(b->Text.size());
  if (buf) {
    for (int i = 0; i < std::min(length, capacity); ++i) buf[i] = b->Text[static_cast<size_t>(i)];
  }
  return length;
}

double GetTextBlockBound(TPDFBlockLibrary* lib, int list, int block, int bound) {
  const TBlock* b = Block(lib, list, block);
  if (!b || bound < 1 || bound > 8) return 0;
  return b->Bounds[bound - 1];
}

void ReleaseTextBlocks(TPDFBlockLibrary* lib, int list) {
  if (!lib) return;
  if (lib->LastList == list) ForgetLastList(lib);
  lib->Lists.erase(list);
}

const TPDFBlockModuleApi kApi = {TALLYVANE_PDFBLOCK_ABI,
                                 CreateLibrary,
                                 FreeLibrary,
                                 SetTextExtractionOptions,
                                 SetMeasurementUnits,
                                 SetTextExtractionWordGap,
                                 OpenFileReadOnly,
                                 LastErrorCode,
                                 GetPageCount,
                                 FindPage,
                                 NormalizePage,
                                 GetPageWidth,
                                 GetPageHeight,
                                 ExtractPageTextBlocks,
                                 GetTextBlockCount,
                                 GetTextBlockText,
                                 GetTextBlockBound,
                                 ReleaseTextBlocks};

}  // namespace

extern "C" __attribute__((visibility("default"))) const TPDFBlockModuleApi* tallyvane_pdfblock_module(void) {
  return &kApi;
}
