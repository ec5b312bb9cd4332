// Account-item types, price types and sources, transaction-number types, categories, list
// prefixes, reconcile flags, frequencies and the lengths of edited fields.
#include "VocabularySupport.h"

using namespace vocabularytest;

// Attribute 0 is the only value that all four IfIsReserved queries report as not reserved. Every
// other value tried, including 255 and -1, gives Boolean True, and SCOPED_TRACE tags each failure
// with the attribute.
TEST(VocabularyTables, ReservedFlagsOfAttributeTables) {
    clsZel zel;
    for (int attr : {0, 1, 2, 3, 10, 11, 255, -1}) {
        const bool reserved = attr != 0;
        SCOPED_TRACE(attr);
        EXPECT_TRUE(isBool(zel.GetAccountItemTypeInfo(zelAccountItemTypeIfIsReserved, attr), reserved));
        EXPECT_TRUE(isBool(zel.GetPriceTypeInfo(zelPriceTypeIfIsReserved, attr), reserved));
        EXPECT_TRUE(isBool(zel.GetTransactionNumberTypeInfo(zelTransactionNumberTypeIfIsReserved, attr), reserved));
        EXPECT_TRUE(isBool(zel.GetCategoryInfo(zelCategoryIfIsReserved, attr), reserved));
    }
    // Selectors outside a query's table, -1 and one past its last member, give Empty rather than
    // False or an empty string.
    for (int selector : {-1, 3})
        EXPECT_TRUE(isEmptyVariant(zel.GetAccountItemTypeInfo(selector, 0, "Comment"))) << selector;
    // Price and transaction-number types have the single selector 0, so 1 is already past the end.
    for (int selector : {-1, 1}) {
        EXPECT_TRUE(isEmptyVariant(zel.GetPriceTypeInfo(selector, 0))) << selector;
        EXPECT_TRUE(isEmptyVariant(zel.GetTransactionNumberTypeInfo(selector, 0))) << selector;
    }
    for (int selector : {-1, 2})
        EXPECT_TRUE(isEmptyVariant(zel.GetCategoryInfo(selector, 0))) << selector;
}

// The Boolean shown flag of a field varies with the item type, while its caption is checked to be
// the same for every type.
TEST(VocabularyTables, AccountItemFieldsByItemType) {
    clsZel zel;
    // Field names match case-sensitively: "comment" gets False and Empty though "Comment" is
    // known, and "Price" is never a column.
    const char* fields[] = {"AccountItemName", "AccountItemCode", "ParValue", "MaturityDate", "Comment", "comment", "Price"};
    const char* captions[] = {"名称", "代码", "面值", "到期日", "注释", nullptr, nullptr};
    const struct {
        int attr;
        // Marks line up with the fields by position. Bond "YYYYY.." shows all five captioned
        // columns, Stamp "YYY.Y.." drops MaturityDate, and User, Stock and None show only name,
        // code and comment.
        const char* row; // one mark per field above
    } rows[] = {{zelAITAInvestmentBond, "YYYYY.."}, {zelAITAInvestmentStamp, "YYY.Y.."}, {zelAITAUser, "YY..Y.."},
                {zelAITAInvestmentStock, "YY..Y.."}, {zelAITANone, "YY..Y.."}};
    for (const auto& r : rows)
        for (int f = 0; f < 7; ++f) {
            // Only 'Y' means True; any other mark expects Boolean False, never Empty.
            EXPECT_TRUE(isBool(zel.GetAccountItemTypeInfo(zelAccountItemTypeColumnBoolean, r.attr, fields[f]), r.row[f] == 'Y'))
                << r.attr << " " << fields[f];
            const rt::Variant caption = zel.GetAccountItemTypeInfo(zelAccountItemTypeColumnString, r.attr, fields[f]);
            // A null caption means the field has none and must give Empty, not an empty string.
            if (captions[f])
                EXPECT_TRUE(isText(caption, captions[f])) << fields[f];
            else
                EXPECT_TRUE(isEmptyVariant(caption)) << fields[f];
        }
}

// For a Name request, an omitted source or the unknown source 3 gives an empty String, while the
// unknown selector 2 gives Empty.
TEST(VocabularyTables, PriceSources) {
    clsZel zel;
    EXPECT_TRUE(isText(zel.GetPriceSourceTypeInfo(zelPriceSourceTypeName, zelPSTBuy), "买入"));
    EXPECT_TRUE(isText(zel.GetPriceSourceTypeInfo(zelPriceSourceTypeName, zelPSTSell), "卖出"));
    EXPECT_TRUE(isText(zel.GetPriceSourceTypeInfo(zelPriceSourceTypeName, zelPSTUpdate), "更新"));
    EXPECT_TRUE(isText(zel.GetPriceSourceTypeInfo(zelPriceSourceTypeName), ""));
    EXPECT_TRUE(isText(zel.GetPriceSourceTypeInfo(zelPriceSourceTypeName, 3), ""));
    // MaxNameLen comes back as Integer, not Long, with the value 4.
    EXPECT_TRUE(isInteger(zel.GetPriceSourceTypeInfo(zelPriceSourceTypeMaxNameLen), 4));
    EXPECT_TRUE(isEmptyVariant(zel.GetPriceSourceTypeInfo(2, zelPSTBuy)));
}

