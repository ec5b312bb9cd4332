#pragma once
// What the layout of a view panel reads and moves, and nothing more.
//
// The main window implements LayoutHost over its sixteen panels picWindow(0..15); the tests and
// the pure layout functions implement it over plain rectangles (MemoryHost). The rules therefore
// never touch a widget: every number they compute can be checked without a window.
//
// Units. A control's Left/Top/Width/Height are in the scale units of its container, as on the
// forms layer: the panel's ScaleMode for the panel's own children (the frame sets it to twips for
// the whole layout), twips for controls inside a frame (fraAR(0), fraBUD(0..1)). Panel and
// screen sizes are twips.
//
// Wiring in the main window: derive from PanelLayoutHost (panels picWindow(i), controls found
// through the window's control registry), implement titleBarHeight, state, fitColumns (a view's
// own routine, or PanelLayoutHost::fitElasticFallback until the view exists) and
// positionEditRowOverGrid, then call layoutPanel(host, i) from picWindow(i)'s Resize signal and
// from the click of the register's relayout button cmdAR(5).
//
// Failure. Every call may throw (any std::exception): reading or placing a control that is not
// loaded, a control that refuses a value (a negative Width or Height must be refused by
// throwing PlacementRefused rather than clamped), a fitting routine that fails. The frame runs
// each statement of a rule on its own and skips the one that threw; the implementer does not
// need to catch anything.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pelora::layout {

// One control of a panel: the name of its control array (or of the control) and its index.
struct Ctl {
    std::string_view name;
    int index = 0;
    friend bool operator==(const Ctl&, const Ctl&) = default;
};

struct Rect {
    double left = 0, top = 0, width = 0, height = 0;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// A placement gives up to four values; a value not given keeps the control's present one.
struct Placement {
    std::optional<double> left, top, width, height;
};

// Thrown by a host when a control refuses a placement (a negative size, a control that cannot
// be moved) and when a control array element is not loaded.
class PlacementRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Coordinate modes of a panel (the forms layer's ScaleModeConstants).
inline constexpr int kScaleTwips = 1;
inline constexpr int kScalePixels = 3;

// The application state some rules read (globals of the main program and of frmMain).
struct LayoutState {
    // Register (view 1).
    bool showTransactionEditArea = true;     // gShowTransactionEditArea
    int currentAccountType = 255;            // gCurrentAccountType, 255 = no current account
    int currentAccountFlags = 0;             // gCurrentAccountFlags: 1 fund, 2 investment
    int editState = 0;                       // gEditState: 0 none, 1 new, 2 editing
    int maxTransactionTypeCount = 1;         // gMaxTransactionTypeCount: activity buttons
    double registerTopMaxHeight = 0;         // mRegisterTopMaxHeight, twips
    // Payees and categories (view 6) and the detail views 12 and 13.
    int payeesAndCategoriesType = 0;         // gPayeesAndCategoriesType, 0..3
    int categoryDetailsRowType = 2;          // gCategoryDetailsRowType: 2, 5 category; 3, 6 sub
    int classificationDetailsRowType = 1;    // gClassificationDetailsRowType: 1, 2, 3
};

// The column-fitting routines the rules end with. Each is owned by its view; until the view
// exists the host may serve it with fitElasticColumn (ColumnFit.h).
enum class Fit {
    RegisterColumns,                  // ResizeRegisterColumns(mode), msgAR(0)
    PaymentCalendarPayeeColumn,       // FitPaymentCalendarPayeeColumn(mode), msgPC(1) -> msgPC(0)
    PaymentCalendarAccountColumn,     // FitPaymentCalendarAccountColumn(mode), msgPC(3) -> msgPC(2)
    InvestmentNameColumn,             // FitInvestmentNameColumn(mode), msgIM(1) -> msgIM(0)
    ChartReportNameColumn,            // FitChartReportNameColumn(mode), msgCR(0)
    PayeesAndCategoriesNameColumn,    // FitPayeesAndCategoriesNameColumn(type, mode), msgPAC(1) -> msgPAC(0)
    AccountItemDetailsAccountColumn,  // FitAccountItemDetailsAccountColumn(mode), msgAID(1) -> msgAID(0)
    PayeeDetailsCategoryColumn,       // FitPayeeDetailsCategoryColumn(mode), msgPD(1) -> msgPD(0)
    CategoryDetailsSubCategoryColumn, // FitCategoryDetailsSubCategoryColumn(mode), msgCD(0)
    CategoryDetailsPayeeColumn,       // FitCategoryDetailsPayeeColumn(mode), msgCD(2) -> msgCD(1)
    ClassificationDetailsSubItemColumn, // FitClassificationDetailsSubItemColumn(mode), msgCLD(0)
    ClassificationDetailsPayeeColumn, // FitClassificationDetailsPayeeColumn(mode), msgCLD(2) -> msgCLD(1)
};

class LayoutHost {
public:
    virtual ~LayoutHost() = default;

    // Panel picWindow(panel): coordinate mode, inner size in its present mode, outer size in the
    // main window's units (twips).
    virtual int scaleMode(int panel) const = 0;
    virtual void setScaleMode(int panel, int mode) = 0;
    virtual double scaleWidth(int panel) const = 0;
    virtual double scaleHeight(int panel) const = 0;
    virtual double panelWidth(int panel) const = 0;
    virtual double panelHeight(int panel) const = 0;

    // Controls of panel `panel` (including those inside its frames).
    virtual Rect rect(int panel, Ctl c) const = 0;
    virtual void place(int panel, Ctl c, const Placement& p) = 0;
    // Lowest and highest loaded index of a control array (throws when the array has none).
    virtual int lowerBound(int panel, std::string_view name) const = 0;
    virtual int upperBound(int panel, std::string_view name) const = 0;
    // Alignment of a label (0 left, 1 right, 2 centre) and Enabled of a control.
    virtual int alignment(int panel, Ctl c) const = 0;
    virtual bool enabled(int panel, Ctl c) const = 0;

    // Screen, in twips, and twips per pixel of the panels (15 at 96 dpi, 7.5 at 192 dpi).
    virtual double screenWidth() const = 0;
    virtual double screenHeight() const = 0;
    virtual double twipsPerPixelX() const = 0;
    virtual double twipsPerPixelY() const = 0;
    // Height of the title-bar strip picToolbar, twips.
    virtual double titleBarHeight() const = 0;

    virtual LayoutState state() const = 0;

    // The view's column-fitting routine with its mode (0 refits texts only when the width
    // changed, 2 sizes only); `arg` is the list type for PayeesAndCategoriesNameColumn.
    virtual void fitColumns(Fit routine, int mode, int arg = 0) = 0;
    // PositionEditRowOverGrid of the register's entry row.
    virtual void positionEditRowOverGrid() = 0;
};

// Lays out panel `index` (0..15) through `host`: the frame with its rule, the overlay rule, and
// the coordinate mode restored. Call it from the panel's Resize event and from cmdAR(5)'s click.
void layoutPanel(LayoutHost& host, int index);

} // namespace pelora::layout
