#pragma once
// The look-ups of the cell builders on the open data file, for the transaction dialogs: each one
// an equality seek on a table recordset (or one query), nothing where the row is missing or the
// read fails. Also the read of one TransactionRecord row into the builders' record.
#include "pelora/register/modAccountRegister_Cells.h"

#include <cstdint>
#include <optional>

class DataFileCellSource : public RegisterCellSource {
public:
    std::optional<QString> AccountName(long accountNumber) const override;
    std::optional<QString> PayeeName(long payeeNumber) const override;
    std::optional<RegisterCategoryRow> Category(long categoryNumber) const override;
    std::optional<RegisterSubCategoryRow> SubCategory(long subCategoryNumber) const override;
    std::optional<long> TransactionNumberType(const QString& text) const override;
    bool IsATMNumber(const QString& text) const override;
    std::optional<long> TransferCategoryNumber() const override;
    std::optional<rt::Currency> Balance(long transactionRecordNumber, long accountNumber) const override;
    std::optional<QString> AccountItemName(long accountItemNumber) const override;
    std::optional<long> ClassificationNumber(int which) const override;
    std::optional<RegisterClassificationItemRow> ClassificationItem(long itemNumber) const override;
    std::optional<RegisterClassificationSubItemRow> ClassificationSubItem(long subItemNumber) const override;
    QString CategoryNameTransferTo() const override;
    QString CategoryNameTransferFrom() const override;
    QString CategoryNameSplit() const override;
    QString CategoryNameBuyInvestment() const override;
    QString DateText(rt::Date date) const override;
};

// The stored transaction, or nothing when it cannot be read.
std::optional<RegisterRecord> ReadTransactionRow(int32_t transactionRecordNumber);
// The account's type, or nothing when it cannot be read.
std::optional<int32_t> ReadAccountType(int32_t accountNumber);
