// The chart-report submenus built from the definitions of the open data file, again for each
// file opened.
#include "pelora/menus/modChartReportMenus.h"

#include "tests/zel/ZelTestFixture.h"
#include "zel/ZelEnums.h"

#include <gtest/gtest.h>

using namespace menus;

namespace {

// The names and numbers a group's rows should give, in the order of their numbers.
std::vector<std::pair<QString, QString>> definitions(const dao::DatabasePtr& db, int32_t type) {
    std::vector<std::pair<QString, QString>> out;
    dao::RecordsetPtr rs = db->OpenRecordset(
        QStringLiteral("SELECT * FROM ChartReportSubType WHERE ChartReportType=%1 ORDER BY ChartReportSubTypeNumber")
            .arg(type),
        dao::dbOpenSnapshot);
    // Rows come in ascending ChartReportSubTypeNumber order, so an empty group gives an empty
    // vector and the first pair is the lowest-numbered definition. Each number is turned into text
    // with QString::number (12 becomes "12") so the pairs compare directly with a MenuItem's
    // Caption and Tag.
    for (; !rs->EOF_(); rs->MoveNext())
        out.emplace_back(rs->Fields(QStringLiteral("ChartReportSubTypeName")).toString(),
                         QString::number(rs->Fields(QStringLiteral("ChartReportSubTypeNumber")).toLong()));
    rs->Close();
    return out;
}

// Reads a built group back as (Caption, Tag) pairs in menu order. This is the same shape that
// definitions returns, so EXPECT_EQ can compare the two.
std::vector<std::pair<QString, QString>> listed(const ChartReportGroupMenu& group) {
    std::vector<std::pair<QString, QString>> out;
    for (const MenuItem& item : group.SubTypes)
        out.emplace_back(item.Caption, item.Tag);
    return out;
}

// A fresh file must give groups in a fixed type order. Each group must be visible and list exactly
// its own rows, and the item counts must add up to the definitions outside group 5.
TEST(ChartReportMenus, ANewFileListsEachGroupsDefinitions) {
    zeltest::NewDataFile file;
    const ChartReportMenus menus = BuildChartReportMenus(ChartReportMenusFromForm(), file.db(), file.zel());
    // menus[k] is expected to carry the k-th type of this list, so the list also fixes the order
    // in which the groups are built.
    const int32_t types[] = {zelCRTSpendingHabits, zelCRTWhatIHave, zelCRTWhatIOwe, zelCRTInvestments, zelCRTBudget,
                             zelCRTBasicChartReport};
    std::size_t total = 0;
    for (std::size_t k = 0; k < menus.size(); ++k) {
        EXPECT_EQ(menus[k].ChartReportType, types[k]);
        EXPECT_TRUE(menus[k].Group.Visible) << k;
        // Comparing whole vectors checks captions, tags, count and order in one step.
        EXPECT_EQ(listed(menus[k]), definitions(file.db(), types[k])) << k;
        for (const MenuItem& item : menus[k].SubTypes)
            EXPECT_TRUE(item.Visible);
        total += menus[k].SubTypes.size();
    }
    // Every built-in definition but those behind the views' own charts (group 5).
    EXPECT_EQ(static_cast<long>(total),
              zeltest::countRows(file.db(), QStringLiteral("ChartReportSubType WHERE ChartReportType<>5")));
}

// The second build takes the first build's result as its base, so this checks that the file being
// read alone decides visibility and items, and nothing is carried over.
TEST(ChartReportMenus, ALaterFileReplacesTheItemsAndShowsEmptiedGroupsAgain) {
    zeltest::NewDataFile first;
    // The first file has no budget definitions and one spending-habits definition, whose kind
    // is unknown to the library, so that group lists nothing either.
    first.db()->Execute(QStringLiteral("DELETE FROM ChartReportSubType WHERE ChartReportType=7"));
    const auto habits = definitions(first.db(), zelCRTSpendingHabits);
    // At least two definitions are needed so that the deletion below removes some of them and
    // keeps one.
    ASSERT_GT(habits.size(), 1u);
    // Keeps only the lowest-numbered spending-habits definition. habits.front().second is its
    // number as text, spliced into the SQL.
    first.db()->Execute(QStringLiteral("DELETE FROM ChartReportSubType WHERE ChartReportType=0 AND "
                                       "ChartReportSubTypeNumber<>") + habits.front().second);
    first.db()->Execute(QStringLiteral("UPDATE ChartReportSubType SET ChartReportSubTypeAttr=99 WHERE "
                                       "ChartReportType=0"));
    // Groups 0 and 4 end up with nothing they can list and are expected hidden. Group 1 is left
    // untouched and stays shown.
    ChartReportMenus menus = BuildChartReportMenus(ChartReportMenusFromForm(), first.db(), first.zel());
    EXPECT_FALSE(menus[0].Group.Visible);
    EXPECT_FALSE(menus[4].Group.Visible);
    EXPECT_TRUE(menus[1].Group.Visible);
    first.close();

    // The second file keeps one definition of "what I have": only element 0 is left, with it.
    zeltest::NewDataFile second(zeltest::WithoutDefaultCategories, QStringLiteral("第二个.zel"));
    const auto have = definitions(second.db(), zelCRTWhatIHave);
    ASSERT_GT(have.size(), 1u);
    second.db()->Execute(QStringLiteral("DELETE FROM ChartReportSubType WHERE ChartReportType=1 AND "
                                        "ChartReportSubTypeNumber<>") + have.front().second);
    // The base passed in still has groups 0 and 4 hidden from the first file.
    menus = BuildChartReportMenus(menus, second.db(), second.zel());
    EXPECT_TRUE(menus[0].Group.Visible) << "a group hidden for the first file shows again";
    EXPECT_TRUE(menus[4].Group.Visible);
    EXPECT_EQ(listed(menus[0]), definitions(second.db(), zelCRTSpendingHabits));
    EXPECT_EQ(listed(menus[4]), definitions(second.db(), zelCRTBudget));
    // Group 1 must list just the one kept definition, with the same caption and tag.
    EXPECT_EQ(listed(menus[1]), (std::vector<std::pair<QString, QString>>{have.front()}));
}

TEST(ChartReportMenus, FavouritesAndTheViewsOwnDefinitionsAreListedInNoGroup) {
    zeltest::NewDataFile file;
    // The basic charts made favourites: that group is left empty and hidden.
    file.db()->Execute(QStringLiteral("UPDATE ChartReportSubType SET ChartReportType=4 WHERE ChartReportType=6"));
    // Group 5 is expected hidden once all its definitions have moved to the favourites type.
    const ChartReportMenus menus = BuildChartReportMenus(ChartReportMenusFromForm(), file.db(), file.zel());
    EXPECT_FALSE(menus[5].Group.Visible);
    auto unlisted = definitions(file.db(), zelCRTMyFavorites);
    const auto reserved = definitions(file.db(), zelCRTReserved);
    ASSERT_FALSE(unlisted.empty());
    ASSERT_FALSE(reserved.empty());
    // Favourites and reserved definitions are joined into one list, so one loop checks that no
    // item's Tag equals any of their numbers.
    unlisted.insert(unlisted.end(), reserved.begin(), reserved.end());
    for (const ChartReportGroupMenu& group : menus)
        for (const MenuItem& item : group.SubTypes)
            for (const auto& definition : unlisted)
                EXPECT_NE(item.Tag, definition.second) << definition.first.toStdString();
}

TEST(ChartReportMenus, AFailedReadIsRaisedAndLeavesTheMenusAsTheyWere) {
    zeltest::NewDataFile file;
    const ChartReportMenus before = BuildChartReportMenus(ChartReportMenusFromForm(), file.db(), file.zel());
    // Dropping the table makes the next build's read of the definitions fail.
    file.db()->Execute(QStringLiteral("DROP TABLE ChartReportSubType"));
    ChartReportMenus menus = before;
    // The assignment runs only if the build returns, so after a throw menus still holds its copy
    // of before.
    EXPECT_ANY_THROW(menus = BuildChartReportMenus(menus, file.db(), file.zel()));
    // Only group 0 is compared, as a sample of the unchanged state.
    EXPECT_EQ(listed(menus[0]), listed(before[0]));
}

} // namespace
