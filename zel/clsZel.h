#pragma once
// The data-file library's object. Every deliverable reaches the library through one object of
// class clsZel and its abstract interface _clsZel, whose members stand in a fixed order that all
// callers are built against: never reorder, insert or remove a member.
//
// Parameter conventions:
//   - a Variant parameter with a default of rt::Variant::missing() is optional; missing, Empty,
//     Null and a value are four different arguments;
//   - an enumeration or Boolean parameter with a default takes that default when left out;
//   - a non-const rt::Variant& is passed by reference: a record number that New writes back
//     (left alone when the caller passes a variable that holds Missing) or an array that the
//     operation fills;
//   - errors are thrown as rt::Error carrying a ZelErrNumberConstants number or the engine's;
//   - a vocabulary query that answers "a new collection" gives a one-dimensional array
//     (1 To n) of Long values in the collection's order; where it answers Nothing it gives an
//     array without dimensions (rt::IsArray true, dimensions() 0), see zel::IsNothing;
//   - the image lists of the account-type icons are reached through frmZelResource (the
//     Variant holds no object references), and the image-list selectors answer Empty.

#include <cstdint>
#include <map>
#include <memory>

#include <QString>

#include "platform/runtime/Currency.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Variant.h"
#include "platform/db/DaoTypes.h"
#include "zel/ZelBalancesAsOfDate.h"
#include "zel/ZelEnums.h"

class QFont;

namespace zel {
// Whether a vocabulary answer is Nothing (an array without dimensions).
inline bool IsNothing(const rt::Variant& value) {
    return value.isArray() && value.dimensions() == 0;
}
} // namespace zel

class _clsZel {
public:
    virtual ~_clsZel() = default;

    // The latest date the system accepts, 9999-12-31; also the mark of a missing date.
    virtual rt::Date zelMaxDate() = 0;

    // The earliest date the system accepts, 0100-01-01.
    virtual rt::Date zelMinDate() = 0;

    // Creates a new data file with its schema and initial rows and returns it opened
    // exclusively; nullptr after a failure that it has reported itself.
    virtual dao::DatabasePtr CreateZel(
        const QString& strPeloraFileName,
        const QString& strLumarin,
        bool blnSetDefaultCategory = true) = 0;

    // Names, texts, column rules, titles and icons of the ten account types.
    virtual rt::Variant GetAccountTypeInfo(
        int32_t lngGetInfoType,
        int32_t lngAccountType = zelATNone,
        const QString& strColumnName = QString()) = 0;

    // Names and member lists of the basic account types and their limits.
    virtual rt::Variant GetBasicAccountTypeInfo(
        int32_t lngGetInfoType,
        int32_t lngBasicAccountType = zelBATNone) = 0;

    // Reserved flag and column rules of account-item types.
    virtual rt::Variant GetAccountItemTypeInfo(
        int32_t lngGetInfoType,
        int32_t lngAccountItemTypeAttr,
        const QString& strColumnName = QString()) = 0;

    // Reserved flag of price types.
    virtual rt::Variant GetPriceTypeInfo(int32_t lngGetInfoType, int32_t lngPriceTypeAttr) = 0;

    // Names of price sources.
    virtual rt::Variant GetPriceSourceTypeInfo(
        int32_t lngGetInfoType,
        int32_t lngPriceSourceType = zelPSTNone) = 0;

    // Transaction types of a fund account type with their names and field rules.
    virtual rt::Variant GetFundAccountTransactionTypeInfo(
        int32_t lngGetInfoType,
        int32_t lngTransactionType = zelTTNone,
        int32_t lngAccountType = zelATNone,
        const QString& strColumnName = QString()) = 0;

    // Transaction types of a basic account type with their names and field rules.
    virtual rt::Variant GetBasicAccountTransactionTypeInfo(
        int32_t lngGetInfoType,
        int32_t lngTransactionType = zelTTNone,
        int32_t lngBasicAccountType = zelBATNone,
        const QString& strColumnName = QString(),
        bool blnHasAccountItem = false) = 0;

    // Reserved flag of transaction-number types.
    virtual rt::Variant GetTransactionNumberTypeInfo(
        int32_t lngGetInfoType,
        int32_t lngTransactionNumberTypeAttr) = 0;

    // Reserved flag of categories and which reserved categories a list shows.
    virtual rt::Variant GetCategoryInfo(
        int32_t lngGetInfoType,
        int32_t lngCategoryAttr,
        int32_t lngBasicAccountType = zelBATNone,
        bool blnSplitWork = false) = 0;

    // The list prefix of subcategories.
    virtual rt::Variant GetSubCategoryInfo(int32_t lngGetInfoType) = 0;

    // The list prefix of classification sub-items.
    virtual rt::Variant GetClassificationSubItemInfo(int32_t lngGetInfoType) = 0;

    // The reconcile flags, their names, marks and access keys (a flag left out counts as 0).
    virtual rt::Variant GetTransactionFlagTypeInfo(
        int32_t lngGetInfoType,
        int32_t lngTransactionFlagType = zelTFTUnreconciled) = 0;

    // The frequencies of scheduled transactions.
    virtual rt::Variant GetFrequencyTypeInfo(
        int32_t lngGetInfoType,
        int32_t lngFrequencyType = zelFTNone) = 0;

    // The groups of charts and reports.
    virtual rt::Variant GetChartReportTypeInfo(
        int32_t lngGetInfoType,
        int32_t lngChartReportType = zelCRTNone) = 0;

    // What each built-in chart or report allows and its defaults.
    virtual rt::Variant GetChartReportSubTypeInfo(
        int32_t lngGetInfoType,
        int32_t lngChartReportSubTypeAttr,
        int32_t lngPara = 0,
        bool blnIsReserved = false) = 0;

    // The chart types.
    virtual rt::Variant GetChartTypeInfo(
        int32_t lngGetInfoType,
        int32_t lngChartType = zelCHTNone) = 0;

    // The 16 date ranges, their names, descriptions and parameters.
    virtual rt::Variant GetDateRangeTypeInfo(
        int32_t lngGetInfoType,
        int32_t lngDateRangeType = zelDRTNone,
        int32_t lngDateRangeExtInfo = 0,
        const rt::Variant& varFromDate = rt::Variant::missing(),
        const rt::Variant& varToDate = rt::Variant::missing()) = 0;

