// The customise dialog driven as a user drives it (mouse clicks, keys, focus moves): every date range
// with the dates it shows and stores, chart or report and every chart type, the kinds that offer
// fewer choices, the refusals that keep it open, restoring the defaults, cancelling, and a store that
// fails; checked on the stored row after OK.
#include "tests/ravlet/engine/EngineFixture.h"
#include "tests/support/Settle.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/runtime/testing/ScriptedSeam.h"
#include "ravlet/frmCustomize.h"
#include "ravlet/output/DateRange.h"
#include "zel/ZelEnums.h"
#include "zel/clsZel.h"

using namespace enginetest;

namespace {

struct Row {
    int32_t chartOrReport = 0;
    int32_t chartType = 0;
    bool legend = false;
    QString title;
    int32_t range = 0;
    int32_t count = 0;
    rt::Variant from, to;
};

const QString kDateMessage = QStringLiteral(
    "请输入一个有效的日期，如“2000-10-1”或“1999-10-1”等。年份应用4位数字输入，除了以下情况以外：1930至1999年可输入30至99；2000至2029年可输入0至29。");
const QString kCountMessage = QStringLiteral("请输入一个有效的数字，输入的数字应在1至32767之间。请重新输入。");
const QString kStoreFailed = QStringLiteral("不能更改图形报表设置。请与程序开发商联系。");

QString text(const rt::Date d) { return QStringLiteral("%1-%2-%3").arg(rt::Year(d)).arg(rt::Month(d)).arg(rt::Day(d)); }

// Replaces a box's text by typing, as a user selects it all and types over it.
void type(vbf::TextBox* box, const QString& typed)
{
    box->SetFocus();
    QLineEdit* edit = box->lineEdit();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    edit->insert(typed);  // typed through the input method: Chinese text has no key codes
}

// A stored date as text ("Null" when there is none), so that rows compare and print plainly.
std::string dateOf(const rt::Variant& v)
{
    return v.isNull() ? std::string("Null") : text(v.toDate()).toStdString();
}
std::string dateOf(rt::Date d) { return text(d).toStdString(); }

// A picture of the dialog as it stands, for a reviewer to look at.
void saveShot(QWidget& dialog, const QString& name)
{
    QDir out(testsupport::outputDir() + QStringLiteral("/ravlet"));
    out.mkpath(QStringLiteral("."));
    EXPECT_TRUE(testsupport::settle());
    EXPECT_TRUE(dialog.grab().toImage().save(out.filePath(name)));
}

bool wholeTextSelected(vbf::TextBox* box) { return box->SelStart() == 0 && box->SelLength() == box->Text().size(); }

class CustomizeTest : public EngineTest {
protected:
    // Shows the dialog for a definition through the library, lets `drive` work it while it is the
    // active window, and gives the library's answer.
    bool customize(int32_t number, const std::function<void(frmCustomize&)>& drive)
    {
        seam.onDialog([&](QDialog& d) {
            d.activateWindow();
            QApplication::setActiveWindow(&d);
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
            drive(static_cast<frmCustomize&>(d));
        });
        return ravlet.CustomizeChartReport(db, rec, number, objChart, objReport);
    }

    Row stored(int32_t number)
    {
        dao::RecordsetPtr rs = db->OpenRecordset(
            QStringLiteral("SELECT * FROM ChartReportSubType WHERE ChartReportSubTypeNumber=%1").arg(number), dao::dbOpenSnapshot);
        Row r;
        if (!rs->EOF_())
            r = {rs->Fields(u"ChartOrReportType").toLong(), rs->Fields(u"ChartType").toLong(), rs->Fields(u"Legend").toBool(),
                 rs->Fields(u"Title").toString(),           rs->Fields(u"DateRangeType").toLong(),
                 rs->Fields(u"DateRangeExtInfo").toLong(),  rs->Fields(u"FromDate"),
                 rs->Fields(u"ToDate")};
        rs->Close();
        return r;
    }

