/*
 * The fixture's SetUp starts the program and stores four new account numbers in fields that tests
 * later pick by name in the dialogs' lists. Query helpers read the database directly through
 * snapshot recordsets, so checks see what is stored, not what a dialog shows. The click, pick and
 * type helpers move focus and settle pending events, so the dialogs' own handlers run as they
 * would for real input. drive registers a seam callback before the modal Show call, and that
 * callback plays the user while the dialog is up.
 */
#pragma once
// The program started on a new household file with a few accounts, for the transaction dialogs:
// the dialogs are shown modally through the scripted seam and driven the way a user drives them,
// and the stored rows are read back afterwards.
#include "tests/pelora/PeloraTestSupport.h"
#include "tests/support/Settle.h"
#include "tests/zel/ZelInvariants.h"

#include "pelora/register/frmSplitTransaction.h"

#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/TextBox.h"
#include "zel/ZelEnums.h"

#include <QDir>
#include <QKeyEvent>
#include <QTest>

namespace editdialogtest {

// One stored TransactionRecord row, as the tests compare it.
struct Row {
    // Every field is filled by rows() from the column of the same meaning.
    int32_t number = 0;
    int32_t type = 0;
    int32_t account = 0;
    int32_t recordType = 0;
    // Kept as Variants so a test can tell a null reference apart from a stored number.
    rt::Variant toOrFund, category, subCategory;
    // Zero both for a stored zero and for a null TransactionFlagType.
    int32_t flag = 0;
    rt::Currency total;
    // Empty when the stored Comment is null.
    QString comment;
};

class EditDialogTest : public peloratest::PeloraTest {
protected:
    void SetUp() override {
        PeloraTest::SetUp();
        // An ASSERT in SetUp stops the test before its body runs, so no test works on a
        // half-started program.
        ASSERT_TRUE(start());
        ASSERT_TRUE(gDb);
        // The Chinese names are the texts tests pass to pick(), so they must match the list lines
        // exactly.
        savings = addAccount(zelATSavings, QStringLiteral("工资卡"));
        cash = addAccount(zelATCash, QStringLiteral("钱包"));
        liability = addAccount(zelATLiability, QStringLiteral("房贷"));
        creditor = addAccount(zelATCreditorRights, QStringLiteral("借给小李"));
    }

    int32_t addAccount(int32_t type, const QString& name) {
        rt::Variant number(0);
        // number starts at 0 and is passed by reference with zelMTRTNew; the call writes the new
        // account's number into it. Both currency arguments are zero, so every account starts
        // empty.
        EXPECT_TRUE(gZel.ModifyAccountTableRecord(zelMTRTNew, gDb, rsAccount, number, type, rt::Variant(name),
                                                  rt::Variant::missing(), rt::Variant::missing(), rt::Variant::missing(),
                                                  rt::Variant::missing(), rt::Variant::missing(), rt::Variant::missing(),
                                                  rt::Variant::missing(), rt::Variant::missing(),
                                                  rt::Variant(rt::Currency()), rt::Variant(rt::Currency()),
                                                  rt::Variant::missing(), rt::Variant::missing(), rt::Variant::missing(),
                                                  rt::Variant::missing(), gFundOrderType));
        // If the call fails, a failure is recorded and the number still holds 0.
        return number.toLong();
    }

