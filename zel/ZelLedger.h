#pragma once
// The transaction ledger's write of one TransactionRecord row: the frame of the six modes, the
// field rules, the split-part rules, the schedule row and the check number, and the price and
// balance follow-up. One LedgerWrite object serves one call of ModifyTransactionRecordTableRecord;
// its members are defined in the files clsZel_Ledger*.cpp, one per concern.
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>
#include <optional>

// The recordset's EOF() member clashes with the C library's EOF macro.
#include <cstdio>
#undef EOF
#include "platform/db/Dao.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Variant.h"
#include "zel/ZelEnums.h"

class _clsZel;

namespace zel::ledger {

// Raises one of the library's error numbers.
[[noreturn]] void fail(long number);

// A number as it is joined into SQL text: a blank before a number that is not negative (" 7"),
// the minus sign otherwise.
QString num(long n);

// Argument conversions; a value that does not convert (Null included) raises zelENInvalidPara.
int32_t toLong(const rt::Variant& v);
double toDouble(const rt::Variant& v);
rt::Currency toCurrency(const rt::Variant& v);
QString toText(const rt::Variant& v);
bool toBool(const rt::Variant& v);
// A date as the data file stores it: the day alone (a time of day is dropped).
rt::Date toDay(const rt::Variant& v);
rt::Date toDateWithTime(const rt::Variant& v);
// A number field that may be Null: Null stays Null, any other value converts with toLong.
rt::Variant toLongOrNull(const rt::Variant& v);

inline bool given(const rt::Variant& v) { return !v.isMissing(); }
inline bool isInvestment(int accountType) { return accountType == zelATInvestment; }
inline bool isPart(int recordType) { return (recordType & zelTRTSplit) != 0 && recordType < zelTRTTempSplit; }
inline bool isTemporary(int recordType) { return recordType == zelTRTTempSplit || recordType == zelTRTSaveTempSplit; }
inline bool isVoid(int recordType) { return (recordType & zelTRTVoid) != 0 && recordType < zelTRTTempSplit; }
inline bool isScheduled(int recordType) { return (recordType & zelTRTPaymentCalendar) != 0 && recordType < zelTRTTempSplit; }
// A row that can be a parent of split parts: common, void or scheduled.
inline bool canBeParentRecordType(int recordType) { return recordType == zelTRTCommon || recordType == zelTRTVoid || recordType == zelTRTPaymentCalendar; }
// Buy, sell and the two reinvestments: the rows that carry a price.
inline bool isPricedType(int type) { return type == zelTTBuy || type == zelTTSell || type == zelTTReinvestDivident || type == zelTTReinvestInterest; }
// The investment transactions whose money moves through a fund account.
inline bool isFundSideType(int type)
{
    return type == zelTTBuy || type == zelTTSell || type == zelTTDivident || type == zelTTInterest ||
           type == zelTTOtherIncome || type == zelTTOtherExpense;
}

// Closes a recordset when the scope ends, also when it ends by an error.
class ScopedRecordset {
public:
    ScopedRecordset() = default;
    explicit ScopedRecordset(dao::RecordsetPtr rs) : m_rs(std::move(rs)) {}
    ~ScopedRecordset();
    ScopedRecordset(const ScopedRecordset&) = delete;
    ScopedRecordset& operator=(const ScopedRecordset&) = delete;
    dao::Recordset* operator->() const { return m_rs.get(); }
    const dao::RecordsetPtr& get() const { return m_rs; }

private:
    dao::RecordsetPtr m_rs;
};

// A table recordset on `table` positioned by an equality seek on PrimaryIndex.
dao::RecordsetPtr seekPrimary(const dao::DatabasePtr& db, const QString& table, const rt::Variant& key);

// The AccountType of an account; false when no account has the number.
bool findAccountType(const dao::DatabasePtr& db, int32_t account, int& accountType);
// Whether a category is the reserved split category. A number that names no category fails with
// the engine's no-current-row error, as any unchecked look-up.
bool isSplitCategory(const dao::DatabasePtr& db, int32_t category);

// Runs `work` inside a transaction of the default workspace: committed when it returns, rolled
// back when it raises (the error goes on unchanged).
void inTransaction(const std::function<void()>& work);

// Runs statements without the engine's fail-on-error option.
void exec(const dao::DatabasePtr& db, const QString& sql);
void exec(const dao::DatabasePtr& db, const QString& sql, const dao::Params& params);

// Removes everything that hangs on the rows marked 128 (the register row of an account, split
// links, running balances, schedules, occurrence marks) and then the marked rows themselves.
void removeMarkedRows(const dao::DatabasePtr& db);

// The register-order key of a row: its date, its number text or its record number.
rt::Variant positionKey(int32_t viewOrder, rt::Date date, const QString& number, int32_t record);

// One row of TransactionRecord as the steps compare it: before the write (the stored row) and after
// it (the written row).
struct RowValues {
    int32_t record = 0;
    int type = 0;
    bool hasAccount = false;
    int32_t account = 0;
    int accountType = zelATNone;
    bool hasItem = false;
    int32_t item = 0;
    int recordType = 0;
    rt::Date date;
    QString number;
    bool hasOther = false;
    int32_t other = 0;
    bool splitParent = false;
    int flag = 0;
    double quantity = 0;
    double price = 0;
    int sharesBefore = 0;  // share split: Quantity and Price as whole share counts
    int sharesAfter = 0;
};

// The current row of a recordset on TransactionRecord (the account's type looked up, zelATNone
// when the account is missing).
RowValues readRowValues(const dao::DatabasePtr& db, const dao::RecordsetPtr& row);

// The 28 arguments of ModifyTransactionRecordTableRecord.
struct LedgerArgs {
    int32_t modifyType;
    const dao::DatabasePtr& db;
    dao::RecordsetPtr& rec;
    rt::Variant& recordNumber;
    int32_t transactionType;
    const rt::Variant& account;
    const rt::Variant& item;
    int32_t recordType;
    const rt::Variant& date;
    const rt::Variant& number;
    const rt::Variant& other;
    const rt::Variant& payee;
    const rt::Variant& category;
    const rt::Variant& subCategory;
    const rt::Variant& class1Item;
    const rt::Variant& class1SubItem;
    const rt::Variant& class2Item;
    const rt::Variant& class2SubItem;
    int32_t flag;
    const rt::Variant& quantity;
    const rt::Variant& price;
    const rt::Variant& total;
    const rt::Variant& comment;
    const rt::Variant& parent;
    int32_t frequency;
    const rt::Variant& frequencyExtInfo;
    const rt::Variant& lastDueDate;
    int32_t viewOrder;
};

// What the rows of one split group (a parent, its parts and the written row) count in each fund
// account: account -> record number -> the row's place and signed amount there (none when the
// counting rules refuse the row, so that a recalculation raises their error).
struct GroupCount {
    rt::Date date;
    QString number;
    std::optional<rt::Currency> amount;
    bool operator==(const GroupCount& o) const { return date.serial == o.date.serial && number == o.number && amount == o.amount; }
};
using GroupCounts = std::map<int32_t, std::map<int32_t, GroupCount>>;

class LedgerWrite {
public:
    LedgerWrite(_clsZel& zel, const LedgerArgs& args) : m_zel(zel), a(args) {}
    bool run();

private:
    bool runSteps();
    void failurePath() noexcept;

