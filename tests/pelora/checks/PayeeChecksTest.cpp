// The transaction-number and payee lists' entry checks.
#include "tests/pelora/checks/CheckFixture.h"

#include "pelora/modSettings.h"
#include "pelora/register/frmChooseSpecificPayee.h"
#include "pelora/dialogs/frmNewPayee.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/ListBox.h"
#include "tests/pelora/PeloraTestSupport.h"

using namespace checkstest;

namespace {

// Account 1 is a checking account with next check number '1005'. Account 2, a cash account, gets
// none.
class NumberChecksTest : public CheckTest {
protected:
    void SetUp() override {
        CheckTest::SetUp();
        addAccount(1, zelATChecking, QStringLiteral("支票户"));
        exec(QStringLiteral("UPDATE Account SET NextCheckNumber='1005' WHERE AccountNumber=1"));
        addAccount(2, zelATCash, QStringLiteral("现金"));
        reopen();
        numbers = list();
        // The changed mark is lowered after the fill, so each case starts from the state a stored
        // value leaves.
        FillTransactionNumberCombo(*numbers, false, 0);
        settle(*numbers);
    }
    vbf::ComboBox* numbers = nullptr;
};

TEST_F(NumberChecksTest, TheNextCheckEntryBringsTheAccountsNumberAndOtherTextsStand) {
    struct Case {
        QString typed;
        int32_t account;
        QString text;
        bool selected;
    } cases[] = {
        {QStringLiteral(" 下一支票 "), 1, QStringLiteral("1005"), true},
        {QStringLiteral("下一支票"), 2, QString(), true}, // no next check number: the field empties
        {QStringLiteral("下一支票"), 99, QStringLiteral("下一支票"), true}, // no such account: the text stays
        {QStringLiteral("ATM"), 1, QStringLiteral("ATM"), true},
        {QStringLiteral("atm"), 1, QStringLiteral("atm"), false},
        {QStringLiteral("1234"), 1, QStringLiteral("1234"), false},
        {QStringLiteral("O'Neil"), 1, QStringLiteral("O'Neil"), false},
    };
    for (const Case& c : cases) {
        // Clearing the selection first means the selected flag below comes from the check alone.
        numbers->setListIndex(-1);
        type(*numbers, c.typed);
        EXPECT_TRUE(ValidateTransactionNumberEntry(*numbers, c.account)) << c.typed.toStdString();
        EXPECT_EQ(numbers->Text(), c.text) << c.typed.toStdString();
        // "ATM" is selected but "atm" is kept with nothing selected, so a listed entry matches
        // only in the same letter case.
        EXPECT_EQ(numbers->ListIndex() >= 0, c.selected) << c.typed.toStdString();
    }
    // With the changed mark down the text is not touched: the spaced next-check entry stays as it
    // is and no message appears.
    numbers->setText(QStringLiteral(" 下一支票"));
    settle(*numbers);
    EXPECT_TRUE(ValidateTransactionNumberEntry(*numbers, 1));
    EXPECT_EQ(numbers->Text(), QStringLiteral(" 下一支票"));
    EXPECT_TRUE(seam.messages.empty());
}

// The private runtime folder and cleared settings start every test with no AutoAddPayee setting.
// Payees 1 and 3 share a name, so that name is ambiguous.
class PayeeChecksTest : public CheckTest {
protected:
    void SetUp() override {
        CheckTest::SetUp();
        peloratest::privateRuntimeFolder();
        peloratest::clearSettings();
        addPayee(1, QStringLiteral("张三"));
        addPayee(2, QStringLiteral("李四"));
        addPayee(3, QStringLiteral("张三"));
        reopen();
        payees = list();
        FillPayeeCombo(*payees, false, 0);
        settle(*payees);
    }
    void TearDown() override {
        peloratest::clearSettings();
        CheckTest::TearDown();
    }
    int32_t selected() const { return payees->ListIndex() < 0 ? -1 : payees->ItemData(payees->ListIndex()); }
    // Stored as a string and synced, so the check reads exactly this text from the settings store.
    static void autoAdd(const QString& stored) {
        QSettings s = peloratest::store();
        s.setValue(QStringLiteral("TransactionEdit/AutoAddPayee"), stored);
        s.sync();
    }
    vbf::ComboBox* payees = nullptr;
};

TEST_F(PayeeChecksTest, ANameOfTwoPayeesIsSettledInTheChooseDialogAndNotAskedAgain) {
    whenShown<frmChooseSpecificPayee>([](frmChooseSpecificPayee& d) {
        d.list()->setListIndex(1);
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    // Another payee is selected first, so the typed name doesn't already match the selection.
    payees->setListIndex(1); // 李四
    type(*payees, QStringLiteral("张三"));
    EXPECT_TRUE(ValidatePayeeEntry(*payees, true, true));
    const int32_t chosen = selected();
    // Row 1 of the choose dialog may be either same-named payee, depending on its order, so both
    // numbers are accepted.
    EXPECT_TRUE(chosen == 1 || chosen == 3);
    // The same name with a trailing space keeps the payee chosen before. No second choose dialog
    // opens: one dialog in all.
    type(*payees, QStringLiteral("张三 "));
    EXPECT_TRUE(ValidatePayeeEntry(*payees, true, true));
    EXPECT_EQ(selected(), chosen);
    EXPECT_EQ(seam.dialogs.size(), 1u);

    whenShown<frmChooseSpecificPayee>([](frmChooseSpecificPayee& d) { QTest::mouseClick(d.cmdCancel, Qt::LeftButton); });
    // The tag is cleared so that the refusal can be seen to leave it empty.
    payees->setTag(QString());
    type(*payees, QStringLiteral("张三"));
    EXPECT_FALSE(ValidatePayeeEntry(*payees, true, true));
    EXPECT_TRUE(hasFocus(*payees));
    EXPECT_EQ(payees->Tag(), QString());
}

TEST_F(PayeeChecksTest, ANewNameIsAddedAtOnceWithinThirtyTwoBytesOfTheCodePage) {
    struct Case {
        QString typed;
        bool accepted;
    } cases[] = {
        {QString(16, QChar(0x738B)), true},          // 16 Chinese characters: 32 bytes
        {QString(17, QChar(0x738B)), false},         // 34 bytes
        {QString(32, QLatin1Char('a')), true},       // 32 single-byte characters
        {QStringLiteral("O'Brien & 张"), true},      // an apostrophe is a character like any other
        {QStringLiteral("Wang"), true},
        {QStringLiteral("WANG"), true},              // payee names need not be unique
    };
    for (const Case& c : cases) {
        // Messages are cleared each round so that lastMessage and the empty check speak only of
        // this case.
        seam.messages.clear();
        type(*payees, c.typed);
        const long before = count(QStringLiteral("Payee"));
        // An accepted name adds exactly one row, becomes the selected entry and the tag, and is
        // stored unchanged under the selected payee number.
        EXPECT_EQ(ValidatePayeeEntry(*payees, true, true), c.accepted) << c.typed.toStdString();
        if (c.accepted) {
            EXPECT_TRUE(seam.messages.empty());
            EXPECT_EQ(count(QStringLiteral("Payee")), before + 1);
            EXPECT_EQ(payees->List(payees->ListIndex()), c.typed);
            EXPECT_EQ(payees->Tag(), c.typed);
            dao::RecordsetPtr rs = gDb->OpenRecordset(
                QStringLiteral("SELECT PayeeName FROM Payee WHERE PayeeNumber=%1").arg(selected()), dao::dbOpenSnapshot);
            EXPECT_EQ(rs->Fields("PayeeName").toString(), c.typed);
            rs->Close();
        } else {
            // A name over the byte limit is refused with the length message. No row is added, and
            // the text and focus stay in the list.
            EXPECT_EQ(lastMessage(), QStringLiteral("收付人名称最多只能有32个字符（注：一个汉字视为2个字符）。"
                                                    "请输入一个在此范围内的名称。"));
            EXPECT_EQ(count(QStringLiteral("Payee")), before);
            EXPECT_EQ(payees->Text(), c.typed);
            EXPECT_TRUE(hasFocus(*payees));
        }
    }
}

TEST_F(PayeeChecksTest, WithoutAutoAddTheNewPayeeDialogDecidesAndAnUnreadableSettingIsRewritten) {
    // With AutoAddPayee "False" a new name goes through the new-payee dialog, which is offered the
    // typed name. Cancel refuses the entry, and the table keeps its three rows.
    autoAdd(QStringLiteral("False"));
    QString proposed;
    whenShown<frmNewPayee>([&](frmNewPayee& d) {
        proposed = d.txtName->Text();
        QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    });
    type(*payees, QStringLiteral("王五"));
    EXPECT_FALSE(ValidatePayeeEntry(*payees, true, true));
    EXPECT_EQ(proposed, QStringLiteral("王五"));
    EXPECT_EQ(count(QStringLiteral("Payee")), 3);

    // The list still holds the name refused above. This time a city is typed in the dialog before
    // OK, and both are stored.
    whenShown<frmNewPayee>([&](frmNewPayee& d) {
        typeText(d.txtCity, QStringLiteral("上海"));
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    EXPECT_TRUE(ValidatePayeeEntry(*payees, true, true));
    EXPECT_EQ(count(QStringLiteral("Payee WHERE PayeeName='王五' AND City='上海'")), 1);
    EXPECT_EQ(payees->Text(), QStringLiteral("王五"));

    // An unreadable value acts as auto-add: the name is added with no dialog, and the setting is
    // written back as "True".
    autoAdd(QStringLiteral("maybe"));
    type(*payees, QStringLiteral("赵六"));
    EXPECT_TRUE(ValidatePayeeEntry(*payees, true, true));
    EXPECT_EQ(count(QStringLiteral("Payee WHERE PayeeName='赵六'")), 1);
    EXPECT_EQ(peloratest::store().value(QStringLiteral("TransactionEdit/AutoAddPayee")).toString(), QStringLiteral("True"));

    type(*payees, QStringLiteral("孙七"));
    // With allowNew false an unlisted name is refused with the list-only message whatever the
    // setting says.
    EXPECT_FALSE(ValidatePayeeEntry(*payees, true, false));
    EXPECT_EQ(lastMessage(), QStringLiteral("您只能从列表中选择一个现存的收付人。"));
}

TEST_F(PayeeChecksTest, AFullPayeeTableIsReportedAndTheTypedNameStays) {
    // Every payee number is taken: the table has no free number.
    fillTable(QStringLiteral("Payee"), QStringLiteral("PayeeNumber"),
              QStringLiteral("INSERT INTO Payee (PayeeNumber,PayeeName) VALUES (?,?)"));
    type(*payees, QStringLiteral("王五"));
    // With no number free the new payee is refused with the full-table message. The typed text and
    // the focus stay.
    EXPECT_FALSE(ValidatePayeeEntry(*payees, true, true));
    EXPECT_EQ(lastMessage(), QStringLiteral("您已建立了很多的收付人，因此您已不能建立收付人。您可以先删除其他收付人，然后建立此收付人。"));
    EXPECT_EQ(payees->Text(), QStringLiteral("王五"));
    EXPECT_TRUE(hasFocus(*payees));
}

} // namespace
