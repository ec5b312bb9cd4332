#pragma once
// A new data file opened as the program's own, the reserved names cached as an opening caches
// them, every modal question answered by a scripted seam, and a shown form holding the pick lists
// a check works on, so that a refusal can be seen to keep the focus in its list.
#include "tests/pelora/picklists/PickListFixture.h"

#include "pelora/fields/EntryChecks.h"
#include "pelora/fields/PickLists.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Form.h"
#include "platform/forms/TextBox.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/testing/ScriptedSeam.h"
#include "zel/ZelEnums.h"
#include "tests/support/TestSupport.h"

#include <QDir>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <set>
#include <functional>

namespace checkstest {

class CheckTest : public picklisttest::PickListTest {
protected:
    void SetUp() override {
        PickListTest::SetUp();
        gAppTitle = QStringLiteral("Lumarin");
        const std::pair<int, QString*> reserved[] = {
            {7, &gReservedTransferTo}, {8, &gReservedTransferFrom}, {9, &gReservedSplit},
            {10, &gReservedTransfer},  {11, &gReservedBuyInvestment},
        };
        for (const auto& [attr, name] : reserved) {
            dao::RecordsetPtr rs = gDb->OpenRecordset(
                QStringLiteral("SELECT CategoryName FROM Category WHERE CategoryAttr=%1").arg(attr), dao::dbOpenSnapshot);
            *name = rs->Fields("CategoryName").toString();
            rs->Close();
        }
        host = new vbf::Form;
        host->resize(600, 400);
        host->show();
        QApplication::setActiveWindow(host);
        ASSERT_TRUE(QTest::qWaitForWindowActive(host));
    }
    void TearDown() override {
        for (vbf::Form* f : loaded)
            vbf::Unload(f);
        loaded.clear();
        SetSplitDialogRunner({});
        SetBuyInvestmentDialogRunner({});
        delete host;
        PickListTest::TearDown();
    }

    // An editable pick list on the shown form.
    vbf::ComboBox* list() {
        auto* c = new vbf::ComboBox(host);
        c->move(10, 10 + 30 * host->findChildren<vbf::ComboBox*>().size());
        c->show();
        return c;
    }
    // The user types into a list (the text replaces what it held; its changed mark goes up).
    static void type(vbf::ComboBox& c, const QString& text) {
        c.setText(text);
        c.setDataChanged(true);
    }
    // The list as the form leaves it after putting a stored value in: changed mark down.
    static void settle(vbf::ComboBox& c) { c.setDataChanged(false); }
    // The list holds the focus of its window (the window itself may not be the active one again
    // yet after a modal dialog closed on the offscreen platform).
    static bool hasFocus(const vbf::ComboBox& c) {
        QWidget* f = c.window()->focusWidget();
        return f && (f == &c || c.isAncestorOf(f));
    }

    long count(const QString& fromWhere) {
        dao::RecordsetPtr rs = gDb->OpenRecordset(QStringLiteral("SELECT COUNT(*) AS N FROM ") + fromWhere,
                                                  dao::dbOpenSnapshot);
        const long n = rs->Fields("N").toLong();
        rs->Close();
        return n;
    }
    // Takes every number of the 16-bit key of a table that no row holds yet, so that the table has
    // no free number left; the insert statement takes the number and a name.
    void fillTable(const QString& table, const QString& numberField, const QString& insertNumberAndName) {
        std::set<int> taken;
        dao::RecordsetPtr rs = gDb->OpenRecordset(QStringLiteral("SELECT %1 AS K FROM %2").arg(numberField, table),
                                                  dao::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext())
            taken.insert(rs->Fields("K").toLong());
        rs->Close();
        std::vector<dao::Params> rows;
        for (int n = -32768; n <= 32767; ++n)
            if (!taken.count(n))
                rows.push_back({rt::Variant(n), rt::Variant(QStringLiteral("x%1").arg(n))});
        gDb->ExecuteEach(insertNumberAndName, rows);
        reopen();
    }
    // A picture of a dialog as the user sees it, for review.
    static void picture(QWidget& dialog, const QString& name) {
        const QString dir = testsupport::outputDir() + QStringLiteral("/pelora");
        QDir().mkpath(dir);
        EXPECT_TRUE(dialog.grab().save(dir + QLatin1Char('/') + name));
    }
    QString lastMessage() const { return seam.messages.empty() ? QString() : seam.messages.back().prompt; }
    QStringList shownDialogs() const {
        QStringList out;
        for (const auto& d : seam.dialogs)
            out << d.className;
        return out;
    }
    // Answers the next modal dialog of class D as the user does.
    template <class D>
    void whenShown(std::function<void(D&)> user) {
        seam.onDialog([user](QDialog& d) {
            if (auto* dialog = qobject_cast<D*>(&d))
                user(*dialog);
        });
    }

    // Loads a dialog, lets `setUp` give it its in-members, shows it with `user` acting while it is
    // on the screen, and hands it back for reading; the fixture unloads it. Without `user` the
    // dialog is expected to close itself before it is ever shown.
    template <class D>
    D& run(std::function<void(D&)> setUp, std::function<void(D&)> user) {
        auto* d = new D;
        loaded.push_back(d);
        setUp(*d);
        const size_t shownBefore = seam.dialogs.size();
        if (user)
            seam.onDialog([d, user](QDialog&) {
                if (d->isVisible())
                    user(*d);
            });
        d->Show(vbf::vbModal);
        if (!user) {
            EXPECT_EQ(seam.dialogs.size(), shownBefore) << "the dialog was shown";
        }
        return *d;
    }

    rt::test::ScriptedSeam seam;
    vbf::Form* host = nullptr;
    std::vector<vbf::Form*> loaded;
};

// Types a text into a text box the way the keyboard does, replacing what it held.
inline void typeText(vbf::TextBox* box, const QString& text) {
    box->SetFocus();
    box->setSelStart(0);
    box->setSelLength(box->Text().size());
    QWidget* editor = box->lineEdit() ? static_cast<QWidget*>(box->lineEdit())
                                      : static_cast<QWidget*>(box->plainTextEdit());
    for (const QChar ch : text) {
        // Each character arrives as the keyboard (or an input method) delivers it.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(editor, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(editor, &release);
    }
}

} // namespace checkstest
