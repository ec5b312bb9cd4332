// The payees-and-categories view driven through the main window: its four lists on a generated
// household, renaming, deleting, going to details, and the classification tabs.
#include "tests/pelora/views29/Views29Fixture.h"
#include "tests/support/Settle.h"

#include "pelora/views/modPayeesAndCategories.h"
#include "zel/ZelEnums.h"

namespace {
using namespace views29test;
namespace pac = modPayeesAndCategories;

// Fixture for the payees-and-categories view. list() is the grid under test, showList switches to
// one of its four tabs, rowOf finds a row by stored number and kind, and select moves the
// selection so the command buttons can be checked.
class PayeesAndCategoriesTest : public Views29Test {
protected:
    vbf::FlexGrid* list() { return main().msgPAC(1); }
    // Goes through go-to-window entry 6, then clicks the tab for type: 0 payees, 1 categories, 2
    // and 3 the two classifications. settle() lets the list refill before any assertion reads it.
    void showList(int type) {
        choose(main().mnuGotoWindow(6));
        QTest::mouseClick(main().txcPACPayeesAndCategoriesType(type), Qt::LeftButton);
        testsupport::settle();
    }
    // Matches number and kind together, because the same stored number can appear on rows of
    // different kinds. Returns -1 when absent, which callers assert against.
    int rowOf(int32_t number, int kind) {
        for (int r = 0; r < list()->Rows(); ++r)
            if (list()->RowData(r) == number && pac::RowKind(r) == kind)
                return r;
        return -1;
    }
    // Sets the grid row from code, then calls the selection-changed handler directly. This brings
    // the enabled state of the cmdPAC buttons in line with the new row before the test checks
    // them.
    void select(int row) {
        SelectGridRow(0, list(), gGridEventsEnabled, true, row);
        pac::OnPayeesAndCategoriesSelectionChanged();
    }
};

// Builds every list on the generated household and checks it against the database: counts, order,
// the last-date column, the category hierarchy and both classification tabs.
TEST_F(PayeesAndCategoriesTest, FourListsOnAHousehold) {
    startOnHousehold();
    showList(0);
    EXPECT_EQ(shownWindow(), wndPayeesAndCategories);
    // The payee list has one row per Payee record and no title rows.
    EXPECT_EQ(list()->Rows(), count("SELECT COUNT(*) FROM Payee"));
    // Neighbouring names must not decrease under QString::compare, which orders by UTF-16 code
    // units, so "B" sorts before "a".
    for (int r = 1; r < list()->Rows(); ++r)
        EXPECT_LE(QString::compare(list()->TextMatrix(r - 1, 0), list()->TextMatrix(r, 0)), 0) << r;
    // A payee's last date is that of its latest common or voided transaction.
    const int32_t payee = list()->RowData(0);
    // The expected date is computed independently. TransactionRecordType<=1 takes types 0 and 1,
    // the common and voided kinds named above.
    const rt::Variant last = scalar(QStringLiteral("SELECT MAX(TransactionDate) FROM TransactionRecord WHERE "
                                                   "TransactionRecordType<= 1 AND PayeeNumber=") +
                                    pac::SqlNumber(payee));
    // The date column is the second from the right.
    const int dateCol = list()->Cols() - 2;
    // A payee without such transactions gives a null MAX, so its cell must be empty; otherwise the
    // cell is formatted with gDateFormat.
    EXPECT_EQ(list()->TextMatrix(0, dateCol), last.isNull() ? QString() : rt::Format(last, gDateFormat));
    screenshot(QStringLiteral("views29-payees.png"));

    showList(1);
    ASSERT_GT(list()->Rows(), 4);
    EXPECT_EQ(pac::RowKind(0), 4);
    EXPECT_EQ(list()->TextMatrix(0, 0), gReservedExpenseTitle);
    // Expense rows, then the income title, then income rows; subcategories under their category.
    int seenIncomeTitle = -1;
    for (int r = 1; r < list()->Rows(); ++r) {
        const int kind = pac::RowKind(r);
        if (kind == 1)
            seenIncomeTitle = r;
        // Before the income title only expense categories (5) and subcategories (6) may appear;
        // after it only income categories (2) and subcategories (3).
        if (seenIncomeTitle < 0) {
            EXPECT_TRUE(kind == 5 || kind == 6) << r;
        } else if (r > seenIncomeTitle) {
            EXPECT_TRUE(kind == 2 || kind == 3) << r;
        }
        // For a subcategory, walk upward past its siblings to the nearest category row, whose kind
        // is one less. With rows Food(5), Food-a(6), Food-b(6), starting from Food-b, p steps to
        // Food-a and stops at Food.
        if (kind == 6 || kind == 3) {
            EXPECT_TRUE(list()->TextMatrix(r, 0).startsWith(gSubCategoryPrefix));
            const int parentKind = kind - 1;
            int p = r - 1;
            while (pac::RowKind(p) == kind)
                --p;
            ASSERT_EQ(pac::RowKind(p), parentKind);
            // count() returns the single value of the query; here that value is the subcategory's
            // CategoryNumber, which must equal the parent row's data.
            EXPECT_EQ(count(QStringLiteral("SELECT CategoryNumber FROM SubCategory WHERE SubCategoryNumber=") +
                            pac::SqlNumber(list()->RowData(r))),
                      list()->RowData(p));
        }
    }
    // The income title must be present, and it cannot be row 0, which holds the expense title.
    EXPECT_GT(seenIncomeTitle, 0);
    // The title rows allow only New; the reserved transfer category neither Modify nor Delete.
    select(0);
    // Buttons 0 to 3 are Details, New, Modify and Delete, as the later tests use them.
    EXPECT_FALSE(main().cmdPAC(0)->isEnabled());
    EXPECT_TRUE(main().cmdPAC(1)->isEnabled());
    EXPECT_FALSE(main().cmdPAC(2)->isEnabled());
    // CategoryAttr 2 marks the reserved transfer category; count() reads its number.
    const int32_t reserved = count(QStringLiteral("SELECT CategoryNumber FROM Category WHERE CategoryAttr= 2"));
    const int reservedRow = rowOf(reserved, 5);
    ASSERT_GE(reservedRow, 0);
    select(reservedRow);
    // Details stays available even on the reserved category.
    EXPECT_TRUE(main().cmdPAC(0)->isEnabled());
    EXPECT_FALSE(main().cmdPAC(2)->isEnabled());
    EXPECT_FALSE(main().cmdPAC(3)->isEnabled());
    screenshot(QStringLiteral("views29-categories.png"));
    // Categories only, then with subcategories again, through the view-type menu.
    const int withSubs = list()->Rows();
    choose(main().mnuCategoryViewType(0));
    // In the categories-only view there is one row per category whose CategoryType is not 2, plus
    // the two title rows.
    EXPECT_EQ(list()->Rows(), count(QStringLiteral("SELECT COUNT(*) FROM Category WHERE CategoryType<> 2")) + 2);
    EXPECT_TRUE(main().txcPAC(0)->Caption().endsWith(QStringLiteral("仅显示收支类别")));
    choose(main().mnuCategoryViewType(1));
    EXPECT_EQ(list()->Rows(), withSubs);
    // The menu check mark follows the view type.
    EXPECT_TRUE(main().mnuCategoryViewType(1)->Checked());

    // Each classification list shows its own classification's items.
    for (int tab : {2, 3}) {
        showList(tab);
        ASSERT_GT(list()->Rows(), 1);
        EXPECT_EQ(pac::RowKind(0), 1);
        const int32_t cls = list()->RowData(0);
        EXPECT_EQ(cls, count(QStringLiteral("SELECT ") + (tab == 2 ? "MIN" : "MAX") +
                             QStringLiteral("(ClassificationNumber) FROM Classification")));
        // Counts item rows (kind 2). Each must belong to this classification, and together they
        // must be all of its items.
        long items = 0;
        for (int r = 1; r < list()->Rows(); ++r)
            if (pac::RowKind(r) == 2) {
                ++items;
                EXPECT_EQ(count(QStringLiteral("SELECT ClassificationNumber FROM ClassificationItem WHERE "
                                               "ClassificationItemNumber=") +
                                pac::SqlNumber(list()->RowData(r))),
                          cls);
            }
        EXPECT_EQ(items, count(QStringLiteral("SELECT COUNT(*) FROM ClassificationItem WHERE ClassificationNumber=") +
                                   pac::SqlNumber(cls)));
        EXPECT_TRUE(main().txcPACPayeesAndCategoriesType(tab)->Caption().size() > 0);
    }
}

// Table-driven check of CompareRows. A negative, zero or positive result orders row a against row
// b. The last argument comes back unchanged when the view type is not handled, as the final case
// with view 5 shows.
TEST_F(PayeesAndCategoriesTest, CompareRuleTable) {
    using pac::RowKey;
    struct Case {
        int list, view;
        RowKey a, b;
        int expected;
    };
    // From the category cases: an expense category named "Z" still sorts before an income one
    // named "A", so the side outranks the name. A subcategory follows its category, and sibling
    // subcategories compare by their own names.
    const Case cases[] = {
        {1, 1, {4}, {5, "A"}, -1},
        {1, 1, {1}, {2, "A"}, -1},
        {1, 1, {1}, {5, "A"}, 1},
        {1, 1, {5, "Z"}, {2, "A"}, -1},
        {1, 1, {6, "Food", "b"}, {5, "Food"}, 1},
        {1, 1, {5, "Food"}, {6, "Food", "a"}, -1},
        {1, 1, {6, "Food", "b"}, {6, "Food", "a"}, 1},
        {1, 1, {5, "a"}, {5, "B"}, 1},  // code units: upper case first
        {0, 3, {1, "Li", "", "9"}, {1, "Li", "1", ""}, -1},
        {0, 1, {1, "Li", "1"}, {1, "Li", "1"}, 0},
        {2, 1, {3, "Item", "x"}, {2, "Item"}, 1},
        {2, 1, {1}, {2, ""}, -1},
        {2, 5, {1}, {2}, 7},  // a view type out of range leaves the result
    };
    // The streamed values identify the failing case.
    for (const Case& c : cases)
        EXPECT_EQ(pac::CompareRows(c.list, c.view, c.a, c.b, 7), c.expected) << c.list << c.a.kind << c.b.kind;
}

TEST_F(PayeesAndCategoriesTest, RenameRefusalsAndCaseOnlyRename) {
    startOnHousehold();
    showList(1);
    // Two expense categories: renaming one to the other's name is refused and the dialog stays.
    std::vector<int> common;
    for (int r = 0; r < list()->Rows(); ++r)
        if (pac::RowKind(r) == 5 && count(QStringLiteral("SELECT CategoryAttr FROM Category WHERE CategoryNumber=") +
                                              pac::SqlNumber(list()->RowData(r))) == 0)
            common.push_back(r);
    ASSERT_GE(common.size(), 2u);
    // The category number is kept because the row index may change once the list reorders after
    // the rename.
    const int first = common[0], second = common[1];
    const int32_t number = list()->RowData(first);
    const QString other = list()->TextMatrix(second, 0);
    select(first);
    bool stayedOpen = false;
    // The handler runs while the modal dialog is open, so one session can try two names. The
    // visibility read after the first OK records that the refusal kept the dialog open.
    seam.onDialog([&](QDialog& d) {
        auto* box = child<vbf::TextBox>(d, "txtNewName");
        EXPECT_EQ(box->MaxLength(), 16);
        // Spaces around the other category's name still collide, so names are compared after
        // trimming.
        box->setText(QStringLiteral("  ") + other + QStringLiteral(" "));
        click(d, "cmdOK");
        stayedOpen = d.isVisible();
        // A name differing only in letter case is a change the library accepts.
        box->setText(QStringLiteral("Rent'S o'clock"));
        click(d, "cmdOK");
    });
    // Clicking Modify opens the dialog, and the handler above runs inside this call.
    main().cmdPAC(2)->click();
    EXPECT_TRUE(stayedOpen);
    ASSERT_FALSE(seam.messages.empty());
    EXPECT_EQ(seam.messages[0].prompt, QStringLiteral("已有一支出类别名称为“") + other +
                                           QStringLiteral("”。请输入其他的名称或选择另外的类型。"));
    EXPECT_EQ(rt::CStr(scalar(QStringLiteral("SELECT CategoryName FROM Category WHERE CategoryNumber=") +
                              pac::SqlNumber(number))),
              QStringLiteral("Rent'S o'clock"));
    // The selection stays on the renamed row, which shows the new name.
    EXPECT_EQ(list()->TextMatrix(list()->Row(), 0), QStringLiteral("Rent'S o'clock"));
    // Now only the letter case.
    seam.onDialog([&](QDialog& d) {
        child<vbf::TextBox>(d, "txtNewName")->setText(QStringLiteral("RENT'S O'CLOCK"));
        click(d, "cmdOK");
    });
    main().cmdPAC(2)->click();
    EXPECT_EQ(rt::CStr(scalar(QStringLiteral("SELECT CategoryName FROM Category WHERE CategoryNumber=") +
                              pac::SqlNumber(number))),
              QStringLiteral("RENT'S O'CLOCK"));
}

// Payee rename through frmModifyPayee and the reordering that follows, a cancelled blank name,
// then deletion of a subcategory along with its references.
TEST_F(PayeesAndCategoriesTest, RenamePayeeAndSubItemAndDeleteSubCategory) {
    startOnHousehold();
    showList(0);
    select(0);
    // The payee number is kept because the renamed payee moves to another row.
    const int32_t payee = list()->RowData(0);
    seam.onDialog([&](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("frmModifyPayee"));
        child<vbf::TextBox>(d, "txtNewName")->setText(QStringLiteral("ZZ 'Quote' Payee"));
        click(d, "cmdOK");
    });
    main().cmdPAC(2)->click();
    EXPECT_EQ(rt::CStr(scalar(QStringLiteral("SELECT PayeeName FROM Payee WHERE PayeeNumber=") + pac::SqlNumber(payee))),
              QStringLiteral("ZZ 'Quote' Payee"));
    // The renamed payee takes its place in the order and stays selected.
    EXPECT_EQ(list()->RowData(list()->Row()), payee);
    EXPECT_EQ(list()->TextMatrix(list()->Row(), 0), QStringLiteral("ZZ 'Quote' Payee"));
    for (int r = 1; r < list()->Rows(); ++r)
        EXPECT_LE(QString::compare(list()->TextMatrix(r - 1, 0), list()->TextMatrix(r, 0)), 0) << r;

