#pragma once
// The entry row's values of one stored transaction as the current account sees it: the key each
// list field selects, the text it shows, the boxes' texts, and the type shown. Showing the
// selection and beginning a change fill the row from the same values.
#include "pelora/register/modAccountRegister_Cells.h"

#include <QString>
#include <array>

namespace vbf {
class ComboBox;
}

struct EntryRowValues {
    int32_t ownType = 255;  // the account type of the transaction's own account
    int32_t ownBasic = 0;   // and its basic account type
    QString ownName;
    int32_t flag = 0;       // the flag on the current account's side, its name and mark
    QString flagText, flagMark;
    std::array<rt::Variant, 11> key;  // cboARTE(0..10)
    std::array<QString, 11> text;
    std::array<QString, 5> box;       // txtARTE(0..4)
    long shownType = 0;
    bool isSplit = false;
};

EntryRowValues TransactionValues(const RegisterRecord& record);
// Selects the line of a type, or no line when the list has none.
void SelectTypeInList(vbf::ComboBox* types, int32_t type);
// ConfigureEditRow for the type a transaction shows (a transfer arranged as for its sender).
void ConfigureForShownType(int32_t shownType, const QString& fromText, const rt::Variant& sendingAccount);
