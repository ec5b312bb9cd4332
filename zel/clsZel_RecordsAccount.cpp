// Accounts: creating and changing them with their associated fund account, opening balance and
// next check number, and deleting an account with everything that refers to it.
#include "zel/clsZel.h"
#include "zel/ZelBalanceRules.h"
#include "zel/ZelLedger.h"
#include "zel/ZelNewNumber.h"
#include "zel/ZelRecordFrame.h"

#include <map>
#include <set>

using namespace zel;

namespace {

const QString kAccount = QStringLiteral("Account");

QString marked(const QString& column)
{
    return column + QStringLiteral(" IN (SELECT TransactionRecordNumber FROM TransactionRecord "
                                   "WHERE TransactionRecordType= 128)");
}

// The rows of account N that its deletion removes (with their split parts); its other rows move
// into the account they name.
QString removedOwnRows(const QString& n)
{
    return QStringLiteral(" WHERE AccountNumber=") + n +
           QStringLiteral(" AND (TransactionType NOT IN (1,2,3,4,6,8,9,12) OR ToOrFundAccountNumber IS NULL)");
}

// The other accounts that lose money or holdings when account N goes. Every row the deletion
// rewrites keeps moving its remaining account as before, but the split parts of the removed rows
// go with them, and a transfer or buy part counts in the account it reaches (its parent, in N,
// carries the rest). Each fund account so reached is recalculated from the earliest place of such
// a part in it, each investment account has its value summed again.
struct ReachedAccounts {
    std::map<int32_t, rt::Variant> fundFrom;  // account -> register place of its earliest part
    std::set<int32_t> investment;
};

ReachedAccounts accountsReachedByRemovedParts(const dao::DatabasePtr& db, long number, int order)
{
    const QString n = sqlNumber(number);
    std::set<int32_t> investmentAccounts;
    dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT AccountNumber FROM Account WHERE AccountType= 8"),
                                             dao::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext())
        investmentAccounts.insert(rs->Fields(0).toLong());
    rs->Close();

    QString sql = QStringLiteral(
        "SELECT TransactionRecordNumber,TransactionDate,TransactionNumber,AccountNumber,ToOrFundAccountNumber "
        "FROM TransactionRecord WHERE TransactionRecordType= 4 AND TransactionRecordNumber IN "
        "(SELECT SplitTransactionRecordNumber FROM SplitTransactionInfo WHERE TransactionRecordNumber IN "
        "(SELECT TransactionRecordNumber FROM TransactionRecord") + removedOwnRows(n) + QStringLiteral("))");
    if (order >= zelFTVOTByDate && order <= zelFTVOTByEntryOrder)
        sql += zel::balance::orderClause(order, QString());
    ReachedAccounts reached;
    rs = db->OpenRecordset(sql, dao::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) {
        const rt::Variant key = zel::ledger::positionKey(order, rs->Fields(1).toDate(), rs->Fields(2).toString(),
                                                         rs->Fields(0).toLong());
        for (const int field : {3, 4}) {
            const rt::Variant account = rs->Fields(field);
            if (account.isNull() || account.toLong() == number)
                continue;
            const int32_t a = account.toLong();
            if (investmentAccounts.count(a))
                reached.investment.insert(a);
            else
                reached.fundFrom.emplace(a, key);  // the first in register order stays
        }
    }
    rs->Close();
    return reached;
}

