// Where the transaction edit dialog's field rows stand: the two columns, the investment register's
// fixed transaction-type row, the comment's fall-back to the right column, and the frame's height.
#include "pelora/register/frmEditTransaction.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Rows are spaced 330 apart, the row height plus 15: the left column starts at 510, under the
// account row, and the right column starts at 180, so the Nth left row has top 510 + 330·(N−1).
constexpr double kRow = 315;  // one row; rows follow at 330

using R = EditFieldRow;
// One row a case expects to see: its top and whether it stands in the right column.
struct Expected {
    R row;
    double top;
    bool right;
};

struct LayoutCase {
    const char* name;
    EditFieldColumns columns;
    bool investment;
    bool accountShown;
    int classifications;
    // Used only to size the frame through EditFrameHeight; the frame height in turn decides
    // whether the comment still fits on the left.
    int editAreaRows;  // the library's edit-area rows
    bool fundTransfer;
    std::vector<Expected> shown;  // every other row is hidden
};

// Builds a column set from pointers to its bool members; each named flag is set true and the
// others keep their default-constructed value.
EditFieldColumns cols(std::initializer_list<bool EditFieldColumns::*> on) {
    EditFieldColumns c;
    for (auto m : on)
        c.*m = true;
    return c;
}

using C = EditFieldColumns;

// The comment moves right when the left column would overrun the frame. In a one-classification
// transfer the frame is 330·5+225 = 1875 and the comment would sit at 1830, ending at 2145, so it
// goes under the total. With no classification it sits at 1500, and 1500+315+60 = 1875 fits
// exactly.
const std::vector<LayoutCase> kCases = {
    {"fund increase, one classification",
     cols({&C::Payee, &C::Category, &C::Classification, &C::Number, &C::Date, &C::Total, &C::Comment}), false, true, 1,
     4, false,
     {{R::Account, 510, false}, {R::Payee, 840, false}, {R::Category, 1170, false}, {R::Classification1, 1500, false},
      {R::Comment, 1830, false}, {R::Number, 180, true}, {R::Date, 510, true}, {R::Total, 840, true}}},
    {"fund transfer, two classifications: the comment goes under the total",
     cols({&C::FromAccount, &C::ToAccount, &C::Payee, &C::Classification, &C::Number, &C::Date, &C::Total,
           &C::Comment}),
     false, false, 2, 5, true,
     {{R::FromAccount, 510, false}, {R::ToAccount, 840, false}, {R::Payee, 1170, false},
      {R::Classification1, 1500, false}, {R::Classification2, 1830, false}, {R::Number, 180, true},
      {R::Date, 510, true}, {R::Total, 840, true}, {R::Comment, 1170, true}}},
    {"fund transfer, one classification: still too long for the left column",
     cols({&C::FromAccount, &C::ToAccount, &C::Payee, &C::Classification, &C::Number, &C::Date, &C::Total,
           &C::Comment}),
     false, false, 1, 4, true,
     {{R::FromAccount, 510, false}, {R::ToAccount, 840, false}, {R::Payee, 1170, false},
      {R::Classification1, 1500, false}, {R::Number, 180, true}, {R::Date, 510, true}, {R::Total, 840, true},
      {R::Comment, 1170, true}}},
    {"fund transfer, no classification: the comment stays on the left",
     cols({&C::FromAccount, &C::ToAccount, &C::Payee, &C::Classification, &C::Number, &C::Date, &C::Total,
           &C::Comment}),
     false, false, 0, 4, true,
     {{R::FromAccount, 510, false}, {R::ToAccount, 840, false}, {R::Payee, 1170, false}, {R::Comment, 1500, false},
      {R::Number, 180, true}, {R::Date, 510, true}, {R::Total, 840, true}}},
    {"investment register, no type chosen",
     cols({&C::AccountItem, &C::Date, &C::Comment}), true, false, 0, 5, false,
     {{R::AccountItem, 510, false}, {R::Comment, 840, false}, {R::Date, 180, true}, {R::TransactionType, 510, true}}},
    {"investment buy with an item: quantity skips the type row",
     cols({&C::AccountItem, &C::FromAccount, &C::Commission, &C::Comment, &C::Date, &C::Quantity, &C::Price,
           &C::Total}),
     true, true, 2, 5, false,
     {{R::Account, 510, false}, {R::AccountItem, 840, false}, {R::FromAccount, 1170, false},
      {R::Commission, 1500, false}, {R::Comment, 1830, false}, {R::Date, 180, true}, {R::TransactionType, 510, true},
      {R::Quantity, 840, true}, {R::Price, 1170, true}, {R::Total, 1500, true}}},
    {"investment register with a number row: the date skips the type row",
     cols({&C::Number, &C::Date, &C::Total}), true, true, 0, 5, false,
     {{R::Account, 510, false}, {R::Number, 180, true}, {R::TransactionType, 510, true}, {R::Date, 840, true},
      {R::Total, 1170, true}}},
    {"a register without the fund bit and nothing shown but the date",
     cols({&C::Date}), false, false, 0, 4, false, {{R::Date, 180, true}}},
};