    // An empty name cannot be confirmed; Cancel changes nothing.
    seam.onDialog([&](QDialog& d) {
        // A name of spaces counts as empty, so OK is already disabled before any click.
        child<vbf::TextBox>(d, "txtNewName")->setText(QStringLiteral("   "));
        EXPECT_FALSE(child<vbf::CommandButton>(d, "cmdOK")->isEnabled());
        click(d, "cmdCancel");
    });
    main().cmdPAC(2)->click();
    EXPECT_EQ(rt::CStr(scalar(QStringLiteral("SELECT PayeeName FROM Payee WHERE PayeeNumber=") + pac::SqlNumber(payee))),
              QStringLiteral("ZZ 'Quote' Payee"));

    // Deleting a subcategory asks, removes its row and the stored record.
    showList(1);
    int sub = -1;
    // Takes the first expense subcategory (kind 6) and stops there.
    for (int r = 0; r < list()->Rows() && sub < 0; ++r)
        if (pac::RowKind(r) == 6)
            sub = r;
    ASSERT_GE(sub, 0);
    const int32_t subNumber = list()->RowData(sub);
    const int rows = list()->Rows();
    select(sub);
    // The confirmation is answered Yes before the click, and its prompt is captured in
    // seam.messages.
    seam.answerMessage(rt::vbYes);
    main().cmdPAC(3)->click();
    EXPECT_EQ(seam.messages.back().prompt,
              QStringLiteral("删除此收支子类别后将不能恢复；且交易记录中此收支子类别的信息将被设置为空。\r\n\r\n确实要删除此收支子类别吗？"));
    EXPECT_EQ(list()->Rows(), rows - 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SubCategory WHERE SubCategoryNumber=") + pac::SqlNumber(subNumber)), 0);
    // No transaction still refers to the deleted subcategory's number.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE SubCategoryNumber=") +
                    pac::SqlNumber(subNumber)),
              0);
}

