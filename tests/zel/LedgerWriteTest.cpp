// Writing single transactions: the modes, the row a New stores, the field rules of every
// transaction type, the refusals in their order, and the rollback that leaves the file unchanged.
#include "tests/zel/LedgerSupport.h"

using namespace ledgertest;

namespace {
// A shared explicit Null. An Args member that is left out is not passed at all, but `null` passes
// a Null value, and the two get different answers: with no account the result is zelENWantingPara,
// with a Null account it is zelENInvalidPara.
const rt::Variant null = rt::Variant::null();
}

TEST_F(LedgerTest, ModesOutsideTheSixAndMissingObjectsAreRefused)
{
    // zelMTRTIfCanModify is refused the same way as the bare value 3, so it is not one of the
    // modes this method accepts.
    EXPECT_EQ(errorOf({.mode = zelMTRTIfCanModify, .type = zelTTIncrease, .account = kSavings}), zelENInvalidPara);
    EXPECT_EQ(errorOf({.mode = 3, .type = zelTTIncrease, .account = kSavings}), zelENInvalidPara);
    rt::Variant n;
    dao::RecordsetPtr none;
    // The method is called directly so that a missing recordset, and then a missing database, can
    // be passed. Each missing object is refused with zelENInvalidPara.
    EXPECT_EQ(errorOf([&] { zel.ModifyTransactionRecordTableRecord(zelMTRTNew, db, none, n, zelTTIncrease, kSavings); }), zelENInvalidPara);
    EXPECT_EQ(errorOf([&] { zel.ModifyTransactionRecordTableRecord(zelMTRTNew, nullptr, rec, n, zelTTIncrease, kSavings); }), zelENInvalidPara);
    // None of the refused calls inserted a row.
    EXPECT_EQ(count("TransactionRecord"), 0);
}

