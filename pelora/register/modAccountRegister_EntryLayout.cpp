// The entry row between the edit area and the grid: which container each of the forty controls
// sits in, enabling and hiding the row as a whole, and laying the cell pictures over the grid row
// being edited.
#include "pelora/frmMain.h"
#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/register/EntryRowDispatcher.h"
#include "pelora/register/modAccountRegister_Entry.h"
#include "platform/db/Recordset.h"
#include "zel/ZelEnums.h"

#include <cmath>

namespace {

// Picks which of the window's four control arrays an entry in kRowControls addresses; control()
// turns the kind and index into the control itself.
enum class Kind { Button, Label, List, Box };
// index is the position inside the array of its kind; the two cell fields give the edit cell (0 to
// 7) the control moves into when the row lies over the grid of a fund or of an investment account.
struct RowControl {
    Kind kind;
    int index;
    int fundCell;       // -1: the edit area
    int investmentCell; // -1: the edit area
};

// The forty controls in the order they are moved, with the cell each takes over the grid row.
constexpr RowControl kRowControls[] = {
    {Kind::Button, 0, -1, -1}, {Kind::Button, 1, -1, -1}, {Kind::Button, 2, -1, -1}, {Kind::Button, 3, -1, -1},
    {Kind::Label, 0, 6, -1},   {Kind::Label, 1, 3, 3},    {Kind::Label, 2, -1, -1},  {Kind::List, 0, -1, 1},
    {Kind::Label, 3, -1, 0},   {Kind::List, 1, -1, 1},    {Kind::Label, 4, -1, 0},   {Kind::List, 2, -1, 1},
    {Kind::Label, 5, -1, -1},  {Kind::List, 3, 2, -1},    {Kind::Label, 6, 1, -1},   {Kind::List, 4, 2, 2},
    {Kind::List, 5, 2, 2},     {Kind::Label, 7, 1, -1},   {Kind::List, 6, 2, -1},    {Kind::List, 7, 2, -1},
    {Kind::Label, 8, 1, -1},   {Kind::List, 8, 2, -1},    {Kind::List, 9, 2, -1},    {Kind::Label, 9, -1, 4},
    {Kind::Box, 0, -1, 5},     {Kind::Label, 10, 1, 0},   {Kind::Box, 1, 2, 1},      {Kind::Label, 12, -1, -1},
    {Kind::List, 11, -1, 2},   {Kind::Label, 11, -1, -1}, {Kind::List, 10, 0, -1},   {Kind::Label, 13, -1, -1},
    {Kind::Box, 2, 1, 0},      {Kind::Label, 14, -1, -1}, {Kind::Box, 3, -1, 4},     {Kind::Label, 15, -1, -1},
    {Kind::Box, 4, -1, 5},     {Kind::Label, 16, -1, -1}, {Kind::Box, 5, 4, 6},      {Kind::Box, 6, 5, -1},
};

// Resolves an entry to its control by array and index; the trailing nullptr is reached only for a
// value outside the four enumerators.
vbf::Control* control(frmMain& f, const RowControl& c) {
    switch (c.kind) {
    case Kind::Button: return f.cmdARTE(c.index);
    case Kind::Label: return f.lblARTE(c.index);
    case Kind::List: return f.cboARTE(c.index);
    case Kind::Box: return f.txtARTE(c.index);
    }
    return nullptr;
}

// Places a control on line k of its cell: a box fills the line, a list keeps its own height, a
// label is centred on the line.
double H() { return gEditRowLineHeight; }
void onLine(vbf::Control* c, double left, int k, double width, bool fillLine) {
    if (fillLine)
        c->Move(left, k * H(), width, H());
    else
        c->Move(left, k * H(), width);
}
// Unlike onLine, top is a position rather than a line number; the label is pushed down by half the
// spare height: a 300 line and a 200 label put it 50 below top.
void labelOnLine(vbf::Label* l, double left, double top, double width) {
    l->Move(left, top + (H() - l->Height()) / 2, width);
}

} // namespace

// The eight cells, numbered 0 to 7, belong to the window's EntryRowDispatcher; every cell lookup
// in the layout goes through here.
vbf::PictureBox* EditCell(int c) { return EntryRowDispatcher::of(*MainWindow()).cell(c); }

