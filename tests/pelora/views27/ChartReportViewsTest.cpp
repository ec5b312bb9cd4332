// The chart-and-report list, the rename-favourite dialog, the chart-report details view (form
// switch, print to PDF, save as RTF) and the chart pop-up menu's state, through the real window.
#include "tests/pelora/views27/Views27Support.h"
#include "tests/support/Settle.h"

#include "pelora/views/frmModifyChartReport.h"
#include "pelora/views/modChartReport.h"
#include "pelora/views/modChartReportDetails.h"
#include "pelora/views/modFinanceOfTheDay.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "zel/ZelEnums.h"

#include <QPrintDialog>
#include <QPrinter>

namespace {

using views27::ViewsTest;
using views27::scalar;

// MapChartReportCode gives each kind its place in the list, and kinds are listed by that place,
// not by number: 54 maps to 7, so it lies between 7 (place 6) and 8 (place 8). Kinds 0, 18, 38 and
// 60 all map to 0.
TEST(ChartReportList, DisplayPositionsAndOrder) {
    const struct { int32_t attr, position; } cases[] = {
        {1, 0}, {2, 1}, {7, 6}, {54, 7}, {8, 8}, {17, 17}, {58, 18}, {59, 19}, {39, 20}, {42, 23},
        {55, 24}, {57, 26}, {43, 27}, {53, 37}, {0, 0}, {18, 0}, {38, 0}, {60, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MapChartReportCode(c.attr), c.position) << c.attr;
    // Favourites compare names by character code, so "B" (66) comes before "a" (97) and the result
    // is -1; equal names give 0.
    EXPECT_EQ(CompareChartReportRows(true, 0, "B", 0, "a"), -1) << "favourites by character codes";
    EXPECT_EQ(CompareChartReportRows(true, 0, "a", 0, "a"), 0);
    // Outside favourites the kind's place decides, not the name: 54 (place 7) lists before 8
    // (place 8) although "z" follows "a".
    EXPECT_EQ(CompareChartReportRows(false, 54, "z", 8, "a"), -1) << "kind 54 lists before 8";
}

TEST(ChartReportPopupMenu, ChartsOfferTypesAndLegendReportsPrintAndSave) {
    // In a chart view all three types are visible, enabled only where the array allows, and only
    // type 1, the one passed, is checked; legend and customise show, print and save do not.
    const ChartReportViewMenuState chartMenu = ChartReportViewMenu(false, 1, true, {false, true, true});
    EXPECT_EQ(chartMenu.TypeVisible, (std::array<bool, 3>{true, true, true}));
    EXPECT_EQ(chartMenu.TypeEnabled, (std::array<bool, 3>{false, true, true}));
    EXPECT_EQ(chartMenu.TypeChecked, (std::array<bool, 3>{false, true, false}));
    EXPECT_TRUE(chartMenu.LegendVisible && chartMenu.LegendChecked && chartMenu.AddToFavoritesSepBarVisible);
    EXPECT_TRUE(chartMenu.CustomizeVisible && chartMenu.CustomizeSepBarVisible);
    EXPECT_FALSE(chartMenu.PrintVisible || chartMenu.SaveVisible || chartMenu.PrintSepBarVisible);

    // With the first argument true the menu serves a report: no types, legend or customise, but
    // add to favourites, print and save.
    const ChartReportViewMenuState reportMenu = ChartReportViewMenu(true, 1, true, {true, true, true});
    EXPECT_EQ(reportMenu.TypeVisible, (std::array<bool, 3>{false, false, false}));
    EXPECT_FALSE(reportMenu.LegendVisible || reportMenu.LegendSepBarVisible || reportMenu.AddToFavoritesSepBarVisible);
    EXPECT_FALSE(reportMenu.CustomizeVisible);
    EXPECT_TRUE(reportMenu.AddToFavoritesVisible && reportMenu.PrintVisible && reportMenu.SaveVisible);
}

class ChartReportViewsTest : public ViewsTest {
protected:
    // The first definition of a group that may be shown both ways, as a chart.
    int32_t definitionShownBothWays() {
        // Group 0's definitions are scanned in number order, and the first whose kind can be shown
        // both as a chart (0) and as a report (1) is returned; 0 means none was found.
        dao::RecordsetPtr rs = gDb->OpenRecordset(
            "SELECT ChartReportSubTypeNumber, ChartReportSubTypeAttr FROM ChartReportSubType WHERE ChartReportType= 0 "
            "ORDER BY ChartReportSubTypeNumber",
            dao::dbOpenSnapshot);
        int32_t found = 0;
        for (; !rs->EOF_() && !found; rs->MoveNext()) {
            const int32_t attr = rt::CLng(rs->Fields(1));
            if (rt::CBool(gZel.GetChartReportSubTypeInfo(zelChartReportSubTypeIfCanBeChartOrReportType, attr, 0, false)) &&
                rt::CBool(gZel.GetChartReportSubTypeInfo(zelChartReportSubTypeIfCanBeChartOrReportType, attr, 1, false)))
                found = rt::CLng(rs->Fields(0));
        }
        rs->Close();
        return found;
    }
    // Adds the definition shown in the details view to the favourites under a name, through its button.
    void addFavorite(const QString& name) {
        // The handler answers the next dialog and must be registered before the click that opens
        // it: it types the name into cboName and presses OK.
        seam.onDialog([name](QDialog& d) {
            d.findChild<vbf::ComboBox*>("cboName")->setText(name);
            d.findChild<vbf::CommandButton*>("cmdOK")->click();
        });
        main().cmdCRD(1)->click();
        testsupport::settle();
    }
    void pressTab(int group) {
        // Tabs are found by the group number in their Tag, not by index, so their order in the
        // window does not matter.
        for (int i : main().txcCRChartReportType.indices())
            if (main().txcCRChartReportType(i)->Tag() == QString::number(group))
                QTest::mousePress(main().txcCRChartReportType(i), Qt::LeftButton);
        testsupport::settle();
    }
    QStringList listedNames() {
        QStringList names;
        // Each body row's RowData holds a definition number, so names are read back from the file
        // instead of from the grid's cells.
        vbf::FlexGrid* g = main().msgCR(0);
        for (int r = g->FixedRows(); r < g->Rows(); ++r)
            names << rt::CStr(scalar(QStringLiteral("SELECT ChartReportSubTypeName FROM ChartReportSubType WHERE "
                                                    "ChartReportSubTypeNumber=") + rt::Str(g->RowData(r))));
        return names;
    }
};

TEST_F(ChartReportViewsTest, TheListShowsEveryDefinitionOfEachGroupInItsOrder) {
    ASSERT_TRUE(startWithHousehold());
    go(wndChartReport);
    for (int group : {0, 1, 2, 3, 7, 6}) {
        pressTab(group);
        EXPECT_EQ(gChartReportType, group);
        // Definitions of kind 0 are not listed, so they are left out of the count.
        const long count = rt::CLng(scalar(QStringLiteral("SELECT COUNT(*) FROM ChartReportSubType WHERE ChartReportSubTypeAttr<> 0 "
                                                          "AND ChartReportType=") + rt::Str(group)));
        vbf::FlexGrid* g = main().msgCR(0);
        ASSERT_EQ(g->Rows() - g->FixedRows(), count) << "group " << group;
        int32_t previous = -1;
        for (int r = g->FixedRows(); r < g->Rows(); ++r) {
            const int32_t attr = rt::CLng(scalar(QStringLiteral("SELECT ChartReportSubTypeAttr FROM ChartReportSubType WHERE "
                                                                "ChartReportSubTypeNumber=") + rt::Str(g->RowData(r))));
            // Places must never fall from one row to the next; previous starts at -1, so the first
            // row always passes.
            EXPECT_GE(MapChartReportCode(attr), previous) << "group " << group << " row " << r;
            previous = MapChartReportCode(attr);
            EXPECT_FALSE(g->TextMatrix(r, 1).isEmpty());
        }
        EXPECT_EQ(g->Row(), g->FixedRows()) << "the first row is selected";
        EXPECT_TRUE(main().cmdCR(0)->isEnabled());
        EXPECT_FALSE(main().cmdCR(1)->isEnabled()) << "only favourites are renamed";
    }
    // A fresh household has no favourites: the list is empty, Show is disabled and the label is
    // blank.
    pressTab(zelCRTMyFavorites);
    EXPECT_EQ(main().msgCR(0)->Rows(), main().msgCR(0)->FixedRows()) << "no favourites yet";
    EXPECT_FALSE(main().cmdCR(0)->isEnabled());
    EXPECT_TRUE(main().lblCR(3)->Caption().isEmpty());
    pressTab(0);
    screenshot(QStringLiteral("view-5-chart-report-list.png"));

    // Show opens the selected definition in the details view.
    main().msgCR(0)->setFocus();
    main().cmdCR(0)->click();
    testsupport::settle();
    EXPECT_EQ(gCurrentWindow, wndChartReportDetails);
    // Show opened the first body row's definition, the row selected when the group was shown.
    EXPECT_EQ(gCurrentChartReportSubTypeNumber, main().msgCR(0)->RowData(main().msgCR(0)->FixedRows()));
}

TEST_F(ChartReportViewsTest, FavouritesAreRenamedByLetterCaseAloneAndAClashIsRefused) {
    ASSERT_TRUE(startWithHousehold());
    const int32_t source = definitionShownBothWays();
    ASSERT_NE(source, 0);
    go(wndChartReportDetails, rt::Variant(source));
    addFavorite("abc");
    addFavorite("Bcd");
    go(wndChartReport);
    pressTab(zelCRTMyFavorites);
    // By character code "Bcd" (66) comes before "abc" (97).
    ASSERT_EQ(listedNames(), (QStringList{"Bcd", "abc"})) << "upper case sorts first";
    vbf::FlexGrid* g = main().msgCR(0);
    // The second body row, "abc", is selected and the selection handler is run, after which the
    // rename button must be enabled.
    SelectGridRow(0, g, gGridEventsEnabled, true, g->FixedRows() + 1);
    OnChartReportSelectionChanged();
    EXPECT_TRUE(main().cmdCR(1)->isEnabled());
    // The definition number follows the row through the rename and the re-sort.
    const int32_t abc = g->RowData(g->Row());

    // A clash is refused inside the dialog, which stays open for another try; the case-only rename passes.
    seam.onDialog([&](QDialog& d) {
        auto& dlg = dynamic_cast<frmModifyChartReport&>(d);
        EXPECT_EQ(dlg.txtNewName->Text(), "abc");
        EXPECT_EQ(dlg.txtNewName->MaxLength(), 32);
        dlg.txtNewName->setText("  Bcd ");
        dlg.cmdOK->click();
        EXPECT_TRUE(dlg.Cancel);
        dlg.txtNewName->setText("ABC");
        dlg.cmdOK->click();
    });
    main().cmdCR(1)->click();
    testsupport::settle();
    ASSERT_FALSE(seam.messages.empty());
    // The message names the trimmed name, "Bcd".
    EXPECT_EQ(seam.messages.back().prompt, "在“我的最爱”中已有一图形报表名称为“Bcd”。请输入另外的名称。");
    EXPECT_EQ(rt::CStr(scalar(QStringLiteral("SELECT ChartReportSubTypeName FROM ChartReportSubType WHERE ChartReportSubTypeNumber=") +
                              rt::Str(abc))),
              "ABC");
    // "ABC" (65) now sorts before "Bcd" (66).
    EXPECT_EQ(listedNames(), (QStringList{"ABC", "Bcd"})) << "re-sorted";
    EXPECT_EQ(g->RowData(g->Row()), abc) << "the renamed row stays selected";

    // Leading and trailing blanks alone are no change.
    seam.onDialog([](QDialog& d) {
        auto& dlg = dynamic_cast<frmModifyChartReport&>(d);
        dlg.txtNewName->setText(" ABC ");
        dlg.cmdOK->click();
        EXPECT_TRUE(dlg.Cancel);
    });
    main().cmdCR(1)->click();

    // Delete asks first; the row goes from the file and the list.
    seam.answerMessage(rt::vbYes);
    main().cmdCR(2)->click();
    testsupport::settle();
    EXPECT_TRUE(scalar(QStringLiteral("SELECT ChartReportSubTypeNumber FROM ChartReportSubType WHERE ChartReportSubTypeNumber=") +
                       rt::Str(abc))
                    .isNull());
    EXPECT_EQ(listedNames(), (QStringList{"Bcd"}));
    seam.answerMessage(rt::vbYes);
    main().cmdCR(2)->click();
    // Deleting the last favourite empties the list, and delete is disabled once no row is left to
    // act on.
    EXPECT_EQ(g->Rows(), g->FixedRows());
    EXPECT_FALSE(main().cmdCR(2)->isEnabled());
}

// Add to favourites from the chart's pop-up menu: a favourite of the user's own that names a
// record (a payee's activity) is copied with its parameters, so the copy shows the same payee.
TEST_F(ChartReportViewsTest, PopupAddToFavouritesCopiesADefinitionWithItsParameters) {
    ASSERT_TRUE(startWithHousehold());
    const int32_t payee = rt::CLng(scalar(QStringLiteral("SELECT MAX(PayeeNumber) FROM Payee")));
    // One past the highest number, so the new definition's number is unused.
    const int32_t original = rt::CLng(scalar(QStringLiteral("SELECT MAX(ChartReportSubTypeNumber) FROM ChartReportSubType"))) + 1;
    // The reserved payee-activity definition is copied into favourites with Parameter1 set to the
    // payee's number and Parameter2 cleared; its other fields come from the reserved row.
    gDb->Execute(QStringLiteral(
                     "INSERT INTO ChartReportSubType (ChartReportSubTypeNumber,ChartReportSubTypeAttr,ChartReportType,"
                     "ChartReportSubTypeName,ChartOrReportType,ChartType,Legend,Title,DateRangeType,DateRangeExtInfo,"
                     "FromDate,ToDate,Parameter1,Parameter2,Comment) SELECT %1,ChartReportSubTypeAttr,%2,'原本',"
                     "ChartOrReportType,ChartType,Legend,Title,DateRangeType,DateRangeExtInfo,FromDate,ToDate,%3,Null,Comment "
                     "FROM ChartReportSubType WHERE ChartReportType=%4 AND ChartReportSubTypeAttr=%5")
                     .arg(original)
                     .arg(zelCRTMyFavorites)
                     .arg(payee)
                     .arg(zelCRTReserved)
                     .arg(zelCRSTARESPayeeActivity));
    go(wndChartReportDetails, rt::Variant(original));
    ASSERT_EQ(gCurrentChartReportSubTypeNumber, original);
    seam.onDialog([](QDialog& d) {
        d.findChild<vbf::ComboBox*>("cboName")->setText("副本");
        d.findChild<vbf::CommandButton*>("cmdOK")->click();
    });
    // The pop-up menu's add-to-favourites opens the naming dialog, which the handler above fills
    // in.
    choose(qobject_cast<vbf::Menu*>(main().objectByName("mnuChartReportViewAddToFavorites")));
    testsupport::settle();
    const rt::Variant copy = scalar(QStringLiteral("SELECT ChartReportSubTypeNumber FROM ChartReportSubType WHERE "
                                                   "ChartReportSubTypeName='副本'"));
    ASSERT_FALSE(copy.isNull()) << "no copy was made";
    const QString field = QStringLiteral("SELECT %1 FROM ChartReportSubType WHERE ChartReportSubTypeNumber=") + rt::Str(copy);
    // The copy keeps the kind and the group, Parameter1 holds the payee's number as text, and
    // Parameter2 stays null.
    EXPECT_EQ(rt::CLng(scalar(field.arg(QStringLiteral("ChartReportSubTypeAttr")))), zelCRSTARESPayeeActivity);
    EXPECT_EQ(rt::CLng(scalar(field.arg(QStringLiteral("ChartReportType")))), zelCRTMyFavorites);
    EXPECT_EQ(scalar(field.arg(QStringLiteral("Parameter1"))).toString(), QString::number(payee));
    EXPECT_TRUE(scalar(field.arg(QStringLiteral("Parameter2"))).isNull());
}

TEST_F(ChartReportViewsTest, DetailsViewSwitchesToAReportPrintsItAndSavesItAsRtf) {
    ASSERT_TRUE(startWithHousehold());
    const int32_t n = definitionShownBothWays();
    go(wndChartReportDetails, rt::Variant(n));
    EXPECT_FALSE(main().mscCRD(0)->isHidden());
    EXPECT_FALSE(main().txcCRDChartOrReportType(0)->isHidden());
    // A chart is shown first: its tab is down, the save button is hidden and Print is disabled.
    EXPECT_EQ(main().txcCRDChartOrReportType(0)->Status(), tarnix::txcDown);
    EXPECT_TRUE(main().cmdCRD(2)->isHidden());
    EXPECT_FALSE(main().mnuFilePrint->Enabled());
    screenshot(QStringLiteral("view-14-chart-report-details-chart.png"));

    QTest::mousePress(main().txcCRDChartOrReportType(1), Qt::LeftButton);
    testsupport::settle();
    // Pressing the report tab stores ChartOrReportType 1 for the definition in the file.
    EXPECT_EQ(rt::CLng(scalar(QStringLiteral("SELECT ChartOrReportType FROM ChartReportSubType WHERE ChartReportSubTypeNumber=") +
                              rt::Str(n))),
              1);
    EXPECT_FALSE(main().rtfCRD(0)->isHidden());
    EXPECT_TRUE(main().mscCRD(0)->isHidden());
    EXPECT_FALSE(main().cmdCRD(2)->isHidden());
    EXPECT_TRUE(main().mnuFilePrint->Enabled());
    // For a report, the pop-up menu offers save and hides customise.
    ASSERT_TRUE(PrepareChartReportViewMenu(n));
    EXPECT_TRUE(qobject_cast<vbf::Menu*>(main().objectByName("mnuChartReportViewSave"))->Visible());
    EXPECT_FALSE(qobject_cast<vbf::Menu*>(main().objectByName("mnuChartReportViewCustomize"))->Visible());
    EXPECT_FALSE(main().rtfCRD(0)->Text().isEmpty());
    screenshot(QStringLiteral("view-14-chart-report-details-report.png"));

    // Print: the dialog is answered as a user confirms it, onto a PDF file.
    const QString pdf = folder() + "report.pdf";
    // The printer of dlgPelora(1) is pointed at a PDF file, and the handler accepts the print
    // dialog as OK would, so the print job writes that file.
    QPrinter* printer = main().dlgPelora(1)->printer();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdf);
    seam.onDialog([](QDialog& d) { d.QDialog::done(QDialog::Accepted); });
    choose(main().mnuFilePrint);
    QFile printed(pdf);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    // A PDF file begins with "%PDF"; more than 1000 bytes shows the report itself was written.
    EXPECT_TRUE(printed.read(4) == "%PDF");
    EXPECT_GT(printed.size(), 1000);

    // Save: an existing file is replaced by the whole report.
    const QString rtf = folder() + "report";
    {
        QFile old(rtf);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old contents");
    }
    // The answer is "report" with no extension; the saved file must carry exactly that name and
    // replace the old contents.
    seam.answerFile(rtf);
    main().cmdCRD(2)->click();
    QFile saved(rtf);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().startsWith("{\\rtf")) << "saved under exactly the name typed";
    // Hidden files are listed too, so a temporary left beside the target, with ".report." in its
    // name, would be counted.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden).filter(".report.").size(), 0) << "no temporary file left";
    // The next save opens in the folder the last one used, with the name box empty.
    const QString other = QDir::cleanPath(folder() + "其他报表");
    ASSERT_TRUE(QDir().mkpath(other));
    seam.answerFile(other + "/第二份.rtf");
    main().cmdCRD(2)->click();
    ASSERT_TRUE(QFile::exists(other + "/第二份.rtf"));
    // The request of the second save shows where its dialog opened: the first save's folder with
    // an empty name after the slash.
    EXPECT_EQ(seam.files.back().request.fileName, QDir::cleanPath(folder()) + "/") << "the first save's folder";
    // A cancelled dialog still records its request, so the third click shows the folder the second
    // save used.
    seam.cancelFile();
    main().cmdCRD(2)->click();
    EXPECT_EQ(seam.files.back().request.fileName, other + "/") << "the second save's folder";
    // A cancelled dialog changes nothing and says nothing.
    const size_t before = seam.messages.size();
    seam.cancelFile();
    main().cmdCRD(2)->click();
    // Cancelling adds no message.
    EXPECT_EQ(seam.messages.size(), before);
}

