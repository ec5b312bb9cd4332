/*
 * Defines the wizard's shared arguments and results with their starting values, and the library
 * object that Zel creates on its first call.
 */
#include "vosket/modVosket.h"

#include <memory>

#include "zel/clsZel.h"
#include "zel/ZelEnums.h"

namespace modVosket {

dao::DatabasePtr dbZel;
QString strHelpFile;
int32_t lngContext = 0;
int32_t lngBasicAccountType = zelBATAll;
QString strDefaultAccountName;
bool blnOnlyCreateAssociatedFundAccountType = false;

// The results start unset, so a number counts only once the dialog has set its flag.
bool blnHasAccountNumber = false;
int32_t lngAccountNumber = 0;
bool blnHasAssociatedAccountNumber = false;
int32_t lngAssociatedAccountNumber = 0;

clsZel& Zel()
{
    static std::unique_ptr<clsZel> zel;
    if (!zel)
        zel = std::make_unique<clsZel>();
    return *zel;
}

} // namespace modVosket
