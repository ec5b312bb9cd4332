// Categories and subcategories: reserved rows, names unique within their scope, the list
// prefix, deletion with everything that refers to them, and the default set of a new file.
#include "tests/zel/RecordsSupport.h"

using namespace recordstest;

namespace {

// Each test starts from a new file with Category and SubCategory open. Both recordsets are passed
// to every modify call.
class RecordsCategoryTest : public ZelNewFileTest {
protected:
    // Nothing is checked here. Callers use it only with free names, and it returns the number
    // written into n.
    long newCategory(int32_t type, const QString& name)
    {
        rt::Variant n = rt::Variant::empty();
        zel().ModifyCategoryTableRecord(zelMTRTNew, db, categories, n, zelCANone, type, rt::Variant(name));
        return n.toLong();
    }
    long newSubCategory(long category, const QString& name)
    {
        rt::Variant n = rt::Variant::empty();
        zel().ModifySubCategoryTableRecord(zelMTRTNew, db, subCategories, n, rt::Variant(category),
                                           rt::Variant(name));
        return n.toLong();
    }
    long category(int32_t kind, const rt::Variant& number, int32_t attr, int32_t type,
                  const rt::Variant& name, const rt::Variant& comment = M)
    {
        // The number is copied so callers can pass a temporary. A number written back by New is
        // not returned.
        rt::Variant n = number;
        return errorOf([&] {
            EXPECT_TRUE(zel().ModifyCategoryTableRecord(kind, db, categories, n, attr, type, name, comment));
        });
    }
    long subCategory(int32_t kind, const rt::Variant& number, const rt::Variant& parent,
                     const rt::Variant& name, const rt::Variant& comment = M)
    {
        rt::Variant n = number;
        return errorOf([&] {
            EXPECT_TRUE(zel().ModifySubCategoryTableRecord(kind, db, subCategories, n, parent, name, comment));
        });
    }
    void SetUp() override
    {
        ZelNewFileTest::SetUp();
        categories = table(db, QStringLiteral("Category"));
        subCategories = table(db, QStringLiteral("SubCategory"));
    }
    void TearDown() override
    {
        categories.reset();
        subCategories.reset();
        ZelNewFileTest::TearDown();
    }
    dao::RecordsetPtr categories;
    dao::RecordsetPtr subCategories;
};

TEST_F(RecordsCategoryTest, NewCategoryRules)
{
    const auto before = contents(db);
    struct Case {
        int32_t attr, type;
        rt::Variant name;
        long error;
    };
    // The reserved prefix is two spaces and a hyphen at the start of the name. At 320, " -工资" with
    // one space and "工资  -" with the prefix at the end are accepted. "转自被删帐户" already exists as an
    // income category, so it is in use rather than reserved. "分解" is reserved.
    const Case refused[] = {
        {zelCANone, zelCTNone, rt::Variant("工资"), zelENInvalidPara},  // New needs a type
        {zelCANone, zelCTReserved, rt::Variant("工资"), zelENInvalidPara},
        {1, zelCTIncome, rt::Variant("工资"), zelENInvalidPara},  // only the attribute 0
        {zelCANone, zelCTIncome, rt::Variant("  -工资"), zelENPrefixIsReserved},
        {zelCANone, zelCTIncome, rt::Variant("转自被删帐户"), zelENNameIsBeingUsed},
        {zelCANone, zelCTExpense, rt::Variant("分解"), zelENNameIsReserved},
        {zelCANone, zelCTIncome, rt::Variant("十七个汉字的类别名称超过了字段长度"), zelENDataIsTooBig},
    };
    for (const Case& c : refused)
        EXPECT_EQ(category(zelMTRTNew, rt::Variant::empty(), c.attr, c.type, c.name), c.error)
            << c.name.toString().toStdString();
    // None of the seven refusals wrote anything.
    EXPECT_EQ(contents(db), before);

    // The deleted-account names are no reserved names: the other type may take them.
    EXPECT_EQ(category(zelMTRTNew, rt::Variant::empty(), zelCACommon, zelCTExpense, rt::Variant("转自被删帐户")), 0);
    // A single space is accepted as a name.
    for (const char* name : {" -工资", "工资  -", " "})
        EXPECT_EQ(category(zelMTRTNew, rt::Variant::empty(), zelCANone, zelCTIncome, rt::Variant(name)), 0) << name;
    // The same name in the other type is allowed, a second of one type is not.
    EXPECT_EQ(category(zelMTRTNew, rt::Variant::empty(), zelCANone, zelCTExpense, rt::Variant("工资  -")), 0);
    EXPECT_EQ(category(zelMTRTNew, rt::Variant::empty(), zelCANone, zelCTIncome, rt::Variant("工资  -")),
              zelENNameIsBeingUsed);
    // A New stores attribute 0 and no comment.
    const long n = newCategory(zelCTIncome, QStringLiteral("新类别"));
    EXPECT_EQ(valueOf(db, "Category", "CategoryNumber", n, "CategoryAttr").toLong(), 0);
    EXPECT_TRUE(valueOf(db, "Category", "CategoryNumber", n, "Comment").isNull());
}

TEST_F(RecordsCategoryTest, ReservedRowsAreNeitherChangedNorDeleted)
{
    const auto before = contents(db);
    // The eleven numbers from -32768 to -32758 are tested, each with four kinds. Even a change to
    // the comment alone is refused.
    for (long reserved = -32768; reserved <= -32758; ++reserved)
        for (int32_t kind : std::initializer_list<int32_t>{zelMTRTEdit, zelMTRTDel, zelMTRTIfCanEdit, zelMTRTIfCanDel}) {
            EXPECT_EQ(category(kind, rt::Variant(reserved), zelCANone, zelCTNone, M, rt::Variant("x")),
                      zelENRecordIsReserved);
            // A subcategory cannot be added under any of these rows either.
            EXPECT_EQ(subCategory(zelMTRTNew, rt::Variant::empty(), rt::Variant(reserved), rt::Variant("子")),
                      zelENRecordIsReserved);
        }
    EXPECT_EQ(contents(db), before);
}

TEST_F(RecordsCategoryTest, EditRenamesRetypesAndComments)
{
    const long salary = newCategory(zelCTIncome, QStringLiteral("abc"));
    const long other = newCategory(zelCTIncome, QStringLiteral("其他"));
    newCategory(zelCTExpense, QStringLiteral("其他"));
    // A rename that only changes letter case is the row's own name, not another's.
    EXPECT_EQ(category(zelMTRTEdit, rt::Variant(salary), zelCANone, zelCTNone, rt::Variant("ABC")), 0);
    EXPECT_EQ(valueOf(db, "Category", "CategoryNumber", salary, "CategoryName").toString(), "ABC");
    EXPECT_EQ(category(zelMTRTEdit, rt::Variant(salary), zelCANone, zelCTNone, rt::Variant("其他")),
              zelENNameIsBeingUsed);
    // To expense with its name: the expense category of that name is found.
    EXPECT_EQ(category(zelMTRTEdit, rt::Variant(other), zelCANone, zelCTExpense, rt::Variant("其他")),
              zelENNameIsBeingUsed);
    // The type alone: no test of its own, the unique index refuses the row.
    EXPECT_EQ(category(zelMTRTEdit, rt::Variant(other), zelCANone, zelCTExpense, M),
              dao::err::DuplicateKey);
    // A failure at the last argument leaves the earlier ones unwritten.
    const auto before = contents(db);
    EXPECT_EQ(category(zelMTRTEdit, rt::Variant(salary), zelCANone, zelCTExpense, rt::Variant("新名"),
                       rt::Variant::array(1, 2)),
              zelENInvalidPara);
    EXPECT_EQ(category(zelMTRTEdit, rt::Variant(salary), zelCANone, zelCTReserved, M), zelENInvalidPara);
    EXPECT_EQ(category(zelMTRTEdit, rt::Variant(salary), 3, zelCTNone, M), zelENInvalidPara);
    // The three refusals at 362, 365 and 366 wrote nothing: zelCTReserved is refused as a target
    // type, and attribute 3 is refused as well.
    EXPECT_EQ(contents(db), before);
    // After zelCACommon and a comment are set, Null clears the comment again. The name passed as M
    // stays "ABC".
    EXPECT_EQ(category(zelMTRTEdit, rt::Variant(salary), zelCACommon, zelCTNone, M, rt::Variant("说明")), 0);
    EXPECT_EQ(category(zelMTRTEdit, rt::Variant(salary), zelCANone, zelCTNone, M, Null), 0);
    EXPECT_TRUE(valueOf(db, "Category", "CategoryNumber", salary, "Comment").isNull());
    EXPECT_EQ(valueOf(db, "Category", "CategoryNumber", salary, "CategoryName").toString(), "ABC");
}

TEST_F(RecordsCategoryTest, SubCategoryRules)
{
    const long food = newCategory(zelCTExpense, QStringLiteral("餐饮"));
    const long travel = newCategory(zelCTExpense, QStringLiteral("交通"));
    const long lunch = newSubCategory(food, QStringLiteral("午餐"));
    // The same name under another category gets its own nonzero number.
    EXPECT_EQ(newSubCategory(travel, QStringLiteral("午餐")) != 0, true);  // same name, other category
    const auto before = contents(db);
    EXPECT_EQ(subCategory(zelMTRTNew, rt::Variant::empty(), rt::Variant(food), rt::Variant("午餐")),
              zelENNameIsBeingUsed);
    // A New without a parent or without a name is refused as wanting a parameter.
    EXPECT_EQ(subCategory(zelMTRTNew, rt::Variant::empty(), M, rt::Variant("晚餐")), zelENWantingPara);
    EXPECT_EQ(subCategory(zelMTRTNew, rt::Variant::empty(), rt::Variant(food), M), zelENWantingPara);
    EXPECT_EQ(subCategory(zelMTRTNew, rt::Variant::empty(), rt::Variant(12345), rt::Variant("晚餐")),
              zelENInvalidPara);  // no such category
    // Moving a subcategory under reserved category -32760 is refused.
    EXPECT_EQ(subCategory(zelMTRTEdit, rt::Variant(lunch), rt::Variant(-32760), M), zelENRecordIsReserved);
    // Moving without a name runs no test of its own: the unique index refuses it.
    EXPECT_EQ(subCategory(zelMTRTEdit, rt::Variant(lunch), rt::Variant(travel), M), dao::err::DuplicateKey);
    EXPECT_EQ(contents(db), before);
    // Prefix and reserved names do not apply to subcategories; case-only renames are allowed.
    EXPECT_EQ(subCategory(zelMTRTNew, rt::Variant::empty(), rt::Variant(food), rt::Variant("  -分解")), 0);
    // Renaming a subcategory to its own name is accepted.
    EXPECT_EQ(subCategory(zelMTRTEdit, rt::Variant(lunch), M, rt::Variant("午餐")), 0);
    // A move that comes with a new name succeeds and changes CategoryNumber to travel.
    EXPECT_EQ(subCategory(zelMTRTEdit, rt::Variant(lunch), rt::Variant(travel), rt::Variant("商务午餐")), 0);
    EXPECT_EQ(valueOf(db, "SubCategory", "SubCategoryNumber", lunch, "CategoryNumber").toLong(), travel);
}

// Transactions, budget rows and favourites that name a category or its subcategories.
void addReferences(const dao::DatabasePtr& db, long category, long sub, long otherCategory)
{
    // Account 1 is the account that every transaction row below names.
    exec(db, "INSERT INTO Payee (PayeeNumber,PayeeName) VALUES (1,'p')");
    exec(db, "INSERT INTO Account (AccountNumber,AccountType,AccountName,OpeningBalance,Balance) "
             "VALUES (1,0,'a',0,0)");
    const QString tr = QStringLiteral(
        "INSERT INTO TransactionRecord (TransactionType,AccountNumber,TransactionRecordType,"
        "TransactionDate,TransactionNumber,CategoryNumber,SubCategoryNumber,TransactionFlagType,"
        "Quantity,Price,Total) VALUES (11,1,%1,#1/5/2002#,'',%2,%3,0,0,0,10)");
    // There are three transactions. The first carries both the category and its subcategory, and
    // the second (record type 2) carries the category without a subcategory. The third carries
    // another category together with this category's subcategory.
    exec(db, tr.arg(0).arg(category).arg(sub));
    exec(db, tr.arg(2).arg(category).arg("NULL"));      // a scheduled one
    exec(db, tr.arg(0).arg(otherCategory).arg(sub));    // filed under another category
    // One budget row for the category and one for the subcategory.
    exec(db, QStringLiteral("INSERT INTO CategoryBudgetInfo VALUES (0,%1,1,1,1,1,1,1,1,1,1,1,1,1)").arg(category));
    exec(db, QStringLiteral("INSERT INTO SubCategoryBudgetInfo VALUES (0,%1,1,1,1,1,1,1,1,1,1,1,1,1)").arg(sub));
    const QString fav = QStringLiteral(
        "INSERT INTO ChartReportSubType VALUES (%1,29,%2,'%3',0,1,True,'t',0,1,NULL,NULL,%4,%5,NULL)");
    // Three favourites: fav1 names the category, fav2 the subcategory, and fav3 the other
    // category.
    exec(db, fav.arg(100).arg(4).arg("fav1").arg(category).arg(0));
    exec(db, fav.arg(101).arg(4).arg("fav2").arg(0).arg(sub));
    exec(db, fav.arg(102).arg(4).arg("fav3").arg(otherCategory).arg(0));
}

TEST_F(RecordsCategoryTest, DeleteTakesSubCategoriesBudgetsAndFavouritesAndKeepsTransactions)
{
    const long food = newCategory(zelCTExpense, QStringLiteral("餐饮"));
    const long lunch = newSubCategory(food, QStringLiteral("午餐"));
    const long travel = newCategory(zelCTExpense, QStringLiteral("交通"));
    addReferences(db, food, lunch, travel);
    // The query kind returns 0 and leaves the row where it was.
    EXPECT_EQ(category(zelMTRTIfCanDel, rt::Variant(food), zelCANone, zelCTNone, M), 0);
    EXPECT_EQ(count(db, "Category WHERE CategoryNumber=" + QString::number(food)), 1);

    // The delete takes the subcategory and both budget rows, but all three transactions stay. The
    // two that named food lose both category and subcategory, while the third keeps travel and
    // loses only food's subcategory. Only fav3 remains.
    EXPECT_EQ(category(zelMTRTDel, rt::Variant(food), zelCANone, zelCTNone, M), 0);
    EXPECT_EQ(count(db, "Category WHERE CategoryNumber=" + QString::number(food)), 0);
    EXPECT_EQ(count(db, "SubCategory"), 0);
    EXPECT_EQ(count(db, "CategoryBudgetInfo"), 0);
    EXPECT_EQ(count(db, "SubCategoryBudgetInfo"), 0);
    EXPECT_EQ(count(db, "TransactionRecord"), 3);
    EXPECT_EQ(count(db, "TransactionRecord WHERE CategoryNumber IS NULL AND SubCategoryNumber IS NULL"), 2);
    EXPECT_EQ(count(db, "TransactionRecord WHERE CategoryNumber=" + QString::number(travel) +
                            " AND SubCategoryNumber IS NULL"), 1);
    EXPECT_EQ(count(db, "ChartReportSubType WHERE ChartReportType=4"), 1);  // the other category's
}

TEST_F(RecordsCategoryTest, DeletingASubCategoryKeepsItsTransactionsInTheirCategory)
{
    const long food = newCategory(zelCTExpense, QStringLiteral("餐饮"));
    const long lunch = newSubCategory(food, QStringLiteral("午餐"));
    const long travel = newCategory(zelCTExpense, QStringLiteral("交通"));
    addReferences(db, food, lunch, travel);
    // Deleting the subcategory removes its budget row and fav2, and keeps the category budget,
    // fav1 and fav3, giving 2 favourites. All three transactions lose the subcategory, and the two
    // under food keep their category.
    EXPECT_EQ(subCategory(zelMTRTIfCanDel, rt::Variant(lunch), M, M), 0);
    EXPECT_EQ(subCategory(zelMTRTDel, rt::Variant(lunch), M, M), 0);
    EXPECT_EQ(count(db, "SubCategory"), 0);
    EXPECT_EQ(count(db, "SubCategoryBudgetInfo"), 0);
    EXPECT_EQ(count(db, "CategoryBudgetInfo"), 1);
    EXPECT_EQ(count(db, "TransactionRecord WHERE SubCategoryNumber IS NULL"), 3);
    EXPECT_EQ(count(db, "TransactionRecord WHERE CategoryNumber=" + QString::number(food)), 2);
    EXPECT_EQ(count(db, "ChartReportSubType WHERE ChartReportType=4"), 2);
}

TEST_F(RecordsCategoryTest, ADeleteThatCannotRemoveTheRowChangesNothing)
{
    const long food = newCategory(zelCTExpense, QStringLiteral("餐饮"));
    // A reference that no statement of the deletion clears keeps the row: the transactions
    // must keep their category too, and the caller must not hear of success.
    const long lunch = newSubCategory(food, QStringLiteral("午餐"));
    // Passing food as the other category makes every reference name food.
    addReferences(db, food, lunch, food);
    // Extra refers to Category through a constraint that the deletion does not clear. The delete
    // therefore fails with RelatedRecordsExist, and all its earlier steps are undone as well.
    exec(db, "CREATE TABLE Extra (CategoryNumber SHORT NOT NULL CONSTRAINT Extra_CategoryNumberIndex REFERENCES Category)");
    exec(db, QStringLiteral("INSERT INTO Extra VALUES (%1)").arg(food));
    const auto before = contents(db);
    EXPECT_EQ(category(zelMTRTDel, rt::Variant(food), zelCANone, zelCTNone, M), dao::err::RelatedRecordsExist);
    EXPECT_EQ(contents(db), before);
}

TEST_F(ZelNewFileWithDefaultCategoriesTest, RecordsDefaultCategoriesOfANewFile)
{
    // 10 + 19 = 29 categories, numbered from -32757 to -32729 inclusive, which is 29 numbers. The
    // 73 subcategories run from -32768 to -32696, which is also 73 numbers.
    EXPECT_EQ(count(db, "Category WHERE CategoryAttr=0 AND CategoryType=0"), 10);
    EXPECT_EQ(count(db, "Category WHERE CategoryAttr=0 AND CategoryType=1"), 19);
    EXPECT_EQ(count(db, "SubCategory"), 73);
    EXPECT_EQ(count(db, "Category WHERE CategoryAttr=0 AND Comment IS NOT NULL"), 0);
    EXPECT_EQ(count(db, "SubCategory WHERE Comment IS NOT NULL"), 0);
    auto first = db->OpenRecordset(
        "SELECT MIN(CategoryNumber) AS A, MAX(CategoryNumber) AS B FROM Category WHERE CategoryAttr=0",
        dao::dbOpenSnapshot);
    EXPECT_EQ(first->Fields("A").toLong(), -32757);
    EXPECT_EQ(first->Fields("B").toLong(), -32729);
    first->Close();
    EXPECT_EQ(valueOf(db, "Category", "CategoryNumber", -32757, "CategoryName").toString(), "工资收入");
    EXPECT_EQ(valueOf(db, "Category", "CategoryNumber", -32729, "CategoryName").toString(), "其他支出");
    EXPECT_EQ(valueOf(db, "SubCategory", "SubCategoryNumber", -32768, "SubCategoryName").toString(), "基本工资");
    EXPECT_EQ(valueOf(db, "SubCategory", "SubCategoryNumber", -32696, "SubCategoryName").toString(), "其他纳税支出");
    // The three names that occur twice stand under the categories they belong to.
    const std::pair<const char*, const char*> twice[] = {
        {"利息", "银行收入"}, {"利息", "投资收入"}, {"生活费", "居家生活支出"},
        {"生活费", "教育支出"}, {"维修费", "汽车支出"}, {"维修费", "房屋支出"}};
    // Each pair must match exactly one row, so each duplicated name appears once under each of its
    // two parents.
    for (const auto& [sub, parent] : twice)
        EXPECT_EQ(count(db, QStringLiteral("SubCategory WHERE SubCategoryName='%1' AND CategoryNumber="
                                           "(SELECT CategoryNumber FROM Category WHERE CategoryName='%2')")
                                .arg(QString::fromUtf8(sub), QString::fromUtf8(parent))),
                  1)
            << sub << " " << parent;
}

TEST_F(ZelNewFileTest, RecordsNoDefaultCategoriesWhenNotAsked)
{
    // Eleven rows, which matches the eleven reserved numbers the category tests refuse to change.
    EXPECT_EQ(count(db, "Category"), 11);
    EXPECT_EQ(count(db, "SubCategory"), 0);
}

} // namespace
