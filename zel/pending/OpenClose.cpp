// Members not built yet: Opening, closing and the file password.
// Whoever builds one of them deletes its definition here and defines it in a file of their own.

#include "zel/clsZel.h"
#include "zel/pending/NotYetBuilt.h"

dao::DatabasePtr clsZel::OpenZel(
    const QString& strPeloraFileName,
    const QString& strLumarin,
    int32_t lngFundViewOrderType) {
    zel::notYetBuilt("OpenZel");
}

void clsZel::CloseZel(const dao::DatabasePtr& dbZel) {
    zel::notYetBuilt("CloseZel");
}

void clsZel::NewPasswordForZel(const dao::DatabasePtr& dbZel) {
    zel::notYetBuilt("NewPasswordForZel");
}