    // Rows of the transaction edit area.
    virtual int32_t GetTransactionEditAreaInfo(
        int32_t lngGetInfoType,
        int32_t lngBasicAccountType) = 0;

    // Maximum length, in code-page-936 bytes, of an edited text field; 0 for any other field.
    virtual int32_t GetEditTableFieldCtrMaxLength(
        const QString& strTableName,
        const QString& strFieldName) = 0;

    // An account's next check number, or the empty text.
    virtual QString GetNextCheckNumber(
        dao::RecordsetPtr& recAccount,
        int32_t lngAccountNumber) = 0;

    // Whether a text, trimmed, is a non-empty run of the digits 0 to 9.
    virtual bool IsCheckNumber(const QString& strNumber) = 0;

    // Whether a text, trimmed, is the number text of the ATM kind.
    virtual bool IsATMNumber(
        dao::RecordsetPtr& recTransactionNumberType,
        const QString& strNumber) = 0;

    // Maintains the file's identity row (Edit only).
    virtual bool ModifyCommonInfoTableRecord(
        int32_t lngModifyType,
        const dao::DatabasePtr& dbZel,
        dao::RecordsetPtr& recCommonInfo,
        int32_t lngLanguage = zelLTNone,
        const rt::Variant& varFlag = rt::Variant::missing(),
        const rt::Variant& varProductName = rt::Variant::missing(),
        const rt::Variant& varCompanyName = rt::Variant::missing(),
        const rt::Variant& varMajor = rt::Variant::missing(),
        const rt::Variant& varMinor = rt::Variant::missing(),
        const rt::Variant& varRevision = rt::Variant::missing(),
        const rt::Variant& varCreateOK = rt::Variant::missing(),
        const rt::Variant& varCloseOK = rt::Variant::missing(),
        const rt::Variant& varLastOpenedAccountNumber = rt::Variant::missing()) = 0;

    // Maintains accounts.
    virtual bool ModifyAccountTableRecord(
        int32_t lngModifyType,
        const dao::DatabasePtr& dbZel,
        dao::RecordsetPtr& recAccount,
        rt::Variant& varAccountNumber,
        int32_t lngAccountType = zelATNone,
        const rt::Variant& varAccountName = rt::Variant::missing(),
        const rt::Variant& varBankName = rt::Variant::missing(),
        const rt::Variant& varAccountNames = rt::Variant::missing(),
        const rt::Variant& varAccounts = rt::Variant::missing(),
        const rt::Variant& varOpeningDate = rt::Variant::missing(),
        const rt::Variant& varBankAddress = rt::Variant::missing(),
        const rt::Variant& varPC = rt::Variant::missing(),
        const rt::Variant& varContact = rt::Variant::missing(),
        const rt::Variant& varPhoneNumber = rt::Variant::missing(),
        const rt::Variant& varOpeningBalance = rt::Variant::missing(),
        const rt::Variant& varBalance = rt::Variant::missing(),
        const rt::Variant& varComment = rt::Variant::missing(),
        const rt::Variant& varCurrTransactionRecordNumber = rt::Variant::missing(),
        const rt::Variant& varNextCheckNumber = rt::Variant::missing(),
        const rt::Variant& varAssociatedAccountNumber = rt::Variant::missing(),
        int32_t lngFundViewOrderType = zelFTVOTNone) = 0;

    // Maintains account-item types. A list given (its price types, its transaction types) is
    // extended in place: the caller's list holds the fixed items put in front of it after the call.
    virtual bool ModifyAccountItemTypeTableRecord(
        int32_t lngModifyType,
        const dao::DatabasePtr& dbZel,
        dao::RecordsetPtr& recAccountItemType,
        rt::Variant& varAccountItemTypeNumber,
        int32_t lngAccountItemTypeAttr = zelAITANone,
        int32_t lngBasicAccountType = zelBATNone,
        const rt::Variant& varAccountItemTypeName = rt::Variant::missing(),
        const rt::Variant& varComment = rt::Variant::missing(),
        rt::Variant* varAccountItemPriceType = nullptr,
        rt::Variant* varAccountItemTransactionType = nullptr) = 0;

    // Maintains price types.
    virtual bool ModifyPriceTypeTableRecord(
        int32_t lngModifyType,
        const dao::DatabasePtr& dbZel,
        dao::RecordsetPtr& recPriceType,
        rt::Variant& varPriceTypeNumber,
        int32_t lngPriceTypeAttr = zelPTANone,
        int32_t lngBasicAccountType = zelBATNone,
        const rt::Variant& varPriceTypeName = rt::Variant::missing(),
        const rt::Variant& varComment = rt::Variant::missing()) = 0;

    // Maintains account items.
    virtual bool ModifyAccountItemTableRecord(
        int32_t lngModifyType,
        const dao::DatabasePtr& dbZel,
        dao::RecordsetPtr& recAccountItem,
        rt::Variant& varAccountItemNumber,
        const rt::Variant& varAccountItemTypeNumber = rt::Variant::missing(),
        const rt::Variant& varAccountItemName = rt::Variant::missing(),
        const rt::Variant& varAccountItemCode = rt::Variant::missing(),
        const rt::Variant& varParValue = rt::Variant::missing(),
        const rt::Variant& varMaturityDate = rt::Variant::missing(),
        const rt::Variant& varComment = rt::Variant::missing()) = 0;

    // Maintains transaction-number types.
    virtual bool ModifyTransactionNumberTypeTableRecord(
        int32_t lngModifyType,
        const dao::DatabasePtr& dbZel,
        dao::RecordsetPtr& recTransactionNumberType,
        rt::Variant& varTransactionNumberTypeNumber,
        int32_t lngTransactionNumberTypeAttr = zelTNTANone,
        const rt::Variant& varTransactionNumberTypeName = rt::Variant::missing(),
        const rt::Variant& varTransactionNumberTypeTransactionNumber = rt::Variant::missing(),
        const rt::Variant& varComment = rt::Variant::missing()) = 0;

