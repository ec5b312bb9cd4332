/*
 * Builds the fund register's find dialog on the shared frame. Page 1 holds the dates, which the
 * frame builds; pages 0, 2, 3 and 4 hold the category, payee, number and memo conditions. Each of
 * these pages has an "all" option, an "is" or "contains" option, and a list or box. The category
 * list is filled from the Category and SubCategory tables together with a hidden list of row types
 * kept at the same indices, so BuildCondition can tell headings, categories and subcategories
 * apart. BuildCondition copies the dates and each page's settings into FundFindSettings for
 * BuildFindCondition, and a found condition is kept in gFundFindCondition.
 */
#include "pelora/register/frmFindFundTransactions.h"

#include "pelora/modDialogControls.h"
#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/fields/PickLists.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Convert.h"
#include "zel/ZelEnums.h"

using modDialogControls::placed;

namespace {
// Decimal text of n, made through the runtime's variant conversion, for the SQL statements below.
QString number(int32_t n) { return rt::Str(rt::Variant(n)); }
} // namespace

// Five tabs with the dates on tab index 1. The base constructor has already made every page and
// the date controls, so this body only fills pages 0, 2, 3 and 4, and calls finishLoad last.
frmFindFundTransactions::frmFindFundTransactions()
    : frmFindTransactions(QStringLiteral("frmFindFundTransactions"),
                          {QStringLiteral("收支类别"), QStringLiteral("日期"), QStringLiteral("收付人"), QStringLiteral("号码"),
                           QStringLiteral("注释")},
                          1) {
    // Each page's two options sit in the same left column at tops 120 and 420, with the page's
    // list or text box below them at 720.
    const auto opt = [](vbf::PictureBox* page, const char* caption, const char* name, double top) {
        return placed(new vbf::OptionButton(page, QString::fromUtf8(caption)), QString::fromLatin1(name), 120, top, 2175, 195);
    };
    vbf::PictureBox* p0 = picCondition(0);
    optAllCategories = opt(p0, "所有收支类别(&A)", "optAllCategories", 120);
    optCategoryIs = opt(p0, "收支类别为(&I)", "optCategoryIs", 420);
    cboCategories = placed(new vbf::ComboBox(p0, vbf::vbComboDropdownList), QStringLiteral("cboCategories"), 120, 720, 5355, 300);
    // Hidden twin of cboCategories: its row k holds the row type of category row k, both as text
    // and as item data.
    cboCategoriesRowType = placed(new vbf::ComboBox(p0), QStringLiteral("cboCategoriesRowType"), 5100, 360, 390, 300);
    cboCategoriesRowType->setVisible(false);
    vbf::PictureBox* p2 = picCondition(2);
    optAllPayees = opt(p2, "所有收付人(&A)", "optAllPayees", 120);
    optPayeeIs = opt(p2, "收付人为(&I)", "optPayeeIs", 420);
    cboPayees = placed(new vbf::ComboBox(p2, vbf::vbComboDropdownList), QStringLiteral("cboPayees"), 120, 720, 5355, 300);
    vbf::PictureBox* p3 = picCondition(3);
    optNumberNoLimit = opt(p3, "号码无限制(&N)", "optNumberNoLimit", 120);
    optNumberIs = opt(p3, "号码为(&I)", "optNumberIs", 420);
    txtNumber = placed(new vbf::TextBox(p3), QStringLiteral("txtNumber"), 120, 720, 5355, 315);
    vbf::PictureBox* p4 = picCondition(4);
    optMemoNoLimit = opt(p4, "注释无限制(&N)", "optMemoNoLimit", 120);
    optMemoContains = opt(p4, "注释包含文字(&O)", "optMemoContains", 420);
    txtMemo = placed(new vbf::TextBox(p4), QStringLiteral("txtMemo"), 120, 720, 5355, 315);
    // Starts every page on its "all" or "no limit" option before the lists are filled.
    ResetPages();

    FillFindCategoryList();
    FillPayeeCombo(*cboPayees, false, 0);
    // The first payee is selected so that a payee number can be read even while optAllPayees is
    // chosen.
    if (cboPayees->ListCount() > 0) cboPayees->setListIndex(0);
    finishLoad();
}

