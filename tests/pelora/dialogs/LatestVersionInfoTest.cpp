// Reading the version file, comparing versions and writing version texts.
#include <gtest/gtest.h>

#include "pelora/modDialogText.h"
#include "pelora/modLatestVersion.h"

using namespace modLatestVersion;

namespace {

// A well-formed file: a title line, then major, minor and revision, then news and download links,
// then release notes that contain a blank line of their own.
const QString Sound = QStringLiteral(
    "Lumarin Latest Version Info\r\n1\r\n58\r\n1\r\nhttp://news.example/n\r\nhttp://dl.example/d\r\n修正了若干问题。\r\n\r\n新增备份提醒。");

// name labels a failing case; releaseNotes is compared only for cases that should be valid.
struct ParseCase {
    const char* name;
    QString text;
    bool valid;
    QString releaseNotes;
};

} // namespace

// The forms use CRLF, LF, blank lines between every field (each CRLF turned into LF LF CRLF), and
// bare CR. All must yield the same six header fields, so any run of break characters separates
// fields. The notes keep their original breaks, as the last check shows.
TEST(LatestVersionInfo, LineBreaksOfAnyKindGiveTheSameFields)
{
    const QString forms[] = {
        Sound,
        QString(Sound).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
        QString(Sound).replace(QStringLiteral("\r\n"), QStringLiteral("\n\n\r\n")),
        QString(Sound).replace(QStringLiteral("\r\n"), QStringLiteral("\r")),
    };
    for (const QString& text : forms) {
        const LatestVersionInfo info = ParseLatestVersionInfo(text);
        EXPECT_TRUE(info.valid) << text.toStdString();
        EXPECT_EQ(info.major, 1);
        EXPECT_EQ(info.minor, 58);
        EXPECT_EQ(info.revision, 1);
        EXPECT_EQ(info.newsURL, "http://news.example/n");
        EXPECT_EQ(info.downloadURL, "http://dl.example/d");
        EXPECT_TRUE(info.releaseNotes.startsWith(QStringLiteral("修正了若干问题。")));
        EXPECT_TRUE(info.releaseNotes.endsWith(QStringLiteral("新增备份提醒。")));
    }
    // The release notes keep their own line breaks.
    EXPECT_EQ(ParseLatestVersionInfo(Sound).releaseNotes, QStringLiteral("修正了若干问题。\r\n\r\n新增备份提醒。"));
}

// The title must match exactly: no trailing blank, same case, and no leading break, because a
// leading break makes the first line empty. Fewer than six lines is invalid, as is any non-numeric
// version field. Six lines with or without a closing break give empty notes.
TEST(LatestVersionInfo, ValidityTable)
{
    const QString head = QStringLiteral("Lumarin Latest Version Info\n");
    const ParseCase cases[] = {
        {"exactly six lines: no notes", head + "2\n0\n0\nhttp://a.example\nhttp://b.example", true, ""},
        {"six lines and a closing break", head + "2\n0\n0\nhttp://a.example\nhttp://b.example\r\n", true, ""},
        {"title with a trailing blank", QStringLiteral("Lumarin Latest Version Info \n1\n2\n3\nx\ny\n"), false, ""},
        {"title in other case", QStringLiteral("lumarin latest version info\n1\n2\n3\nx\ny\n"), false, ""},
        {"leading break empties the title", "\n" + head + "1\n2\n3\nx\ny\n", false, ""},
        {"minor not a number", head + "1\nfive\n3\nx\ny\n", false, ""},
        {"revision missing", head + "1\n2\n", false, ""},
        {"no download link", head + "1\n2\n3\nx\n", false, ""},
        {"an HTML error page", QStringLiteral("<html><body>404 Not Found</body></html>"), false, ""},
    };
    // Release notes are compared only for valid cases; nothing else is checked on invalid ones.
    for (const ParseCase& c : cases) {
        const LatestVersionInfo info = ParseLatestVersionInfo(c.text);
        EXPECT_EQ(info.valid, c.valid) << c.name;
        if (c.valid) {
            EXPECT_EQ(info.releaseNotes, c.releaseNotes) << c.name;
        }
    }
}