// New from the expense title preselects the expense option. Switching the dialog to income must
// add the category under the income title.
TEST_F(PayeesAndCategoriesTest, NewCategoryFromTheExpenseTitleSwitchedToIncome) {
    startOnHousehold();
    showList(1);
    select(0);  // the expense title row
    ASSERT_EQ(pac::RowKind(0), 4);
    bool expensePreselected = false;
    seam.onDialog([&](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("frmNewCategory"));
        expensePreselected = child<vbf::OptionButton>(d, "optExpenseType")->Value();
        child<vbf::OptionButton>(d, "optIncomeType")->setValue(true);
        child<vbf::TextBox>(d, "txtName")->setText(QStringLiteral("Tom's 奖金"));
        click(d, "cmdOK");
    });
    main().cmdPAC(1)->click();
    EXPECT_TRUE(expensePreselected);
    // The doubled apostrophe is SQL quoting for the single one typed in the dialog.
    const int32_t made = count(QStringLiteral("SELECT CategoryNumber FROM Category WHERE CategoryName='Tom''s 奖金'"));
    // The income option stores CategoryType 0, the same value the side-change test expects.
    EXPECT_EQ(count(QStringLiteral("SELECT CategoryType FROM Category WHERE CategoryNumber=") + pac::SqlNumber(made)), 0);
    // Added as an income row, selected, below the income title.
    EXPECT_EQ(list()->RowData(list()->Row()), made);
    EXPECT_EQ(pac::RowKind(list()->Row()), 2);
    // CategoryAttr 3 identifies the income title row (kind 1); the new row must come after it.
    EXPECT_GT(list()->Row(), rowOf(count(QStringLiteral("SELECT CategoryNumber FROM Category WHERE CategoryAttr= 3")), 1));
}

