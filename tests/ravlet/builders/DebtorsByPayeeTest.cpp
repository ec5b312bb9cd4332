// Debtors and creditors by payee from one grouped pass, against the question asked scope by scope
// (every payee, the transactions without payee, all payees) on a generated household file, at days
// through the file and after its last row.
#include "bench/zel/HouseholdGenerator.h"
#include "tests/zel/ZelTestFixture.h"

#include <QTemporaryDir>

#include "ravlet/builders/PayeeDebtBalances.h"

using ravlet::DebtSide;
using ravlet::PayeeScope;

TEST(DebtorsByPayee, EveryScopeEqualsItsOwnQuestion)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("household.zel"));
    const zelbench::Household household = zelbench::generateHousehold(path, 1500, 7);
    const dao::DatabasePtr db =
        dao::DBEngine::Workspaces(0).OpenDatabase(path, true, false, QStringLiteral(";pwd=") + zel::ZelAccessCode());
    clsZel zel;
    std::vector<long> payees;
    dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT PayeeNumber FROM Payee"), dao::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext())
        payees.push_back(rs->Fields(0).toLong());
    rs->Close();
    // Rows of both sides with and without payee, so that no scope is empty by chance.
    rs = db->OpenRecordset(QStringLiteral("SELECT T.TransactionRecordNumber FROM TransactionRecord AS T,Account AS A "
                                          "WHERE T.AccountNumber=A.AccountNumber AND A.AccountType IN (6, 7) "
                                          "ORDER BY T.TransactionRecordNumber"),
                           dao::dbOpenSnapshot);
    for (int i = 0; !rs->EOF_(); rs->MoveNext(), ++i)
        if (i % 3 == 0)
            db->Execute(QStringLiteral("UPDATE TransactionRecord SET PayeeNumber=NULL WHERE TransactionRecordNumber=?"),
                        {rs->Fields(0).toLong()}, dao::dbFailOnError);
    rs->Close();
    std::map<DebtSide, int> payeesWithAmounts;
    std::vector<rt::Date> days{rt::Date(household.first.serial - 1), rt::Date(household.last.serial + 1)};
    for (double d = household.first.serial; d <= household.last.serial; d += 400)
        days.push_back(rt::Date(d));
    for (const DebtSide side : {DebtSide::Debtors, DebtSide::Creditors}) {
        for (const rt::Date day : days) {
            SCOPED_TRACE(day.serial);
            const ravlet::DebtBalances all = ravlet::debtBalancesByPayee(db, zel, side, day);
            EXPECT_EQ(all.total, ravlet::debtBalance(db, zel, side, day, PayeeScope::AllPayees));
            EXPECT_EQ(all.unassigned, ravlet::debtBalance(db, zel, side, day, PayeeScope::NoPayee));
            for (const long payee : payees) {
                const auto found = all.byPayee.find(payee);
                const rt::Currency one = ravlet::debtBalance(db, zel, side, day, PayeeScope::OnePayee, payee);
                EXPECT_EQ(found == all.byPayee.end() ? rt::Currency() : found->second, one) << "payee " << payee;
                payeesWithAmounts[side] += one != rt::Currency();
            }
        }
    }
    EXPECT_GT(payeesWithAmounts[DebtSide::Debtors], 0);
    EXPECT_GT(payeesWithAmounts[DebtSide::Creditors], 0);
    db->Close();
}
