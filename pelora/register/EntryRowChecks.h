#pragma once
// The field checks as the entry row calls them, one per list field of the row, with the row's own
// lists as the checks' companions. Each is True when the field's content may stand; a refusal has
// put the user back into the field.
#include "platform/runtime/Currency.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Variant.h"

#include <QString>
#include <cstdint>

class frmMain;
namespace vbf {
class ComboBox;
}

// What the category and classification checks are told about the row, and what they give back
// (a split total as the amount, the record a buy dialog wrote, whether lists changed).
struct EntryCategoryCheck {
    int32_t accountNumber = 0;
    int32_t transactionType = 255;
    int32_t editState = 0;
    int32_t recordNumber = 0;  // in and out
    int32_t recordType = 0;
    rt::Date date;
    QString number;
    rt::Variant payee = rt::Variant::null();
    int32_t flag = 0;
    rt::Currency amount;       // in and out
    bool listsChanged = false; // out
    bool splitAllowed = true;  // classification items only
};

bool CheckAccountItemField(frmMain& f, int32_t basicAccountType);
bool CheckAccountField(frmMain& f, int index, int32_t basicAccountType, int otherIndex);
bool CheckPayeeField(frmMain& f);
bool CheckCategoryField(frmMain& f, EntryCategoryCheck& row);
bool CheckSubCategoryField(frmMain& f);
bool CheckClassificationItemField(frmMain& f, int classification, EntryCategoryCheck& row);
bool CheckClassificationSubItemField(frmMain& f, int classification);
void CheckTransactionNumberField(frmMain& f, int32_t accountNumber);
