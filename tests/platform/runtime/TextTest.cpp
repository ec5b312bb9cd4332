/*
 * Tests the runtime text functions: slicing and searching counted in QString characters with
 * 1-based positions, trimming of spaces only, signed 16-bit character codes, and code page 936
 * byte lengths and name order. Refused arguments are checked through EXPECT_RT_ERROR, which
 * expects an rt::Error with InvalidProcedureCall. The last test compares StrComp936 with a byte
 * comparison of toCp936 output after folding ASCII capitals, so those two functions must keep
 * agreeing on every pair of samples.
 */
#include "platform/runtime/Text.h"

#include "RuntimeTestSupport.h"

#include <algorithm>

using namespace rt;

// Lengths and positions count characters, not bytes, so each Chinese character counts as one. A
// search that finds nothing returns 0.
TEST(Text, CharacterFunctions) {
    EXPECT_EQ(Len("理财abc"), 5);
    EXPECT_EQ(Left("理财abc", 2), "理财");
    EXPECT_EQ(Left("ab", 5), "ab");
    EXPECT_EQ(Right("理财abc", 4), "财abc");
    EXPECT_EQ(Mid("理财abc", 2, 2), "财a");
    EXPECT_EQ(Mid("理财abc", 3), "abc");
    EXPECT_EQ(Mid("abc", 9), "");
    EXPECT_EQ(InStr("abcabc", "c"), 3);
    EXPECT_EQ(InStr(4, "abcabc", "c"), 6);
    EXPECT_EQ(InStr(1, "abcABC", "B", CompareMethod::Text), 2);
    EXPECT_EQ(InStr("abc", "x"), 0);
    // An empty search text matches at the start position itself, so InStr(2, "abc", "") is 2. A
    // start past the end gives 0, not an error; only a start of 0 is refused.
    EXPECT_EQ(InStr(2, "abc", ""), 2);
    EXPECT_EQ(InStr(9, "abc", "a"), 0);
    EXPECT_EQ(InStrRev("a\\b\\c", "\\"), 4);
    EXPECT_EQ(Space(3), "   ");
    // Only the first character of the text is repeated. An empty text is refused further down.
    EXPECT_EQ(String(3, "─x"), "───");
    EXPECT_EQ(UCase("abc理"), "ABC理");
    // A binary compare puts "a" (97) after "B" (66). A Text compare ignores case, so "a" comes
    // first.
    EXPECT_EQ(StrComp("a", "B"), 1);
    EXPECT_EQ(StrComp("a", "B", CompareMethod::Text), -1);
    EXPECT_RT_ERROR(Left("abc", -1), err::InvalidProcedureCall);
    EXPECT_RT_ERROR(Mid("abc", 0), err::InvalidProcedureCall);
    EXPECT_RT_ERROR(InStr(0, "abc", "a"), err::InvalidProcedureCall);
    EXPECT_RT_ERROR(Space(-1), err::InvalidProcedureCall);
    EXPECT_RT_ERROR(String(2, QString()), err::InvalidProcedureCall);
}

TEST(Text, TrimRemovesOnlyTheBlank) {
    EXPECT_EQ(Trim("  a b  "), "a b");
    EXPECT_EQ(LTrim("  a "), "a ");
    EXPECT_EQ(RTrim("  a "), "  a");
    // Only the space character is trimmed: a tab and the ideographic space both stay.
    EXPECT_EQ(Trim("\ta\t"), "\ta\t");
    EXPECT_EQ(Trim(QString::fromUtf8("\u3000a\u3000")), QString::fromUtf8("\u3000a\u3000"));
    EXPECT_EQ(Trim("   "), "");
}

TEST(Text, CharacterCodes) {
    EXPECT_EQ(AscW("A"), 65);
    EXPECT_EQ(AscW("中"), static_cast<int16_t>(0x4E2D));
    // 0x9000 is 36864, which as a signed 16-bit value is 36864 - 65536 = -28672. ChrW takes the
    // negative form back to the same character.
    EXPECT_EQ(AscW(QString(QChar(0x9000))), -28672);  // signed 16 bits
    EXPECT_EQ(ChrW(-28672), QString(QChar(0x9000)));
    EXPECT_EQ(Asc("A"), 65);
    EXPECT_EQ(Asc("中"), -10544);  // 0xD6D0 in code page 936
    EXPECT_EQ(Chr(-10544), "中");
    EXPECT_EQ(Chr(65), "A");
    EXPECT_RT_ERROR(Asc(""), err::InvalidProcedureCall);
    EXPECT_RT_ERROR(ChrW(70000), err::InvalidProcedureCall);
}

