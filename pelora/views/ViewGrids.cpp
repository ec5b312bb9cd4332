/*
 * Helpers shared by the views' grids: sorting with a row comparison, placing pictures into cells
 * by moving the grid's current cell, and wiring Edit-menu items once per window. Picture placement
 * saves gGridEventsEnabled and the grid's Redraw setting and restores both when it is done.
 */
#include "pelora/views/ViewGrids.h"

#include "pelora/frmMain.h"
#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Picture.h"

void SortGridBy(vbf::FlexGrid* grid, const std::function<int(int, int)>& cmp) {
    SortGrid(grid, gGridEventsEnabled, true, false, false, cmp);
}

void SetGridCellPicture(vbf::FlexGrid* grid, int row, int col, const vbf::Picture& picture, int alignment) {
    SetGridColumnPictures(grid, col, alignment, [&](int) { return picture; }, row, row);
}

void SetGridColumnPictures(vbf::FlexGrid* grid, int col, int alignment, const std::function<vbf::Picture(int)>& picture,
                           int first, int last) {
    // Cell events are held off because setRow and setCol move the current cell once for every row
    // visited.
    const bool events = gGridEventsEnabled;
    gGridEventsEnabled = false;
    const bool redraw = grid->Redraw();
    grid->setRedraw(false);
    // The row that was current is restored only if it is still within the grid's rows.
    const int current = grid->Row();
    if (first < 0)
        first = grid->FixedRows();
    if (last < 0)
        last = grid->Rows() - 1;
    for (int row = first; row <= last; ++row) {
        grid->setRow(row);
        grid->setCol(col);
        grid->setCellPictureAlignment(alignment);
        grid->setCellPicture(picture(row));
    }
    if (current >= 0 && current < grid->Rows())
        grid->setRow(current);
    // Setting Col 0 and ColSel to the last column selects the whole current row.
    grid->setCol(0);
    grid->setColSel(grid->Cols() - 1);
    grid->setRedraw(redraw);
    gGridEventsEnabled = events;
}

void ConnectEditMenuFamily(frmMain& f, const QString& family, const std::function<void(int)>& handler) {
    // A dynamic property named after the family marks the window. It is set only when at least one
    // item was connected, so a later call tries again when none were found.
    const QString mark = QStringLiteral("connected:") + family;
    if (f.property(mark.toLatin1().constData()).toBool())
        return;
    bool any = false;
    // Only indices 0 to 63 of the family are looked up.
    for (int i = 0; i < 64; ++i)
        if (auto* item = qobject_cast<vbf::Menu*>(f.objectByName(family, i))) {
            // The handler is copied into the lambda and the index is captured by value.
            QObject::connect(item, &vbf::Menu::Click, &f, [handler, i] { handler(i); });
            any = true;
        }
    if (any)
        f.setProperty(mark.toLatin1().constData(), true);
}