// The statements that delete account N, in order, up to the account row itself. Transactions
// of the account that moved money to or from another account are rewritten into that account;
// the others, with their split parts, schedules, marks and running balances, go (they are first
// marked with the record type 128). A row moved into the other account takes that account's
// reconcile state from the high half of the flag byte into the low half; rows that stay lose
// the deleted account's half. A row moved into an account that is not an investment account
// loses its item, as no such account holds items.
QStringList accountDeleteStatements(const QString& n, bool investment)
{
    // The flag byte: the row's own account in the low four bits, the other account's state
    // times 16 above them, 128 the price-record mark.
    const QString movedFlag = QStringLiteral(
        "TransactionFlagType=((TransactionFlagType % 128)-(TransactionFlagType % 16))/16");
    const QString keptFlag = QStringLiteral(
        "TransactionFlagType=TransactionFlagType-(TransactionFlagType % 128)+"
        "(TransactionFlagType % 16)");
    const QString category = QStringLiteral(
        "CategoryNumber=(SELECT CategoryNumber FROM Category WHERE CategoryAttr=%1)");
    const QString categoryExists =
        QStringLiteral(" AND EXISTS (SELECT * FROM Category WHERE CategoryAttr=%1)");
    const QString itemOfReceiver = QStringLiteral(
        "AccountItemNumber=CASE WHEN (SELECT AccountType FROM Account WHERE "
        "AccountNumber=ToOrFundAccountNumber)= 8 THEN AccountItemNumber ELSE NULL END");
    const QString move = QStringLiteral(
        "UPDATE TransactionRecord SET AccountNumber=ToOrFundAccountNumber,TransactionType=%1,"
        "ToOrFundAccountNumber=NULL,");
    const QString ownRows = QStringLiteral(" WHERE AccountNumber=") + n;
    const QString hasOther = QStringLiteral(" AND ToOrFundAccountNumber IS NOT NULL");

    QStringList s;
    s << QStringLiteral("UPDATE CommonInfo SET LastOpenedAccountNumber=NULL WHERE "
                        "LastOpenedAccountNumber=") + n
      << QStringLiteral("DELETE FROM AssociatedAccountInfo WHERE AccountNumber=") + n +
             QStringLiteral(" OR AssociatedAccountNumber=") + n
      << QStringLiteral("UPDATE TransactionRecord SET TransactionRecordType= 128") + removedOwnRows(n)
      // Split parts are marked before anything refers to the marked rows is cleared, so that
      // every marked row really goes.
      << QStringLiteral("UPDATE TransactionRecord SET TransactionRecordType= 128 WHERE ") +
             QStringLiteral("TransactionRecordNumber IN (SELECT SplitTransactionRecordNumber FROM "
                            "SplitTransactionInfo WHERE ") +
             marked(QStringLiteral("TransactionRecordNumber")) + ')'
      << QStringLiteral("UPDATE Account SET CurrTransactionRecordNumber=NULL WHERE ") +
             marked(QStringLiteral("CurrTransactionRecordNumber"))
      << QStringLiteral("DELETE FROM BalanceInfo WHERE AccountNumber=") + n + QStringLiteral(" OR ") +
             marked(QStringLiteral("TransactionRecordNumber"))
      << QStringLiteral("DELETE FROM SplitTransactionInfo WHERE ") +
             marked(QStringLiteral("TransactionRecordNumber")) + QStringLiteral(" OR ") +
             marked(QStringLiteral("SplitTransactionRecordNumber"))
      << QStringLiteral("DELETE FROM PaymentCalendar WHERE ") +
             marked(QStringLiteral("TransactionRecordNumber"))
      << QStringLiteral("DELETE FROM CheckInfo WHERE ") +
             marked(QStringLiteral("TransactionRecordNumber"))
      << QStringLiteral("DELETE FROM TransactionRecord WHERE TransactionRecordType= 128")
      << QStringLiteral("UPDATE TransactionRecord SET AccountNumber=NULL") + ownRows +
             QStringLiteral(" AND TransactionType= 1")
      // Buys and other expenses paid by a fund account become decreases of that account.
      << move.arg(QStringLiteral(" 11")) + category.arg(QStringLiteral(" 2")) +
             QStringLiteral(",SubCategoryNumber=NULL,AccountItemNumber=NULL,") + movedFlag +
             ownRows + QStringLiteral(" AND TransactionType IN (2,9)") + hasOther +
             categoryExists.arg(QStringLiteral(" 2"))
      // Sells, dividends, interest and other income paid into one become its increases.
      << move.arg(QStringLiteral(" 10")) + category.arg(QStringLiteral(" 1")) +
             QStringLiteral(",SubCategoryNumber=NULL,AccountItemNumber=NULL,") + movedFlag +
             ownRows + QStringLiteral(" AND TransactionType IN (3,4,6,8)") + hasOther +
             categoryExists.arg(QStringLiteral(" 1"));
    // Transfers out of the account become increases of the receiving account.
    if (investment)
        s << move.arg(QStringLiteral(" 10")) + itemOfReceiver + ',' + movedFlag + ownRows +
                 QStringLiteral(" AND TransactionType= 12") + hasOther;
    else
        s << move.arg(QStringLiteral(" 10")) + category.arg(QStringLiteral(" 1")) +
                 QStringLiteral(",SubCategoryNumber=NULL,") + movedFlag + ownRows +
                 QStringLiteral(" AND TransactionType= 12") + hasOther +
                 categoryExists.arg(QStringLiteral(" 1"));
    // Investment transactions of other accounts that it paid for lose their fund account.
    s << QStringLiteral("UPDATE TransactionRecord SET ToOrFundAccountNumber=NULL,") + keptFlag +
             QStringLiteral(" WHERE ToOrFundAccountNumber=") + n +
             QStringLiteral(" AND TransactionType IN (2,3,4,6,8,9)");
    // Transfers of other accounts into it become decreases of those accounts.
    const QString intoIt = QStringLiteral(" WHERE TransactionType= 12 AND ToOrFundAccountNumber=") + n;
    if (investment)
        s << QStringLiteral("UPDATE TransactionRecord SET TransactionType= 11,"
                            "ToOrFundAccountNumber=NULL,") + keptFlag + intoIt;
    else
        s << QStringLiteral("UPDATE TransactionRecord SET TransactionType= 11,"
                            "ToOrFundAccountNumber=NULL,") + category.arg(QStringLiteral(" 2")) +
                 QStringLiteral(",SubCategoryNumber=NULL,") + keptFlag + intoIt +
                 categoryExists.arg(QStringLiteral(" 2"));
    s << QStringLiteral("DELETE FROM ChartReportSubType WHERE ChartReportType= 4 AND "
                        "ChartReportSubTypeAttr IN (25,26) AND Parameter1=") + n
      << QStringLiteral("DELETE FROM Account WHERE AccountNumber=") + n;
    return s;
}

} // namespace