    // The entry of the range list whose item data is `range`, chosen with the keys on the closed list.
    static void chooseRange(frmCustomize& f, int32_t range)
    {
        int entry = -1;
        for (int i = 0; i < f.cboRange->ListCount(); ++i)
            if (f.cboRange->vbf::ListCore::ItemData(i) == range)
                entry = i;
        ASSERT_GE(entry, 0) << "range " << range << " not offered";
        // The shortest way with the keys: each entry passed on the way is chosen in turn.
        f.cboRange->SetFocus();
        if (entry == 0)
            QTest::keyClick(f.cboRange, Qt::Key_Home);
        else if (entry == f.cboRange->ListCount() - 1)
            QTest::keyClick(f.cboRange, Qt::Key_End);
        while (f.cboRange->ListIndex() < entry)
            QTest::keyClick(f.cboRange, Qt::Key_Down);
        while (f.cboRange->ListIndex() > entry)
            QTest::keyClick(f.cboRange, Qt::Key_Up);
        ASSERT_EQ(f.cboRange->ListIndex(), entry);
    }

    static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    // Leaves a box by clicking into the title box.
    static void leave(frmCustomize& f) { click(f.txtTitle->lineEdit()); }

    QStringList prompts() const
    {
        QStringList list;
        for (const auto& m : seam.messages)
            list << m.prompt;
        return list;
    }

