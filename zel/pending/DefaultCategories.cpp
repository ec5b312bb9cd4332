// Placeholder until the default categories are written through the category operations.
#include "zel/ZelDefaultCategories.h"

#include "platform/runtime/Error.h"
#include "zel/ZelEnums.h"

bool ZelAddDefaultCategories(clsZel&, const dao::DatabasePtr&)
{
    rt::raise(zelENFatalErr, QStringLiteral("尚未实现"));
}
