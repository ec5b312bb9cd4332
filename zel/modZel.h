#pragma once
// Library-wide state of the data-file library: one value per process, shared by every clsZel
// object of the main program, the chart-and-report library and the new-account wizard (they all
// load this one shared library).

#include <QString>

namespace modZel {

// The date format of the whole system; empty until SetZelDateFormat sets it. Read and written
// on the one thread of the program, without locking.
const QString& dateFormat();
void setDateFormat(const QString& strDateFormat);

// The fixed access code: without it the library neither creates nor opens a data file, and the
// data file's database password begins with it. The same text in every deliverable.
const QString& accessCode();

} // namespace modZel
