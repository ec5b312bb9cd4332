// Account types, basic account types and the transaction edit area.
#include "VocabularySupport.h"

#include <QPainter>

#include "tests/support/TestSupport.h"

using namespace vocabularytest;

namespace {

// The expected answers of GetAccountTypeInfo for one account type. The long comment is checked
// only by its first and last words.
struct AccountTypeRow {
    int type;
    const char* name;
    int basic;
    const char* payee;
    const char* decrease;
    const char* increase;
    const char* icon;
    const char* commentStart;
    const char* commentEnd;
};

// The ten types 0 to 9 in order. Basic is a set of bits: checked against
// BasicAccountTypeCollections, 5 places a type in fund and asset, 9 in fund and liability, and 6
// (type 8 only) in investment and asset. The investment type has no decrease or increase title.
const AccountTypeRow kTypes[] = {
    {0, "储蓄", 5, "收付人", "支取", "存入", "Savings", "用于管理您的储蓄帐户。如活期", "均应单独建立一个帐户。"},
    {1, "支票", 5, "收付人", "支取", "存入", "Checking", "用于管理您的支票帐户。对应", "均应单独建立一个帐户。"},
    {2, "银行", 5, "收付人", "支取", "存入", "Bank", "用于管理您的除储蓄", "其他银行帐户。"},
    {3, "现金", 5, "收付人", "支出", "收入", "Cash", "用于管理您的现金。一般", "一个现金帐户。"},
    {4, "信用卡", 9, "收付人", "支出", "存入", "CreditCard", "用于管理您的信用卡帐户。对应", "透支情况，请建立一个储蓄帐户、支票帐户或银行帐户。"},
    {5, "普通资产", 5, "收付人", "减少", "增加", "Asset", "用于管理您的普通资产。如房屋", "一个普通资产帐户。"},
    {6, "负债", 9, "债权人", "增加", "减少", "Liability", "用于管理您的债务。如您", "私人借款，但对应您的每笔贷款应分别建立单独的负债帐户。"},
    {7, "债权", 5, "债务人", "减少", "增加", "CreditorRights", "用于管理您的债权。如您借给别人的钱。一般", "一个债权帐户。"},
    {8, "投资", 6, "收付人", "", "", "Investment", "用于管理您的各种投资。如股票", "普通投资，但对应您的每个证券投资帐户应分别建立单独的投资帐户，对应您的每个银行外汇储蓄帐户应分别建立单独的投资帐户。"},
    {9, "其他", 5, "收付人", "支出", "收入", "Other", "用于管理您的其他资金帐户。", "用于管理您的其他资金帐户。"},
};

} // namespace

// Each type is asked for every selector separately; SCOPED_TRACE names the type whose answer
// fails.
TEST(VocabularyAccounts, EveryAccountTypeHasItsNameTitlesIconAndComment) {
    clsZel zel;
    for (const auto& row : kTypes) {
        SCOPED_TRACE(row.type);
        EXPECT_TRUE(isText(zel.GetAccountTypeInfo(zelAccountTypeName, row.type), row.name));
        EXPECT_TRUE(isLong(zel.GetAccountTypeInfo(zelAccountTypeBasicAccountType, row.type), row.basic));
        EXPECT_TRUE(isText(zel.GetAccountTypeInfo(zelAccountTypePayeeTitle, row.type), row.payee));
        EXPECT_TRUE(isText(zel.GetAccountTypeInfo(zelAccountTypeDecreaseTitle, row.type), row.decrease));
        EXPECT_TRUE(isText(zel.GetAccountTypeInfo(zelAccountTypeIncreaseTitle, row.type), row.increase));
        EXPECT_TRUE(isText(zel.GetAccountTypeInfo(zelAccountTypeIconKey, row.type), row.icon));
        const QString comment = zel.GetAccountTypeInfo(zelAccountTypeComment, row.type).toString();
        EXPECT_TRUE(comment.startsWith(QString::fromUtf8(row.commentStart))) << comment.toStdString();
        EXPECT_TRUE(comment.endsWith(QString::fromUtf8(row.commentEnd))) << comment.toStdString();
    }
}

