// The fills of the five pick dialogs.
#include "pelora/modGlobal.h"
#include "pelora/views/frmOtherAccount.h"
#include "pelora/views/frmOtherAccountItem.h"
#include "pelora/views/frmOtherCategory.h"
#include "pelora/views/frmOtherClassification.h"
#include "pelora/views/frmOtherPayee.h"
#include "pelora/views/modPayeesAndCategories.h"
#include "pelora/views/modViewRecords.h"
#include "zel/ZelEnums.h"

using modPayeesAndCategories::SqlNumber;

// Payees form a flat, sorted list with no kind list.
frmOtherPayee::frmOtherPayee()
    : frmOtherRecord("frmOtherPayee", "选择收付人", "lblChoosePayee", "请选择一个收付人，然后单击“确定”按钮。(&C)",
                     "lstPayee", nullptr, true) {}

void frmOtherPayee::fill() {
    // The count check skips MoveFirst on an empty table. The list then stays empty, and the first
    // paint hides the dialog.
    rsPayee->setIndex(QStringLiteral("PrimaryIndex"));
    if (rsPayee->RecordCount() == 0)
        return;
    for (rsPayee->MoveFirst(); !rsPayee->EOF_(); rsPayee->MoveNext())
        AddRow(viewrec::Text(rsPayee, "PayeeName"), rt::CLng(rsPayee->Fields("PayeeNumber")));
}

frmOtherAccount::frmOtherAccount()
    : frmOtherRecord("frmOtherAccount", "选择帐户", "lblChooseAccount", "请选择一个帐户，然后单击“确定”按钮。(&C)",
                     "lstAccount", nullptr, true) {}

void frmOtherAccount::fill() {
    rsAccount->setIndex(QStringLiteral("PrimaryIndex"));
    if (rsAccount->RecordCount() == 0)
        return;
    for (rsAccount->MoveFirst(); !rsAccount->EOF_(); rsAccount->MoveNext()) {
        // Each row reads as the account type name, a colon and the account name. The type name is
        // looked up from the account's type code.
        const QString type =
            rt::CStr(gZel.GetAccountTypeInfo(zelAccountTypeName, rt::CLng(rsAccount->Fields("AccountType"))));
        AddRow(type + QLatin1Char(':') + viewrec::Text(rsAccount, "AccountName"),
               rt::CLng(rsAccount->Fields("AccountNumber")));
    }
}

frmOtherAccountItem::frmOtherAccountItem()
    : frmOtherRecord("frmOtherAccountItem", "选择帐户项目", "lblChooseAccountItem",
                     "请选择一个帐户项目，然后单击“确定”按钮。(&C)", "lstAccountItem", nullptr, true) {}

void frmOtherAccountItem::fill() {
    // A value with the investment bit set is reduced to that bit alone, so the caption, the label
    // and the query all use the same type.
    if (BasicAccountType & zelBATInvestment)
        BasicAccountType = zelBATInvestment;
    const QString typeName = rt::CStr(gZel.GetBasicAccountTypeInfo(zelBasicAccountTypeName, BasicAccountType));
    setCaption(QStringLiteral("选择") + typeName + QStringLiteral("项目"));
    // right(4) keeps the label's last four characters, the access-key suffix "(&C)" that the
    // constructor put there. The rest of the label is rebuilt around the type name.
    lblChoose->setCaption(QStringLiteral("请选择一个") + typeName + QStringLiteral("项目，然后单击“确定”按钮。") +
                          lblChoose->Caption().right(4));
    // Only items whose item type has this basic type are listed. The list is sorted, so the query
    // needs no ORDER BY.
    dao::RecordsetPtr rs = viewrec::Query(
        gDb, QStringLiteral("SELECT T1.*,T2.AccountItemTypeName FROM AccountItem AS T1,AccountItemType AS T2 WHERE "
                            "T1.AccountItemTypeNumber=T2.AccountItemTypeNumber AND T2.BasicAccountType=") +
                 SqlNumber(BasicAccountType));
    for (; !rs->EOF_(); rs->MoveNext())
        AddRow(viewrec::Text(rs, "AccountItemTypeName") + QLatin1Char(':') + viewrec::Text(rs, "AccountItemName"),
               rt::CLng(rs->Fields("AccountItemNumber")));
    rs->Close();
}

// Unsorted with a kind list, so the rows keep the tree order that fill builds.
frmOtherCategory::frmOtherCategory()
    : frmOtherRecord("frmOtherCategory", "选择收支类别", "lblChooseCategory",
                     "请选择一个收支类别或子类别，然后单击“确定”按钮。(&C)", "lstCategory", "lstCategoryViewRowType",
                     false) {}

