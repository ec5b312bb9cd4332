// Transaction types of fund accounts and of basic account types.
#include "VocabularySupport.h"

using namespace vocabularytest;

// Account types 0 to 2 share the five-type list and 6 and 7 share the four-type list. Every other
// value shown, including 255 and the negative -3, expects the three-type list, so an unlisted
// account type still gets a non-empty collection.
TEST(VocabularyFundTransactions, TypeListsByAccountType) {
    clsZel zel;
    // Each vector is named once and shared by reference across several rows below, so editing one
    // changes the expectation for every account type that uses it.
    const std::vector<int> bank = {13, 10, 12, 11, 14}, debt = {15, 16, 11, 10}, other = {11, 10, 12};
    const struct {
        int accountType;
        // A reference member works here because the three vectors are declared before the array in
        // the same scope and outlive it.
        const std::vector<int>& types;
    } lists[] = {{0, bank}, {1, bank}, {2, bank}, {3, other}, {4, other}, {5, other}, {6, debt},
                 {7, debt}, {8, other}, {9, other}, {255, other}, {-3, other}};
    // The account type is streamed into the failure message so that a failing row of the table can
    // be identified.
    for (const auto& l : lists)
        EXPECT_TRUE(isCollection(zel.GetFundAccountTransactionTypeInfo(zelFundAccountTransactionTypeCollection, zelTTNone,
                                                                       l.accountType),
                                 l.types))
            << l.accountType;
}

// The same transaction type takes different names under different account types; types 10 and 11
// each have three wordings. A null expectation means an empty variant: a listed type with no name
// under that account type, such as 10 under 8 or 255. By contrast, "" expects a text value that is
// empty; it covers type numbers outside the set, such as 0, 2, 255 and 17.
TEST(VocabularyFundTransactions, NamesFollowTheAccountType) {
    clsZel zel;
    // nullptr: Empty.
    const struct {
        int transactionType, accountType;
        const char* name;
    } names[] = {
        {10, 0, "存入"}, {10, 4, "存入"}, {10, 3, "收入"}, {10, 9, "收入"}, {10, 5, "增加"}, {10, 7, "增加"},
        {10, 6, "减少"}, {10, 8, nullptr}, {10, 255, nullptr},
        {11, 2, "支取"}, {11, 3, "支出"}, {11, 4, "支出"}, {11, 9, "支出"}, {11, 5, "减少"}, {11, 7, "减少"},
        {11, 6, "增加"}, {11, 8, nullptr}, {11, 10, nullptr},
        {12, 255, "转帐"}, {13, 0, "支票"}, {14, 0, "ATM"},
        {15, 6, "借入"}, {15, 7, "还入"}, {15, 0, nullptr}, {16, 6, "还出"}, {16, 7, "借出"}, {16, 255, nullptr},
        {0, 0, ""}, {2, 0, ""}, {255, 0, ""}, {17, 6, ""},
    };
    for (const auto& n : names) {
        const rt::Variant name = zel.GetFundAccountTransactionTypeInfo(zelFundAccountTransactionTypeName, n.transactionType,
                                                                       n.accountType);
        // Both numbers go into the message because one transaction type number appears with
        // several expected names.
        if (n.name)
            EXPECT_TRUE(isText(name, n.name)) << n.transactionType << " " << n.accountType;
        else
            EXPECT_TRUE(isEmptyVariant(name)) << n.transactionType << " " << n.accountType;
    }
}

