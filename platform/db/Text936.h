#pragma once
// TEMPORARY until the runtime's text functions land: declarations of the two it will provide.
#include <QString>
namespace rt {
int LenB936(const QString& text);
int StrComp936(const QString& a, const QString& b);
}
