// The Edit menu and the chart-report submenus of the real main window: made from their models,
// kept in step with them on every view switch, opened as the pop-up of a list by the right
// button, and rebuilt from each data file opened.
#include "tests/pelora/PeloraTestSupport.h"
#include "tests/pelora/menus/PopupSupport.h"

#include "pelora/menus/modEditMenuApply.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Menu.h"
#include "zel/ZelEnums.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

namespace {

using peloratest::PeloraTest;

// The captions of the visible items of a menu, separators as "-".
QStringList visibleCaptions(QMenu* menu) {
    QStringList out;
    for (QAction* a : menu->actions())
        if (a->isVisible())
            out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

class EditMenuApplyTest : public PeloraTest {
protected:
    void SetUp() override {
        PeloraTest::SetUp();
        ASSERT_TRUE(start());
        ASSERT_TRUE(gDb);
    }
    vbf::Menu* item(const char* name, int index) {
        return qobject_cast<vbf::Menu*>(main().objectByName(QString::fromLatin1(name), index));
    }
    QStringList editMenu() { return visibleCaptions(main().mnuEdit->menu()); }

    int32_t addAccount(int32_t type, const QString& name) {
        rt::Variant number(0);
        EXPECT_TRUE(gZel.ModifyAccountTableRecord(zelMTRTNew, gDb, rsAccount, number, type, rt::Variant(name),
                                                  rt::Variant::missing(), rt::Variant::missing(), rt::Variant::missing(),
                                                  rt::Variant::missing(), rt::Variant::missing(), rt::Variant::missing(),
                                                  rt::Variant::missing(), rt::Variant::missing(),
                                                  rt::Variant(rt::Currency()), rt::Variant(rt::Currency())));
        return number.toLong();
    }
    int32_t addPayment(int32_t account, int32_t category, int32_t flag) {
        rt::Variant n(0);
        EXPECT_TRUE(gZel.ModifyTransactionRecordTableRecord(
            zelMTRTNew, gDb, rsTransactionRecord, n, zelTTDecrease, rt::Variant(account), rt::Variant::missing(),
            zelTRTCommon, rt::Variant(rt::DateSerial(2024, 3, 1)), rt::Variant(QString()), rt::Variant::null(),
            rt::Variant::null(), rt::Variant(category), rt::Variant::null(), rt::Variant::null(), rt::Variant::null(),
            rt::Variant::null(), rt::Variant::null(), flag, rt::Variant::missing(), rt::Variant::missing(),
            rt::Variant(rt::CCur(rt::Variant(12))), rt::Variant(QString()), rt::Variant::missing(), zelFTNone,
            rt::Variant::missing(), rt::Variant::missing(), gFundOrderType));
        return n.toLong();
    }
    int32_t category(const QString& name) {
        dao::RecordsetPtr rs = gDb->OpenRecordset(
            QStringLiteral("SELECT CategoryNumber FROM Category WHERE CategoryName='%1'").arg(name), dao::dbOpenSnapshot);
        const int32_t n = rs->Fields(0).toLong();
        rs->Close();
        return n;
    }
    // The register grid as the register view leaves it: a heading, one row per transaction and
    // the blank new-transaction row.
    void fillRegister(const std::vector<int32_t>& transactions) {
        vbf::FlexGrid* g = main().msgAR(0);
        g->setRows(1 + int(transactions.size()) + 1);
        for (std::size_t i = 0; i < transactions.size(); ++i)
            g->setRowData(int(i) + 1, transactions[i]);
    }
};

TEST_F(EditMenuApplyTest, AViewWithoutAFamilyShowsTheTextEditingItemsAlone) {
    main().GotoWindow(wndFinanceOfTheDay, rt::Variant::null(), rt::Variant::null(), rt::Variant::null(), false);
    EXPECT_EQ(editMenu(), (QStringList{"剪切(&T)", "复制(&C)", "粘贴(&P)", "-", "查找(&F)", "查找下一个(&N)"}));
    // Dropping the menu down disables find outside the register.
    emit main().mnuEdit->Click();
    EXPECT_FALSE(item("mnuWDE", 5)->Enabled());
    EXPECT_FALSE(item("mnuWDE", 6)->Enabled());
}

TEST_F(EditMenuApplyTest, EveryMarkAsSubmenuHoldsTheThreeFlagsAndVoid) {
    for (const auto& [family, index] : {std::pair{"mnuARE", 17}, {"mnuAIDE", 9}, {"mnuPDE", 13}, {"mnuCDE", 19},
                                        {"mnuCLDE", 19}}) {
        vbf::Menu* holder = item(family, index);
        ASSERT_NE(holder, nullptr) << family;
        EXPECT_EQ(visibleCaptions(holder->menu()), (QStringList{"未对帐(&U)", "已结清(&C)", "已对帐(&R)", "-", "作废(&V)"}))
            << family;
        const QString flags = QString::fromLatin1(family) + QStringLiteral("MarkAsFlag");
        EXPECT_EQ(qobject_cast<vbf::Menu*>(main().objectByName(flags, 1))->Tag(), QStringLiteral("1"));
    }
}

TEST_F(EditMenuApplyTest, TheRegisterPopupNamesTheSelectedTransactionAndTheMenuBarComesBack) {
    const int32_t account = addAccount(zelATSavings, QStringLiteral("工资卡"));
    const int32_t food = category(QStringLiteral("医疗支出"));
    const int32_t t = addPayment(account, food, zelTFTCleared | 128);
    ChangeRegisterAccount(account);
    main().GotoWindow(wndAccountRegister, rt::Variant(account), rt::Variant::null(), rt::Variant::null(), false);
    ASSERT_EQ(gCurrentWindow, wndAccountRegister);
    if (!main().mnuTransactionViewDateRangeType(0)->Checked())
        choose(main().mnuTransactionViewDateRangeType(0));  // every date listed
    ASSERT_EQ(main().msgAR(0)->RowData(main().msgAR(0)->FixedRows()), t) << "the register lists the transaction";

    vbf::FlexGrid* g = main().msgAR(0);
    // A right-button release over the first transaction row selects it and pops the menu up.
    g->setRow(g->Rows() - 1);  // the blank row first: the right button moves the selection
    const popuptest::Popup popup = popuptest::popUpAndChoose([&] { popuptest::rightClickRow(g, g->FixedRows()); });
    ASSERT_TRUE(popup.opened);
    const QStringList& shown = popup.shown;
    // The flag of the transaction's side is checked, its price mark notwithstanding.
    EXPECT_TRUE(qobject_cast<vbf::Menu*>(main().objectByName("mnuAREMarkAsFlag", 1))->Checked());
    EXPECT_EQ(g->Row(), g->FixedRows());
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.first(), QStringLiteral("编辑(&E)")) << "no text-editing item heads the pop-up";
    EXPECT_FALSE(shown.contains(QStringLiteral("剪切(&T)")));
    EXPECT_TRUE(shown.contains(QStringLiteral("收支类别详细资料(&R):医疗支出")));
    EXPECT_EQ(item("mnuARE", 10)->Tag(), QString::number(food));
    // After the pop-up the menu bar's state is back.
    const QStringList bar = editMenu();
    EXPECT_EQ(bar.mid(0, 3), (QStringList{"剪切(&T)", "复制(&C)", "粘贴(&P)"}));
    EXPECT_TRUE(bar.contains(QStringLiteral("编辑(&E)")));
}

TEST_F(EditMenuApplyTest, ARowWhoseTransactionCannotBeReadOffersOnlyANewTransaction) {
    const int32_t account = addAccount(zelATSavings, QStringLiteral("工资卡"));
    ChangeRegisterAccount(account);
    main().GotoWindow(wndAccountRegister, rt::Variant(account), rt::Variant::null(), rt::Variant::null(), false);
    fillRegister({987654});
    main().msgAR(0)->setRow(1);
    main().updateViewEditMenu(false);
    const QStringList bar = editMenu();
    EXPECT_FALSE(bar.contains(QStringLiteral("编辑(&E)")));
    EXPECT_FALSE(bar.contains(QStringLiteral("删除(&D)")));
    EXPECT_TRUE(bar.contains(QStringLiteral("新交易(&W)")));
}

TEST_F(EditMenuApplyTest, ChartReportSubmenusListTheOpenFilesDefinitionsAndFollowTheNextFile) {
    // Every group of a new file lists the definitions it was made with, numbers in the Tags.
    const menus::ChartReportMenus& m = menus::AppliedChartReportMenus(main());
    for (std::size_t k = 0; k < m.size(); ++k) {
        vbf::Menu* group = main().mnuChartReportType(int(k));
        EXPECT_EQ(group->Visible(), m[k].Group.Visible);
        if (!m[k].Group.Visible)
            continue;
        const QStringList captions = visibleCaptions(group->menu());
        EXPECT_EQ(captions.size(), int(m[k].SubTypes.size())) << k;
        EXPECT_EQ(captions.first(), m[k].SubTypes.front().Caption);
    }
    ASSERT_TRUE(m[0].Group.Visible);
    const int before = int(m[0].SubTypes.size());
    // A file without spending-habit definitions hides that group; the next file with them shows it again.
    gDb->Execute(QStringLiteral("DELETE FROM ChartReportSubType WHERE ChartReportType=0"));
    main().buildChartReportMenus();
    EXPECT_FALSE(main().mnuChartReportType(0)->Visible());
    EXPECT_TRUE(visibleCaptions(main().mnuChartReportType(0)->menu()).size() <= 1);
    const QString path = folder() + QStringLiteral("第二个.zel");
    peloratest::makeDataFile(path);
    main().TakeOverDatabase([&] { return gZel.OpenZel(path, zel::ZelAccessCode()); });
    ASSERT_TRUE(gDb);
    EXPECT_TRUE(main().mnuChartReportType(0)->Visible());
    EXPECT_EQ(visibleCaptions(main().mnuChartReportType(0)->menu()).size(), before);

    // Choosing an item shows its definition in the chart-report details view, checked.
    vbf::Menu* first = qobject_cast<vbf::Menu*>(main().objectByName("mnuChartReportSpendingHabitsTypeSubType", 0));
    ASSERT_NE(first, nullptr);
    choose(first);
    EXPECT_EQ(gCurrentWindow, wndChartReportDetails);
    // The details view shows the definition (its show routine records it); the menu checks it.
    gCurrentChartReportSubTypeNumber = first->Tag().toInt();
    main().updateChartReportMenuChecks();
    EXPECT_TRUE(first->Checked());
}

} // namespace
