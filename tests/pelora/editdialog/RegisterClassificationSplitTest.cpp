// A split made through the register's classification field, with the split dialog completed
// through its own buttons: the transaction is stored under the split category with its parts,
// also when a category had been chosen before, and every balance agrees with a recount.
#include "tests/pelora/entry/EntryRowFixture.h"
#include "tests/support/Settle.h"
#include "tests/pelora/journey/JourneyRecount.h"

#include "pelora/register/frmSplitTransaction.h"
#include "platform/forms/Label.h"

namespace entrytest {
namespace {

class RegisterClassificationSplit : public EntryRowTest {
protected:
    static void pickLine(vbf::ComboBox* c, const QString& text) {
        c->setFocus();
        testsupport::settle();
        const int at = c->findText(text);
        ASSERT_GE(at, 0) << text.toStdString();
        c->setListIndex(at);
        testsupport::settle();
    }
};

TEST_F(RegisterClassificationSplit, TheSplitNameTypedIntoAnItemStoresTheParentWithItsParts) {
    const int32_t checking = accountOfType(zelATChecking);
    openRegister(checking);
    const rt::Currency before = journey::recount::balance(checking);
    const QString firstCategory = firstExpenseCategory();
    QString unassigned;
    seam.onDialog([&](QDialog& dialog) {
        auto& s = static_cast<frmSplitTransaction&>(dialog);
        unassigned = s.lblUnassigned->Caption();
        for (const char* amount : {"30", "50"}) {
            s.cmdNew->setValue(true);
            testsupport::settle();
            pickLine(s.cboST(0), firstCategory);
            typeInto(s.txtST(1), QString::fromUtf8(amount));
            s.cmdEditOK->setValue(true);
            testsupport::settle();
        }
        s.cmdDone->setValue(true);
        testsupport::settle();
    });
    chooseActivity(zelTTDecrease);
    // A category first, the amount, then the split name into the first classification's item.
    typeInto(list(4), firstCategory);
    tab();
    typeInto(box(5), QStringLiteral("80"));
    typeInto(list(6), gReservedSplit);
    tab();
    EXPECT_EQ(unassigned, QStringLiteral("80.00"));
    EXPECT_EQ(list(4)->Text(), gReservedSplit);
    click(button(2));
    EXPECT_EQ(gEditState, 0) << (seam.messages.empty() ? std::string() : seam.messages.back().prompt.toStdString());
    const int32_t n = scalar(QStringLiteral("SELECT MAX(TransactionRecordNumber) FROM TransactionRecord WHERE "
                                            "TransactionRecordType=0")).toLong();
    EXPECT_EQ(scalar(QStringLiteral("SELECT CategoryNumber FROM TransactionRecord WHERE TransactionRecordNumber=%1").arg(n)).toLong(),
              scalar(QStringLiteral("SELECT CategoryNumber FROM Category WHERE CategoryAttr=9")).toLong());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SplitTransactionInfo WHERE TransactionRecordNumber=%1").arg(n)).toLong(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordType=32")).toLong(), 0);
    EXPECT_EQ(journey::recount::balance(checking), before - rt::CCur(rt::Variant(80)));
    EXPECT_TRUE(storedBalancesAgree());
}

} // namespace
} // namespace entrytest
