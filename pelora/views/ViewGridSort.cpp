/*
 * Sorts a grid by connecting a Compare handler that forwards to cmp for the one SortGrid call,
 * then disconnecting it again.
 */
#include "pelora/views/ViewGridSort.h"

#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "platform/forms/FlexGrid.h"

void SortGridBy(vbf::FlexGrid* grid, const std::function<int(int, int)>& cmp) {
    const QMetaObject::Connection c =
        QObject::connect(grid, &vbf::FlexGrid::Compare, grid, [&cmp](int r1, int r2, int& result) { result = cmp(r1, r2); });
    SortGrid(grid, gGridEventsEnabled, true, false, false);
    QObject::disconnect(c);
}
