#pragma once
// The frequency boxes of every scheduling dialog: the transaction edit dialog's schedule page and
// the dialogs that add a transaction to the payment calendar.
#include <QString>
#include <cstdint>

namespace vbf {
class ComboBox;
class TextBox;
}

// The frequency boxes every scheduling dialog shares.
void FillFrequencyTypeCombo(vbf::ComboBox* combo);
bool OnFrequencyTypeChanged(vbf::ComboBox* combo, vbf::TextBox* every, vbf::TextBox* lastDueDate);
bool ValidateFrequencyExtInfo(vbf::TextBox* every);
// The every-N count an accepted box's text stands for, the one rule of every scheduling dialog: an
// empty text is 1, any other is read by the platform's numeric conversion (a fraction rounded half
// to even, so "2.5" is 2 and "3.5" is 4). A text that is no number counts as 1.
int32_t FrequencyExtInfoValue(const QString& text);
