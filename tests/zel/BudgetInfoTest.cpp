// Monthly budget amounts of categories and subcategories: a subset of months written with the
// others untouched, a refused call that changes nothing, exact currency values, and the keys.
#include <array>

#include "platform/runtime/testing/Printers.h"
#include "tests/zel/RecordsSupport.h"

using namespace recordstest;

namespace {

// The twelve month arguments, missing unless set.
using Months = std::array<rt::Variant, 12>;

Months none()
{
    Months m;
    m.fill(M);
    return m;
}

// One of the two operations with its table, key column and an existing key.
struct Target {
    const char* table;
    const char* keyField;
    const char* lookup;
};

const Target kTargets[] = {
    {"CategoryBudgetInfo", "CategoryNumber", "Category"},
    {"SubCategoryBudgetInfo", "SubCategoryNumber", "SubCategory"},
};

class BudgetInfoTest : public ZelNewFileWithDefaultCategoriesTest {
protected:
    // The error of one call (0 when it returned True).
    long write(const Target& t, const rt::Variant& budget, const rt::Variant& key, const Months& m,
               long mode = zelMTRTEdit, bool withRecordset = true)
    {
        dao::RecordsetPtr rec = withRecordset ? table(db, QLatin1String(t.table)) : nullptr;
        const bool sub = QLatin1String(t.lookup) == QLatin1String("SubCategory");
        return errorOf([&] {
            const bool ok =
                sub ? zel().ModifySubCategoryBudgetInfoTableRecord(mode, db, rec, budget, key, m[0], m[1],
                                                                   m[2], m[3], m[4], m[5], m[6], m[7],
                                                                   m[8], m[9], m[10], m[11])
                    : zel().ModifyCategoryBudgetInfoTableRecord(mode, db, rec, budget, key, m[0], m[1], m[2],
                                                                m[3], m[4], m[5], m[6], m[7], m[8], m[9],
                                                                m[10], m[11]);
            EXPECT_TRUE(ok);
        });
    }

    // An existing key of the target's look-up table: the largest, or the smallest.
    long someKey(const Target& t, const char* which = "MAX")
    {
        auto rs = db->OpenRecordset(QStringLiteral("SELECT %1(%2) FROM %3")
                                        .arg(QLatin1String(which), QLatin1String(t.keyField),
                                             QLatin1String(t.lookup)),
                                    dao::dbOpenSnapshot);
        const long n = rs->Fields(0).toLong();
        rs->Close();
        return n;
    }

    // The stored months of (budget 0, key) as raw ten-thousandths, "none" without a row.
    QString months(const Target& t, long key)
    {
        auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM %1 WHERE BudgetNumber=0 AND %2=%3")
                                        .arg(QLatin1String(t.table), QLatin1String(t.keyField))
                                        .arg(key),
                                    dao::dbOpenSnapshot);
        QStringList raw;
        for (int i = 2; !rs->EOF_() && i < 14; ++i)
            raw << QString::number(rs->Fields(i).toCurrency().raw());
        rs->Close();
        return raw.isEmpty() ? QStringLiteral("none") : raw.join(QLatin1Char(' '));
    }
};

TEST_F(BudgetInfoTest, WritesOnlyTheMonthsGiven)
{
    for (const Target& t : kTargets) {
        SCOPED_TRACE(t.table);
        const long key = someKey(t);
        Months m = none();
        m[2] = rt::Currency::fromRaw(1005000);  // 100.50 in March
        ASSERT_EQ(write(t, 0, key, m), 0);
        EXPECT_EQ(months(t, key), QStringLiteral("0 0 1005000 0 0 0 0 0 0 0 0 0"));

        m = none();
        m[0] = 12.5;
        m[2] = 0;
        m[3] = Null;  // Null leaves the month as it is, like a missing one
        m[11] = QStringLiteral("7");
        ASSERT_EQ(write(t, 0, key, m), 0);
        EXPECT_EQ(months(t, key), QStringLiteral("125000 0 0 0 0 0 0 0 0 0 0 70000"));

        ASSERT_EQ(write(t, 0, key, none()), 0) << "nothing given keeps the row";
        EXPECT_EQ(months(t, key), QStringLiteral("125000 0 0 0 0 0 0 0 0 0 0 70000"));

        const long other = someKey(t, "MIN");
        Months nulls;
        nulls.fill(Null);
        ASSERT_EQ(write(t, 0, other, nulls), 0) << "nothing given still creates the row";
        EXPECT_EQ(months(t, other), QStringLiteral("0 0 0 0 0 0 0 0 0 0 0 0"));
    }
}