// Mark f of each row is compared with the column-boolean query for fields[f]. Types 0, 10, 11, 13
// and 14 share one layout without the two account fields. Type 12 shows both accounts but no
// Category, 15 shows ToAccount only, 16 shows FromAccount only, and 1, 9, 255 and 17 show nothing.
TEST(VocabularyFundTransactions, FieldsOfEachTransactionType) {
    clsZel zel;
    const char* fields[] = {"Date", "Number", "FromAccount", "ToAccount", "Payee", "Category", "Classification", "Total", "Comment"};
    const struct {
        int transactionType;
        const char* row; // one mark per field above
    } rows[] = {{0, "YY..YYYYY"},  {10, "YY..YYYYY"}, {11, "YY..YYYYY"}, {13, "YY..YYYYY"}, {14, "YY..YYYYY"},
                {12, "YYYYY.YYY"}, {15, "YY.YY.YYY"}, {16, "YYY.Y.YYY"}, {1, "........."},  {9, "........."},
                {255, "........."}, {17, "........."}};
    // The bound 9 must equal the length of fields and of every row string. Each row is checked
    // under both zelATSavings and zelATLiability, so the expected layout must not change with the
    // account type.
    for (const auto& r : rows)
        for (int f = 0; f < 9; ++f)
            for (int accountType : {zelATSavings, zelATLiability})
                EXPECT_TRUE(isBool(zel.GetFundAccountTransactionTypeInfo(zelFundAccountTransactionTypeColumnBoolean,
                                                                         r.transactionType, accountType, fields[f]),
                                   r.row[f] == 'Y'))
                    << r.transactionType << " " << fields[f];
    // Quantity is not among the fund transaction fields and must report false even for a type
    // whose other fields are shown.
    EXPECT_TRUE(isBool(zel.GetFundAccountTransactionTypeInfo(zelFundAccountTransactionTypeColumnBoolean, 10, 0, "Quantity"), false));
    // Lower-case "date" reports false while "Date" is true for the same type, so field names are
    // matched case-sensitively.
    EXPECT_TRUE(isBool(zel.GetFundAccountTransactionTypeInfo(zelFundAccountTransactionTypeColumnBoolean, 10, 0, "date"), false));
}

// Date, Number, the two account fields, Total and Comment have one caption each. The Payee caption
// depends on both numbers: type 12 gives one caption under 6 and 7 but another under 255, and type
// 10 gives different captions under 0 and 6. Category follows the transaction type in the rows
// shown. Classification, AccountItem and lower-case "payee" give an empty variant.
TEST(VocabularyFundTransactions, CaptionsOfFields) {
    clsZel zel;
    const struct {
        int transactionType, accountType;
        const char* field;
        const char* caption; // nullptr: Empty
    } captions[] = {
        {10, 0, "Date", "日期"},          {10, 0, "Number", "号码"},         {12, 0, "FromAccount", "转出帐户"},
        {12, 0, "ToAccount", "转入帐户"}, {10, 0, "Total", "金额"},          {10, 0, "Comment", "注释"},
        {12, 6, "Payee", "付款人"},       {10, 6, "Payee", "债权人"},        {15, 6, "Payee", "债权人"},
        {12, 7, "Payee", "付款人"},       {16, 7, "Payee", "债务人"},        {10, 0, "Payee", "付款人"},
        {0, 3, "Payee", "收付人"},        {11, 3, "Payee", "收款人"},        {12, 255, "Payee", "收款人"},
        {10, 0, "Category", "收入类别"},  {0, 0, "Category", "收支类别"},    {11, 0, "Category", "支出类别"},
        {10, 6, "Category", "收入类别"},  {10, 0, "Classification", nullptr}, {10, 0, "AccountItem", nullptr},
        {10, 0, "payee", nullptr},
    };
    for (const auto& c : captions) {
        const rt::Variant caption = zel.GetFundAccountTransactionTypeInfo(zelFundAccountTransactionTypeColumnString,
                                                                          c.transactionType, c.accountType, c.field);
        if (c.caption)
            EXPECT_TRUE(isText(caption, c.caption)) << c.transactionType << " " << c.accountType << " " << c.field;
        else
            EXPECT_TRUE(isEmptyVariant(caption)) << c.field;
    }
}

// These calls pass no account type, so direction and reverse depend only on the transaction type.
// Direction is 0 for 10 and 16, 1 for 11 to 15, and -1 for 0, 2, 255 and 17. For reverse, 10 and
// 11 pair up, as do 15 and 16; 12 maps to itself, 13 and 14 map to 10, and the other numbers give
// 255.
TEST(VocabularyFundTransactions, DirectionsAndReverseTypes) {
    clsZel zel;
    const struct {
        int transactionType, direction, reverse;
    } cases[] = {{10, 0, 11}, {16, 0, 15}, {11, 1, 10}, {12, 1, 12}, {13, 1, 10}, {14, 1, 10},
                 {15, 1, 16}, {0, -1, 255}, {2, -1, 255}, {255, -1, 255}, {17, -1, 255}};
    for (const auto& c : cases) {
        EXPECT_TRUE(isLong(zel.GetFundAccountTransactionTypeInfo(zelFundAccountTransactionTypeIncreaseOrDecreaseType,
                                                                 c.transactionType),
                           c.direction))
            << c.transactionType;
        EXPECT_TRUE(isLong(zel.GetFundAccountTransactionTypeInfo(zelFundAccountTransactionTypeReverseTransactionType,
                                                                 c.transactionType),
                           c.reverse))
            << c.transactionType;
    }
    // Info codes 6 and -1 are not among the query codes used above, and each yields an empty
    // variant rather than a number.
    EXPECT_TRUE(isEmptyVariant(zel.GetFundAccountTransactionTypeInfo(6, 10, 0)));
    EXPECT_TRUE(isEmptyVariant(zel.GetFundAccountTransactionTypeInfo(-1, 10, 0)));
}