// Versions are compared as integers: major first, then minor, then revision. So 1.6.0 counts as
// older than 1.58.0 because 6 < 58, and 0.99.99 loses to 1.58.0 on the major. Empty text means no
// answer, and unparseable text means damaged.
TEST(LatestVersionInfo, VerdictAgainstProgramVersion)
{
    struct Case {
        int major, minor, revision;
        Verdict expected;
    } const cases[] = {
        {1, 58, 0, Verdict::UpToDate},   // the same version
        {1, 58, 1, Verdict::NewVersion}, // a newer revision
        {1, 6, 0, Verdict::UpToDate},    // 6 is less than 58
        {2, 0, 0, Verdict::NewVersion},
        {0, 99, 99, Verdict::UpToDate},
        {1, 59, 0, Verdict::NewVersion},
    };
    for (const Case& c : cases) {
        const QString text = QStringLiteral("Lumarin Latest Version Info\n%1\n%2\n%3\nhttp://n.example\nhttp://d.example\n")
                                 .arg(c.major)
                                 .arg(c.minor)
                                 .arg(c.revision);
        EXPECT_EQ(JudgeLatestVersion(text, 1, 58, 0), c.expected) << c.major << '.' << c.minor << '.' << c.revision;
    }
    EXPECT_EQ(JudgeLatestVersion(QString(), 1, 58, 0), Verdict::NoAnswer);
    EXPECT_EQ(JudgeLatestVersion(QStringLiteral("garbage"), 1, 58, 0), Verdict::Damaged);
}

// Worked forms for the full text: minor 5 becomes "05", minor 50 becomes "5", and 58 and 100 stay
// as they are. The about text drops a zero revision (1.58.0 gives "1.58", 1.0.0 gives "1.0") and
// keeps a non-zero one (1.58.3).
TEST(LatestVersionInfo, VersionTexts)
{
    struct Case {
        int major, minor, revision;
        const char* full;
        const char* about;
    } const cases[] = {
        {1, 5, 0, "1.05.0", "版本:1.05"},   {1, 50, 2, "1.5.2", "版本:1.5.2"}, {1, 0, 0, "1.0.0", "版本:1.0"},
        {1, 58, 0, "1.58.0", "版本:1.58"}, {1, 58, 3, "1.58.3", "版本:1.58.3"}, {2, 100, 1, "2.100.1", "版本:2.100.1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(modDialogText::FullVersionText(c.major, c.minor, c.revision), QString::fromUtf8(c.full));
        EXPECT_EQ(modDialogText::AboutVersionText(c.major, c.minor, c.revision), QString::fromUtf8(c.about));
    }
}

// Only http and https links with a host are accepted, in any letter case and with surrounding
// blanks ignored. A bare scheme, other schemes, plain paths and empty text are all refused.
TEST(LatestVersionInfo, OnlyWebLinksAreOpened)
{
    struct Case {
        const char* url;
        bool web;
    } const cases[] = {
        {"http://www.lumarin.example/new.htm", true},
        {"HTTPS://www.lumarin.example/setup", true},
        {" https://dl.example/x ", true},
        {"file:///etc/passwd", false},
        {"/usr/bin/xterm", false},
        {"javascript:alert(1)", false},
        {"mailto:a@b.example", false},
        {"ftp://files.example/x", false},
        {"http://", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsWebLink(QString::fromUtf8(c.url)), c.web) << c.url;
}

// The headline and reason are joined with CRLF breaks: a blank line, then the fixed lead-in line,
// then the reason.
TEST(LatestVersionInfo, FailureMessageShape)
{
    EXPECT_EQ(modDialogText::FailureMessage(QStringLiteral("甲"), QStringLiteral("乙")),
              QStringLiteral("甲\r\n\r\n可能原因是：\r\n乙"));
}