TEST_F(ChartReportViewsTest, AFailedSaveIsReportedAndKeepsTheOldFile) {
    ASSERT_TRUE(startWithHousehold());
    go(wndChartReportDetails, rt::Variant(definitionShownBothWays()));
    QTest::mousePress(main().txcCRDChartOrReportType(1), Qt::LeftButton);
    // A folder stands where the report is to go: the report cannot take its name.
    const QString target = folder() + "report.rtf";
    // A folder at the target path makes writing the report under that name fail.
    QDir().mkpath(target);
    {
        QFile inside(target + "/keep.txt");
        ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
        inside.write("old contents");
    }
    seam.answerFile(target);
    // SaveChartReport returns false on failure and tells the user.
    EXPECT_FALSE(SaveChartReport());
    ASSERT_FALSE(seam.messages.empty());
    EXPECT_TRUE(seam.messages.back().prompt.startsWith("不能保存报表文件"));
    QFile old(target + "/keep.txt");
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    // The folder standing at the target and the file inside it are left untouched.
    EXPECT_EQ(old.readAll(), "old contents");
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden).filter("report.rtf.").size(), 0) << "no temporary file left";
}

TEST_F(ChartReportViewsTest, ChartTypeAndLegendAreStoredAndCustomiseReportsWhatItCannotDo) {
    ASSERT_TRUE(startWithHousehold());
    go(wndFinanceOfTheDay);
    // The reserved definition behind the chart of the day's current type is made current, so the
    // menu's actions apply to it.
    const int32_t reserved = FindReservedChartReportSubTypeNumber(ChartOfTheDayAttr(gChartOfTheDayType));
    ASSERT_NE(reserved, 0);
    gCurrentChartReportSubTypeNumber = reserved;
    ASSERT_TRUE(PrepareChartReportViewMenu(reserved));
    const auto item = [&](const char* name, int index = -1) {
        return qobject_cast<vbf::Menu*>(main().objectByName(name, index));
    };
    const int32_t type = rt::CLng(scalar(QStringLiteral("SELECT ChartType FROM ChartReportSubType WHERE ChartReportSubTypeNumber=") +
                                         rt::Str(reserved)));
    // Type items are indexed by chart type 0 to 2, and the checked one matches the stored
    // ChartType.
    EXPECT_TRUE(item("mnuChartReportViewChartType", type)->Checked());
    // Another allowed type is stored and the chart of the day drawn in it.
    int other = -1;
    // Picks the last enabled type other than the current one; if only one type is allowed, other
    // stays -1 and the assert below fails.
    for (int i = 0; i < 3; ++i)
        if (i != type && item("mnuChartReportViewChartType", i)->Enabled())
            other = i;
    ASSERT_GE(other, 0);
    choose(item("mnuChartReportViewChartType", other));
    EXPECT_EQ(rt::CLng(scalar(QStringLiteral("SELECT ChartType FROM ChartReportSubType WHERE ChartReportSubTypeNumber=") +
                              rt::Str(reserved))),
              other);
    // Choosing Legend stores the opposite of its checked state, and the chart of the day shows or
    // hides its legend to match.
    const bool legend = item("mnuChartReportViewLegend")->Checked();
    choose(item("mnuChartReportViewLegend"));
    EXPECT_EQ(rt::CBool(scalar(QStringLiteral("SELECT Legend FROM ChartReportSubType WHERE ChartReportSubTypeNumber=") +
                               rt::Str(reserved))),
              !legend);
    EXPECT_EQ(main().mscFTD(0)->ShowLegend(), !legend);
    // Customising shows the library's dialog, or says why it cannot, never nothing at all.
    const size_t before = seam.messages.size() + seam.dialogs.size();
    choose(item("mnuChartReportViewCustomize"));
    EXPECT_EQ(seam.messages.size() + seam.dialogs.size(), before + 1);
    // Number 0 has no row, so the menu is not prepared.
    EXPECT_FALSE(PrepareChartReportViewMenu(0)) << "no row: the menu is not shown";
}

} // namespace

namespace {
TEST_F(ChartReportViewsTest, TheChartsMenuOpensADefinitionAndMarksItWhileItIsShown) {
    ASSERT_TRUE(startWithHousehold());
    // The submenu item's Tag holds the definition number it opens.
    auto* item = qobject_cast<vbf::Menu*>(main().objectByName("mnuChartReportSpendingHabitsTypeSubType", 1));
    ASSERT_TRUE(item);
    item->action()->trigger();
    testsupport::settle();
    EXPECT_EQ(gCurrentWindow, wndChartReportDetails);
    EXPECT_EQ(gCurrentChartReportSubTypeNumber, item->Tag().toInt());
    // The item stays checked only while the details view shows its definition; going to the list
    // clears the mark.
    EXPECT_TRUE(item->Checked());
    go(wndChartReport);
    EXPECT_FALSE(item->Checked()) << "no mark outside the details view";
}
} // namespace
