/*
 * Builds a modal window of conversion tips: a scrolling rich-text label above a strip with two
 * buttons. The text is made in two steps: NoticeText joins translatable strings into lines with
 * layout marks in front, and NoticeHtml reads those marks back to form paragraphs and lists, so
 * the two must agree on the marks. The constructor puts the result into the label, and Show runs
 * the window and destroys it once it is closed.
 */
#include "app/dialogs/converterfirstnotice.h"

#include "app/dialogs/uiutils.h"
#include "app/dialogs/windowtexts.h"
#include "app/main/windowreport.h"
#include "app/services/myapp.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStringList>
#include <QVBoxLayout>

namespace {
// Layout numbers of the window, in pixels.
constexpr int kWidthWithoutMain = 300;
constexpr int kHeightWithoutMain = 200;
constexpr int kTextMargin = 20;    // left and right of the text
constexpr int kButtonMargin = 20;  // between a button and the strip's edge
constexpr int kStripHeight = 41;
}  // namespace

QString TConverterFirstNotice::NoticeText() {
  // The texts are translatable; the marks that lay the notice out are not part of them.
  const QString item = QStringLiteral("- ");
  const QString heading = QStringLiteral("<br>");
  const QStringList lines = {
      sNoticeImportant,
      heading + sNoticeCSVFiles,
      item + sNoticeCheckDates,
      item + sNoticeSigns,
      item + sNoticeReviewMapping,
      item + sNoticeNoCategories,
      item + sNoticeAccountColumns,
      heading + sNoticePDFFiles,
      item + sNoticePDFLibrary,
      item + sNoticeCheckDates,
      item + sNoticeSigns,
      item + sNoticeDoubleClick,
      heading + sNoticeQIFFiles,
      item + sNoticeCheckDates,
      heading + sNoticeBeforeConverting,
      item + sNoticeAccountType,
      item + sNoticeAccountNumber,
      item + sNoticeINTUBID,
      item + sNoticeBankID + QStringLiteral("</li>"),
      item + sNoticeBackup,
  };
  return lines.join(u'\n');
}

QString TConverterFirstNotice::NoticeHtml() {
  // A translated text with a line break of its own is split here too, and its second part, having
  // no mark, comes out as a bold paragraph.
  const QStringList lines = NoticeText().split(u'\n');
  QString html = QStringLiteral("<html><body>");
  bool inList = false;
  // Adds nothing when no list is open, so it can be called before each paragraph and once more at
  // the end.
  auto closeList = [&] {
    if (inList) html += QStringLiteral("</ul>");
    inList = false;
  };
  for (qsizetype i = 0; i < lines.size(); ++i) {
    QString line = lines[i];
    // A stray end mark of an item is no text.
    line.remove(QStringLiteral("</li>"));
    // The mark is two characters long, hence mid(2). The text is escaped, so an ampersand or angle
    // bracket in a translation shows as typed.
    if (line.startsWith(QStringLiteral("- "))) {
      if (!inList) html += QStringLiteral("<ul>");
      inList = true;
      html += QStringLiteral("<li>") + line.mid(2).toHtmlEscaped() + QStringLiteral("</li>");
      continue;
    }
    closeList();
    if (line.startsWith(QStringLiteral("<br>"))) line = line.mid(4);
    if (i == 0) {
      html += QStringLiteral("<p><b>") + line.toHtmlEscaped() + QStringLiteral("</b></p>");
    } else {
      html += QStringLiteral("<p style=\"margin-top: 12px\"><b>") + line.toHtmlEscaped() +
              QStringLiteral("</b></p>");
    }
  }
  // The last line of the notice is an item, so its list is still open when the loop ends.
  closeList();
  return html + QStringLiteral("</body></html>");
}

TConverterFirstNotice::TConverterFirstNotice(QWidget* mainWindow) : QDialog(mainWindow) {
  setObjectName(QStringLiteral("ConverterFirstNotice"));
  // What the window is about, then whose it is.
  setWindowTitle(sNoticeTitle + QStringLiteral(" - ") + MyApp().Caption());
  if (mainWindow) {
    // The multiplication comes first because this is integer arithmetic: 1000 x 800 gives 700 x
    // 640, whereas 7 / 10 on its own would be 0.
    resize(mainWindow->width() * 7 / 10, mainWindow->height() * 8 / 10);
  } else {
    resize(kWidthWithoutMain, kHeightWithoutMain);
  }

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  sbNotice = new QScrollArea(this);
  sbNotice->setObjectName(QStringLiteral("sbNotice"));
  // The label follows the width of the scroll area, so its text wraps and only the height has to
  // scroll.
  sbNotice->setWidgetResizable(true);
  sbNotice->setFrameShape(QFrame::NoFrame);
  // Needs no parent here: setWidget below hands the label to the scroll area, which then owns it.
  lbNotice = new QLabel;
  lbNotice->setObjectName(QStringLiteral("lbNotice"));
  lbNotice->setTextFormat(Qt::RichText);
  lbNotice->setText(NoticeHtml());
  lbNotice->setWordWrap(true);
  lbNotice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Room above the first line, so it is not cut at the window's edge.
  lbNotice->setContentsMargins(kTextMargin, kTextMargin / 2, kTextMargin, kTextMargin / 2);
  lbNotice->setOpenExternalLinks(true);
  lbNotice->setAutoFillBackground(false);
  sbNotice->setWidget(lbNotice);
  layout->addWidget(sbNotice, 1);

  auto* strip = new QFrame(this);
  strip->setObjectName(QStringLiteral("pnBottom"));
  strip->setFixedHeight(kStripHeight);
  auto* stripLayout = new QHBoxLayout(strip);
  stripLayout->setContentsMargins(kButtonMargin, 0, kButtonMargin, 0);
  btOpenGuide = new QPushButton(sNoticeOpenGuide, strip);
  btOpenGuide->setObjectName(QStringLiteral("btOpenGuide"));
  // An auto-default button takes over the Enter key when it has the focus; switching that off
  // leaves Enter to btOk.
  btOpenGuide->setAutoDefault(false);
  btOk = new QPushButton(sNoticeOk, strip);
  btOk->setObjectName(QStringLiteral("btOk"));
  btOk->setDefault(true);
  stripLayout->addWidget(btOpenGuide, 0, Qt::AlignVCenter);
  stripLayout->addStretch(1);
  stripLayout->addWidget(btOk, 0, Qt::AlignVCenter);
  layout->addWidget(strip);

  connect(btOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(btOpenGuide, &QPushButton::clicked, this, &TConverterFirstNotice::OpenGuideClick);
}

std::unique_ptr<TConverterFirstNotice> TConverterFirstNotice::Create(QWidget* mainWindow) {
  // The constructor is private, so std::make_unique could not reach it.
  return std::unique_ptr<TConverterFirstNotice>(new TConverterFirstNotice(mainWindow));
}

void TConverterFirstNotice::Show(QWidget* mainWindow) {
  std::unique_ptr<TConverterFirstNotice> notice = Create(mainWindow);
  notice->exec();
}

// Does not close the window, so the tips stay in view after the guide has been asked for.
void TConverterFirstNotice::OpenGuideClick() { OpenAddressOrShow(MyApp().ManualURL); }