// Type values below 0 or above 9 give an empty text for every text selector and a basic type of 0,
// not an empty variant.
TEST(VocabularyAccounts, ValuesOutsideTheTypesGiveEmptyTextsAndNoBasicType) {
    clsZel zel;
    for (int type : {-1, 10, 255}) {
        SCOPED_TRACE(type);
        for (int selector : {zelAccountTypeName, zelAccountTypeComment, zelAccountTypePayeeTitle,
                             zelAccountTypeDecreaseTitle, zelAccountTypeIncreaseTitle, zelAccountTypeIconKey})
            EXPECT_TRUE(isText(zel.GetAccountTypeInfo(selector, type), "")) << selector;
        EXPECT_TRUE(isLong(zel.GetAccountTypeInfo(zelAccountTypeBasicAccountType, type), 0));
    }
    // An unknown selector gives an empty variant even with a valid type and a known field name.
    for (int selector : {-1, 11, 255})
        EXPECT_TRUE(isEmptyVariant(zel.GetAccountTypeInfo(selector, zelATSavings, "Balance"))) << selector;
}

// Each case asks both whether a field applies to a type and what caption it carries. The caption
// can depend on the type even where the field never applies; Balance, for example, has four
// captions yet applies to none of the listed types.
TEST(VocabularyAccounts, AccountFieldsApplyAndAreCaptionedByType) {
    clsZel zel;
    // field is the column name, applies the expected ColumnBoolean answer, and caption the
    // expected ColumnString answer.
    struct Case {
        const char* field;
        int type;
        bool applies;
        const char* caption;
    } cases[] = {
        {"BankName", zelATSavings, true, "开户行"},         {"BankName", zelATInvestment, true, "证券商"},
        {"AccountNames", zelATSavings, true, "户名"},       {"AccountNames", zelATInvestment, false, "户名"},
        {"Accounts", zelATInvestment, true, "帐号"},        {"OpeningDate", zelATCash, true, "开户日"},
        {"OpeningDate", zelATInvestment, false, "开户日"},  {"BankAddress", zelATSavings, false, "银行地址"},
        {"BankAddress", zelATInvestment, true, "证券商地址"}, {"PC", zelATInvestment, true, "邮编"},
        {"PC", zelATSavings, false, "邮编"},                {"Contact", zelATInvestment, true, "联系人"},
        {"PhoneNumber", zelATInvestment, true, "电话号码"}, {"OpeningBalance", zelATSavings, true, "初始余额"},
        {"OpeningBalance", zelATCreditCard, true, "初始透支额"}, {"OpeningBalance", zelATLiability, true, "初始负债额"},
        {"OpeningBalance", zelATInvestment, false, "初始余额"}, {"Balance", zelATSavings, false, "余额"},
        {"Balance", zelATNone, false, "余额"},              {"Balance", zelATCreditCard, false, "透支额"},
        {"Balance", zelATLiability, false, "负债额"},       {"Balance", zelATInvestment, false, "价值"},
        {"Comment", zelATInvestment, true, "注释"},         {"Comment", 99, true, "注释"},
        // Names compare exactly, case included; unknown fields neither apply nor have a caption.
        {"balance", zelATSavings, false, ""},               {"AccountName", zelATSavings, false, ""},
        {"", zelATSavings, false, ""},
    };
    // The trace names both the field and the type, since the same field is tried for several
    // types.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " / " + std::to_string(c.type));
        EXPECT_TRUE(isBool(zel.GetAccountTypeInfo(zelAccountTypeColumnBoolean, c.type, c.field), c.applies));
        EXPECT_TRUE(isText(zel.GetAccountTypeInfo(zelAccountTypeColumnString, c.type, c.field), c.caption));
    }
}