// With show true, every entry goes back into the edit area frame; otherwise each goes to its fund
// or investment cell. Fund flags are tested first, so they win when both are set. An account with
// neither flag returns after the restyling and nothing is moved.
void LayoutEditRow(bool show) {
    frmMain& f = *MainWindow();
    // The activity buttons stay down to show the row's activity (the buttons loaded with the
    // window start in the standard style, which has no down state).
    for (int i : f.txcARActivity.indices())
        f.txcARActivity(i)->SetStyle(tarnix::txcCustom);
    // -1 means the edit area, 0 the fundCell column of the table, 1 the investmentCell column.
    int column;
    if (show)
        column = -1;
    else if (gCurrentAccountFlags & zelBATFund)
        column = 0;
    else if (gCurrentAccountFlags & zelBATInvestment)
        column = 1;
    else
        return;
    for (const RowControl& c : kRowControls) {
        // For example {Kind::List, 0, -1, 1} stays in the frame for a fund account but moves into
        // cell 1 for an investment account, while {Kind::Label, 1, 3, 3} goes to cell 3 for both.
        const int cell = column < 0 ? -1 : (column == 0 ? c.fundCell : c.investmentCell);
        // The cast gives both branches of the conditional the same pointer type, since the frame
        // and the picture boxes are different types.
        control(f, c)->setContainer(cell < 0 ? static_cast<QWidget*>(f.fraAR(0)) : EditCell(cell));
    }
}

// The four buttons are skipped, so whoever disables the fields sets the buttons separately, as
// EndEditTransaction does; the other 36 controls all follow enabled.
void EnableEditRowFields(bool enabled) {
    frmMain& f = *MainWindow();
    for (const RowControl& c : kRowControls)
        if (c.kind != Kind::Button)
            control(f, c)->widget()->setEnabled(enabled);
}

// Hides or shows all eight cells at once, whatever their column widths.
void SetEditCellsVisible(bool visible) {
    for (int c = 0; c < 8; ++c)
        EditCell(c)->setVisible(visible);
}

