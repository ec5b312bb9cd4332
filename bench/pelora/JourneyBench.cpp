// The household journey's steps, each done as the user does it through the real main window, on
// the large household file: opening the file, the wizard, the entry row (payment, transfer, check,
// split, void), the payment calendar, the investment dialogs, the budget, charts and reports, the
// backup and the password. Against a plain SQLCipher pass over every transaction row.
//
//   LUMARIN_BENCH_TRANSACTIONS=100000 build/bench/bench/bench_pelora --benchmark_filter=Journey
#include "bench/pelora/PeloraBenchFile.h"
#include "tests/pelora/journey/JourneySteps.h"

#include "pelora/modStart.h"
#include "platform/db/Collation.h"
#include "zel/ZelAccessCode.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

namespace {

using namespace journey;

rt::Date dayOfThisYear(int n) { return rt::Date(rt::DateSerial(QDate::currentDate().year(), 1, 1).serial + n); }

// The program started on a copy of the household file, with the journey's own accounts and
// holding made through the wizard and the dialogs. The file as it stands then is kept aside, and
// every step's benchmark (each repetition too) starts from it again: the steps write (a split of
// shares on a day already split fails, schedules and rows pile up), so a figure taken after other
// steps or other repetitions would not come from a state that repeats.
struct Program {
    QTemporaryDir data;
    rt::test::ScriptedSeam seam;
    QString path, pristine;
    int32_t checking = 0, card = 0, investment = 0, fund = 0, bill = 0;
    int counter = 0;

