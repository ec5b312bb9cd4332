// TEMPORARY until the runtime's text functions land.
#include "platform/db/Text936.h"
namespace rt {
int LenB936(const QString& text) {
    int n = 0;
    for (QChar c : text) n += c.unicode() < 128 ? 1 : 2;
    return n;
}
int StrComp936(const QString& a, const QString& b) {
    const int r = QString::compare(a, b, Qt::CaseInsensitive);
    return r < 0 ? -1 : r > 0;
}
}
