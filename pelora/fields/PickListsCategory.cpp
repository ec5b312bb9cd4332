// The category, subcategory and classification pick lists.
//
// The category list is not sorted: its order is built here. Its sections are found again by the
// title lines, whose texts are the reserved title names read when the file was opened, so that
// one section can be rebuilt in place while the others (and a selection in them) stay.
#include "pelora/modGlobal.h"
#include "pelora/fields/PickLists.h"
#include "platform/db/Dao.h"
#include "platform/forms/ComboBox.h"
#include "platform/runtime/Convert.h"
#include "zel/ZelEnums.h"
#include "zel/clsZel.h"

using namespace picklist;

namespace {

// A linear scan for an exact text match, starting at `from`. It returns the first match, or -1
// when there is none.
int findLine(const vbf::ComboBox& list, const QString& text, int from = 0) {
    for (int i = from; i < list.ListCount(); ++i)
        if (list.List(i) == text)
            return i;
    return -1;
}

int insertLine(vbf::ComboBox& list, int at, const QString& text, int32_t number) {
    // Inserts at position `at` and then gives the new line its number. The returned NewIndex is
    // what callers store for selection.
    list.AddItem(text, at);
    list.setItemData(list.NewIndex(), number);
    return list.NewIndex();
}

// Describes one group. Each group's otherTitle marks where its own lines end and where an
// earlier-displayed group is inserted.
struct Group {
    int type;           // CategoryType: 0 income, 1 expense
    int titleAttr;      // CategoryAttr of its title row
    QString title;      // the title line's text as cached
    QString otherTitle; // the other group's title
};

// Rebuilds one group in place: its old lines go, its title and categories come in by name.
void buildGroup(vbf::ComboBox& list, const Group& g, bool displayedFirst, bool commonOnly, const Refill& r,
                int& remembered) {
    // Removes the group's title and every line after it, up to the other group's title or the end
    // of the list. If the title is not found, nothing is removed.
    step([&] {
        if (list.ListCount() == 0)
            return;
        const int at = findLine(list, g.title);
        if (at < 0)
            return;
        list.RemoveItem(at);
        while (at < list.ListCount() && list.List(at) != g.otherTitle)
            list.RemoveItem(at);
    });
    int at = list.ListCount();
    if (displayedFirst && list.ListCount() > 0) {
        const int other = findLine(list, g.otherTitle);
        if (other >= 0)
            at = other;
    }
    step([&] {
        dao::RecordsetPtr rs = gDb->OpenRecordset(
            QStringLiteral("SELECT * FROM Category WHERE CategoryType=") + QString::number(g.type) +
                (commonOnly ? QStringLiteral(" AND CategoryAttr=0") : QString()) +
                QStringLiteral(" ORDER BY CategoryName"),
            dao::dbOpenSnapshot);
        // A title line is added only when the group has at least one category, so an empty group
        // shows neither a title nor any lines.
        if (!rs->EOF_()) {
            step([&] {
                dao::RecordsetPtr all = gDb->OpenRecordset(QStringLiteral("Category"), dao::dbOpenDynaset);
                // The title row is found in the whole table by its CategoryAttr. Its name must
                // equal the cached title, or findLine will not find this section next time.
                all->FindFirst(QStringLiteral("CategoryAttr=") + QString::number(g.titleAttr));
                if (!all->NoMatch()) {
                    insertLine(list, at, rt::CStr(all->Fields("CategoryName")), rt::CLng(all->Fields("CategoryNumber")));
                    ++at;
                }
                all->Close();
            });
        }
        for (; !rs->EOF_(); rs->MoveNext()) {
            step([&] {
                const int32_t number = rt::CLng(rs->Fields("CategoryNumber"));
                const int line = insertLine(list, at, rt::CStr(rs->Fields("CategoryName")), number);
                ++at;
                // The line's index is taken when it is inserted, for the final selection.
                if (r.select && number == r.number)
                    remembered = line;
            });
        }
        rs->Close();
    });
}

} // namespace

