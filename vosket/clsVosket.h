#pragma once
// The new-account wizard as a component: the caller makes a clsVosket, runs ShowVosket with its
// open data file, reads GetResult and drops the object. The wizard writes the new accounts itself
// through its own data-file library object; the caller then finds them by number.
#include <QString>
#include <cstdint>

#include "platform/db/DaoTypes.h"
#include "platform/runtime/Variant.h"
#include "zel/ZelEnums.h"

class _clsVosket {
public:
    virtual ~_clsVosket() = default;

    // Runs the wizard modally and returns when it has closed. lngBasicAccountType chooses the
    // offered account types (every type sharing a bit with it; with blnOnlyCreateAssociated-
    // FundAccountType the types that may be the fund account of an account of that basic type).
    // A non-empty strDefaultAccountName is proposed for every type, else a numbered name per type.
    // An error while the dialog loads (nothing to offer, a database error) is raised to the caller
    // with both result flags False.
    virtual void ShowVosket(const dao::DatabasePtr& dbZel, const QString& strHelpFile,
                            int32_t lngContext, int32_t lngBasicAccountType = zelBATAll,
                            const rt::Variant& strDefaultAccountName = rt::Variant::missing(),
                            bool blnOnlyCreateAssociatedFundAccountType = false) = 0;

    // Which accounts the last run created: the new account's number, and for an investment
    // account created with a new fund account also that one's number. A number is meaningful
    // only while its flag is True.
    virtual void GetResult(bool& blnHasAccountNumber, int32_t& lngAccountNumber,
                           bool& blnHasAssociatedAccountNumber,
                           int32_t& lngAssociatedAccountNumber) = 0;
};

class clsVosket : public _clsVosket {
public:
    void ShowVosket(const dao::DatabasePtr& dbZel, const QString& strHelpFile, int32_t lngContext,
                    int32_t lngBasicAccountType = zelBATAll,
                    const rt::Variant& strDefaultAccountName = rt::Variant::missing(),
                    bool blnOnlyCreateAssociatedFundAccountType = false) override;
    void GetResult(bool& blnHasAccountNumber, int32_t& lngAccountNumber,
                   bool& blnHasAssociatedAccountNumber, int32_t& lngAssociatedAccountNumber) override;
};
