#include "app/dialogs/about.h"

#include "app/dialogs/appicon.h"
#include "app/dialogs/uiutils.h"
#include "app/dialogs/windowtexts.h"
#include "app/main/windowreport.h"
#include "app/services/businessmodel.h"
#include "platform/clock.h"
#include "platform/datetime.h"
#include "platform/textutil.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace {
// Layout of the box, in pixels.
constexpr int kClientWidth = 334;
constexpr int kClientHeight = 190;
constexpr int kIconSize = 48;
}  // namespace

TfmAbout::TfmAbout(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmAbout"));
  setWindowTitle(sAboutTitle);
  setFixedSize(kClientWidth, kClientHeight);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  imLogo = new QLabel(this);
  imLogo->setObjectName(QStringLiteral("imLogo"));
  imLogo->setGeometry(16, 16, kIconSize, kIconSize);
  // The program's main icon.
  imLogo->setPixmap(ApplicationIcon().pixmap(kIconSize, kIconSize));

  lbProduct = new QLabel(this);
  lbProduct->setObjectName(QStringLiteral("lbProduct"));
  QFont bold = lbProduct->font();
  bold.setBold(true);
  lbProduct->setFont(bold);
  lbProduct->setGeometry(80, 16, 240, 20);

  // Holds just the prefix and a space for now; CreateForm reads this text back and appends the
  // version to it.
  lbVersion = new QLabel(sAboutVersion + u' ', this);
  lbVersion->setObjectName(QStringLiteral("lbVersion"));
  lbVersion->setGeometry(80, 44, 240, 20);

  lbCopyright = new QLabel(this);
  lbCopyright->setObjectName(QStringLiteral("lbCopyright"));
  lbCopyright->setGeometry(80, 72, 240, 20);

  www = new QLabel(this);
  www->setObjectName(QStringLiteral("www"));
  www->setFont(bold);
  www->setStyleSheet(QStringLiteral("color: blue"));
  www->setCursor(Qt::PointingHandCursor);
  www->setGeometry(80, 100, 240, 20);
  // A QLabel has no clicked signal, so the box watches the label's events itself.
  www->installEventFilter(this);

  btOK = new QPushButton(QStringLiteral("OK"), this);
  btOK->setObjectName(QStringLiteral("btOK"));
  btOK->setDefault(true);
  // Leaves 16 pixels to the right and below: 334 - 91 + 75 = 318 and 190 - 41 + 25 = 174.
  btOK->setGeometry(kClientWidth - 91, kClientHeight - 41, 75, 25);
  connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
}

std::unique_ptr<TfmAbout> TfmAbout::CreateForm(const QString& ProductName, const QString& ProductVersion,
                                               const QString& ProductURL, int FirstYear, QWidget* parent) {
  std::unique_ptr<TfmAbout> form(new TfmAbout(parent));
  form->lbProduct->setText(ProductName);
  form->lbVersion->setText(form->lbVersion->text() + ProductVersion);
  form->www->setText(ProductURL);
  form->www->setToolTip(ProductURL + QStringLiteral("?utm_source=app-win&utm_campaign=about&utm_medium=") +
                        ProductName + u'-' + ProductVersion);
  form->lbCopyright->setText(GetCopyright(FirstYear));
  // The whole address shows: a longer one widens its label and the box.
  const int linkWidth = QFontMetrics(form->www->font()).horizontalAdvance(ProductURL) + 8;
  // With a linkWidth of 300 the box becomes 80 + 300 + 16 = 396 wide and the button moves to 305,
  // which keeps its right margin at 16.
  if (linkWidth > form->www->width()) {
    form->www->resize(linkWidth, form->www->height());
    const int width = form->www->x() + linkWidth + 16;
    form->setFixedSize(width, kClientHeight);
    form->btOK->move(width - 91, form->btOK->y());
  }
  return form;
}

void TfmAbout::ShowForm(const QString& ProductName, const QString& ProductVersion, const QString& ProductURL,
                        int FirstYear, QWidget* parent) {
  std::unique_ptr<TfmAbout> form = CreateForm(ProductName, ProductVersion, ProductURL, FirstYear, parent);
  form->exec();
}

QString TfmAbout::GetCopyright(int FirstYear) {
  const int current = YearOf(Date());
  const QString maker = QString::fromUtf16(kMakerName);
  // A range needs a positive first year that is already past: in 2024, 2015 gives 2015-2024, while
  // 0 or 2024 gives 2024 alone.
  if (FirstYear > 0 && FirstYear < current)
    return QStringLiteral("Copyright \u00A9 ") + IntToStr(FirstYear) + u'-' + IntToStr(current) + u' ' +
           maker;
  return QStringLiteral("Copyright \u00A9 ") + IntToStr(current) + u' ' + maker;
}

void TfmAbout::wwwClick() {
  // The tooltip has the campaign parameters; the bare label text serves when no tooltip is set.
  const QString target = www->toolTip().isEmpty() ? www->text() : www->toolTip();
  OpenAddressOrShow(target);
}

void TfmAbout::wwwMouseEnter() {
  QFont f = www->font();
  f.setUnderline(true);
  www->setFont(f);
}

void TfmAbout::wwwMouseLeave() {
  QFont f = www->font();
  f.setUnderline(false);
  www->setFont(f);
}

bool TfmAbout::eventFilter(QObject* watched, QEvent* event) {
  if (watched == www) {
    switch (event->type()) {
      case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) wwwClick();
        // The release of any button ends here, though just the left one opens the address. Enter
        // and Leave fall through to the base class instead.
        return true;
      case QEvent::Enter:
        wwwMouseEnter();
        break;
      case QEvent::Leave:
        wwwMouseLeave();
        break;
      default:
        break;
    }
  }
  return QDialog::eventFilter(watched, event);
}
