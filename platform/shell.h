#pragma once
// The seam of the shell: "open" a document or web page with the program the desktop
// chooses, "explore" a folder. The program installs the desktop service when it has a
// display; without one nothing can be shown and the default does nothing. Tests install
// TFakeShellService and look at what was asked.

#include <QString>
#include <vector>

class TShellService {
 public:
  virtual ~TShellService() = default;
  // True when the desktop accepted the request.
  virtual bool Open(const QString& target) = 0;
  virtual bool Explore(const QString& folder) = 0;
};

class TNullShellService : public TShellService {
 public:
  bool Open(const QString& target) override { return false; }
  bool Explore(const QString& folder) override { return false; }
};

class TFakeShellService : public TShellService {
 public:
  bool Open(const QString& target) override {
    Opened.push_back(target);
    return Accept;
  }
  bool Explore(const QString& folder) override {
    Explored.push_back(folder);
    return Accept;
  }
  std::vector<QString> Opened;
  std::vector<QString> Explored;
  bool Accept = true;
};

// The process's service; SetShellService does not take ownership, nullptr restores the
// default.
TShellService& ShellService();
void SetShellService(TShellService* service);

class ShellServiceScope {
 public:
  explicit ShellServiceScope(TShellService& service) : saved_(&ShellService()) { SetShellService(&service); }
  ~ShellServiceScope() { SetShellService(saved_); }
  ShellServiceScope(const ShellServiceScope&) = delete;
  ShellServiceScope& operator=(const ShellServiceScope&) = delete;

 private:
  TShellService* saved_;
};
