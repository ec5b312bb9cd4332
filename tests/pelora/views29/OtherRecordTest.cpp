// The title bar's other-record button opens the pick dialog of the view shown: its default row,
// a heading confirming the first category below it, and the picked record shown.
#include "tests/pelora/views29/Views29Fixture.h"

#include "pelora/views/frmOtherCategory.h"
#include "pelora/views/frmOtherPayee.h"
#include "pelora/views/modPayeesAndCategories.h"

namespace {
using namespace views29test;
using modPayeesAndCategories::SqlNumber;

// Adds nothing to the shared fixture.
class OtherRecordTest : public Views29Test {};

// Opens the subcategory with the highest number, picks another record through the title-bar
// button, then checks the payee pick.
TEST_F(OtherRecordTest, PickAnotherCategoryAndPayee) {
    startOnHousehold();
    const int32_t sub = count(QStringLiteral("SELECT MAX(SubCategoryNumber) FROM SubCategory"));
    main().GotoWindow(wndCategoryDetails, rt::Variant::null(), rt::Variant(sub), rt::Variant::null(), false);
    ASSERT_EQ(shownWindow(), wndCategoryDetails);
    int selectedKind = 0;
    int32_t selected = 0;
    QString firstRow;
    // Records the default selection and the row kind in `lstViewRowType` at the same index. It
    // then picks row 0, the income heading, and confirms with OK. The selection must move to row
    // 1, the first category below that heading.
    seam.onDialog([&](QDialog& d) {
        auto& f = static_cast<frmOtherCategory&>(d);
        selected = f.lstRecord->ItemData(f.lstRecord->ListIndex());
        selectedKind = f.lstViewRowType->List(f.lstRecord->ListIndex()).toInt();
        firstRow = f.lstRecord->List(0);
        f.lstRecord->setListIndex(0);  // the income heading
        f.cmdOK->click();
        EXPECT_EQ(f.lstRecord->ListIndex(), 1);
    });
    // Title-bar button 0 opens the pick dialog for the view shown.
    main().txcTB_Click(0);
    EXPECT_EQ(selected, sub);
    EXPECT_TRUE(selectedKind == 3 || selectedKind == 6);
    EXPECT_EQ(firstRow, gReservedIncomeTitle);
    EXPECT_EQ(shownWindow(), wndCategoryDetails);
    // Row type 2, and the title label must equal the name of the category now shown.
    EXPECT_EQ(gCategoryDetailsRowType, 2);
    EXPECT_EQ(rt::CStr(scalar(QStringLiteral("SELECT CategoryName FROM Category WHERE CategoryNumber=") +
                              SqlNumber(gCategoryDetailsNumber))),
              main().lblCD(1)->Tag());

    // Payees: Cancel keeps the payee shown.
    const int32_t payee = count(QStringLiteral("SELECT MIN(PayeeNumber) FROM Payee"));
    main().GotoWindow(wndPayeeDetails, rt::Variant(payee), rt::Variant::null(), rt::Variant::null(), false);
    seam.onDialog([&](QDialog& d) {
        auto& f = static_cast<frmOtherPayee&>(d);
        // The payee shown is selected by default; Cancel leaves it shown.
        EXPECT_EQ(f.lstRecord->ItemData(f.lstRecord->ListIndex()), payee);
        f.cmdCancel->click();
    });
    main().txcTB_Click(0);
    EXPECT_EQ(gPayeeDetailsNumber, payee);
}

} // namespace