    rt::test::ScriptedSeam seam;
    _clsZel& zel = ravlet.objZel();
    const rt::Date today = rt::Today();
};

// What the From and To boxes show for each range that the user does not type, worked out here from
// today and the count of days or months: (from, to) as texts, empty for an open end.
std::pair<QString, QString> expectedDates(int32_t range, rt::Date today, int count)
{
    const int y = rt::Year(today), m = rt::Month(today);
    const auto first = [&](int monthsBack) { return text(rt::DateSerial(y, m - monthsBack, 1)); };
    const auto last = [&](int monthsBack) { return text(rt::DateSerial(y, m - monthsBack + 1, 0)); };
    const QString t = text(today);
    switch (range) {
    case 0: return {QString(), QString()};
    case 1: return {QString(), t};
    case 2: return {first(0), last(0)};
    case 3: return {text(rt::DateSerial(y, 1, 1)), text(rt::DateSerial(y, 12, 31))};
    case 4: return {first(0), t};
    case 5: return {text(rt::DateSerial(y, 1, 1)), t};
    case 6: return {first(1), last(1)};
    case 7: return {text(rt::DateSerial(y - 1, 1, 1)), text(rt::DateSerial(y - 1, 12, 31))};
    case 8: return {text(rt::Date(today.serial - 29)), t};
    case 9: return {first(2), t};
    case 10: return {first(5), t};
    case 11: return {first(11), t};
    case 13: return {text(rt::Date(today.serial - (count - 1))), t};
    case 14: return {first(count - 1), t};
    default: return {};
    }
}

TEST_F(CustomizeTest, EveryRangeShowsItsBoxesAndDatesAndCancelStoresNothing)
{
    const int32_t number = define(1, 0);
    const Row before = stored(number);
    EXPECT_FALSE(customize(number, [&](frmCustomize& f) {
        ASSERT_EQ(f.cboRange->ListCount(), 16);
        for (int32_t range = 0; range <= 15; ++range) {
            SCOPED_TRACE(range);
            EXPECT_EQ(f.cboRange->List(range), zel.GetDateRangeTypeInfo(zelDateRangeTypeName, range).toString());
            chooseRange(f, range);
            const bool counted = range == 13 || range == 14;
            EXPECT_EQ(f.txtDateRangeExtInfo->Visible(), counted);
            EXPECT_EQ(f.lblDateRangeExtInfo(0)->Visible(), counted);
            EXPECT_EQ(f.txtFrom->Enabled(), range == 15);
            EXPECT_EQ(f.txtTo->Enabled(), range == 12 || range == 15);
            if (counted) {
                // Days start at 30; the count stays when the range becomes months.
                EXPECT_EQ(f.txtDateRangeExtInfo->Text(), QStringLiteral("30"));
                EXPECT_EQ(f.lblDateRangeExtInfo(0)->Caption(), range == 13 ? QStringLiteral("今天以前") : QStringLiteral("本月以前"));
                EXPECT_EQ(f.lblDateRangeExtInfo(1)->Caption(), range == 13 ? QStringLiteral("天") : QStringLiteral("个月"));
            }
            if (range != 15) {
                EXPECT_EQ(f.txtFrom->Text(), expectedDates(range, today, 30).first);
            }
            if (range != 12 && range != 15) {
                EXPECT_EQ(f.txtTo->Text(), expectedDates(range, today, 30).second);
            }
            if (range == 15)
                saveShot(f, QStringLiteral("customize-custom-dates.png"));
        }
        type(f.txtFrom, QStringLiteral("not a date"));
        click(f.cmdCancel);  // no check on the way to Cancel
    }));
    EXPECT_TRUE(seam.messages.empty()) << prompts().join(u'\n').toStdString();
    const Row after = stored(number);
    EXPECT_EQ(after.range, before.range);
    EXPECT_EQ(dateOf(after.from), dateOf(before.from));
    EXPECT_EQ(dateOf(after.to), dateOf(before.to));
}

TEST_F(CustomizeTest, EachRangeIsStoredWithItsCountAndOwnDatesOnly)
{
    const int32_t number = define(1, 1);
    for (int32_t range = 0; range <= 15; ++range) {
        SCOPED_TRACE(range);
        EXPECT_TRUE(customize(number, [&](frmCustomize& f) {
            chooseRange(f, range);
            if (range == 13 || range == 14)
                type(f.txtDateRangeExtInfo, QStringLiteral(" 5 "));
            if (range == 15)
                type(f.txtFrom, QStringLiteral("2011-02-03"));
            if (range == 12 || range == 15)
                type(f.txtTo, QStringLiteral("11-3-4"));  // two-digit years are this century's below 30
            click(f.cmdOK);
        }));
        const Row r = stored(number);
        EXPECT_EQ(r.range, range);
        EXPECT_EQ(r.count, range == 13 || range == 14 ? 5 : 1);
        EXPECT_EQ(dateOf(r.from), range == 15 ? "2011-2-3" : "Null");
        EXPECT_EQ(dateOf(r.to), range == 12 || range == 15 ? "2011-3-4" : "Null");
    }
    EXPECT_TRUE(seam.messages.empty()) << prompts().join(u'\n').toStdString();
}

TEST_F(CustomizeTest, ChartOrReportEveryChartTypeAndTheLegendAreStoredAndShownAtOnce)
{
    const int32_t number = define(1, 1);
    struct Case {
        int mode, chartType;
        bool legend;
    };
    for (const Case c : {Case{0, 1, false}, Case{0, 2, true}, Case{1, 1, false}, Case{0, 1, true}}) {
        SCOPED_TRACE(c.mode * 10 + c.chartType);
        objReport->setText(QString());
        EXPECT_TRUE(customize(number, [&](frmCustomize& f) {
            click(f.optChartOrReportType(c.mode));
            click(f.optChartType(c.chartType));
            if ((f.chkLegend->Value() == 1) != c.legend)
                click(f.chkLegend);
            type(f.txtTitle, QStringLiteral("  家里的支出  "));
            click(f.cmdOK);
        }));
        const Row r = stored(number);
        EXPECT_EQ(r.chartOrReport, c.mode);
        EXPECT_EQ(r.chartType, c.chartType);
        EXPECT_EQ(r.legend, c.legend);
        EXPECT_EQ(r.title, QStringLiteral("  家里的支出  "));  // stored as typed
        // Shown again with the new settings.
        if (c.mode == 1)
            EXPECT_TRUE(reportText().contains(QStringLiteral("家里的支出")));
        else
            EXPECT_TRUE(objChart->TitleText().startsWith(QStringLiteral("  家里的支出  "))) << objChart->TitleText().toStdString();
    }
}

TEST_F(CustomizeTest, AReportOnlyKindWithoutRangesOffersNoChartAndNoRange)
{
    const int32_t number = define(7, 1, 255, 255, rt::Variant::null(), rt::Variant::null());
    const Row before = stored(number);
    EXPECT_TRUE(customize(number, [&](frmCustomize& f) {
        EXPECT_FALSE(f.optChartOrReportType(0)->Enabled());
        EXPECT_TRUE(f.optChartOrReportType(1)->Value());
        for (int i = 0; i < 3; ++i) {
            EXPECT_FALSE(f.optChartType(i)->Enabled());
            EXPECT_FALSE(f.optChartType(i)->Value());
        }
        EXPECT_FALSE(f.chkLegend->Enabled());
        EXPECT_EQ(f.cboRange->ListCount(), 0);
        EXPECT_FALSE(f.cboRange->Enabled());
        EXPECT_FALSE(f.lblRange->Enabled());
        EXPECT_FALSE(f.txtDateRangeExtInfo->Visible());
        EXPECT_FALSE(f.txtFrom->Enabled());
        EXPECT_FALSE(f.txtTo->Enabled());
        saveShot(f, QStringLiteral("customize-report-only.png"));
        click(f.cmdOK);
    }));
    const Row r = stored(number);
    EXPECT_EQ(r.chartType, before.chartType);
    EXPECT_EQ(r.range, before.range);
    EXPECT_TRUE(r.from.isNull());
}

TEST_F(CustomizeTest, KindsAndReservedDefinitionsOfferOnlyTheirChoices)
{
    // A price history is a line or nothing.
    const int32_t prices = define(17, 1, 255, 1);
    EXPECT_TRUE(customize(prices, [&](frmCustomize& f) {
        EXPECT_TRUE(f.optChartType(0)->Enabled());
        EXPECT_FALSE(f.optChartType(1)->Enabled());
        EXPECT_FALSE(f.optChartType(2)->Enabled());
        click(f.optChartOrReportType(0));
        click(f.optChartType(0));
        click(f.cmdOK);
    }));
    EXPECT_EQ(stored(prices).chartOrReport, 0);
    EXPECT_EQ(stored(prices).chartType, 0);
    // A stored range the kind no longer allows: the first allowed range is chosen and stored.
    const int32_t worth = define(5, 0, 1, 8);
    EXPECT_TRUE(customize(worth, [&](frmCustomize& f) {
        EXPECT_EQ(f.cboRange->ListCount(), 2);
        EXPECT_EQ(f.cboRange->ListIndex(), 0);
        click(f.cmdOK);
    }));
    EXPECT_EQ(stored(worth).range, 1);
    // A reserved definition of the day's charts keeps its title and its one range.
    dao::RecordsetPtr rs = db->OpenRecordset(
        QStringLiteral("SELECT ChartReportSubTypeNumber FROM ChartReportSubType WHERE ChartReportType= 5 AND ChartReportSubTypeAttr= 18"),
        dao::dbOpenSnapshot);
    ASSERT_FALSE(rs->EOF_());
    const int32_t reserved = rs->Fields(0).toLong();
    rs->Close();
    EXPECT_FALSE(customize(reserved, [&](frmCustomize& f) {
        EXPECT_FALSE(f.txtTitle->Enabled());
        EXPECT_FALSE(f.lblTitle->Enabled());
        EXPECT_FALSE(f.txtTitle->Text().isEmpty());
        EXPECT_FALSE(f.optChartOrReportType(1)->Enabled());
        ASSERT_EQ(f.cboRange->ListCount(), 1);
        EXPECT_EQ(f.cboRange->vbf::ListCore::ItemData(0), 1);
        click(f.cmdCancel);
    }));
}

TEST_F(CustomizeTest, TheCountBoxRefusesWhatIsNoCountAndAVeryLongRangeStartsAtTheFirstValidDate)
{
    const int32_t number = define(1, 1);
    EXPECT_TRUE(customize(number, [&](frmCustomize& f) {
        // Months start at 3 when the box was never filled.
        chooseRange(f, 14);
        EXPECT_EQ(f.txtDateRangeExtInfo->Text(), QStringLiteral("3"));
        EXPECT_EQ(f.txtFrom->Text(), expectedDates(14, today, 3).first);
        for (const QString bad : {QStringLiteral("0"), QStringLiteral("32768"), QStringLiteral("abc")}) {
            SCOPED_TRACE(bad.toStdString());
            seam.messages.clear();
            type(f.txtDateRangeExtInfo, bad);
            leave(f);
            ASSERT_EQ(prompts(), QStringList{kCountMessage});
            EXPECT_EQ(seam.messages[0].icon(), rt::vbExclamation);
            EXPECT_EQ(f.ActiveControl(), static_cast<vbf::Control*>(f.txtDateRangeExtInfo));
            EXPECT_TRUE(wholeTextSelected(f.txtDateRangeExtInfo));
        }
        seam.messages.clear();
        type(f.txtDateRangeExtInfo, QString());
        leave(f);
        EXPECT_EQ(f.txtDateRangeExtInfo->Text(), QStringLiteral("1"));
        EXPECT_EQ(f.txtFrom->Text(), text(rt::DateSerial(rt::Year(today), rt::Month(today), 1)));
        type(f.txtDateRangeExtInfo, QStringLiteral(" 7 "));
        leave(f);
        EXPECT_EQ(f.txtDateRangeExtInfo->Text(), QStringLiteral("7"));
        EXPECT_EQ(f.txtFrom->Text(), text(rt::DateSerial(rt::Year(today), rt::Month(today) - 6, 1)));
        // 32767 months reach back beyond the first date the file holds: the range starts there.
        type(f.txtDateRangeExtInfo, QStringLiteral("32767"));
        leave(f);
        EXPECT_EQ(f.txtFrom->Text(), QStringLiteral("100-1-1"));
        saveShot(f, QStringLiteral("customize-months.png"));
        click(f.cmdOK);
    }));
    EXPECT_TRUE(seam.messages.empty()) << prompts().join(u'\n').toStdString();
    const Row r = stored(number);
    EXPECT_EQ(r.range, 14);
    EXPECT_EQ(r.count, 32767);
    // Shown at once without an error, and shown again so on the next opening.
    EXPECT_FALSE(reportText().isEmpty());
    EXPECT_FALSE(customize(number, [&](frmCustomize& f) {
        EXPECT_EQ(f.txtDateRangeExtInfo->Text(), QStringLiteral("32767"));
        EXPECT_EQ(f.txtFrom->Text(), QStringLiteral("100-1-1"));
        click(f.cmdCancel);
    }));
}

TEST_F(CustomizeTest, AStoredCountIsShownWithItsOwnFromDate)
{
    const int32_t number = define(1, 1, 1, 13, rt::Variant::null(), rt::Variant::null(), 7);
    EXPECT_FALSE(customize(number, [&](frmCustomize& f) {
        EXPECT_EQ(f.txtDateRangeExtInfo->Text(), QStringLiteral("7"));
        EXPECT_EQ(f.txtFrom->Text(), text(rt::Date(today.serial - 6)));
        EXPECT_EQ(f.txtTo->Text(), text(today));
        click(f.cmdCancel);
    }));
}

TEST_F(CustomizeTest, TypedDatesAreCheckedOnLeavingAndTheirOrderOnOK)
{
    const int32_t number = define(1, 1);
    const auto dateRefused = [&](frmCustomize& f, vbf::TextBox* box, const QString& typed) {
        seam.messages.clear();
        type(box, typed);
        leave(f);
        EXPECT_EQ(prompts(), QStringList{kDateMessage}) << typed.toStdString();
        EXPECT_EQ(f.ActiveControl(), static_cast<vbf::Control*>(box));
        EXPECT_TRUE(wholeTextSelected(box));
        type(box, QString());  // the user clears the box before going on
    };
    EXPECT_FALSE(customize(number, [&](frmCustomize& f) {
        chooseRange(f, 15);
        dateRefused(f, f.txtFrom, QStringLiteral("abc"));
        dateRefused(f, f.txtTo, QStringLiteral("2011-2"));
        // Dates the data file cannot hold are refused like any text that is no date.
        dateRefused(f, f.txtFrom, QStringLiteral("100-1-0"));
        dateRefused(f, f.txtTo, QStringLiteral("10000-1-1"));
        seam.messages.clear();
        type(f.txtFrom, QStringLiteral(" 2012-03-05 "));
        leave(f);
        EXPECT_EQ(f.txtFrom->Text(), QStringLiteral("2012-3-5"));
        type(f.txtTo, QStringLiteral("2012-3-4"));
        leave(f);
        EXPECT_TRUE(seam.messages.empty());
        click(f.cmdOK);
        EXPECT_EQ(prompts(), QStringList{QStringLiteral("“到”日期不能早于“从”日期。请重新输入。")});
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.ActiveControl(), static_cast<vbf::Control*>(f.txtTo));
        // A bad text in a box while OK is clicked: one message, and the dialog stays open.
        seam.messages.clear();
        type(f.txtTo, QStringLiteral("x"));
        click(f.cmdOK);
        EXPECT_EQ(prompts(), QStringList{kDateMessage});
        EXPECT_TRUE(f.isVisible());
        // The same with Enter in the box, once the window has seen the click through.
        EXPECT_TRUE(testsupport::settle());
        seam.messages.clear();
        QTest::keyClick(f.txtTo->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(prompts(), QStringList{kDateMessage});
        EXPECT_TRUE(f.isVisible());
        click(f.cmdCancel);
    }));
    EXPECT_EQ(dateOf(stored(number).from), "2010-1-1");  // nothing stored

    // Equal dates pass; empty boxes are open ends, shown empty again.
    seam.messages.clear();
    EXPECT_TRUE(customize(number, [&](frmCustomize& f) {
        type(f.txtFrom, QStringLiteral("2012-3-5"));
        type(f.txtTo, QStringLiteral("2012-3-5"));
        click(f.cmdOK);
    }));
    EXPECT_EQ(dateOf(stored(number).to), "2012-3-5");
    EXPECT_TRUE(customize(number, [&](frmCustomize& f) {
        type(f.txtFrom, QString());
        type(f.txtTo, QString());
        click(f.cmdOK);
    }));
    EXPECT_TRUE(seam.messages.empty()) << prompts().join(u'\n').toStdString();
    EXPECT_EQ(dateOf(stored(number).from), dateOf(zel.zelMinDate()));
    EXPECT_EQ(dateOf(stored(number).to), dateOf(zel.zelMaxDate()));
    EXPECT_FALSE(customize(number, [&](frmCustomize& f) {
        EXPECT_EQ(f.txtFrom->Text(), QString());
        EXPECT_EQ(f.txtTo->Text(), QString());
        click(f.cmdCancel);
    }));
}

TEST_F(CustomizeTest, AnEmptyTitleIsRefusedAndBlanksAreATitle)
{
    const int32_t number = define(1, 1);
    EXPECT_TRUE(customize(number, [&](frmCustomize& f) {
        type(f.txtTitle, QString());
        click(f.cmdOK);
        EXPECT_EQ(prompts(), QStringList{QStringLiteral("图形报表标题不能为空。请输入一个非空的标题。")});
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.ActiveControl(), static_cast<vbf::Control*>(f.txtTitle));
        type(f.txtTitle, QStringLiteral("   "));
        click(f.cmdOK);
    }));
    EXPECT_EQ(stored(number).title, QStringLiteral("   "));
}

