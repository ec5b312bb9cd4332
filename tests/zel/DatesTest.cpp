// Date bounds, the reading of typed dates in the library-wide format, the SQL date literal, the
// file title of a path and the digit test.
#include <gtest/gtest.h>

#include <optional>

#include "platform/runtime/DateTime.h"
#include "platform/runtime/Error.h"
#include "zel/clsZel.h"
#include "zel/modZel.h"

namespace {

// The date format is one value per process: every test that sets it puts the former back.
class ZelDates : public ::testing::Test {
protected:
    void SetUp() override { m_saved = modZel::dateFormat(); }
    void TearDown() override { modZel::setDateFormat(m_saved); }
    clsZel zel;

private:
    QString m_saved;
};

rt::Date date(int y, int m, int d) {
    return rt::Date::fromQDate(QDate(y, m, d));
}

TEST_F(ZelDates, BoundsAreTheFirstAndLastAcceptedDays) {
    EXPECT_EQ(zel.zelMaxDate(), date(9999, 12, 31));
    EXPECT_EQ(zel.zelMinDate(), date(100, 1, 1));
    EXPECT_EQ(zel.zelMaxDate().serial, 2958465.0);
    EXPECT_EQ(zel.zelMinDate().serial, -657434.0);
}

TEST_F(ZelDates, ConvertToDateReadsThreeNumbersInTheFormatsOrder) {
    struct Case {
        const char* format;
        const char* text;
        std::optional<QDate> expected; // nullopt: an error
        long error;
    };
    const Case cases[] = {
        {"yyyy-M-d", "2002-8-5", QDate(2002, 8, 5), 0},
        {"yyyy-M-d", "2002/8/5", QDate(2002, 8, 5), 0},    // any one separator
        {"yyyy-M-d", "2002年8月5日", QDate(2002, 8, 5), 0},
        {"yyyy-M-d", "02-8-5", QDate(2002, 8, 5), 0},      // 0..29 is 2000..2029
        {"yyyy-M-d", "29-1-1", QDate(2029, 1, 1), 0},
        {"yyyy-M-d", "30-1-1", QDate(1930, 1, 1), 0},      // 30..99 is 1930..1999
        {"yyyy-M-d", "99-12-31", QDate(1999, 12, 31), 0},
        {"yyyy-M-d", "2002-13-1", QDate(2003, 1, 1), 0},   // months and days carry
        {"yyyy-M-d", "2002-2-30", QDate(2002, 3, 2), 0},
        {"yyyy-M-d", "2002-0-0", QDate(2001, 11, 30), 0},
        {"yyyy-M-d", "2002-08-05", QDate(2002, 8, 5), 0},
        {"yyyy-M-d", "2002-8-5xyz", QDate(2002, 8, 5), 0}, // what follows the day is not read
        {"yyyy-mm-dd", "2002-8-5", QDate(2002, 8, 5), 0},
        {"YYYY-MM-DD", "2002-8-5", QDate(2002, 8, 5), 0},  // compared in lower case
        {"MM/dd/yyyy", "8/5/2002", QDate(2002, 8, 5), 0},
        {"m/d/yyyy", "12/31/99", QDate(1999, 12, 31), 0},
        {"yyyy-M-d", "2002--8", std::nullopt, rt::err::TypeMismatch},  // the month has no digits
        {"yyyy-M-d", "2002-8", std::nullopt, rt::err::TypeMismatch},   // the day has no digits
        {"yyyy-M-d", "2002-8-", std::nullopt, rt::err::TypeMismatch},
        {"yyyy-M-d", "20020805", std::nullopt, rt::err::TypeMismatch}, // the month has no digits
        {"yyyy-M-d", "", std::nullopt, rt::err::TypeMismatch},
        {"yyyy-M-d", " 2002-8-5", std::nullopt, rt::err::TypeMismatch},
        {"yyyy-M-d", "２００２-8-5", std::nullopt, rt::err::TypeMismatch}, // full-width digits are no digits
        {"yyyy-M-d", "99999999999-1-1", std::nullopt, rt::err::Overflow}, // beyond 32 bits
        {"yyyy-M-d", "40000-1-1", std::nullopt, rt::err::Overflow},       // beyond 16 bits
        {"yyyy-M-d", "10000-1-1", std::nullopt, rt::err::InvalidProcedureCall}, // after 9999-12-31
        {"MM/dd/yyyy", "0/1/100", std::nullopt, rt::err::InvalidProcedureCall},  // December of the year 99
        {"MM/dd/yyyy", "2002-8-5", QDate(2171, 10, 8), 0}, // month 2002 of 2005, day 8: it carries
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " | " + c.text);
        zel.SetZelDateFormat(QString::fromUtf8(c.format));
        if (c.expected) {
            EXPECT_EQ(zel.ConvertToDate(QString::fromUtf8(c.text)).toQDate(), *c.expected);
        } else {
            try {
                const rt::Date d = zel.ConvertToDate(QString::fromUtf8(c.text));
                ADD_FAILURE() << "no error, read as " << d.toQDate().toString(Qt::ISODate).toStdString();
            } catch (const rt::Error& e) {
                EXPECT_EQ(e.number(), c.error);
            }
        }
    }
}

