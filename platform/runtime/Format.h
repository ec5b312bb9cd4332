#pragma once
// The platform's Format: a value written as text by a pattern.
//
// Number patterns: "0" a digit always written, "#" a digit written only when significant, "."
// the decimal point (always written when the pattern has one, so "#,##0.##" writes 1234 as
// "1,234." — callers strip the point), "," between digit places for thousands separators, ","
// right before the point (or the end) divides by 1000, "%" multiplies by 100, "E+00"/"E-00" an
// exponent, text in double quotes or after "\" and any other character literally. Up to four
// sections separated by ";" serve positive, negative, zero and Null values. Rounding is half
// away from zero (Format(2.5, "0") = "3"), unlike CLng and CCur, on the value's decimal form (15
// significant digits of a Double, so 2.675 rounds to 2.68). A negative value that rounds to zero
// is written without its minus sign ("0.00", not "-0.00").
//
// Date patterns (letters in any case): d dd ddd dddd, ddddd (short date), dddddd (long date),
// w ww, m mm mmm mmmm (month; minutes right after h or hh), q, y (day of the year), yy yyyy,
// h hh, n nn, s ss, ttttt (time), AM/PM am/pm A/P a/p AMPM, c (general date). Note "m" is
// the month here, unlike in Qt's patterns. Weeks start on firstDayOfWeek (Sunday by default)
// and week 1 is chosen by firstWeekOfYear (the week of 1 January by default).
//
// Named formats (any case): "General Date", "Long Date" (2002年8月15日), "Medium Date",
// "Short Date" (2002-8-15), "Long Time", "Medium Time", "Short Time", "General Number",
// "Currency", "Fixed", "Standard", "Percent", "Scientific", "Yes/No", "True/False", "On/Off".
//
// An empty pattern writes a number as CStr does and a date in the general date form. Null and
// Empty give "" with an empty pattern; Empty is 0 for a number or date pattern. A text is
// formatted as a number or date when it reads as one, else returned unchanged.
#include "platform/runtime/Variant.h"

#include <QString>

namespace rt {

QString Format(const Variant& value, const QString& pattern = {}, int firstDayOfWeek = vbSunday,
               int firstWeekOfYear = vbFirstJan1);

} // namespace rt
