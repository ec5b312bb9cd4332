/*
 * Looks up an account by number on the account recordset's primary index, returning its type and
 * name (a null name as empty); no recordset or no match returns nothing.
 */
#include "pelora/modGlobal.h"
#include "pelora/register/modAccountRegister_Entry.h"
#include "platform/db/Recordset.h"

std::optional<EntryAccount> ReadEntryAccount(int32_t accountNumber) {
    if (!rsAccount)
        return std::nullopt;
    rsAccount->setIndex(QStringLiteral("PrimaryIndex"));
    rsAccount->Seek(u"=", rt::Variant(int(accountNumber)));
    if (rsAccount->NoMatch())
        return std::nullopt;
    const rt::Variant name = rsAccount->Fields("AccountName");
    return EntryAccount{rsAccount->Fields("AccountType").toLong(), name.isNull() ? QString() : name.toString()};
}
