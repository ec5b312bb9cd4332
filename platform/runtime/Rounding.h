#pragma once
// The two rounding rules of the platform: conversions to whole numbers and to currency round
// half to even ("banker's rounding"); Format rounds half away from zero.
namespace rt {

double roundHalfEven(double value);
double roundHalfAway(double value);
// Round(value, digits): to `digits` decimals (0 to 22), halves to even, decided on the double's
// exact value: Round(12.5) = 12, Round(0.125, 2) = 0.12 (0.125 is exact), Round(0.135, 2) = 0.14
// (the double is a little above 0.135). Other digit counts raise error 5.
double Round(double value, int digits = 0);
// The whole-number part, truncated toward zero (Fix) and toward minus infinity (Int).
double Fix(double value);
double Int(double value);

} // namespace rt