    // Maintains payees.
    virtual bool ModifyPayeeTableRecord(
        int32_t lngModifyType,
        const dao::DatabasePtr& dbZel,
        dao::RecordsetPtr& recPayee,
        rt::Variant& varPayeeNumber,
        const rt::Variant& varPayeeName = rt::Variant::missing(),
        const rt::Variant& varProvince = rt::Variant::missing(),
        const rt::Variant& varCity = rt::Variant::missing(),
        const rt::Variant& varAddress = rt::Variant::missing(),
        const rt::Variant& varPC = rt::Variant::missing(),
        const rt::Variant& varPhoneNumber = rt::Variant::missing(),
        const rt::Variant& varBankName = rt::Variant::missing(),
        const rt::Variant& varAccountNames = rt::Variant::missing(),
        const rt::Variant& varAccounts = rt::Variant::missing(),
        const rt::Variant& varComment = rt::Variant::missing()) = 0;

    // Maintains categories.
    virtual bool ModifyCategoryTableRecord(
        int32_t lngModifyType,
        const dao::DatabasePtr& dbZel,
        dao::RecordsetPtr& recCategory,
        rt::Variant& varCategoryNumber,
        int32_t lngCategoryAttr = zelCANone,
        int32_t lngCategoryType = zelCTNone,
        const rt::Variant& varCategoryName = rt::Variant::missing(),
        const rt::Variant& varComment = rt::Variant::missing()) = 0;

    // Maintains subcategories.
    virtual bool ModifySubCategoryTableRecord(
        int32_t lngModifyType,
        const dao::DatabasePtr& dbZel,
        dao::RecordsetPtr& recSubCategory,
        rt::Variant& varSubCategoryNumber,
        const rt::Variant& varCategoryNumber = rt::Variant::missing(),
        const rt::Variant& varSubCategoryName = rt::Variant::missing(),
        const rt::Variant& varComment = rt::Variant::missing()) = 0;

    // Monthly budget amounts of a category (Edit only).
    virtual bool ModifyCategoryBudgetInfoTableRecord(
        int32_t lngModifyType,
        const dao::DatabasePtr& dbZel,
        dao::RecordsetPtr& recCategoryBudgetInfo,
        const rt::Variant& varBudgetNumber,
        const rt::Variant& varCategoryNumber,
        const rt::Variant& varJan = rt::Variant::missing(),
        const rt::Variant& varFeb = rt::Variant::missing(),
        const rt::Variant& varMar = rt::Variant::missing(),
        const rt::Variant& varApr = rt::Variant::missing(),
        const rt::Variant& varMay = rt::Variant::missing(),
        const rt::Variant& varJun = rt::Variant::missing(),
        const rt::Variant& varJul = rt::Variant::missing(),
        const rt::Variant& varAug = rt::Variant::missing(),
        const rt::Variant& varSep = rt::Variant::missing(),
        const rt::Variant& varOct = rt::Variant::missing(),
        const rt::Variant& varNov = rt::Variant::missing(),
        const rt::Variant& varDec = rt::Variant::missing()) = 0;

    // Monthly budget amounts of a subcategory (Edit only).
    virtual bool ModifySubCategoryBudgetInfoTableRecord(
        int32_t lngModifyType,
        const dao::DatabasePtr& dbZel,
        dao::RecordsetPtr& recSubCategoryBudgetInfo,
        const rt::Variant& varBudgetNumber,
        const rt::Variant& varSubCategoryNumber,
        const rt::Variant& varJan = rt::Variant::missing(),
        const rt::Variant& varFeb = rt::Variant::missing(),
        const rt::Variant& varMar = rt::Variant::missing(),
        const rt::Variant& varApr = rt::Variant::missing(),
        const rt::Variant& varMay = rt::Variant::missing(),
        const rt::Variant& varJun = rt::Variant::missing(),
        const rt::Variant& varJul = rt::Variant::missing(),
        const rt::Variant& varAug = rt::Variant::missing(),
        const rt::Variant& varSep = rt::Variant::missing(),
        const rt::Variant& varOct = rt::Variant::missing(),
        const rt::Variant& varNov = rt::Variant::missing(),
        const rt::Variant& varDec = rt::Variant::missing()) = 0;

    // Maintains classifications.
    virtual bool ModifyClassificationTableRecord(
        int32_t lngModifyType,
        const dao::DatabasePtr& dbZel,
        dao::RecordsetPtr& recClassification,
        rt::Variant& varClassificationNumber,
        const rt::Variant& varClassificationName = rt::Variant::missing(),
        const rt::Variant& varComment = rt::Variant::missing()) = 0;

    // Maintains classification items.
    virtual bool ModifyClassificationItemTableRecord(
        int32_t lngModifyType,
        const dao::DatabasePtr& dbZel,
        dao::RecordsetPtr& recClassificationItem,
        rt::Variant& varClassificationItemNumber,
        const rt::Variant& varClassificationNumber = rt::Variant::missing(),
        const rt::Variant& varClassificationItemName = rt::Variant::missing(),
        const rt::Variant& varComment = rt::Variant::missing()) = 0;

    // Maintains classification sub-items.
    virtual bool ModifyClassificationSubItemTableRecord(
        int32_t lngModifyType,
        const dao::DatabasePtr& dbZel,
        dao::RecordsetPtr& recClassificationSubItem,
        rt::Variant& varClassificationSubItemNumber,
        const rt::Variant& varClassificationItemNumber = rt::Variant::missing(),
        const rt::Variant& varClassificationSubItemName = rt::Variant::missing(),
        const rt::Variant& varComment = rt::Variant::missing()) = 0;

