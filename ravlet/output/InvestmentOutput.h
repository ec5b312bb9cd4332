#pragma once
// The investment kinds: portfolio value by investment account (13) and by item type (14),
// performance by account (15) and by type (16), and the price histories of all investment items
// (17) and of the items of one investment account (26).
#include "ravlet/output/ChartReportContext.h"

namespace ravlet {

// Draws or writes the kind; false for a kind that is not one of these.
bool ShowInvestmentKind(ChartReportContext& context);

} // namespace ravlet
