// The date box's entry check.
#include "pelora/fields/EntryChecks.h"

#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "platform/forms/TextBox.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/MsgBox.h"
#include "zel/clsZel.h"

#include <cmath>

namespace {

QString formatDate(int year, int month, int day, const QString& format) {
    return rt::Format(rt::Variant(rt::DateSerial(year, month, day)), format);
}

} // namespace

// The text is compared before it is written, so a box with no surrounding space is left untouched.
QString TrimBoxText(vbf::TextBox& box) {
    const QString trimmed = box.Text().trimmed();
    if (box.Text() != trimmed)
        box.setText(trimmed);
    return trimmed;
}

void RefuseEntry(const QString& message, QWidget* box) {
    rt::MsgBox(message, rt::vbExclamation | rt::vbOKOnly, gAppTitle);
    FocusAndSelectAll(box);
}

// An empty text is accepted before any conversion. The converted serial is truncated to whole
// days, which drops any time of day, and a conversion that throws refuses the text as typed. The
// data file's latest date is tested before the range, so it always becomes the empty text whatever
// its value.
DateEntry CheckDateText(const QString& text, _clsZel& zel, const QString& dateFormat) {
    if (text.isEmpty())
        return {true, QString()};
    rt::Date date;
    try {
        date = rt::Date(std::trunc(zel.ConvertToDate(text).serial));
    } catch (const std::exception&) {
        return {false, text};
    }
    if (date.serial == zel.zelMaxDate().serial)
        return {true, QString()};
    if (date < rt::DateSerial(1900, 1, 1) || date > rt::DateSerial(2200, 12, 31))
        return {false, text};
    return {true, rt::Format(rt::Variant(date), dateFormat)};
}

QString InvalidDateMessage(const QString& dateFormat) {
    const QString longDate = QStringLiteral("LONG DATE");
    return QStringLiteral("请输入一个有效的日期，如“") + formatDate(2000, 10, 1, dateFormat) + QStringLiteral("”或“") +
           formatDate(1999, 10, 1, dateFormat) + QStringLiteral("”等。日期应在") + formatDate(1900, 1, 1, longDate) +
           QStringLiteral("至") + formatDate(2200, 12, 31, longDate) +
           QStringLiteral("之间。年份应用4位数字输入，除了以下情况以外：") +
           QStringLiteral("1930至1999年可输入30至99；2000至2029年可输入0至29。");
}

bool ValidateDateText(vbf::TextBox& dateBox) {
    if (!dateBox.DataChanged())
        return true;
    const DateEntry entry = CheckDateText(TrimBoxText(dateBox), gZel, gDateFormat);
    if (!entry.accepted) {
        RefuseEntry(InvalidDateMessage(gDateFormat), &dateBox);
        return false;
    }
    // A refusal leaves the trimmed text in the box. An accepted text is written back only when its
    // display form differs, so a date typed in another form is rewritten in gDateFormat.
    if (dateBox.Text() != entry.text)
        dateBox.setText(entry.text);
    return true;
}
