// The dialogs that create a payee, a category, a subcategory, a classification item or sub-item,
// driven as a user drives them; the stored rows are read back afterwards.
#include "tests/pelora/checks/CheckFixture.h"

#include "pelora/dialogs/frmNewCategory.h"
#include "pelora/views/frmNewCategoryOrSubCategory.h"
#include "pelora/dialogs/frmNewClassificationItem.h"
#include "pelora/views/frmNewClassificationItemOrSubItem.h"
#include "pelora/dialogs/frmNewClassificationSubItem.h"
#include "pelora/dialogs/frmNewPayee.h"
#include "pelora/dialogs/frmNewSubCategory.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Label.h"

using namespace checkstest;
using picklisttest::lines;

namespace {

// The helpers press a button, press Escape on a widget, and read the first column of a complete
// SQL query.
class NewRecordDialogsTest : public CheckTest {
protected:
    static void ok(vbf::CommandButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    static void escape(QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }
    QString field(const QString& sql) {
        dao::RecordsetPtr rs = gDb->OpenRecordset(sql, dao::dbOpenSnapshot);
        const QString v = rs->EOF_() ? QStringLiteral("<none>") : rs->Fields(0).toString();
        rs->Close();
        return v;
    }
};

TEST_F(NewRecordDialogsTest, APayeeIsStoredWithItsNameTrimmedAndItsDetailsAsTyped) {
    // These start at the opposite of the expected results, so if the interaction lambda never ran
    // the checks would fail instead of passing.
    bool okAtFirst = true, okForBlanks = true;
    int nameLimit = 0, phoneIme = -1;
    frmNewPayee& d = run<frmNewPayee>([](frmNewPayee&) {}, [&](frmNewPayee& d) {
        okAtFirst = d.cmdOK->isEnabled();
        // OK is expected to stay disabled for an empty name and for a name of blanks only.
        typeText(d.txtName, QStringLiteral("   "));
        okForBlanks = d.cmdOK->isEnabled();
        // The spaces around this name are trimmed before storing. The spaces around the city are
        // kept, as the reads below show.
        typeText(d.txtName, QStringLiteral("  O'Brien 张 "));
        typeText(d.txtCity, QStringLiteral(" 北京 "));
        typeText(d.txtPhoneNumber, QStringLiteral("010-1234"));
        typeText(d.txtComment, QStringLiteral("老客户"));
        nameLimit = d.txtName->MaxLength();
        phoneIme = d.txtPhoneNumber->IMEMode();
        picture(d, QStringLiteral("new-payee.png"));
        ok(d.cmdOK);
    });
    EXPECT_FALSE(okAtFirst);
    EXPECT_FALSE(okForBlanks);
    EXPECT_EQ(nameLimit, 16);
    EXPECT_EQ(phoneIme, vbf::vbIMENoOp); // a memo column has no limit: the input method is left alone
    ASSERT_FALSE(d.Cancel);
    // PayeeNumber is filled in by the dialog and picks out the row just written.
    EXPECT_EQ(field(QStringLiteral("SELECT PayeeName FROM Payee WHERE PayeeNumber=%1").arg(d.PayeeNumber)),
              QStringLiteral("O'Brien 张"));
    EXPECT_EQ(field(QStringLiteral("SELECT City FROM Payee WHERE PayeeNumber=%1").arg(d.PayeeNumber)),
              QStringLiteral(" 北京 "));
    EXPECT_EQ(field(QStringLiteral("SELECT Comment FROM Payee WHERE PayeeNumber=%1").arg(d.PayeeNumber)),
              QStringLiteral("老客户"));

    // The same name again is another payee, made without a word.
    frmNewPayee& again = run<frmNewPayee>([](frmNewPayee& d) { d.DefaultName = QStringLiteral("O'Brien 张"); },
                                          [](frmNewPayee& d) { ok(d.cmdOK); });
    // A second payee with the same name is accepted without a message: the count is two and the
    // message list is empty.
    EXPECT_FALSE(again.Cancel);
    // The apostrophe is doubled inside the SQL literal.
    EXPECT_EQ(count(QStringLiteral("Payee WHERE PayeeName='O''Brien 张'")), 2);
    EXPECT_TRUE(seam.messages.empty());
}

TEST_F(NewRecordDialogsTest, AProposedNameIsSelectedTheNameBoxTakesSixteenCharactersAndCancelWritesNothing) {
    QString shown;
    // It starts at -1 so that a lambda which never ran cannot pass the check on 2.
    int selected = -1;
    frmNewPayee& d = run<frmNewPayee>([](frmNewPayee& d) { d.DefaultName = QStringLiteral("王五"); },
                                      [&](frmNewPayee& d) {
                                          shown = d.txtName->Text();
                                          // A selection length of 2 is the full length of 王五, so
                                          // the whole proposed name is selected.
                                          selected = d.txtName->SelLength();
                                          EXPECT_TRUE(d.cmdOK->isEnabled());
                                          // Twenty copies of one character are typed and 16
                                          // remain. Here each character counts once.
                                          typeText(d.txtName, QString(20, QChar(0x738B)));
                                          EXPECT_EQ(d.txtName->Text().size(), 16);
                                          // Escape from the name's line edit cancels the dialog,
                                          // so Cancel is true and no Payee row exists.
                                          escape(d.txtName->lineEdit());
                                      });
    EXPECT_EQ(shown, QStringLiteral("王五"));
    EXPECT_EQ(selected, 2);
    EXPECT_TRUE(d.Cancel);
    EXPECT_EQ(count(QStringLiteral("Payee")), 0);
}

TEST_F(NewRecordDialogsTest, AFullPayeeTableClosesTheDialogWithItsMessage) {
    fillTable(QStringLiteral("Payee"), QStringLiteral("PayeeNumber"),
              QStringLiteral("INSERT INTO Payee (PayeeNumber,PayeeName) VALUES (?,?)"));
    frmNewPayee& d = run<frmNewPayee>([](frmNewPayee& d) { d.DefaultName = QStringLiteral("王五"); },
                                      [](frmNewPayee& d) { ok(d.cmdOK); });
    // When the table is full, OK closes the dialog as cancelled, shows an exclamation message, and
    // leaves it hidden.
    EXPECT_TRUE(d.Cancel);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(lastMessage(),
              QStringLiteral("您已建立了很多的收付人，因此已不能新建收付人。您可以先删除其他收付人，然后建立此收付人。"));
    EXPECT_EQ(seam.messages.back().icon(), rt::vbExclamation);
}

TEST_F(NewRecordDialogsTest, CategoryNamesClashWithinTheirTypeWhateverTheirCaseAndReservedNamesAreRefused) {
    addCategory(1, zelCTIncome, QStringLiteral("Interest"));
    addCategory(2, zelCTExpense, QStringLiteral("Taxi"));
    reopen();
    // defaultType 1 is expected to select the expense option; both 0 and 5 leave it unselected, as
    // the check on expense shows.
    struct Case {
        int defaultType;
        QString name;
        QString message; // empty: created
    } cases[] = {
        {1, QStringLiteral("interest"), {}}, // an expense category may share an income category's name
        {1, QStringLiteral("TAXI"), QStringLiteral("已有一支出类别名称为“TAXI”。请选择另外的类型或输入其他的名称。")},
        {0, QStringLiteral("INTEREST"), QStringLiteral("已有一收入类别名称为“INTEREST”。请选择另外的类型或输入其他的名称。")},
        {5, gReservedSplit, QStringLiteral("收支类别名称“") + gReservedSplit + QStringLiteral("”为系统保留。请输入其他的名称。")},
        {0, QStringLiteral("王's 奖金"), {}},
    };
    for (const Case& c : cases) {
        seam.messages.clear();
        // All three flags start false, so a lambda that never ran shows up as a failure in the
        // later checks.
        bool expense = false, stillOpen = false, nameFocused = false;
        frmNewCategory& d = run<frmNewCategory>(
            [&](frmNewCategory& d) {
                d.DefaultCategoryType = c.defaultType;
                d.DefaultName = c.name;
            },
            [&](frmNewCategory& d) {
                expense = d.optExpenseType->Value();
                picture(d, QStringLiteral("new-category.png"));
                ok(d.cmdOK);
                stillOpen = d.isVisible();
                // The focus can sit on a child of the name box, such as its line edit, so a
                // descendant also counts as focused.
                nameFocused = d.focusWidget() && (d.focusWidget() == d.txtName || d.txtName->isAncestorOf(d.focusWidget()));
                // A refused name leaves the dialog open, and Cancel closes it; that is why Cancel
                // is expected exactly when a message is.
                if (stillOpen)
                    QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
            });
        EXPECT_EQ(expense, c.defaultType == 1) << c.name.toStdString();
        EXPECT_EQ(stillOpen, !c.message.isEmpty()) << c.name.toStdString();
        if (stillOpen) {
            EXPECT_TRUE(nameFocused) << c.name.toStdString();
        }
        EXPECT_EQ(lastMessage(), c.message) << c.name.toStdString();
        EXPECT_EQ(d.Cancel, !c.message.isEmpty());
        if (c.message.isEmpty()) {
            EXPECT_EQ(field(QStringLiteral("SELECT CategoryName FROM Category WHERE CategoryNumber=%1").arg(d.CategoryNumber)),
                      c.name);
        }
    }
    // Four rows are expected: the two categories added, plus interest and 王's 奖金 created here.
    EXPECT_EQ(count(QStringLiteral("Category WHERE CategoryAttr=0")), 4);
}

TEST_F(NewRecordDialogsTest, SubcategoryListShowsCommonCategoriesUnderTheirHeadingsAndSkipsAHeading) {
    addCategory(1, zelCTExpense, QStringLiteral("餐饮"));
    addCategory(2, zelCTExpense, QStringLiteral("交通"));
    reopen();
    QStringList shown;
    int first = -1;
    frmNewSubCategory& d = run<frmNewSubCategory>(
        [](frmNewSubCategory& d) { d.DefaultName = QStringLiteral("午餐"); },
        [&](frmNewSubCategory& d) {
            // Each line reads as name=item data, as the expected list shows.
            shown = lines(*d.cboCategory);
            first = d.cboCategory->ListIndex();
            picture(d, QStringLiteral("new-subcategory.png"));
            // The list's first entry is the heading. Pressing Enter with it selected still creates
            // the subcategory, under category 1, the entry right after it.
            d.cboCategory->setListIndex(0); // the heading, then Enter
            QTest::keyClick(d.txtName->lineEdit(), Qt::Key_Return);
        });
    // Three entries: the heading and the two expense categories.
    ASSERT_EQ(shown.size(), 3);
    EXPECT_TRUE(shown[0].startsWith(gReservedExpenseTitle));
    EXPECT_EQ(shown.mid(1), (QStringList{"餐饮=1", "交通=2"}));
    EXPECT_EQ(first, 1); // never the heading
    ASSERT_FALSE(d.Cancel);
    EXPECT_EQ(d.CategoryNumber, 1);
    EXPECT_EQ(field(QStringLiteral("SELECT CategoryNumber FROM SubCategory WHERE SubCategoryNumber=%1")
                        .arg(d.SubCategoryNumber)),
              QStringLiteral("1"));

    // The same name under the same category is refused, naming the category; case does not matter.
    frmNewSubCategory& again = run<frmNewSubCategory>(
        [](frmNewSubCategory& d) {
            // The default category is 1 (餐饮), where 午餐 already exists, so the first OK is refused.
            d.HasDefaultCategoryNumber = true;
            d.DefaultCategoryNumber = 1;
        },
        [](frmNewSubCategory& d) {
            typeText(d.txtName, QStringLiteral("午餐"));
            ok(d.cmdOK);
            EXPECT_TRUE(d.isVisible());
            // Index 2 is 交通. After the change, OK creates the second 午餐, and CategoryNumber
            // becomes 2.
            d.cboCategory->setListIndex(2); // 交通
            ok(d.cmdOK);
        });
    EXPECT_EQ(seam.messages.front().prompt, QStringLiteral("收支类别“餐饮”已有一名为“午餐”的收支子类别。请选择另外的收支类别"
                                                           "或输入其他的收支子类别名称。"));
    EXPECT_FALSE(again.Cancel);
    EXPECT_EQ(again.CategoryNumber, 2);
    EXPECT_EQ(count(QStringLiteral("SubCategory WHERE SubCategoryName='午餐'")), 2);
}

TEST_F(NewRecordDialogsTest, ADefaultIncomeCategoryPutsTheIncomeGroupFirstAndNoCategoryClosesTheDialog) {
    // With no categories at all, the dialog closes before any interaction, so the interaction is
    // given as nullptr.
    frmNewSubCategory& none = run<frmNewSubCategory>([](frmNewSubCategory&) {},
                                                     nullptr);
    EXPECT_TRUE(none.Cancel);
    EXPECT_EQ(lastMessage(), QStringLiteral("没有可以建立收支子类别的收支类别。"));
    EXPECT_EQ(seam.messages.back().icon(), rt::vbInformation);

    addCategory(1, zelCTExpense, QStringLiteral("餐饮"));
    addCategory(2, zelCTIncome, QStringLiteral("工资"));
    reopen();
    QStringList shown;
    run<frmNewSubCategory>(
        [](frmNewSubCategory& d) {
            // Default category 2 is the income category, so the income heading and 工资 come first.
            d.HasDefaultCategoryNumber = true;
            d.DefaultCategoryNumber = 2;
        },
        [&](frmNewSubCategory& d) {
            shown = lines(*d.cboCategory);
            // The selected entry's item data is the default number 2.
            EXPECT_EQ(d.cboCategory->ItemData(d.cboCategory->ListIndex()), 2);
        });
    // Four lines are expected; only the first two are checked, the income heading and then 工资=2.
    ASSERT_EQ(shown.size(), 4);
    EXPECT_TRUE(shown[0].startsWith(gReservedIncomeTitle));
    EXPECT_EQ(shown[1], QStringLiteral("工资=2"));
}

// Adds classification 1 with a long name and its two items, 5 and 6, before each test.
class ClassificationDialogsTest : public NewRecordDialogsTest {
protected:
    void SetUp() override {
        NewRecordDialogsTest::SetUp();
        exec(QStringLiteral("INSERT INTO Classification (ClassificationNumber,ClassificationName) VALUES (1,'%1')")
                 .arg(longName));
        exec(QStringLiteral("INSERT INTO ClassificationItem (ClassificationItemNumber,ClassificationNumber,"
                            "ClassificationItemName) VALUES (5,1,'妈妈')"));
        exec(QStringLiteral("INSERT INTO ClassificationItem (ClassificationItemNumber,ClassificationNumber,"
                            "ClassificationItemName) VALUES (6,1,'爸爸')"));
        reopen();
    }
    const QString longName = QStringLiteral("家庭成员及其亲属朋友同事邻居");
};

TEST_F(ClassificationDialogsTest, AnItemNameClashesWithinItsClassificationAndTheSplitNameIsReserved) {
    QString caption;
    frmNewClassificationItem& d = run<frmNewClassificationItem>(
        [](frmNewClassificationItem& d) { d.DefaultName = QStringLiteral("BABA"); },
        [&](frmNewClassificationItem& d) {
            // Tag is read instead of the caption, so the whole long name is compared whatever the
            // label shows.
            caption = d.lblClassificationName->Tag();
            picture(d, QStringLiteral("new-classification-item.png"));
            // BABA matches no existing item name, so it is created; this makes three items and the
            // clash for baba below.
            ok(d.cmdOK); // created
        });
    EXPECT_FALSE(d.Cancel);
    EXPECT_EQ(caption, longName); // the whole name, whatever the label shows of it

    struct Case {
        QString name;
        QString message;
    } refusals[] = {
        {QStringLiteral("baba"), QStringLiteral("交易分类“") + longName + QStringLiteral("”已有一名为“baba”的分类项目。请输入其他的名称。")},
        {gReservedSplit, QStringLiteral("分类项目名称“") + gReservedSplit + QStringLiteral("”为系统保留。请输入其他的名称。")},
    };
    // Each refusal leaves the dialog open and ends it cancelled. The item count stays three: the
    // two added plus BABA.
    for (const Case& c : refusals) {
        bool open = false;
        frmNewClassificationItem& r = run<frmNewClassificationItem>(
            [&](frmNewClassificationItem& d) { d.DefaultName = c.name; },
            [&](frmNewClassificationItem& d) {
                ok(d.cmdOK);
                open = d.isVisible();
            });
        EXPECT_TRUE(open);
        EXPECT_TRUE(r.Cancel);
        EXPECT_EQ(lastMessage(), c.message);
    }
    EXPECT_EQ(count(QStringLiteral("ClassificationItem")), 3);

    // The second classification does not exist: both dialogs close at once.
    frmNewClassificationItem& second = run<frmNewClassificationItem>(
        [](frmNewClassificationItem& d) { d.ClassificationType = 1; },
        nullptr);
    // Only classification 1 exists, so with ClassificationType 1 both dialogs end cancelled
    // without an interaction.
    EXPECT_TRUE(second.Cancel);
    frmNewClassificationSubItem& secondSub = run<frmNewClassificationSubItem>(
        [](frmNewClassificationSubItem& d) { d.ClassificationType = 1; },
        nullptr);
    EXPECT_TRUE(secondSub.Cancel);
}

TEST_F(ClassificationDialogsTest, SubItemsListTheItemsInTextOrderAndClashOnlyUnderOneItem) {
    QStringList shown;
    frmNewClassificationSubItem& d = run<frmNewClassificationSubItem>(
        [](frmNewClassificationSubItem& d) {
            d.HasDefaultClassificationItemNumber = true;
            d.DefaultClassificationItemNumber = 99; // not an item of this classification
            d.DefaultName = gReservedSplit;         // a sub-item may carry the split name
        },
        [&](frmNewClassificationSubItem& d) {
            shown = lines(*d.cboClassificationItem);
            ok(d.cmdOK);
        });
    // 爸爸=6 is listed before 妈妈=5, so the order follows the names rather than the numbers.
    EXPECT_EQ(shown, (QStringList{"爸爸=6", "妈妈=5"}));
    ASSERT_FALSE(d.Cancel);
    // The unknown default 99 falls back to the first listed item, 6, under which the split name is
    // stored.
    EXPECT_EQ(d.ClassificationItemNumber, 6);

    frmNewClassificationSubItem& again = run<frmNewClassificationSubItem>(
        [&](frmNewClassificationSubItem& d) {
            d.HasDefaultClassificationItemNumber = true;
            d.DefaultClassificationItemNumber = 6;
            d.DefaultName = gReservedSplit;
        },
        [](frmNewClassificationSubItem& d) { ok(d.cmdOK); });
    // The same split name under item 6 now clashes, and the message names 爸爸.
    EXPECT_TRUE(again.Cancel);
    EXPECT_EQ(lastMessage(), QStringLiteral("分类项目“爸爸”已有一名为“") + gReservedSplit +
                                 QStringLiteral("”的子项目。请选择另外的分类项目或输入其他的子项目名称。"));

    // Sub-items are deleted before items. With no items left, the sub-item dialog ends cancelled
    // at once.
    exec(QStringLiteral("DELETE FROM ClassificationSubItem"));
    exec(QStringLiteral("DELETE FROM ClassificationItem"));
    reopen();
    frmNewClassificationSubItem& none = run<frmNewClassificationSubItem>(
        [](frmNewClassificationSubItem&) {}, nullptr);
    EXPECT_TRUE(none.Cancel);
}

TEST_F(NewRecordDialogsTest, TheChoosersSetTheOptionAskedForAndReportTheChoice) {
    // Both defaults are tried. Each selects one option and clears the other, and Next reports the
    // default unchanged.
    for (const bool first : {true, false}) {
        frmNewCategoryOrSubCategory& c = run<frmNewCategoryOrSubCategory>(
            [&](frmNewCategoryOrSubCategory& d) { d.DefaultNewCategory = first; },
            [&](frmNewCategoryOrSubCategory& d) {
                EXPECT_EQ(d.optNewCategory->Value(), first);
                picture(d, QStringLiteral("new-category-or-subcategory.png"));
                EXPECT_EQ(d.optNewSubCategory->Value(), !first);
                ok(d.cmdNext);
            });
        EXPECT_FALSE(c.Cancel);
        EXPECT_EQ(c.NewCategory, first);
    }
    frmNewClassificationItemOrSubItem& c = run<frmNewClassificationItemOrSubItem>(
        [](frmNewClassificationItemOrSubItem& d) { d.DefaultNewClassificationItem = true; },
        [](frmNewClassificationItemOrSubItem& d) {
            d.optNewClassificationSubItem->setValue(true);
            // Escape cancels even after the sub-item option was chosen, so the choice is not
            // reported.
            escape(d.cmdNext);
        });
    EXPECT_TRUE(c.Cancel);
}

} // namespace
