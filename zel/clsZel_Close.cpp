// Closing a data file: marks it as properly closed, so that the next opening offers no repair.
#include "zel/clsZel.h"

#include "platform/db/Database.h"

void clsZel::CloseZel(const dao::DatabasePtr& dbZel)
{
    if (!dbZel)
        return;
    // Never reports: a file whose mark cannot be written stays "not closed properly" and is
    // offered for repair at its next opening.
    try {
        dbZel->Execute(QStringLiteral("UPDATE CommonInfo SET CloseOK=True"));
    } catch (...) {
    }
    try {
        dbZel->Close();
    } catch (...) {
    }
}
