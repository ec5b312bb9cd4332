#pragma once
// The chart-and-report library's object. The main program holds one clsRavlet for the whole run
// and calls it through the abstract interface _clsRavlet, whose fifteen members stand in a fixed
// order that every caller is built against: never reorder, insert or remove a member.
//
// Parameter conventions are those of the data-file library (zel/clsZel.h):
//   - a Variant parameter with a default of rt::Variant::missing() is optional; missing, Empty,
//     Null and a value are four different arguments;
//   - an optional Long or Boolean parameter is a plain int32_t/bool with its default;
//   - an optional out-parameter is a pointer that may be null (the caller passes no variable);
//   - errors are thrown as rt::Error carrying a ZelErrNumberConstants number or the engine's.
//
// The library keeps its own data-file object (objZel), created on first use and kept for the life
// of the clsRavlet object; every call into the data-file library goes through it.

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include <QString>

#include "platform/db/DaoTypes.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Variant.h"

class _clsZel;
class clsZel;

namespace zel {
class AccountBalances;
}

namespace ravlet::totals {
enum class Flow;
}

namespace chart {
class ChartControl;
class RichTextControl;
} // namespace chart

class _clsRavlet {
public:
    virtual ~_clsRavlet() = default;

    // Lets the user store the shown definition as a favourite; True when one was stored.
    virtual bool AddToFavorites(
        const dao::DatabasePtr& dbZel,
        dao::RecordsetPtr& recChartReportSubType,
        int32_t lngChartReportSubTypeNumber,
        const QString& strDefaultName = QString(),
        const rt::Variant& varParameter1 = rt::Variant::missing(),
        const rt::Variant& varParameter2 = rt::Variant::missing()) = 0;

    // Whether a definition differs from the defaults of its kind.
    virtual bool ChartReportHasBeenCustomized(
        dao::RecordsetPtr& recChartReportSubType,
        int32_t lngChartReportSubTypeNumber) = 0;

    // Lets the user change a definition's settings and shows it again when they changed.
    virtual bool CustomizeChartReport(
        const dao::DatabasePtr& dbZel,
        dao::RecordsetPtr& recChartReportSubType,
        int32_t lngChartReportSubTypeNumber,
        chart::ChartControl* objChart = nullptr,
        chart::RichTextControl* objReport = nullptr,
        const rt::Variant& varParameter1 = rt::Variant::missing(),
        const rt::Variant& varParameter2 = rt::Variant::missing()) = 0;

    // The length of a text in bytes of the Chinese code page (a Long variant).
    virtual rt::Variant LenByte(const QString& str) = 0;

    // Shows one chart or report definition in the given chart or rich-text control. A kind without
    // data shows its titles (the chart) or its heading block (the report). When its data cannot be
    // read (a builder raised an error) it is shown the same way, and the error is then raised to
    // the caller with the controls ready and the pointers given back.
    virtual bool ShowChartReport(
        const dao::DatabasePtr& dbZel,
        dao::RecordsetPtr& recChartReportSubType,
        int32_t lngChartReportSubTypeNumber,
        chart::ChartControl* objChart = nullptr,
        chart::RichTextControl* objReport = nullptr,
        const rt::Variant& varParameter1 = rt::Variant::missing(),
        const rt::Variant& varParameter2 = rt::Variant::missing()) = 0;

    // The sum of every balance above zero at the end of a day, over the caller's table recordset
    // on Account.
    virtual rt::Currency TotalAssets(
        const dao::DatabasePtr& dbZel,
        dao::RecordsetPtr& recAccount,
        rt::Date dtmToDate) = 0;

    // The budget of a date range from twelve month amounts (a Currency array 1 To 12).
    virtual rt::Currency TotalBudgetOfDateRange(
        rt::Variant& cur,
        rt::Date dtmFromDate,
        rt::Date dtmToDate) = 0;

    // What the credit-card accounts owe at the end of a day, as a positive amount.
    virtual rt::Currency TotalCreditCardDebt(
        const dao::DatabasePtr& dbZel,
        rt::Date dtmToDate) = 0;

    // The expenses of a date range.
    virtual rt::Currency TotalExpenses(
        const dao::DatabasePtr& dbZel,
        rt::Date dtmFromDate,
        rt::Date dtmToDate) = 0;