// For each case the frame height is computed first, because PlaceEditFieldRows needs it to decide
// where the comment goes.
TEST(EditFieldLayoutTest, RowsStackInTwoColumnsWithoutGaps) {
    for (const LayoutCase& c : kCases) {
        const double frame = EditFrameHeight(kRow, c.editAreaRows, c.fundTransfer);
        const EditFieldPlaces p =
            PlaceEditFieldRows(c.columns, c.investment, c.accountShown, c.classifications, kRow, frame);
        std::map<R, Expected> want;
        for (const Expected& e : c.shown)
            want[e.row] = e;
        // Walks every row up to R::Count, so rows missing from the case are checked as hidden, not
        // just skipped.
        for (int i = 0; i < static_cast<int>(R::Count); ++i) {
            const R r = static_cast<R>(i);
            const auto it = want.find(r);
            EXPECT_EQ(p[r].Shown, it != want.end()) << c.name << ", row " << i;
            // A wrong Shown flag has already failed above, so positions are compared only for rows
            // that are both expected and shown.
            if (it == want.end() || !p[r].Shown)
                continue;
            EXPECT_EQ(p[r].Top, it->second.top) << c.name << ", row " << i;
            EXPECT_EQ(p[r].Right, it->second.right) << c.name << ", row " << i;
        }
    }
}

// The expected heights follow (row+15)·(rows+2)+225, with one row fewer for a fund transfer, which
// has no account row: 4 rows give 330·6+225 = 2205, and a transfer gives 330·5+225.
TEST(EditFieldLayoutTest, TheFrameHoldsTheTitleTheAccountAndTheEditAreaRows) {
    struct {
        double row;
        int rows;
        bool fundTransfer;
        double height;
    } const cases[] = {
        {315, 4, false, 330 * 6 + 225},  // a fund register, fewer than two classifications
        {315, 5, false, 330 * 7 + 225},  // two classifications, or an investment register
        {315, 4, true, 330 * 5 + 225},   // a fund transfer has no account row
        {300, 5, true, 315 * 6 + 225},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EditFrameHeight(c.row, c.rows, c.fundTransfer), c.height) << c.row << " " << c.rows;
    // The last left row of a full fund register ends 60 above the frame's bottom.
    const double frame = EditFrameHeight(kRow, 4, false);
    const EditFieldPlaces p = PlaceEditFieldRows(
        cols({&C::Payee, &C::Category, &C::Classification, &C::Comment}), false, true, 1, kRow, frame);
    // Here the comment is the fourth left row at 1830; 1830+315+60 = 2205, which is the frame
    // height.
    EXPECT_EQ(p[R::Comment].Top + kRow + 60, frame);
}

} // namespace
