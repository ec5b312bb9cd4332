#include "zel/ZelInitialRows.h"

#include "zel/ZelReservedChartReports.h"
#include "zel/ZelVersion.h"

#include <QHash>
#include <functional>

namespace zel {

namespace {

QStringList commonInfoRows()
{
    // The identity row: language 0, the data-file flag, the creating library's version, not
    // yet completely created and not closed.
    const QString text = QStringLiteral("INSERT INTO CommonInfo VALUES (0,'Lumarin File','%1','%2',%3,%4,%5,False,False,NULL)");
    return {text.arg(ZelProductName(), ZelCompanyName())
                .arg(ZelVersionMajor)
                .arg(ZelVersionMinor)
                .arg(ZelVersionRevision)};
}

QStringList accountItemTypeRows()
{
    // Numbers 0 to 8 carry the attributes 2 to 10; the common kind (attribute 1) comes last.
    return {
        QStringLiteral("INSERT INTO AccountItemType VALUES (0,2,2,'股票','用于管理股票投资。')"),
        QStringLiteral("INSERT INTO AccountItemType VALUES (1,3,2,'债券','用于管理债券投资。')"),
        QStringLiteral("INSERT INTO AccountItemType VALUES (2,4,2,'外汇','用于管理外汇投资。')"),
        QStringLiteral("INSERT INTO AccountItemType VALUES (3,5,2,'邮票','用于管理邮票投资。')"),
        QStringLiteral("INSERT INTO AccountItemType VALUES (4,6,2,'房地产','用于管理房地产投资。')"),
        QStringLiteral("INSERT INTO AccountItemType VALUES (5,7,2,'古玩','用于管理古玩投资。')"),
        QStringLiteral("INSERT INTO AccountItemType VALUES (6,8,2,'宝石','用于管理宝石投资。')"),
        QStringLiteral("INSERT INTO AccountItemType VALUES (7,9,2,'黄金','用于管理黄金投资。')"),
        QStringLiteral("INSERT INTO AccountItemType VALUES (8,10,2,'商品','用于管理商品投资。')"),
        QStringLiteral("INSERT INTO AccountItemType VALUES (9,1,2,'普通','用于管理普通的投资类型。')"),
    };
}

QStringList priceTypeRows()
{
    return {QStringLiteral(
        "INSERT INTO PriceType VALUES (0,1,2,'系统价格','投资帐户的价值由系统价格决定。')")};
}

QStringList accountItemPriceTypeRows()
{
    // Every item type with every price type of the same basic account type.
    return {QStringLiteral(
        "INSERT INTO AccountItemPriceType SELECT T1.AccountItemTypeNumber,T2.PriceTypeNumber "
        "FROM AccountItemType AS T1,PriceType AS T2 WHERE T1.BasicAccountType=T2.BasicAccountType")};
}

QStringList accountItemTransactionTypeRows()
{
    // Transaction types 1 to 12; each is allowed for every item type, or only for the item
    // types of two attributes (stock 2, bond 3, common 1). Item types are chosen by attribute.
    struct Allowed {
        int attrA = 0;
        int attrB = 0;
    };
    static const Allowed allowed[12] = {
        {2, 1}, {}, {}, {2, 1}, {2, 1}, {3, 1}, {3, 1}, {}, {}, {}, {}, {},
    };
    QStringList statements;
    for (int t = 1; t <= 12; ++t) {
        QString sql = QStringLiteral("INSERT INTO AccountItemTransactionType "
                                     "(AccountItemTypeNumber,TransactionType) SELECT AccountItemTypeNumber,")
                      + QString::number(t) + QStringLiteral(" FROM AccountItemType");
        const Allowed& a = allowed[t - 1];
        if (a.attrA != 0)
            sql += QStringLiteral(" WHERE AccountItemTypeAttr=%1 OR AccountItemTypeAttr=%2")
                       .arg(a.attrA)
                       .arg(a.attrB);
        statements << sql;
    }
    return statements;
}

QStringList transactionNumberTypeRows()
{
    // The name and the number text are the same text.
    return {
        QStringLiteral("INSERT INTO TransactionNumberType VALUES (0,1,'下一支票','下一支票','返回此帐户的下一支票号码。')"),
        QStringLiteral("INSERT INTO TransactionNumberType VALUES (1,2,'ATM','ATM','表明此交易发生在ATM上。')"),
        QStringLiteral("INSERT INTO TransactionNumberType VALUES (2,3,'调整余额','调整余额','表明此交易是为了调整余额而添加的。')"),
    };
}

QStringList categoryRows()
{
    // The reserved categories hold the lowest numbers, so that ordinary categories take the
    // numbers above them. The first two are ordinary income and expense categories given to a
    // transfer whose other account was deleted; the title rows head the income and expense
    // parts of category lists; the last five mark transfers, splits and investment buys.
    return {
        QStringLiteral("INSERT INTO Category VALUES (-32768,1,0,'转自被删帐户','')"),
        QStringLiteral("INSERT INTO Category VALUES (-32767,2,1,'转到被删帐户','')"),
        QStringLiteral("INSERT INTO Category VALUES (-32766,3,2,'──收入类别──','')"),
        QStringLiteral("INSERT INTO Category VALUES (-32765,4,2,'──收入──','')"),
        QStringLiteral("INSERT INTO Category VALUES (-32764,5,2,'──支出类别──','')"),
        QStringLiteral("INSERT INTO Category VALUES (-32763,6,2,'──支出──','')"),
        QStringLiteral("INSERT INTO Category VALUES (-32762,7,2,'转帐到','')"),
        QStringLiteral("INSERT INTO Category VALUES (-32761,8,2,'转帐自','')"),
        QStringLiteral("INSERT INTO Category VALUES (-32760,9,2,'分解','')"),
        QStringLiteral("INSERT INTO Category VALUES (-32759,10,2,'转帐','')"),
        QStringLiteral("INSERT INTO Category VALUES (-32758,11,2,'买入投资','')"),
    };
}

QStringList budgetRows()
{
    return {QStringLiteral("INSERT INTO Budget VALUES (0,1,'我的预算','')")};
}

} // namespace

QStringList InitialRows(const QString& table)
{
    static const QHash<QString, std::function<QStringList()>> writers = {
        {QStringLiteral("CommonInfo"), commonInfoRows},
        {QStringLiteral("AccountItemType"), accountItemTypeRows},
        {QStringLiteral("PriceType"), priceTypeRows},
        {QStringLiteral("AccountItemPriceType"), accountItemPriceTypeRows},
        {QStringLiteral("AccountItemTransactionType"), accountItemTransactionTypeRows},
        {QStringLiteral("TransactionNumberType"), transactionNumberTypeRows},
        {QStringLiteral("Category"), categoryRows},
        {QStringLiteral("Budget"), budgetRows},
        {QStringLiteral("ChartReportSubType"), ReservedChartReportInserts},
    };
    const auto writer = writers.constFind(table);
    return writer == writers.constEnd() ? QStringList() : (*writer)();
}

} // namespace zel