TEST_F(LedgerTest, CheckOnlyModesAnswerWithoutWriting)
{
    // An IfCanNew given no type and no account still answers True. The check-only New therefore
    // does not apply the argument rules that a real New enforces in the refused-New table.
    EXPECT_TRUE(call({.mode = zelMTRTIfCanNew}));
    EXPECT_EQ(count("TransactionRecord"), 0);
    // The check leaves the shared recordset out of edit mode, so nothing is pending on it.
    EXPECT_EQ(rec->EditMode(), dao::dbEditNone);

    // A stored row that an Edit would refuse still answers True to both questions.
    sql("INSERT INTO TransactionRecord (TransactionType,AccountNumber,TransactionRecordType,TransactionDate,TransactionNumber,"
        "TransactionFlagType,Quantity,Price,Total) VALUES (2, 1, 128,#1/1/2002#,'', 0, 0, 0, 0)");
    // The row just inserted has the highest number. Its TransactionRecordType is 128, the value
    // the refused-New table passes as zelTRTDelete.
    const int32_t broken = value("SELECT MAX(TransactionRecordNumber) FROM TransactionRecord").toLong();
    const QString before = snapshot();
    for (int mode : {zelMTRTIfCanEdit, zelMTRTIfCanDel}) {
        // With no number the answer is zelENWantingPara. A number one past the largest stored row
        // and a non-numeric text are both zelENInvalidPara.
        EXPECT_EQ(errorOf({.mode = mode}), zelENWantingPara);
        EXPECT_EQ(errorOf({.mode = mode, .number = broken + 1}), zelENInvalidPara);
        EXPECT_EQ(errorOf({.mode = mode, .number = "x"}), zelENInvalidPara);
        // With zelTTAny as the type, both check-only modes answer True for the broken row,
        // although the real Edit below refuses it.
        EXPECT_TRUE(call({.mode = mode, .number = broken, .type = zelTTAny}));
    }
    // A real Edit of the same row checks the stored record and fails with zelENFatalErr. The
    // snapshot shows it wrote nothing.
    EXPECT_EQ(errorOf({.mode = zelMTRTEdit, .number = broken}), zelENFatalErr);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(LedgerTest, NewRowHoldsItsDefaultsAndGivesItsNumberBack)
{
    // write returns the new row's TransactionRecordNumber, which is positive.
    const int32_t t = write({.type = zelTTIncrease, .account = kSavings});
    EXPECT_GT(t, 0);
    // Fields that were not given take these values: the date 9999-12-31 stored as its serial, an
    // empty TransactionNumber, zero flag, quantity, price and total, and Null for payee, category
    // and comment.
    EXPECT_EQ(fields(t, {"TransactionType", "AccountNumber", "TransactionRecordType", "TransactionDate", "TransactionNumber",
                         "TransactionFlagType", "Quantity", "Price", "Total", "PayeeNumber", "CategoryNumber", "Comment"}),
              QStringList({"TransactionType=10", "AccountNumber=1", "TransactionRecordType=0",
                           "TransactionDate=" + QString::number(day(9999, 12, 31).serial, 'g', 12), "TransactionNumber=",
                           "TransactionFlagType=0", "Quantity=0", "Price=0", "Total=0", "PayeeNumber=Null",
                           "CategoryNumber=Null", "Comment=Null"}));
    // Without a number argument the new row is the recordset's current row.
    EXPECT_TRUE(call({.type = zelTTDecrease, .account = kSavings, .total = 3}));
    // Total is read straight from `rec` with no number passed, which shows the new row is its
    // current record. EditMode dbEditNone shows the update was completed.
    EXPECT_EQ(rec->Fields("Total").toCurrency(), rt::Currency::fromDouble(3));
    EXPECT_EQ(rec->EditMode(), dao::dbEditNone);
}

// Each refused New in the order the arguments are tested, and the file unchanged after it.
TEST_F(LedgerTest, RefusedNewLeavesNothingBehind)
{
    sql("UPDATE Account SET NextCheckNumber='5' WHERE AccountNumber= 1");
    // The cases are listed in the order the method tests its arguments. Each case has only one bad
    // argument, so its expected error belongs to that argument.
    struct Case { const char* what; Args args; long error; };
    // "unknown payee" is refused by the database engine with RelatedRecordRequired, not by a
    // library check, yet the file must still be unchanged. The text limits pair up: eight digits
    // or four Chinese characters fit, while nine digits or five characters give zelENDataIsTooBig.
    const Case cases[] = {
        {"no type", {.account = kSavings}, zelENInvalidPara},
        {"no account", {.type = zelTTIncrease}, zelENWantingPara},
        {"Null account", {.type = zelTTIncrease, .account = null}, zelENInvalidPara},
        {"part without parent", {.type = zelTTIncrease, .account = kSavings, .recordType = zelTRTSplit}, zelENInvalidPara},
        {"schedule without frequency", {.type = zelTTIncrease, .account = kSavings,
                                        .recordType = zelTRTPaymentCalendar}, zelENInvalidPara},
        {"type 0", {.type = zelTTAny, .account = kSavings}, zelENInvalidPara},
        {"type 17", {.type = 17, .account = kSavings}, zelENInvalidPara},
        {"unknown account", {.type = zelTTIncrease, .account = 99}, zelENInvalidPara},
        {"account as text", {.type = zelTTIncrease, .account = "one"}, zelENInvalidPara},
        {"buy on savings", {.type = zelTTBuy, .account = kSavings, .item = kItem}, zelENInvalidPara},
        {"buy without item", {.type = zelTTBuy, .account = kInvest}, zelENInvalidPara},
        {"investment increase without item", {.type = zelTTIncrease, .account = kInvest}, zelENInvalidPara},
        {"record type 128", {.type = zelTTIncrease, .account = kSavings, .recordType = zelTRTDelete}, zelENInvalidPara},
        {"record type 3", {.type = zelTTIncrease, .account = kSavings, .recordType = 3}, zelENInvalidPara},
        {"date as text", {.type = zelTTIncrease, .account = kSavings, .date = "someday"}, zelENInvalidPara},
        {"Null date", {.type = zelTTIncrease, .account = kSavings, .date = null}, zelENInvalidPara},
        {"Null number", {.type = zelTTIncrease, .account = kSavings, .text = null}, zelENInvalidPara},
        {"nine digits", {.type = zelTTIncrease, .account = kSavings, .text = "123456789"}, zelENDataIsTooBig},
        {"five Chinese characters", {.type = zelTTIncrease, .account = kSavings, .text = "一二三四五"}, zelENDataIsTooBig},
        {"transfer without other", {.type = zelTTTransfer, .account = kSavings}, zelENInvalidPara},
        {"liability to creditor rights", {.type = zelTTTransfer, .account = kLiability,
                                          .other = kCreditor}, zelENLiaOrCRAccountCannotTransferToLiaOrCRAccount},
        {"transfer to itself", {.type = zelTTTransfer, .account = kSavings, .other = kSavings}, zelENInvalidPara},
        {"transfer to an investment account", {.type = zelTTTransferTo, .account = kSavings, .other = kInvest}, zelENInvalidPara},
        {"item transfer to a fund account", {.type = zelTTTransfer, .account = kInvest, .item = kItem,
                                             .other = kSavings}, zelENInvalidPara},
        {"buy paid from an investment account", {.type = zelTTBuy, .account = kInvest, .item = kItem,
                                                 .other = kInvest2}, zelENInvalidPara},
        {"sell paid into itself", {.type = zelTTSell, .account = kInvest, .item = kItem, .other = kInvest}, zelENInvalidPara},
        {"flag 3", {.type = zelTTIncrease, .account = kSavings, .flag = 3}, zelENInvalidPara},
        {"flag 48 with other", {.type = zelTTTransfer, .account = kSavings, .other = kCash, .flag = 48}, zelENInvalidPara},
        {"quantity as text", {.type = zelTTIncrease, .account = kSavings, .quantity = "many"}, zelENInvalidPara},
        {"Null total", {.type = zelTTIncrease, .account = kSavings, .total = null}, zelENInvalidPara},
        {"share split of 0.4", {.type = zelTTSplitShares, .item = kItem, .quantity = 0.4, .price = 2}, zelENInvalidPara},
        {"share split of 40000", {.type = zelTTSplitShares, .item = kItem, .quantity = 1, .price = 40000}, zelENInvalidPara},
        {"unknown payee", {.type = zelTTIncrease, .account = kSavings, .payee = 77}, dao::err::RelatedRecordRequired},
        {"fund transaction without register order", {.type = zelTTIncrease, .account = kSavings, .text = "7",
                                                     .order = zelFTVOTNone}, zelENInvalidPara},
    };
    // There is one snapshot for the whole table. Each refusal must match it, so no refused case
    // may leave a row, a pending edit or any other change behind.
    const QString before = snapshot();
    for (const Case& c : cases) {
        EXPECT_EQ(errorOf(c.args), c.error) << c.what;
        EXPECT_EQ(rec->EditMode(), dao::dbEditNone) << c.what;
        EXPECT_EQ(snapshot(), before) << c.what;
    }
    // Eight digits and four Chinese characters fit.
    EXPECT_EQ(field(write({.type = zelTTIncrease, .account = kSavings,
                           .text = "12345678"}), "TransactionNumber").toString(), "12345678");
    EXPECT_EQ(field(write({.type = zelTTIncrease, .account = kSavings, .text = "一二三四"}), "TransactionNumber").toString(), "一二三四");
}

// The row each transaction type stores from its arguments.
TEST_F(LedgerTest, EachTypeStoresTheRowItsRulesGive)
{
    // These columns are joined in this order to build each case's expected string. A Null field is
    // rendered as "Null".
    const QStringList columns{"TransactionType", "AccountNumber", "AccountItemNumber", "ToOrFundAccountNumber",
                              "CategoryNumber", "TransactionFlagType", "TransactionRecordType"};
    struct Case { const char* what; Args args; const char* expected; };
    // Several cases show arguments that are dropped. A category given to a transfer-from is not
    // kept. A fund-account item is not kept. A reinvested dividend loses its fund account, while a
    // plain dividend keeps its own. Flag 144 without an other account, and a scheduled row's flag
    // 1, are stored as 0. A share split stores no account and keeps neither its record type nor
    // its flag.
    const Case cases[] = {
        {"check", {.type = zelTTCheck, .account = kSavings}, "11 1 Null Null Null 0 0"},
        {"ATM", {.type = zelTTATM, .account = kCash}, "11 2 Null Null Null 0 0"},
        {"transfer from", {.type = zelTTTransferFrom, .account = kSavings, .other = kCash,
                           .category = kFood}, "12 1 Null 2 Null 0 0"},
        {"increase given an item", {.type = zelTTIncrease, .account = kCash, .item = kItem,
                                    .category = kFood}, "10 2 Null Null 100 0 0"},
        {"reinvest dividend given a fund account", {.type = zelTTReinvestDivident, .account = kInvest, .item = kItem,
                                                    .other = kSavings}, "5 6 1 Null Null 0 0"},
        {"dividend keeps its fund account", {.type = zelTTDivident, .account = kInvest,
                                             .other = kSavings}, "4 6 Null 1 Null 0 0"},
        {"buy", {.type = zelTTBuy, .account = kInvest, .item = kItem, .other = kSavings, .flag = 33}, "2 6 1 1 Null 33 0"},
        {"item transfer", {.type = zelTTTransfer, .account = kInvest, .item = kItem, .other = kInvest2}, "12 6 1 7 Null 0 0"},
        {"flag 144 without other", {.type = zelTTIncrease, .account = kSavings, .flag = 144}, "10 1 Null Null Null 0 0"},
        {"flag 33 with other", {.type = zelTTTransfer, .account = kCard, .other = kLiability,
                                .flag = 33}, "12 3 Null 4 Null 33 0"},
        {"scheduled flag", {.type = zelTTIncrease, .account = kSavings, .recordType = zelTRTPaymentCalendar, .flag = 1,
                            .frequency = zelFTOnlyOnce}, "10 1 Null Null Null 0 2"},
        {"share split given an account", {.type = zelTTSplitShares, .account = kInvest, .item = kItem,
                                          .recordType = zelTRTVoid, .flag = 1, .quantity = 2.5, .price = 3.5}, "1 Null 1 Null Null 0 0"},
        {"void", {.type = zelTTDecrease, .account = kSavings, .recordType = zelTRTVoid}, "11 1 Null Null Null 0 1"},
    };
    for (const Case& c : cases) {
        const int32_t t = write(c.args);
        QStringList got;
        for (const QString& name : columns)
            got << text(field(t, name.toLatin1().constData()));
        EXPECT_EQ(got.join(' '), QString::fromUtf8(c.expected)) << c.what;
    }
    // Share counts are whole numbers, halves to the even neighbour.
    const int32_t s = value("SELECT MAX(TransactionRecordNumber) FROM TransactionRecord WHERE TransactionType= 1").toLong();
    // The quantity 2.5 is stored as 2 and the price 3.5 as 4. Each is rounded to the nearest whole
    // number, with a half going to the even neighbour.
    EXPECT_EQ(fields(s, {"Quantity", "Price"}), QStringList({"Quantity=2", "Price=4"}));
}

TEST_F(LedgerTest, SplitParentAndPartLoseWhatTheyMayNotCarry)
{
    // The split parent is given a subcategory and two classifications. All of them are cleared on
    // the stored parent, which keeps only its category.
    const int32_t p = write({.type = zelTTDecrease, .account = kSavings, .category = split, .subCategory = kFoodSub,
                             .class1 = kClassItem, .class1Sub = kClassSub, .class2 = kClassItem});
    EXPECT_EQ(fields(p, {"CategoryNumber", "SubCategoryNumber", "Classification1ItemNumber", "Classification1SubItemNumber",
                         "Classification2ItemNumber"}),
              QStringList({"CategoryNumber=" + QString::number(split), "SubCategoryNumber=Null", "Classification1ItemNumber=Null",
                           "Classification1SubItemNumber=Null", "Classification2ItemNumber=Null"}));
    // A split part carrying the split category as its own has that category cleared to Null.
    const int32_t part = write({.type = zelTTDecrease, .account = kSavings, .recordType = zelTRTSplit, .category = split,
                                .parent = p});
    EXPECT_TRUE(field(part, "CategoryNumber").isNull());
    // A sub-item without its item is cleared; the total is stored as given, whatever quantity and price say.
    const int32_t t = write({.type = zelTTIncrease, .account = kInvest, .item = kItem, .class1Sub = kClassSub,
                             .quantity = 3, .price = 7, .total = 1.2345});
    EXPECT_TRUE(field(t, "Classification1SubItemNumber").isNull());
    // The stored total is 1.2345 (raw currency 12345) exactly as given, not quantity × price = 21.
    EXPECT_EQ(field(t, "Total").toCurrency(), rt::Currency::fromRaw(12345));
}

TEST_F(LedgerTest, DatesAreStoredAsDays)
{
    // The day's serial plus 0.5 is noon on 2002-05-07.
    const rt::Date noon(day(2002, 5, 7).serial + 0.5);
    const int32_t t = write({.type = zelTTIncrease, .account = kSavings, .date = noon});
    // The time of day is dropped, so the stored value equals midnight of that day.
    EXPECT_EQ(field(t, "TransactionDate").toDate(), day(2002, 5, 7));
    // The SQL comparison with the bare date matches. This shows the file itself holds the day with
    // no time part, not just the value as it is read back.
    EXPECT_EQ(count("TransactionRecord WHERE TransactionDate=#5/7/2002#"), 1);
}

// An Edit keeps what is absent, clears what is Null and sets what is given.
TEST_F(LedgerTest, EditTellsAbsentNullAndValueApart)
{
    // The date, number, category, subcategory and comment here are not passed by the Edit below,
    // so each of them must survive it.
    const int32_t t = write({.type = zelTTDecrease, .account = kSavings, .date = day(2002, 1, 2), .text = "A1",
                             .payee = kPayee, .category = kFood, .subCategory = kFoodSub, .total = 9, .comment = "午饭"});
    // Only payee (explicit Null) and total are passed. The rest of the row keeps its stored
    // values.
    write({.mode = zelMTRTEdit, .number = t, .payee = null, .total = 12});
    EXPECT_EQ(fields(t, {"TransactionType", "TransactionDate", "TransactionNumber", "PayeeNumber", "CategoryNumber",
                         "SubCategoryNumber", "Total", "Comment"}),
              QStringList({"TransactionType=11", "TransactionDate=" + QString::number(day(2002, 1, 2).serial, 'g', 12),
                           "TransactionNumber=A1", "PayeeNumber=Null", "CategoryNumber=100", "SubCategoryNumber=100",
                           "Total=12", "Comment=午饭"}));
    // Clearing the category clears the subcategory with it.
    write({.mode = zelMTRTEdit, .number = t, .category = null, .comment = null});
    EXPECT_EQ(fields(t, {"CategoryNumber", "SubCategoryNumber", "Comment"}),
              QStringList({"CategoryNumber=Null", "SubCategoryNumber=Null", "Comment=Null"}));
}

TEST_F(LedgerTest, EditRefusesChangesTheRulesForbid)
{
    const int32_t common = write({.type = zelTTDecrease, .account = kSavings});
    // A scheduled record needs a frequency. Without one, a New with zelTRTPaymentCalendar is
    // refused, as the refused-New table shows.
    const int32_t scheduled = write({.type = zelTTDecrease, .account = kSavings, .recordType = zelTRTPaymentCalendar,
                                     .frequency = zelFTDaily});
    const int32_t temp = write({.type = zelTTDecrease, .account = kSavings, .recordType = zelTRTTempSplit});
    const int32_t buy = write({.type = zelTTBuy, .account = kInvest, .item = kItem, .date = day(2002, 1, 1), .quantity = 1});
    const int32_t shares = write({.type = zelTTSplitShares, .item = kItem, .date = day(2002, 2, 1), .quantity = 1, .price = 2});
    struct Case { const char* what; Args args; long error; };
    // Each case changes one thing from a stored row. A scheduled row cannot become common. A
    // common row cannot become a part, even with a parent. A temporary part with no parent gives
    // zelENWantingPara. A share split's item and date are fixed. No type can change into or out of
    // a share split. A row cannot move between an investment account and a fund account.
    const Case cases[] = {
        {"scheduled to common", {.mode = zelMTRTEdit, .number = scheduled, .recordType = zelTRTCommon}, zelENInvalidPara},
        {"common to part", {.mode = zelMTRTEdit, .number = common, .recordType = zelTRTSplit,
                            .parent = common}, zelENInvalidPara},
        {"temporary to part without parent", {.mode = zelMTRTEdit, .number = temp, .recordType = zelTRTSplit}, zelENWantingPara},
        {"share split item", {.mode = zelMTRTEdit, .number = shares, .item = kItem2}, zelENInvalidPara},
        {"share split date", {.mode = zelMTRTEdit, .number = shares, .date = day(2002, 2, 2)}, zelENInvalidPara},
        {"buy into share split", {.mode = zelMTRTEdit, .number = buy, .type = zelTTSplitShares}, zelENInvalidPara},
        {"share split into buy", {.mode = zelMTRTEdit, .number = shares, .type = zelTTBuy}, zelENInvalidPara},
        {"investment to savings", {.mode = zelMTRTEdit, .number = buy, .type = zelTTIncrease,
                                   .account = kSavings}, zelENInvalidPara},
        {"savings to investment", {.mode = zelMTRTEdit, .number = common, .account = kInvest, .item = kItem}, zelENInvalidPara},
    };
    // A single snapshot covers every case, so each refused Edit must leave all five rows exactly
    // as they were.
    const QString before = snapshot();
    for (const Case& c : cases) {
        EXPECT_EQ(errorOf(c.args), c.error) << c.what;
        EXPECT_EQ(rec->EditMode(), dao::dbEditNone) << c.what;
        EXPECT_EQ(snapshot(), before) << c.what;
    }
    // These transitions are allowed. A common row can be voided and restored, and a temporary
    // split part can be saved and then made temporary again.
    write({.mode = zelMTRTEdit, .number = common, .recordType = zelTRTVoid});
    write({.mode = zelMTRTEdit, .number = common, .recordType = zelTRTCommon});
    write({.mode = zelMTRTEdit, .number = temp, .recordType = zelTRTSaveTempSplit});
    write({.mode = zelMTRTEdit, .number = temp, .recordType = zelTRTTempSplit});
    EXPECT_EQ(field(temp, "TransactionRecordType").toLong(), zelTRTTempSplit);
}

// Rows that break the ledger's rules are refused by an Edit before anything is written.
TEST_F(LedgerTest, EditOfAStoredRowThatBreaksTheRulesIsFatal)
{
    const char* rows[] = {
        "INSERT INTO TransactionRecord (TransactionType,AccountNumber,TransactionRecordType,TransactionDate,TransactionNumber,"
        "TransactionFlagType,Quantity,Price,Total) VALUES (12, 1, 0,#1/1/2002#,'', 0, 0, 0, 0)",  // transfer without other
        "INSERT INTO TransactionRecord (TransactionType,AccountNumber,TransactionRecordType,TransactionDate,TransactionNumber,"
        "TransactionFlagType,Quantity,Price,Total) VALUES (2, 1, 0,#1/1/2002#,'', 0, 0, 0, 0)",  // buy in a fund account
        "INSERT INTO TransactionRecord (TransactionType,AccountItemNumber,TransactionRecordType,TransactionDate,TransactionNumber,"
        "TransactionFlagType,Quantity,Price,Total) VALUES (1, 1, 0,#1/1/2002#,'', 0, 0, 2, 0)",  // share split of no shares
    };
    for (const char* row : rows) {
        // Each row is inserted with SQL rather than through the library, so it can break the rules
        // that a New would enforce.
        sql(row);
        const int32_t t = value("SELECT MAX(TransactionRecordNumber) FROM TransactionRecord").toLong();
        const QString before = snapshot();
        // The Edit only passes a total, but the stored row is checked as a whole and refused with
        // zelENFatalErr.
        EXPECT_EQ(errorOf({.mode = zelMTRTEdit, .number = t, .total = 1}), zelENFatalErr) << row;
        // The snapshot is taken after the insert, so it checks only that the refused Edit wrote
        // nothing.
        EXPECT_EQ(snapshot(), before);
    }
}

// A failure after the row was written takes back the row and everything written with it.
TEST_F(LedgerTest, FailureAfterTheWriteRollsEverythingBack)
{
    const QString before = snapshot();
    // Every call of this hook raises zelENFatalErr. The New must still leave the file equal to
    // `before`, so the row written before the failure is rolled back together with anything
    // written alongside it.
    zel.onCall = [](const QString&) { rt::raise(zelENFatalErr); };
    EXPECT_EQ(errorOf({.type = zelTTIncrease, .account = kSavings, .text = "55"}), zelENFatalErr);
    EXPECT_EQ(snapshot(), before);
    // After the rollback the recordset is not left in edit mode.
    EXPECT_EQ(rec->EditMode(), dao::dbEditNone);
    // The hook is cleared so that a row can be stored normally to edit and delete below.
    zel.onCall = nullptr;
    const int32_t t = write({.type = zelTTIncrease, .account = kSavings, .total = 1});
    zel.onCall = [](const QString&) { rt::raise(zelENFatalErr); };
    // `stored` includes the row just written. The failed Edit and Delete must both leave it as it
    // is.
    const QString stored = snapshot();
    EXPECT_EQ(errorOf({.mode = zelMTRTEdit, .number = t, .total = 2}), zelENFatalErr);
    EXPECT_EQ(errorOf({.mode = zelMTRTDel, .number = t}), zelENFatalErr);
    EXPECT_EQ(snapshot(), stored);
}