    // Edit and Delete: the stored row (clsZel_Ledger.cpp).
    void findStoredRow();
    void readStoredRow();
    void checkStoredRowForEdit() const;
    void deleteStoredRow();
    void beginTrans();
    void commit();

    // New and Edit: the field rules and the write of the row (clsZel_LedgerValidate.cpp).
    void writeFields();
    void ruleType();
    void ruleAccount();
    void ruleItem();
    void ruleRecordType();
    void ruleDate();
    void ruleOtherAccount();
    void ruleCategories();
    void ruleFlag();
    void ruleAmounts();
    void writeRow();
    void adjustForShareSplit(int32_t before, int32_t after);
    void setField(const char* name, const rt::Variant& value);
    rt::Variant field(const char* name) const;
    void setOptionalNumber(const char* name, const rt::Variant& argument);

    // The split-part rules (clsZel_LedgerSplit.cpp).
    void splitSteps();
    void attachPart();
    void dropFormerParts();
    void followEditedParent();
    void retestEditedPart();
    void voidOrRestoreSplit();

    // The schedule row and the next check number (clsZel_LedgerSchedule.cpp).
    void writeSchedule();
    void advanceCheckNumber();

    // The price and balance follow-up (clsZel_LedgerFollowUp.cpp).
    void followUpWrite();
    void followUpDelete();
    void recalcRow(const RowValues& r, double sign, std::optional<int32_t> carriedBy = std::nullopt);
    void followSplitVoidedThroughPart();
    void removeOwnRunningBalances();
    void pricesOfEditedRow();
    void pricesOfParts(const QString& sql, std::optional<rt::Date> removedDate);
    void priceByTransaction(int32_t record, bool voided);
    void priceOfRemovedDate(int32_t item, rt::Date date);
    void pricesOfItem(int32_t item);
    void pricesOfAllItems();
    void balanceFrom(int32_t account, const rt::Variant& key);
    void quantityChange(int32_t account, double delta, int32_t item);
    void allFundAccounts();
    void allInvestmentAccounts();

    // The running balances of a split group (clsZel_LedgerSplitGroup.cpp): what the group counts
    // is noted before the write changes anything, and afterwards only the fund accounts where
    // that changed are recalculated, each from the first place that changed.
    void noteSplitGroup();
    void recalcSplitGroup();
    void pricesOfDroppedParts();
    GroupCounts countSplitGroup() const;

    bool isNew() const { return a.modifyType == zelMTRTNew; }
    bool isEdit() const { return a.modifyType == zelMTRTEdit; }
    QString rec() const { return num(w.record); }

    _clsZel& m_zel;
    const LedgerArgs& a;
    bool m_transOpen = false;
    bool m_rowPending = false;
    RowValues s;  // the stored row (Edit, Delete)
    RowValues w;  // the written row
    std::optional<int32_t> m_groupParent;  // the split group's parent (Edit, Delete)
    GroupCounts m_groupBefore;             // what the group counted before the write
    struct PricedPart {
        int32_t item;
        rt::Date date;
    };
    std::vector<PricedPart> m_pricedPartsBefore;  // the parent's priced parts before the write
};

} // namespace zel::ledger
