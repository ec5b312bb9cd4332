#pragma once
// The access code: the fixed text that every deliverable passes to CreateZel, OpenZel and the
// other guarded operations of the data-file library. It is also the first part of the database
// password of every data file (the user's own file password follows it), so changing it makes
// every existing data file unreadable. This is the only place where it is written.
#include <QString>

namespace zel {

inline QString ZelAccessCode()
{
    // Six printable characters; none of them is ';' or '=', which separate the parts of a
    // connect string.
    return QStringLiteral("Lm7#Zq");
}

} // namespace zel
