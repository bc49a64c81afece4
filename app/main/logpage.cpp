#include "app/main/logpage.h"

#include "app/main/logsearch.h"

#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QVBoxLayout>

TLogPage::TLogPage(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  edLogSearch = new QLineEdit(this);
  edLogSearch->setObjectName(QStringLiteral("edLogSearch"));
  layout->addWidget(edLogSearch);

  pcLog = new QTabWidget(this);
  pcLog->setObjectName(QStringLiteral("pcLog"));
  lbLog = new QListWidget;
  lbLog->setObjectName(QStringLiteral("lbLog"));
  pcLog->addTab(lbLog, QStringLiteral("Log"));
  pbVisualParse = new QFrame;
  pbVisualParse->setObjectName(QStringLiteral("pbVisualParse"));
  pbVisualParse->setFrameShape(QFrame::StyledPanel);
  pbVisualParse->setAutoFillBackground(true);
  pcLog->addTab(pbVisualParse, QStringLiteral("Visual Parse"));
  layout->addWidget(pcLog, 1);

  connect(edLogSearch, &QLineEdit::returnPressed, this, &TLogPage::edLogSearchEnter);
}

void TLogPage::edLogSearchEnter() {
  QStringList lines;
  lines.reserve(lbLog->count());
  for (int i = 0; i < lbLog->count(); ++i) lines.append(lbLog->item(i)->text());
  const int next = TLogSearch::NextLine(lines, lbLog->currentRow(), edLogSearch->text());
  if (next >= 0) lbLog->setCurrentRow(next);
}