    // The expenses of one category, or of everything without a category.
    virtual rt::Currency TotalExpensesOfCategory(
        const dao::DatabasePtr& dbZel,
        rt::Date dtmFromDate,
        rt::Date dtmToDate,
        int32_t lngCategoryNumber = 0,
        bool blnCalcAllUnassigned = false,
        rt::Date* dtmFirstDate = nullptr,
        rt::Date* dtmLastDate = nullptr) = 0;

    // The expenses of one subcategory, or of one category's part without a subcategory.
    virtual rt::Currency TotalExpensesOfSubCategory(
        const dao::DatabasePtr& dbZel,
        rt::Date dtmFromDate,
        rt::Date dtmToDate,
        int32_t lngNumber,
        bool blnCalcAllUnassigned = false,
        rt::Date* dtmFirstDate = nullptr,
        rt::Date* dtmLastDate = nullptr) = 0;

    // The income of a date range.
    virtual rt::Currency TotalIncome(
        const dao::DatabasePtr& dbZel,
        rt::Date dtmFromDate,
        rt::Date dtmToDate) = 0;

    // The income of one category, or of everything without a category.
    virtual rt::Currency TotalIncomeOfCategory(
        const dao::DatabasePtr& dbZel,
        rt::Date dtmFromDate,
        rt::Date dtmToDate,
        int32_t lngCategoryNumber = 0,
        bool blnCalcAllUnassigned = false,
        rt::Date* dtmFirstDate = nullptr,
        rt::Date* dtmLastDate = nullptr) = 0;

    // The income of one subcategory, or of one category's part without a subcategory.
    virtual rt::Currency TotalIncomeOfSubCategory(
        const dao::DatabasePtr& dbZel,
        rt::Date dtmFromDate,
        rt::Date dtmToDate,
        int32_t lngNumber,
        bool blnCalcAllUnassigned = false,
        rt::Date* dtmFirstDate = nullptr,
        rt::Date* dtmLastDate = nullptr) = 0;

    // The sum of every balance below zero at the end of a day, as a positive amount.
    virtual rt::Currency TotalLiabilities(
        const dao::DatabasePtr& dbZel,
        dao::RecordsetPtr& recAccount,
        rt::Date dtmToDate) = 0;
};

// The library's one class. Its members live in ravlet/clsRavlet*.cpp, one file per concern; the
// data builders it calls are plain functions in ravlet/builders/.
class clsRavlet : public _clsRavlet {
public:
    clsRavlet();
    ~clsRavlet() override;
    clsRavlet(const clsRavlet&) = delete;
    clsRavlet& operator=(const clsRavlet&) = delete;

