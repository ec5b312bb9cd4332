// The account types and basic account types: names, comments, field rules, register titles,
// icons, member lists and the sizes of the transaction edit area.
#include <array>

#include "zel/clsZel.h"
#include "zel/clsZel_Vocabulary.h"
#include "zel/frmZelResource.h"

using namespace zel::vocabulary;

namespace {

// One row of the account-type table. Every text points to a UTF-8 literal and is converted only
// when asked for.
struct AccountType {
    const char* name;
    // A zelBAT value whose bits are tested with & by the basic-type lookups below.
    int32_t basic;
    const char* payeeTitle;
    const char* decreaseTitle;
    const char* increaseTitle;
    const char* iconKey;
    const char* comment;
};

// Indexed by AccountTypeConstants 0 to 9. A liability's titles are swapped: what increases the
// debt is "增加", what pays it off "减少". Investment accounts have no such columns.
const std::array<AccountType, 10> kAccountTypes = {{
    {"储蓄", zelBATFundAssets, "收付人", "支取", "存入", "Savings",
     "用于管理您的储蓄帐户。"
     "如活期、定期、定活两便等储蓄帐户。"
     "对应银行的每个储蓄帐户均应单独建立一个帐户。"},
    {"支票", zelBATFundAssets, "收付人", "支取", "存入", "Checking",
     "用于管理您的支票帐户。"
     "对应银行的每个支票帐户均应单独建立一个帐户。"},
    {"银行", zelBATFundAssets, "收付人", "支取", "存入", "Bank",
     "用于管理您的除储蓄、支票以外的其他银行帐户。"},
    {"现金", zelBATFundAssets, "收付人", "支出", "收入", "Cash",
     "用于管理您的现金。一般只需且必须建立一个现金帐户。"},
    {"信用卡", zelBATFundLiability, "收付人", "支出", "存入", "CreditCard",
     "用于管理您的信用卡帐户。"
     "对应银行的每个信用卡帐户均应单独建立一个帐户。"
     "若信用卡帐户不能透支或您不想跟踪其透支情况，"
     "请建立一个储蓄帐户、支票帐户或银行帐户。"},
    {"普通资产", zelBATFundAssets, "收付人", "减少", "增加", "Asset",
     "用于管理您的普通资产。如房屋、汽车、家具等。"
     "一般只需且必须建立一个普通资产帐户。"},
    {"负债", zelBATFundLiability, "债权人", "增加", "减少", "Liability",
     "用于管理您的债务。"
     "如您从别人那里借来的钱或您从银行的贷款。"
     "一般只需且必须建立一个负债帐户用于管理您的私人借款，"
     "但对应您的每笔贷款应分别建立单独的负债帐户。"},
    {"债权", zelBATFundAssets, "债务人", "减少", "增加", "CreditorRights",
     "用于管理您的债权。如您借给别人的钱。"
     "一般只需且必须建立一个债权帐户。"},
    {"投资", zelBATInvestmentAssets, "收付人", "", "", "Investment",
     "用于管理您的各种投资。"
     "如股票、债券、外汇、邮票、房地产、古玩、宝石、黄金、商品等。"
     "一般只需且必须建立一个投资帐户用于管理您的普通投资，"
     "但对应您的每个证券投资帐户应分别建立单独的投资帐户，"
     "对应您的每个银行外汇储蓄帐户应分别建立单独的投资帐户。"},
    {"其他", zelBATFundAssets, "收付人", "支出", "收入", "Other",
     "用于管理您的其他资金帐户。"},
}};

// Gives nullptr outside 0 to 9. The callers turn that into "" or zelBATNone instead of indexing
// the array.
const AccountType* accountType(int32_t lngAccountType) {
    return lngAccountType >= 0 && lngAccountType < int32_t(kAccountTypes.size()) ? &kAccountTypes[lngAccountType]
                                                                                : nullptr;
}

// The fields of an account and whether each applies to investment accounts and to the other
// types (any value but 8, also one out of range), with their captions. A caption left nullptr
// falls back to the general one.
struct AccountField {
    const char* field;
    bool appliesInvestment;
    bool appliesOther;
    const char* caption;
    const char* investmentCaption;
    const char* creditCardCaption;
    const char* liabilityCaption;
};

// Searched in this order and the first match wins. "Balance" applies to no type, so its boolean is
// false everywhere while it still has captions.
const AccountField kAccountFields[] = {
    {"BankName", true, true, "开户行", "证券商", nullptr, nullptr},
    {"AccountNames", false, true, "户名", nullptr, nullptr, nullptr},
    {"Accounts", true, true, "帐号", nullptr, nullptr, nullptr},
    {"OpeningDate", false, true, "开户日", nullptr, nullptr, nullptr},
    {"BankAddress", true, false, "银行地址", "证券商地址", nullptr, nullptr},
    {"PC", true, false, "邮编", nullptr, nullptr, nullptr},
    {"Contact", true, false, "联系人", nullptr, nullptr, nullptr},
    {"PhoneNumber", true, false, "电话号码", nullptr, nullptr, nullptr},
    {"OpeningBalance", false, true, "初始余额", nullptr, "初始透支额", "初始负债额"},
    {"Balance", false, false, "余额", "价值", "透支额", "负债额"},
    {"Comment", true, true, "注释", nullptr, nullptr, nullptr},
};

// The column name is compared exactly and case-sensitively against each field. An unknown name
// gives nullptr.
const AccountField* accountField(const QString& strColumnName) {
    for (const AccountField& f : kAccountFields)
        if (is(strColumnName, f.field))
            return &f;
    return nullptr;
}

// An unknown column applies to no account type.
bool accountFieldApplies(int32_t lngAccountType, const QString& strColumnName) {
    const AccountField* f = accountField(strColumnName);
    if (!f)
        return false;
    return lngAccountType == zelATInvestment ? f->appliesInvestment : f->appliesOther;
}

// A type-specific caption is used only for the investment, credit-card and liability types. For
// example, OpeningBalance gives 初始透支额 for a credit card, but the general 初始余额 for an investment
// account, whose investment caption is null. An unknown column gives an empty QString.
QString accountFieldCaption(int32_t lngAccountType, const QString& strColumnName) {
    const AccountField* f = accountField(strColumnName);
    if (!f)
        return QString();
    const char* special = lngAccountType == zelATInvestment  ? f->investmentCaption
                          : lngAccountType == zelATCreditCard ? f->creditCardCaption
                          : lngAccountType == zelATLiability  ? f->liabilityCaption
                                                               : nullptr;
    return QString::fromUtf8(special ? special : f->caption);
}

// A text column of the account-type table, "" for a value outside 0 to 9.
rt::Variant accountTypeText(int32_t lngAccountType, const char* AccountType::*column) {
    // column is a pointer to one of AccountType's text members, so one helper serves the name,
    // comment, titles and icon key. For the investment type, the decrease and increase titles come
    // back as "" from the table.
    const AccountType* t = accountType(lngAccountType);
    return text(t ? t->*column : "");
}

// Outside 0 to 9 this gives zelBATNone.
int32_t basicAccountType(int32_t lngAccountType) {
    const AccountType* t = accountType(lngAccountType);
    return t ? t->basic : zelBATNone;
}

// A type is taken when its basic value shares any bit with the argument, so a value with several
// bits collects the union of the matching types. The result is in ascending type order, and 0
// selects none.
std::vector<int32_t> accountTypesSharingBits(int32_t lngBasicAccountType) {
    std::vector<int32_t> types;
    for (int32_t type = 0; type < int32_t(kAccountTypes.size()); ++type)
        if (basicAccountType(type) & lngBasicAccountType)
            types.push_back(type);
    return types;
}

// The name of a basic account type is that of its first set bit in this order.
const char* basicAccountTypeName(int32_t lngBasicAccountType) {
    // A value with no known bit gives nullptr, which textOrEmpty turns into Empty rather than a
    // text.
    if (lngBasicAccountType & zelBATFund)
        return "资金";
    if (lngBasicAccountType & zelBATInvestment)
        return "投资";
    if (lngBasicAccountType & zelBATAssets)
        return "资产";
    if (lngBasicAccountType & zelBATLiability)
        return "负债";
    return nullptr;
}

} // namespace

