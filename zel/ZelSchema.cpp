/*
 * Holds the data file's schema as SQL text: the CREATE TABLE statements, two foreign keys added
 * later by ALTER TABLE, extra indexes on TransactionRecord, and the statement that marks creation
 * as complete. Tables lists the tables so that every REFERENCES inside a CREATE names a table that
 * comes earlier in the list, which makes running them in list order possible. The two references
 * that would point forward, from CommonInfo to Account and from Account to TransactionRecord, are
 * kept apart and can only be added once all tables exist. WorkingIndexes needs TransactionRecord
 * to exist, and MarkCreationComplete changes only a CommonInfo row that is already there. All text
 * is built from constants; nothing is read from a database.
 */
#include "zel/ZelSchema.h"

namespace zel::schema {

// Built once as a function-local static and returned by reference, with each Table pairing a name
// with its CREATE statement. Every table but CommonInfo names its primary key constraint
// PrimaryIndex, the index that RecordFrame::seekOwnRow seeks on. The UNIQUE constraint names, such
// as CategoryType_CategoryNameIndex, are the index names that a Seek on those columns must use, so
// renaming a constraint breaks every look-up that names it.
const std::vector<Table>& Tables()
{
    // The statements are the file format: every reader of a data file relies on these table,
    // column, constraint and index names, so they stay exactly as written here.
    static const std::vector<Table> tables = {
        {QStringLiteral("CommonInfo"),
         QStringLiteral(
          "CREATE TABLE CommonInfo (Language BYTE NOT NULL,Flag TEXT (32) NOT NULL,"
          "ProductName TEXT (32) NOT NULL,CompanyName TEXT (32) NOT NULL,Major SHORT NOT NULL,"
          "Minor SHORT NOT NULL,Revision SHORT NOT NULL,CreateOK YESNO NOT NULL,"
          "CloseOK YESNO NOT NULL,LastOpenedAccountNumber SHORT)")},
        {QStringLiteral("Account"),
         QStringLiteral(
          "CREATE TABLE Account (AccountNumber SHORT CONSTRAINT PrimaryIndex PRIMARY KEY,"
          "AccountType BYTE NOT NULL,AccountName TEXT (32) NOT NULL,BankName MEMO,"
          "AccountNames MEMO,Accounts MEMO,OpeningDate DATETIME,BankAddress MEMO,PC MEMO,"
          "Contact MEMO,PhoneNumber MEMO,OpeningBalance CURRENCY NOT NULL,"
          "Balance CURRENCY NOT NULL,Comment MEMO,CurrTransactionRecordNumber LONG,"
          "NextCheckNumber TEXT (8),CONSTRAINT AccountType_AccountNameIndex UNIQUE (AccountType,"
          "AccountName))")},
        {QStringLiteral("AssociatedAccountInfo"),
         QStringLiteral(
          "CREATE TABLE AssociatedAccountInfo (AccountNumber SHORT CONSTRAINT PrimaryIndex PRIMARY KEY,"
          "AssociatedAccountNumber SHORT NOT NULL CONSTRAINT AssociatedAccountInfo_AssociatedAccountNumberIndex REFERENCES Account,"
          "CONSTRAINT AssociatedAccountInfo_AccountNumberIndex FOREIGN KEY (AccountNumber) REFERENCES Account)")},
        {QStringLiteral("AccountItemType"),
         QStringLiteral(
          "CREATE TABLE AccountItemType (AccountItemTypeNumber BYTE CONSTRAINT PrimaryIndex PRIMARY KEY,"
          "AccountItemTypeAttr BYTE NOT NULL,BasicAccountType BYTE NOT NULL,"
          "AccountItemTypeName TEXT (16) NOT NULL,Comment MEMO,"
          "CONSTRAINT BasicAccountType_AccountItemTypeNameIndex UNIQUE (BasicAccountType,"
          "AccountItemTypeName))")},
        {QStringLiteral("PriceType"),
         QStringLiteral(
          "CREATE TABLE PriceType (PriceTypeNumber BYTE CONSTRAINT PrimaryIndex PRIMARY KEY,"
          "PriceTypeAttr BYTE NOT NULL ,BasicAccountType BYTE NOT NULL,"
          "PriceTypeName TEXT (16) NOT NULL,Comment MEMO,"
          "CONSTRAINT BasicAccountType_PriceTypeNameIndex UNIQUE (BasicAccountType,PriceTypeName))")},
        {QStringLiteral("AccountItemPriceType"),
         QStringLiteral(
          "CREATE TABLE AccountItemPriceType (AccountItemTypeNumber BYTE NOT NULL CONSTRAINT AccountItemPriceType_AccountItemTypeNumberIndex REFERENCES AccountItemType,"
          "PriceTypeNumber BYTE NOT NULL CONSTRAINT AccountItemPriceType_PriceTypeNumberIndex REFERENCES PriceType,"
          "CONSTRAINT PrimaryIndex PRIMARY KEY (AccountItemTypeNumber,PriceTypeNumber))")},
        {QStringLiteral("AccountItem"),
         QStringLiteral(
          "CREATE TABLE AccountItem (AccountItemNumber SHORT CONSTRAINT PrimaryIndex PRIMARY KEY,"
          "AccountItemTypeNumber BYTE NOT NULL CONSTRAINT AccountItem_AccountItemTypeNumberIndex REFERENCES AccountItemType,"
          "AccountItemName TEXT (32) NOT NULL,AccountItemCode TEXT (16),ParValue CURRENCY,"
          "MaturityDate DATETIME,Comment MEMO,"
          "CONSTRAINT AccountItemTypeNumber_AccountItemNameIndex UNIQUE (AccountItemTypeNumber,"
          "AccountItemName))")},
        {QStringLiteral("LatestPriceInfo"),
         QStringLiteral(
          "CREATE TABLE LatestPriceInfo (AccountItemNumber SHORT CONSTRAINT PrimaryIndex PRIMARY KEY,"
          " LatestPrice DOUBLE NOT NULL,"
          " CONSTRAINT LatestPriceInfo_AccountItemNumberIndex FOREIGN KEY (AccountItemNumber) REFERENCES AccountItem)")},
        {QStringLiteral("PriceRecord"),
         QStringLiteral(
          "CREATE TABLE PriceRecord (AccountItemNumber SHORT NOT NULL CONSTRAINT PriceRecord_AccountItemNumberIndex REFERENCES AccountItem,"
          "PriceDate DATETIME NOT NULL,"
          "PriceTypeNumber BYTE NOT NULL CONSTRAINT PriceRecord_PriceTypeNumberIndex REFERENCES PriceType,"
          "PriceSourceType BYTE NOT NULL,Price DOUBLE NOT NULL,"
          "CONSTRAINT PrimaryIndex PRIMARY KEY (AccountItemNumber,PriceDate,PriceTypeNumber))")},
        {QStringLiteral("AccountItemTransactionType"),
         QStringLiteral(
          "CREATE TABLE AccountItemTransactionType (AccountItemTypeNumber BYTE NOT NULL CONSTRAINT AccountItemTransactionType_AccountItemTypeNumberIndex REFERENCES AccountItemType,"
          "TransactionType BYTE NOT NULL,"
          "CONSTRAINT PrimaryIndex PRIMARY KEY (AccountItemTypeNumber,TransactionType))")},
        {QStringLiteral("TransactionNumberType"),
         QStringLiteral(
          "CREATE TABLE TransactionNumberType (TransactionNumberTypeNumber BYTE CONSTRAINT PrimaryIndex PRIMARY KEY,"
          "TransactionNumberTypeAttr BYTE NOT NULL,"
          "TransactionNumberTypeName TEXT (16) NOT NULL CONSTRAINT TransactionNumberTypeNameIndex UNIQUE,"
          "TransactionNumberTypeTransactionNumber TEXT (8) NOT NULL CONSTRAINT TransactionNumberTypeTransactionNumberIndex UNIQUE,"
          "Comment MEMO)")},
        {QStringLiteral("Payee"),
         QStringLiteral(
          "CREATE TABLE Payee (PayeeNumber SHORT CONSTRAINT PrimaryIndex PRIMARY KEY,"
          "PayeeName TEXT (32) NOT NULL,Province MEMO,City MEMO,Address MEMO,PC MEMO,"
          "PhoneNumber MEMO,BankName MEMO,AccountNames MEMO,Accounts MEMO,Comment MEMO)")},
        {QStringLiteral("Category"),
         QStringLiteral(
          "CREATE TABLE Category (CategoryNumber SHORT CONSTRAINT PrimaryIndex PRIMARY KEY,"
          "CategoryAttr BYTE NOT NULL,CategoryType BYTE NOT NULL,CategoryName TEXT (32) NOT NULL,"
          "Comment MEMO,CONSTRAINT CategoryType_CategoryNameIndex UNIQUE (CategoryType,"
          "CategoryName))")},
        {QStringLiteral("SubCategory"),
         QStringLiteral(
          "CREATE TABLE SubCategory (SubCategoryNumber SHORT CONSTRAINT PrimaryIndex PRIMARY KEY,"
          "CategoryNumber SHORT NOT NULL CONSTRAINT SubCategory_CategoryNumberIndex REFERENCES Category,"
          "SubCategoryName TEXT (32) NOT NULL,Comment MEMO,"
          "CONSTRAINT CategoryNumber_SubCategoryNameIndex UNIQUE (CategoryNumber,SubCategoryName))")},
        {QStringLiteral("Budget"),
         QStringLiteral(
          "CREATE TABLE Budget (BudgetNumber BYTE CONSTRAINT PrimaryIndex PRIMARY KEY,"
          "BudgetAttr BYTE NOT NULL,BudgetName TEXT(32) NOT NULL CONSTRAINT BudgetNameIndex UNIQUE,"
          "Comment MEMO)")},
        {QStringLiteral("CategoryBudgetInfo"),
         QStringLiteral(
          "CREATE TABLE CategoryBudgetInfo (BudgetNumber BYTE NOT NULL CONSTRAINT CategoryBudgetInfo_BudgetNumberIndex REFERENCES Budget,"
          "CategoryNumber SHORT NOT NULL CONSTRAINT CategoryBudgetInfo_CategoryNumberIndex REFERENCES Category,"
          "Jan CURRENCY NOT NULL,Feb CURRENCY NOT NULL,Mar CURRENCY NOT NULL,Apr CURRENCY NOT NULL,"
          "May CURRENCY NOT NULL,Jun CURRENCY NOT NULL,Jul CURRENCY NOT NULL,Aug CURRENCY NOT NULL,"
          "Sep CURRENCY NOT NULL,Oct CURRENCY NOT NULL,Nov CURRENCY NOT NULL,Dec CURRENCY NOT NULL,"
          "CONSTRAINT PrimaryIndex PRIMARY KEY (BudgetNumber,CategoryNumber))")},
        {QStringLiteral("SubCategoryBudgetInfo"),
         QStringLiteral(
          "CREATE TABLE SubCategoryBudgetInfo (BudgetNumber BYTE NOT NULL CONSTRAINT SubCategoryBudgetInfo_BudgetNumberIndex REFERENCES Budget,"
          "SubCategoryNumber SHORT NOT NULL CONSTRAINT SubCategoryBudgetInfo_SubCategoryNumberIndex REFERENCES SubCategory,"
          "Jan CURRENCY NOT NULL,Feb CURRENCY NOT NULL,Mar CURRENCY NOT NULL,Apr CURRENCY NOT NULL,"
          "May CURRENCY NOT NULL,Jun CURRENCY NOT NULL,Jul CURRENCY NOT NULL,Aug CURRENCY NOT NULL,"
          "Sep CURRENCY NOT NULL,Oct CURRENCY NOT NULL,Nov CURRENCY NOT NULL,Dec CURRENCY NOT NULL,"
          "CONSTRAINT PrimaryIndex PRIMARY KEY (BudgetNumber,SubCategoryNumber))")},
        {QStringLiteral("Classification"),
         QStringLiteral(
          "CREATE TABLE Classification (ClassificationNumber BYTE CONSTRAINT PrimaryIndex PRIMARY KEY,"
          "ClassificationName TEXT (32) NOT NULL CONSTRAINT ClassificationNameIndex UNIQUE,"
          "Comment MEMO)")},
        {QStringLiteral("ClassificationItem"),
         QStringLiteral(
          "CREATE TABLE ClassificationItem (ClassificationItemNumber SHORT CONSTRAINT PrimaryIndex PRIMARY KEY,"
          "ClassificationNumber BYTE NOT NULL CONSTRAINT ClassificationItem_ClassificationNumberIndex REFERENCES Classification,"
          "ClassificationItemName TEXT (32) NOT NULL,Comment MEMO,"
          "CONSTRAINT ClassificationNumber_ClassificationItemNameIndex UNIQUE (ClassificationNumber,"
          "ClassificationItemName))")},
        {QStringLiteral("ClassificationSubItem"),
         QStringLiteral(
          "CREATE TABLE ClassificationSubItem (ClassificationSubItemNumber SHORT CONSTRAINT PrimaryIndex PRIMARY KEY,"
          "ClassificationItemNumber SHORT NOT NULL CONSTRAINT ClassificationSubItem_ClassificationItemNumberIndex REFERENCES ClassificationItem,"
          "ClassificationSubItemName TEXT (32) NOT NULL,Comment MEMO,"
          "CONSTRAINT ClassificationItemNumber_ClassificationSubItemNameIndex UNIQUE (ClassificationItemNumber,"
          "ClassificationSubItemName))")},
        {QStringLiteral("TransactionRecord"),
         QStringLiteral(
          "CREATE TABLE TransactionRecord (TransactionRecordNumber COUNTER CONSTRAINT PrimaryIndex PRIMARY KEY,"
          "TransactionType BYTE NOT NULL,"
          "AccountNumber SHORT CONSTRAINT TransactionRecord_AccountNumberIndex REFERENCES Account,"
          "AccountItemNumber SHORT CONSTRAINT TransactionRecord_AccountItemNumberIndex REFERENCES AccountItem,"
          "TransactionRecordType BYTE NOT NULL,TransactionDate DATETIME NOT NULL,"
          "TransactionNumber TEXT (8) NOT NULL,"
          "ToOrFundAccountNumber SHORT CONSTRAINT TransactionRecord_ToOrFundAccountNumberIndex REFERENCES Account,"
          "PayeeNumber SHORT CONSTRAINT TransactionRecord_PayeeNumberIndex REFERENCES Payee,"
          "CategoryNumber SHORT CONSTRAINT TransactionRecord_CategoryNumberIndex REFERENCES Category,"
          "SubCategoryNumber SHORT CONSTRAINT TransactionRecord_SubCategoryNumberIndex REFERENCES SubCategory,"
          "Classification1ItemNumber SHORT CONSTRAINT TransactionRecord_Classification1ItemNumberIndex REFERENCES ClassificationItem,"
          "Classification1SubItemNumber SHORT CONSTRAINT TransactionRecord_Classification1SubItemNumberIndex REFERENCES ClassificationSubItem,"
          "Classification2ItemNumber SHORT CONSTRAINT TransactionRecord_Classification2ItemNumberIndex REFERENCES ClassificationItem,"
          "Classification2SubItemNumber SHORT CONSTRAINT TransactionRecord_Classification2SubItemNumberIndex REFERENCES ClassificationSubItem,"
          "TransactionFlagType BYTE NOT NULL,Quantity DOUBLE NOT NULL,Price DOUBLE NOT NULL,"
          "Total CURRENCY NOT NULL,Comment MEMO)")},
        {QStringLiteral("BalanceInfo"),
         QStringLiteral(
          "CREATE TABLE BalanceInfo (TransactionRecordNumber LONG NOT NULL CONSTRAINT BalanceInfo_TransactionRecordNumberIndex REFERENCES TransactionRecord,"
          "AccountNumber SHORT NOT NULL CONSTRAINT BalanceInfo_AccountNumberIndex REFERENCES Account,"
          "Balance CURRENCY NOT NULL,CONSTRAINT PrimaryIndex PRIMARY KEY (TransactionRecordNumber,"
          "AccountNumber))")},
        {QStringLiteral("SplitTransactionInfo"),
         QStringLiteral(
          "CREATE TABLE SplitTransactionInfo (TransactionRecordNumber LONG NOT NULL CONSTRAINT SplitTransactionInfo_TransactionRecordNumberIndex REFERENCES TransactionRecord,"
          "SplitTransactionRecordNumber LONG NOT NULL CONSTRAINT SplitTransactionRecordNumberIndex UNIQUE,"
          "CONSTRAINT PrimaryIndex PRIMARY KEY (TransactionRecordNumber,"
          "SplitTransactionRecordNumber),"
          "CONSTRAINT SplitTransactionInfo_SplitTransactionRecordNumberIndex FOREIGN KEY (SplitTransactionRecordNumber) REFERENCES TransactionRecord (TransactionRecordNumber))")},
        {QStringLiteral("PaymentCalendar"),
         QStringLiteral(
          "CREATE TABLE PaymentCalendar (TransactionRecordNumber LONG CONSTRAINT PrimaryIndex PRIMARY KEY,"
          "FrequencyType BYTE NOT NULL,FrequencyExtInfo SHORT NOT NULL,"
          "LastDueDate DATETIME NOT NULL,"
          "CONSTRAINT PaymentCalendar_TransactionRecordNumberIndex FOREIGN KEY (TransactionRecordNumber) REFERENCES TransactionRecord)")},
        {QStringLiteral("CheckInfo"),
         QStringLiteral(
          "CREATE TABLE CheckInfo (TransactionRecordNumber LONG NOT NULL CONSTRAINT CheckInfo_TransactionRecordNumberIndex REFERENCES TransactionRecord,"
          "TransactionDate DATETIME NOT NULL,"
          "CONSTRAINT PrimaryIndex PRIMARY KEY (TransactionRecordNumber,TransactionDate))")},
        {QStringLiteral("ChartReportSubType"),
         QStringLiteral(
          "CREATE TABLE ChartReportSubType (ChartReportSubTypeNumber SHORT CONSTRAINT PrimaryIndex PRIMARY KEY,"
          "ChartReportSubTypeAttr BYTE NOT NULL,ChartReportType BYTE NOT NULL,"
          "ChartReportSubTypeName TEXT (64) NOT NULL,ChartOrReportType BYTE NOT NULL,"
          "ChartType BYTE NOT NULL,Legend YESNO NOT NULL,Title MEMO NOT NULL,"
          "DateRangeType BYTE NOT NULL,DateRangeExtInfo SHORT NOT NULL,FromDate DATETIME,"
          "ToDate DATETIME,Parameter1 LONG,Parameter2 LONG,Comment MEMO,"
          "CONSTRAINT ChartReportType_ChartReportSubTypeNameIndex UNIQUE (ChartReportType,"
          "ChartReportSubTypeName))")},
    };
    // Key ranges follow the engine types: a SHORT key holds -32768 to 32767, and a BYTE key holds
    // 0 to 255. So a table keyed by BYTE, such as PriceType, Budget or Classification, holds at
    // most 256 rows. TransactionRecordNumber is a COUNTER, numbered by the engine, and the tables
    // that refer to it use LONG to match its type. In SplitTransactionInfo the split number is
    // UNIQUE on its own, so a transaction can be the split part of only one parent.
    // ChartReportSubType receives its reserved rows through INSERTs without a column list, so its
    // column order must not change.
    return tables;
}

// Added after the tables are created, because CommonInfo comes before Account and its CREATE
// cannot name a table that does not yet exist. LastOpenedAccountNumber may stay NULL; when it
// holds a value, that value must be an existing AccountNumber.
QString CommonInfoLastOpenedAccountReference()
{
    return QStringLiteral(
        "ALTER TABLE CommonInfo ADD CONSTRAINT CommonInfo_LastOpenedAccountNumberIndex "
        "FOREIGN KEY (LastOpenedAccountNumber) REFERENCES Account (AccountNumber)");
}

// Account cannot name TransactionRecord in its own CREATE, because TransactionRecord is created
// later and itself refers to Account. Neither CREATE can point at the other, so this link is added
// afterwards. Once it exists, a CurrTransactionRecordNumber that is not NULL must name an existing
// transaction. That transaction cannot then be deleted while an account still points at it,
// because the engine refuses with its related-records error.
QString AccountCurrTransactionRecordReference()
{
    return QStringLiteral(
        "ALTER TABLE Account ADD CONSTRAINT Account_CurrTransactionRecordNumberIndex "
        "FOREIGN KEY (CurrTransactionRecordNumber) REFERENCES TransactionRecord "
        "(TransactionRecordNumber)");
}

// Five indexes on TransactionRecord, built once by a lambda that runs immediately and stored in a
// function-local static. The two loops make every combination of the two account columns with the
// two orders of date and number. AccountNumber with TransactionDate first gives
// AccountNumber_TransactionDateIndex on (AccountNumber,TransactionDate,TransactionNumber). With
// TransactionNumber first it gives AccountNumber_TransactionNumberIndex on
// (AccountNumber,TransactionNumber,TransactionDate). ToOrFundAccountNumber gets the same two.
const std::vector<Index>& WorkingIndexes()
{
    static const std::vector<Index> indexes = [] {
        std::vector<Index> list;
        for (const QString& field : {QStringLiteral("AccountNumber"), QStringLiteral("ToOrFundAccountNumber")}) {
            // Only the pair's first column goes into the index name; the second just completes the
            // key. That is enough to give the two orders different names.
            for (const auto& [first, second] : {std::pair{QStringLiteral("TransactionDate"), QStringLiteral("TransactionNumber")},
                                                std::pair{QStringLiteral("TransactionNumber"), QStringLiteral("TransactionDate")}}) {
                const QString name = QStringLiteral("%1_%2Index").arg(field, first);
                // QString::arg with several strings fills %1 to %4 in a single pass, so a
                // substituted value is never scanned again for markers.
                list.push_back({name, QStringLiteral("CREATE INDEX %1 ON TransactionRecord (%2,%3,%4)").arg(name, field, first, second)});
            }
        }
        // A filtered index that covers only the rows whose TransactionRecordType is 128; rows of
        // any other type are left out of it. It is added after the four combined indexes, so it
        // comes last in the list.
        list.push_back({QStringLiteral("DeletedTransactionRecordIndex"),
                        QStringLiteral("CREATE INDEX DeletedTransactionRecordIndex ON TransactionRecord (TransactionRecordType) "
                                       "WHERE TransactionRecordType=128")});
        return list;
    }();
    return indexes;
}

// Sets CreateOK to True on every CommonInfo row, using the YESNO keyword. If CommonInfo has no row
// yet, the statement changes nothing, so the row must be inserted before this runs.
QString MarkCreationComplete()
{
    return QStringLiteral("UPDATE CommonInfo SET CreateOK=True");
}

} // namespace zel::schema
