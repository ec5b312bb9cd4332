// Members not built yet: Creating a data file.
// Whoever builds one of them deletes its definition here and defines it in a file of their own.

#include "zel/clsZel.h"
#include "zel/pending/NotYetBuilt.h"

dao::DatabasePtr clsZel::CreateZel(
    const QString& strPeloraFileName,
    const QString& strLumarin,
    bool blnSetDefaultCategory) {
    zel::notYetBuilt("CreateZel");
}