void frmOtherCategory::fill() {
    // Income comes first, then expense. A type with no categories is skipped whole, title row
    // included.
    for (int type : {zelCTIncome, zelCTExpense}) {
        dao::RecordsetPtr rs = viewrec::Query(gDb, QStringLiteral("SELECT * FROM Category WHERE CategoryType=") +
                                                       SqlNumber(type) + QStringLiteral(" ORDER BY CategoryName"));
        if (rs->EOF_()) {
            rs->Close();
            continue;
        }
        // The type's reserved title category heads its group as kind 1 for income or 4 for
        // expense. Without one, the group has no heading row.
        dao::RecordsetPtr title = viewrec::Query(
            gDb, QStringLiteral("SELECT * FROM Category WHERE CategoryAttr=") +
                     SqlNumber(type == zelCTIncome ? zelCAReservedIncomeTitle : zelCAReservedExpenseTitle));
        if (!title->EOF_())
            AddRow(viewrec::Text(title, "CategoryName"), rt::CLng(title->Fields("CategoryNumber")),
                   type == zelCTIncome ? 1 : 4);
        title->Close();
        for (; !rs->EOF_(); rs->MoveNext()) {
            const int32_t c = rt::CLng(rs->Fields("CategoryNumber"));
            // Each category (kind 2 or 5) is followed at once by its subcategories (kind 3 or 6).
            // For example, an income category with two subcategories adds kinds 2, 3, 3.
            AddRow(viewrec::Text(rs, "CategoryName"), c, type == zelCTIncome ? 2 : 5);
            dao::RecordsetPtr sub = viewrec::Query(gDb, QStringLiteral("SELECT * FROM SubCategory WHERE CategoryNumber=") +
                                                            SqlNumber(c) + QStringLiteral(" ORDER BY SubCategoryName"));
            for (; !sub->EOF_(); sub->MoveNext())
                AddRow(gSubCategoryPrefix + viewrec::Text(sub, "SubCategoryName"),
                       rt::CLng(sub->Fields("SubCategoryNumber")), type == zelCTIncome ? 3 : 6);
            sub->Close();
        }
        rs->Close();
    }
}

// Unsorted with a kind list, so the three-level tree keeps the order that fill builds.
frmOtherClassification::frmOtherClassification()
    : frmOtherRecord("frmOtherClassification", "选择交易分类", "lblChooseClassification",
                     "请选择一个交易分类或分类项目或分类子项目，然后单击“确定”按钮。(&C)", "lstClassification",
                     "lstClassificationViewRowType", false) {}

void frmOtherClassification::fill() {
    // One query runs per classification and one per item, so the number of queries grows with the
    // tree.
    dao::RecordsetPtr rs = viewrec::Query(gDb, QStringLiteral("SELECT * FROM Classification ORDER BY ClassificationName"));
    for (; !rs->EOF_(); rs->MoveNext()) {
        const int32_t c = rt::CLng(rs->Fields("ClassificationNumber"));
        // This class does not override isHeading, so a classification row is confirmed as itself,
        // unlike a heading that stands for the row below it.
        AddRow(QStringLiteral("──") + viewrec::Text(rs, "ClassificationName") + QStringLiteral("──"), c, 1);
        dao::RecordsetPtr items = viewrec::Query(
            gDb, QStringLiteral("SELECT * FROM ClassificationItem WHERE ClassificationNumber=") + SqlNumber(c) +
                     QStringLiteral(" ORDER BY ClassificationItemName"));
        for (; !items->EOF_(); items->MoveNext()) {
            const int32_t item = rt::CLng(items->Fields("ClassificationItemNumber"));
            AddRow(viewrec::Text(items, "ClassificationItemName"), item, 2);
            dao::RecordsetPtr subs = viewrec::Query(
                gDb, QStringLiteral("SELECT * FROM ClassificationSubItem WHERE ClassificationItemNumber=") +
                         SqlNumber(item) + QStringLiteral(" ORDER BY ClassificationSubItemName"));
            for (; !subs->EOF_(); subs->MoveNext())
                AddRow(gClassificationSubItemPrefix + viewrec::Text(subs, "ClassificationSubItemName"),
                       rt::CLng(subs->Fields("ClassificationSubItemNumber")), 3);
            subs->Close();
        }
        items->Close();
    }
    rs->Close();
}
