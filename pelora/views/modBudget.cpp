// The budget grid: its columns and rows, the amounts of every row and the two total rows, all
// summed exactly from one reading of the budget's tables.
#include "pelora/views/modBudgetGrid.h"

#include "pelora/frmMain.h"
#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/views/modPayeesAndCategories.h"
#include "pelora/views/modViewRecords.h"
#include "platform/runtime/Error.h"
#include "zel/ZelEnums.h"

#include <map>

using modPayeesAndCategories::SqlNumber;

namespace modBudget {

namespace {
frmMain& F() { return *MainWindow(); }
// The budget view shows a single grid, msgBUD(0).
vbf::FlexGrid* grid() { return F().msgBUD(0); }

// These are the field names of the twelve month columns in both budget tables; index 0 is January.
const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Null and Empty fields stay at zero.
Months monthsOf(const dao::RecordsetPtr& rs) {
    Months m{};
    for (int i = 0; i < 12; ++i) {
        const rt::Variant v = rs->Fields(kMonths[i]);
        if (!v.isNull() && !v.isEmpty())
            m[i] = rt::CCur(v);
    }
    return m;
}

Months& operator+=(Months& a, const Months& b) {
    // The months are added one by one, so index i holds the same month in both operands.
    for (int i = 0; i < 12; ++i)
        a[i] = a[i] + b[i];
    return a;
}
} // namespace

namespace {
// The budget as stored: every category's own amounts, every subcategory's amounts, and the
// categories and subcategories that still exist.
struct BudgetData {
    // `own` and `sub` hold amounts keyed by category and subcategory number. Numbers missing from
    // these maps have no stored budget.
    std::map<int32_t, Months> own, sub;
    std::map<int32_t, int32_t> parentOf;  // subcategory -> category
    std::map<int32_t, int32_t> typeOf;    // category -> CategoryType

