#pragma once
// The cell builders: how a stored transaction looks from the account through which it is seen (its
// own account, the receiving side of a transfer, or the fund account of another account's
// transaction). The register's rows, its entry row and the transaction dialogs all load their
// fields through them, so a field shows exactly what the register shows.
//
// Mode 0 gives the display text, mode 1 the key behind the cell (a record or account number, the
// flag value, the amount), mode 2 the flag mark. A builder that gives a Variant starts from Null in
// mode 1 and "" in every other mode, and gives that default whenever its rule gives nothing: a
// Null key, a key whose row is missing, a row the cell does not concern.
//
// The builders only read. What they look up in the data file comes through a RegisterCellSource:
// the program's source seeks the open table recordsets, tests give a table of their own.
#include "platform/runtime/Currency.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Variant.h"

#include <QString>

#include <optional>

// The fields of one TransactionRecord row that the builders read; Variants may be Null.
struct RegisterRecord {
    long transactionRecordNumber = 0;
    rt::Variant accountNumber = rt::Variant::null();
    int transactionType = 0;
    int transactionRecordType = 0;
    rt::Date transactionDate;
    QString transactionNumber;
    rt::Variant toOrFundAccountNumber = rt::Variant::null();
    rt::Variant payeeNumber = rt::Variant::null();
    rt::Variant categoryNumber = rt::Variant::null();
    rt::Variant subCategoryNumber = rt::Variant::null();
    int transactionFlagType = 0;
    rt::Currency total;
    rt::Variant accountItemNumber = rt::Variant::null();
    double quantity = 0;
    double price = 0;
    rt::Variant comment = rt::Variant::null();
    rt::Variant classification1ItemNumber = rt::Variant::null();
    rt::Variant classification1SubItemNumber = rt::Variant::null();
    rt::Variant classification2ItemNumber = rt::Variant::null();
    rt::Variant classification2SubItemNumber = rt::Variant::null();
};

struct RegisterCategoryRow {
    long categoryNumber = 0;
    int categoryType = 0;
    int categoryAttr = 0;
    QString categoryName;
};
struct RegisterSubCategoryRow {
    long categoryNumber = 0;
    QString subCategoryName;
};
struct RegisterClassificationItemRow {
    long classificationNumber = 0;
    QString classificationItemName;
};
struct RegisterClassificationSubItemRow {
    long classificationItemNumber = 0;
    QString classificationSubItemName;
};

// The look-ups of the builders, each one equality seek on an open table of the data file; nothing
// where the row is missing.
class RegisterCellSource {
public:
    virtual ~RegisterCellSource() = default;
    virtual std::optional<QString> AccountName(long accountNumber) const = 0;
    virtual std::optional<QString> PayeeName(long payeeNumber) const = 0;
    virtual std::optional<RegisterCategoryRow> Category(long categoryNumber) const = 0;
    virtual std::optional<RegisterSubCategoryRow> SubCategory(long subCategoryNumber) const = 0;
    // The transaction-number type whose number text is `text` (next check, ATM, adjust balance).
    virtual std::optional<long> TransactionNumberType(const QString& text) const = 0;
    virtual bool IsATMNumber(const QString& text) const = 0;
    // The reserved transfer category (CategoryAttr 10).
    virtual std::optional<long> TransferCategoryNumber() const = 0;
    virtual std::optional<rt::Currency> Balance(long transactionRecordNumber, long accountNumber) const = 0;
    virtual std::optional<QString> AccountItemName(long accountItemNumber) const = 0;
    // The classification numbers in their file order; the views show the first two.
    virtual std::optional<long> ClassificationNumber(int which) const = 0;  // which: 0 first, 1 second
    virtual std::optional<RegisterClassificationItemRow> ClassificationItem(long itemNumber) const = 0;
    virtual std::optional<RegisterClassificationSubItemRow> ClassificationSubItem(long subItemNumber) const = 0;
    // The cached names of the reserved categories and the program's date format.
    virtual QString CategoryNameTransferTo() const = 0;
    virtual QString CategoryNameTransferFrom() const = 0;
    virtual QString CategoryNameSplit() const = 0;
    virtual QString CategoryNameBuyInvestment() const = 0;
    virtual QString DateText(rt::Date date) const = 0;
};

// The text a void row shows in its flag, balance and (investment) amount cells.
inline const QString kVoidText = QStringLiteral("*作废*");

// --- the transaction's own cells ---------------------------------------------------------------------
QString CellDate(const RegisterRecord& record, const RegisterCellSource& source);
rt::Variant CellTransactionNumber(int mode, const RegisterRecord& record, const RegisterCellSource& source);
long CellTransactionType(const RegisterRecord& record, long accountNumber, int accountType, int rowAccountType,
                         int rowBasicType, const RegisterCellSource& source);
rt::Variant CellPayee(int mode, const RegisterRecord& record, const RegisterCellSource& source);
rt::Variant CellCategory(int mode, const RegisterRecord& record, long accountNumber, int basicType, int rowBasicType,
                         bool splitWork, const RegisterCellSource& source);
rt::Variant CellSubCategoryOrAccount(int mode, const RegisterRecord& record, long accountNumber,
                                     const RegisterCellSource& source);
rt::Variant CellFlag(int mode, const RegisterRecord& record, long accountNumber);
rt::Variant CellAmount(int mode, const RegisterRecord& record, int basicType, bool markVoid);
long CellIncreaseOrDecrease(const RegisterRecord& record, long accountNumber, int rowAccountType, int rowBasicType);
QString CellBalanceText(const RegisterRecord& record, long accountNumber, int basicType,
                        const RegisterCellSource& source);
rt::Variant CellTransferAccount(int mode, const RegisterRecord& record, long accountNumber,
                                const RegisterCellSource& source);
rt::Variant CellAccount(int mode, const RegisterRecord& record, int basicType, const RegisterCellSource& source);
rt::Variant CellToOrFundAccount(int mode, const RegisterRecord& record, const RegisterCellSource& source);

// --- investment and classification cells ----------------------------------------------------------------
rt::Variant CellAccountItem(int mode, const RegisterRecord& record, const RegisterCellSource& source);
QString CellQuantityText(const RegisterRecord& record);
QString CellPriceText(const RegisterRecord& record);
QString CellCommissionText(const RegisterRecord& record, int rowBasicType);
QString InvestmentCommentText(const RegisterRecord& record, long accountNumber, int rowBasicType,
                              const RegisterCellSource& source);
rt::Variant CellClassification1Item(int mode, const RegisterRecord& record, long accountNumber, bool isSplit,
                                    const RegisterCellSource& source);
rt::Variant CellClassification1SubItem(int mode, const RegisterRecord& record, long accountNumber, bool isSplit,
                                       const RegisterCellSource& source);
rt::Variant CellClassification2Item(int mode, const RegisterRecord& record, long accountNumber, bool isSplit,
                                    const RegisterCellSource& source);
rt::Variant CellClassification2SubItem(int mode, const RegisterRecord& record, long accountNumber, bool isSplit,
                                       const RegisterCellSource& source);