// Under zelBATInvestmentAssets the collection holds the twelve types 1 to 12, and under
// zelBATFundLiability it holds only 11, 10, 12.
TEST(VocabularyBasicTransactions, TypeListsAndNames) {
    clsZel zel;
    EXPECT_TRUE(isCollection(zel.GetBasicAccountTransactionTypeInfo(zelBasicAccountTransactionTypeCollection, zelTTNone,
                                                                    zelBATInvestmentAssets),
                             {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_TRUE(isCollection(zel.GetBasicAccountTransactionTypeInfo(zelBasicAccountTransactionTypeCollection, zelTTNone,
                                                                    zelBATFundLiability),
                             {11, 10, 12}));
    // zelBATLiability is expected to yield nothing at all, checked with zel::IsNothing, rather
    // than an empty list or an empty variant.
    EXPECT_TRUE(zel::IsNothing(
        zel.GetBasicAccountTransactionTypeInfo(zelBasicAccountTransactionTypeCollection, zelTTNone, zelBATLiability)));

    // Types 1 to 9 and 12 are checked under one basic type each. Type 10 has the same short name
    // under basics 2 and 3 and a longer name under 1; type 11 has a short name under 6 and a
    // longer one under 9. Type 10 under 4 and type 11 under 0 give an empty variant, and numbers
    // 0, 13 and 255 give empty text.
    const struct {
        int transactionType, basic;
        const char* name; // nullptr: Empty
    } names[] = {
        {1, 0, "拆细"},     {2, 0, "买入"},     {3, 2, "卖出"},     {4, 2, "股利"},     {5, 2, "股利再投资"},
        {6, 2, "利息"},     {7, 2, "利息再投资"}, {8, 2, "其他收入"}, {9, 2, "其他支出"}, {12, 0, "转帐"},
        {10, 2, "增加"},    {11, 6, "减少"},    {10, 3, "增加"},
        {10, 1, "收款(或负债帐户减少，债权帐户增加)"}, {11, 9, "付款(或负债帐户增加，债权帐户减少)"},
        {10, 4, nullptr},   {11, 0, nullptr},   {0, 2, ""},         {13, 1, ""},        {255, 2, ""},
    };
    for (const auto& n : names) {
        const rt::Variant name =
            zel.GetBasicAccountTransactionTypeInfo(zelBasicAccountTransactionTypeName, n.transactionType, n.basic);
        if (n.name)
            EXPECT_TRUE(isText(name, n.name)) << n.transactionType << " " << n.basic;
        else
            EXPECT_TRUE(isEmptyVariant(name)) << n.transactionType << " " << n.basic;
    }
}

// Types 2, 7 and 10 under basic 2 lose the item fields without an item and show only AccountItem,
// Date and Comment; so does 12 under basic 3. Types 8 and 9 under basic 2 keep their layout
// without an item. Type 10 under basic 1 hides AccountItem and shows the same marks with or
// without an item. Type 255 shows three fields under basic 2 with an item but none under basic 1
// without one, and 0, 1, 13 and 16 show nothing.
TEST(VocabularyBasicTransactions, FieldsWithAndWithoutTheAccountItem) {
    clsZel zel;
    const char* fields[] = {"AccountItem", "Date",     "Number", "FromAccount", "ToAccount", "Payee",  "Category",
                            "Classification", "Quantity", "Price", "Commission", "Total",     "Comment"};
    // One mark per field: Y yes, . no; for an investment (2), a fund (1) and a combined (3) basic
    // type, with the account item chosen and not.
    const struct {
        int transactionType, basic;
        bool hasItem;
        const char* row;
    } rows[] = {
        {2, 2, true, "YY.Y....YYYYY"},  {2, 1, true, "YY.Y....YYYYY"},  {2, 2, false, "YY..........Y"},
        {2, 1, false, "YY..........Y"}, {3, 2, true, "YY..Y...YYYYY"},  {4, 2, true, "YY..Y......YY"},
        {6, 2, true, "YY..Y......YY"},  {5, 2, true, "YY......YYYYY"},  {7, 2, false, "YY..........Y"},
        {8, 2, true, "YY..Y.Y....YY"},  {8, 2, false, "YY..Y.Y....YY"}, {9, 2, false, "YY.Y..Y....YY"},
        {10, 2, true, "YY......Y...Y"}, {10, 1, true, ".YY..YYY...YY"}, {11, 3, true, "YYY..YYYY..YY"},
        {10, 2, false, "YY..........Y"}, {10, 1, false, ".YY..YYY...YY"}, {12, 2, true, "YY.YY...Y...Y"},
        {12, 1, true, ".YYYYY.Y...YY"}, {12, 3, false, "YY..........Y"}, {255, 2, true, "YY..........Y"},
        {255, 1, false, "............."}, {1, 2, true, "............."}, {0, 2, true, "............."},
        {13, 1, true, "............."}, {16, 1, true, "............."},
    };
    // The bound 13 must match fields and each row string. The message names the basic type, the
    // item state and the field, because one row yields thirteen separate checks.
    for (const auto& r : rows)
        for (int f = 0; f < 13; ++f)
            EXPECT_TRUE(isBool(zel.GetBasicAccountTransactionTypeInfo(zelBasicAccountTransactionTypeColumnBoolean,
                                                                      r.transactionType, r.basic, fields[f], r.hasItem),
                               r.row[f] == 'Y'))
                << r.transactionType << " basic " << r.basic << (r.hasItem ? " with item " : " without item ") << fields[f];
    // Lower-case "quantity" is false for type 2 under basic 2 with an item, where "Quantity" is
    // true, so basic field names are also case-sensitive.
    EXPECT_TRUE(isBool(zel.GetBasicAccountTransactionTypeInfo(zelBasicAccountTransactionTypeColumnBoolean, 2, 2, "quantity", true), false));
}

// The FromAccount caption differs between type 2 under basic 2 and types 12 and 10; ToAccount
// likewise differs between type 3 under basics 2 and 3. Category takes one caption for types 4, 6,
// 8 and 10 and another for 9 and 11. Total is captioned differently for 10 under basic 1 and for 2
// under basic 2. Classification and the unlisted "Other" give an empty variant.
TEST(VocabularyBasicTransactions, CaptionsOfFields) {
    clsZel zel;
    const struct {
        int transactionType, basic;
        const char* field;
        const char* caption; // nullptr: Empty
    } captions[] = {
        {2, 2, "AccountItem", "项目"},     {2, 2, "Date", "日期"},           {10, 1, "Number", "号码"},
        {2, 2, "FromAccount", "资金帐户"}, {12, 2, "FromAccount", "转出帐户"}, {10, 1, "FromAccount", "转出帐户"},
        {3, 2, "ToAccount", "资金帐户"},   {12, 2, "ToAccount", "转入帐户"},   {3, 3, "ToAccount", "转入帐户"},
        {10, 1, "Payee", "付款人"},        {11, 1, "Payee", "收款人"},        {4, 2, "Category", "收入类别"},
        {6, 2, "Category", "收入类别"},    {8, 2, "Category", "收入类别"},    {10, 1, "Category", "收入类别"},
        {9, 2, "Category", "支出类别"},    {11, 1, "Category", "支出类别"},   {2, 2, "Quantity", "数量"},
        {2, 2, "Price", "价格"},           {2, 2, "Commission", "交易费用"},   {10, 1, "Total", "金额"},
        {2, 2, "Total", "合计"},           {2, 2, "Comment", "注释"},         {2, 2, "Classification", nullptr},
        {2, 2, "Other", nullptr},
    };
    for (const auto& c : captions) {
        const rt::Variant caption = zel.GetBasicAccountTransactionTypeInfo(zelBasicAccountTransactionTypeColumnString,
                                                                           c.transactionType, c.basic, c.field);
        if (c.caption)
            EXPECT_TRUE(isText(caption, c.caption)) << c.transactionType << " " << c.basic << " " << c.field;
        else
            EXPECT_TRUE(isEmptyVariant(caption)) << c.field;
    }
}

// Under basic 2, types 8 and 9 may commit without an item, while 2 and 10 may not; type 2 may once
// the item is set. Type 10 under basic 1 commits without an item. Type 255 never commits under
// basics 1 or 2, even with an item, while type 0 under basic 1 without one is accepted. A null
// QString fills the field argument for this query.
TEST(VocabularyBasicTransactions, CommitRulesDirectionsReversesAndReservedCategory) {
    clsZel zel;
    const struct {
        int transactionType, basic;
        bool hasItem;
        bool canOK;
    } commits[] = {{8, 2, false, true}, {9, 2, false, true}, {2, 2, false, false}, {10, 2, false, false},
                   {2, 2, true, true},  {10, 1, false, true}, {255, 1, true, false}, {255, 2, true, false},
                   {0, 1, false, true}};
    for (const auto& c : commits)
        EXPECT_TRUE(isBool(zel.GetBasicAccountTransactionTypeInfo(zelBasicAccountTransactionTypeIfCanOK, c.transactionType,
                                                                  c.basic, QString(), c.hasItem),
                           c.canOK))
            << c.transactionType << " " << c.basic << " " << c.hasItem;

    // Both directions are queried under zelBATInvestment. Buy (2) gives direction 0 with fund
    // direction 1, sell (3) gives 1 with 0, and 4, 6 and 8 give -1 with 0. Types 1, 0 and 255 give
    // -1 for both.
    const struct {
        int transactionType, direction, fundDirection;
    } directions[] = {{2, 0, 1},   {5, 0, -1}, {7, 0, -1},  {10, 0, -1}, {16, 0, -1}, {3, 1, 0},   {11, 1, -1},
                      {12, 1, -1}, {13, 1, -1}, {14, 1, -1}, {15, 1, -1}, {4, -1, 0},  {6, -1, 0},  {8, -1, 0},
                      {9, -1, 1},  {1, -1, -1}, {0, -1, -1}, {255, -1, -1}};
    for (const auto& d : directions) {
        EXPECT_TRUE(isLong(zel.GetBasicAccountTransactionTypeInfo(zelBasicAccountTransactionTypeIncreaseOrDecreaseType,
                                                                  d.transactionType, zelBATInvestment),
                           d.direction))
            << d.transactionType;
        EXPECT_TRUE(isLong(zel.GetBasicAccountTransactionTypeInfo(
                               zelBasicAccountTransactionTypeFundAccountIncreaseOrDecreaseType, d.transactionType, zelBATInvestment),
                           d.fundDirection))
            << d.transactionType;
    }

    // Types 10 and 11 reverse into each other under basics 1 and 9, and 12 maps to itself under
    // basic 5. Type 10 under basic 2 and type 13 have no reverse (255). The reserved category is
    // 11 only for type 2 under basics 2 and 6; under basic 1 it is 255.
    const struct {
        int transactionType, basic, reverse, reservedCategory;
    } others[] = {{10, 1, 11, 255}, {11, 9, 10, 255}, {12, 5, 12, 255}, {10, 2, 255, 255}, {13, 1, 255, 255},
                  {2, 2, 255, 11},  {2, 6, 255, 11},  {2, 1, 255, 255}, {3, 2, 255, 255}};
    for (const auto& o : others) {
        EXPECT_TRUE(isLong(zel.GetBasicAccountTransactionTypeInfo(zelBasicAccountTransactionTypeReverseTransactionType,
                                                                  o.transactionType, o.basic),
                           o.reverse))
            << o.transactionType << " " << o.basic;
        EXPECT_TRUE(isLong(zel.GetBasicAccountTransactionTypeInfo(zelBasicAccountTransactionTypeCategoryReservedType,
                                                                  o.transactionType, o.basic),
                           o.reservedCategory))
            << o.transactionType << " " << o.basic;
    }
    // Info codes 9 and -1 are outside the basic query codes used above, and each yields an empty
    // variant.
    EXPECT_TRUE(isEmptyVariant(zel.GetBasicAccountTransactionTypeInfo(9, 2, 2)));
    EXPECT_TRUE(isEmptyVariant(zel.GetBasicAccountTransactionTypeInfo(-1, 2, 2)));
}