TEST_F(CustomizeTest, ResetRestoresTheKindsDefaultsAndIsOffWhenThereIsNothingToRestore)
{
    const int32_t number = define(1, 1, 2, 13, rt::Variant::null(), rt::Variant::null(), 9);
    ASSERT_TRUE(ravlet.ChartReportHasBeenCustomized(rec, number));
    EXPECT_TRUE(customize(number, [&](frmCustomize& f) {
        EXPECT_TRUE(f.cmdReset->Enabled());
        // What is shown does not matter, and is not checked on the way to the button.
        type(f.txtDateRangeExtInfo, QStringLiteral("abc"));
        click(f.cmdReset);
    }));
    EXPECT_TRUE(seam.messages.empty()) << prompts().join(u'\n').toStdString();
    const Row r = stored(number);
    EXPECT_EQ(r.chartOrReport, 0);
    EXPECT_EQ(r.chartType, 1);
    EXPECT_TRUE(r.legend);
    EXPECT_EQ(r.title, QStringLiteral("钱用到哪些方面去了？"));
    EXPECT_EQ(r.range, 8);
    EXPECT_EQ(r.count, 1);
    EXPECT_TRUE(r.from.isNull());
    EXPECT_TRUE(r.to.isNull());
    EXPECT_FALSE(ravlet.ChartReportHasBeenCustomized(rec, number));
    EXPECT_FALSE(customize(number, [&](frmCustomize& f) {
        EXPECT_FALSE(f.cmdReset->Enabled());
        click(f.cmdCancel);
    }));
    // OK without a change still stores and says so.
    EXPECT_TRUE(customize(number, [&](frmCustomize& f) { click(f.cmdOK); }));
}

