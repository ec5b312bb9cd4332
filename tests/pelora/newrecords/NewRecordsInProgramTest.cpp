// A record dialog in the running program: owned by the main window, working on the file the
// program opened (its default categories and the reserved names it cached).
#include "tests/pelora/PeloraTestSupport.h"

#include "pelora/dialogs/frmNewCategory.h"
#include "pelora/dialogs/frmNewSubCategory.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "zel/ZelEnums.h"

namespace {

class NewRecordsInProgramTest : public peloratest::PeloraTest {
protected:
    QString stored(const QString& sql) {
        dao::RecordsetPtr rs = gDb->OpenRecordset(sql, dao::dbOpenSnapshot);
        const QString v = rs->EOF_() ? QStringLiteral("<none>") : rs->Fields(0).toString();
        rs->Close();
        return v;
    }
};

TEST_F(NewRecordsInProgramTest, ASubcategoryIsMadeUnderTheCategoryChosenFromTheDefaultOnes) {
    ASSERT_TRUE(start());
    auto* d = new frmNewSubCategory;
    d->DefaultName = QStringLiteral("早餐");
    QWidget* owner = nullptr;
    QString heading, chosen;
    seam.onDialog([&](QDialog&) {
        owner = d->parentWidget();
        heading = d->cboCategory->List(0);
        chosen = d->cboCategory->Text();
        QTest::mouseClick(d->cmdOK, Qt::LeftButton);
    });
    d->Show(vbf::vbModal);
    EXPECT_EQ(owner, static_cast<QWidget*>(&main()));
    EXPECT_EQ(heading, gReservedExpenseTitle); // expenses first without a default category
    ASSERT_FALSE(d->Cancel);
    EXPECT_EQ(stored(QStringLiteral("SELECT CategoryName FROM Category WHERE CategoryNumber=%1").arg(d->CategoryNumber)),
              chosen);
    EXPECT_EQ(stored(QStringLiteral("SELECT SubCategoryName FROM SubCategory WHERE SubCategoryNumber=%1 AND "
                                    "CategoryNumber=%2").arg(d->SubCategoryNumber).arg(d->CategoryNumber)),
              QStringLiteral("早餐"));
    vbf::Unload(d);

    // A default category's name, in another letter case or not, is taken within its type.
    auto* c = new frmNewCategory;
    c->DefaultCategoryType = zelCTExpense;
    c->DefaultName = chosen;
    bool stayedOpen = false;
    seam.onDialog([&](QDialog&) {
        QTest::mouseClick(c->cmdOK, Qt::LeftButton);
        stayedOpen = c->isVisible();
    });
    c->Show(vbf::vbModal);
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(c->Cancel);
    ASSERT_FALSE(seam.messages.empty());
    EXPECT_EQ(seam.messages.back().prompt,
              QStringLiteral("已有一支出类别名称为“") + chosen + QStringLiteral("”。请选择另外的类型或输入其他的名称。"));
    vbf::Unload(c);
}

} // namespace
