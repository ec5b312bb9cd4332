/*
 * Fills the frequency list with the data file's frequency types, showing their names and storing
 * their type numbers as item data. It enables the every-N and last-due-date boxes to match the
 * chosen type, and it reads and checks the every-N count. OnFrequencyTypeChanged reads the type
 * back from the item data of the selected line.
 */
#include "pelora/fields/FrequencyFields.h"

#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/TextBox.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/Text.h"
#include "zel/ZelEnums.h"

void FillFrequencyTypeCombo(vbf::ComboBox* combo) {
    // The list is cleared first so that a refill does not repeat the types.
    combo->Clear();
    const rt::Variant values = gZel.GetFrequencyTypeInfo(zelFrequencyTypeCollection);
    for (int i = rt::LBound(values); i <= rt::UBound(values); ++i) {
        const int32_t v = rt::CLng(values.at(i));
        AddListItem(combo, rt::CStr(gZel.GetFrequencyTypeInfo(zelFrequencyTypeName, v)), v, false);
    }
}

bool OnFrequencyTypeChanged(vbf::ComboBox* combo, vbf::TextBox* every, vbf::TextBox* lastDueDate) {
    if (!combo->DataChanged() || combo->ListIndex() < 0)
        return true;
    const int32_t type = combo->ItemData(combo->ListIndex());
    const auto follow = [](vbf::TextBox* box, bool enabled) {
        box->setEnabled(enabled);
        // A disabled box is emptied so that no leftover value is saved with a type that does not
        // use it.
        if (!enabled)
            box->setText(QString());
    };
    follow(every, rt::CBool(gZel.GetFrequencyTypeInfo(zelFrequencyTypeIfHasExtInfo, type)));
    follow(lastDueDate, rt::CBool(gZel.GetFrequencyTypeInfo(zelFrequencyTypeIfHasLastDueDate, type)));
    return true;
}

int32_t FrequencyExtInfoValue(const QString& text) {
    const QString t = rt::Trim(text);
    if (t.isEmpty())
        return 1;
    try {
        return rt::CLng(rt::Variant(t));
    } catch (const std::exception&) {
        return 1;
    }
}

bool ValidateFrequencyExtInfo(vbf::TextBox* every) {
    if (!every->DataChanged())
        return true;
    QString text = rt::Trim(every->Text());
    if (text.isEmpty())
        text = QStringLiteral("1");
    // The trimmed text, or "1" for an empty box, is written back before the check, so a refusal
    // shows the text the check judged.
    every->setText(text);
    bool ok = false;
    long n = 0;
    try {
        n = rt::CLng(rt::Variant(text));
        // IsNumeric and the 1 to 32767 range must both hold; a conversion error leaves ok false,
        // which refuses the entry.
        ok = rt::IsNumeric(rt::Variant(text)) && n >= 1 && n <= 32767;
    } catch (const rt::Error&) {
    }
    if (!ok) {
        rt::MsgBox(QStringLiteral("请输入一个有效的数字，输入的数字应在1至32767之间。"), rt::vbExclamation, gAppTitle);
        FocusAndSelectAll(every);
        return false;
    }
    return true;
}
