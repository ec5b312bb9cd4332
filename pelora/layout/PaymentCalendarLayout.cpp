// View 2, the payment calendar: the step box on the left (three numbered steps with the
// occurrence list, the balance preview and the enter button) and the month calendar box in the
// top right corner, which never changes its size.
#include "pelora/layout/Rules.h"

namespace pelora::layout {

namespace {
Ctl pc(std::string_view n, int i) { return {n, i}; }
} // namespace

void layoutPaymentCalendar(Pass& p) {
    const Ctl box = pc("lblPC", 0), num1 = pc("lblPC", 1), text1 = pc("lblPC", 2), num2 = pc("lblPC", 3),
              text2 = pc("lblPC", 4), num3 = pc("lblPC", 5), text3 = pc("lblPC", 6), calBox = pc("lblPC", 7),
              viewButton = pc("txcPC", 0), heads = pc("msgPC", 0), list = pc("msgPC", 1), previewHeads = pc("msgPC", 2),
              preview = pc("msgPC", 3), month = pc("msgPC", 4), newButton = pc("cmdPC", 0), editButton = pc("cmdPC", 1),
              deleteButton = pc("cmdPC", 2), unmarkButton = pc("cmdPC", 3), enterButton = pc("cmdPC", 4),
              todayButton = pc("cmdPC", 5), monthChooser = pc("cboPC", 0), year = pc("txtPC", 0), updown = pc("updPC", 0);

    float minW = 0, minH = 0;
    p.step([&] { minW = p.Wd(num1) + p.Wd(month) + 5370; });
    // The four buttons under the occurrence list stand 30 apart; the list is never narrower than
    // they are, so "取消所有标记" cannot cover "删除".
    p.step([&] {
        const float buttons = p.Wd(newButton) + 30 + p.Wd(editButton) + 30 + p.Wd(deleteButton) + 30 + p.Wd(unmarkButton);
        const float withButtons = p.Wd(num1) + p.Wd(month) + 870 + buttons;
        if (withButtons > minW) minW = withButtons;
    });
    p.step([&] {
        minH = p.Ht(viewButton) + p.Ht(text1) + p.Ht(heads) + p.Ht(newButton) + p.Ht(text2) + p.Ht(previewHeads) +
               p.Ht(preview) + p.Ht(text3) + 1380;
    });
    // The calendar box does not grow with the panel; at the least height it must still end, like
    // the step box, 240 above the bottom, or its lowest part and its shadow would be cut off.
    p.step([&] {
        const float calendarMinH = 120 + p.Ht(month) + p.Ht(monthChooser) + p.Ht(todayButton) + 480 + 240;
        if (calendarMinH > minH) minH = calendarMinH;
    });
    p.minimum(minW, minH);
    const float W = p.W, H = p.H;

    p.step([&] {
        p.place(calBox, W - p.Wd(month) - 360, 120.f, p.Wd(month) + 240,
                p.Ht(month) + p.Ht(monthChooser) + p.Ht(todayButton) + 480);
    });
    p.step([&] { p.place(monthChooser, p.L(calBox) + 120, p.T(calBox) + 120, keep, keep); });
    p.step([&] { p.place(year, p.L(monthChooser) + p.Wd(monthChooser) + 60, p.centredTop(year, monthChooser), keep, keep); });
    p.step([&] { p.place(updown, p.L(year) + p.Wd(year), p.centredTop(updown, year), keep, keep); });
    p.step([&] { p.place(month, p.L(monthChooser), p.T(monthChooser) + p.Ht(monthChooser) + 120, keep, keep); });
    p.step([&] {
        p.place(todayButton, p.L(month) + p.Wd(month) - p.Wd(todayButton), p.T(month) + p.Ht(month) + 120, keep, keep);
    });
    p.shadowsOf(pc("shpPC", 2), pc("shpPC", 3), calBox);

    p.step([&] { p.place(box, 120.f, p.T(calBox), W - p.Wd(calBox) - 480, H - 360); });
    p.step([&] {
        p.place(text1, p.L(box) + p.Wd(num1) + 30, p.T(box) + 120, p.Wd(box) - p.Wd(num1) - 150, keep);
    });
    p.step([&] { p.place(num1, p.L(box) + 30, p.centredTop(num1, text1), keep, keep); });
    p.step([&] { p.place(viewButton, p.L(text1), p.T(text1) + p.Ht(text1) + 60, p.Wd(text1), keep); });
    p.step([&] { p.place(heads, p.L(viewButton), p.T(viewButton) + p.Ht(viewButton), p.Wd(viewButton), keep); });
    p.step([&] {
        const float h = p.Ht(box) - p.Ht(text1) - p.Ht(viewButton) - p.Ht(heads) - p.Ht(newButton) - p.Ht(text2) -
                        p.Ht(previewHeads) - p.Ht(preview) - p.Ht(text3) - 660;
        p.place(list, p.L(heads), p.T(heads) + p.Ht(heads), p.Wd(heads), h);
    });
    p.step([&] { p.place(newButton, p.L(list), p.T(list) + p.Ht(list) + 60, keep, keep); });
    p.step([&] { p.place(editButton, p.L(newButton) + p.Wd(newButton) + 30, p.T(newButton), keep, keep); });
    p.step([&] { p.place(deleteButton, p.L(editButton) + p.Wd(editButton) + 30, p.T(editButton), keep, keep); });
    p.step([&] { p.place(unmarkButton, p.L(list) + p.Wd(list) - p.Wd(unmarkButton), p.T(newButton), keep, keep); });
    p.step([&] { p.place(text2, p.L(newButton), p.T(newButton) + p.Ht(newButton) + 60, p.Wd(list), keep); });
    p.step([&] { p.place(num2, p.L(num1), p.centredTop(num2, text2), keep, keep); });
    p.step([&] { p.place(previewHeads, p.L(text2), p.T(text2) + p.Ht(text2) + 60, p.Wd(text2), keep); });
    p.step([&] { p.place(preview, p.L(previewHeads), p.T(previewHeads) + p.Ht(previewHeads), p.Wd(previewHeads), keep); });
    p.step([&] {
        p.place(text3, p.L(preview), p.T(preview) + p.Ht(preview) + 60, p.Wd(preview) - p.Wd(enterButton), keep);
    });
    p.step([&] { p.place(num3, p.L(num1), p.centredTop(num3, text3), keep, keep); });
    p.step([&] { p.place(enterButton, p.L(preview) + p.Wd(preview) - p.Wd(enterButton), p.T(text3), keep, keep); });
    p.shadowsOf(pc("shpPC", 0), pc("shpPC", 1), box);

    p.fit(Fit::PaymentCalendarPayeeColumn, 0);
    p.fit(Fit::PaymentCalendarAccountColumn, 0);
}

} // namespace pelora::layout
