#pragma once
// Calendar arithmetic on TDateTime values (days since 30 December 1899), with the rules of
// the original run time: the proleptic Gregorian calendar, years 1 to 9999, negative
// values before 1899 counting the date part away from zero and the time part as a positive
// fraction.

#include "platform/clock.h"

#include <QString>

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

// False when the parts do not name a real date or time (month 13, 29 February 2019, 24:00).
bool TryEncodeDate(int year, int month, int day, TDateTime& out);
bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime& out);
// As the Try forms, returning 0 for an invalid date or time.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int msec);

void DecodeDate(TDateTime dt, int& year, int& month, int& day);
void DecodeTime(TDateTime dt, int& hour, int& minute, int& second, int& msec);
// 1 = Sunday ... 7 = Saturday.
int DayOfWeek(TDateTime dt);
int YearOf(TDateTime dt);
int MonthOf(TDateTime dt);
int DayOf(TDateTime dt);

// Whole days, as the run time's Trunc/Frac do.
TDateTime DateOf(TDateTime dt);
TDateTime TimeOf(TDateTime dt);