void PositionEditRowOverGrid() {
    if (gShowTransactionEditArea)
        return;
    frmMain& f = *MainWindow();
    vbf::FlexGrid* grid = f.msgAR(0);
    // Register grid handlers are kept quiet while setCol moves the current column; Restore puts
    // back the saved value.
    const bool events = gGridEventsEnabled;
    gGridEventsEnabled = false;
    // Drawing is held off so the column changes below do not repaint the grid at each step.
    const bool redraw = grid->Redraw();
    if (redraw)
        grid->setRedraw(false);
    // Whatever fails on the way, the grid's events and drawing come back as they were.
    struct Restore {
        vbf::FlexGrid* grid;
        bool redraw, events;
        ~Restore() {
            if (grid->Redraw() != redraw)
                grid->setRedraw(redraw);
            gGridEventsEnabled = events;
        }
    } restore{grid, redraw, events};

    const bool fund = gCurrentAccountFlags & zelBATFund;
    // Fund takes precedence, matching the order LayoutEditRow uses.
    const bool investment = !fund && (gCurrentAccountFlags & zelBATInvestment);
    if (fund || investment) {
        for (int c = 0; c < 8; ++c) {
            grid->setCol(c);
            // setCol makes CellLeft, CellTop and the size refer to column c of the current row; a
            // column of zero width leaves its cell neither shown nor moved.
            if (grid->CellWidth() > 0) {
                vbf::PictureBox* cell = EditCell(c);
                cell->setVisible(true);
                cell->raise();
                // Cell positions are relative to the grid, so the grid's own Left and Top are
                // added.
                cell->Move(grid->Left() + grid->CellLeft(), grid->Top() + grid->CellTop(), grid->CellWidth(),
                           grid->CellHeight());
            }
        }
        // Read after the cells were moved, so each control takes the width of the column just
        // measured.
        const auto width = [](int c) { return EditCell(c)->Width(); };
        const bool multiLine = gAppearanceType == 1;
        // With no classification recordset the count is zero and no classification lines are laid.
        const long classifications = rsClassification ? rsClassification->RecordCount() : 0;
        if (fund) {
            onLine(f.cboARTE(10), 0, 0, width(0), false);
            onLine(f.txtARTE(2), 0, 0, width(1), true);
            onLine(f.cboARTE(3), 0, 0, width(2), false);
            labelOnLine(f.lblARTE(1), 0, 0, width(3));
            onLine(f.txtARTE(5), 0, 0, width(4), true);
            onLine(f.txtARTE(6), 0, 0, width(5), true);
            labelOnLine(f.lblARTE(0), 0, 0, width(6));
            if (multiLine) {
                double y = H();
                // Captures y by reference, so each call uses the line reached so far; captions
                // take the date box's width in cell 1.
                const auto captionLine = [&](vbf::Label* l) {
                    labelOnLine(l, 0, y, f.txtARTE(2)->Width());
                    FitCaption(l, 1, true, true);
                };
                captionLine(f.lblARTE(6));
                f.cboARTE(4)->Move(0, y);
                // Category and subcategory share the payee list's width, split on whole pixels.
                vbf::PictureBox* cell2 = EditCell(2);
                // Pixel scale makes floor(x + 0.5) round to whole pixels: a 301-pixel payee list
                // gives category 151 and subcategory 150, starting at 151. The cell's own scale
                // mode is restored after.
                const int mode = cell2->ScaleMode();
                cell2->setScaleMode(vbf::vbPixels);
                const double payee = f.cboARTE(3)->Width();
                f.cboARTE(4)->setWidth(std::floor(payee / 2 + 0.5));
                f.cboARTE(5)->Move(f.cboARTE(4)->Left() + f.cboARTE(4)->Width(), f.cboARTE(4)->Top(),
                                   payee - f.cboARTE(4)->Width());
                cell2->setScaleMode(mode);
                // Each pair is a caption label and the first of two lists: label 7 with lists 6
                // and 7, label 8 with lists 8 and 9.
                const std::pair<int, int> classLines[] = {{7, 6}, {8, 8}};
                // The classification count caps the lines: one classification lays only lists 6
                // and 7, and lists 8 and 9 keep their places.
                for (int k = 0; k < 2 && k < classifications; ++k) {
                    y += H();
                    captionLine(f.lblARTE(classLines[k].first));
                    const int item = classLines[k].second;
                    f.cboARTE(item)->Move(f.cboARTE(4)->Left(), y, f.cboARTE(4)->Width());
                    f.cboARTE(item + 1)->Move(f.cboARTE(5)->Left(), y, f.cboARTE(5)->Width());
                }
                y += H();
                captionLine(f.lblARTE(10));
                f.txtARTE(1)->Move(0, y, f.cboARTE(3)->Width(), H());
            }
        } else {
            onLine(f.txtARTE(2), 0, 0, width(0), true);
            onLine(f.cboARTE(0), 0, 0, width(1), false);
            onLine(f.cboARTE(11), 0, 0, width(2), false);
            onLine(f.txtARTE(3), 0, 0, width(4), true);
            onLine(f.txtARTE(4), 0, 0, width(5), true);
            onLine(f.txtARTE(5), 0, 0, width(6), true);
            if (multiLine) {
                const double dateWidth = f.txtARTE(2)->Width();
                labelOnLine(f.lblARTE(3), 0, H(), dateWidth);
                FitCaption(f.lblARTE(3), 1, true, true);
                // Label 4 takes label 3's exact place, as list 2 takes list 1's below.
                f.lblARTE(4)->Move(f.lblARTE(3)->Left(), f.lblARTE(3)->Top(), f.lblARTE(3)->Width());
                FitCaption(f.lblARTE(4), 1, true, true);
                f.cboARTE(1)->Move(0, H(), f.cboARTE(0)->Width());
                f.cboARTE(2)->Move(f.cboARTE(1)->Left(), f.cboARTE(1)->Top(), f.cboARTE(1)->Width());
                labelOnLine(f.lblARTE(10), 0, 2 * H(), dateWidth);
                FitCaption(f.lblARTE(10), 1, true, true);
                f.txtARTE(1)->Move(0, 2 * H(), f.cboARTE(0)->Width(), H());
                f.cboARTE(4)->Move(0, H(), f.cboARTE(11)->Width());
                f.picPelora(0)->setFont(grid->font());
                // The subcategory list is indented by the prefix's text width in the grid's font,
                // capped at the list width so the rest never goes negative: prefix 40 and list 200
                // give left 40, width 160.
                const double indent = std::min(f.picPelora(0)->TextWidth(gSubCategoryPrefix), f.cboARTE(11)->Width());
                f.cboARTE(5)->Move(indent, 2 * H(), f.cboARTE(11)->Width() - indent);
                labelOnLine(f.lblARTE(9), 0, H(), f.txtARTE(3)->Width());
                FitCaption(f.lblARTE(9), 1, true, true);
                f.txtARTE(0)->Move(0, H(), f.txtARTE(4)->Width(), H());
            }
        }
    }
    // Whatever the account, the selection is reset to the current row across all columns, while
    // events are still held off.
    if (grid->RowSel() != grid->Row())
        grid->setRowSel(grid->Row());
    if (grid->ColSel() != grid->Cols() - 1)
        grid->setColSel(grid->Cols() - 1);
}