bool clsZel::ModifyAccountTableRecord(
    int32_t lngModifyType, const dao::DatabasePtr& dbZel, dao::RecordsetPtr& recAccount,
    rt::Variant& varAccountNumber, int32_t lngAccountType, const rt::Variant& varAccountName,
    const rt::Variant& varBankName, const rt::Variant& varAccountNames,
    const rt::Variant& varAccounts, const rt::Variant& varOpeningDate,
    const rt::Variant& varBankAddress, const rt::Variant& varPC, const rt::Variant& varContact,
    const rt::Variant& varPhoneNumber, const rt::Variant& varOpeningBalance,
    const rt::Variant& /*varBalance: the balance is never taken from the caller*/,
    const rt::Variant& varComment, const rt::Variant& varCurrTransactionRecordNumber,
    const rt::Variant& varNextCheckNumber, const rt::Variant& varAssociatedAccountNumber,
    int32_t lngFundViewOrderType)
{
    RecordFrame f(dbZel, recAccount);
    bool recalcBalance = false;
    std::optional<long> newLink;  // the associated account to link once the row is written

    RecordSpec spec;
    spec.table = kAccount;
    spec.keyField = QStringLiteral("AccountNumber");
    spec.requireNew = [&] {
        if (lngAccountType == zelATNone)
            fail(zelENInvalidPara);
        if (!given(varAccountName))
            fail(zelENWantingPara);
    };
    spec.initNew = [&] {
        f.setField(QStringLiteral("OpeningBalance"), rt::Variant(rt::Currency()));
        f.setField(QStringLiteral("Balance"), rt::Variant(rt::Currency()));
    };
    // A fund account that loses a split part of a removed transaction has its running balances
    // recalculated from that part's place in the register, which only the register order gives:
    // without one the deletion is refused, and the check refuses it in the same way, so that it
    // never promises a deletion that is then refused.
    spec.checkDelete = [&](long number) {
        if (!IsValidZeroToTwo(lngFundViewOrderType) &&
            !accountsReachedByRemovedParts(dbZel, number, lngFundViewOrderType).fundFrom.empty())
            fail(zelENInvalidPara);
    };
    spec.deleteRow = [&](long number) {
        const bool investment =
            (f.field(QStringLiteral("AccountType"))).toLong() == zelATInvestment;
        f.beginTrans();
        const ReachedAccounts reached = accountsReachedByRemovedParts(dbZel, number, lngFundViewOrderType);
        for (const QString& sql : accountDeleteStatements(sqlNumber(number), investment))
            f.execute(sql);
        if (f.anyRow(QStringLiteral("SELECT * FROM TransactionRecord WHERE "
                                    "TransactionRecordType= 128")) ||
            f.rowExists(kAccount, QStringLiteral("PrimaryIndex"), {rt::Variant(number)}))
            dao::err::raise(dao::err::RelatedRecordsExist);
        UpdatePrice(zelUPTAutoUpdateByAllTransactionForAllAccountItem, dbZel);
        for (const auto& [account, key] : reached.fundFrom)
            CalcBalance(zelCBTFundReCalcTransaction, dbZel, rt::Variant(account), lngFundViewOrderType, key);
        for (const int32_t account : reached.investment)
            CalcBalance(zelCBTInvestmentReCalcBalanceByAllTransaction, dbZel, rt::Variant(account));
        f.commit();
    };
    spec.columns = [&](bool isNew, long number) {
        const long storedType = isNew ? -1 : (f.field(QStringLiteral("AccountType"))).toLong();
        const QString storedName =
            isNew ? QString() : (f.field(QStringLiteral("AccountName"))).toString();
        long type = storedType;
        if (lngAccountType != zelATNone) {
            if (!IsValidAccountType(lngAccountType))
                fail(zelENInvalidPara);
            if (!isNew && (storedType == zelATInvestment) != (lngAccountType == zelATInvestment))
                fail(zelENInvalidPara);
            type = lngAccountType;
            f.setField(QStringLiteral("AccountType"), rt::Variant(type));
        }
        if (given(varAccountName)) {
            const QString name = argName(varAccountName);
            if (isNew || name != storedName || type != storedType)
                f.requireKeyFree(kAccount, QStringLiteral("AccountType_AccountNameIndex"),
                                 {rt::Variant(type), rt::Variant(name)}, spec.keyField,
                                 ownKey(isNew, number));
            f.setField(QStringLiteral("AccountName"), name);
        }
        f.setTextColumns({{"BankName", &varBankName}, {"AccountNames", &varAccountNames},
                          {"Accounts", &varAccounts}});
        if (given(varOpeningDate))
            f.setField(QStringLiteral("OpeningDate"), argDateOrNull(varOpeningDate));
        f.setTextColumns({{"BankAddress", &varBankAddress}, {"PC", &varPC},
                          {"Contact", &varContact}, {"PhoneNumber", &varPhoneNumber}});
        if (given(varOpeningBalance) && type != zelATInvestment) {
            const rt::Variant balance(argCurrency(varOpeningBalance));
            f.setField(QStringLiteral("OpeningBalance"), balance);
            if (isNew)
                f.setField(QStringLiteral("Balance"), balance);
            else
                recalcBalance = true;
        }
        f.setTextColumns({{"Comment", &varComment}});
        if (given(varCurrTransactionRecordNumber)) {
            rt::Variant value = varCurrTransactionRecordNumber;
            if (!value.isNull()) {
                const long transaction = argLong(value);
                if (!f.rowExists(QStringLiteral("TransactionRecord"),
                                 QStringLiteral("PrimaryIndex"), {rt::Variant(transaction)}))
                    fail(zelENInvalidPara);
                value = rt::Variant(transaction);
            }
            f.setField(QStringLiteral("CurrTransactionRecordNumber"), value);
        }
        if (given(varNextCheckNumber)) {
            rt::Variant value = varNextCheckNumber;
            if (!value.isNull()) {
                const QString text = argText(value);
                if (!text.isEmpty() && !IsCheckNumberText(text))
                    fail(zelENInvalidPara);
                value = text.isEmpty() ? rt::Variant::null() : rt::Variant(text);
            }
            f.setField(QStringLiteral("NextCheckNumber"), value);
        }
        if (given(varAssociatedAccountNumber)) {
            const QString dropLink =
                QStringLiteral("DELETE FROM AssociatedAccountInfo WHERE AccountNumber=") +
                sqlNumber(number);
            if (varAssociatedAccountNumber.isNull()) {
                if (!isNew)
                    f.execute(dropLink);
            } else {
                if (type != zelATInvestment)
                    fail(zelENInvalidPara);
                const long other = argLong(varAssociatedAccountNumber);
                auto rs = f.openTable(kAccount);
                rs->setIndex(QStringLiteral("PrimaryIndex"));
                rs->Seek(QStringLiteral("="), rt::Variant(other));
                // Every account type but investment carries the fund bit.
                if (rs->NoMatch() ||
                    (rs->Fields(QStringLiteral("AccountType"))).toLong() == zelATInvestment)
                    fail(zelENInvalidPara);
                if (!isNew)
                    f.execute(dropLink);
                newLink = other;
            }
        }
    };
    spec.afterUpdate = [&](bool, long number) {
        recAccount->setBookmark(recAccount->LastModified());
        if (recalcBalance) {
            if (!IsValidZeroToTwo(lngFundViewOrderType))
                fail(zelENInvalidPara);
            CalcBalance(zelCBTFundReCalcAllTransaction, dbZel, rt::Variant(number),
                        lngFundViewOrderType);
        }
        if (newLink)
            f.execute(QStringLiteral("INSERT INTO AssociatedAccountInfo "
                                     "(AccountNumber,AssociatedAccountNumber) VALUES (") +
                      sqlNumber(number) + ',' + sqlNumber(*newLink) + ')');
    };
    return runRecordOperation(f, lngModifyType, outNumber(varAccountNumber), spec);
}