// The length is one byte per single-byte character and two per double-byte one. For example,
// "工资（月）" is five double-byte characters, giving 10.
TEST(Cp936, ByteLengthsOfMixedText) {
    struct Case {
        const char* text;
        int bytes;
    } cases[] = {
        {"", 0},
        {"abc", 3},
        {"净资产", 6},
        {"0000000000000.00", 16},
        {"Lumarin理财", 11},
        {"工资（月）", 10},      // full-width brackets are two bytes
        {"ＡＢ", 4},             // full-width letters too
        {"\u00B7", 2},           // middle dot: two bytes in code page 936
        {"\u00E9", 2},           // é of pinyin
        {"\u20AC", 1},           // the euro sign is the single byte 0x80
        {"\u3000", 2},           // ideographic space
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LenB936(QString::fromUtf8(c.text)), c.bytes) << c.text;
        EXPECT_TRUE(isCp936Text(QString::fromUtf8(c.text)));
    }
}

// Each query reports a character with no code page 936 form in its own way: tryLenB936 and toCp936
// give nullopt, isCp936Text gives false, and LenB936 throws.
TEST(Cp936, CharactersOutsideTheCodePageAreRefused) {
    for (const char* text : {"a\U0001F600", "\U00020000", "\u0E01", "名字\u00A0"}) {
        const QString s = QString::fromUtf8(text);
        EXPECT_EQ(tryLenB936(s), std::nullopt) << text;
        EXPECT_FALSE(isCp936Text(s));
        EXPECT_EQ(toCp936(s), std::nullopt);
        EXPECT_RT_ERROR(LenB936(s), err::InvalidProcedureCall);
    }
    // A refused text leaves nothing behind: the next one is measured as usual.
    EXPECT_EQ(LenB936("中文ab"), 6);
}

// Only A to Z fold to lower case; full-width letters keep their own code page bytes.
TEST(Cp936, NameOrderFoldsAsciiCaseAndFollowsTheCodePage) {
    EXPECT_EQ(StrComp936(u"ABC", u"abc"), 0);
    EXPECT_EQ(StrComp936(u"abc", u"ABD"), -1);
    EXPECT_EQ(StrComp936(u"a", u"ab"), -1);
    EXPECT_EQ(StrComp936(u"Z", u"中"), -1);       // ASCII before Chinese
    EXPECT_EQ(StrComp936(u"阿", u"八"), -1);      // code page order is pinyin order here
    EXPECT_EQ(StrComp936(u"中", u"人"), 1);
    EXPECT_NE(StrComp936(u"Ａ", u"ａ"), 0);       // only ASCII letters fold
    EXPECT_EQ(StrComp936(u"", u""), 0);

    QStringList names = {"中国", "abd", "八", "Abc", "阿", "ABC2"};
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return StrComp936(a, b) < 0; });
    EXPECT_EQ(names, QStringList({"Abc", "ABC2", "abd", "阿", "八", "中国"}));

    // Characters outside the code page still have a place in the order.
    const QString emoji = QString::fromUtf8("\U0001F600");
    EXPECT_EQ(StrComp936(emoji, emoji), 0);
    EXPECT_EQ(StrComp936(emoji, u"a"), 1);
    EXPECT_EQ(StrComp936(u"a", emoji), -1);
}

TEST(Cp936, NameOrderIsTheOrderOfTheFoldedCodePageBytes) {
    const QStringList samples = {"", "a", "A", "ab", "aB", "b", "z", "Z1", "~", "中", "中国", "中a", "人", "阿",
                                 "八", "\u20AC", "\u00B7", "ＡＢ", "ａｂ", "（", "工资", "工资A", "工资a", "1", "10", "9"};
    // The lambda dereferences toCp936 without a check, so every sample must be in the code page.
    const auto folded = [](const QString& s) {
        QString f = s;
        for (QChar& c : f)
            if (c >= u'A' && c <= u'Z')
                c = c.toLower();
        return *toCp936(f);
    };
    for (const QString& a : samples)
        for (const QString& b : samples) {
            // compare may return any negative or positive int, so its sign is reduced to -1, 0 or
            // 1 before matching StrComp936.
            const int bytes = QByteArrayView(folded(a)).compare(QByteArrayView(folded(b)));
            EXPECT_EQ(StrComp936(a, b), bytes < 0 ? -1 : (bytes > 0 ? 1 : 0)) << a.toStdString() << " vs " << b.toStdString();
        }
}
