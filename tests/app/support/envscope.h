/*
 * Each change first records the variable's previous state, and the destructor replays the records,
 * so repeated changes unwind to the values found before the first one.
 */
#pragma once
// Sets environment variables for one scope and puts the old values back.

#include <QByteArray>
#include <QtGlobal>
#include <optional>
#include <utility>
#include <vector>

class EnvScope {
 public:
  EnvScope() = default;
  ~EnvScope() {
    // Newest first: if a variable went from 1 to 2 to 3, the records hold 1, then 2, and 1 is
    // written last.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) {
        qputenv(it->first.constData(), *it->second);
      } else {
        qunsetenv(it->first.constData());
      }
    }
  }
  EnvScope(const EnvScope&) = delete;
  EnvScope& operator=(const EnvScope&) = delete;

  void Set(const char* name, const QByteArray& value) {
    Save(name);
    qputenv(name, value);
  }
  void Unset(const char* name) {
    Save(name);
    qunsetenv(name);
  }

 private:
  void Save(const char* name) {
    std::optional<QByteArray> old;
    // An empty optional means the variable was unset, which differs from set but empty.
    if (qEnvironmentVariableIsSet(name)) old = qgetenv(name);
    saved_.emplace_back(QByteArray(name), old);
  }
  std::vector<std::pair<QByteArray, std::optional<QByteArray>>> saved_;
};
