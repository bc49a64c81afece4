/*
 * Checks how spreadsheet serial dates, in the 1900 and 1904 systems, convert to and from date-time
 * numbers. Tables of values fix both directions, and the range is then tested through the calls
 * that throw and those that return false. ISO texts and typed cell values go through the same
 * numbering, with the same distance of 1462 days between the systems. The tests share no state and
 * can run in any order.
 */
#include "excel/model/xldatetime.h"

#include "excel/model/engineerrors.h"
#include "excel/model/rtlexceptions.h"

#include <gtest/gtest.h>

namespace xls {
namespace {

TEST(XlDateTime, ConvertsSerialsOfBothSystems) {
  struct Case {
    bool Dates1904;
    double Serial;
    double DateTime;
  };
  // In the 1900 system serials below 60 are one day behind the date-time, so 59 and 60 both give
  // 60. From 60 on the numbers agree. The 1904 system adds 1462: 42269 + 1462 = 43731.
  const Case toDateTime[] = {
      {false, 1, 2}, {false, 59, 60}, {false, 60, 60}, {false, 61, 61}, {false, 43731, 43731},
      {false, 0.5, 1.5}, {true, 0, 1462}, {true, 42269, 43731},
  };
  for (const Case& c : toDateTime) EXPECT_EQ(XlDateTime::ToDateTime(c.Dates1904, c.Serial), c.DateTime) << c.Serial;
  // The way back is not an exact inverse. Date-times 0.5 and 1 stay unchanged, although serial 0.5
  // converts to 1.5 above.
  const Case toSerial[] = {
      {false, 60, 60}, {false, 58.5, 59.5}, {false, 1, 1}, {false, 0.5, 0.5}, {false, 43731, 43731},
      {true, 42269, 43731},
  };
  for (const Case& c : toSerial) EXPECT_EQ(XlDateTime::ToSerial(c.Dates1904, c.DateTime), c.Serial) << c.DateTime;
}

TEST(XlDateTime, GuardsTheRange) {
  EXPECT_TRUE(XlDateTime::IsValidSerial(false, XlDateTime::MaxDateTime - 1));
  EXPECT_FALSE(XlDateTime::IsValidSerial(false, XlDateTime::MaxDateTime));
  // The limit itself is excluded and applies after the shift: a 1904 serial of MaxDateTime - 1462
  // lands right on it.
  EXPECT_FALSE(XlDateTime::IsValidSerial(true, XlDateTime::MaxDateTime - 1462));
  EXPECT_TRUE(XlDateTime::IsValidSerial(true, XlDateTime::MaxDateTime - 1463));
  EXPECT_FALSE(XlDateTime::IsValidSerial(false, std::numeric_limits<double>::quiet_NaN()));
  EXPECT_FALSE(XlDateTime::IsValidSerial(false, 1E300));
  double dt = 7;
  // A failed conversion overwrites the output with 0, so the earlier 7 is lost.
  EXPECT_FALSE(XlDateTime::TryToDateTime(false, 3E6, dt));
  EXPECT_EQ(dt, 0);
  double serial = 0;
  EXPECT_FALSE(XlDateTime::TryToSerial(true, 3E6, serial));
  EXPECT_EQ(serial, 3E6 - 1462);  // computed all the same
  try {
    XlDateTime::ToDateTime(false, 3E6);
    FAIL() << "no exception";
  } catch (const EEngineCoreException& e) {
    EXPECT_EQ(e.ErrorNumber, 5);
    EXPECT_EQ(e.Message(), u"Invalid value for parameter \"Date\": 3000000 is not on the range -657435 - 2958466"_qs);
  }
  EXPECT_THROW(XlDateTime::ToSerial(false, -700000), EEngineCoreException);
}

TEST(XlDateTime, ReadsIsoDateTexts) {
  EXPECT_EQ(IsoDateTextToSerial(u"2020-01-31T00:00:00"_qs, false), 43861);
  EXPECT_EQ(IsoDateTextToSerial(u"2020-01-31T00:00:00"_qs, true), 42399);
  // A text with only a time has no day to shift, so both systems give 0.5.
  EXPECT_EQ(IsoDateTextToSerial(u"12:00:00"_qs, false), 0.5);
  EXPECT_EQ(IsoDateTextToSerial(u"12:00:00"_qs, true), 0.5);
  EXPECT_EQ(IsoDateTextToSerial(QString(), false), 0);
  EXPECT_THROW(IsoDateTextToSerial(u"2019-02-30"_qs, false), EConvertError);
}

TEST(XlDateTime, TurnsCellValuesIntoNumbers) {
  struct Case {
    TCellValue Value;
    double Number;
    std::int32_t Kind;
    std::uint8_t Error;
  };
  // A text counts as 1 unless it is empty, and an error as 0 with its code returned separately,
  // 255 meaning no error. The date comes out in 1904 numbering: 43731 - 1462 = 42269.
  const Case cases[] = {
      {TCellValue::FromString(u"abc"_qs), 1, cvkString, 255},
      {TCellValue::FromString(QString()), 0, cvkString, 255},
      {TCellValue::FromError(7), 0, cvkError, 7},
      {TCellValue::FromBoolean(true), 1, cvkBoolean, 255},
      {TCellValue::FromNumber(2.5), 2.5, cvkNumber, 255},
      {TCellValue::FromDateTime(43731), 42269, cvkNumber, 255},
      {TCellValue::Empty(), 0, cvkEmpty, 255},
  };
  for (const Case& c : cases) {
    // The starting number and error code match no expected result, so an output left unset would
    // show.
    double n = -1;
    std::int32_t kind = -1;
    std::uint8_t error = 0;
    CellValueToNumberAndKind(c.Value, n, kind, error);
    EXPECT_EQ(n, c.Number);
    EXPECT_EQ(kind, c.Kind);
    EXPECT_EQ(error, c.Error);
  }
  EXPECT_EQ(CellValueDateToNumber(TCellValue::FromDateTime(61), false).AsNumber(), 61);
  EXPECT_EQ(CellValueDateToNumber(TCellValue::FromDateTime(30), false).AsNumber(), 29);
}

}  // namespace
}  // namespace xls
