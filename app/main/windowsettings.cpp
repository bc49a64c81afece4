#include "app/main/windowsettings.h"

#include "app/main/mainsession.h"
#include "app/main/mainsettings.h"
#include "app/services/storage.h"
#include "platform/folders.h"

#include <QFileInfo>

#include <algorithm>

TWindowValues TWindowSettings::ReadValues(const TStorage& s, TMainSession& session) {
  TWindowValues v;
  s.ReadStringList(QStringLiteral("BankIDList"), v.BankIDList);
  s.ReadStringList(QStringLiteral("BranchNumberList"), v.BranchIDList);
  v.LoadPath = s.ReadString(QStringLiteral("loadpath"), QString());
  session.SaveFileName = s.ReadString(QStringLiteral("savepath"), QString());
  if (QFileInfo(session.SaveFileName).isFile()) session.SaveInitialDir = ExtractFilePath(session.SaveFileName);
  v.FiDirFolder = s.ReadString(QStringLiteral("fidirfolder"), QString());
  v.QIFOutputEncoding = s.ReadString(QStringLiteral("qifoutputencoding"), QString());
  return v;
}

TWindowPlace TWindowSettings::ReadPlace(const TStorage& s, const QRect& available, const QSize& designed,
                                        const QList<QRect>& screens) {
  const int w = s.ReadInteger(QStringLiteral("formwidth"), designed.width());
  const int h = s.ReadInteger(QStringLiteral("formheight"), designed.height());
  const int defaultLeft = available.x() + (available.width() - designed.width()) / 2;
  const int defaultTop = available.y() + (available.height() - designed.height()) / 2;
  const int left = s.ReadInteger(QStringLiteral("formleft"), defaultLeft);
  const int top = s.ReadInteger(QStringLiteral("formtop"), defaultTop);
  TWindowPlace place;
  QRect r(left, top, w, h);
  const bool sane = w >= 400 && h >= 300 && w <= 20000 && h <= 20000;
  if (!sane) r.setSize(designed);
  bool onScreen = false;
  // At least 100 pixels of the window's width on one screen are enough to grab it.
  for (const QRect& screen : screens) onScreen = onScreen || screen.intersected(r).width() >= 100;
  if (!onScreen) r.moveTo(defaultLeft, defaultTop);
  place.Frame = r;
  place.Maximized = s.ReadBoolean(QStringLiteral("Maximized"), false);
  const int payeeHeight = s.ReadInteger(QStringLiteral("PayeeMapping.height"), 0);
  const int categoryHeight = s.ReadInteger(QStringLiteral("CategoryMapping.height"), 0);
  if (payeeHeight > 0 && categoryHeight > 0 && payeeHeight < 10000 && categoryHeight < 10000) {
    // The table between them keeps at least 100 pixels.
    const int total = std::max(payeeHeight + categoryHeight + 100, 300);
    place.MappingSizes = {payeeHeight, std::max(100, total - payeeHeight - categoryHeight), categoryHeight};
  }
  const int inputWidth = s.ReadInteger(QStringLiteral("InputColumn.width"), 0);
  const int outputWidth = s.ReadInteger(QStringLiteral("OutputColumn.width"), 0);
  // Widths no screen can show are a damaged file: the window shares its width itself.
  if (inputWidth > 0 && outputWidth > 0 && inputWidth + outputWidth < 20000) {
    place.InputWidth = inputWidth;
    place.OutputWidth = outputWidth;
  }
  return place;
}

void TWindowSettings::WriteAccountMapping(TStorage& s, const TAccountMapping& mapping) {
  s.WriteStringList(QStringLiteral("memorizedaccountids"), mapping.MemorizedAccounts());
  s.WriteStringList(QStringLiteral("AccountMapping"), mapping.MemorizedAccountMapping());
}

void TWindowSettings::WriteAtClose(TStorage& s, TMainSession& session, const TWindowClosing& place,
                                   const TWindowValues& values, const QStringList& intubidItems) {
  s.WriteInteger(QStringLiteral("formtop"), place.Top);
  s.WriteInteger(QStringLiteral("formleft"), place.Left);
  if (!session.FileName.isEmpty()) s.WriteString(QStringLiteral("loadpath"), session.FileName);
  if (!session.SaveFileName.isEmpty()) s.WriteString(QStringLiteral("savepath"), session.SaveFileName);
  TReviewList::MappingCleanup(session.Options.PayeeMapping);
  TReviewList::MappingCleanup(session.Options.PayeeCategoryMapping);
  TReviewList::MappingCleanup(session.Options.CategoryMapping);
  TMainSettings::Write(s, session.Options);
  s.WriteInteger(QStringLiteral("formwidth"), place.Width);
  s.WriteInteger(QStringLiteral("formheight"), place.Height);
  s.WriteBoolean(QStringLiteral("Maximized"), place.Maximized);
  // No heights (a mapping page never shown, nothing stored) leave the designed ones.
  if (place.PayeeHeight > 0 && place.CategoryHeight > 0) {
    s.WriteInteger(QStringLiteral("PayeeMapping.height"), place.PayeeHeight);
    s.WriteInteger(QStringLiteral("CategoryMapping.height"), place.CategoryHeight);
  }
  if (place.InputWidth > 0 && place.OutputWidth > 0) {
    s.WriteInteger(QStringLiteral("InputColumn.width"), place.InputWidth);
    s.WriteInteger(QStringLiteral("OutputColumn.width"), place.OutputWidth);
  } else {
    s.DeleteValue(QStringLiteral("InputColumn.width"));
    s.DeleteValue(QStringLiteral("OutputColumn.width"));
  }
  s.WriteString(QStringLiteral("qifoutputencoding"), values.QIFOutputEncoding);
  if (!values.FiDirFolder.isEmpty()) s.WriteString(QStringLiteral("fidirfolder"), values.FiDirFolder);
  s.WriteStringList(QStringLiteral("INTUBIDList"), intubidItems);
  s.WriteStringList(QStringLiteral("BankIDList"), values.BankIDList);
  s.WriteStringList(QStringLiteral("BranchNumberList"), values.BranchIDList);
  WriteAccountMapping(s, session.Mapping());
}

void TWindowSettings::WriteChanged(TStorage& s, TMainSession& session) {
  TMainOptions o = session.Options;
  TReviewList::MappingCleanup(o.PayeeMapping);
  TReviewList::MappingCleanup(o.PayeeCategoryMapping);
  TReviewList::MappingCleanup(o.CategoryMapping);
  s.BeginUpdate();
  TMainSettings::Write(s, o);
  WriteAccountMapping(s, session.Mapping());
  s.EndUpdate();
}
