// Writes the sample household file "示例.zel" that ships with the program: a small family's year
// ending today, through the data-file library's own operations (the household generator), plus a
// monthly budget for the main expense categories.
//
//   lumarin_sample <path>
//
// The file is written under a temporary name and renamed into place only when it is complete and
// properly closed, so an interrupted build never leaves a damaged sample behind.
#include "bench/zel/HouseholdGenerator.h"

#include <QFile>
#include <QGuiApplication>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

// Sensible monthly amounts for the first expense categories (in the order the file lists them).
constexpr double kMonthlyBudgets[] = {1800, 600, 400, 300, 900, 250, 200, 500};

void writeBudgets(clsZel& zel, const dao::DatabasePtr& db) {
    const rt::Variant budget = zelbench::detail::scalar(db, QStringLiteral("SELECT MIN(BudgetNumber) FROM Budget"));
    dao::RecordsetPtr categories = db->OpenRecordset(
        QStringLiteral("SELECT CategoryNumber FROM Category WHERE CategoryAttr= 0 AND CategoryType= %1 ORDER BY CategoryNumber")
            .arg(zelCTExpense),
        dao::dbOpenSnapshot);
    dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("CategoryBudgetInfo"), dao::dbOpenTable);
    for (double monthly : kMonthlyBudgets) {
        if (categories->EOF_())
            break;
        const rt::Variant m(rt::Currency::fromDouble(monthly));
        // December costs more in a Chinese household's year (the Spring Festival shopping).
        const rt::Variant dec(rt::Currency::fromDouble(monthly * 1.5));
        zel.ModifyCategoryBudgetInfoTableRecord(zelMTRTEdit, db, rs, budget, categories->Fields(0), m, m, m, m, m, m, m,
                                                m, m, m, m, dec);
        categories->MoveNext();
    }
    rs->Close();
    categories->Close();
}

// A household keeps money in its savings, bank and checking accounts and its purse: each of them
// starts the year with enough that its running balance never falls below a small cushion. The
// generator draws payments without looking at what is left, so an account whose lowest running
// balance is under the cushion gets a larger opening balance (the library then recomputes every
// running balance); nothing else of the year changes.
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
        const rt::Date today = rt::Today();
        const rt::Date yearAgo = rt::DateAdd(QStringLiteral("yyyy"), -1, today);
        zelbench::generateHousehold(temporary, 600, 20250101, yearAgo, today);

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
