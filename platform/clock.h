#pragma once
// The one source of the current time. Nothing reads the system clock directly, so tests
// can pin "now", "today", the tick count and the time-zone offset.

#include <cstdint>

// Dates and times are TDateTime values: days since 30 December 1899, the fraction being
// the time of day.
using TDateTime = double;

class Clock {
 public:
  virtual ~Clock() = default;
  virtual TDateTime Now() const;                // local date and time
  virtual std::uint32_t TickCount() const;      // milliseconds, wraps like GetTickCount
  virtual int UtcOffsetMinutes(TDateTime localTime) const;  // local minus UTC, in minutes
};

// A clock that stands still at a given local time; tests move it by hand.
class FixedClock : public Clock {
 public:
  explicit FixedClock(TDateTime now, int utcOffsetMinutes = 0) : now_(now), offset_(utcOffsetMinutes) {}
  TDateTime Now() const override { return now_; }
  std::uint32_t TickCount() const override { return ticks_; }
  int UtcOffsetMinutes(TDateTime) const override { return offset_; }
  void SetNow(TDateTime now) { now_ = now; }
  void SetTicks(std::uint32_t ticks) { ticks_ = ticks; }
  void SetUtcOffsetMinutes(int minutes) { offset_ = minutes; }

 private:
  TDateTime now_;
  int offset_;
  std::uint32_t ticks_ = 0;
};

// The process clock. SetClock does not take ownership; nullptr restores the system clock.
const Clock& CurrentClock();
void SetClock(const Clock* clock);

// Replaces the process clock for one scope.
class ClockScope {
 public:
  explicit ClockScope(const Clock& clock) { SetClock(&clock); }
  ~ClockScope() { SetClock(nullptr); }
  ClockScope(const ClockScope&) = delete;
  ClockScope& operator=(const ClockScope&) = delete;
};

// Shorthands over CurrentClock().
TDateTime Now();
TDateTime Date();  // today, time 0
std::uint32_t GetTickCount();
