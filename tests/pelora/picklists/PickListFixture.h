#pragma once
// A new data file opened as the program's own (gDb and the table recordsets), with helpers to add
// the few rows a pick-list test needs.
#include <gtest/gtest.h>

#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "platform/db/Dao.h"
#include "platform/forms/ComboBox.h"
#include "tests/zel/ZelTestFixture.h"

namespace picklisttest {

class PickListTest : public ::testing::Test {
protected:
    void SetUp() override {
        gDb = file.db();
        OpenTableRecordsets(true);
        // The title names the program caches when it opens a file.
        const std::pair<int, QString*> titles[] = {{3, &gReservedIncomeTitle}, {4, &gReservedIncomeShortTitle},
                                                   {5, &gReservedExpenseTitle}, {6, &gReservedExpenseShortTitle}};
        for (const auto& [attr, name] : titles) {
            dao::RecordsetPtr rs = gDb->OpenRecordset(
                QStringLiteral("SELECT CategoryName FROM Category WHERE CategoryAttr=%1").arg(attr), dao::dbOpenSnapshot);
            *name = rs->Fields("CategoryName").toString();
            rs->Close();
        }
    }
    void TearDown() override {
        OpenTableRecordsets(false);
        gDb.reset();
    }

    void exec(const QString& sql) { gDb->Execute(sql); }
    // Re-reads the tables after rows were written behind the shared recordsets.
    void reopen() {
        OpenTableRecordsets(false);
        OpenTableRecordsets(true);
    }
    void addAccount(int number, int type, const QString& name) {
        exec(QStringLiteral("INSERT INTO Account (AccountNumber,AccountType,AccountName,OpeningBalance,Balance) "
                            "VALUES (%1,%2,'%3',0,0)").arg(number).arg(type).arg(name));
    }
    void addPayee(int number, const QString& name) {
        exec(QStringLiteral("INSERT INTO Payee (PayeeNumber,PayeeName) VALUES (%1,'%2')").arg(number).arg(name));
    }
    // The first item type of the file whose basic account type is `basic`.
    int itemType(int basic) {
        dao::RecordsetPtr rs = gDb->OpenRecordset(
            QStringLiteral("SELECT AccountItemTypeNumber FROM AccountItemType WHERE BasicAccountType=%1 "
                           "ORDER BY AccountItemTypeNumber").arg(basic), dao::dbOpenSnapshot);
        const int n = rs->EOF_() ? -1 : int(rs->Fields("AccountItemTypeNumber").toLong());
        rs->Close();
        return n;
    }
    void addItem(int number, int type, const QString& name) {
        exec(QStringLiteral("INSERT INTO AccountItem (AccountItemNumber,AccountItemTypeNumber,AccountItemName) "
                            "VALUES (%1,%2,'%3')").arg(number).arg(type).arg(name));
    }

    void addCategory(int number, int type, const QString& name) {
        exec(QStringLiteral("INSERT INTO Category (CategoryNumber,CategoryAttr,CategoryType,CategoryName) "
                            "VALUES (%1,0,%2,'%3')").arg(number).arg(type).arg(name));
    }

    zeltest::NewDataFile file{zeltest::WithoutDefaultCategories};
};

// The lines of a list as "text=ItemData", in list order.
inline QStringList lines(const vbf::ComboBox& list) {
    QStringList out;
    for (int i = 0; i < list.ListCount(); ++i)
        out << list.List(i) + QLatin1Char('=') + QString::number(list.ItemData(i));
    return out;
}

} // namespace picklisttest
