/*
 * Builds the model of the Chart menu's six chart-report groups. ChartReportMenusFromForm gives
 * each group its caption and a submenu holding one empty item. BuildChartReportMenus then refills
 * every submenu from the ChartReportSubType rows of the open database, keeping only the rows the
 * _clsZel object reports available.
 */
#include "pelora/menus/modChartReportMenus.h"

#include "platform/runtime/Convert.h"
#include "zel/ZelEnums.h"

namespace menus {

ChartReportMenus ChartReportMenusFromForm() {
    const struct { int32_t type; const char* caption; } groups[] = {
        {zelCRTSpendingHabits, "消费习惯(&S)"}, {zelCRTWhatIHave, "我有什么？(&H)"}, {zelCRTWhatIOwe, "我欠什么？(&O)"},
        {zelCRTInvestments, "投资(&I)"},        {zelCRTBudget, "预算(&B)"},          {zelCRTBasicChartReport, "基本图表(&A)"},
    };
    ChartReportMenus menus;
    // Pairs group k with entry k of the table above, which lists the six groups in menu order.
    for (std::size_t k = 0; k < menus.size(); ++k)
        menus[k] = ChartReportGroupMenu{groups[k].type, MenuItem{QString::fromUtf8(groups[k].caption), QString()},
                                        MenuArray{MenuItem{}}};
    return menus;
}

ChartReportMenus BuildChartReportMenus(ChartReportMenus menus, const dao::DatabasePtr& db, _clsZel& zel) {
    for (ChartReportGroupMenu& group : menus) {
        // Element 0 stays; the items loaded for the last file go.
        group.SubTypes.resize(1);
        // Counts only the definitions listed, so an unavailable definition neither takes an item
        // nor makes the group visible.
        int count = 0;
        dao::RecordsetPtr rs = db->OpenRecordset(
            QStringLiteral("SELECT * FROM ChartReportSubType WHERE ChartReportType=") + rt::Str(group.ChartReportType) +
                QStringLiteral(" ORDER BY ChartReportSubTypeNumber"),
            dao::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            const int32_t attr = rs->Fields(QStringLiteral("ChartReportSubTypeAttr")).toLong();
            if (!zel.GetChartReportSubTypeInfo(zelChartReportSubTypeIfAvailable, attr, 0, false).toBool())
                continue;
            // The first listed definition reuses element 0, and each later one appends an item, so
            // n definitions leave exactly n items. None leaves element 0 as it was and the group
            // hidden.
            if (count > 0)
                group.SubTypes.push_back(MenuItem{});
            MenuItem& item = group.SubTypes.back();
            item.Caption = rs->Fields(QStringLiteral("ChartReportSubTypeName")).toString();
            // The Tag holds the definition's number as decimal text, for example "3" for number 3.
            item.Tag = QString::number(rs->Fields(QStringLiteral("ChartReportSubTypeNumber")).toLong());
            ++count;
        }
        rs->Close();
        // A group shows whenever the open file lists a definition of its kind, also after an
        // earlier file had none.
        group.Group.Visible = count > 0;
    }
    return menus;
}

} // namespace menus
