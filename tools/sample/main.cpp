// Writes the sample household file "示例.zel" that ships with the program: a small family's year
// ending on the day of the build, through the data-file library's own operations
// (SampleHousehold.cpp), plus a monthly budget for the main expense categories.
//
//   lumarin_sample <path>
//
// The file is written under a temporary name and renamed into place only when it is complete and
// properly closed, so an interrupted build never leaves a damaged sample behind.
#include "bench/zel/HouseholdGenerator.h"
#include "tools/sample/SampleHousehold.h"

#include <QFile>
#include <QGuiApplication>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

// The family's monthly budget per expense category: the months from January; the Spring
// Festival (January, February) costs more, and so does the summer's electricity.
struct CategoryBudget {
    const char* category;
    double months[12];
};
constexpr CategoryBudget kBudgets[] = {
    {"居家生活支出", {4200, 4000, 3200, 3000, 3000, 3200, 3400, 3400, 3000, 3000, 5000, 3600}},
    {"通讯通信支出", {300, 300, 300, 300, 300, 300, 300, 300, 300, 300, 300, 300}},
    {"家用物品支出", {1500, 800, 800, 800, 800, 800, 800, 800, 800, 800, 1800, 1000}},
    {"医疗支出", {300, 300, 300, 300, 300, 300, 300, 300, 300, 300, 300, 300}},
    {"教育支出", {2900, 2900, 2900, 2900, 2900, 2900, 2900, 3500, 2900, 2900, 2900, 2900}},
    {"书报杂志支出", {150, 150, 150, 150, 150, 150, 150, 150, 150, 150, 150, 150}},
    {"交通支出", {200, 200, 200, 200, 200, 200, 5000, 200, 200, 200, 200, 200}},
    {"汽车支出", {1100, 1100, 1100, 1100, 1100, 1100, 1100, 1100, 1100, 1600, 1100, 1100}},
    {"娱乐健身支出", {300, 300, 3000, 300, 300, 300, 3500, 300, 300, 300, 300, 300}},
    {"礼物支出", {4000, 500, 0, 0, 0, 0, 0, 0, 0, 0, 0, 500}},
};

void writeBudgets(clsZel& zel, const dao::DatabasePtr& db) {
    const rt::Variant budget = zelbench::detail::scalar(db, QStringLiteral("SELECT MIN(BudgetNumber) FROM Budget"));
    dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("CategoryBudgetInfo"), dao::dbOpenTable);
    for (const CategoryBudget& b : kBudgets) {
        const rt::Variant category = zelbench::detail::scalar(
            db, QStringLiteral("SELECT CategoryNumber FROM Category WHERE CategoryType= %1 AND CategoryName='%2'")
                    .arg(zelCTExpense)
                    .arg(QString::fromUtf8(b.category)));
        if (category.isNull())
            continue;
        rt::Variant m[12];
        for (int i = 0; i < 12; ++i)
            m[i] = rt::Variant(rt::Currency::fromDouble(b.months[i]));
        zel.ModifyCategoryBudgetInfoTableRecord(zelMTRTEdit, db, rs, budget, category, m[0], m[1], m[2], m[3], m[4], m[5],
                                                m[6], m[7], m[8], m[9], m[10], m[11]);
    }
    rs->Close();
}

// A household keeps money in its savings, bank and checking accounts and its purse: each of them
// starts the year with enough that its running balance never falls below a small cushion. The
// household tops its accounts up before they run dry; should one still dip under the cushion, it
// gets a larger opening balance (the library then recomputes every running balance).
void keepFundsPositive(clsZel& zel, const dao::DatabasePtr& db) {
    constexpr double kCushion = 2000;
    dao::RecordsetPtr lows = db->OpenRecordset(
        QStringLiteral("SELECT a.AccountNumber, a.OpeningBalance, MIN(b.Balance) FROM Account a INNER JOIN BalanceInfo b "
                       "ON b.AccountNumber=a.AccountNumber WHERE a.AccountType IN (%1,%2,%3,%4) "
                       "GROUP BY a.AccountNumber, a.OpeningBalance")
            .arg(zelATSavings)
            .arg(zelATChecking)
            .arg(zelATBank)
            .arg(zelATCash),
        dao::dbOpenSnapshot);
    std::vector<std::pair<rt::Variant, double>> raised;
    for (; !lows->EOF_(); lows->MoveNext()) {
        const double opening = lows->Fields(1).toDouble();
        const double lowest = lows->Fields(2).toDouble();
        if (lowest >= kCushion)
            continue;
        // Whole thousands, as a household's savings are counted.
        const double more = std::ceil((kCushion - lowest) / 1000.0) * 1000.0;
        raised.push_back({lows->Fields(0), opening + more});
    }
    lows->Close();
    dao::RecordsetPtr rec = db->OpenRecordset(QStringLiteral("Account"), dao::dbOpenTable);
    const rt::Variant M = rt::Variant::missing();
    for (auto& [number, opening] : raised)
        zel.ModifyAccountTableRecord(zelMTRTEdit, db, rec, number, zelATNone, M, M, M, M, M, M, M, M, M,
                                     rt::Variant(rt::Currency::fromDouble(opening)), M, M, M, M, M, zelFTVOTByDate);
    rec->Close();
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: lumarin_sample <path of the sample file>\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QString temporary = path + QStringLiteral(".part");
    QFile::remove(temporary);
    QFile::remove(temporary + QStringLiteral("-journal"));
    try {
        sample::writeSampleHousehold(temporary, rt::Today(), 20250101);

        clsZel zel;
        const dao::DatabasePtr db = zel.OpenZel(temporary, zel::ZelAccessCode());
        if (!db)
            throw std::runtime_error("the new sample file does not open");
        try {
            writeBudgets(zel, db);
            keepFundsPositive(zel, db);
        } catch (...) {
            zel.CloseZel(db);
            throw;
        }
        zel.CloseZel(db);
    } catch (const rt::Error& e) {
        std::fprintf(stderr, "lumarin_sample: %ld %s\n", e.number(), qPrintable(e.description()));
        QFile::remove(temporary);
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lumarin_sample: %s\n", e.what());
        QFile::remove(temporary);
        return 1;
    }
    // The engine keeps an emptied journal beside a closed file; it belongs to the temporary name.
    QFile::remove(temporary + QStringLiteral("-journal"));
    QFile::remove(path);
    if (!QFile::rename(temporary, path)) {
        std::fprintf(stderr, "lumarin_sample: cannot write %s\n", qPrintable(path));
        return 1;
    }
    return 0;
}
