/*
 * Holds the process-wide choice of dialog service and the scripted fake. Each fake call is
 * recorded first, then uses up one queued answer; on Cancel the caller's output stays untouched.
 */
#include "platform/filedialog.h"

bool TFakeFileDialogService::OpenFiles(const TFileDialogOptions& options, QStringList& files) {
  OpenCalls.push_back(options);
  if (OpenAnswers.empty()) return false;
  const std::optional<QStringList> answer = OpenAnswers.front();
  OpenAnswers.pop_front();
  if (!answer) return false;
  files = *answer;
  return true;
}

bool TFakeFileDialogService::SaveFile(const TFileDialogOptions& options, QString& file) {
  SaveCalls.push_back(options);
  if (SaveAnswers.empty()) return false;
  const std::optional<QString> answer = SaveAnswers.front();
  SaveAnswers.pop_front();
  if (!answer) return false;
  file = *answer;
  return true;
}

namespace {
TFileDialogService* g_service = nullptr;
}

TFileDialogService& FileDialogService() {
  static TCancelFileDialogService cancel;
  // Callers get a usable service even when none is installed. An installed one must outlive its
  // use here.
  return g_service ? *g_service : cancel;
}

void SetFileDialogService(TFileDialogService* service) { g_service = service; }
