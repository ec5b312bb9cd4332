// The file's identity row: only the account shown first at the next opening is written here.
#include "zel/clsZel.h"
#include "zel/ZelRecordFrame.h"

using namespace zel;

// The arguments from the language to the closing mark are accepted without effect: the columns
// they name are written by creation, opening, closing and upgrade of the file.
bool clsZel::ModifyCommonInfoTableRecord(int32_t lngModifyType, const dao::DatabasePtr& dbZel,
                                         dao::RecordsetPtr& recCommonInfo, int32_t /*lngLanguage*/,
                                         const rt::Variant& /*varFlag*/,
                                         const rt::Variant& /*varProductName*/,
                                         const rt::Variant& /*varCompanyName*/,
                                         const rt::Variant& /*varMajor*/,
                                         const rt::Variant& /*varMinor*/,
                                         const rt::Variant& /*varRevision*/,
                                         const rt::Variant& /*varCreateOK*/,
                                         const rt::Variant& /*varCloseOK*/,
                                         const rt::Variant& varLastOpenedAccountNumber)
{
    RecordFrame f(dbZel, recCommonInfo);
    return f.run(
        [&] {
            if (lngModifyType != zelMTRTEdit || !dbZel || !recCommonInfo)
                fail(zelENInvalidPara);
            if (recCommonInfo->RecordCount() != 1)
                fail(zelENFatalErr);
            if (!given(varLastOpenedAccountNumber))
                return true;
            recCommonInfo->MoveFirst();
            f.beginEdit();
            rt::Variant value = rt::Variant::null();
            if (!varLastOpenedAccountNumber.isNull()) {
                const long account = argLong(varLastOpenedAccountNumber);
                if (!f.rowExists(QStringLiteral("Account"), QStringLiteral("PrimaryIndex"),
                                 {rt::Variant(account)}))
                    fail(zelENInvalidPara);
                value = rt::Variant(account);
            }
            f.setField(QStringLiteral("LastOpenedAccountNumber"), value);
            f.updateAndCommit();
            return true;
        },
        false);
}