// An unknown info type gives Empty. An unknown account type gives "" for the texts and zelBATNone
// for the basic type. The two image lists do not depend on the account type or the column.
rt::Variant clsZel::GetAccountTypeInfo(int32_t lngGetInfoType, int32_t lngAccountType, const QString& strColumnName) {
    switch (lngGetInfoType) {
    case zelAccountTypeName: return accountTypeText(lngAccountType, &AccountType::name);
    case zelAccountTypeBasicAccountType: return longValue(basicAccountType(lngAccountType));
    case zelAccountTypeComment: return accountTypeText(lngAccountType, &AccountType::comment);
    // The column name is used only by this case and the caption case.
    case zelAccountTypeColumnBoolean: return boolean(accountFieldApplies(lngAccountType, strColumnName));
    case zelAccountTypeColumnString: return rt::Variant(accountFieldCaption(lngAccountType, strColumnName));
    case zelAccountTypePayeeTitle: return accountTypeText(lngAccountType, &AccountType::payeeTitle);
    case zelAccountTypeDecreaseTitle: return accountTypeText(lngAccountType, &AccountType::decreaseTitle);
    case zelAccountTypeIncreaseTitle: return accountTypeText(lngAccountType, &AccountType::increaseTitle);
    case zelAccountTypeIconKey: return accountTypeText(lngAccountType, &AccountType::iconKey);
    case zelAccountTypeLargeIconImageList: return frmZelResource::imageListObject(frmZelResource::Large);
    case zelAccountTypeSmallIconImageList: return frmZelResource::imageListObject(frmZelResource::Small);
    default: return empty();
    }
}