// The image-list selectors answer an empty variant, so the icons are taken from frmZelResource.
// Both lists must hold ten icons keyed by the icon names of the types, in type order.
TEST(VocabularyAccounts, ImageListSelectorsAnswerEmptyAndTheListsHoldTheTenIconsInTypeOrder) {
    clsZel zel;
    EXPECT_TRUE(isEmptyVariant(zel.GetAccountTypeInfo(zelAccountTypeLargeIconImageList)));
    EXPECT_TRUE(isEmptyVariant(zel.GetAccountTypeInfo(zelAccountTypeSmallIconImageList, zelATCash)));
    const auto& resource = frmZelResource::instance();
    for (const ZelImageList* list : {&resource.ilsAccountTypeSmallIcon(), &resource.ilsAccountTypeLargeIcon()}) {
        ASSERT_EQ(list->count(), 10);
        // The small list uses 16-pixel icons and the large list 32-pixel ones.
        const int size = list == &resource.ilsAccountTypeSmallIcon() ? 16 : 32;
        EXPECT_EQ(list->imageSize(), QSize(size, size));
        for (int type = 0; type < 10; ++type) {
            const QString key = zel.GetAccountTypeInfo(zelAccountTypeIconKey, type).toString();
            // The key at index i is that of type i; this lets the strip below fetch icons by
            // index.
            EXPECT_EQ(list->keys().at(type), key);
            const QImage image = list->image(key).toImage();
            EXPECT_EQ(image.size(), QSize(size, size)) << key.toStdString();
            // Something is drawn, and the ground is see-through.
            EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << key.toStdString();
            // Scans row by row and stops at the first pixel with any alpha; an icon that is fully
            // transparent fails.
            bool drawn = false;
            for (int y = 0; y < size && !drawn; ++y)
                for (int x = 0; x < size && !drawn; ++x)
                    drawn = qAlpha(image.pixel(x, y)) > 0;
            EXPECT_TRUE(drawn) << key.toStdString();
        }
        // An unknown key yields a null image rather than some default icon.
        EXPECT_TRUE(list->image(QStringLiteral("NoSuchKey")).isNull());
    }
    // A strip of both sizes for a reviewer to look at.
    QImage strip(10 * 40, 60, QImage::Format_ARGB32);
    strip.fill(QColor(192, 192, 192));
    QPainter painter(&strip);
    for (int i = 0; i < 10; ++i) {
        painter.drawPixmap(i * 40 + 4, 2, resource.ilsAccountTypeLargeIcon().image(i));
        painter.drawPixmap(i * 40 + 12, 40, resource.ilsAccountTypeSmallIcon().image(i));
    }
    painter.end();
    // Only written for viewing; nothing compares it.
    strip.save(testsupport::outputDir() + QStringLiteral("/zel-account-type-icons.png"));

    // The ten pictures differ from one another.
    const auto& small = resource.ilsAccountTypeSmallIcon();
    // Checks all 45 pairs among the ten small icons.
    for (int a = 0; a < 10; ++a)
        for (int b = a + 1; b < 10; ++b)
            EXPECT_NE(small.image(a).toImage(), small.image(b).toImage()) << a << " " << b;
}

// A mask is named after its lowest set bit. For example, 12 has bits 4 and 8, and the lowest gives
// the asset name; the all-mask gives the fund name. Zero, 16 and unknown selectors 8 and -1 answer
// an empty variant.
TEST(VocabularyAccounts, BasicAccountTypeNamesGoByTheFirstSetBit) {
    clsZel zel;
    const struct {
        int basic;
        const char* name;
    } names[] = {{zelBATFund, "资金"},          {zelBATInvestment, "投资"},       {zelBATAssets, "资产"},
                 {zelBATLiability, "负债"},     {zelBATFundAssets, "资金"},       {zelBATFundLiability, "资金"},
                 {zelBATInvestmentAssets, "投资"}, {zelBATAll, "资金"},            {12, "资产"}};
    for (const auto& n : names)
        EXPECT_TRUE(isText(zel.GetBasicAccountTypeInfo(zelBasicAccountTypeName, n.basic), n.name)) << n.basic;
    EXPECT_TRUE(isEmptyVariant(zel.GetBasicAccountTypeInfo(zelBasicAccountTypeName, zelBATNone)));
    EXPECT_TRUE(isEmptyVariant(zel.GetBasicAccountTypeInfo(zelBasicAccountTypeName, 16)));
    EXPECT_TRUE(isEmptyVariant(zel.GetBasicAccountTypeInfo(8, zelBATFund)));
    EXPECT_TRUE(isEmptyVariant(zel.GetBasicAccountTypeInfo(-1, zelBATFund)));
}

