#pragma once
// Dates as text in the Chinese (PRC) regional style this system runs under: short date
// "yyyy-M-d" (2002-8-15), long date "yyyy年M月d日" (2002年8月15日), time "H:mm:ss". The style is
// fixed rather than read from the machine, so that every text the system writes is the same on
// every installation.
#include "platform/runtime/DateTime.h"

#include <QString>
#include <optional>

namespace rt {

QString shortDateText(Date date);
QString longDateText(Date date);
QString timeText(Date date);
// The general form: the short date, followed by the time when it is not midnight; a value
// below one day (no date) is the time alone.
QString generalDateText(Date date);

// Reads a date, a time or both as CDate does: "2002-8-15", "2002/8/15", "2002.8.15",
// "2002年8月15日", "8/15/2002" (month first when the last number is the year), "8-15" (this
// year), two-digit years by the 0-29 / 30-99 window, then optionally "13:05" or "13:05:30" with
// "AM"/"PM"/"上午"/"下午". Unlike DateSerial nothing carries: a day or month outside the
// calendar is not a date. nullopt when the text is not a date.
std::optional<Date> parseDateText(const QString& text);

} // namespace rt