// An ordinary expense category switched to income in the Modify dialog must end up as a single
// income row, selected.
TEST_F(PayeesAndCategoriesTest, ACategoryChangedToTheOtherSideMovesUnderItsTitle) {
    startOnHousehold();
    showList(1);
    int row = -1;
    for (int r = 0; r < list()->Rows() && row < 0; ++r)
        if (pac::RowKind(r) == 5 && count(QStringLiteral("SELECT CategoryAttr FROM Category WHERE CategoryNumber=") +
                                              pac::SqlNumber(list()->RowData(r))) == 0)
            row = r;
    ASSERT_GE(row, 0);
    const int32_t number = list()->RowData(row);
    select(row);
    seam.onDialog([&](QDialog& d) {
        child<vbf::OptionButton>(d, "optIncomeType")->setValue(true);
        click(d, "cmdOK");
    });
    main().cmdPAC(2)->click();
    testsupport::settle();
    EXPECT_EQ(count(QStringLiteral("SELECT CategoryType FROM Category WHERE CategoryNumber=") + pac::SqlNumber(number)), 0);
    // Listed once, as an income category, selected.
    int rows = 0;
    // Counts category rows of either side with this number, so a leftover expense row would make
    // the count 2.
    for (int r = 0; r < list()->Rows(); ++r)
        if (list()->RowData(r) == number && (pac::RowKind(r) == 2 || pac::RowKind(r) == 5))
            ++rows;
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(list()->RowData(list()->Row()), number);
    EXPECT_EQ(pac::RowKind(list()->Row()), 2);
}