// Whether a category shows depends on its attribute together with the basic account type and
// whether split work is in progress.
TEST(VocabularyTables, CategoriesShownInLists) {
    clsZel zel;
    // 'E' Empty, 'T' True, 'F' False.
    const struct {
        int attr, basic;
        bool splitWork;
        // In these cases 'E' appears only for the title, short-title, transfer-to and
        // transfer-from reserved attributes.
        char shown;
    } cases[] = {
        {zelCACommon, zelBATFund, false, 'T'},          {zelCACommon, zelBATInvestment, true, 'T'},
        {zelCAIncomeTransferFromDeletedAccount, zelBATInvestment, false, 'T'}, {zelCAExpenseTransferToDeletedAccount, 0, false, 'T'},
        {zelCAReservedIncomeTitle, zelBATFund, false, 'E'}, {zelCAReservedIncomeShortTitle, zelBATFund, false, 'E'},
        {zelCAReservedExpenseTitle, zelBATFund, false, 'E'}, {zelCAReservedExpenseShortTitle, zelBATFund, false, 'E'},
        {zelCAReservedTransferTo, zelBATNone, false, 'E'},  {zelCAReservedTransferFrom, zelBATFund, true, 'E'},
        {zelCAReservedSplit, zelBATFund, true, 'F'},        {zelCAReservedSplit, zelBATFund, false, 'T'},
        {zelCAReservedSplit, zelBATInvestment, false, 'F'}, {zelCAReservedSplit, zelBATNone, false, 'T'},
        {zelCAReservedTransfer, zelBATFund, true, 'T'},     {zelCAReservedTransfer, zelBATInvestmentAssets, false, 'F'},
        {zelCAReservedBuyInvestment, zelBATFund, false, 'T'}, {zelCAReservedBuyInvestment, zelBATAll, false, 'F'},
        {zelCANone, zelBATInvestment, false, 'T'},          {12, zelBATFund, false, 'T'},
    };
    // The Split rows show the answer is not fixed per attribute. With Fund it is False during
    // split work and True otherwise; without split work it is False for Investment and True for
    // None.
    for (const auto& c : cases) {
        const rt::Variant shown = zel.GetCategoryInfo(zelCategoryIfShow, c.attr, c.basic, c.splitWork);
        if (c.shown == 'E')
            EXPECT_TRUE(isEmptyVariant(shown)) << c.attr;
        else
            EXPECT_TRUE(isBool(shown, c.shown == 'T')) << c.attr << " " << c.basic << " " << c.splitWork;
    }
    // Left at its defaults the basic type is none and the split work off.
    EXPECT_TRUE(isEmptyVariant(zel.GetCategoryInfo(zelCategoryIfShow, zelCAReservedTransferTo)));
    // With defaults, the Split attribute gives the same True as the explicit zelBATNone case
    // without split work.
    EXPECT_TRUE(isBool(zel.GetCategoryInfo(zelCategoryIfShow, zelCAReservedSplit), true));
}

// Unlike most queries here, unknown selectors give an empty String, not Empty.
TEST(VocabularyTables, ListPrefixesAreTwoBlanksAndAHyphenAndOtherwiseEmptyText) {
    clsZel zel;
    EXPECT_TRUE(isText(zel.GetSubCategoryInfo(zelSubCategoryPrefixInList), "  -"));
    EXPECT_TRUE(isText(zel.GetClassificationSubItemInfo(zelClassificationSubItemPrefixInList), "  -"));
    for (int selector : {1, -1, 255}) {
        EXPECT_TRUE(isText(zel.GetSubCategoryInfo(selector), "")) << selector;
        EXPECT_TRUE(isText(zel.GetClassificationSubItemInfo(selector), "")) << selector;
    }
}

