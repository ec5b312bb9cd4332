// The frame around every view's layout: twips for the pass, the view's rule, the overlay label,
// and the panel's own coordinate mode back at the end whatever the rule did.
#include "pelora/layout/Rules.h"

namespace pelora::layout {

Rule ruleOf(int index) {
    switch (index) {
    case 0: return layoutFinanceOfTheDay;
    case 1: return layoutRegister;
    case 2: return layoutPaymentCalendar;
    case 3: return layoutAccountManager;
    case 4: return layoutInvestmentManager;
    case 5: return layoutChartReportList;
    case 6: return layoutPayeesAndCategories;
    case 9: return layoutAccountDetails;
    case 10: return layoutAccountItemDetails;
    case 11: return layoutPayeeDetails;
    case 12: return layoutCategoryDetails;
    case 13: return layoutClassificationDetails;
    case 14: return layoutChartReportDetails;
    case 15: return layoutBudget;
    default: return nullptr;
    }
}

void layoutPanel(LayoutHost& host, int index) {
    Pass p(host, index);
    bool haveMode = false;
    int oldMode = kScaleTwips;
    p.step([&] {
        oldMode = host.scaleMode(index);
        haveMode = true;
    });
    p.step([&] { host.setScaleMode(index, kScaleTwips); });

    if (Rule rule = ruleOf(index)) p.step([&] { rule(p); });

    // The overlay label only ever grows: once the panel outgrows it in either direction it is
    // made as large as the screen below the title-bar strip.
    const Ctl overlay{"lblWDWindowOverlay", index};
    const bool grow = p.test([&] {
        const Rect o = host.rect(index, overlay);
        return o.width < host.panelWidth(index) || o.height < host.panelHeight(index);
    });
    if (grow)
        p.step([&] {
            host.place(index, overlay,
                       Placement{0.0, 0.0, host.screenWidth(), host.screenHeight() - host.titleBarHeight()});
        });

    if (haveMode) p.step([&] { host.setScaleMode(index, oldMode); });
}

} // namespace pelora::layout
