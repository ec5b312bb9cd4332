/*
 * Picks between the categories that share CategoryName and excludes type 2. The rows are listed in
 * type order, each marked income or expense. The entry whose type equals DefaultCategoryType is
 * highlighted first, and the frame shows the highlighted category's comment.
 */
#include "pelora/register/frmChooseSpecificCategory.h"

#include "pelora/modGlobal.h"
#include "platform/db/Dao.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"
#include "platform/runtime/Convert.h"

frmChooseSpecificCategory::frmChooseSpecificCategory(QWidget* owner)
    : frmChooseSpecific(owner, {"frmChooseSpecificCategory", QStringLiteral("选择特定的收支类别"), 4950, 3495,
                                "lblChooseSpecificCategory",
                                QStringLiteral("有以下相同名称但不同类型的收支类别。请选择一个特定的收支类别，然后单击“确定”按钮。(&C)"),
                                4680, 420, "lstCategory", false, 600, 4695, 600, "fraCategoryInfo",
                                QStringLiteral("选定的收支类别信息"), 1320, 4695, 1455, 2460, 3000, 3720, 3000}) {
    lblComment = addInfo("lblComment", QStringLiteral("注释:"), 120, 300, 495, 600, 3990, 1020);
}

QString frmChooseSpecificCategory::query() const {
    // The layout leaves this list unsorted, so ORDER BY CategoryType decides the display order:
    // type 0 comes before type 1.
    return QStringLiteral("SELECT * FROM Category WHERE CategoryName=") + sqlText(CategoryName) +
           QStringLiteral(" AND CategoryType<>2 ORDER BY CategoryType");
}

QString frmChooseSpecificCategory::entryText(const dao::Recordset& row) const {
    // Only type 0 gets the income prefix; any other type that is listed is shown as an expense
    // category.
    return (rt::CLng(row.Fields("CategoryType")) == 0 ? QStringLiteral("收入类别:") : QStringLiteral("支出类别:")) +
           rt::CStr(row.Fields("CategoryName"));
}

// Looks up each entry's number on the primary index in list order and returns the first entry
// whose type equals DefaultCategoryType. An entry that is missing or fails to read is skipped, and
// with no match the first entry is used. For example, entries [income, expense] with
// DefaultCategoryType 1 return 1.
int frmChooseSpecificCategory::preselected() const {
    rsCategory->setIndex(QStringLiteral("PrimaryIndex"));
    for (int i = 0; i < lstRecords->ListCount(); ++i) {
        try {
            rsCategory->Seek("=", rt::Variant(lstRecords->ItemData(i)));
            if (!rsCategory->NoMatch() && rt::CLng(rsCategory->Fields("CategoryType")) == DefaultCategoryType)
                return i;
        } catch (const std::exception&) {
        }
    }
    return 0;
}

void frmChooseSpecificCategory::showInfo(int32_t number) {
    rsCategory->setIndex(QStringLiteral("PrimaryIndex"));
    rsCategory->Seek("=", rt::Variant(number));
    lblComment->setCaption(fieldText(*rsCategory, "Comment"));
}