    bool AddToFavorites(
        const dao::DatabasePtr& dbZel,
        dao::RecordsetPtr& recChartReportSubType,
        int32_t lngChartReportSubTypeNumber,
        const QString& strDefaultName = QString(),
        const rt::Variant& varParameter1 = rt::Variant::missing(),
        const rt::Variant& varParameter2 = rt::Variant::missing()) override;
    bool ChartReportHasBeenCustomized(
        dao::RecordsetPtr& recChartReportSubType,
        int32_t lngChartReportSubTypeNumber) override;
    bool CustomizeChartReport(
        const dao::DatabasePtr& dbZel,
        dao::RecordsetPtr& recChartReportSubType,
        int32_t lngChartReportSubTypeNumber,
        chart::ChartControl* objChart = nullptr,
        chart::RichTextControl* objReport = nullptr,
        const rt::Variant& varParameter1 = rt::Variant::missing(),
        const rt::Variant& varParameter2 = rt::Variant::missing()) override;
    rt::Variant LenByte(const QString& str) override;
    bool ShowChartReport(
        const dao::DatabasePtr& dbZel,
        dao::RecordsetPtr& recChartReportSubType,
        int32_t lngChartReportSubTypeNumber,
        chart::ChartControl* objChart = nullptr,
        chart::RichTextControl* objReport = nullptr,
        const rt::Variant& varParameter1 = rt::Variant::missing(),
        const rt::Variant& varParameter2 = rt::Variant::missing()) override;
    rt::Currency TotalAssets(
        const dao::DatabasePtr& dbZel, dao::RecordsetPtr& recAccount, rt::Date dtmToDate) override;
    rt::Currency TotalBudgetOfDateRange(
        rt::Variant& cur, rt::Date dtmFromDate, rt::Date dtmToDate) override;
    rt::Currency TotalCreditCardDebt(const dao::DatabasePtr& dbZel, rt::Date dtmToDate) override;
    rt::Currency TotalExpenses(
        const dao::DatabasePtr& dbZel, rt::Date dtmFromDate, rt::Date dtmToDate) override;
    rt::Currency TotalExpensesOfCategory(
        const dao::DatabasePtr& dbZel,
        rt::Date dtmFromDate,
        rt::Date dtmToDate,
        int32_t lngCategoryNumber = 0,
        bool blnCalcAllUnassigned = false,
        rt::Date* dtmFirstDate = nullptr,
        rt::Date* dtmLastDate = nullptr) override;
    rt::Currency TotalExpensesOfSubCategory(
        const dao::DatabasePtr& dbZel,
        rt::Date dtmFromDate,
        rt::Date dtmToDate,
        int32_t lngNumber,
        bool blnCalcAllUnassigned = false,
        rt::Date* dtmFirstDate = nullptr,
        rt::Date* dtmLastDate = nullptr) override;
    rt::Currency TotalIncome(
        const dao::DatabasePtr& dbZel, rt::Date dtmFromDate, rt::Date dtmToDate) override;
    rt::Currency TotalIncomeOfCategory(
        const dao::DatabasePtr& dbZel,
        rt::Date dtmFromDate,
        rt::Date dtmToDate,
        int32_t lngCategoryNumber = 0,
        bool blnCalcAllUnassigned = false,
        rt::Date* dtmFirstDate = nullptr,
        rt::Date* dtmLastDate = nullptr) override;
    rt::Currency TotalIncomeOfSubCategory(
        const dao::DatabasePtr& dbZel,
        rt::Date dtmFromDate,
        rt::Date dtmToDate,
        int32_t lngNumber,
        bool blnCalcAllUnassigned = false,
        rt::Date* dtmFirstDate = nullptr,
        rt::Date* dtmLastDate = nullptr) override;
    rt::Currency TotalLiabilities(
        const dao::DatabasePtr& dbZel, dao::RecordsetPtr& recAccount, rt::Date dtmToDate) override;

    // The library's own data-file object, created on first use.
    _clsZel& objZel();

    // One showing of several figures and charts of the same moment: while an object of this class
    // lives, every account's balance at the end of a day is read from a data file once, however
    // many balance totals, charts and reports of that day ask for it, and the first income or
    // expense total walks the file's counted rows once for every total of any range after it; the
    // caller writes nothing to the file meanwhile. Nothing is kept once the last such object is
    // gone. A showing whose income and expense totals all lie within the days from `first` to
    // `last` says so: the walk then reads only the rows of those days, and a total of another range
    // asked meanwhile is summed by the database. Only the outermost reading's days count.
    class OneReading {
    public:
        explicit OneReading(clsRavlet& ravlet);
        OneReading(clsRavlet& ravlet, rt::Date first, rt::Date last);
        ~OneReading();
        OneReading(const OneReading&) = delete;
        OneReading& operator=(const OneReading&) = delete;

    private:
        clsRavlet& ravlet_;
    };

    // Every account's balance at the end of `day` (the data-file library's AccountBalancesAsOfDate
    // through objZel), read once per day and file while a OneReading lives.
    zel::AccountBalances BalancesAsOfDate(const dao::DatabasePtr& dbZel, rt::Date day);

    // The whole income or expense of a date range (TotalIncome, TotalExpenses): summed by the
    // database, or while a OneReading lives looked up in each day's sums of the file, walked once.
    rt::Currency TotalOfFlow(const dao::DatabasePtr& dbZel, ravlet::totals::Flow flow, rt::Date dtmFromDate,
                             rt::Date dtmToDate);

    // The printed page width in twips plus 390, set before a report is written; the report
    // writers never make a report narrower.
    float sngReportWidth = 0.0F;

protected:
    // Lets a caller (a test, a tool) give the library a data-file object of its own making.
    explicit clsRavlet(std::unique_ptr<_clsZel> zel);

private:
    struct ReadBalances;
    struct ReadDayTotals;

    std::unique_ptr<_clsZel> objZel_;
    int openReadings_ = 0;
    std::optional<std::pair<rt::Date, rt::Date>> readingDays_;  // the outermost reading's days, if any
    std::unique_ptr<ReadBalances> readBalances_;    // the balances read while a OneReading lives
    std::unique_ptr<ReadDayTotals> readDayTotals_;  // each file's day sums walked meanwhile
};
