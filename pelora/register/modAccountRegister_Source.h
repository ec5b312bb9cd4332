#pragma once
// The register's reading of the data file: a stored transaction row as the cell builders see it,
// and the cell source over the open file.
//
// A register of twenty thousand rows asks the same few names thousands of times (its own account,
// a few dozen payees and categories), and every row its running balance. The source therefore
// remembers what it has read until the next fill or refresh forgets it (Forget); the running
// balances of one account are remembered as they are read, until the library rewrites them.
#include "pelora/register/modAccountRegister_Cells.h"
#include "platform/db/DaoTypes.h"
#include "platform/db/QueryRows.h"

#include <QHash>

#include <optional>

// The fields of the row a recordset stands on.
RegisterRecord ReadRegisterRecord(const dao::Recordset& rs);

// Reads many rows of one recordset or query walk: the fields are found by name once, then read
// by position.
class RegisterRecordReader {
public:
    explicit RegisterRecordReader(const dao::Recordset& rs);
    explicit RegisterRecordReader(const dao::QueryRow& row);
    RegisterRecord read(const dao::Recordset& rs) const;
    RegisterRecord read(const dao::QueryRow& row) const;

private:
    template <class Rows>
    void findFields(const Rows& rows);
    template <class Rows>
    RegisterRecord readFrom(const Rows& rows) const;

    int m_index[20];
};

class StoredRegisterSource : public RegisterCellSource {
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

    // The account type of an account; nothing for a missing account.
    std::optional<int> AccountType(long accountNumber) const;
    // How many classifications the file has.
    int ClassificationCount() const;

    // Drops the remembered running balances (the library rewrote them).
    void ForgetBalances();
    // Drops everything remembered (names may have changed since, balances have).
    void Forget();

private:
    template <class T>
    using Cache = QHash<long, std::optional<T>>;
    mutable Cache<QString> m_accountNames, m_payeeNames, m_itemNames;
    mutable Cache<int> m_accountTypes;
    mutable Cache<RegisterCategoryRow> m_categories;
    mutable Cache<RegisterSubCategoryRow> m_subCategories;
    mutable Cache<RegisterClassificationItemRow> m_classItems;
    mutable Cache<RegisterClassificationSubItemRow> m_classSubItems;
    mutable QHash<QString, std::optional<long>> m_numberTypes;
    mutable QHash<QString, bool> m_atm;
    mutable std::optional<std::optional<long>> m_transferCategory;
    mutable std::optional<std::vector<long>> m_classifications;
    mutable QHash<double, QString> m_dates;
    mutable long m_balanceAccount = 0;
    mutable Cache<rt::Currency> m_balances;  // of m_balanceAccount, by record number
};

StoredRegisterSource& RegisterSource();
