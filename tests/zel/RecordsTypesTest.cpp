// Account-item types with their lists, price types and transaction-number types: reserved rows,
// names unique within their scope, and deletion with what depends on them.
#include "tests/zel/RecordsSupport.h"

using namespace recordstest;

namespace {

// Builds a 1-based array, as an item-type list. No values gives an undimensioned array instead of
// a zero-length one.
rt::Variant list(std::initializer_list<int> values)
{
    if (values.size() == 0)
        return rt::Variant::undimensionedArray();
    rt::Variant a = rt::Variant::array(1, int(values.size()));
    int i = 1;
    for (int v : values)
        a.at(i++) = rt::Variant(v);
    return a;
}

class RecordsTypesTest : public ZelNewFileTest {
protected:
    // The lists are passed as the caller's own, which the operation extends (nothing when missing).
    long itemTypeWithLists(int32_t kind, rt::Variant& n, const rt::Variant& name, int32_t basic, rt::Variant& prices,
                           rt::Variant& transactions, int32_t attr = zelAITANone)
    {
        // The lists are passed by pointer, null when Missing, so the operation can extend the
        // caller's arrays in place.
        auto rs = table(db, "AccountItemType");
        return errorOf([&] {
            EXPECT_TRUE(zel().ModifyAccountItemTypeTableRecord(kind, db, rs, n, attr, basic, name, M,
                                                               prices.isMissing() ? nullptr : &prices,
                                                               transactions.isMissing() ? nullptr : &transactions));
        });
    }
    // The lists are taken by value so callers can pass temporaries. The copies are what the
    // operation extends.
    long itemType(int32_t kind, rt::Variant& n, const rt::Variant& name, int32_t basic = zelBATInvestment,
                  rt::Variant prices = M, rt::Variant transactions = M, int32_t attr = zelAITANone)
    {
        return itemTypeWithLists(kind, n, name, basic, prices, transactions, attr);
    }
    long priceType(int32_t kind, rt::Variant& n, const rt::Variant& name, int32_t basic = zelBATInvestment,
                   int32_t attr = zelPTANone, const rt::Variant& comment = M)
    {
        auto rs = table(db, "PriceType");
        return errorOf([&] {
            EXPECT_TRUE(zel().ModifyPriceTypeTableRecord(kind, db, rs, n, attr, basic, name, comment));
        });
    }
    long numberType(int32_t kind, rt::Variant& n, const rt::Variant& name, const rt::Variant& number,
                    int32_t attr = zelTNTANone)
    {
        auto rs = table(db, "TransactionNumberType");
        return errorOf([&] {
            EXPECT_TRUE(zel().ModifyTransactionNumberTypeTableRecord(kind, db, rs, n, attr, name, number));
        });
    }
    // Returns the values of `column` for one item type, sorted and joined with commas, for
    // comparing link rows.
    QString links(const char* tableName, long type, const char* column)
    {
        auto rs = db->OpenRecordset(QStringLiteral("SELECT %1 FROM %2 WHERE AccountItemTypeNumber=%3 ORDER BY %1")
                                        .arg(QLatin1String(column), QLatin1String(tableName)).arg(type),
                                    dao::dbOpenSnapshot);
        QStringList values;
        for (; !rs->EOF_(); rs->MoveNext())
            values << rs->Fields(0).toString();
        rs->Close();
        return values.join(QLatin1Char(','));
    }
};

TEST_F(RecordsTypesTest, ReservedRowsOfANewFileAreNeitherChangedNorDeleted)
{
    const auto before = contents(db);
    // For all four kinds, reserved rows are refused with RecordIsReserved. These are item types 0
    // and 9, price type 0, and number types 0, 1 and 2.
    for (int32_t kind : std::initializer_list<int32_t>{zelMTRTEdit, zelMTRTDel, zelMTRTIfCanEdit, zelMTRTIfCanDel}) {
        for (long n : {0L, 9L}) {
            rt::Variant number(n);
            EXPECT_EQ(itemType(kind, number, rt::Variant("新")), zelENRecordIsReserved);
        }
        rt::Variant system(0);
        EXPECT_EQ(priceType(kind, system, rt::Variant("新")), zelENRecordIsReserved);
        for (long n : {0L, 1L, 2L}) {
            rt::Variant number(n);
            EXPECT_EQ(numberType(kind, number, rt::Variant("新"), rt::Variant("9")), zelENRecordIsReserved);
        }
    }
    EXPECT_EQ(contents(db), before);
}

TEST_F(RecordsTypesTest, ItemTypeListsAlwaysHoldTheSystemPriceAndTheBasicTransactions)
{
    rt::Variant plain = rt::Variant::empty();
    ASSERT_EQ(itemType(zelMTRTNew, plain, rt::Variant("基金")), 0);
    // With item types up to 9 present in a new file, the first new one gets 10.
    EXPECT_EQ(plain.toLong(), 10);
    // Even without lists, the new type is linked to the system price 0 and to transaction types 2,
    // 3, 10, 11 and 12.
    EXPECT_EQ(links("AccountItemPriceType", 10, "PriceTypeNumber"), "0");
    EXPECT_EQ(links("AccountItemTransactionType", 10, "TransactionType"), "2,3,10,11,12");
    EXPECT_EQ(valueOf(db, "AccountItemType", "AccountItemTypeNumber", 10, "AccountItemTypeAttr").toLong(), 0);

    const auto before = contents(db);
    rt::Variant n = rt::Variant::empty();
    // The basic types None and Fund are both refused for a New.
    EXPECT_EQ(itemType(zelMTRTNew, n, rt::Variant("x"), zelBATNone), zelENInvalidPara);
    EXPECT_EQ(itemType(zelMTRTNew, n, rt::Variant("x"), zelBATFund), zelENInvalidPara);
    EXPECT_EQ(itemType(zelMTRTNew, n, M), zelENWantingPara);
    // A fresh file already has a type named "债券", so a New with that name clashes.
    EXPECT_EQ(itemType(zelMTRTNew, n, rt::Variant("债券")), zelENNameIsBeingUsed);
    // A nine-character name is too big, while the eight-character name used later is accepted.
    EXPECT_EQ(itemType(zelMTRTNew, n, rt::Variant("九个汉字的项目类型名")), zelENDataIsTooBig);
    // Attribute 1, a price type 7, a transaction type 13 and a scalar in place of an array are
    // each refused.
    EXPECT_EQ(itemType(zelMTRTNew, n, rt::Variant("x"), zelBATInvestment, M, M, 1), zelENInvalidPara);
    EXPECT_EQ(itemType(zelMTRTNew, n, rt::Variant("x"), zelBATInvestment, list({7})), zelENInvalidPara);
    EXPECT_EQ(itemType(zelMTRTNew, n, rt::Variant("x"), zelBATInvestment, M, list({13})), zelENInvalidPara);
    EXPECT_EQ(itemType(zelMTRTNew, n, rt::Variant("x"), zelBATInvestment, rt::Variant(3)), zelENInvalidPara);
    EXPECT_EQ(contents(db), before);

    rt::Variant own = rt::Variant::empty();
    // The caller's lists repeat 0 and 2 and add 4.
    rt::Variant prices = list({0, 0}), transactions = list({4, 2});
    ASSERT_EQ(itemTypeWithLists(zelMTRTNew, own, rt::Variant("八个汉字项目类型"), zelBATInvestment, prices, transactions), 0);
    // The stored links hold each value once, as "0" and "2,3,4,10,11,12".
    EXPECT_EQ(links("AccountItemPriceType", own.toLong(), "PriceTypeNumber"), "0");
    EXPECT_EQ(links("AccountItemTransactionType", own.toLong(), "TransactionType"), "2,3,4,10,11,12");
    // The caller's lists now begin with the fixed items, its own following in its order.
    const auto itemsOf = [](const rt::Variant& a) {
        QStringList out;
        for (int i = a.lbound(); i <= a.ubound(); ++i)
            out << a.at(i).toString();
        return out.join(QLatin1Char(','));
    };
    // The caller's price list keeps the repeats, and the fixed 0 placed in front makes "0,0,0".
    EXPECT_EQ(itemsOf(prices), "0,0,0");
    EXPECT_EQ(prices.lbound(), 1);
    EXPECT_EQ(itemsOf(transactions), "2,3,10,11,12,4,2");
    // An Edit without lists keeps them; an empty list keeps only the fixed part.
    EXPECT_EQ(itemType(zelMTRTEdit, own, rt::Variant("八个汉字项目类型")), 0);
    EXPECT_EQ(links("AccountItemTransactionType", own.toLong(), "TransactionType"), "2,3,4,10,11,12");
    // On an Edit, basic None is accepted. An empty transaction list cuts the links back to the
    // fixed five.
    EXPECT_EQ(itemType(zelMTRTEdit, own, M, zelBATNone, M, list({})), 0);
    EXPECT_EQ(links("AccountItemTransactionType", own.toLong(), "TransactionType"), "2,3,10,11,12");
}

TEST_F(RecordsTypesTest, ItemTypesNeedTheSystemPriceType)
{
    // Clearing every PriceTypeAttr leaves no price type marked as the system one.
    exec(db, "UPDATE PriceType SET PriceTypeAttr=0");
    const auto before = contents(db);
    rt::Variant n = rt::Variant::empty();
    EXPECT_EQ(itemType(zelMTRTNew, n, rt::Variant("基金")), zelENFatalErr);
    EXPECT_EQ(contents(db), before);
    // The failed New writes nothing and leaves the number Empty.
    EXPECT_TRUE(n.isEmpty());
}

TEST_F(RecordsTypesTest, DeletingAnItemTypeTakesItsItemsUnlessTheyTrade)
{
    rt::Variant type = rt::Variant::empty();
    ASSERT_EQ(itemType(zelMTRTNew, type, rt::Variant("收藏")), 0);
    const QString t = QString::number(type.toLong());
    // Item 1 has a latest price, a price record and a favourite, so the checks below can show what
    // deletion takes with it.
    exec(db, "INSERT INTO AccountItem (AccountItemNumber,AccountItemTypeNumber,AccountItemName) VALUES (1," + t + ",'邮票')");
    exec(db, "INSERT INTO Account (AccountNumber,AccountType,AccountName,OpeningBalance,Balance) VALUES (1,8,'i',0,0)");
    exec(db, "INSERT INTO LatestPriceInfo VALUES (1,2)");
    exec(db, "INSERT INTO PriceRecord VALUES (1,#1/1/2002#,0,2,2)");
    exec(db, "INSERT INTO ChartReportSubType VALUES (100,27,4,'f',0,1,True,'t',0,1,NULL,NULL,1,0,NULL)");
    const QString tr = QStringLiteral("INSERT INTO TransactionRecord (TransactionType,AccountNumber,AccountItemNumber,"
                                      "TransactionRecordType,TransactionDate,TransactionNumber,TransactionFlagType,"
                                      "Quantity,Price,Total) VALUES (%1,1,1,%2,#1/1/2002#,'',0,0,0,1)");
    exec(db, tr.arg(8).arg(0));
    // TransactionRecordType 32 marks a temporary split row, and it blocks deletion just like an
    // ordinary row.
    exec(db, tr.arg(10).arg(32));  // a temporary split row counts too
    const auto before = contents(db);
    EXPECT_EQ(itemType(zelMTRTIfCanDel, type, M), zelENAccountItemHasTransaction);
    EXPECT_EQ(itemType(zelMTRTDel, type, M), zelENAccountItemHasTransaction);
    // Both refusals leave the file unchanged.
    EXPECT_EQ(contents(db), before);
    exec(db, "DELETE FROM TransactionRecord WHERE TransactionType=10");
    // Once only the type 8 transaction is left, the item type can be deleted.
    EXPECT_EQ(itemType(zelMTRTIfCanDel, type, M), 0);
    EXPECT_EQ(itemType(zelMTRTDel, type, M), 0);
    // The deletion removes the type itself, its items with their prices and favourite, and its
    // price and transaction links.
    EXPECT_EQ(count(db, "AccountItemType WHERE AccountItemTypeNumber=" + t), 0);
    EXPECT_EQ(count(db, "AccountItem") + count(db, "LatestPriceInfo") + count(db, "PriceRecord"), 0);
    EXPECT_EQ(count(db, "AccountItemPriceType WHERE AccountItemTypeNumber=" + t), 0);
    EXPECT_EQ(count(db, "AccountItemTransactionType WHERE AccountItemTypeNumber=" + t), 0);
    // The remaining transaction stays with its item cleared.
    EXPECT_EQ(count(db, "TransactionRecord WHERE AccountItemNumber IS NULL"), 1);
    EXPECT_EQ(count(db, "ChartReportSubType WHERE ChartReportType=4"), 0);
}

TEST_F(RecordsTypesTest, PriceTypes)
{
    rt::Variant n = rt::Variant::empty();
    EXPECT_EQ(priceType(zelMTRTNew, n, rt::Variant("x"), zelBATNone), zelENInvalidPara);
    EXPECT_EQ(priceType(zelMTRTNew, n, rt::Variant("x"), zelBATFund), zelENInvalidPara);
    // The system price type's name is already in use.
    EXPECT_EQ(priceType(zelMTRTNew, n, rt::Variant("系统价格")), zelENNameIsBeingUsed);
    EXPECT_EQ(priceType(zelMTRTNew, n, rt::Variant("x"), zelBATInvestment, 1), zelENInvalidPara);
    ASSERT_EQ(priceType(zelMTRTNew, n, rt::Variant("收盘价")), 0);
    // Price type 0 is reserved, so the first new one gets 1.
    EXPECT_EQ(n.toLong(), 1);
    // An Edit that gives only a comment keeps the name.
    EXPECT_EQ(priceType(zelMTRTEdit, n, M, zelBATNone, zelPTANone, rt::Variant("说明")), 0);
    EXPECT_EQ(valueOf(db, "PriceType", "PriceTypeNumber", 1, "PriceTypeName").toString(), "收盘价");
    exec(db, "INSERT INTO AccountItem (AccountItemNumber,AccountItemTypeNumber,AccountItemName) VALUES (1,0,'s')");
    // Two item types link to price type 1, and the item has a price record under price type 1 and
    // another under price type 0.
    exec(db, "INSERT INTO AccountItemPriceType VALUES (0,1)");
    exec(db, "INSERT INTO AccountItemPriceType VALUES (1,1)");
    exec(db, "INSERT INTO PriceRecord VALUES (1,#1/1/2002#,1,2,2)");
    exec(db, "INSERT INTO PriceRecord VALUES (1,#1/1/2002#,0,2,3)");
    // IfCanDel answers true even though links exist, and it removes none of them.
    EXPECT_EQ(priceType(zelMTRTIfCanDel, n, M), 0);
    EXPECT_EQ(count(db, "AccountItemPriceType WHERE PriceTypeNumber=1"), 2);
    EXPECT_EQ(priceType(zelMTRTDel, n, M), 0);
    EXPECT_EQ(count(db, "AccountItemPriceType WHERE PriceTypeNumber=1") + count(db, "PriceRecord WHERE PriceTypeNumber=1"), 0);
    // Only the price record under price type 0 survives, and only that price type is left.
    EXPECT_EQ(count(db, "PriceRecord"), 1);
    EXPECT_EQ(count(db, "PriceType"), 1);
}

TEST_F(RecordsTypesTest, TransactionNumberTypesAndTheAtmNumber)
{
    rt::Variant n = rt::Variant::empty();
    const auto before = contents(db);
    // Without a number text the New is refused with WantingPara; with empty text it gets its own
    // error.
    EXPECT_EQ(numberType(zelMTRTNew, n, rt::Variant("x"), M), zelENWantingPara);
    EXPECT_EQ(numberType(zelMTRTNew, n, rt::Variant("x"), rt::Variant("")),
              zelENTransactionNumberTypeTransactionNumberCannotBeEmpty);
    // "atm" clashes with the existing "ATM" text because the comparison ignores case.
    EXPECT_EQ(numberType(zelMTRTNew, n, rt::Variant("x"), rt::Variant("atm")),
              zelENTransactionNumberTypeTransactionNumberIsBeingUsed);
    EXPECT_EQ(numberType(zelMTRTNew, n, rt::Variant("ATM"), rt::Variant("9")), zelENNameIsBeingUsed);
    // A nine-digit number text is too big, and attribute 2 is refused.
    EXPECT_EQ(numberType(zelMTRTNew, n, rt::Variant("x"), rt::Variant("123456789")), zelENDataIsTooBig);
    EXPECT_EQ(numberType(zelMTRTNew, n, rt::Variant("x"), rt::Variant("9"), 2), zelENInvalidPara);
    EXPECT_EQ(contents(db), before);
    ASSERT_EQ(numberType(zelMTRTNew, n, rt::Variant("网银"), rt::Variant("web")), 0);
    EXPECT_EQ(n.toLong(), 3);
    // Changing its own number text to another case is not a clash.
    EXPECT_EQ(numberType(zelMTRTEdit, n, rt::Variant("网银"), rt::Variant("WEB")), 0);  // own text, other case
    EXPECT_EQ(numberType(zelMTRTIfCanDel, n, M, M), 0);
    EXPECT_EQ(numberType(zelMTRTDel, n, M, M), 0);
    // After the delete, only the three reserved rows remain.
    EXPECT_EQ(count(db, "TransactionNumberType"), 3);

    auto rs = table(db, "TransactionNumberType");
    // IsATMNumber trims spaces and ignores case, but needs the whole text to match, so "ATM2" is
    // false.
    EXPECT_TRUE(zel().IsATMNumber(rs, " ATM "));
    EXPECT_TRUE(zel().IsATMNumber(rs, "atm"));
    EXPECT_FALSE(zel().IsATMNumber(rs, "下一支票"));
    EXPECT_FALSE(zel().IsATMNumber(rs, "ATM2"));
    dao::RecordsetPtr none;
    // A null recordset is refused as InvalidPara.
    EXPECT_EQ(errorOf([&] { zel().IsATMNumber(none, "ATM"); }), zelENInvalidPara);
}

} // namespace