    int32_t categoryNumber(const QString& name) {
        // Looks the category up by its exact name and reads the first matching row.
        return value(QStringLiteral("SELECT CategoryNumber FROM Category WHERE CategoryName='%1'").arg(name)).toLong();
    }
    int32_t subCategoryNumber(const QString& category, const QString& name) {
        return value(QStringLiteral("SELECT SubCategoryNumber FROM SubCategory WHERE SubCategoryName='%1' AND "
                                    "CategoryNumber=%2").arg(name).arg(categoryNumber(category)))
            .toLong();
    }
    rt::Variant value(const QString& sql) {
        dao::RecordsetPtr rs = gDb->OpenRecordset(sql, dao::dbOpenSnapshot);
        // The first field of the first row, or a null Variant when the query finds no row.
        const rt::Variant v = rs->EOF_() ? rt::Variant::null() : rs->Fields(0);
        // The recordset is closed before returning, so no open cursor outlives a helper call.
        rs->Close();
        return v;
    }
    int count(const QString& where) {
        // The condition is appended as written: for example, count("1=1") counts every
        // TransactionRecord row.
        return value(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE ") + where).toLong();
    }

    std::vector<Row> rows(const QString& where) {
        std::vector<Row> out;
        dao::RecordsetPtr rs = gDb->OpenRecordset(
            QStringLiteral("SELECT * FROM TransactionRecord WHERE ") + where + QStringLiteral(" ORDER BY TransactionRecordNumber"),
            dao::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            Row r;
            r.number = rs->Fields("TransactionRecordNumber").toLong();
            r.type = rs->Fields("TransactionType").toLong();
            r.account = rs->Fields("AccountNumber").toLong();
            r.recordType = rs->Fields("TransactionRecordType").toLong();
            r.toOrFund = rs->Fields("ToOrFundAccountNumber");
            r.category = rs->Fields("CategoryNumber");
            r.subCategory = rs->Fields("SubCategoryNumber");
            const rt::Variant flag = rs->Fields("TransactionFlagType");
            r.flag = flag.isNull() ? 0 : flag.toLong();
            r.total = rs->Fields("Total").toCurrency();
            const rt::Variant comment = rs->Fields("Comment");
            r.comment = comment.isNull() ? QString() : comment.toString();
            out.push_back(r);
        }
        rs->Close();
        return out;
    }

    // A temporary split line written as the split dialog writes one.
    int32_t addTempLine(int32_t type, int32_t account, rt::Currency total, const rt::Variant& category,
                        const rt::Variant& toOrFund = rt::Variant::null()) {
        // n receives the new row's number. The line is written with no date, null item fields, an
        // empty comment and type zelTRTTempSplit, so a split dialog opened afterwards can list it.
        rt::Variant n(0);
        EXPECT_TRUE(gZel.ModifyTransactionRecordTableRecord(
            zelMTRTNew, gDb, rsTransactionRecord, n, type, rt::Variant(account), rt::Variant::missing(), zelTRTTempSplit,
            rt::Variant::missing(), rt::Variant::missing(), toOrFund, rt::Variant::missing(), category,
            rt::Variant::null(), rt::Variant::null(), rt::Variant::null(), rt::Variant::null(), rt::Variant::null(),
            zelTFTNone, rt::Variant::missing(), rt::Variant::missing(), rt::Variant(total), rt::Variant(QString()),
            rt::Variant::missing(), zelFTNone, rt::Variant::missing(), rt::Variant::missing(), gFundOrderType));
        return n.toLong();
    }

    // The next split dialog gets two lines, 40 for 医疗支出 and 15 for 交通支出, and is done.
    void splitIntoTwoLinesNext() {
        // The callback acts on the next dialog shown, and the cast assumes that dialog is a
        // frmSplitTransaction.
        seam.onDialog([](QDialog& dialog) {
            auto& s = static_cast<frmSplitTransaction&>(dialog);
            for (const auto& [category, amount] : {std::pair{"医疗支出", "40"}, {"交通支出", "15"}}) {
                // Each line is added in a user's order: New, then category, then amount, then the
                // line's OK.
                click(s.cmdNew);
                pick(s.cboST(0), QString::fromUtf8(category));
                type(s.txtST(1), QString::fromUtf8(amount));
                click(s.cmdEditOK);
            }
            click(s.cmdDone);
        });
    }

    // Shows a dialog modally as its caller does; `user` acts while it is on the screen.
    template <class Dialog>
    void drive(Dialog* dialog, std::function<void(Dialog&)> user) {
        // The callback registered here runs while the modal Show below is still waiting, and it
        // returns without acting if the dialog isn't visible.
        seam.onDialog([dialog, user](QDialog&) {
            if (!dialog->isVisible())
                return;
            dialog->activateWindow();
            // Key events from type() go to QApplication::focusWidget(), which only lies inside the
            // active window, so the dialog must be active before the user acts.
            QApplication::setActiveWindow(dialog);
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
            user(*dialog);
        });
        // The callback is set before this call because a modal Show returns only after the dialog
        // closes, which is why every user callback ends with OK, Cancel or Done.
        dialog->Show(vbf::vbModal, &main());
    }

    static void click(vbf::CommandButton* b) {
        // A true value stands in for a press; settle lets the events it queued run before the test
        // reads results.
        b->setValue(true);
        testsupport::settle();
    }
    // Picks the line of `text` from a list, as a user does with the mouse.
    static bool pick(vbf::ComboBox* combo, const QString& text) {
        // Focus comes first, so the list's focus handlers run before the selection, as when a user
        // clicks into it.
        combo->setFocus();
        testsupport::settle();
        // The first line whose text equals `text` exactly is chosen; if none matches, a non-fatal
        // failure is recorded and false is returned.
        for (int i = 0; i < combo->ListCount(); ++i)
            if (combo->List(i) == text) {
                combo->setListIndex(i);
                testsupport::settle();
                return true;
            }
        ADD_FAILURE() << "no line " << text.toStdString();
        return false;
    }
    // Types into a box, replacing its text, as a user does.
    static void type(QWidget* box, const QString& text) {
        box->setFocus();
        testsupport::settle();
        if (auto* t = qobject_cast<vbf::TextBox*>(box)) {
            // A TextBox also gets its whole text selected directly.
            t->setSelStart(0);
            t->setSelLength(t->Text().size());
        }
        // Ctrl+A and Delete go to the focus widget rather than to `box`, which also clears a
        // combo's edit field when focus sits inside it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        for (const QChar ch : text) {
            // one key per character, Chinese ones included (as an input method delivers them)
            QKeyEvent press(QEvent::KeyPress, ch.isDigit() ? Qt::Key_0 + ch.digitValue() : Qt::Key_unknown,
                            Qt::NoModifier, QString(ch));
            QApplication::sendEvent(QApplication::focusWidget(), &press);
            // The release repeats the press's key and text, so each character is one complete
            // keystroke.
            QKeyEvent release(QEvent::KeyRelease, press.key(), Qt::NoModifier, QString(ch));
            QApplication::sendEvent(QApplication::focusWidget(), &release);
        }
        testsupport::settle();
    }

    void savePicture(QWidget& w, const QString& name) {
        const QString dir = testsupport::outputDir() + QStringLiteral("/pelora");
        // The output folder is created on demand, and save picks the image format from the name's
        // extension.
        QDir().mkpath(dir);
        EXPECT_TRUE(w.grab().save(dir + QLatin1Char('/') + name));
    }

    ::testing::AssertionResult balancesAgree() { return zeltest::DerivedDataAgree(gDb, gFundOrderType); }

    // Zero until SetUp has created the accounts.
    int32_t savings = 0, cash = 0, liability = 0, creditor = 0;
};

} // namespace editdialogtest