// Only reconcile states 0 to 2 have a name, mark and access key. The unreconciled mark is a single
// blank, one character like C and R, and its access key is U.
TEST(VocabularyTables, ReconcileFlags) {
    clsZel zel;
    const struct {
        int flag;
        const char *name, *mark, *accessKey;
    } flags[] = {{0, "未对帐", " ", "U"}, {1, "已结清", "C", "C"}, {2, "已对帐", "R", "R"}};
    for (const auto& f : flags) {
        EXPECT_TRUE(isText(zel.GetTransactionFlagTypeInfo(zelTransactionFlagTypeName, f.flag), f.name));
        EXPECT_TRUE(isText(zel.GetTransactionFlagTypeInfo(zelTransactionFlagTypeMark, f.flag), f.mark));
        EXPECT_TRUE(isText(zel.GetTransactionFlagTypeInfo(zelTransactionFlagTypeAccessKey, f.flag), f.accessKey));
    }
    // A flag left out counts as unreconciled.
    EXPECT_TRUE(isText(zel.GetTransactionFlagTypeInfo(zelTransactionFlagTypeName), "未对帐"));
    // The bit values 16 and 128 from the flag enumeration, as well as 3, 255 and -1, are not
    // states and give Empty for every selector.
    for (int flag : {3, 16, 128, 255, -1})
        for (int selector : {zelTransactionFlagTypeName, zelTransactionFlagTypeMark, zelTransactionFlagTypeAccessKey})
            EXPECT_TRUE(isEmptyVariant(zel.GetTransactionFlagTypeInfo(selector, flag))) << flag << " " << selector;
    // The collection holds the three states as Long elements at indexes 1 To 3.
    EXPECT_TRUE(isCollection(zel.GetTransactionFlagTypeInfo(zelTransactionFlagTypeCollection), {0, 1, 2}));
    // Selector 4 is one past AccessKey 3 and -1 is before the first selector, so both give Empty.
    EXPECT_TRUE(isEmptyVariant(zel.GetTransactionFlagTypeInfo(4, 0)));
    EXPECT_TRUE(isEmptyVariant(zel.GetTransactionFlagTypeInfo(-1, 0)));
}

// Extended info is True only for Daily, Weekly, Monthly, Quarterly and Annually (1, 2, 5, 7, 9),
// and last due date is False only for OnlyOnce 0. The unknown values 11, 255 and -1 get an empty
// name yet still report a last due date.
TEST(VocabularyTables, Frequencies) {
    clsZel zel;
    const struct {
        int frequency;
        const char* name;
        bool extInfo, lastDueDate;
    } rows[] = {{0, "一次", false, false}, {1, "日", true, true},    {2, "周", true, true},   {3, "两周", false, true},
                {4, "半月", false, true},  {5, "月", true, true},    {6, "两月", false, true}, {7, "季度", true, true},
                {8, "半年", false, true},  {9, "年", true, true},    {10, "两年", false, true}, {11, "", false, true},
                {255, "", false, true},    {-1, "", false, true}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.frequency);
        EXPECT_TRUE(isText(zel.GetFrequencyTypeInfo(zelFrequencyTypeName, r.frequency), r.name));
        EXPECT_TRUE(isBool(zel.GetFrequencyTypeInfo(zelFrequencyTypeIfHasExtInfo, r.frequency), r.extInfo));
        EXPECT_TRUE(isBool(zel.GetFrequencyTypeInfo(zelFrequencyTypeIfHasLastDueDate, r.frequency), r.lastDueDate));
    }
    // With the frequency omitted, the answer matches the 255 row above.
    EXPECT_TRUE(isBool(zel.GetFrequencyTypeInfo(zelFrequencyTypeIfHasLastDueDate), true)); // zelFTNone
    // Eleven Long elements at 1 To 11, holding OnlyOnce 0 through Biannually 10; None is not
    // listed.
    EXPECT_TRUE(isCollection(zel.GetFrequencyTypeInfo(zelFrequencyTypeCollection), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // Selector 4 is one past IfHasLastDueDate 3.
    EXPECT_TRUE(isEmptyVariant(zel.GetFrequencyTypeInfo(4, 1)));
}

// Maximum lengths of edited fields, looked up by an exact table and field name pair. Most names
// allow 32, type names and item codes 16, transaction numbers 8, and the chart report subtype name
// 64.
TEST(VocabularyTables, EditedFieldLengths) {
    clsZel zel;
    const struct {
        const char *table, *field;
        int length;
    } fields[] = {
        {"Account", "AccountName", 32},
        {"AccountItemType", "AccountItemTypeName", 16},
        {"PriceType", "PriceTypeName", 16},
        {"AccountItem", "AccountItemName", 32},
        {"AccountItem", "AccountItemCode", 16},
        {"TransactionNumberType", "TransactionNumberTypeName", 16},
        {"TransactionNumberType", "TransactionNumberTypeTransactionNumber", 8},
        {"Payee", "PayeeName", 32},
        {"Category", "CategoryName", 32},
        {"SubCategory", "SubCategoryName", 32},
        {"Budget", "BudgetName", 32},
        {"Classification", "ClassificationName", 32},
        {"ClassificationItem", "ClassificationItemName", 32},
        {"ClassificationSubItem", "ClassificationSubItemName", 32},
        {"TransactionRecord", "TransactionNumber", 8},
        {"ChartReportSubType", "ChartReportSubTypeName", 64},
        // Names compare exactly; other fields and tables give 0.
        {"Account", "BankName", 0},
        {"account", "AccountName", 0},
        {"Account", "accountname", 0},
        {"Payee", "AccountName", 0},
        {"", "", 0},
    };
    // The result is a plain int compared with EXPECT_EQ, so 0 rather than an error marks an
    // unknown pair.
    for (const auto& f : fields)
        EXPECT_EQ(zel.GetEditTableFieldCtrMaxLength(f.table, f.field), f.length) << f.table << "." << f.field;
}
