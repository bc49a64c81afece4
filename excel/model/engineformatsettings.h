#pragma once
// The two sets of regional settings every conversion of the engine chooses between: the fixed
// (invariant) settings for what files contain, and the process's live settings for what a user
// sees. The process instance does not copy the live settings; it refers to them, so a change
// the application makes (the short date format set around an export) is seen at once.

#include "platform/formatsettings.h"

#include <QString>
#include <cstdint>

namespace xls {

class TEngineFormatSettings {
 public:
  // An instance with its own copy of the given settings.
  TEngineFormatSettings(const QString& localeName, std::int32_t lcid, const TFormatSettings& settings);
  // An instance that refers to settings it does not own (they must outlive it).
  TEngineFormatSettings(const QString& localeName, std::int32_t lcid, const TFormatSettings* live);
  TEngineFormatSettings(const TEngineFormatSettings&) = delete;
  TEngineFormatSettings& operator=(const TEngineFormatSettings&) = delete;

  const QString& LocaleName() const { return localeName_; }
  std::int32_t LCID() const { return lcid_; }
  // The record in use.
  const TFormatSettings& Active() const { return *active_; }

 private:
  QString localeName_;
  std::int32_t lcid_;
  TFormatSettings settings_;
  const TFormatSettings* active_;
};

// The invariant settings: "." decimal, "," thousands and list separators, "MM/dd/yyyy",
// "HH:mm:ss", English month and day names.
TFormatSettings InvariantFormatSettings();

const TEngineFormatSettings& CurrentFormatSettings();
const TEngineFormatSettings& FixedFormatSettings();
TFormatSettings CopyCurrentFormatSettings();
TFormatSettings CopyFixedFormatSettings();

}  // namespace xls