TEST_F(CustomizeTest, AFailedStoreIsReportedAndAMissingDefinitionShowsNoDialog)
{
    const int32_t number = define(1, 1);
    objReport->setText(QStringLiteral("unchanged"));
    EXPECT_FALSE(customize(number, [&](frmCustomize& f) {
        type(f.txtTitle, QStringLiteral("新标题"));
        // The definition is removed underneath the open dialog.
        db->Execute(QStringLiteral("DELETE FROM ChartReportSubType WHERE ChartReportSubTypeNumber=%1").arg(number), {},
                    dao::dbFailOnError);
        click(f.cmdOK);
        EXPECT_FALSE(f.isVisible());
    }));
    EXPECT_EQ(prompts(), QStringList{kStoreFailed});
    EXPECT_EQ(seam.messages[0].icon(), rt::vbCritical);
    EXPECT_EQ(objReport->Text(), QStringLiteral("unchanged"));  // not shown again

    seam.messages.clear();
    const size_t shown = seam.dialogs.size();
    EXPECT_FALSE(ravlet.CustomizeChartReport(db, rec, 12345, objChart, objReport));
    EXPECT_EQ(seam.dialogs.size(), shown);
    EXPECT_TRUE(seam.messages.empty());
}

TEST(CustomizeDates, ShownDatesAndCountsAtTheEdges)
{
    const rt::Date min = rt::DateSerial(100, 1, 1), max = rt::DateSerial(9999, 12, 31);
    const rt::Date jan = rt::DateSerial(2024, 1, 15);
    using ravlet::CustomizeShownDates;
    // The month before January is December of the year before.
    EXPECT_EQ(CustomizeShownDates(6, 1, jan, min, max).from, rt::DateSerial(2023, 12, 1));
    EXPECT_EQ(CustomizeShownDates(6, 1, jan, min, max).to, rt::DateSerial(2023, 12, 31));
    EXPECT_EQ(CustomizeShownDates(14, 13, jan, min, max).from, rt::DateSerial(2023, 1, 1));
    // Counts reaching beyond the first valid date start on it.
    EXPECT_EQ(CustomizeShownDates(14, 32767, jan, min, max).from, min);
    EXPECT_EQ(CustomizeShownDates(13, 32767, rt::DateSerial(150, 1, 1), min, max).from, min);
    EXPECT_EQ(CustomizeShownDates(7, 1, rt::DateSerial(100, 6, 1), min, max).from, min);
    EXPECT_FALSE(CustomizeShownDates(1, 1, jan, min, max).from.has_value());
    EXPECT_EQ(CustomizeShownDates(1, 1, jan, min, max).to, jan);

    struct Case {
        const char* typed;
        std::optional<int32_t> count;
    };
    for (const Case c : {Case{"1", 1}, Case{" 32767 ", 32767}, Case{"32768", std::nullopt}, Case{"0", std::nullopt},
                         Case{"-3", std::nullopt}, Case{"abc", std::nullopt}, Case{"", std::nullopt},
                         Case{"99999999999", std::nullopt}})
        EXPECT_EQ(ravlet::RangeCount(QString::fromLatin1(c.typed)), c.count) << c.typed;
}

} // namespace