// Details on an income subcategory (kind 3) opens category details for that number. Returning
// through the menu must reselect the same row.
TEST_F(PayeesAndCategoriesTest, DetailsAndRememberedRow) {
    startOnHousehold();
    showList(1);
    int row = -1;
    for (int r = 0; r < list()->Rows() && row < 0; ++r)
        if (pac::RowKind(r) == 3)
            row = r;
    ASSERT_GE(row, 0);
    const int32_t sub = list()->RowData(row);
    select(row);
    main().cmdPAC(0)->click();
    testsupport::settle();
    EXPECT_EQ(shownWindow(), wndCategoryDetails);
    EXPECT_EQ(gCategoryDetailsNumber, sub);
    // The menu is used instead of showList, so the tab and the selection are the remembered ones.
    choose(main().mnuGotoWindow(6));
    EXPECT_EQ(list()->RowData(list()->Row()), sub);
    EXPECT_EQ(pac::RowKind(list()->Row()), 3);
}

// Deletes the second classification. Clicking its now-empty tab opens a creation dialog, which is
// first cancelled and then completed.
TEST_F(PayeesAndCategoriesTest, NewClassificationFromTheTabAndThirdClassification) {
    startOnHousehold();
    // Delete the second classification, then ask for its tab: the dialog creates one.
    showList(3);
    const int32_t second = list()->RowData(0);
    select(0);
    seam.answerMessage(rt::vbYes);
    main().cmdPAC(3)->click();
    // One classification remains, the view falls back to type 2, and tab 3 shows a default
    // caption.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Classification")), 1);
    EXPECT_EQ(gPayeesAndCategoriesType, 2);
    EXPECT_EQ(main().txcPACPayeesAndCategoriesType(3)->Caption(), QStringLiteral("分类2"));
    seam.onDialog([&](QDialog& d) { click(d, "cmdCancel"); });
    QTest::mouseClick(main().txcPACPayeesAndCategoriesType(3), Qt::LeftButton);
    // Cancelling keeps type 2: tab 2 stays down and tab 3 up.
    EXPECT_EQ(gPayeesAndCategoriesType, 2);
    EXPECT_EQ(main().txcPACPayeesAndCategoriesType(2)->Status(), tarnix::txcDown);
    EXPECT_EQ(main().txcPACPayeesAndCategoriesType(3)->Status(), tarnix::txcUp);

    // One dialog session tries four names. First a reserved one, then two names over the length
    // limit, then a valid name with surrounding spaces.
    seam.onDialog([&](QDialog& d) {
        auto* name = child<vbf::ComboBox>(d, "cboName");
        name->setText(QStringLiteral("分类1"));
        click(d, "cmdOK");  // reserved
        name->setText(QString(17, QChar(0x4E00)));
        // Counting each such character as 2 bytes, 17 of them make 34, which is too long.
        click(d, "cmdOK");  // too long: 34 bytes
        name->setText(QString(16, QChar(0x4E00)) + QStringLiteral("😀"));
        click(d, "cmdOK");  // too long, with a character the code page cannot hold
        EXPECT_TRUE(d.isVisible()) << "a name too long keeps the dialog open";
        name->setText(QStringLiteral("  出行方式 "));
        click(d, "cmdOK");
    });
    QTest::mouseClick(main().txcPACPayeesAndCategoriesType(3), Qt::LeftButton);
    // The last three messages are one reserved-name refusal followed by two length refusals.
    ASSERT_GE(seam.messages.size(), 4u);
    EXPECT_EQ(seam.messages[seam.messages.size() - 3].prompt,
              QStringLiteral("交易分类名称“分类1”为系统保留。请输入其他的名称。"));
    for (size_t i : {seam.messages.size() - 2, seam.messages.size() - 1})
        EXPECT_EQ(seam.messages[i].prompt,
                  QStringLiteral("交易分类名称最多只能有32个字符（注：一个汉字视为2个字符）。请输入一个在此范围内的名称。"));
    // The name is stored with its surrounding spaces trimmed.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Classification WHERE ClassificationName='出行方式'")), 1);
    EXPECT_EQ(gPayeesAndCategoriesType, 3);
    // The title row shows the new name between line-drawing decorations.
    EXPECT_EQ(list()->TextMatrix(0, 0), QStringLiteral("──出行方式──"));
    (void)second;
    EXPECT_EQ(main().txcPACPayeesAndCategoriesType(3)->Caption(), QStringLiteral("出行方式"));
}

} // namespace