// The none-mask gives an empty collection. The all-mask gives all ten types, and each single bit
// gives the types whose basic mask holds that bit.
TEST(VocabularyAccounts, BasicAccountTypeCollections) {
    clsZel zel;
    const struct {
        int basic;
        std::vector<int> types;
    } members[] = {{zelBATNone, {}},
                   {zelBATFund, {0, 1, 2, 3, 4, 5, 6, 7, 9}},
                   {zelBATInvestment, {8}},
                   {zelBATAssets, {0, 1, 2, 3, 5, 7, 8, 9}},
                   {zelBATLiability, {4, 6}},
                   {zelBATAll, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}};
    for (const auto& m : members)
        EXPECT_TRUE(isCollection(zel.GetBasicAccountTypeInfo(zelBasicAccountTypeAccountTypeCollection, m.basic), m.types))
            << m.basic;

    // The associated collection is filled for investment-plus-asset and is Nothing for fund. An
    // empty collection, as for the none-mask, is not Nothing.
    EXPECT_TRUE(isCollection(zel.GetBasicAccountTypeInfo(zelBasicAccountTypeAssociatedAccountTypeCollection, zelBATInvestmentAssets),
                             {0, 1, 2}));
    const rt::Variant none = zel.GetBasicAccountTypeInfo(zelBasicAccountTypeAssociatedAccountTypeCollection, zelBATFund);
    EXPECT_TRUE(zel::IsNothing(none));
    EXPECT_FALSE(zel::IsNothing(zel.GetBasicAccountTypeInfo(zelBasicAccountTypeAccountTypeCollection, zelBATNone)));
    // This collection holds only the investment bit, whatever mask is passed.
    for (int basic : {zelBATNone, zelBATFund, zelBATAll})
        EXPECT_TRUE(isCollection(zel.GetBasicAccountTypeInfo(zelBasicAccountTypeHasAccountItemBasicAccountTypeCollection, basic),
                                 {zelBATInvestment}));
}

// isInteger checks the variant type as well as the value. Any mask holding the fund bit, the
// all-mask included, answers like fund, and any holding investment without fund answers like
// investment. Asset alone, liability alone and none answer zero throughout.
TEST(VocabularyAccounts, BasicAccountTypeLimitsAreIntegers) {
    clsZel zel;
    const struct {
        int basic;
        int payeeTitleLen, typeCount, typeNameLen, editRows;
    } limits[] = {{zelBATFund, 6, 5, 4, 5},      {zelBATFundLiability, 6, 5, 4, 5}, {zelBATInvestment, 0, 11, 10, 5},
                  {zelBATInvestmentAssets, 0, 11, 10, 5}, {zelBATAll, 6, 5, 4, 5}, {zelBATAssets, 0, 0, 0, 0},
                  {zelBATLiability, 0, 0, 0, 0}, {zelBATNone, 0, 0, 0, 0}};
    for (const auto& l : limits) {
        SCOPED_TRACE(l.basic);
        EXPECT_TRUE(isInteger(zel.GetBasicAccountTypeInfo(zelBasicAccountTypeMaxPayeeTitleLen, l.basic), l.payeeTitleLen));
        EXPECT_TRUE(isInteger(zel.GetBasicAccountTypeInfo(zelBasicAccountTypeMaxTransactionTypeCount, l.basic), l.typeCount));
        EXPECT_TRUE(isInteger(zel.GetBasicAccountTypeInfo(zelBasicAccountTypeMaxTransactionTypeNameLen, l.basic), l.typeNameLen));
        EXPECT_TRUE(isInteger(zel.GetBasicAccountTypeInfo(zelBasicAccountTypeMaxTransactionEditAreaRows, l.basic), l.editRows));
    }
}

// The first argument chooses an edit area. Fund answers 4 for areas 0 and 1, 5 for area 2 and 0
// for area 7; investment answers 5 even for area 7. The all-mask answers 5 for area 0, so here it
// does not follow fund.
TEST(VocabularyAccounts, TransactionEditAreaRows) {
    clsZel zel;
    const struct {
        int selector, basic, rows;
    } cases[] = {{0, zelBATFund, 4}, {1, zelBATFund, 4}, {2, zelBATFund, 5}, {7, zelBATFund, 0}, {-1, zelBATNone, 0},
                 {0, zelBATInvestment, 5}, {7, zelBATInvestment, 5}, {2, zelBATAll, 5}, {0, zelBATAll, 5},
                 {1, zelBATLiability, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(zel.GetTransactionEditAreaInfo(c.selector, c.basic), c.rows) << c.selector << " " << c.basic;
}