// Does not use refill, because only the sections asked for are rebuilt. takeOver runs before any
// change, and the list is emptied only with cslClearFirst.
void FillCategoryCombo(vbf::ComboBox& list, int32_t sections, int32_t basicAccountType, bool splitWork, bool select,
                       int32_t categoryNumber, int32_t dependentMode, vbf::ComboBox* subCategoryList,
                       bool shortTitles, bool expenseFirst) {
    // These texts must match the title lines already in the list, so every call on one list needs
    // the same shortTitles.
    const QString incomeTitle = shortTitles ? gReservedIncomeShortTitle : gReservedIncomeTitle;
    const QString expenseTitle = shortTitles ? gReservedExpenseShortTitle : gReservedExpenseTitle;
    const Refill r = takeOver(list, select, categoryNumber);
    int remembered = -1;

    if (sections & cslClearFirst)
        step([&] { list.Clear(); });

    if (sections & cslReserved) {
        // Removes the old reserved lines from the top, down to the first title line. If the list
        // has no title line, this empties the whole list.
        step([&] {
            while (list.ListCount() > 0 && list.List(0) != incomeTitle && list.List(0) != expenseTitle)
                list.RemoveItem(0);
        });
        step([&] {
            dao::RecordsetPtr rs = gDb->OpenRecordset(
                QStringLiteral("SELECT * FROM Category WHERE CategoryType=2 ORDER BY CategoryNumber"), dao::dbOpenSnapshot);
            // Reserved entries are inserted from position 0 in CategoryNumber order, so they stay
            // above the groups.
            int at = 0;
            for (; !rs->EOF_(); rs->MoveNext()) {
                step([&] {
                    // Asks gZel whether each reserved entry may be shown for this account type and
                    // the split-work flag. Hidden entries are skipped.
                    const rt::Variant shown = gZel.GetCategoryInfo(zelCategoryIfShow, rt::CLng(rs->Fields("CategoryAttr")),
                                                                   basicAccountType, splitWork);
                    if (!rt::CBool(shown))
                        return;
                    const int32_t number = rt::CLng(rs->Fields("CategoryNumber"));
                    const int line = insertLine(list, at++, rt::CStr(rs->Fields("CategoryName")), number);
                    if (r.select && number == r.number)
                        remembered = line;
                });
            }
            rs->Close();
        });
    }

    const Group income{zelCTIncome, shortTitles ? zelCAReservedIncomeShortTitle : zelCAReservedIncomeTitle, incomeTitle,
                       expenseTitle};
    const Group expense{zelCTExpense, shortTitles ? zelCAReservedExpenseShortTitle : zelCAReservedExpenseTitle,
                        expenseTitle, incomeTitle};
    const Group& first = expenseFirst ? expense : income;
    const Group& second = expenseFirst ? income : expense;
    // Picks each group by its own bit. With sections 6 (cslExpense plus cslReserved), only the
    // reserved lines and the expense group are rebuilt, and the income lines stay.
    const auto wanted = [&](const Group& g) { return (sections & (g.type == zelCTIncome ? cslIncome : cslExpense)) != 0; };
    const bool commonOnly = sections & cslCommonOnly;
    if (wanted(first))
        buildGroup(list, first, true, commonOnly, r, remembered);
    if (wanted(second))
        buildGroup(list, second, false, commonOnly, r, remembered);

    step([&] {
        // A line inserted in this call wins. Otherwise a wanted record, or one selected before, is
        // looked up by number among all lines, including sections that were left untouched.
        if (remembered >= 0) {
            if (list.ListIndex() != remembered)
                list.setListIndex(remembered);
        } else if (r.select) {
            selectAfterRefill(list, r);
        } else if (list.ListIndex() != -1) {
            list.setListIndex(-1);
        }
    });
    step([&] { setTagAfterRefill(list, r); });

    // The subcategory list is refilled with select false, so it keeps its own selection by number
    // where that record is still listed.
    if (subCategoryList && (dependentMode == 0 || dependentMode == 1))
        FillSubCategoryCombo(*subCategoryList, list, basicAccountType, false, 0);
}

// Reads the selected category from the shared category recordset. An ordinary category lists its
// subcategories, and the reserved transfer entry lists accounts. Any other reserved entry, or no
// selection, leaves the list empty.
void FillSubCategoryCombo(vbf::ComboBox& list, vbf::ComboBox& categoryList, int32_t basicAccountTypes, bool select,
                          int32_t number) {
    refill(list, select, number, [&] {
        if (categoryList.ListIndex() < 0)
            return;
        step([&] {
            const int32_t category = categoryList.ItemData(categoryList.ListIndex());
            rsCategory->setIndex(QStringLiteral("PrimaryIndex"));
            rsCategory->Seek("=", rt::Variant(category));
            const int32_t type = rt::CLng(rsCategory->Fields("CategoryType"));
            const int32_t attr = rt::CLng(rsCategory->Fields("CategoryAttr"));
            if (type != zelCTReserved)
                addQueryLines(list, QStringLiteral("SELECT * FROM SubCategory WHERE CategoryNumber=") + QString::number(category),
                              "SubCategoryName", "SubCategoryNumber");
            else if (attr == zelCAReservedTransfer)
                FillAccountCombo(list, basicAccountTypes, false, 0);
        });
    });
}

// Builds the list by hand rather than through refill, so that an unusable classification ends the
// call early: the list stays cleared, with no selection, no Tag change and no dependent refill.
void FillClassificationItemCombo(vbf::ComboBox& list, int32_t classificationIndex, bool select, int32_t itemNumber,
                                 int32_t dependentMode, vbf::ComboBox* subItemList) {
    const Refill r = takeOver(list, select, itemNumber, /*keepTypedText=*/true);
    step([&] { list.Clear(); });
    bool found = false;
    int32_t classification = 0;
    step([&] {
        if (classificationIndex != 0 && classificationIndex != 1)
            return;
        rsClassification->setIndex(QStringLiteral("PrimaryIndex"));
        // Index 1 needs at least 2 records: with RecordCount 1, 1 <= 1 and nothing is listed.
        if (rsClassification->RecordCount() <= classificationIndex)
            return;
        // The first or second record in primary-key order is the classification.
        rsClassification->MoveFirst();
        if (classificationIndex == 1)
            rsClassification->MoveNext();
        classification = rt::CLng(rsClassification->Fields("ClassificationNumber"));
        found = true;
    });
    if (!found)
        return;
    addQueryLines(list, QStringLiteral("SELECT * FROM ClassificationItem WHERE ClassificationNumber=") +
                            QString::number(classification),
                  "ClassificationItemName", "ClassificationItemNumber");
    step([&] { selectAfterRefill(list, r); });
    step([&] { setTagAfterRefill(list, r); });
    if (subItemList && (dependentMode == 0 || dependentMode == 1))
        FillClassificationSubItemCombo(*subItemList, list, false, 0);
}

// The sub-items belong to the item selected in itemList. With no item selected, the list is left
// empty.
void FillClassificationSubItemCombo(vbf::ComboBox& list, vbf::ComboBox& itemList, bool select, int32_t subItemNumber) {
    refill(list, select, subItemNumber, [&] {
        if (itemList.ListIndex() < 0)
            return;
        step([&] {
            addQueryLines(list,
                          QStringLiteral("SELECT * FROM ClassificationSubItem WHERE ClassificationItemNumber=") +
                              QString::number(itemList.ItemData(itemList.ListIndex())),
                          "ClassificationSubItemName", "ClassificationSubItemNumber");
        });
    });
}