TEST_F(ZelDates, OtherFormatsReadTheTextWithThePlatformsConversion) {
    for (const char* format : {"Short Date", "", "yyyy年M月d日"}) {
        SCOPED_TRACE(format);
        zel.SetZelDateFormat(QString::fromUtf8(format));
        EXPECT_EQ(zel.ConvertToDate(QStringLiteral("2002-8-5")).toQDate(), QDate(2002, 8, 5));
        // The platform's conversion does not carry: the 30th of February is no date.
        EXPECT_THROW(zel.ConvertToDate(QStringLiteral("2002-2-30")), rt::Error);
        EXPECT_THROW(zel.ConvertToDate(QStringLiteral("明天")), rt::Error);
    }
}

TEST_F(ZelDates, TheDateFormatIsSharedByEveryObjectOfTheProcess) {
    clsZel first;
    first.SetZelDateFormat(QStringLiteral("MM/dd/yyyy"));
    clsZel second; // created later, e.g. by the chart-and-report library
    EXPECT_EQ(second.ConvertToDate(QStringLiteral("8/5/2002")).toQDate(), QDate(2002, 8, 5));
    second.SetZelDateFormat(QStringLiteral("yyyy-M-d"));
    EXPECT_EQ(first.ConvertToDate(QStringLiteral("2002-8-5")).toQDate(), QDate(2002, 8, 5));
}

TEST_F(ZelDates, DateStrIsTheSqlLiteralOfTheDay) {
    const struct {
        rt::Date date;
        const char* literal;
    } cases[] = {
        {date(2002, 8, 5), "#8/5/2002#"},
        {rt::Date(date(2002, 8, 5).serial + 0.75), "#8/5/2002#"}, // the time of day is dropped
        {date(100, 1, 1), "#1/1/100#"},
        {date(9999, 12, 31), "#12/31/9999#"},
        {rt::Date(-1.25), "#12/29/1899#"}, // before 1899-12-30 the fraction still adds time
        {date(2010, 10, 10), "#10/10/2010#"},
    };
    for (const auto& c : cases) {
        const rt::Variant literal = zel.DateStr(c.date);
        EXPECT_EQ(literal.vartype(), rt::VarType::String);
        EXPECT_EQ(literal.toString(), QString::fromUtf8(c.literal));
    }
}

TEST_F(ZelDates, FileTitleIsTheNameAfterTheLastFolder) {
    const struct {
        const char* path;
        const char* title;
    } cases[] = {
        {"C:\\data\\MyLumarin.zel", "MyLumarin.zel"},
        {"C:MyLumarin.zel", "MyLumarin.zel"},
        {"MyLumarin.zel", "MyLumarin.zel"},
        {"C:\\data\\", ""},
        {"/home/user/data/MyLumarin.zel", "MyLumarin.zel"},
        {"/home/user/data/", ""},
        {"data/sub\\家庭帐本.zel", "家庭帐本.zel"},
        {"\\\\server\\share\\a.zel", "a.zel"},
        {"", ""},
        {"C:", ""},
        {"a", "a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zel.FileTitle(QString::fromUtf8(c.path)), QString::fromUtf8(c.title)) << c.path;
}

TEST_F(ZelDates, IsDigitAcceptsExactlyOneAsciiDigit) {
    for (const char* yes : {"0", "7", "9"})
        EXPECT_TRUE(zel.IsDigit(QString::fromUtf8(yes))) << yes;
    for (const char* no : {"77", "", " ", "a", "/", ":", "７", "٣", "7 "})
        EXPECT_FALSE(zel.IsDigit(QString::fromUtf8(no))) << no;
}

TEST(ZelObjectState, CurrentPasswordIsGivenOnlyForTheAccessCode) {
    clsZel zel;
    EXPECT_EQ(zel.CurrPassword(modZel::accessCode()), QString());
    EXPECT_EQ(zel.CurrPassword(QStringLiteral("wrong")), QString());
    EXPECT_EQ(modZel::accessCode().size(), 6);
}

} // namespace
