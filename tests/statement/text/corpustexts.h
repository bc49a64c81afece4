#pragma once

// Every field of the CSV statements, every element text of the OFX files and every line of
// the QIF files the tests carry: the real texts the payee and id clean-ups are held to.

#include "statement/csv/csvlines.h"

#include "tests/support/test_support.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringList>

inline QStringList CorpusTexts() {
  QStringList texts;
  const struct {
    const char* Folder;
    const char* Pattern;
  } folders[] = {{"statement/csv/data", "*.csv"},
                 {"statement/ofx/data/ofxparse", "*.ofx"},
                 {"statement/qif/data/csv2ofx", "*.qif"}};
  for (const auto& f : folders) {
    const QDir dir(TestDataPath(QString::fromUtf8(f.Folder)));
    for (const QString& name : dir.entryList({QString::fromUtf8(f.Pattern)}, QDir::Files)) {
      if (name.startsWith(u"binary")) continue;
      const QString text = QString::fromUtf8(ReadTestData(QString::fromUtf8(f.Folder) + u'/' + name));
      for (QString line : text.split(QRegularExpression(QStringLiteral("[\r\n]")), Qt::SkipEmptyParts)) {
        QStringList fields;
        if (name.endsWith(u".csv")) {
          SplitCSVLine(line, fields, u',');
        } else if (name.endsWith(u".ofx")) {
          fields = QStringList{line.mid(line.indexOf(u'>') + 1)};
        } else {
          fields = QStringList{line.mid(1)};
        }
        texts.append(fields);
      }
    }
  }
  return texts;
}
