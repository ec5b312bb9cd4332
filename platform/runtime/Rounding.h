#pragma once
// The two rounding rules of the platform: conversions to whole numbers and to currency round
// half to even ("banker's rounding"); Format rounds half away from zero.
namespace rt {

double roundHalfEven(double value);
double roundHalfAway(double value);
// The whole-number part, truncated toward zero (Fix) and toward minus infinity (Int).
double Fix(double value);
double Int(double value);

} // namespace rt