    // Writes, voids and deletes transactions.
    virtual bool ModifyTransactionRecordTableRecord(
        int32_t lngModifyType,
        const dao::DatabasePtr& dbZel,
        dao::RecordsetPtr& recTransactionRecord,
        rt::Variant& varTransactionRecordNumber,
        int32_t lngTransactionType = zelTTNone,
        const rt::Variant& varAccountNumber = rt::Variant::missing(),
        const rt::Variant& varAccountItemNumber = rt::Variant::missing(),
        int32_t lngTransactionRecordType = zelTRTNone,
        const rt::Variant& varTransactionDate = rt::Variant::missing(),
        const rt::Variant& varTransactionNumber = rt::Variant::missing(),
        const rt::Variant& varToOrFundAccountNumber = rt::Variant::missing(),
        const rt::Variant& varPayeeNumber = rt::Variant::missing(),
        const rt::Variant& varCategoryNumber = rt::Variant::missing(),
        const rt::Variant& varSubCategoryNumber = rt::Variant::missing(),
        const rt::Variant& varClassification1ItemNumber = rt::Variant::missing(),
        const rt::Variant& varClassification1SubItemNumber = rt::Variant::missing(),
        const rt::Variant& varClassification2ItemNumber = rt::Variant::missing(),
        const rt::Variant& varClassification2SubItemNumber = rt::Variant::missing(),
        int32_t lngTransactionFlagType = zelTFTNone,
        const rt::Variant& varQuantity = rt::Variant::missing(),
        const rt::Variant& varPrice = rt::Variant::missing(),
        const rt::Variant& varTotal = rt::Variant::missing(),
        const rt::Variant& varComment = rt::Variant::missing(),
        const rt::Variant& varParentTransactionRecordNumber = rt::Variant::missing(),
        int32_t lngFrequencyType = zelFTNone,
        const rt::Variant& varFrequencyExtInfo = rt::Variant::missing(),
        const rt::Variant& varLastDueDate = rt::Variant::missing(),
        int32_t lngFundViewOrderType = zelFTVOTNone) = 0;

    // Marks scheduled occurrences (Edit only).
    virtual bool ModifyCheckInfoTableRecord(
        int32_t lngModifyType,
        const dao::DatabasePtr& dbZel,
        const rt::Variant& varTransactionRecordNumber = rt::Variant::missing(),
        const rt::Variant& varTransactionDate = rt::Variant::missing(),
        const rt::Variant& varCheck = rt::Variant::missing()) = 0;

    // Maintains chart-and-report definitions.
    virtual bool ModifyChartReportSubTypeTableRecord(
        int32_t lngModifyType,
        const dao::DatabasePtr& dbZel,
        dao::RecordsetPtr& recChartReportSubType,
        rt::Variant& varChartReportSubTypeNumber,
        int32_t lngChartReportSubTypeAttr = zelCRSTANone,
        int32_t lngChartReportType = zelCRTNone,
        const rt::Variant& varChartReportSubTypeName = rt::Variant::missing(),
        int32_t lngChartOrReportType = zelCORTNone,
        int32_t lngChartType = zelCHTNone,
        const rt::Variant& varLegend = rt::Variant::missing(),
        const rt::Variant& varTitle = rt::Variant::missing(),
        int32_t lngDateRangeType = zelDRTNone,
        const rt::Variant& varDateRangeExtInfo = rt::Variant::missing(),
        const rt::Variant& varFromDate = rt::Variant::missing(),
        const rt::Variant& varToDate = rt::Variant::missing(),
        const rt::Variant& varParameter1 = rt::Variant::missing(),
        const rt::Variant& varParameter2 = rt::Variant::missing(),
        const rt::Variant& varComment = rt::Variant::missing()) = 0;

    // Temporary split rows.
    virtual bool ModifyTempSplitTransactionRecord(
        int32_t lngModifyType,
        const dao::DatabasePtr& dbZel,
        const rt::Variant& varParentTransactionRecordNumber = rt::Variant::missing(),
        const rt::Variant& varOldParentAccountNumber = rt::Variant::missing(),
        const rt::Variant& varParentAccountNumber = rt::Variant::missing(),
        int32_t lngFundViewOrderType = zelFTVOTNone) = 0;

    // Price records and latest prices.
    virtual bool UpdatePrice(
        int32_t lngUpdateType,
        const dao::DatabasePtr& dbZel,
        const rt::Variant& varTransactionRecordNumber = rt::Variant::missing(),
        const rt::Variant& varAccountItemNumber = rt::Variant::missing(),
        const rt::Variant& varDate = rt::Variant::missing(),
        const rt::Variant& varPriceTypeNumber = rt::Variant::missing(),
        int32_t lngPriceSourceType = zelPSTNone,
        const rt::Variant& varPrice = rt::Variant::missing()) = 0;

    // Balances and running balances.
    virtual bool CalcBalance(
        int32_t lngCalcType,
        const dao::DatabasePtr& dbZel,
        const rt::Variant& varAccountNumber = rt::Variant::missing(),
        int32_t lngFundViewOrderType = zelFTVOTNone,
        const rt::Variant& varPara = rt::Variant::missing(),
        const rt::Variant& varAccountItemNumber = rt::Variant::missing()) = 0;

    // An account's balance at the end of a day.
    virtual rt::Currency AccountBalanceAsOfDate(
        const dao::DatabasePtr& dbZel,
        int32_t lngAccountNumber,
        rt::Date dtmToDate) = 0;

    // Balance points (a 2-dimensional array of doubles, rows 1 to n, column 1) and their
    // labels (1 to n) for a chart.
    virtual void AccountBalanceHistory(
        const dao::DatabasePtr& dbZel,
        int32_t lngAccountNumber,
        rt::Date dtmFromDate,
        rt::Date dtmToDate,
        rt::Variant& dblData,
        rt::Variant& strRowLabel) = 0;

    // Opens a data file; nullptr for a wrong access code, a cancel, or a failure that it has
    // reported itself.
    virtual dao::DatabasePtr OpenZel(
        const QString& strPeloraFileName,
        const QString& strLumarin,
        int32_t lngFundViewOrderType = zelFTVOTByDate) = 0;

    // Marks the file as properly closed and closes it; never raises.
    virtual void CloseZel(const dao::DatabasePtr& dbZel) = 0;

    // Lets the user set, change or remove the file password.
    virtual void NewPasswordForZel(const dao::DatabasePtr& dbZel) = 0;

    // The file password last created, opened or set by this object, given the access code;
    // else the empty text.
    virtual QString CurrPassword(const QString& strLumarin) = 0;