TEST_F(BudgetInfoTest, StoresExactCurrencyValues)
{
    const Target& t = kTargets[0];
    const long key = someKey(t);
    Months m = none();
    m[0] = rt::Currency::max();
    m[1] = rt::Currency::fromRaw(1);
    m[2] = 1.23456;                         // more than four places: rounded to four
    m[3] = QStringLiteral("1234567.8901");  // numeric text
    m[4] = 0.1 + 0.2;                       // a double that is not exactly 0.3
    ASSERT_EQ(write(t, 0, key, m), 0);
    EXPECT_EQ(months(t, key),
              QStringLiteral("9223372036854775807 1 12346 12345678901 3000 0 0 0 0 0 0 0"));
}

TEST_F(BudgetInfoTest, ARefusedCallChangesNothing)
{
    for (const Target& t : kTargets) {
        SCOPED_TRACE(t.table);
        const long key = someKey(t);
        Months valid = none();
        for (int i = 0; i < 6; ++i)
            valid[i] = 10 + i;
        struct Case {
            int month;
            rt::Variant amount;
        };
        const Case cases[] = {{6, -0.01}, {6, QStringLiteral("十元")}, {11, -0.0001}};
        for (int pass = 0; pass < 2; ++pass) {  // a new row, then an existing one
            for (const Case& c : cases) {
                const auto before = contents(db);
                Months m = valid;
                m[c.month] = c.amount;
                EXPECT_EQ(write(t, 0, key, m), zelENInvalidPara) << "month " << c.month + 1;
                EXPECT_EQ(contents(db), before) << "month " << c.month + 1;
            }
            Months first = none();
            first[7] = 99;
            ASSERT_EQ(write(t, 0, key, first), 0);
        }
        EXPECT_EQ(months(t, key), QStringLiteral("0 0 0 0 0 0 0 990000 0 0 0 0"));
    }
}

TEST_F(BudgetInfoTest, RefusesOtherModesAndKeysThatNameNoRow)
{
    const auto before = contents(db);
    for (const Target& t : kTargets) {
        SCOPED_TRACE(t.table);
        const long key = someKey(t);
        Months m = none();
        m[0] = 1;
        for (long mode : std::initializer_list<long>{zelMTRTNew, zelMTRTDel, zelMTRTIfCanModify, zelMTRTIfCanNew, zelMTRTIfCanEdit,
                          zelMTRTIfCanDel, 0L, 3L})
            EXPECT_EQ(write(t, 0, key, m, mode), zelENInvalidPara) << "mode " << mode;
        EXPECT_EQ(write(t, 0, key, m, zelMTRTEdit, false), zelENInvalidPara) << "no recordset";
        struct Keys {
            rt::Variant budget, key;
        };
        const Keys refused[] = {
            {1, key},               // no such budget
            {0, 32000},             // no such category or subcategory
            {0.5, key},             // fractional: not rounded onto budget 0
            {0, key + 0.25},        // fractional key
            {Null, key},
            {0, M},
            {QStringLiteral("零"), key},
        };
        for (const Keys& k : refused)
            EXPECT_EQ(write(t, k.budget, k.key, m), zelENInvalidPara)
                << text(k.budget).toStdString() << " " << text(k.key).toStdString();
    }
    EXPECT_EQ(contents(db), before);

    // Numeric text names the row; a reserved category is accepted like any other.
    const long reserved = [&] {
        auto rs = db->OpenRecordset(QStringLiteral("SELECT MIN(CategoryNumber) FROM Category WHERE CategoryAttr<>0"),
                                    dao::dbOpenSnapshot);
        const long n = rs->Fields(0).toLong();
        rs->Close();
        return n;
    }();
    Months m = none();
    m[0] = 1;
    EXPECT_EQ(write(kTargets[0], QStringLiteral("0"), QString::number(reserved), m), 0);
    EXPECT_EQ(months(kTargets[0], reserved), QStringLiteral("10000 0 0 0 0 0 0 0 0 0 0 0"));
}

TEST_F(BudgetInfoTest, EngineErrorsPassOnWithTheirOwnNumbers)
{
    // A recordset on another table: the engine refuses the write, nothing is stored.
    const auto before = contents(db);
    dao::RecordsetPtr wrong = table(db, QStringLiteral("Budget"));
    Months m = none();
    m[0] = 1;
    const long error = errorOf([&] {
        zel().ModifyCategoryBudgetInfoTableRecord(zelMTRTEdit, db, wrong, 0, someKey(kTargets[0]), m[0]);
    });
    EXPECT_NE(error, 0);
    EXPECT_NE(error, zelENInvalidPara);
    EXPECT_EQ(contents(db), before);

    // A key beyond the range of its column: the engine's overflow on the look-up.
    dao::RecordsetPtr rec = table(db, QStringLiteral("CategoryBudgetInfo"));
    EXPECT_EQ(errorOf([&] { zel().ModifyCategoryBudgetInfoTableRecord(zelMTRTEdit, db, rec, 0, 40000, m[0]); }),
              dao::err::NumericOverflow);
    EXPECT_EQ(contents(db), before);
}

} // namespace
