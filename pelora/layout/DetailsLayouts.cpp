// Views 9 to 13, the detail views. They share one arrangement: an information box at the left
// (box button, name label, a column of captions beside a column of values, whose tops and
// visibility belong to the view's show routine) and a chart column at the right (title bar,
// chart no taller than 1.2 times its width, and under it a button bar or a list).
#include "pelora/layout/Rules.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace pelora::layout {

namespace {

// The controls the information box holds below its button and name, and how each is aligned.
struct InfoBox {
    Ctl box, button, name;
    std::vector<Ctl> content;  // every control inside the box below the name, for its least height
};

// The least layout height that keeps every control of the information box inside the box, with
// the box's inner margin of 120 below the lowest one. The rows are stacked by the show routine;
// the box itself ends 240 above the layout height.
void holdInfoBox(Pass& p, const InfoBox& ib, float& minH) {
    p.step([&] {
        float lowest = 0;
        for (const Ctl& c : ib.content) p.step([&] { lowest = std::max(lowest, p.T(c) + p.Ht(c)); });
        const float need = lowest + 120 + 240;
        if (need > minH) minH = need;
    });
}

void placeInfoHead(Pass& p, const InfoBox& ib, float H) {
    p.step([&] { p.place(ib.box, 120.f, 120.f, keep, H - 120 - 240); });
    p.step([&] { p.place(ib.button, p.L(ib.box) + 120, p.T(ib.box) + 120, keep, keep); });
    p.step([&] {
        p.place(ib.name, p.L(ib.button) + p.Wd(ib.button) + 30, p.centredTop(ib.name, ib.button),
                p.Wd(ib.box) - 120 - p.Wd(ib.button) - 30 - 120, keep);
    });
}

void alignTo(Pass& p, Ctl c, Ctl ref) {
    p.step([&] { p.place(c, p.L(ref), keep, p.Wd(ref), keep); });
}

// Captions under the box button: the first one takes the button's Left and Width, the others
// the first one's. Values under the name label, each with its Left and Width.
void placeColumns(Pass& p, const InfoBox& ib, const std::vector<Ctl>& captions, const std::vector<Ctl>& values) {
    for (std::size_t i = 0; i < captions.size(); ++i) alignTo(p, captions[i], i == 0 ? ib.button : captions[0]);
    for (const Ctl& v : values) alignTo(p, v, ib.name);
}

// Title bar and chart of the chart column; `below` is the height of what stands under the chart
// besides the 360 gap.
void placeChart(Pass& p, Ctl box, Ctl bar, Ctl title, Ctl chart, std::string_view shp, float W, float H,
                const std::function<float()>& below) {
    p.step([&] { p.place(bar, p.L(box) + p.Wd(box) + 240, p.T(box), W - 120 - p.Wd(box) - 240 - 120, keep); });
    p.step([&] { p.place(title, p.L(bar) + 30, p.centredTop(title, bar), p.Wd(bar) - 60, keep); });
    float c = 0;
    p.step([&] { c = H - 120 - p.Ht(bar) - 360 - below() - 240; });
    p.step([&] {
        const float cap = static_cast<float>(p.Wd(bar) * 1.2);
        if (cap < c) c = cap;
    });
    p.step([&] { p.place(chart, p.L(bar), p.T(bar) + p.Ht(bar), p.Wd(bar), c); });
    // The bottom shadow under the chart, the right one beside the stack of title bar and chart.
    p.shadows({shp, 2}, {shp, 3}, [&] { return FRect{p.L(chart), p.T(bar), p.Wd(chart), p.Ht(bar) + p.Ht(chart)}; });
}

// Header grid, list and total bar under the chart (views 11 to 13).
struct ListColumn {
    Ctl heads, list, totalBar, totalCaption, total;
};

float listColumnHeight(Pass& p, const ListColumn& lc) {
    return p.Ht(lc.heads) + p.Ht(lc.list) + p.Ht(lc.totalBar);
}

void placeListColumn(Pass& p, Ctl chart, const ListColumn& lc, std::string_view shp) {
    p.step([&] { p.place(lc.heads, p.L(chart), p.T(chart) + p.Ht(chart) + 360, p.Wd(chart), keep); });
    p.step([&] { p.place(lc.list, p.L(lc.heads), p.T(lc.heads) + p.Ht(lc.heads), p.Wd(lc.heads), keep); });
    p.step([&] { p.place(lc.totalBar, p.L(lc.list), p.T(lc.list) + p.Ht(lc.list), p.Wd(lc.list), keep); });
    p.step([&] { p.place(lc.totalCaption, p.L(lc.totalBar) + 30, p.centredTop(lc.totalCaption, lc.totalBar), keep, keep); });
    p.step([&] {
        p.place(lc.total, p.L(lc.totalBar) + p.Wd(lc.totalBar) - 30 - p.Wd(lc.total),
                p.centredTop(lc.total, lc.totalBar), keep, keep);
    });
    p.shadows({shp, 4}, {shp, 5}, [&] {
        return FRect{p.L(lc.totalBar), p.T(lc.heads), p.Wd(lc.totalBar),
                     p.Ht(lc.heads) + p.Ht(lc.list) + p.Ht(lc.totalBar)};
    });
}

std::vector<Ctl> range(std::string_view name, int from, int to) {
    std::vector<Ctl> v;
    for (int i = from; i <= to; ++i) v.push_back({name, i});
    return v;
}

std::vector<Ctl> concat(std::vector<Ctl> a, const std::vector<Ctl>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Views 11 to 13 share everything but the contents of the information box and the fitting calls.
struct ListDetails {
    InfoBox ib;
    Ctl bar, title, chart;
    ListColumn lc;
    std::string_view shp;
};

void listDetailsMinimum(Pass& p, const ListDetails& d) {
    float minW = 0, minH = 0;
    p.step([&] { minW = 120 + p.Wd(d.ib.box) + 240 + 30 + p.Wd(d.lc.totalCaption) + p.Wd(d.lc.total) + 30 + 120; });
    p.step([&] { minH = 120 + p.Ht(d.bar) + 3000 + 360 + listColumnHeight(p, d.lc) + 240; });
    holdInfoBox(p, d.ib, minH);
    p.minimum(minW, minH);
}

void listDetailsChartColumn(Pass& p, const ListDetails& d) {
    placeChart(p, d.ib.box, d.bar, d.title, d.chart, d.shp, p.W, p.H, [&] { return listColumnHeight(p, d.lc); });
    placeListColumn(p, d.chart, d.lc, d.shp);
}

// Category and classification details: kind line, new-record button, sub-list with its title bar
// and the comment in the information box. The two views differ only in their controls' names.
struct SubListNames {
    std::string_view lbl, cmd, msg, txt, msc, shp;
};

void layoutSubListDetails(Pass& p, const SubListNames& n) {
    ListDetails d;
    d.ib = {{n.lbl, 0},
            {n.cmd, 0},
            {n.lbl, 1},
            {{n.cmd, 1}, {n.lbl, 5}, {n.lbl, 2}, {n.lbl, 3}, {n.msg, 0}, {n.txt, 0}, {n.lbl, 4}}};
    d.bar = {n.lbl, 6};
    d.title = {n.lbl, 7};
    d.chart = {n.msc, 0};
    d.lc = {{n.msg, 1}, {n.msg, 2}, {n.lbl, 8}, {n.lbl, 9}, {n.lbl, 10}};
    d.shp = n.shp;

    listDetailsMinimum(p, d);
    placeInfoHead(p, d.ib, p.H);
    alignTo(p, {n.cmd, 1}, d.ib.button);
    alignTo(p, {n.lbl, 5}, d.ib.button);
    p.step([&] { p.place({n.lbl, 2}, p.L(d.ib.name), p.T(d.ib.name) + p.Ht(d.ib.name) + 30, p.Wd(d.ib.name), keep); });
    alignTo(p, {n.lbl, 3}, d.ib.name);
    alignTo(p, {n.msg, 0}, d.ib.name);
    alignTo(p, {n.txt, 0}, d.ib.name);
    p.step([&] { p.place({n.lbl, 4}, p.L({n.lbl, 3}) + 30, keep, p.Wd({n.lbl, 3}) - 60, keep); });
    p.shadowsOf({d.shp, 0}, {d.shp, 1}, d.ib.box);
    listDetailsChartColumn(p, d);
}

} // namespace

void layoutAccountDetails(Pass& p) {
    const std::vector<Ctl> captions = range("lblAD", 2, 11), values = range("txtAD", 0, 9);
    const InfoBox ib{{"lblAD", 0}, {"cmdAD", 0}, {"lblAD", 1}, concat(captions, values)};
    const Ctl bar{"lblAD", 12}, title{"lblAD", 13}, chart{"mscAD", 0}, buttons{"lblAD", 14}, b1{"cmdAD", 1},
        b2{"cmdAD", 2};
    float minW = 0, minH = 0;
    p.step([&] { minW = 120 + p.Wd(ib.box) + 240 + 30 + 2 * p.Wd(b1) + 60 + 30 + 120; });
    p.step([&] { minH = 120 + p.Ht(bar) + 3000 + 360 + p.Ht(buttons) + 240; });
    holdInfoBox(p, ib, minH);
    p.minimum(minW, minH);

    placeInfoHead(p, ib, p.H);
    placeColumns(p, ib, captions, values);
    p.shadowsOf({"shpAD", 0}, {"shpAD", 1}, ib.box);
    placeChart(p, ib.box, bar, title, chart, "shpAD", p.W, p.H, [&] { return p.Ht(buttons); });
    p.step([&] { p.place(buttons, p.L(chart), p.T(chart) + p.Ht(chart) + 360, p.Wd(chart), keep); });
    float b = 0;
    p.step([&] { b = (p.Wd(buttons) - 2 * p.Wd(b1)) / 4; });
    p.step([&] { p.place(b1, p.L(buttons) + b, p.centredTop(b1, buttons), keep, keep); });
    p.step([&] { p.place(b2, p.L(b1) + p.Wd(b1) + 2 * b, p.T(b1), keep, keep); });
    p.shadowsOf({"shpAD", 4}, {"shpAD", 5}, buttons);
}

void layoutAccountItemDetails(Pass& p) {
    const std::vector<Ctl> captions{{"lblAID", 2}, {"lblAID", 4}, {"lblAID", 5}, {"lblAID", 6},
                                    {"lblAID", 7}, {"lblAID", 8}, {"lblAID", 10}, {"lblAID", 12}};
    const std::vector<Ctl> values{{"lblAID", 3}, {"txtAID", 0}, {"txtAID", 1}, {"txtAID", 2},
                                  {"txtAID", 3}, {"lblAID", 9}, {"lblAID", 11}, {"lblAID", 13}};
    const InfoBox ib{{"lblAID", 0}, {"cmdAID", 0}, {"lblAID", 1}, concat(captions, values)};
    const Ctl bar{"lblAID", 14}, title{"lblAID", 15}, chart{"mscAID", 0}, heads{"msgAID", 0}, list{"msgAID", 1};
    float minW = 0, minH = 0;
    p.step([&] { minW = 120 + p.Wd(ib.box) + 240 + 720 + 120; });
    p.step([&] { minH = p.Ht(list) + p.Ht(heads) + 120 + p.Ht(bar) + 3000 + 360 + 240; });
    holdInfoBox(p, ib, minH);
    p.minimum(minW, minH);

    placeInfoHead(p, ib, p.H);
    placeColumns(p, ib, captions, values);
    p.shadowsOf({"shpAID", 0}, {"shpAID", 1}, ib.box);
    placeChart(p, ib.box, bar, title, chart, "shpAID", p.W, p.H, [&] { return p.Ht(heads) + p.Ht(list); });
    p.step([&] { p.place(heads, p.L(chart), p.T(chart) + p.Ht(chart) + 360, p.Wd(chart), keep); });
    p.step([&] { p.place(list, p.L(heads), p.T(heads) + p.Ht(heads), p.Wd(heads), keep); });
    p.shadowsOf({"shpAID", 4}, {"shpAID", 5}, list);
    p.fit(Fit::AccountItemDetailsAccountColumn, 0);
}

void layoutPayeeDetails(Pass& p) {
    const std::vector<Ctl> captions = range("lblPD", 2, 10), values = range("txtPD", 0, 8);
    ListDetails d;
    d.ib = {{"lblPD", 0}, {"cmdPD", 0}, {"lblPD", 1}, concat(captions, values)};
    d.bar = {"lblPD", 11};
    d.title = {"lblPD", 12};
    d.chart = {"mscPD", 0};
    d.lc = {{"msgPD", 0}, {"msgPD", 1}, {"lblPD", 13}, {"lblPD", 14}, {"lblPD", 15}};
    d.shp = "shpPD";
    listDetailsMinimum(p, d);
    placeInfoHead(p, d.ib, p.H);
    placeColumns(p, d.ib, captions, values);
    p.shadowsOf({"shpPD", 0}, {"shpPD", 1}, d.ib.box);
    listDetailsChartColumn(p, d);
    p.fit(Fit::PayeeDetailsCategoryColumn, 0);
}

void layoutCategoryDetails(Pass& p) {
    layoutSubListDetails(p, {"lblCD", "cmdCD", "msgCD", "txtCD", "mscCD", "shpCD"});
    int rowType = 0;
    p.step([&] { rowType = p.host().state().categoryDetailsRowType; });
    if (p.test([&] { return rowType == 2 || rowType == 5; })) {
        // A disabled list (a reserved category) is sized but its texts are never refitted.
        bool listEnabled = true;
        p.step([&] { listEnabled = p.host().enabled(p.panel(), {"msgCD", 0}); });
        p.fit(Fit::CategoryDetailsSubCategoryColumn, listEnabled ? 0 : 2);
    }
    p.fit(Fit::CategoryDetailsPayeeColumn, 0);
}

void layoutClassificationDetails(Pass& p) {
    layoutSubListDetails(p, {"lblCLD", "cmdCLD", "msgCLD", "txtCLD", "mscCLD", "shpCLD"});
    int rowType = 0;
    p.step([&] { rowType = p.host().state().classificationDetailsRowType; });
    if (p.test([&] { return rowType == 2; })) p.fit(Fit::ClassificationDetailsSubItemColumn, 0);
    p.fit(Fit::ClassificationDetailsPayeeColumn, 0);
}

} // namespace pelora::layout