// Expense rows come first, with heading row type 4, categories 5 and subcategories 6; income rows
// follow with 1, 2 and 3. A group with no categories is skipped along with its heading, so every
// heading added is followed by at least one category row.
void frmFindFundTransactions::FillFindCategoryList() {
    cboCategories->Clear();
    cboCategoriesRowType->Clear();
    // Every row goes into both lists at once, which keeps their indices equal.
    const auto add = [&](const QString& text, int32_t data, int rowType) {
        AddListItem(cboCategories, text, data, false);
        AddListItem(cboCategoriesRowType, QString::number(rowType), rowType, false);
    };
    struct Group { int categoryType; int headingAttr; int heading; };
    for (const Group g : {Group{zelCTExpense, zelCAReservedExpenseTitle, 4}, Group{zelCTIncome, zelCAReservedIncomeTitle, 1}}) {
        dao::RecordsetPtr q = gDb->OpenRecordset(QStringLiteral("SELECT * FROM Category WHERE CategoryType=") +
                                                     number(g.categoryType) + QStringLiteral(" ORDER BY CategoryName"),
                                                 dao::dbOpenSnapshot);
        if (q->EOF_()) {
            q->Close();
            continue;
        }
        dao::RecordsetPtr heading = gDb->OpenRecordset(
            QStringLiteral("SELECT * FROM Category WHERE CategoryAttr=") + number(g.headingAttr), dao::dbOpenSnapshot);
        // The group's heading is the category carrying the reserved title attribute; if none is
        // found, the group has no heading row.
        if (!heading->EOF_())
            add(heading->Fields(u"CategoryName").toString(), rt::CLng(heading->Fields(u"CategoryNumber")), g.heading);
        heading->Close();
        for (; !q->EOF_(); q->MoveNext()) {
            const int32_t category = rt::CLng(q->Fields(u"CategoryNumber"));
            add(q->Fields(u"CategoryName").toString(), category, g.heading + 1);
            dao::RecordsetPtr subs = gDb->OpenRecordset(QStringLiteral("SELECT * FROM SubCategory WHERE CategoryNumber=") +
                                                            number(category) + QStringLiteral(" ORDER BY SubCategoryName"),
                                                        dao::dbOpenSnapshot);
            for (; !subs->EOF_(); subs->MoveNext())
                add(gSubCategoryPrefix + subs->Fields(u"SubCategoryName").toString(),
                    rt::CLng(subs->Fields(u"SubCategoryNumber")), g.heading + 2);
            subs->Close();
        }
        q->Close();
    }
    // With the expense heading present, index 1 is the first expense category; for example, rows
    // heading(4), food(5) give a selection of food.
    if (cboCategories->ListCount() > 1) cboCategories->setListIndex(1);
}

FindCondition frmFindFundTransactions::BuildCondition() {
    FundFindSettings s;
    readDates(s);
    s.categoryIs = optCategoryIs->Value();
    // Category settings are read only while optCategoryIs is on and a row is selected; otherwise
    // they are left untouched here.
    if (s.categoryIs && cboCategories->ListIndex() >= 0) {
        int i = cboCategories->ListIndex();
        const auto rowType = [&](int k) { return cboCategoriesRowType->ItemData(k); };
        // A heading stands for its group's first category.
        if ((rowType(i) == 1 || rowType(i) == 4) && i + 1 < cboCategories->ListCount()) {
            // The move also shows in the list, so the category actually searched is the one
            // displayed.
            cboCategories->setListIndex(i + 1);
            i = i + 1;
        }
        s.categoryRowType = rowType(i);
        s.categoryItemData = cboCategories->ItemData(i);
    }
    s.payeeIs = optPayeeIs->Value();
    // The payee number is read whenever a payee is selected, whichever option is on; payeeIs
    // records which option that is.
    if (cboPayees->ListIndex() >= 0) s.payeeNumber = cboPayees->ItemData(cboPayees->ListIndex());
    s.numberIs = optNumberIs->Value();
    // Number and memo text are read whatever their options are set to.
    s.number = txtNumber->Text();
    s.memoContains = optMemoContains->Value();
    s.memo = txtMemo->Text();
    return BuildFindCondition(s);
}

void frmFindFundTransactions::ResetPages() {
    optAllCategories->setValue(true);
    optAllPayees->setValue(true);
    optNumberNoLimit->setValue(true);
    optMemoNoLimit->setValue(true);
}

// Returns the global itself, so cmdFind_Click's assignment updates the stored fund condition.
QString& frmFindFundTransactions::StoredCondition() { return gFundFindCondition; }