// Apart from the name and the collection, each answer depends only on the fund and investment
// bits. Fund is tested first, so a value with both bits gets 5 transaction types and 4-character
// names.
rt::Variant clsZel::GetBasicAccountTypeInfo(int32_t lngGetInfoType, int32_t lngBasicAccountType) {
    const bool fund = lngBasicAccountType & zelBATFund;
    const bool investment = lngBasicAccountType & zelBATInvestment;
    switch (lngGetInfoType) {
    case zelBasicAccountTypeName: return textOrEmpty(basicAccountTypeName(lngBasicAccountType));
    // Every account type sharing a bit with the argument, in type order.
    case zelBasicAccountTypeAccountTypeCollection: return collection(accountTypesSharingBits(lngBasicAccountType));
    case zelBasicAccountTypeAssociatedAccountTypeCollection:
        // The account types that may be the associated fund account of an investment account.
        return investment ? collection({zelATSavings, zelATChecking, zelATBank}) : nothing();
    // Always the investment basic type, whatever the argument.
    case zelBasicAccountTypeHasAccountItemBasicAccountTypeCollection: return collection({zelBATInvestment});
    case zelBasicAccountTypeMaxPayeeTitleLen: return integer(fund ? 6 : 0);
    case zelBasicAccountTypeMaxTransactionTypeCount: return integer(fund ? 5 : investment ? 11 : 0);
    case zelBasicAccountTypeMaxTransactionTypeNameLen: return integer(fund ? 4 : investment ? 10 : 0);
    case zelBasicAccountTypeMaxTransactionEditAreaRows: return integer(fund || investment ? 5 : 0);
    default: return empty();
    }
}

// Any investment bit gives 5 for every info type, even an unknown one. Otherwise Rows0 and Rows1
// give 4, Rows2 gives 5, and anything else gives 0.
int32_t clsZel::GetTransactionEditAreaInfo(int32_t lngGetInfoType, int32_t lngBasicAccountType) {
    if (lngBasicAccountType & zelBATInvestment)
        return 5;
    switch (lngGetInfoType) {
    case zelTransactionEditAreaRows0:
    case zelTransactionEditAreaRows1: return 4;
    case zelTransactionEditAreaRows2: return 5;
    default: return 0;
    }
}
