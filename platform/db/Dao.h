#pragma once
// The database layer in one include: engine, workspace, database, recordset and error numbers.
#include "platform/db/DaoTypes.h"
#include "platform/db/DaoErrors.h"
#include "platform/db/DBEngine.h"
#include "platform/db/Workspace.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
