#pragma once
// Running the wizard against a fresh data file: the test drives the dialog inside the modal
// seam's callback and reads the messages asked and the accounts written afterwards.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <functional>

#include "platform/runtime/Error.h"
#include "platform/runtime/testing/ScriptedSeam.h"
#include "tests/zel/ZelTestFixture.h"
#include "vosket/clsVosket.h"
#include "vosket/frmVosket.h"

namespace vosketTest {

struct Result {
    bool hasAccount = false;
    int32_t account = 0;
    bool hasAssociated = false;
    int32_t associated = 0;
};

struct Options {
    int32_t basicType = zelBATAll;
    rt::Variant defaultName = rt::Variant::missing();
    bool onlyFund = false;
    QString helpFile{};
};

struct Account {
    int32_t number = 0;
    int32_t type = 0;
    QString name;
    double openingBalance = 0;
    double balance = 0;
};

class WizardTest : public ::testing::Test {
protected:
    zeltest::NewDataFile file;

    // Adds an account directly through the library.
    int32_t addAccount(int32_t type, const QString& name)
    {
        dao::RecordsetPtr rec = file.db()->OpenRecordset(QStringLiteral("Account"), dao::dbOpenTable);
        rt::Variant number;
        file.zel().ModifyAccountTableRecord(zelMTRTNew, file.db(), rec, number, type, name);
        rec->Close();
        return number.toLong();
    }

    // Shows the wizard, lets `drive` work the dialog (shown and active), and gives GetResult.
    Result run(const std::function<void(frmVosket&)>& drive, const Options& options = {})
    {
        seam.onDialog([&](QDialog& dialog) {
            dialog.activateWindow();
            QApplication::setActiveWindow(&dialog);
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
            drive(static_cast<frmVosket&>(dialog));
        });
        clsVosket wizard;
        wizard.ShowVosket(file.db(), options.helpFile, 101, options.basicType, options.defaultName,
                          options.onlyFund);
        Result r;
        wizard.GetResult(r.hasAccount, r.account, r.hasAssociated, r.associated);
        return r;
    }

    QStringList prompts() const
    {
        QStringList list;
        for (const auto& m : seam.messages)
            list << m.prompt;
        return list;
    }

    std::vector<Account> accounts() const
    {
        std::vector<Account> list;
        dao::RecordsetPtr rs = file.db()->OpenRecordset(
            QStringLiteral("SELECT * FROM Account ORDER BY AccountNumber"), dao::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext())
            list.push_back({rs->Fields(QStringLiteral("AccountNumber")).toLong(),
                            rs->Fields(QStringLiteral("AccountType")).toLong(),
                            rs->Fields(QStringLiteral("AccountName")).toString(),
                            rs->Fields(QStringLiteral("OpeningBalance")).toDouble(),
                            rs->Fields(QStringLiteral("Balance")).toDouble()});
        rs->Close();
        return list;
    }

    rt::test::ScriptedSeam seam;
};

// The texts of a list box or combo box, in order.
template <class L>
QStringList items(const L& list)
{
    QStringList texts;
    for (int i = 0; i < list.ListCount(); ++i)
        texts << list.List(i);
    return texts;
}

// Selects the type whose list text is `name` (as a click on it would).
inline void chooseType(frmVosket& f, const QString& name)
{
    const int index = items(*f.lstAccountType).indexOf(name);
    ASSERT_GE(index, 0) << name.toStdString();
    f.lstAccountType->setListIndex(index);
}

// The widget that has the keyboard focus, for comparing with a control's inner editor.
inline QObject* focused() { return QApplication::focusWidget(); }

inline void next(frmVosket& f) { QTest::mouseClick(f.cmdNextOrFinish, Qt::LeftButton); }
inline void back(frmVosket& f) { QTest::mouseClick(f.cmdBack, Qt::LeftButton); }

// Types a text into a box as the user would, replacing what it holds.
inline void type(vbf::TextBox* box, const QString& text)
{
    box->SetFocus();
    box->setText(text);
}

} // namespace vosketTest
