// The add-to-favourites dialog driven as a user drives it: a new favourite, replacing one (also when
// the name differs only in letter case), a favourite of another kind, refusals that keep the dialog
// open, and cancelling; checked on the stored rows.
#include "tests/ravlet/engine/EngineFixture.h"

#include <QLineEdit>
#include <QTest>

#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/runtime/testing/ScriptedSeam.h"
#include "ravlet/frmAddToFavorites.h"

using namespace enginetest;

namespace {

struct Favourite {
    int32_t number = 0;
    int32_t kind = 0;
    QString name;
    QString comment;
    rt::Variant parameter1;
};

class FavouritesTest : public EngineTest {
protected:
    std::vector<Favourite> favourites()
    {
        std::vector<Favourite> list;
        dao::RecordsetPtr rs = db->OpenRecordset(
            QStringLiteral("SELECT * FROM ChartReportSubType WHERE ChartReportType= 4 ORDER BY ChartReportSubTypeNumber"),
            dao::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext())
            list.push_back({rs->Fields(u"ChartReportSubTypeNumber").toLong(), rs->Fields(u"ChartReportSubTypeAttr").toLong(),
                            rs->Fields(u"ChartReportSubTypeName").toString(),
                            rs->Fields(u"Comment").isNull() ? QString() : rs->Fields(u"Comment").toString(),
                            rs->Fields(u"Parameter1")});
        rs->Close();
        return list;
    }

    // Adds the built-in definition of a kind under a name typed into the dialog, then clicks OK;
    // `then` runs after OK while the dialog may still be open (a refusal), and cancels it.
    bool add(int32_t kind, const QString& typed, const std::function<void(frmAddToFavorites&)>& then = {})
    {
        seam.onDialog([&](QDialog& d) {
            auto& form = static_cast<frmAddToFavorites&>(d);
            QLineEdit* edit = form.cboName->lineEdit();
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            edit->insert(typed);  // typed through the input method: Chinese text has no key codes
            QTest::mouseClick(form.cmdOK, Qt::LeftButton);
            stayedOpen = form.isVisible();
            if (then)
                then(form);
            if (form.isVisible())
                QTest::mouseClick(form.cmdCancel, Qt::LeftButton);
        });
        return ravlet.AddToFavorites(db, rec, define(kind, 0), QStringLiteral("建议的名称"));
    }

    rt::test::ScriptedSeam seam;
    bool stayedOpen = false;
};

TEST_F(FavouritesTest, ANewFavouriteCopiesTheDefinition)
{
    EXPECT_TRUE(add(1, QStringLiteral("  我的支出  ")));
    const auto list = favourites();
    ASSERT_EQ(list.size(), 1U);
    EXPECT_EQ(list[0].name, QStringLiteral("我的支出"));
    EXPECT_EQ(list[0].kind, 1);
    EXPECT_EQ(list[0].comment, QString());
    EXPECT_TRUE(seam.messages.empty());
}

TEST_F(FavouritesTest, ReplacingAskssFirstAndKeepsNumberAndComment)
{
    ASSERT_TRUE(add(1, QStringLiteral("月度支出")));
    const int32_t number = favourites().at(0).number;
    db->Execute(QStringLiteral("UPDATE ChartReportSubType SET Comment='留着' WHERE ChartReportSubTypeNumber=?"), {number},
                dao::dbFailOnError);
    seam.answerMessage(rt::vbYes);
    EXPECT_TRUE(add(1, QStringLiteral("月度支出")));
    ASSERT_EQ(seam.messages.size(), 1U);
    EXPECT_EQ(seam.messages[0].prompt, QStringLiteral("您真的要替换“月度支出”吗？"));
    const auto list = favourites();
    ASSERT_EQ(list.size(), 1U);
    EXPECT_EQ(list[0].number, number);
    EXPECT_EQ(list[0].comment, QStringLiteral("留着"));
}

TEST_F(FavouritesTest, ANameDifferingOnlyInLetterCaseIsThatFavourite)
{
    ASSERT_TRUE(add(1, QStringLiteral("Spending")));
    seam.answerMessage(rt::vbNo);  // no: the dialog stays open for another name
    EXPECT_FALSE(add(1, QStringLiteral("SPENDING")));
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(seam.messages.size(), 1U);
    EXPECT_EQ(seam.messages[0].prompt, QStringLiteral("您真的要替换“Spending”吗？"));
    seam.answerMessage(rt::vbYes);
    EXPECT_TRUE(add(1, QStringLiteral("spending")));
    const auto list = favourites();
    ASSERT_EQ(list.size(), 1U);
    EXPECT_EQ(list[0].name, QStringLiteral("Spending"));
}

TEST_F(FavouritesTest, AFavouriteOfAnotherKindIsNotReplaced)
{
    ASSERT_TRUE(add(22, QStringLiteral("一览"))) << (seam.messages.empty() ? std::string() : seam.messages[0].prompt.toStdString());
    EXPECT_FALSE(add(1, QStringLiteral("一览")));
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(seam.messages.size(), 1U);
    EXPECT_TRUE(seam.messages[0].prompt.contains(QStringLiteral("另一种图形报表")));
    EXPECT_EQ(seam.messages[0].icon(), rt::vbExclamation);
    const auto list = favourites();
    ASSERT_EQ(list.size(), 1U);
    EXPECT_EQ(list[0].kind, 22);
}

TEST_F(FavouritesTest, RefusedNamesKeepTheDialogOpenAndCancelStoresNothing)
{
    EXPECT_FALSE(add(1, QString(66 / 2 + 1, QChar(0x4E00))));  // 34 Chinese characters: 68 bytes
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(seam.messages.size(), 1U);
    EXPECT_TRUE(seam.messages[0].prompt.startsWith(QStringLiteral("图形报表名称最多只能有64个字符")));
    // 32 Chinese characters are exactly 64 bytes.
    EXPECT_TRUE(add(1, QString(32, QChar(0x4E00))));
    // A blank name leaves OK disabled.
    bool okEnabled = true;
    EXPECT_FALSE(add(1, QStringLiteral("   "), [&](frmAddToFavorites& f) { okEnabled = f.cmdOK->isEnabled(); }));
    EXPECT_FALSE(okEnabled);
    EXPECT_EQ(favourites().size(), 1U);
    // Cancel at once.
    seam.onDialog([](QDialog& d) { QTest::mouseClick(static_cast<frmAddToFavorites&>(d).cmdCancel, Qt::LeftButton); });
    EXPECT_FALSE(ravlet.AddToFavorites(db, rec, define(1, 0), QStringLiteral("另一个")));
    EXPECT_EQ(favourites().size(), 1U);
}

TEST_F(EngineTest, ACustomisedDefinitionIsToldFromItsDefaults)
{
    const int32_t number = define(1, 0);
    // define() sets a custom range: a kind's defaults never have one.
    EXPECT_TRUE(ravlet.ChartReportHasBeenCustomized(rec, number));
    db->Execute(QStringLiteral("UPDATE ChartReportSubType SET ChartOrReportType= 0,ChartType= 1,Legend=?,DateRangeType=?,"
                               "DateRangeExtInfo= 1,Title=? WHERE ChartReportSubTypeNumber=?"),
                {true, 8, QStringLiteral("钱用到哪些方面去了？"), number}, dao::dbFailOnError);
    EXPECT_FALSE(ravlet.ChartReportHasBeenCustomized(rec, number));
    EXPECT_FALSE(ravlet.ChartReportHasBeenCustomized(rec, 12345));
    EXPECT_EQ(ravlet.LenByte(QStringLiteral("收入-支出")).toLong(), 9);
}

} // namespace
