#pragma once
// The household file the main program's benchmarks work on: generated once into the temporary
// folder ($LUMARIN_BENCH_TRANSACTIONS transactions, 100,000 by default) and reused.
#include "bench/zel/HouseholdGenerator.h"

#include <QDir>
#include <QFileInfo>

namespace pelorabench {

inline long transactions() {
    const QByteArray v = qgetenv("LUMARIN_BENCH_TRANSACTIONS");
    return v.isEmpty() ? 100000 : v.toLong();
}

inline QString householdFile() {
    const QString path = QDir::tempPath() + QStringLiteral("/lumarin-bench-startup-%1.zel").arg(transactions());
    if (!QFileInfo::exists(path)) zelbench::generateHousehold(path, transactions());
    return path;
}

} // namespace pelorabench
