#pragma once
// A generated household file (made once per test program, copied for every test) opened by the
// program the way a user opens it, and a few readers of what the views show.
#include "bench/zel/HouseholdGenerator.h"
#include "tests/support/Settle.h"
#include "tests/pelora/PeloraTestSupport.h"
#include "pelora/views/ScheduleRules.h"
#include "zel/ZelEnums.h"

#include <QDir>
#include <QFile>

namespace views27 {

// The household ends today, so today's and this month's figures have transactions.
inline const QString& householdTemplate() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("household.zel"));
        zelbench::generateHousehold(p, 1500, 11, rt::DateSerial(2023, 1, 1), rt::Today());
        return p;
    }();
    return path;
}

using peloratest::scalar;

// A new fund account of the open file; its number.
inline int32_t addAccount(const QString& name, int32_t type = 0) {
    rt::Variant n;
    gZel.ModifyAccountTableRecord(zelMTRTNew, gDb, rsAccount, n, type, rt::Variant(name));
    return rt::CLng(n);
}

// A scheduled transaction written through the library: `total` paid out of (decrease) or into
// (increase) an account, from `next` on.
inline int32_t addSchedule(int32_t account, rt::Date next, rt::Currency total, int32_t frequency = schedule::Monthly,
                           int32_t every = 1, rt::Date last = schedule::kMaxDate, int32_t type = zelTTDecrease,
                           const rt::Variant& other = rt::Variant::missing()) {
    const rt::Variant M = rt::Variant::missing();
    rt::Variant n;
    gZel.ModifyTransactionRecordTableRecord(zelMTRTNew, gDb, rsTransactionRecord, n, type, rt::Variant(account), M,
                                            zelTRTPaymentCalendar, rt::Variant(next), M, other, M, M, M, M, M, M, M, zelTFTNone, M, M,
                                            rt::Variant(total), M, M, frequency, rt::Variant(every),
                                            last == schedule::kMaxDate ? M : rt::Variant(last));
    return rt::CLng(n);
}

inline rt::Currency balanceOf(int32_t account) {
    return rt::CCur(scalar(QStringLiteral("SELECT Balance FROM Account WHERE AccountNumber=") + rt::Str(account)));
}

class ViewsTest : public peloratest::PeloraTest {
protected:
    // Starts the program on a fresh copy of the household file.
    bool startWithHousehold() {
        const QString copy = folder() + QStringLiteral("household.zel");
        QFile::remove(copy);
        if (!QFile::copy(householdTemplate(), copy))
            return false;
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        return start(copy);
    }
    void go(int window, const rt::Variant& key1 = rt::Variant::null()) {
        main().GotoWindow(window, key1, rt::Variant::null(), rt::Variant::null(), false);
        testsupport::settle();
    }
    // Saves what the window shows under the test output's pelora/ folder.
    void screenshot(const QString& name) {
        main().setWindowState(Qt::WindowNoState);
        main().resize(1100, 760);
        EXPECT_TRUE(testsupport::settle(&main()));
        const QString dir = testsupport::outputDir() + QStringLiteral("/pelora");
        QDir().mkpath(dir);
        EXPECT_TRUE(main().grab().save(dir + QLatin1Char('/') + name));
    }
};

} // namespace views27
