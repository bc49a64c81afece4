#pragma once
// What the main window keeps between runs beside its options: the paths its dialogs start
// from, the entries of its id boxes, its place on the screen and the heights of the mapping
// tables. No widgets: the window hands over and takes back plain values, tests give numbers.

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class TAccountMapping;
class TMainSession;
class TStorage;

// The lists and paths the window reads at creation and writes when it closes.
struct TWindowValues {
  QString LoadPath;           // "loadpath": the file-name box at the last close
  QString FiDirFolder;        // "fidirfolder": where the user found the bank-ID directory
  QString QIFOutputEncoding;  // "qifoutputencoding": kept as it was read
  QStringList BankIDList;     // "BankIDList": the entries of the Bank ID box
  QStringList BranchIDList;   // "BranchNumberList": the entries of the Branch ID box
};

// Where the window opens: its frame, maximized or not, and the sizes of the three parts of
// the mapping page (empty: as designed).
struct TWindowPlace {
  QRect Frame;
  bool Maximized = false;
  QList<int> MappingSizes;
  // The widths of the input and output columns the user gave them; 0 where the window
  // shares its width itself.
  int InputWidth = 0;
  int OutputWidth = 0;
};

// Where the window stood when it closed: the top-left of its frame and the size of the
// normal (not maximized) window, and the heights of the payee and category tables.
struct TWindowClosing {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  bool Maximized = false;
  int PayeeHeight = 0;
  int CategoryHeight = 0;
  // The side columns' widths when the user set them, else 0.
  int InputWidth = 0;
  int OutputWidth = 0;
};

class TWindowSettings {
 public:
  TWindowSettings() = delete;

  // The values above, and "savepath" into the session's save name (the save dialog starts
  // in that file's folder while the file is there).
  static TWindowValues ReadValues(const TStorage& s, TMainSession& session);
  // The stored place, centred on available at the designed size where nothing is stored; a
  // size no screen can show gives the designed one, a place off every screen (a monitor since
  // removed) the centred one.
  static TWindowPlace ReadPlace(const TStorage& s, const QRect& available, const QSize& designed,
                                const QList<QRect>& screens);
  // Everything the close handler keeps, in the order it has always written it: the place,
  // the paths, the options (their mapping rules cleaned up in place first), the lists of the
  // id boxes and the account ids and types the user chose.
  static void WriteAtClose(TStorage& s, TMainSession& session, const TWindowClosing& place,
                           const TWindowValues& values, const QStringList& intubidItems);
  // The mappings and the output settings as they change: one write of the whole file. The
  // rules without a value are left out of the file, as at closing, but stay in the options.
  static void WriteChanged(TStorage& s, TMainSession& session);
  // "memorizedaccountids" and "AccountMapping", as ReadAccountMapping reads them.
  static void WriteAccountMapping(TStorage& s, const TAccountMapping& mapping);
};
