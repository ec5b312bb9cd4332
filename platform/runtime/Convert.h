#pragma once
// The platform's conversion functions. Each takes a Variant (any value converts implicitly).
// Common rules: Null raises 94, Missing, Error values and arrays 13, a text that is not a number
// (or a date, for CDate) 13, a result outside the target type 6. Whole-number conversions round
// half to even (CLng(2.5) = 2, CLng(3.5) = 4); CCur rounds half to even at four decimals, exactly
// for text. Texts may carry blanks around them, a sign, the currency symbol "¥", "," group separators, an exponent
// ("1e3") or "&H"/"&O" prefixes.
#include "platform/runtime/Variant.h"

namespace rt {

bool CBool(const Variant& value);        // True/False words, or any number other than 0
uint8_t CByte(const Variant& value);     // 0..255
int16_t CInt(const Variant& value);      // -32768..32767
int32_t CLng(const Variant& value);      // 32 bits
float CSng(const Variant& value);
double CDbl(const Variant& value);
Currency CCur(const Variant& value);
Date CDate(const Variant& value);        // a date text, or a number read as a date serial
QString CStr(const Variant& value);      // Empty gives ""

// The number at the start of a text, as Val reads it: blanks anywhere are skipped, reading stops
// at the first character that does not continue a number, and no number gives 0. Non-texts are
// read through CStr. Null raises 94.
double Val(const Variant& value);

// True when CDbl would succeed: numbers, Empty, numeric texts. False for Null, dates, arrays,
// Error values (also Missing) and any other text.
bool IsNumeric(const Variant& value);
// True for a Date value or a text CDate reads as a date.
bool IsDate(const Variant& value);

// A number as text with its sign place: a blank before a value that is not negative, "-" before
// a negative one (" 7", "-32768", " 0.5"). SQL texts are built with it. Texts are read as CDbl
// reads them first; Null raises 94.
QString Str(const Variant& value);

} // namespace rt
