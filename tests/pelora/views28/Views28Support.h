#pragma once
// A small household for the account and investment views: fund accounts of three kinds, two
// investment accounts (one with an associated fund account), items with prices and trades,
// written through the data-file library before the program opens the file. The tests then drive
// the real main window and compare what it shows and writes with figures computed again here.
#include "tests/pelora/PeloraTestSupport.h"
#include "tests/support/Settle.h"
#include "tests/pelora/UserHands.h"
#include "tests/zel/ZelInvariants.h"

#include "platform/forms/ComboBox.h"
#include "platform/forms/TextBox.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Format.h"

#include <QDir>
#include <QImage>
#include <QPixmap>

namespace views28test {

inline const rt::Variant M = rt::Variant::missing();

// Chooses a list's entry by its text, as a click on it does.
inline void chooseEntry(vbf::ComboBox* list, const QString& text) {
    EXPECT_TRUE(peloratest::hands::chooseEntry(list, text)) << "no entry " << text.toStdString();
}

// Types into a box that has the focus.
inline void type(vbf::TextBox* box, const QString& text) {
    box->SetFocus();
    box->setText(text);
}

struct Household {
    int32_t savings = 0, card = 0, stockFund = 0, stocks = 0, bonds = 0;
    int32_t yangtze = 0, bank = 0, bond = 0, stamp = 0, unused = 0;
};

class Views28Test : public peloratest::PeloraTest {
protected:
    QString path() const { return folder() + QStringLiteral("家庭.zel"); }

    // Writes the household into a new file (closed afterwards); `investments` false leaves out
    // the investment accounts, items and trades.
    Household makeHousehold(bool investments = true) {
        Household h;
        peloratest::makeDataFile(path());
        dao::DatabasePtr db = peloratest::openDirect(path());
        clsZel zel;
        dao::RecordsetPtr acc = db->OpenRecordset(QStringLiteral("Account"), dao::dbOpenTable);
        const auto account = [&](int32_t type, const QString& name, double opening, const rt::Variant& fund = M) {
            rt::Variant n = rt::Variant::empty();
            zel.ModifyAccountTableRecord(zelMTRTNew, db, acc, n, type, name, M, M, M, M, M, M, M, M,
                                         rt::Variant(rt::Currency::fromDouble(opening)), M, M, M, M, fund);
            return int32_t(n.toLong());
        };
        h.savings = account(zelATSavings, QStringLiteral("活期储蓄"), 1000);
        h.card = account(zelATCreditCard, QStringLiteral("信用卡"), -500);
        if (investments) {
            h.stockFund = account(zelATChecking, QStringLiteral("证券资金"), 50000);
            h.stocks = account(zelATInvestment, QStringLiteral("股票帐户"), 0, rt::Variant(h.stockFund));
            h.bonds = account(zelATInvestment, QStringLiteral("债券帐户"), 0);
            dao::RecordsetPtr items = db->OpenRecordset(QStringLiteral("AccountItem"), dao::dbOpenTable);
            const auto item = [&](int type, const QString& name) {
                rt::Variant n = rt::Variant::empty();
                zel.ModifyAccountItemTableRecord(zelMTRTNew, db, items, n, rt::Variant(type), name);
                return int32_t(n.toLong());
            };
            h.yangtze = item(0, QStringLiteral("长江电力"));
            h.bank = item(0, QStringLiteral("招商银行"));
            h.bond = item(1, QStringLiteral("国债2010"));
            h.stamp = item(3, QStringLiteral("猴票"));
            h.unused = item(0, QStringLiteral("万科A"));
            items->Close();
            dao::RecordsetPtr tr = db->OpenRecordset(QStringLiteral("TransactionRecord"), dao::dbOpenTable);
            const auto trade = [&](int type, int32_t account, int32_t item, int y, int m, int d, double q, double p,
                                   const rt::Variant& fund) {
                rt::Variant n = rt::Variant::empty();
                zel.ModifyTransactionRecordTableRecord(
                    zelMTRTNew, db, tr, n, type, account, item, zelTRTCommon, rt::Variant(rt::DateSerial(y, m, d)), M,
                    fund, M, M, M, M, M, M, M, zelTFTNone, q, p, rt::Variant(rt::Currency::fromDouble(q * p)), M, M,
                    zelFTNone, M, M, zelFTVOTByDate);
            };
            trade(zelTTBuy, h.stocks, h.yangtze, 2024, 3, 1, 1500, 12.345, h.stockFund);
            trade(zelTTBuy, h.stocks, h.bank, 2024, 3, 2, 12.5, 30.1, h.stockFund);
            trade(zelTTSell, h.stocks, h.bank, 2024, 4, 2, 12.5, 31, h.stockFund);
            trade(zelTTBuy, h.bonds, h.bond, 2024, 5, 1, 10, 101.25, h.savings);
            trade(zelTTBuy, h.bonds, h.yangtze, 2024, 5, 2, 100, 12.5, h.savings);
            tr->Close();
            zel.UpdatePrice(zelUPTUserUpdate, db, M, h.yangtze, rt::Variant(rt::DateSerial(2024, 6, 1)), 0, zelPSTNone,
                            12.3456789);
        }
        acc->Close();
        db->Close();
        return h;
    }

    bool startWith(bool investments = true) {
        hh = makeHousehold(investments);
        return start(path());
    }

    void show(int window, const rt::Variant& key = rt::Variant::null()) {
        main().GotoWindow(window, key, rt::Variant::null(), rt::Variant::null(), false);
        testsupport::settle();
    }

    // The derived data (balances, running balances, values, latest prices) agree with a
    // recomputation from the transactions.
    ::testing::AssertionResult derivedDataAgree() { return zeltest::DerivedDataAgree(gDb, gFundOrderType); }

    rt::Variant scalar(const QString& sql) { return peloratest::scalar(sql); }
    long count(const QString& sql) { return scalar(sql).toLong(); }

    // A screenshot of the main window under the test output folder's pelora/.
    void screenshot(const QString& name) {
        const QString dir = testsupport::outputDir() + QStringLiteral("/pelora");
        QDir().mkpath(dir);
        main().resize(1000, 640);
        main().show();
        EXPECT_TRUE(testsupport::settle(&main())); // the charts lay themselves out on the event loop
        main().grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    QStringList prompts() const {
        QStringList list;
        for (const auto& m : seam.messages)
            list << m.prompt;
        return list;
    }

    static QString money(double v) { return rt::CStr(rt::Format(rt::Variant(rt::Currency::fromDouble(v)), "#,##0.00")); }

    Household hh;
};

} // namespace views28test
