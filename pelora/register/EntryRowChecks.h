#pragma once
// The list-field checks as the entry row calls them: one function per field kind, each True when
// the field's content may stand. They put the user back into the field themselves on a refusal.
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
    double amount = 0;         // in and out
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
