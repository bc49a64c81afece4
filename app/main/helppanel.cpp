#include "app/main/helppanel.h"

#include "app/dialogs/hinthelper.h"
#include "app/services/myapp.h"

THelpPanelHint HelpPanelHint(const QString& controlOrKey) {
  const THintPackage hint = THintHelper::GetHint(controlOrKey, MyApp().Name);
  return {hint.Hint, hint.Hint.isEmpty() ? sHelpPanelDefault : hint.Hint, hint.ButtonURL};
}

QString HintControlName(const QStringList& namesUpward) {
  for (const QString& name : namesUpward) {
    if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_"))) return name;
  }
  return QString();
}

QString HintToolTipHtml(const QString& hint) {
  return QStringLiteral("<div style='width:200px'>") + hint.toHtmlEscaped() + QStringLiteral("</div>");
}

QString HelpPanelText(const QString& loadText) { return loadText.isEmpty() ? sHelpPanelDefault : loadText; }
