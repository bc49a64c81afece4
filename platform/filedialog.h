#pragma once
// The seam of the open and save dialogs. Without a display there is nobody to choose a
// file, so the default answers Cancel; tests install TFakeFileDialogService.

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

struct TFileDialogOptions {
  QString Title;
  // Pairs of description and patterns separated by "|": "CSV files|*.csv;*.txt|All files|*.*".
  QString Filter;
  int FilterIndex = 1;  // 1-based, as the filter pairs are counted
  QString InitialDir;
  QString FileName;
  QString DefaultExt;  // without the dot; added to a typed name that has none
  bool AllowMultiSelect = false;
  bool OverwritePrompt = false;
};

class TFileDialogService {
 public:
  virtual ~TFileDialogService() = default;
  // False when cancelled; otherwise the chosen files (one unless multi-select).
  virtual bool OpenFiles(const TFileDialogOptions& options, QStringList& files) = 0;
  virtual bool SaveFile(const TFileDialogOptions& options, QString& file) = 0;
};

class TCancelFileDialogService : public TFileDialogService {
 public:
  bool OpenFiles(const TFileDialogOptions& options, QStringList& files) override { return false; }
  bool SaveFile(const TFileDialogOptions& options, QString& file) override { return false; }
};

// Records the options of every call and answers from the queues (nullopt or an empty queue
// presses Cancel).
class TFakeFileDialogService : public TFileDialogService {
 public:
  bool OpenFiles(const TFileDialogOptions& options, QStringList& files) override;
  bool SaveFile(const TFileDialogOptions& options, QString& file) override;

  std::vector<TFileDialogOptions> OpenCalls;
  std::vector<TFileDialogOptions> SaveCalls;
  std::deque<std::optional<QStringList>> OpenAnswers;
  std::deque<std::optional<QString>> SaveAnswers;
};

// The process's service; SetFileDialogService does not take ownership, nullptr restores the
// default.
TFileDialogService& FileDialogService();
void SetFileDialogService(TFileDialogService* service);

class FileDialogServiceScope {
 public:
  explicit FileDialogServiceScope(TFileDialogService& service) : saved_(&FileDialogService()) {
    SetFileDialogService(&service);
  }
  ~FileDialogServiceScope() { SetFileDialogService(saved_); }
  FileDialogServiceScope(const FileDialogServiceScope&) = delete;
  FileDialogServiceScope& operator=(const FileDialogServiceScope&) = delete;

 private:
  TFileDialogService* saved_;
};