    Program() {
        if (MainWindow())
            UnloadMainWindow();
        path = data.path() + QStringLiteral("/household.zel");
        QFile::copy(pelorabench::householdFile(), path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        modStart::setDataFolder(data.path());
        modStart::setQuitOnUnload(false);
        open();
        checking = newAccount(seam, QStringLiteral("支票"), QStringLiteral("旅程工资卡"), QStringLiteral("5,000"));
        card = newAccount(seam, QStringLiteral("信用卡"), QStringLiteral("旅程信用卡"), QStringLiteral("200"));
        investment = newAccount(seam, QStringLiteral("投资"), QStringLiteral("旅程证券"), QStringLiteral("20,000"), QStringLiteral("支票"));
        fund = accountNumber(QStringLiteral("旅程证券(资金)"));
        newItem(seam, QStringLiteral("股票"), QStringLiteral("旅程电力"));
        buy(investment, dayOfThisYear(3), QStringLiteral("旅程电力"), "1000", "12.5", "12500");
        pristine = data.path() + QStringLiteral("/pristine.zel");
        close();
        QFile::copy(path, pristine);
        open();
    }
    // The file put back as it was after the set-up, and the program started on it again.
    void restore() {
        close();
        QFile::remove(path);
        QFile::copy(pristine, path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        open();
    }
    static void close() {
        UnloadMainWindow();
        QApplication::processEvents();
    }
    void open() {
        modStart::setCommandPath(path);
        modStart::Start();
        QApplication::processEvents();
        MainWindow()->show();
    }
    QString unique(const QString& stem) { return stem + QString::number(++counter); }
};

std::unique_ptr<Program>& holder() {
    static std::unique_ptr<Program> p;
    return p;
}
// The program at the start of a step's benchmark: set up once, then put back to the same state.
Program& program() {
    std::unique_ptr<Program>& p = holder();
    if (!p)
        p = std::make_unique<Program>();
    else
        p->restore();
    return *p;
}

void report(benchmark::State& state, bool ok) {
    if (!ok)
        state.SkipWithError("the step did not get through");
}

// Times `step` alone, `before` each round setting the scene untimed.
void timedStep(benchmark::State& state, const std::function<void()>& before, const std::function<bool()>& step) {
    bool ok = true;
    for (auto _ : state) {
        state.PauseTiming();
        before();
        state.ResumeTiming();
        ok &= step();
    }
    report(state, ok);
}

// --- the file ----------------------------------------------------------------------------------

void BM_JourneyOpenFile(benchmark::State& state) {
    Program& p = program();
    for (auto _ : state) {
        state.PauseTiming();
        UnloadMainWindow();
        QApplication::processEvents();
        state.ResumeTiming();
        p.open();
    }
    report(state, bool(gDb));
}
BENCHMARK(BM_JourneyOpenFile)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_JourneyNewAccountWizard(benchmark::State& state) {
    Program& p = program();
    bool ok = true;
    for (auto _ : state)
        ok &= newAccount(p.seam, QStringLiteral("储蓄"), p.unique(QStringLiteral("旅程存折")), QStringLiteral("100")) != 0;
    report(state, ok);
}
BENCHMARK(BM_JourneyNewAccountWizard)->Unit(benchmark::kMillisecond)->Iterations(3);

// --- the register's entry row ------------------------------------------------------------------

void BM_JourneyOpenRegister(benchmark::State& state) {
    Program& p = program();
    for (auto _ : state) {
        state.PauseTiming();
        go(wndFinanceOfTheDay);
        state.ResumeTiming();
        openRegister(p.checking);
    }
}
BENCHMARK(BM_JourneyOpenRegister)->Unit(benchmark::kMillisecond)->Iterations(5);

void entryStep(benchmark::State& state, const std::function<Entry(Program&)>& entry) {
    Program& p = program();
    bool ok = true;
    for (auto _ : state) {
        state.PauseTiming();
        openRegister(p.checking);
        const Entry e = entry(p);
        state.ResumeTiming();
        ok &= enter(e) != 0;
    }
    report(state, ok);
}

void BM_JourneyEnterPayment(benchmark::State& state) {
    entryStep(state, [](Program&) {
        return Entry{zelTTDecrease, dayOfThisYear(5), "356.8", QStringLiteral("超市"), QStringLiteral("居家生活支出")};
    });
}
BENCHMARK(BM_JourneyEnterPayment)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_JourneyEnterTransfer(benchmark::State& state) {
    entryStep(state, [](Program&) {
        return Entry{zelTTTransfer, dayOfThisYear(6), "100", {}, {}, {}, {}, QStringLiteral("旅程证券(资金)")};
    });
}
BENCHMARK(BM_JourneyEnterTransfer)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_JourneyEnterCheck(benchmark::State& state) {
    entryStep(state, [](Program& p) {
        return Entry{zelTTCheck, dayOfThisYear(7), "120", QStringLiteral("物业公司"), QStringLiteral("居家生活支出"), {},
                     gZel.GetNextCheckNumber(rsAccount, p.checking)};
    });
}
BENCHMARK(BM_JourneyEnterCheck)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_JourneyEnterSplit(benchmark::State& state) {
    Program& p = program();
    timedStep(state, [&] { openRegister(p.checking); }, [&] { return enterSplit(p.seam, {zelTTDecrease, dayOfThisYear(8), "300", QStringLiteral("商场")},
                                         {{QStringLiteral("居家生活支出"), {}, "200"}, {QStringLiteral("医疗支出"), {}, "100"}}) != 0; });
}
BENCHMARK(BM_JourneyEnterSplit)->Unit(benchmark::kMillisecond)->Iterations(3);

// Voids the newest payment of the account and restores it, in turn.
void BM_JourneyVoid(benchmark::State& state) {
    Program& p = program();
    openRegister(p.checking);
    const int32_t n = enter({zelTTDecrease, dayOfThisYear(9), "66", QStringLiteral("超市"), QStringLiteral("居家生活支出")});
    bool ok = n != 0;
    for (auto _ : state) {
        state.PauseTiming();
        openRegister(p.checking);
        state.ResumeTiming();
        ok &= selectRegisterRow(n);
        choose(window().mnuEdit);
        if (auto* item = qobject_cast<vbf::Menu*>(window().objectByName(QStringLiteral("mnuAREMarkAsVoid"))))
            choose(item);
        else
            ok = false;
    }
    report(state, ok);
}
BENCHMARK(BM_JourneyVoid)->Unit(benchmark::kMillisecond)->Iterations(4);

// --- the payment calendar ----------------------------------------------------------------------

void BM_JourneyScheduleBill(benchmark::State& state) {
    Program& p = program();
    bool ok = true;
    for (auto _ : state) {
        p.bill = schedulePayment(p.seam, QStringLiteral("旅程工资卡"), rt::Today(), QStringLiteral("房东"), QStringLiteral("居家生活支出"),
                                 QStringLiteral("2000"));
        ok &= p.bill != 0;
    }
    report(state, ok);
}
BENCHMARK(BM_JourneyScheduleBill)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_JourneyEnterTwoOccurrences(benchmark::State& state) {
    Program& p = program();
    bool ok = true;
    for (auto _ : state) {
        state.PauseTiming();
        // Begun a month ago, as in the journey, so that two occurrences are due: a bill begun today
        // has one occurrence in the list's month.
        const QDate begun = QDate::currentDate().addMonths(-1);
        const int32_t bill = schedulePayment(p.seam, QStringLiteral("旅程工资卡"),
                                             rt::DateSerial(begun.year(), begun.month(), begun.day()),
                                             QStringLiteral("房东"), QStringLiteral("居家生活支出"), QStringLiteral("2000"));
        go(wndPaymentCalendar);
        state.ResumeTiming();
        ok &= enterOccurrences(p.seam, bill, 2) == 2;
    }
    report(state, ok);
}
BENCHMARK(BM_JourneyEnterTwoOccurrences)->Unit(benchmark::kMillisecond)->Iterations(3);

// --- investments -------------------------------------------------------------------------------

void BM_JourneyBuy(benchmark::State& state) {
    Program& p = program();
    timedStep(state, [&] { openRegister(p.investment); }, [&] { return buy(p.investment, dayOfThisYear(10), QStringLiteral("旅程电力"), "100", "12.5", "1250") != 0; });
}
BENCHMARK(BM_JourneyBuy)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_JourneyUpdatePrice(benchmark::State& state) {
    Program& p = program();
    int day = 20;
    timedStep(state, [&] { selectItemRow(QStringLiteral("旅程电力")); }, [&] { return updatePrice(p.seam, QStringLiteral("旅程电力"), dayOfThisYear(day++), "13.2"); });
}
BENCHMARK(BM_JourneyUpdatePrice)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_JourneySplitShares(benchmark::State& state) {
    Program& p = program();
    int day = 40;
    timedStep(state, [&] { selectItemRow(QStringLiteral("旅程电力")); }, [&] { return splitShares(p.seam, QStringLiteral("旅程电力"), dayOfThisYear(day++), "1", "2"); });
}
BENCHMARK(BM_JourneySplitShares)->Unit(benchmark::kMillisecond)->Iterations(3);

// --- the budget --------------------------------------------------------------------------------

void BM_JourneyAutomaticBudget(benchmark::State& state) {
    Program& p = program();
    bool ok = true;
    const QDate last = QDate::currentDate().addMonths(-1);
    for (auto _ : state)
        ok &= automaticBudget(p.seam, rt::DateSerial(last.year(), last.month(), 1),
                              rt::DateSerial(last.year(), last.month(), last.daysInMonth()));
    report(state, ok);
}
BENCHMARK(BM_JourneyAutomaticBudget)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_JourneyChangeBudgetMonth(benchmark::State& state) {
    program();
    const int32_t health = rt::CLng(scalar(QStringLiteral("SELECT CategoryNumber FROM Category WHERE CategoryName='医疗支出'")));
    bool ok = true;
    int amount = 500;
    for (auto _ : state) {
        state.PauseTiming();
        choose(window().mnuToolsBudget);
        const int row = budgetRow(8, health);
        state.ResumeTiming();
        ok &= changeBudgetMonth(row, QDate::currentDate().month(), QString::number(amount += 10));
    }
    report(state, ok);
}
BENCHMARK(BM_JourneyChangeBudgetMonth)->Unit(benchmark::kMillisecond)->Iterations(3);

// --- charts and reports ------------------------------------------------------------------------

void BM_JourneyShowChart(benchmark::State& state) {
    program();
    timedStep(state, [&] { go(wndFinanceOfTheDay); }, [&] { return showFirstOfGroup(0) != 0; });
}
BENCHMARK(BM_JourneyShowChart)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_JourneyCustomiseChart(benchmark::State& state) {
    Program& p = program();
    timedStep(state, [&] { showFirstOfGroup(0); }, [&] { return customise(p.seam, p.unique(QStringLiteral("我家的消费"))); });
}
BENCHMARK(BM_JourneyCustomiseChart)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_JourneyAddToFavourites(benchmark::State& state) {
    Program& p = program();
    timedStep(state, [&] { showFirstOfGroup(0); }, [&] { return addToFavourites(p.seam, p.unique(QStringLiteral("每月消费"))); });
}
BENCHMARK(BM_JourneyAddToFavourites)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_JourneyShowBudgetReport(benchmark::State& state) {
    program();
    bool ok = true;
    for (auto _ : state) {
        state.PauseTiming();
        go(wndFinanceOfTheDay);
        state.ResumeTiming();
        ok &= showFirstOfGroup(7) != 0;
        showAsReport();
    }
    report(state, ok);
}
BENCHMARK(BM_JourneyShowBudgetReport)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_JourneyPrintReportToPdf(benchmark::State& state) {
    Program& p = program();
    const QString pdf = p.data.path() + QStringLiteral("/预算.pdf");
    for (auto _ : state) {
        state.PauseTiming();
        showFirstOfGroup(7);
        showAsReport();
        state.ResumeTiming();
        printToPdf(p.seam, pdf);
    }
    report(state, QFile::exists(pdf));
}
BENCHMARK(BM_JourneyPrintReportToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_JourneySaveReportAsRtf(benchmark::State& state) {
    Program& p = program();
    const QString rtf = p.data.path() + QStringLiteral("/预算.rtf");
    for (auto _ : state) {
        state.PauseTiming();
        showFirstOfGroup(7);
        showAsReport();
        state.ResumeTiming();
        saveAsRtf(p.seam, rtf);
    }
    report(state, QFile::exists(rtf));
}
BENCHMARK(BM_JourneySaveReportAsRtf)->Unit(benchmark::kMillisecond)->Iterations(3);

// --- the views whose figures the journey checks ------------------------------------------------

void viewStep(benchmark::State& state, int view, const std::function<void()>& show) {
    program();
    for (auto _ : state) {
        state.PauseTiming();
        go(view == wndFinanceOfTheDay ? wndAccountManager : wndFinanceOfTheDay);
        state.ResumeTiming();
        show();
    }
}

void BM_JourneyFinanceOfTheDay(benchmark::State& state) {
    viewStep(state, wndFinanceOfTheDay, [] { go(wndFinanceOfTheDay); });
}
BENCHMARK(BM_JourneyFinanceOfTheDay)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_JourneyAccountManager(benchmark::State& state) {
    viewStep(state, wndAccountManager, [] { go(wndAccountManager); });
}
BENCHMARK(BM_JourneyAccountManager)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_JourneyInvestmentManager(benchmark::State& state) {
    viewStep(state, wndInvestmentManager, [] { go(wndInvestmentManager); });
}
BENCHMARK(BM_JourneyInvestmentManager)->Unit(benchmark::kMillisecond)->Iterations(3);

// --- backup and password -----------------------------------------------------------------------

void BM_JourneyBackup(benchmark::State& state) {
    Program& p = program();
    const QString copy = p.data.path() + QStringLiteral("/备份.zel");
    for (auto _ : state) {
        p.seam.answerMessage(rt::vbYes); // the copy of the last round is replaced
        backup(p.seam, copy);
    }
    report(state, QFile::exists(copy));
}
BENCHMARK(BM_JourneyBackup)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_JourneySetPassword(benchmark::State& state) {
    Program& p = program();
    bool ok = true;
    for (auto _ : state) {
        const QString next = gFilePassword.isEmpty() ? QStringLiteral("家 1") : QString();
        if (!gFilePassword.isEmpty())
            answerPassword(p.seam, gFilePassword); // the old password is asked first
        setPassword(p.seam, next);
        ok &= gFilePassword == next;
    }
    report(state, ok);
}
BENCHMARK(BM_JourneySetPassword)->Unit(benchmark::kMillisecond)->Iterations(2);

// The new password's floor: SQLCipher alone encrypting a copy of the same file again
// (`PRAGMA rekey`, the new key derived and every page rewritten through the journal), the
// connection set up as the program's is and every page already read (untimed), as the program
// has them after opening the file. The keys alternate so that each round changes the key.
void BM_JourneyPlainRekey(benchmark::State& state) {
    QTemporaryDir folder;
    const QString copy = folder.path() + QStringLiteral("/rekey.zel");
    QFile::copy(pelorabench::householdFile(), copy);
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(copy).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    const QByteArray code = zel::ZelAccessCode().toUtf8();
    sqlite3_key(db, code.constData(), code.size());
    sqlite3_exec(db, "PRAGMA cipher_page_size=4096; PRAGMA cache_size=-200000; PRAGMA locking_mode=EXCLUSIVE; "
                     "PRAGMA journal_mode=TRUNCATE; PRAGMA quick_check;",
                 nullptr, nullptr, nullptr);
    bool ok = true;
    int round = 0;
    for (auto _ : state) {
        const QByteArray key = code + (++round % 2 ? QByteArrayLiteral("家 1") : QByteArray());
        ok &= sqlite3_rekey(db, key.constData(), key.size()) == SQLITE_OK;
    }
    sqlite3_close(db);
    report(state, ok);
}
BENCHMARK(BM_JourneyPlainRekey)->Unit(benchmark::kMillisecond)->Iterations(2);

// The plain pass: every transaction row read with SQLCipher alone, its amounts summed.
void BM_JourneyPlainPass(benchmark::State& state) {
    const QString file = pelorabench::householdFile();
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        const QByteArray key = zel::ZelAccessCode().toUtf8();
        sqlite3_key(db, key.constData(), key.size());
        dao::installCollationAndFunctions(db);
        sqlite3_exec(db, "PRAGMA cipher_page_size=4096; PRAGMA cache_size=-200000;", nullptr, nullptr, nullptr);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT TransactionRecordNumber,TransactionDate,Total FROM TransactionRecord", -1, &s, nullptr);
        long long sum = 0;
        while (sqlite3_step(s) == SQLITE_ROW)
            sum += sqlite3_column_int64(s, 2);
        sqlite3_finalize(s);
        sqlite3_close(db);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_JourneyPlainPass)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