    // Tells the library the main program's version.
    virtual void SetLumarinAppVersionNo(
        int32_t lngLumarinAppMajor,
        int32_t lngLumarinAppMinor) = 0;

    // The day of a date as a SQL date literal "#m/d/yyyy#" (a String variant).
    virtual rt::Variant DateStr(rt::Date dtmDate) = 0;

    // The file-name part of a path.
    virtual QString FileTitle(const QString& strFileName) = 0;

    // An item's latest price.
    virtual double LatestPrice(
        dao::RecordsetPtr& recLatestPriceInfo,
        int32_t lngAccountItemNumber) = 0;

    // The longest beginning of a text that fits a width in twips, with optional ellipsis and colon.
    virtual QString LimitedStr(
        const QString& str,
        const QFont& objFont,
        float sngWidth,
        bool blnSafety = true,
        int32_t lngSafetyDepth = 1,
        bool blnAddColon = false,
        bool blnAddSuspensionPoints = true) = 0;

    // The quantity of an item held in an account.
    virtual double TotalQuantity(
        const dao::DatabasePtr& dbZel,
        int32_t lngAccountNumber,
        int32_t lngAccountItemNumber) = 0;

    // An item's price at a date.
    virtual double LatestPriceAsOfDate(
        const dao::DatabasePtr& dbZel,
        int32_t lngAccountItemNumber,
        rt::Date dtmToDate) = 0;

    // The quantity held at the end of a date.
    virtual double TotalQuantityAsOfDate(
        const dao::DatabasePtr& dbZel,
        int32_t lngAccountNumber,
        int32_t lngAccountItemNumber,
        rt::Date dtmToDate) = 0;

    // Sets the date format of the whole process.
    virtual void SetZelDateFormat(const QString& strDateFormat) = 0;

    // A value written in the library-wide date format.
    virtual QString FormatDate(const rt::Variant& varDate) = 0;

    // A typed text read as a date in the library-wide date format.
    virtual rt::Date ConvertToDate(const QString& strDate) = 0;

    // Whether a text is exactly one of "0" to "9".
    virtual bool IsDigit(const QString& strChar) = 0;

    // Every account's balance at the end of a day, read in one pass: each the figure that
    // AccountBalanceAsOfDate gives, or the error it raises (zel/ZelBalancesAsOfDate.h).
    virtual zel::AccountBalances AccountBalancesAsOfDate(
        const dao::DatabasePtr& dbZel,
        rt::Date dtmToDate) = 0;
};

// The library's one class. Its members are defined in the files zel/clsZel*.cpp, one per concern.
class clsZel : public _clsZel {
public:
    clsZel() = default;

