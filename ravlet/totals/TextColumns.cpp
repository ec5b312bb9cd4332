/*
 * Turns text rows into one String array per column for the report writers.
 */
#include "ravlet/totals/TextColumns.h"

namespace ravlet {

void toColumnArrays(const std::vector<QStringList>& rows, std::initializer_list<rt::Variant*> columns)
{
    const int n = int(rows.size());
    int c = 0;
    for (rt::Variant* column : columns) {
        *column = rt::Variant::array(1, n);
        // Row i goes to element i+1 of the 1-based array; QStringList::value gives an empty string
        // where a row is short.
        for (int i = 0; i < n; ++i)
            (*column)(i + 1) = rows[size_t(i)].value(c);
        ++c;
    }
}

} // namespace ravlet
