// What every six-kind record operation shares: the kinds it accepts, the objects and the record
// number it requires, the check-only answers, and a failure that leaves the file as it was.
#include "tests/zel/RecordsSupport.h"

using namespace recordstest;

namespace {

// One operation, called with a kind, its own recordset, its number argument and a name (the
// name argument is left out when `name` is missing). The parent rows New needs are given.
struct Operation {
    // The table name is used to find parent rows in SetUp and is passed to table() to open the
    // recordset for each call.
    const char* table;
    std::function<bool(clsZel&, int32_t, const dao::DatabasePtr&, dao::RecordsetPtr&, rt::Variant&,
                       const rt::Variant& name)>
        call;
};

// There are eleven entries, one per master table. Each lambda fills in the extra arguments its
// method needs, so every test can drive all eleven through the same signature.
const Operation kOperations[] = {
    {"Account", [](clsZel& z, int32_t k, const auto& db, auto& rs, auto& n, const auto& name) {
         return z.ModifyAccountTableRecord(k, db, rs, n, zelATCash, name);
     }},
    {"AccountItemType", [](clsZel& z, int32_t k, const auto& db, auto& rs, auto& n, const auto& name) {
         return z.ModifyAccountItemTypeTableRecord(k, db, rs, n, zelAITANone, zelBATInvestment, name);
     }},
    {"PriceType", [](clsZel& z, int32_t k, const auto& db, auto& rs, auto& n, const auto& name) {
         return z.ModifyPriceTypeTableRecord(k, db, rs, n, zelPTANone, zelBATInvestment, name);
     }},
    {"AccountItem", [](clsZel& z, int32_t k, const auto& db, auto& rs, auto& n, const auto& name) {
         // Item type 0 is a row a new file already has, so SetUp adds no parent for it.
         return z.ModifyAccountItemTableRecord(k, db, rs, n, rt::Variant(0), name);
     }},
    {"TransactionNumberType",
     [](clsZel& z, int32_t k, const auto& db, auto& rs, auto& n, const auto& name) {
         // The number text must be unique too: the name serves as both.
         return z.ModifyTransactionNumberTypeTableRecord(k, db, rs, n, zelTNTANone, name, name);
     }},
    {"Payee", [](clsZel& z, int32_t k, const auto& db, auto& rs, auto& n, const auto& name) {
         return z.ModifyPayeeTableRecord(k, db, rs, n, name);
     }},
    {"Category", [](clsZel& z, int32_t k, const auto& db, auto& rs, auto& n, const auto& name) {
         return z.ModifyCategoryTableRecord(k, db, rs, n, zelCANone, zelCTExpense, name);
     }},
    {"SubCategory", [](clsZel& z, int32_t k, const auto& db, auto& rs, auto& n, const auto& name) {
         // The first Category New in a new file gets -32757, which is the number GetNewNumber
         // reports for Category. The row SetUp adds is therefore the one this parent number names.
         return z.ModifySubCategoryTableRecord(k, db, rs, n, rt::Variant(-32757), name);
     }},
    {"Classification", [](clsZel& z, int32_t k, const auto& db, auto& rs, auto& n, const auto& name) {
         return z.ModifyClassificationTableRecord(k, db, rs, n, name);
     }},
    {"ClassificationItem",
     [](clsZel& z, int32_t k, const auto& db, auto& rs, auto& n, const auto& name) {
         // Classification's free number on an empty table is 0, so SetUp's Classification New
         // produces this parent.
         return z.ModifyClassificationItemTableRecord(k, db, rs, n, rt::Variant(0), name);
     }},
    {"ClassificationSubItem",
     [](clsZel& z, int32_t k, const auto& db, auto& rs, auto& n, const auto& name) {
         return z.ModifyClassificationSubItemTableRecord(k, db, rs, n, rt::Variant(-32768), name);
     }},
};

// A new file with one row in each table that the operations above need as parents: category
// -32757, classification 0, classification item -32768.
class RecordsFrameTest : public ZelNewFileTest {
protected:
    // Parents are created in the order Category, Classification, ClassificationItem. The
    // ClassificationItem New refers to classification 0, so that row must already exist when the
    // item is made.
    void SetUp() override
    {
        ZelNewFileTest::SetUp();
        for (const char* parent : {"Category", "Classification", "ClassificationItem"})
            for (const Operation& op : kOperations)
                if (QLatin1String(op.table) == QLatin1String(parent)) {
                    auto rs = table(db, QLatin1String(op.table));
                    // An Empty number asks New to write back the number it assigned. A Missing
                    // number does not.
                    rt::Variant n = rt::Variant::empty();
                    // An ASSERT in SetUp stops the fixture at the first parent that cannot be
                    // created.
                    ASSERT_TRUE(op.call(zel(), zelMTRTNew, db, rs, n, rt::Variant("上级")));
                }
    }
    // Returns the error number the call raises, or 0. The default name M leaves the name out, an
    // empty `base` means the fixture's db, and `withRecordset` false passes a null recordset.
    long run(const Operation& op, int32_t kind, rt::Variant& number, const rt::Variant& name = M,
             dao::DatabasePtr base = {}, bool withRecordset = true)
    {
        auto rs = withRecordset ? table(db, QLatin1String(op.table)) : dao::RecordsetPtr();
        // The boolean result is dropped, so only a raised error counts.
        return errorOf([&] { op.call(zel(), kind, base ? base : db, rs, number, name); });
    }
};

TEST_F(RecordsFrameTest, RefusesUnknownKindsAndMissingObjectsBeforeAnythingElse)
{
    for (const Operation& op : kOperations) {
        SCOPED_TRACE(op.table);
        // Each of these kinds is refused with InvalidPara even with a usable number and name, so
        // the kind check does not depend on the other arguments. The list includes IfCanModify.
        for (int32_t kind : {0, 3, 5, int(zelMTRTIfCanModify), 11, 13, -1}) {
            rt::Variant n(1);
            EXPECT_EQ(run(op, kind, n, rt::Variant("x")), zelENInvalidPara) << kind;
        }
        // Both the null database and the null recordset are tried with New, the one kind that
        // needs no existing row.
        rt::Variant n = rt::Variant::empty();
        auto rs = table(db, QLatin1String(op.table));
        EXPECT_EQ(errorOf([&] { op.call(zel(), zelMTRTNew, nullptr, rs, n, rt::Variant("x")); }),
                  zelENInvalidPara);
        EXPECT_EQ(run(op, zelMTRTNew, n, rt::Variant("x"), {}, false), zelENInvalidPara);
    }
}

TEST_F(RecordsFrameTest, FindingTheRowNeedsAnExistingNumber)
{
    for (const Operation& op : kOperations) {
        SCOPED_TRACE(op.table);
        // These four kinds act on an existing row, so each needs a number that names one.
        for (int32_t kind : std::initializer_list<int32_t>{zelMTRTEdit, zelMTRTDel, zelMTRTIfCanEdit, zelMTRTIfCanDel}) {
            rt::Variant missing = M;
            // A Missing number is reported as WantingPara, which is separate from the InvalidPara
            // that a present but unusable number gets.
            EXPECT_EQ(run(op, kind, missing), zelENWantingPara) << kind;
            // Null, non-numeric text and a number with no row are each refused as InvalidPara.
            for (const rt::Variant& bad : {Null, rt::Variant("abc"), rt::Variant(200)}) {
                rt::Variant n = bad;
                EXPECT_EQ(run(op, kind, n), zelENInvalidPara) << kind << " " << bad.toString().toStdString();
            }
        }
    }
}

TEST_F(RecordsFrameTest, IfCanNewAnswersWithoutArgumentsAndWritesNothing)
{
    const auto before = contents(db);
    for (const Operation& op : kOperations) {
        SCOPED_TRACE(op.table);
        // The number holds text, so any write by IfCanNew would show.
        rt::Variant n("untouched");
        auto rs = table(db, QLatin1String(op.table));
        // IfCanNew is given a Missing name and still answers true.
        EXPECT_TRUE(op.call(zel(), zelMTRTIfCanNew, db, rs, n, M));
        EXPECT_EQ(n.toString(), QStringLiteral("untouched"));
        // A transaction level of 0 means the check left no transaction open.
        EXPECT_EQ(dao::DBEngine::Workspaces(0).TransactionLevel(), 0);
    }
    // A single comparison after all eleven operations shows that none of them wrote anything.
    EXPECT_EQ(contents(db), before);
}

TEST_F(RecordsFrameTest, NewNeedsItsNameAndRefusesAnEmptyOneOrOneTooLong)
{
    const auto before = contents(db);
    for (const Operation& op : kOperations) {
        SCOPED_TRACE(op.table);
        rt::Variant n = rt::Variant::empty();
        // Four failures come in order. A Missing name gives WantingPara, Null gives InvalidPara,
        // empty text gives NameCannotBeEmpty, and 33 letters give DataIsTooBig.
        EXPECT_EQ(run(op, zelMTRTNew, n, M), zelENWantingPara);
        EXPECT_EQ(run(op, zelMTRTNew, n, Null), zelENInvalidPara);
        EXPECT_EQ(run(op, zelMTRTNew, n, rt::Variant("")), zelENNameCannotBeEmpty);
        // 33 letters exceed every name column (16 or 32 bytes).
        EXPECT_EQ(run(op, zelMTRTNew, n, rt::Variant(QString(33, QLatin1Char('a')))),
                  zelENDataIsTooBig);
        // The number, passed Empty, stays Empty through all four refusals.
        EXPECT_TRUE(n.isEmpty()) << "a failed New reports no number";
        EXPECT_EQ(dao::DBEngine::Workspaces(0).TransactionLevel(), 0);
    }
    EXPECT_EQ(contents(db), before);
}

TEST_F(RecordsFrameTest, NewReportsItsNumberOnlyWhenAskedAndEditWithNothingKeepsTheRow)
{
    for (const Operation& op : kOperations) {
        SCOPED_TRACE(op.table);
        // The row count is taken before the first New so the test can check that exactly one row
        // was added.
        const long rows = count(db, QLatin1String(op.table));
        rt::Variant notAsked = M;
        auto rs = table(db, QLatin1String(op.table));
        // A single space is accepted as a name, although empty text is refused.
        EXPECT_TRUE(op.call(zel(), zelMTRTNew, db, rs, notAsked, rt::Variant(" ")));  // a blank
        // A Missing number stays Missing after the New succeeds. The assigned number is written
        // back only when Empty is passed.
        EXPECT_TRUE(notAsked.isMissing());
        EXPECT_EQ(count(db, QLatin1String(op.table)), rows + 1);

        rt::Variant asked = rt::Variant::empty();
        // The second New uses another name, since several tables refuse a repeated name.
        EXPECT_TRUE(op.call(zel(), zelMTRTNew, db, rs, asked, rt::Variant("第二")));
        EXPECT_EQ(asked.vartype(), rt::VarType::Long);

        const auto before = contents(db);
        // An Edit with every field Missing succeeds and leaves the file unchanged. IfCanEdit on
        // the same row also answers true.
        EXPECT_TRUE(op.call(zel(), zelMTRTEdit, db, rs, asked, M));
        EXPECT_TRUE(op.call(zel(), zelMTRTIfCanEdit, db, rs, asked, M));
        EXPECT_EQ(contents(db), before);
    }
}

// Classification numbers run from 0 to 255, so 256 rows fill the table.
TEST_F(ZelNewFileTest, RecordsFullEightBitTableRefusesNewAndIfCanNew)
{
    auto& ws = dao::DBEngine::Workspaces(0);
    // The 256 inserts run inside one transaction, which is committed before the checks.
    ws.BeginTrans();
    for (int n = 0; n <= 255; ++n)
        db->Execute(QStringLiteral("INSERT INTO Classification VALUES (?,?,NULL)"),
                    {rt::Variant(n), rt::Variant(QString::number(n))}, dao::dbFailOnError);
    ws.CommitTrans();
    auto rs = table(db, QStringLiteral("Classification"));
    rt::Variant n = rt::Variant::empty();
    // IfCanNew on the full table raises TableIsFull instead of answering false.
    EXPECT_EQ(errorOf([&] { zel().ModifyClassificationTableRecord(zelMTRTIfCanNew, db, rs, n); }),
              zelENTableIsFull);
    // The number comes first: a New without a name on a full table is refused as full.
    EXPECT_EQ(errorOf([&] { zel().ModifyClassificationTableRecord(zelMTRTNew, db, rs, n); }),
              zelENTableIsFull);
}

} // namespace