    rt::Date zelMaxDate() override;
    rt::Date zelMinDate() override;
    dao::DatabasePtr CreateZel(
        const QString& strPeloraFileName,
        const QString& strLumarin,
        bool blnSetDefaultCategory = true) override;
    rt::Variant GetAccountTypeInfo(
        int32_t lngGetInfoType,
        int32_t lngAccountType = zelATNone,
        const QString& strColumnName = QString()) override;
    rt::Variant GetBasicAccountTypeInfo(
        int32_t lngGetInfoType,
        int32_t lngBasicAccountType = zelBATNone) override;
    rt::Variant GetAccountItemTypeInfo(
        int32_t lngGetInfoType,
        int32_t lngAccountItemTypeAttr,
        const QString& strColumnName = QString()) override;
    rt::Variant GetPriceTypeInfo(int32_t lngGetInfoType, int32_t lngPriceTypeAttr) override;
    rt::Variant GetPriceSourceTypeInfo(
        int32_t lngGetInfoType,
        int32_t lngPriceSourceType = zelPSTNone) override;
    rt::Variant GetFundAccountTransactionTypeInfo(
        int32_t lngGetInfoType,
        int32_t lngTransactionType = zelTTNone,
        int32_t lngAccountType = zelATNone,
        const QString& strColumnName = QString()) override;
    rt::Variant GetBasicAccountTransactionTypeInfo(
        int32_t lngGetInfoType,
        int32_t lngTransactionType = zelTTNone,
        int32_t lngBasicAccountType = zelBATNone,
        const QString& strColumnName = QString(),
        bool blnHasAccountItem = false) override;
    rt::Variant GetTransactionNumberTypeInfo(
        int32_t lngGetInfoType,
        int32_t lngTransactionNumberTypeAttr) override;
    rt::Variant GetCategoryInfo(
        int32_t lngGetInfoType,
        int32_t lngCategoryAttr,
        int32_t lngBasicAccountType = zelBATNone,
        bool blnSplitWork = false) override;
    rt::Variant GetSubCategoryInfo(int32_t lngGetInfoType) override;
    rt::Variant GetClassificationSubItemInfo(int32_t lngGetInfoType) override;
    rt::Variant GetTransactionFlagTypeInfo(
        int32_t lngGetInfoType,
        int32_t lngTransactionFlagType = zelTFTUnreconciled) override;
    rt::Variant GetFrequencyTypeInfo(
        int32_t lngGetInfoType,
        int32_t lngFrequencyType = zelFTNone) override;
    rt::Variant GetChartReportTypeInfo(
        int32_t lngGetInfoType,
        int32_t lngChartReportType = zelCRTNone) override;
    rt::Variant GetChartReportSubTypeInfo(
        int32_t lngGetInfoType,
        int32_t lngChartReportSubTypeAttr,
        int32_t lngPara = 0,
        bool blnIsReserved = false) override;
    rt::Variant GetChartTypeInfo(int32_t lngGetInfoType, int32_t lngChartType = zelCHTNone) override;
    rt::Variant GetDateRangeTypeInfo(
        int32_t lngGetInfoType,
        int32_t lngDateRangeType = zelDRTNone,
        int32_t lngDateRangeExtInfo = 0,
        const rt::Variant& varFromDate = rt::Variant::missing(),
        const rt::Variant& varToDate = rt::Variant::missing()) override;
    int32_t GetTransactionEditAreaInfo(int32_t lngGetInfoType, int32_t lngBasicAccountType) override;
    int32_t GetEditTableFieldCtrMaxLength(
        const QString& strTableName,
        const QString& strFieldName) override;
    QString GetNextCheckNumber(dao::RecordsetPtr& recAccount, int32_t lngAccountNumber) override;
    bool IsCheckNumber(const QString& strNumber) override;
    bool IsATMNumber(dao::RecordsetPtr& recTransactionNumberType, const QString& strNumber) override;
    bool ModifyCommonInfoTableRecord(
        int32_t lngModifyType,
        const dao::DatabasePtr& dbZel,
        dao::RecordsetPtr& recCommonInfo,
        int32_t lngLanguage = zelLTNone,
        const rt::Variant& varFlag = rt::Variant::missing(),
        const rt::Variant& varProductName = rt::Variant::missing(),
        const rt::Variant& varCompanyName = rt::Variant::missing(),
        const rt::Variant& varMajor = rt::Variant::missing(),
        const rt::Variant& varMinor = rt::Variant::missing(),
        const rt::Variant& varRevision = rt::Variant::missing(),
        const rt::Variant& varCreateOK = rt::Variant::missing(),
        const rt::Variant& varCloseOK = rt::Variant::missing(),
        const rt::Variant& varLastOpenedAccountNumber = rt::Variant::missing()) override;
    bool ModifyAccountTableRecord(
        int32_t lngModifyType,
        const dao::DatabasePtr& dbZel,
        dao::RecordsetPtr& recAccount,
        rt::Variant& varAccountNumber,
        int32_t lngAccountType = zelATNone,
        const rt::Variant& varAccountName = rt::Variant::missing(),
        const rt::Variant& varBankName = rt::Variant::missing(),
        const rt::Variant& varAccountNames = rt::Variant::missing(),
        const rt::Variant& varAccounts = rt::Variant::missing(),
        const rt::Variant& varOpeningDate = rt::Variant::missing(),
        const rt::Variant& varBankAddress = rt::Variant::missing(),
        const rt::Variant& varPC = rt::Variant::missing(),
        const rt::Variant& varContact = rt::Variant::missing(),
        const rt::Variant& varPhoneNumber = rt::Variant::missing(),
        const rt::Variant& varOpeningBalance = rt::Variant::missing(),
        const rt::Variant& varBalance = rt::Variant::missing(),
        const rt::Variant& varComment = rt::Variant::missing(),
        const rt::Variant& varCurrTransactionRecordNumber = rt::Variant::missing(),
        const rt::Variant& varNextCheckNumber = rt::Variant::missing(),
        const rt::Variant& varAssociatedAccountNumber = rt::Variant::missing(),
        int32_t lngFundViewOrderType = zelFTVOTNone) override;
    bool ModifyAccountItemTypeTableRecord(
        int32_t lngModifyType,
        const dao::DatabasePtr& dbZel,
        dao::RecordsetPtr& recAccountItemType,
        rt::Variant& varAccountItemTypeNumber,
        int32_t lngAccountItemTypeAttr = zelAITANone,
        int32_t lngBasicAccountType = zelBATNone,
        const rt::Variant& varAccountItemTypeName = rt::Variant::missing(),
        const rt::Variant& varComment = rt::Variant::missing(),
        rt::Variant* varAccountItemPriceType = nullptr,
        rt::Variant* varAccountItemTransactionType = nullptr) override;
    bool ModifyPriceTypeTableRecord(
        int32_t lngModifyType,
        const dao::DatabasePtr& dbZel,
        dao::RecordsetPtr& recPriceType,
        rt::Variant& varPriceTypeNumber,
        int32_t lngPriceTypeAttr = zelPTANone,
        int32_t lngBasicAccountType = zelBATNone,
        const rt::Variant& varPriceTypeName = rt::Variant::missing(),
        const rt::Variant& varComment = rt::Variant::missing()) override;
    bool ModifyAccountItemTableRecord(
        int32_t lngModifyType,
        const dao::DatabasePtr& dbZel,
        dao::RecordsetPtr& recAccountItem,
        rt::Variant& varAccountItemNumber,
        const rt::Variant& varAccountItemTypeNumber = rt::Variant::missing(),
        const rt::Variant& varAccountItemName = rt::Variant::missing(),
        const rt::Variant& varAccountItemCode = rt::Variant::missing(),
        const rt::Variant& varParValue = rt::Variant::missing(),
        const rt::Variant& varMaturityDate = rt::Variant::missing(),
        const rt::Variant& varComment = rt::Variant::missing()) override;
    bool ModifyTransactionNumberTypeTableRecord(
        int32_t lngModifyType,
        const dao::DatabasePtr& dbZel,
        dao::RecordsetPtr& recTransactionNumberType,
        rt::Variant& varTransactionNumberTypeNumber,
        int32_t lngTransactionNumberTypeAttr = zelTNTANone,
        const rt::Variant& varTransactionNumberTypeName = rt::Variant::missing(),
        const rt::Variant& varTransactionNumberTypeTransactionNumber = rt::Variant::missing(),
        const rt::Variant& varComment = rt::Variant::missing()) override;
    bool ModifyPayeeTableRecord(
        int32_t lngModifyType,
        const dao::DatabasePtr& dbZel,
        dao::RecordsetPtr& recPayee,
        rt::Variant& varPayeeNumber,
        const rt::Variant& varPayeeName = rt::Variant::missing(),
        const rt::Variant& varProvince = rt::Variant::missing(),
        const rt::Variant& varCity = rt::Variant::missing(),
        const rt::Variant& varAddress = rt::Variant::missing(),
        const rt::Variant& varPC = rt::Variant::missing(),
        const rt::Variant& varPhoneNumber = rt::Variant::missing(),
        const rt::Variant& varBankName = rt::Variant::missing(),
        const rt::Variant& varAccountNames = rt::Variant::missing(),
        const rt::Variant& varAccounts = rt::Variant::missing(),
        const rt::Variant& varComment = rt::Variant::missing()) override;
    bool ModifyCategoryTableRecord(
        int32_t lngModifyType,
        const dao::DatabasePtr& dbZel,
        dao::RecordsetPtr& recCategory,
        rt::Variant& varCategoryNumber,
        int32_t lngCategoryAttr = zelCANone,
        int32_t lngCategoryType = zelCTNone,
        const rt::Variant& varCategoryName = rt::Variant::missing(),
        const rt::Variant& varComment = rt::Variant::missing()) override;
    bool ModifySubCategoryTableRecord(
        int32_t lngModifyType,
        const dao::DatabasePtr& dbZel,
        dao::RecordsetPtr& recSubCategory,
        rt::Variant& varSubCategoryNumber,
        const rt::Variant& varCategoryNumber = rt::Variant::missing(),
        const rt::Variant& varSubCategoryName = rt::Variant::missing(),
        const rt::Variant& varComment = rt::Variant::missing()) override;
    bool ModifyCategoryBudgetInfoTableRecord(
        int32_t lngModifyType,
        const dao::DatabasePtr& dbZel,
        dao::RecordsetPtr& recCategoryBudgetInfo,
        const rt::Variant& varBudgetNumber,
        const rt::Variant& varCategoryNumber,
        const rt::Variant& varJan = rt::Variant::missing(),
        const rt::Variant& varFeb = rt::Variant::missing(),
        const rt::Variant& varMar = rt::Variant::missing(),
        const rt::Variant& varApr = rt::Variant::missing(),
        const rt::Variant& varMay = rt::Variant::missing(),
        const rt::Variant& varJun = rt::Variant::missing(),
        const rt::Variant& varJul = rt::Variant::missing(),
        const rt::Variant& varAug = rt::Variant::missing(),
        const rt::Variant& varSep = rt::Variant::missing(),
        const rt::Variant& varOct = rt::Variant::missing(),
        const rt::Variant& varNov = rt::Variant::missing(),
        const rt::Variant& varDec = rt::Variant::missing()) override;
    bool ModifySubCategoryBudgetInfoTableRecord(
        int32_t lngModifyType,
        const dao::DatabasePtr& dbZel,
        dao::RecordsetPtr& recSubCategoryBudgetInfo,
        const rt::Variant& varBudgetNumber,
        const rt::Variant& varSubCategoryNumber,
        const rt::Variant& varJan = rt::Variant::missing(),
        const rt::Variant& varFeb = rt::Variant::missing(),
        const rt::Variant& varMar = rt::Variant::missing(),
        const rt::Variant& varApr = rt::Variant::missing(),
        const rt::Variant& varMay = rt::Variant::missing(),
        const rt::Variant& varJun = rt::Variant::missing(),
        const rt::Variant& varJul = rt::Variant::missing(),
        const rt::Variant& varAug = rt::Variant::missing(),
        const rt::Variant& varSep = rt::Variant::missing(),
        const rt::Variant& varOct = rt::Variant::missing(),
        const rt::Variant& varNov = rt::Variant::missing(),
        const rt::Variant& varDec = rt::Variant::missing()) override;
    bool ModifyClassificationTableRecord(
        int32_t lngModifyType,
        const dao::DatabasePtr& dbZel,
        dao::RecordsetPtr& recClassification,
        rt::Variant& varClassificationNumber,
        const rt::Variant& varClassificationName = rt::Variant::missing(),
        const rt::Variant& varComment = rt::Variant::missing()) override;
    bool ModifyClassificationItemTableRecord(
        int32_t lngModifyType,
        const dao::DatabasePtr& dbZel,
        dao::RecordsetPtr& recClassificationItem,
        rt::Variant& varClassificationItemNumber,
        const rt::Variant& varClassificationNumber = rt::Variant::missing(),
        const rt::Variant& varClassificationItemName = rt::Variant::missing(),
        const rt::Variant& varComment = rt::Variant::missing()) override;
    bool ModifyClassificationSubItemTableRecord(
        int32_t lngModifyType,
        const dao::DatabasePtr& dbZel,
        dao::RecordsetPtr& recClassificationSubItem,
        rt::Variant& varClassificationSubItemNumber,
        const rt::Variant& varClassificationItemNumber = rt::Variant::missing(),
        const rt::Variant& varClassificationSubItemName = rt::Variant::missing(),
        const rt::Variant& varComment = rt::Variant::missing()) override;
    bool ModifyTransactionRecordTableRecord(
        int32_t lngModifyType,
        const dao::DatabasePtr& dbZel,
        dao::RecordsetPtr& recTransactionRecord,
        rt::Variant& varTransactionRecordNumber,
        int32_t lngTransactionType = zelTTNone,
        const rt::Variant& varAccountNumber = rt::Variant::missing(),
        const rt::Variant& varAccountItemNumber = rt::Variant::missing(),
        int32_t lngTransactionRecordType = zelTRTNone,
        const rt::Variant& varTransactionDate = rt::Variant::missing(),
        const rt::Variant& varTransactionNumber = rt::Variant::missing(),
        const rt::Variant& varToOrFundAccountNumber = rt::Variant::missing(),
        const rt::Variant& varPayeeNumber = rt::Variant::missing(),
        const rt::Variant& varCategoryNumber = rt::Variant::missing(),
        const rt::Variant& varSubCategoryNumber = rt::Variant::missing(),
        const rt::Variant& varClassification1ItemNumber = rt::Variant::missing(),
        const rt::Variant& varClassification1SubItemNumber = rt::Variant::missing(),
        const rt::Variant& varClassification2ItemNumber = rt::Variant::missing(),
        const rt::Variant& varClassification2SubItemNumber = rt::Variant::missing(),
        int32_t lngTransactionFlagType = zelTFTNone,
        const rt::Variant& varQuantity = rt::Variant::missing(),
        const rt::Variant& varPrice = rt::Variant::missing(),
        const rt::Variant& varTotal = rt::Variant::missing(),
        const rt::Variant& varComment = rt::Variant::missing(),
        const rt::Variant& varParentTransactionRecordNumber = rt::Variant::missing(),
        int32_t lngFrequencyType = zelFTNone,
        const rt::Variant& varFrequencyExtInfo = rt::Variant::missing(),
        const rt::Variant& varLastDueDate = rt::Variant::missing(),
        int32_t lngFundViewOrderType = zelFTVOTNone) override;
    bool ModifyCheckInfoTableRecord(
        int32_t lngModifyType,
        const dao::DatabasePtr& dbZel,
        const rt::Variant& varTransactionRecordNumber = rt::Variant::missing(),
        const rt::Variant& varTransactionDate = rt::Variant::missing(),
        const rt::Variant& varCheck = rt::Variant::missing()) override;
    bool ModifyChartReportSubTypeTableRecord(
        int32_t lngModifyType,
        const dao::DatabasePtr& dbZel,
        dao::RecordsetPtr& recChartReportSubType,
        rt::Variant& varChartReportSubTypeNumber,
        int32_t lngChartReportSubTypeAttr = zelCRSTANone,
        int32_t lngChartReportType = zelCRTNone,
        const rt::Variant& varChartReportSubTypeName = rt::Variant::missing(),
        int32_t lngChartOrReportType = zelCORTNone,
        int32_t lngChartType = zelCHTNone,
        const rt::Variant& varLegend = rt::Variant::missing(),
        const rt::Variant& varTitle = rt::Variant::missing(),
        int32_t lngDateRangeType = zelDRTNone,
        const rt::Variant& varDateRangeExtInfo = rt::Variant::missing(),
        const rt::Variant& varFromDate = rt::Variant::missing(),
        const rt::Variant& varToDate = rt::Variant::missing(),
        const rt::Variant& varParameter1 = rt::Variant::missing(),
        const rt::Variant& varParameter2 = rt::Variant::missing(),
        const rt::Variant& varComment = rt::Variant::missing()) override;
    bool ModifyTempSplitTransactionRecord(
        int32_t lngModifyType,
        const dao::DatabasePtr& dbZel,
        const rt::Variant& varParentTransactionRecordNumber = rt::Variant::missing(),
        const rt::Variant& varOldParentAccountNumber = rt::Variant::missing(),
        const rt::Variant& varParentAccountNumber = rt::Variant::missing(),
        int32_t lngFundViewOrderType = zelFTVOTNone) override;
    bool UpdatePrice(
        int32_t lngUpdateType,
        const dao::DatabasePtr& dbZel,
        const rt::Variant& varTransactionRecordNumber = rt::Variant::missing(),
        const rt::Variant& varAccountItemNumber = rt::Variant::missing(),
        const rt::Variant& varDate = rt::Variant::missing(),
        const rt::Variant& varPriceTypeNumber = rt::Variant::missing(),
        int32_t lngPriceSourceType = zelPSTNone,
        const rt::Variant& varPrice = rt::Variant::missing()) override;
    bool CalcBalance(
        int32_t lngCalcType,
        const dao::DatabasePtr& dbZel,
        const rt::Variant& varAccountNumber = rt::Variant::missing(),
        int32_t lngFundViewOrderType = zelFTVOTNone,
        const rt::Variant& varPara = rt::Variant::missing(),
        const rt::Variant& varAccountItemNumber = rt::Variant::missing()) override;
    rt::Currency AccountBalanceAsOfDate(
        const dao::DatabasePtr& dbZel,
        int32_t lngAccountNumber,
        rt::Date dtmToDate) override;
    void AccountBalanceHistory(
        const dao::DatabasePtr& dbZel,
        int32_t lngAccountNumber,
        rt::Date dtmFromDate,
        rt::Date dtmToDate,
        rt::Variant& dblData,
        rt::Variant& strRowLabel) override;
    dao::DatabasePtr OpenZel(
        const QString& strPeloraFileName,
        const QString& strLumarin,
        int32_t lngFundViewOrderType = zelFTVOTByDate) override;
    void CloseZel(const dao::DatabasePtr& dbZel) override;
    void NewPasswordForZel(const dao::DatabasePtr& dbZel) override;
    QString CurrPassword(const QString& strLumarin) override;
    void SetLumarinAppVersionNo(int32_t lngLumarinAppMajor, int32_t lngLumarinAppMinor) override;
    rt::Variant DateStr(rt::Date dtmDate) override;
    QString FileTitle(const QString& strFileName) override;
    double LatestPrice(dao::RecordsetPtr& recLatestPriceInfo, int32_t lngAccountItemNumber) override;
    QString LimitedStr(
        const QString& str,
        const QFont& objFont,
        float sngWidth,
        bool blnSafety = true,
        int32_t lngSafetyDepth = 1,
        bool blnAddColon = false,
        bool blnAddSuspensionPoints = true) override;
    double TotalQuantity(
        const dao::DatabasePtr& dbZel,
        int32_t lngAccountNumber,
        int32_t lngAccountItemNumber) override;
    double LatestPriceAsOfDate(
        const dao::DatabasePtr& dbZel,
        int32_t lngAccountItemNumber,
        rt::Date dtmToDate) override;
    double TotalQuantityAsOfDate(
        const dao::DatabasePtr& dbZel,
        int32_t lngAccountNumber,
        int32_t lngAccountItemNumber,
        rt::Date dtmToDate) override;
    void SetZelDateFormat(const QString& strDateFormat) override;
    QString FormatDate(const rt::Variant& varDate) override;
    rt::Date ConvertToDate(const QString& strDate) override;
    bool IsDigit(const QString& strChar) override;
    zel::AccountBalances AccountBalancesAsOfDate(const dao::DatabasePtr& dbZel, rt::Date dtmToDate) override;

private:
    // The main program's version, given by SetLumarinAppVersionNo; 0 until then.
    int32_t mlngLumarinAppMajor = 0;
    int32_t mlngLumarinAppMinor = 0;
    // The file password of the data file that this object last created, opened or re-protected.
    QString mstrCurrPassword;

public:
    // The fund accounts whose running balances recalculations from a place (CalcBalance kind 0)
    // have made right from that place on, in one register order, while nothing but those
    // recalculations has been written to the file since (the file's change stamp is the one
    // they left). A recalculation of such an account from that place or a later one would write
    // exactly what is stored, so it is skipped: an edit recalculates its account from its
    // previous and its new place, which are often the same.
    struct FundRecalcMemo {
        std::weak_ptr<dao::Database> db;
        quint64 stamp = 0;
        int32_t order = zelFTVOTNone;
        std::map<int32_t, rt::Variant> from;  // account -> earliest place recalculated from
    };

private:
    FundRecalcMemo m_fundRecalcs;
};
