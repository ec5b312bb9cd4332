// The payee and category details views for the busiest payee and category, the budget view by
// year and the automatic budget, on the large household file through the real main window;
// against a plain SQLCipher pass over the same transaction rows.
//
//   LUMARIN_BENCH_TRANSACTIONS=100000 build/bench/bench/bench_pelora --benchmark_filter=Views29
#include "bench/zel/HouseholdGenerator.h"
#include "pelora/frmMain.h"
#include "pelora/modGlobal.h"
#include "pelora/modStart.h"
#include "pelora/views/frmAutoBudget.h"
#include "pelora/views/modBudget.h"
#include "platform/db/Collation.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/testing/ScriptedSeam.h"
#include "zel/ZelAccessCode.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

namespace {

// Reads the transaction count from LUMARIN_BENCH_TRANSACTIONS and uses 100000 when it is unset or
// empty; text that is not a number gives 0.
long transactions() {
    const QByteArray v = qgetenv("LUMARIN_BENCH_TRANSACTIONS");
    return v.isEmpty() ? 100000 : v.toLong();
}

// Uses a file name of its own, so with 100000 rows the path is lumarin-bench-views29-100000.zel in
// the temporary folder. The file is generated only when it is absent and is kept between runs.
QString householdFile() {
    const QString path = QDir::tempPath() + QStringLiteral("/lumarin-bench-views29-%1.zel").arg(transactions());
    if (!QFileInfo::exists(path))
        zelbench::generateHousehold(path, transactions());
    return path;
}

// The program started once on a copy of the household file (the copy keeps the original free for
// the plain passes, since the program holds its file exclusively).
struct Program {
    // Holds both the program's data folder and the copy of the household file, and goes away with
    // the Program.
    QTemporaryDir data;
    // The seam through which BM_Views29AutoBudget answers the message box and fills in the dialog.
    rt::test::ScriptedSeam seam;
    // These stay 0 until the constructor has started the program and can query its database.
    int32_t payee = 0, category = 0;
    Program() {
        const QString copy = data.path() + QStringLiteral("/household.zel");
        QFile::copy(householdFile(), copy);
        // Makes the copy readable and writable by its owner before the program opens it.
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        // The data folder, the quit setting and the file path are all set before Start, so the
        // start-up runs with them.
        modStart::setDataFolder(data.path());
        modStart::setQuitOnUnload(false);
        modStart::setCommandPath(copy);
        modStart::Start();
        // Lets the events queued by start-up run before the lookups below query gDb.
        QApplication::processEvents();
        // Finds the payee with the most transaction rows and skips rows that have no payee.
        payee = busiest(QStringLiteral("SELECT TOP 1 PayeeNumber FROM TransactionRecord WHERE PayeeNumber IS NOT NULL "
                                       "GROUP BY PayeeNumber ORDER BY COUNT(*) DESC"));
        // Counts only categories whose CategoryAttr is 0, joined through Category, and picks the
        // one with the most rows.
        category = busiest(QStringLiteral("SELECT TOP 1 T.CategoryNumber FROM TransactionRecord AS T, Category AS C WHERE "
                                          "T.CategoryNumber=C.CategoryNumber AND C.CategoryAttr= 0 GROUP BY T.CategoryNumber "
                                          "ORDER BY COUNT(*) DESC"));
    }
    // Reads field 0 of the first row through gDb, the program's open database, so it can only run
    // once Start has returned.
    static int32_t busiest(const QString& sql) {
        dao::RecordsetPtr rs = gDb->OpenRecordset(sql, dao::dbOpenSnapshot);
        const int32_t n = rt::CLng(rs->Fields(0));
        rs->Close();
        return n;
    }
};

Program& program() {
    static std::unique_ptr<Program> p;
    // Builds a new Program when there is none yet or when MainWindow() gives null. The reset
    // destroys the old Program along with its folder and seam.
    if (!p || !MainWindow())
        p = std::make_unique<Program>();
    return *p;
}

void show(int window, const rt::Variant& key) {
    MainWindow()->GotoWindow(window, key, rt::Variant::null(), rt::Variant::null(), false);
}

void BM_Views29PayeeDetailsBusiest(benchmark::State& state) {
    Program& p = program();
    for (auto _ : state) {
        // The switch to the first view is left out of the timing, so each timed switch starts from
        // another view and only showing the details is measured.
        state.PauseTiming();
        show(wndFinanceOfTheDay, rt::Variant::null());
        state.ResumeTiming();
        show(wndPayeeDetails, rt::Variant(p.payee));
    }
    // Reports Rows() of msgPD(1) as it stands after the last switch.
    state.counters["rows"] = MainWindow()->msgPD(1)->Rows();
}
BENCHMARK(BM_Views29PayeeDetailsBusiest)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Views29CategoryDetailsBusiest(benchmark::State& state) {
    Program& p = program();
    for (auto _ : state) {
        state.PauseTiming();
        show(wndFinanceOfTheDay, rt::Variant::null());
        state.ResumeTiming();
        show(wndCategoryDetails, rt::Variant(p.category));
    }
    state.counters["rows"] = MainWindow()->msgCD(2)->Rows();
}
BENCHMARK(BM_Views29CategoryDetailsBusiest)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Views29BudgetYear(benchmark::State& state) {
    program();
    // Set once before the loop, so every shown budget view uses it.
    MainWindow()->SetBudgetViewType(2, 2);
    for (auto _ : state) {
        state.PauseTiming();
        show(wndFinanceOfTheDay, rt::Variant::null());
        state.ResumeTiming();
        show(wndBudget, rt::Variant::null());
    }
    state.counters["rows"] = MainWindow()->msgBUD(0)->Rows();
}
BENCHMARK(BM_Views29BudgetYear)->Unit(benchmark::kMillisecond)->Iterations(5);

// Every category and subcategory over the last twelve months of the file's data, overwritten.
void BM_Views29AutoBudget(benchmark::State& state) {
    Program& p = program();
    for (auto _ : state) {
        // The answer and the dialog callback are registered before Show, so they are in place when
        // the modal dialog opens.
        p.seam.answerMessage(rt::vbYes);
        p.seam.onDialog([](QDialog& d) {
            auto& f = static_cast<frmAutoBudget&>(d);
            // Fills the dialog's range fields with a list index of 15 and dates covering 2025,
            // selects optAll and presses create.
            f.cboRange->setListIndex(15);
            f.txtFrom->setText(QStringLiteral("2025-1-1"));
            f.txtTo->setText(QStringLiteral("2025-12-31"));
            f.optAll->setValue(true);
            f.cmdCreate->click();
        });
        auto* d = new frmAutoBudget;
        d->Show(vbf::vbModal, MainWindow());
        // Success is read after the modal Show returns, which keeps the run from being optimized
        // away.
        benchmark::DoNotOptimize(d->Success);
        // Unloads the form that was created with new above, on every iteration.
        vbf::Unload(d);
    }
}
BENCHMARK(BM_Views29AutoBudget)->Unit(benchmark::kMillisecond)->Iterations(3);

// The plain pass: the same transaction rows read with SQLCipher alone, their amounts summed.
long long plainPass(const char* where, int32_t number) {
    sqlite3* db = nullptr;
    // Opens the original file read-only on every call, so opening, keying and setting up the
    // connection fall inside each timed iteration. The program holds only its copy, so this open
    // does not collide with it.
    sqlite3_open_v2(QFile::encodeName(householdFile()).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const QByteArray key = zel::ZelAccessCode().toUtf8();
    // SQLCipher needs the key before any page is read; SQLITE_HAS_CODEC above is what declares
    // sqlite3_key.
    sqlite3_key(db, key.constData(), key.size());
    dao::installCollationAndFunctions(db);
    // A negative cache_size is in KiB, so -200000 allows about 200 MB of page cache.
    sqlite3_exec(db, "PRAGMA cipher_page_size=4096; PRAGMA cache_size=-200000;", nullptr, nullptr, nullptr);
    // The column name is pasted into the SQL while the number is bound. For example, "PayeeNumber"
    // gives "... WHERE PayeeNumber=?" with the payee bound as parameter 1.
    const QByteArray sql = QByteArray("SELECT TransactionRecordNumber,TransactionNumber,TransactionDate,Total FROM "
                                      "TransactionRecord WHERE ") + where + "=?";
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr);
    sqlite3_bind_int(s, 1, number);
    long long sum = 0;
    // Sums column 3, Total, as a 64-bit integer, where an SQL NULL reads as 0.
    while (sqlite3_step(s) == SQLITE_ROW)
        sum += sqlite3_column_int64(s, 3);
    sqlite3_finalize(s);
    sqlite3_close(db);
    return sum;
}

void BM_Views29PlainPayeePass(benchmark::State& state) {
    // Starts the program so the busiest payee is known; the pass itself reads the uncopied file.
    const int32_t payee = program().payee;
    for (auto _ : state)
        benchmark::DoNotOptimize(plainPass("PayeeNumber", payee));
}
BENCHMARK(BM_Views29PlainPayeePass)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Views29PlainCategoryPass(benchmark::State& state) {
    const int32_t category = program().category;
    for (auto _ : state)
        benchmark::DoNotOptimize(plainPass("CategoryNumber", category));
}
BENCHMARK(BM_Views29PlainCategoryPass)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
