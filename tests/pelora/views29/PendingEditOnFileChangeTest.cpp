// An amount or a field typed in a view and not yet committed belongs to the file it was typed in:
// when the user opens another file, the view's leave check commits it to the open file before
// that file is closed, or refuses, and the file stays open with the view and the typed text.
#include "tests/pelora/views29/Views29Fixture.h"

#include "pelora/views/modBudget.h"
#include "pelora/views/modPayeesAndCategories.h"
#include "platform/forms/FlexGrid.h"
#include "tests/pelora/UserHands.h"

namespace {
using namespace views29test;
using modPayeesAndCategories::SqlNumber;

rt::Variant valueIn(const QString& path, const QString& sql) {
    dao::DatabasePtr db = peloratest::openDirect(path);
    dao::RecordsetPtr rs = db->OpenRecordset(sql, dao::dbOpenSnapshot);
    const rt::Variant v = rs->EOF_() ? rt::Variant::null() : rs->Fields(0);
    rs->Close();
    db->Close();
    return v;
}

class PendingEditOnFileChangeTest : public Views29Test {
protected:
    void SetUp() override {
        Views29Test::SetUp();
        startOnHousehold();
        fileA = gDb->Name();
        fileB = folder() + QStringLiteral("另一个家庭.zel");
        peloratest::makeDataFile(fileB);
    }

    // The budget shown with the edit area on the subcategory 基本工资 of 工资收入.
    vbf::TextBox* januaryOfBasicPay() {
        choose(main().mnuToolsBudget);
        EXPECT_EQ(shownWindow(), wndBudget);
        basicPay = rt::CLng(scalar(QStringLiteral("SELECT SubCategoryNumber FROM SubCategory WHERE SubCategoryName='基本工资'")));
        vbf::FlexGrid* g = main().msgBUD(0);
        for (int r = g->FixedRows(); r < g->Rows(); ++r) {
            const int kind = g->TextMatrix(r, g->Cols() - 1).toInt();
            if ((kind == 5 || kind == 9) && g->RowData(r) == basicPay) {
                g->setRow(r);
                g->setCol(1);
                QApplication::processEvents();
                modBudget::UpdateBudgetEditArea();
                return main().txtBUD(1);
            }
        }
        ADD_FAILURE() << "no row of 基本工资";
        return nullptr;
    }

    void openB() {
        seam.answerFile(fileB);
        choose(main().mnuFileOpen);
    }

    QString fileA, fileB;
    int32_t basicPay = 0;
};

TEST_F(PendingEditOnFileChangeTest, ABudgetAmountTypedInOneFileIsStoredThereNotInTheNext) {
    vbf::TextBox* box = januaryOfBasicPay();
    ASSERT_NE(box, nullptr);
    peloratest::hands::typeInto(box, QStringLiteral("4321"));
    ASSERT_TRUE(box->DataChanged());
    openB();
    ASSERT_TRUE(gDb);
    ASSERT_EQ(gDb->Name(), fileB);
    const QString january = QStringLiteral("SELECT Jan FROM SubCategoryBudgetInfo WHERE SubCategoryNumber=") + SqlNumber(basicPay);
    EXPECT_EQ(rt::CStr(valueIn(fileA, january)), QStringLiteral("4321")) << "stored in the file it was typed in";
    EXPECT_EQ(rt::CLng(scalar(QStringLiteral("SELECT COUNT(*) FROM SubCategoryBudgetInfo WHERE Jan=4321"))), 0)
        << "nothing of it in the file opened next";
    EXPECT_EQ(rt::CLng(scalar(QStringLiteral("SELECT COUNT(*) FROM CategoryBudgetInfo WHERE Jan=4321"))), 0);
}

// An amount the view refuses keeps the file open: the message once, the view and the typed text
// as they were, no other file opened.
TEST_F(PendingEditOnFileChangeTest, AnAmountTheViewRefusesKeepsTheFileOpen) {
    vbf::TextBox* box = januaryOfBasicPay();
    ASSERT_NE(box, nullptr);
    peloratest::hands::typeInto(box, QStringLiteral("abc"));
    const size_t asked = seam.messages.size();
    openB();
    ASSERT_TRUE(gDb);
    EXPECT_EQ(gDb->Name(), fileA);
    EXPECT_EQ(shownWindow(), wndBudget);
    ASSERT_EQ(seam.messages.size(), asked + 1);
    EXPECT_EQ(seam.messages.back().prompt, QStringLiteral("请输入一个有效的预算金额数，金额数应大于或等于0。请重新输入。"));
    EXPECT_EQ(box->Text(), QStringLiteral("abc"));
    // Corrected, the next opening stores it here and goes on.
    peloratest::hands::typeInto(box, QStringLiteral("12"));
    openB();
    ASSERT_EQ(gDb->Name(), fileB);
    EXPECT_EQ(rt::CStr(valueIn(fileA, QStringLiteral("SELECT Jan FROM SubCategoryBudgetInfo WHERE SubCategoryNumber=") +
                                          SqlNumber(basicPay))),
              QStringLiteral("12"));
}

// The details views' boxes: a payee's city typed and the sample file opened, or a new file made.
TEST_F(PendingEditOnFileChangeTest, ADetailsFieldTypedInOneFileIsStoredThere) {
    const int32_t payee = rt::CLng(scalar(QStringLiteral("SELECT MIN(PayeeNumber) FROM Payee")));
    main().GotoWindow(wndPayeeDetails, rt::Variant(int(payee)), rt::Variant::null(), rt::Variant::null(), false);
    ASSERT_EQ(shownWindow(), wndPayeeDetails);
    peloratest::hands::typeInto(main().txtPD(1), QStringLiteral("测试城市甲"));
    const QString made = folder() + QStringLiteral("新家庭.zel");
    seam.answerFile(made);
    choose(main().mnuFileNew);
    ASSERT_TRUE(gDb);
    ASSERT_EQ(gDb->Name(), made);
    EXPECT_EQ(rt::CStr(valueIn(fileA, QStringLiteral("SELECT City FROM Payee WHERE PayeeNumber=") + SqlNumber(payee))),
              QStringLiteral("测试城市甲"));
    EXPECT_EQ(rt::CLng(scalar(QStringLiteral("SELECT COUNT(*) FROM Payee WHERE City='测试城市甲'"))), 0);
}

} // namespace
