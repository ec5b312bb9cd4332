// The new-item, item-or-account and rename dialogs of account items, driven as a user drives them.
#include "tests/pelora/checks/CheckFixture.h"

#include "pelora/views/frmModifyAccountItem.h"
#include "pelora/dialogs/frmNewAccountItem.h"
#include "pelora/views/frmNewAccountItemOrAccount.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"

using namespace checkstest;

namespace {

// Adds helpers on top of CheckTest: one selects a list entry by its text, one presses a button
// with a left mouse click, and one reads a single value back from the database.
class AccountItemDialogsTest : public CheckTest {
protected:
    void SetUp() override {
        CheckTest::SetUp();
        // The base SetUp runs first. The pattern is set afterwards so the maturity date typed in
        // the first test, 2030-1-1, matches the yyyy-M-d format.
        gDateFormat = QStringLiteral("yyyy-M-d");
    }
    // Visits every entry and selects each one whose text equals name. With duplicates the last
    // match stays selected. With no match the current selection is left unchanged.
    static void chooseType(frmNewAccountItem& d, const QString& name) {
        for (int i = 0; i < d.lstAccountItemType->ListCount(); ++i)
            if (d.lstAccountItemType->List(i) == name)
                d.lstAccountItemType->setListIndex(i);
    }
    static void ok(vbf::CommandButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // Builds "SELECT " followed by what, so the caller passes the column together with its FROM
    // and WHERE parts.
    QString field(const QString& what) {
        dao::RecordsetPtr rs = gDb->OpenRecordset(QStringLiteral("SELECT ") + what, dao::dbOpenSnapshot);
        const QString v = rs->EOF_() ? QStringLiteral("<none>")
                                     : (rs->Fields(0).isNull() ? QStringLiteral("<null>") : rs->Fields(0).toString());
        rs->Close();
        return v;
    }
};

TEST_F(AccountItemDialogsTest, EachItemTypeOffersItsOwnFieldsAndOnlyThoseAreWritten) {
    // Each case pairs an item type with whether its par value box and its maturity date box should
    // end up enabled.
    struct Case {
        QString type;
        bool parValue, maturity;
    } cases[] = {{QStringLiteral("债券"), true, true}, {QStringLiteral("邮票"), true, false}, {QStringLiteral("股票"), false, false}};
    // Counts the runs so that each dialog gets its own default name and picture file. It is
    // incremented inside the setup lambda, so the check on the proposed name uses the value after
    // the increment.
    int n = 0;
    for (const Case& c : cases) {
        bool par = false, maturity = false;
        QString caption, typeLabel, proposedSelected;
        frmNewAccountItem& d = run<frmNewAccountItem>(
            [&](frmNewAccountItem& d) {
                d.BasicAccountType = zelBATInvestmentAssets;
                d.DefaultName = QStringLiteral("国债%1").arg(++n);
            },
            [&](frmNewAccountItem& d) {
                // These are read before anything is typed, so they show the dialog as it first
                // opens. SelText shows that the whole proposed name starts out selected.
                caption = d.Caption();
                typeLabel = d.lblAccountItemType->Caption();
                proposedSelected = d.txtName->SelText();
                // The bond type is chosen first and both of its boxes are filled; only then is the
                // case's type chosen. This checks that switching types disables the boxes and that
                // their values are not written for types without them.
                chooseType(d, QStringLiteral("债券"));
                typeText(d.txtParValue, QStringLiteral("100"));
                typeText(d.txtMaturityDate, QStringLiteral("2030-1-1"));
                chooseType(d, c.type);
                picture(d, QStringLiteral("new-account-item-") + QString::number(n) + QStringLiteral(".png"));
                par = d.txtParValue->isEnabled();
                maturity = d.txtMaturityDate->isEnabled();
                // The code is typed with spaces around it, and the check below expects it stored
                // trimmed as 010107.
                typeText(d.txtCode, QStringLiteral(" 010107 "));
                ok(d.cmdOK);
            });
        EXPECT_EQ(caption, QStringLiteral("新建投资项目"));
        EXPECT_EQ(typeLabel, QStringLiteral("投资项目类型(&T):"));
        EXPECT_EQ(proposedSelected, QStringLiteral("国债%1").arg(n));
        EXPECT_EQ(par, c.parValue) << c.type.toStdString();
        EXPECT_EQ(maturity, c.maturity) << c.type.toStdString();
        // ASSERT ends the whole test on failure and prints the dialog's last message, since the
        // row reads below need a created item.
        ASSERT_FALSE(d.Cancel) << lastMessage().toStdString();
        // AccountItemNumber is read from the dialog after OK, and it picks the row just made.
        const QString row = QStringLiteral(" FROM AccountItem WHERE AccountItemNumber=%1").arg(d.AccountItemNumber);
        EXPECT_EQ(field(QStringLiteral("AccountItemCode") + row), QStringLiteral("010107"));
        // Only types that enable the par value store 100; the others leave the column null.
        EXPECT_EQ(field(QStringLiteral("ParValue") + row), c.parValue ? QStringLiteral("100") : QStringLiteral("<null>"));
        // For the maturity date only null versus non-null is compared, so the stored date's text
        // format does not matter here.
        EXPECT_EQ(field(QStringLiteral("MaturityDate") + row) != QStringLiteral("<null>"), c.maturity);
    }
}

TEST_F(AccountItemDialogsTest, ParValueAndCodeAreCheckedAndANameClashesOnlyWithinItsType) {
    struct Case {
        QString par;
        QString shown; // after leaving the box; empty: refused
    } pars[] = {{QStringLiteral("0"), {}}, {QStringLiteral("-5"), {}}, {QStringLiteral("abc"), {}},
                {QStringLiteral("1234.5"), QStringLiteral("1,234.50")}};
    // Collects the par value box's text after each attempt, in the order of the pars array.
    QStringList after;
    frmNewAccountItem& d = run<frmNewAccountItem>(
        [](frmNewAccountItem& d) {
            d.BasicAccountType = zelBATInvestment;
            d.DefaultName = QStringLiteral("长江电力");
        },
        [&](frmNewAccountItem& d) {
            // The bond type is chosen so that the par value box is enabled.
            chooseType(d, QStringLiteral("债券"));
            for (const Case& c : pars) {
                typeText(d.txtParValue, c.par);
                // Moving the focus away is what runs the check. 0, -5 and abc each raise the
                // refusal and stay as typed, while 1234.5 is accepted and shown as 1,234.50.
                d.txtName->SetFocus(); // leaving the box
                after << d.txtParValue->Text();
            }
            // A pasted double-byte code beyond the field's 16 bytes is refused at OK.
            d.txtCode->setText(QString(9, QChar(0x4E2D)));
            // Nine copies of U+4E2D count two each, which is 18 against the limit of 16, so OK
            // raises the fourth message and the dialog stays open.
            ok(d.cmdOK);
            EXPECT_TRUE(d.isVisible());
            // Six ASCII digits count as 6, which is within the limit, so this OK goes through.
            d.txtCode->setText(QStringLiteral("600900"));
            ok(d.cmdOK);
        });
    EXPECT_EQ(after, (QStringList{"0", "-5", "abc", "1,234.50"}));
    const QString refused = QStringLiteral("请输入一个有效的金额数，金额数应大于0。请重新输入。");
    // Three refusals (for 0, -5 and abc) plus the code message make four. The ASSERT keeps the
    // indexing below within range.
    ASSERT_GE(seam.messages.size(), 4u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(seam.messages[i].prompt, refused);
    EXPECT_EQ(seam.messages[3].prompt,
              QStringLiteral("代码最多只能有16个字符（注：一个汉字视为2个字符）。请输入一个在此范围内的代码。"));
    ASSERT_FALSE(d.Cancel);
    // The stored value is 1234.5: the grouping and two decimals only affect what the box shows.
    EXPECT_EQ(field(QStringLiteral("ParValue FROM AccountItem WHERE AccountItemName='长江电力'")), QStringLiteral("1234.5"));

    // The same name in the same type, in another letter case, is refused; in another type it is made.
    seam.messages.clear();
    // Uses the same default name and type as the item just created, so the first OK below clashes
    // with it.
    frmNewAccountItem& clash = run<frmNewAccountItem>(
        [](frmNewAccountItem& d) {
            d.BasicAccountType = zelBATInvestment;
            d.DefaultName = QStringLiteral("长江电力");
        },
        [](frmNewAccountItem& d) {
            // With 债券 the name clashes and the dialog stays open. Switching to 股票 lets the second
            // OK create the item.
            chooseType(d, QStringLiteral("债券"));
            ok(d.cmdOK);
            EXPECT_TRUE(d.isVisible());
            chooseType(d, QStringLiteral("股票"));
            ok(d.cmdOK);
        });
    // front() is the clash message, because the list was cleared before this run.
    EXPECT_EQ(seam.messages.front().prompt,
              QStringLiteral("已有一投资债券类型的项目名称为“长江电力”。请选择另外的类型或输入其他的名称。"));
    EXPECT_FALSE(clash.Cancel);
    // Two rows now carry the name, one for each type.
    EXPECT_EQ(count(QStringLiteral("AccountItem WHERE AccountItemName='长江电力'")), 2);

    // The basic type is given as the plain number 2, not as an enumerator.
    frmNewAccountItem& empty = run<frmNewAccountItem>([](frmNewAccountItem& d) { d.BasicAccountType = 2; },
                                                      [](frmNewAccountItem& d) {
                                                          // Enter from the name box with the OK button
                                                          // still enabled: the name is checked again.
                                                          d.txtName->setText(QStringLiteral("  "));
                                                          d.cmdOK->setEnabled(true);
                                                          d.cmdOK->setValue(true);
                                                          EXPECT_TRUE(d.isVisible());
                                                          // The blank name was refused and the dialog stayed
                                                          // open, so Cancel is what closes it. That is why
                                                          // Cancel is expected to be true.
                                                          QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
                                                      });
    EXPECT_EQ(lastMessage(), QStringLiteral("投资项目名称不能为空。请输入一个非空的名称。"));
    EXPECT_TRUE(empty.Cancel);
}

TEST_F(AccountItemDialogsTest, RenamingKeepsAnUnchangedNameAllowsACaseChangeAndRefusesAClash) {
    const int stock = itemType(zelBATInvestment);
    // Both items share one type. The doubled quote is SQL escaping, so the second name is stored
    // as O'Neil.
    addItem(1, stock, QStringLiteral("abc"));
    addItem(2, stock, QStringLiteral("O''Neil"));
    reopen();
    struct Case {
        QString typed;
        bool cancel;
        QString stored;
        QString message;
    } cases[] = {
        {QStringLiteral(" abc "), true, QStringLiteral("abc"), {}},
        {QStringLiteral("o'neil"), false, QStringLiteral("abc"),
         QStringLiteral("已有一投资股票名称为“o'neil”。请输入其他的名称。")},
        {QStringLiteral("ABC"), false, QStringLiteral("ABC"), {}},
    };
    // Every case renames item 1, so each case sees what the earlier ones left: abc stays after the
    // first two cases, and the third turns it into ABC.
    for (const Case& c : cases) {
        // Cleared so that a case with no expected message finds lastMessage empty rather than one
        // left by an earlier case.
        seam.messages.clear();
        QString caption, oldName;
        frmModifyAccountItem& d = run<frmModifyAccountItem>([](frmModifyAccountItem& d) { d.AccountItemNumber = 1; },
                                                            [&](frmModifyAccountItem& d) {
                                                                caption = d.Caption();
                                                                oldName = d.lblOldName->Caption();
                                                                picture(d, QStringLiteral("modify-account-item.png"));
                                                                // In the first case " abc " trims to the current
                                                                // name, so nothing changes and Cancel is expected.
                                                                // o'neil clashes with O'Neil regardless of case,
                                                                // while ABC differs from abc only in case and is
                                                                // stored.
                                                                typeText(d.txtNewName, c.typed);
                                                                ok(d.cmdOK);
                                                            });
        EXPECT_EQ(caption, QStringLiteral("更改投资项目名称"));
        // Whenever a message is expected, the dialog must end cancelled whatever the case's cancel
        // field says; otherwise the case's cancel field is used.
        EXPECT_EQ(d.Cancel, c.message.isEmpty() ? c.cancel : true) << c.typed.toStdString();
        EXPECT_EQ(lastMessage(), c.message);
        EXPECT_EQ(field(QStringLiteral("AccountItemName FROM AccountItem WHERE AccountItemNumber=1")), c.stored);
    }
    // No item numbered 77 was added, so the dialog ends cancelled even though the interaction does
    // nothing.
    frmModifyAccountItem& gone = run<frmModifyAccountItem>([](frmModifyAccountItem& d) { d.AccountItemNumber = 77; },
                                                           [](frmModifyAccountItem&) {});
    EXPECT_TRUE(gone.Cancel);
}

TEST_F(AccountItemDialogsTest, TheItemOrAccountChooserSpeaksOfTheBasicType) {
    QString caption, itemCaption, accountCaption;
    frmNewAccountItemOrAccount& d = run<frmNewAccountItemOrAccount>(
        [](frmNewAccountItemOrAccount& d) {
            d.BasicAccountType = zelBATInvestmentAssets;
            // With false, the account option is expected to be selected on opening, as checked
            // below.
            d.DefaultNewAccountItem = false;
        },
        [&](frmNewAccountItemOrAccount& d) {
            caption = d.Caption();
            itemCaption = d.optNewAccountItem->text();
            accountCaption = d.optNewAccount->text();
            EXPECT_TRUE(d.optNewAccount->Value());
            ok(d.cmdNext);
        });
    EXPECT_EQ(caption, QStringLiteral("新建投资项目或投资帐户"));
    EXPECT_EQ(itemCaption, QStringLiteral("新建投资项目(&I)"));
    EXPECT_EQ(accountCaption, QStringLiteral("新建投资帐户(&A)"));
    EXPECT_FALSE(d.Cancel);
    // After Next, NewAccountItem reports the account option that stayed chosen.
    EXPECT_FALSE(d.NewAccountItem);
}

} // namespace
