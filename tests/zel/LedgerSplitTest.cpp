// Split parts: attached to their parent, following its date, number, payee, account, flags and
// void state, re-tested when edited, and removed with their balance rows when the parent stops
// being split.
#include "tests/zel/LedgerSupport.h"

using namespace ledgertest;

namespace {
// A Null parent is a value actually passed, unlike the missing parent that Args holds by default,
// so the refusal table below can test both cases.
const rt::Variant null = rt::Variant::null();
}

// The part is written with its own date, number, payee and flag, yet the row stored shows the
// parent's (2002-03-01, "101", payee 1, flag 1); only its category, total and comment stay its
// own.
TEST_F(LedgerTest, NewPartTakesItsParentsDateNumberPayeeAndFlag)
{
    const int32_t p = splitParent();
    const int32_t part = write({.type = zelTTIncrease, .account = kSavings, .recordType = zelTRTSplit,
                                .date = day(2009, 9, 9), .text = "999", .payee = kPayee2, .category = kFood, .flag = 2, .total = 30, .comment = "部分", .parent = p});
    // fields turns the row into "name=value" texts so that a single comparison checks all seven
    // columns; text() renders the date as its serial number, so the expected date goes through
    // text() as well.
    EXPECT_EQ(fields(part, {"TransactionDate", "TransactionNumber", "PayeeNumber", "TransactionFlagType", "CategoryNumber", "Total", "Comment"}),
              QStringList({"TransactionDate=" + text(day(2002, 3, 1)), "TransactionNumber=101", "PayeeNumber=1",
                           "TransactionFlagType=1", "CategoryNumber=100", "Total=30", "Comment=部分"}));
    // Writing one part adds exactly one link row, and that row maps the part's number to its
    // parent's.
    EXPECT_EQ(count("SplitTransactionInfo"), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT TransactionRecordNumber FROM SplitTransactionInfo WHERE SplitTransactionRecordNumber=%1").arg(part)).toLong(), p);
    // A part advances no check number, and a part of type 10 or 11 calls no balance operation.
    EXPECT_TRUE(value("SELECT NextCheckNumber FROM Account WHERE AccountNumber= 1").toString() == "102");
    // The recorded calls are cleared so the next write is checked alone; an empty list afterwards
    // shows the decrease part reached neither UpdatePrice nor CalcBalance.
    zel.calls.clear();
    // "5000" looks like a check number, and NextCheckNumber staying at "102" (as the parent "101"
    // left it) shows that a part's number is not counted.
    write({.type = zelTTDecrease, .account = kSavings, .recordType = zelTRTSplit, .text = "5000", .parent = p});
    EXPECT_TRUE(zel.calls.isEmpty());
    EXPECT_EQ(value("SELECT NextCheckNumber FROM Account WHERE AccountNumber= 1").toString(), "102");
}

TEST_F(LedgerTest, PartsThatDoNotFitTheirParentAreRefused)
{
    const int32_t p = splitParent();
    const int32_t voidParent = splitParent(kSavings, zelTRTVoid);
    const int32_t plain = write({.type = zelTTDecrease, .account = kSavings, .category = kFood});
    const int32_t noCategory = write({.type = zelTTDecrease, .account = kSavings});
    const int32_t transfer = write({.type = zelTTTransfer, .account = kSavings, .other = kCash});
    const int32_t investParent = write({.type = zelTTDecrease, .account = kInvest, .item = kItem, .category = split,
                                        .quantity = 1});
    const int32_t part = write({.type = zelTTIncrease, .account = kSavings, .recordType = zelTRTSplit, .parent = p});
    const int32_t temp = write({.type = zelTTIncrease, .account = kSavings, .recordType = zelTRTTempSplit});
    // One past the highest record number: the new part being refused would get this number, so
    // passing it as the parent makes the part name itself, and next + 5 names no row at all.
    const int32_t next = value("SELECT MAX(TransactionRecordNumber) FROM TransactionRecord").toLong() + 1;
    struct Case { const char* what; Args args; long error; };
    const Args inc{.type = zelTTIncrease, .account = kSavings, .recordType = zelTRTSplit};
    // Builds a part's arguments: the savings increase `inc` unless `a` is given (it is treated as
    // given when its type is no longer zelTTNone), then the record type and parent are set;
    // under(p) is thus an ordinary increase part of p.
    auto under = [&](rt::Variant parent, int recordType = zelTRTSplit, Args a = {}) {
        Args r = a.type == zelTTNone ? inc : a;
        r.recordType = recordType;
        r.parent = parent;
        return r;
    };
    const Case cases[] = {
        {"parent as text", under("zwölf"), zelENInvalidPara},
        {"Null parent", under(null), zelENInvalidPara},
        {"no such parent", under(next + 5), zelENInvalidPara},
        {"part of type 5 under a common parent", under(p, zelTRTVoidSplit), zelENInvalidPara},
        {"part of type 4 under a void parent", under(voidParent, zelTRTSplit), zelENInvalidPara},
        {"parent that is a part", under(part), zelENInvalidPara},
        {"parent that is a temporary row", under(temp), zelENInvalidPara},
        {"its own number as parent", under(next), zelENInvalidPara},
        {"parent is a transfer", under(transfer), zelENInvalidPara},
        {"parent without category", under(noCategory), zelENInvalidPara},
        {"parent with an ordinary category", under(plain), zelENInvalidPara},
        {"increase part in another account", under(p, zelTRTSplit, {.type = zelTTIncrease, .account = kCash}), zelENInvalidPara},
        {"parent in an investment account", under(investParent, zelTRTSplit, {.type = zelTTIncrease, .account = kInvest,
                                                                              .item = kItem}), zelENInvalidPara},
        // A sell part would be detached again by the rule that keeps parts attached.
        {"sell part paid into the parent's account", under(p, zelTRTSplit, {.type = zelTTSell, .account = kInvest,
                                                                            .item = kItem, .other = kSavings}), zelENInvalidPara},
    };
    // The snapshot covers the transaction, link, calendar, check, balance and account tables, so a
    // refused call that wrote anything, even a new NextCheckNumber, shows up as a difference.
    const QString before = snapshot();
    for (const Case& c : cases) {
        // errorOf gives the number of the raised rt::Error, or 0 when the write succeeded, so a
        // case that is wrongly accepted fails here with 0.
        EXPECT_EQ(errorOf(c.args), c.error) << c.what;
        EXPECT_EQ(snapshot(), before) << c.what;
    }
    // The parent number may be given as text; a check can be a parent, a buy paid from it a part.
    const int32_t check = splitParent(kSavings, zelTRTCommon, zelTTCheck);
    // A parent number given as decimal text is accepted, while the non-numeric text "zwölf" was
    // refused above.
    EXPECT_GT(write(under(QString::number(check))), 0);
    EXPECT_GT(write(under(check, zelTRTSplit, {.type = zelTTBuy, .account = kInvest, .item = kItem, .other = kSavings,
                                               .quantity = 1})), 0);
}

TEST_F(LedgerTest, PartFlagsHoldTheParentsFlagOnTheParentsAccount)
{
    // Every part below takes the parent's flag 1 into account through the parent's account,
    // savings.
    const int32_t p = splitParent();  // flag 1 on savings
    const int32_t out = write({.type = zelTTTransfer, .account = kSavings, .recordType = zelTRTSplit, .other = kCash,
                               .flag = 32, .parent = p});
    const int32_t in = write({.type = zelTTTransfer, .account = kCash, .recordType = zelTRTSplit, .other = kSavings,
                              .flag = 2, .parent = p});
    const int32_t buy = write({.type = zelTTBuy, .account = kInvest, .item = kItem, .recordType = zelTRTSplit,
                               .other = kSavings, .flag = 2, .quantity = 5, .price = 2, .parent = p});
    // The transfer out of savings keeps its own 32 and gains the parent's 1, giving 33.
    EXPECT_EQ(field(out, "TransactionFlagType").toLong(), 33);
    EXPECT_EQ(field(in, "TransactionFlagType").toLong(), 18);
    // Masking with 127 leaves out bit 128, which the next step sets on the buy alone.
    EXPECT_EQ(field(buy, "TransactionFlagType").toLong() & 127, 18);

    // Reconciling the parent reaches every part in the parent's place; the price mark stays the part's own.
    sql("UPDATE TransactionRecord SET TransactionFlagType=TransactionFlagType+ 128 WHERE TransactionRecordNumber=?", {buy});
    // Giving the parent flag 2 rewrites the out and in parts to the same value 34, and the buy to
    // 128 + 34, because its bit 128 is kept.
    write({.mode = zelMTRTEdit, .number = p, .flag = 2});
    EXPECT_EQ(field(out, "TransactionFlagType").toLong(), 34);
    EXPECT_EQ(field(in, "TransactionFlagType").toLong(), 34);
    EXPECT_EQ(field(buy, "TransactionFlagType").toLong(), 128 + 34);
}

TEST_F(LedgerTest, PartsFollowTheirParentToAnotherAccount)
{
    const int32_t p = splitParent();  // savings (A); checking is B, cash is C
    // Every part shares parent p, category kFood and total 1; writeWith changes only type,
    // account, other account and item, so the six rows differ only in how savings appears in them.
    const Args part{.recordType = zelTRTSplit, .category = kFood, .total = 1, .parent = p};
    const int32_t inc = writeWith(part, zelTTIncrease, kSavings, rt::Variant::missing());
    const int32_t aToC = writeWith(part, zelTTTransfer, kSavings, kCash);
    const int32_t aToB = writeWith(part, zelTTTransfer, kSavings, kChecking);
    const int32_t cToA = writeWith(part, zelTTTransfer, kCash, kSavings);
    const int32_t bToA = writeWith(part, zelTTTransfer, kChecking, kSavings);
    const int32_t buy = writeWith(part, zelTTBuy, kInvest, kSavings, kItem);

    // The parent moves from savings to checking and gets a new date, number and payee, and each
    // part has to follow it.
    write({.mode = zelMTRTEdit, .number = p, .account = kChecking, .date = day(2003, 4, 5), .text = "202", .payee = kPayee2});
    // The increase simply moves to checking and keeps its category.
    EXPECT_EQ(accounts(inc), "10 8 Null 100");
    // The transfer from savings to cash now leaves checking, and it has no category stored.
    EXPECT_EQ(accounts(aToC), "12 8 2 Null");
    // The transfer from savings into checking would join checking to itself, so it keeps account 8
    // with no other account, under another type.
    EXPECT_EQ(accounts(aToB), "11 8 Null Null");
    // The transfer from cash into savings now goes into checking.
    EXPECT_EQ(accounts(cToA), "12 2 8 Null");
    // The transfer from checking into savings becomes a one-sided row in checking, with the same
    // type as the increase.
    EXPECT_EQ(accounts(bToA), "10 8 Null Null");
    // The buy stays in the investment account; only the account it is paid from moves to checking.
    EXPECT_EQ(accounts(buy), "2 6 8 100");
    // Seven rows carry the new date, number and payee: the parent and each of its six parts.
    EXPECT_EQ(count("TransactionRecord WHERE TransactionDate=#4/5/2003# AND TransactionNumber='202' AND PayeeNumber= 2"), 7);
}

TEST_F(LedgerTest, VoidingParentOrPartVoidsTheWholeSplit)
{
    const int32_t p = splitParent();
    const int32_t a = write({.type = zelTTIncrease, .account = kSavings, .recordType = zelTRTSplit, .parent = p});
    const int32_t b = write({.type = zelTTTransfer, .account = kSavings, .recordType = zelTRTSplit, .other = kCash, .parent = p});
    // The record types of the parent, a and b, joined by blanks, so a single string compares the
    // state of the whole split.
    auto types = [&] { return QStringList{text(field(p, "TransactionRecordType")), text(field(a, "TransactionRecordType")), text(field(b, "TransactionRecordType"))}.join(' '); };
    // Voiding the parent turns both parts into void parts.
    write({.mode = zelMTRTEdit, .number = p, .recordType = zelTRTVoid});
    EXPECT_EQ(types(), "1 5 5");
    write({.mode = zelMTRTEdit, .number = p, .recordType = zelTRTCommon});
    EXPECT_EQ(types(), "0 4 4");
    // Voiding one part voids the parent and the other part; restoring the other part then restores
    // all three.
    write({.mode = zelMTRTEdit, .number = a, .recordType = zelTRTVoidSplit});
    EXPECT_EQ(types(), "1 5 5");
    write({.mode = zelMTRTEdit, .number = b, .recordType = zelTRTSplit});
    EXPECT_EQ(types(), "0 4 4");
}

TEST_F(LedgerTest, EditedPartsPassOnOrAreDetached)
{
    const int32_t p = splitParent();
    const int32_t inc = write({.type = zelTTIncrease, .account = kSavings, .recordType = zelTRTSplit, .parent = p});
    const int32_t dec = write({.type = zelTTDecrease, .account = kSavings, .recordType = zelTRTSplit, .parent = p});
    const int32_t out = write({.type = zelTTTransfer, .account = kSavings, .recordType = zelTRTSplit, .other = kCash,
                               .parent = p});
    // An increase part's own date stays its own.
    write({.mode = zelMTRTEdit, .number = inc, .date = day(2004, 1, 1)});
    // Only the edited increase part carries the new date.
    EXPECT_EQ(count("TransactionRecord WHERE TransactionDate=#1/1/2004#"), 1);
    // A transfer part's date reaches the parent and every part.
    write({.mode = zelMTRTEdit, .number = out, .date = day(2005, 1, 1), .text = "77"});
    // The parent and its three parts make four rows.
    EXPECT_EQ(count("TransactionRecord WHERE TransactionDate=#1/1/2005# AND TransactionNumber='77'"), 4);
    // A part moved out of the parent's account becomes a transaction of its own.
    write({.mode = zelMTRTEdit, .number = dec, .account = kCash});
    // The moved decrease part is stored as a common row and its link is dropped, so two of the
    // three links remain.
    EXPECT_EQ(field(dec, "TransactionRecordType").toLong(), zelTRTCommon);
    EXPECT_EQ(count("SplitTransactionInfo"), 2);
    // A part whose link is missing is stored as a transaction of its own.
    sql("DELETE FROM SplitTransactionInfo WHERE SplitTransactionRecordNumber=?", {inc});
    // Editing only the total is enough to make the call look for the link it no longer has.
    write({.mode = zelMTRTEdit, .number = inc, .total = 3});
    EXPECT_EQ(field(inc, "TransactionRecordType").toLong(), zelTRTCommon);
}

// A parent that stops being split loses its parts, their links and their running balances; no row
// marked for removal stays behind.
TEST_F(LedgerTest, ParentThatStopsBeingSplitDropsItsParts)
{
    const int32_t p = splitParent();
    const int32_t a = write({.type = zelTTTransfer, .account = kSavings, .recordType = zelTRTSplit, .other = kCash, .parent = p});
    const int32_t b = write({.type = zelTTIncrease, .account = kSavings, .recordType = zelTRTSplit, .parent = p});
    // A balance row and a current-record pointer for cash are put on the transfer part by hand, so
    // the test can see them removed along with it.
    sql("INSERT INTO BalanceInfo (TransactionRecordNumber,AccountNumber,Balance) VALUES (?, 2, 5)", {a});
    sql("UPDATE Account SET CurrTransactionRecordNumber=? WHERE AccountNumber= 2", {a});
    // Giving the parent an ordinary category ends its split state.
    write({.mode = zelMTRTEdit, .number = p, .category = kFood});  // keeps nothing of the split
    EXPECT_EQ(count("SplitTransactionInfo"), 0);
    EXPECT_EQ(count("BalanceInfo"), 0);
    EXPECT_EQ(count("TransactionRecord WHERE TransactionRecordType= 128"), 0);
    // value() returns Null when the query finds no row, so a Null TransactionType shows the part
    // itself is gone.
    EXPECT_TRUE(field(a, "TransactionType").isNull());
    EXPECT_TRUE(field(b, "TransactionType").isNull());
    // Cash's current-record pointer, which named the removed part, is cleared rather than left
    // pointing at it.
    EXPECT_TRUE(value("SELECT CurrTransactionRecordNumber FROM Account WHERE AccountNumber= 2").isNull());
    // The parent keeps the new category it was edited to.
    EXPECT_EQ(field(p, "CategoryNumber").toLong(), kFood);
}
