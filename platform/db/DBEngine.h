#pragma once
// The engine object: the default workspace and the repair of a closed file.
#include "platform/db/DaoTypes.h"

namespace dao {

class DBEngine {
public:
    // The workspace of the given number; only 0, the default workspace, exists.
    static Workspace& Workspaces(int index = 0);

    // Checks a closed file and rebuilds it in place, giving back unused space. `connect` carries
    // the password as in OpenDatabase (";pwd=..."); a file that cannot be made sound raises 3049.
    static void RepairDatabase(const QString& path, const QString& connect = {});
};

} // namespace dao
