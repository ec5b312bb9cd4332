// The object of the chart-and-report library: its own data-file object. The public operations
// live beside this file, one file per concern (clsRavlet_ChartReport.cpp, clsRavlet_Totals.cpp).
#include "ravlet/clsRavlet.h"

#include "zel/clsZel.h"

clsRavlet::clsRavlet() = default;

clsRavlet::clsRavlet(std::unique_ptr<_clsZel> zel) : objZel_(std::move(zel)) {}

clsRavlet::~clsRavlet() = default;

_clsZel& clsRavlet::objZel()
{
    if (!objZel_)
        objZel_ = std::make_unique<clsZel>();
    return *objZel_;
}