    // There are four queries, and each recordset is closed before the next one opens. Only the
    // rows of the current budget gBudgetNumber are read.
    static BudgetData read() {
        BudgetData d;
        const QString budget = SqlNumber(gBudgetNumber);
        dao::RecordsetPtr rs = viewrec::Query(gDb, QStringLiteral("SELECT CategoryNumber,CategoryType FROM Category"));
        for (; !rs->EOF_(); rs->MoveNext())
            d.typeOf[rt::CLng(rs->Fields(0))] = rt::CLng(rs->Fields(1));
        rs->Close();
        rs = viewrec::Query(gDb, QStringLiteral("SELECT SubCategoryNumber,CategoryNumber FROM SubCategory"));
        for (; !rs->EOF_(); rs->MoveNext())
            d.parentOf[rt::CLng(rs->Fields(0))] = rt::CLng(rs->Fields(1));
        rs->Close();
        rs = viewrec::Query(gDb, QStringLiteral("SELECT * FROM CategoryBudgetInfo WHERE BudgetNumber=") + budget);
        for (; !rs->EOF_(); rs->MoveNext())
            d.own[rt::CLng(rs->Fields("CategoryNumber"))] = monthsOf(rs);
        rs->Close();
        rs = viewrec::Query(gDb, QStringLiteral("SELECT * FROM SubCategoryBudgetInfo WHERE BudgetNumber=") + budget);
        for (; !rs->EOF_(); rs->MoveNext())
            d.sub[rt::CLng(rs->Fields("SubCategoryNumber"))] = monthsOf(rs);
        rs->Close();
        return d;
    }
    Months ownOf(int32_t category) const {
        const auto it = own.find(category);
        // A category with no stored row reads as twelve zeros.
        return it == own.end() ? Months{} : it->second;
    }
    Months subOf(int32_t subcategory) const {
        const auto it = sub.find(subcategory);
        return it == sub.end() ? Months{} : it->second;
    }
    // The exact sum of a category's subcategories.
    Months subcategoriesOf(int32_t category) const {
        Months m{};
        // A subcategory whose number is missing from `parentOf` is counted under no category.
        for (const auto& [s, amounts] : sub) {
            const auto p = parentOf.find(s);
            if (p != parentOf.end() && p->second == category)
                m += amounts;
        }
        return m;
    }
    Months totalOf(int32_t category) const {
        Months m = ownOf(category);
        // Example: a category with January 100 of its own and two subcategories with 20 and 30
        // gives January 150.
        return m += subcategoriesOf(category);
    }
    // Every category of a type with its subcategories.
    Months totalOfType(int type) const {
        Months m{};
        // Each category found in `typeOf` is summed as its own amounts plus those of its
        // subcategories.
        for (const auto& [c, t] : typeOf)
            if (t == type)
                m += totalOf(c);
        return m;
    }
};

} // namespace

int BudgetRowKind(int row) {
    vbf::FlexGrid* g = grid();
    if (row < 0 || row >= g->Rows())
        return 0;
    // The kind is kept as text in the hidden last column. Rows outside the grid give 0, and so do
    // cells without a number, such as the header and total rows.
    return g->TextMatrix(row, g->Cols() - 1).toInt();
}

namespace {
// The amounts a row shows, by its kind.
Months rowMonths(const BudgetData& d, int row) {
    const int kind = grid()->TextMatrix(row, grid()->Cols() - 1).toInt();
    const int32_t n = grid()->RowData(row);
    // Income rows have kinds 4 to 6 and expense rows 8 to 10: the category total, one subcategory,
    // and the category's own part. Title rows (3 and 7) get zeros.
    switch (kind) {
    case 4:
    case 8: return d.totalOf(n);
    case 5:
    case 9: return d.subOf(n);
    case 6:
    case 10: return d.ownOf(n);
    default: return {};
    }
}

void writeAmounts(int row, const Months& m, int viewType) {
    const QStringList cells = AmountCells(m, viewType);
    // Column 0 holds the caption, so amount cell i goes to column i+1.
    for (int i = 0; i < cells.size(); ++i)
        grid()->setTextMatrix(row, i + 1, cells[i]);
}

void writeCaption(int row) {
    vbf::FlexGrid* g = grid();
    const int kind = g->TextMatrix(row, g->Cols() - 1).toInt();
    const int32_t n = g->RowData(row);
    QString text;
    // Subcategory rows and own-part rows are indented with gSubCategoryPrefix. The own-part row is
    // labelled as having no subcategory.
    if (kind == 5 || kind == 9)
        text = gSubCategoryPrefix + viewrec::TextOf(rsSubCategory, n, "SubCategoryName");
    else if (kind == 6 || kind == 10)
        text = gSubCategoryPrefix + QStringLiteral("未指定子类别");
    else
        text = viewrec::TextOf(rsCategory, n, "CategoryName");
    g->setTextMatrix(row, 0, text);
}

int addRow(int32_t n, int kind) {
    vbf::FlexGrid* g = grid();
    // Each row is appended at the end. RowData keeps the category or subcategory number, and the
    // hidden column keeps the kind.
    g->AddItem(QString(), g->Rows());
    const int row = g->Rows() - 1;
    g->setRowData(row, n);
    g->setTextMatrix(row, g->Cols() - 1, QString::number(kind));
    writeCaption(row);
    return row;
}

void addBlock(const BudgetData& d, int type, int viewType, int rangeType) {
    const bool expense = type == zelCTExpense;
    dao::RecordsetPtr rs = viewrec::Query(gDb, QStringLiteral("SELECT CategoryNumber FROM Category WHERE CategoryType=") +
                                                   SqlNumber(type) + QStringLiteral(" ORDER BY CategoryName"));
    // A type with no categories adds no title row either.
    if (rs->EOF_()) {
        rs->Close();
        return;
    }
    dao::RecordsetPtr title = viewrec::Query(
        gDb, QStringLiteral("SELECT CategoryNumber FROM Category WHERE CategoryAttr=") +
                 SqlNumber(expense ? zelCAReservedExpenseTitle : zelCAReservedIncomeTitle));
    if (!title->EOF_())
        addRow(rt::CLng(title->Fields(0)), expense ? 7 : 3);
    title->Close();
    const int base = expense ? 4 : 0;
    for (; !rs->EOF_(); rs->MoveNext()) {
        const int32_t c = rt::CLng(rs->Fields(0));
        writeAmounts(addRow(c, base + 4), d.totalOf(c), viewType);
        // Only range type 1 lists subcategories. Example: an expense category with two
        // subcategories adds rows of kinds 8, 9, 9 and 10.
        if (rangeType != 1)
            continue;
        dao::RecordsetPtr subs = viewrec::Query(
            gDb, QStringLiteral("SELECT SubCategoryNumber FROM SubCategory WHERE CategoryNumber=") + SqlNumber(c) +
                     QStringLiteral(" ORDER BY SubCategoryNumber"));
        const bool any = !subs->EOF_();
        for (; !subs->EOF_(); subs->MoveNext()) {
            const int32_t s = rt::CLng(subs->Fields(0));
            writeAmounts(addRow(s, base + 5), d.subOf(s), viewType);
        }
        subs->Close();
        // The own-part row is added only after at least one subcategory row.
        if (any)
            writeAmounts(addRow(c, base + 6), d.ownOf(c), viewType);
    }
    rs->Close();
}
} // namespace

namespace {
void fillTotalRows(const BudgetData& d, int viewType, bool expense, bool income) {
    vbf::FlexGrid* g = grid();
    if (expense) {
        // Rows 1 and 2 are the fixed total rows; row 0 holds the headings.
        g->setTextMatrix(1, 0, QStringLiteral("支出预算合计"));
        writeAmounts(1, d.totalOfType(zelCTExpense), viewType);
    }
    if (income) {
        g->setTextMatrix(2, 0, QStringLiteral("收入预算合计"));
        writeAmounts(2, d.totalOfType(zelCTIncome), viewType);
    }
}
} // namespace

void FillBudgetGrid(int viewType, int rangeType) {
    // Without an open database the grid is left as it is.
    if (!gDb)
        return;
    frmMain& f = F();
    vbf::FlexGrid* g = grid();
    const int pointer = f.MousePointer();
    // The pointer and the redraw state are saved here and restored after the fill, even if it
    // fails.
    f.setMousePointer(vbf::vbHourglass);
    const bool redraw = g->Redraw();
    g->setRedraw(false);
    try {
        static const char* const quarters[] = {"一季度", "二季度", "三季度", "四季度"};
        // Example: view type 1 gives 4 quarter columns, and the grid then has 6 columns: the
        // caption, four amounts and the hidden kind column.
        const int amountColumns = viewType == 0 ? 12 : viewType == 1 ? 4 : 1;
        // Setting three rows drops every old category row. The three fixed rows are the headings,
        // the expense total and the income total.
        g->setRows(3);
        g->setCols(amountColumns + 2);
        g->setFixedRows(3);
        g->setFixedCols(1);
        for (int c = 0; c <= amountColumns; ++c) {
            g->setColWidth(c, c == 0 ? 1800 : 900);
            g->setColAlignment(c, c == 0 ? 1 : 7);
            g->setFixedAlignment(c, c == 0 ? 1 : 7);
            const QString head = c == 0 ? QStringLiteral("类别")
                                 : viewType == 0 ? QStringLiteral("%1月").arg(c)
                                 : viewType == 1 ? QString::fromUtf8(quarters[c - 1])
                                                 : QStringLiteral("全年");
            g->setTextMatrix(0, c, head);
            g->setRow(0);
            g->setCol(c);
            g->setCellBackColor(g->palette().color(QPalette::Button));
            g->setCellAlignment(4);
        }
        // The kind column is given zero width, so it stays invisible.
        g->setColWidth(amountColumns + 1, 0);
        g->setLeftCol(1);
        const BudgetData d = BudgetData::read();
        fillTotalRows(d, viewType, true, true);
        // The expense block is added before the income block, so the expense rows come right after
        // the fixed rows.
        addBlock(d, zelCTExpense, viewType, rangeType);
        addBlock(d, zelCTIncome, viewType, rangeType);
        // The first category row below the first title row, on its first amount.
        const bool saved = gGridEventsEnabled;
        // Events are turned off so that moving the current cell does not run the grid's handlers.
        gGridEventsEnabled = false;
        if (g->Rows() > 4) {
            g->setRow(4);
            g->setCol(1);
        } else if (g->Rows() > 3) {
            g->setRow(3);
            g->setCol(1);
        }
        gGridEventsEnabled = saved;
    } catch (const rt::Error&) {
    }
    if (g->Redraw() != redraw)
        g->setRedraw(redraw);
    // Also with no category row at all: the edit area is then cleared and disabled, so that no
    // amount can be typed for a row of another file.
    UpdateBudgetEditArea();
    f.setMousePointer(pointer);
}

// Each of these functions reads the tables afresh, so they see amounts saved since the grid was
// filled.
Months StoredRowMonths(int row) { return rowMonths(BudgetData::read(), row); }
Months StoredOwnMonths(int32_t category) { return BudgetData::read().ownOf(category); }
Months StoredSubcategoryMonths(int32_t category) { return BudgetData::read().subcategoriesOf(category); }
void RefillRowAmounts(int row) { writeAmounts(row, StoredRowMonths(row), gBudgetViewType); }
void RefillTotalRow(int categoryType) {
    // An expense type refills total row 1. Any other type refills row 2.
    fillTotalRows(BudgetData::read(), gBudgetViewType, categoryType == zelCTExpense, categoryType != zelCTExpense);
}

bool ShowBudgetWindow() {
    // The fill is done by SetBudgetViewType with the current view type; the result is always true.
    F().SetBudgetViewType(gBudgetViewType, 1);
    return true;
}

} // namespace modBudget
