// The sixteen date ranges of charts and reports: names, descriptions with their parameters
// filled in, the labels around a number of days or months, and which parameters a range takes.
#include <array>

#include "platform/runtime/Error.h"
#include "zel/clsZel.h"
#include "zel/clsZel_Vocabulary.h"

using namespace zel::vocabulary;

namespace {

// One entry per range type, at the position that is its type number. The three has-flags say which
// parameters the range takes, and label1 and label2 are the texts shown before and after its
// number of days or months.
struct DateRange {
    const char* name;
    const char* description; // nullptr: built from the parameters
    bool hasExtInfo;
    bool hasFromDate;
    bool hasToDate;
    const char* label1;
    const char* label2;
};

// A range type is read as an index into this array, so entries must stay in type order. Only the
// four entries whose description is nullptr have their text built by describe.
const std::array<DateRange, 16> kDateRanges = {{
    {"所有日期", "所有日期", false, false, false, "", ""},
    {"截止到今天(含今天)", "截止到今天", false, false, false, "", ""},
    {"本月", "本月", false, false, false, "", ""},
    {"本年", "本年", false, false, false, "", ""},
    {"本月今天以前日期(含今天)", "本月今天以前日期", false, false, false, "", ""},
    {"本年今天以前日期(含今天)", "本年今天以前日期", false, false, false, "", ""},
    {"上月", "上月", false, false, false, "", ""},
    {"去年", "去年", false, false, false, "", ""},
    {"今天以前30天(含今天)", "今天以前30天", false, false, false, "", ""},
    {"本月以前3个月(含本月)", "本月以前3个月", false, false, false, "", ""},
    {"本月以前6个月(含本月)", "本月以前6个月", false, false, false, "", ""},
    {"本月以前12个月(含本月)", "本月以前12个月", false, false, false, "", ""},
    {"截止到某天(含某天)", nullptr, false, false, true, "", ""},
    {"今天以前若干天(含今天)", nullptr, true, false, false, "今天以前", "天"},
    {"本月以前若干个月(含本月)", nullptr, true, false, false, "本月以前", "个月"},
    {"自定义日期", nullptr, false, true, true, "", ""},
}};

// Gives nullptr for a type outside 0 to 15, such as -1 or 16. Each caller then answers with an
// empty text or false instead of failing.
const DateRange* dateRange(int32_t lngDateRangeType) {
    return lngDateRangeType >= 0 && lngDateRangeType < int32_t(kDateRanges.size()) ? &kDateRanges[lngDateRangeType]
                                                                                  : nullptr;
}

// A parameter read as a date; a value that is missing, Null or no date gives the bound instead.
rt::Date dateOr(const rt::Variant& value, rt::Date bound) {
    if (value.isMissing() || value.isNull())
        return bound;
    // Only rt::Error from the conversion is turned into the bound; any other exception passes on
    // to the caller.
    try {
        return value.toDate();
    } catch (const rt::Error&) {
        return bound;
    }
}

QString utf8(const char* text) {
    return QString::fromUtf8(text);
}

// Builds the text of a parameterised range. A date equal to its bound counts as not given, so a
// from date of zelMinDate reads the same as a missing one. For example, a custom range with only a
// to date gives "截止到" plus that date.
QString describe(clsZel& zel, int32_t lngDateRangeType, int32_t lngDateRangeExtInfo, const rt::Variant& varFromDate,
                 const rt::Variant& varToDate) {
    const rt::Date minDate = zel.zelMinDate();
    const rt::Date maxDate = zel.zelMaxDate();
    const rt::Date from = dateOr(varFromDate, minDate);
    const rt::Date to = dateOr(varToDate, maxDate);
    const bool hasFrom = from != minDate;
    const bool hasTo = to != maxDate;
    // Dates are written in the library-wide format that FormatDate applies.
    auto written = [&zel](rt::Date date) { return zel.FormatDate(rt::Variant(date)); };
    switch (lngDateRangeType) {
    case zelDRTAllToOneDate: return hasTo ? utf8("截止到") + written(to) : utf8("所有日期");
    case zelDRTLastSeveralDays:
        // A count of 1 names the current day alone; 5 gives "今天以前5天".
        return lngDateRangeExtInfo == 1 ? utf8("今天") : utf8("今天以前") + QString::number(lngDateRangeExtInfo) + utf8("天");
    case zelDRTLastSeveralMonths:
        return lngDateRangeExtInfo == 1 ? utf8("本月") : utf8("本月以前") + QString::number(lngDateRangeExtInfo) + utf8("个月");
    // Every other type reaching here is described as a custom range from whichever of the two
    // dates is given.
    default: // zelDRTCustomDate
        if (hasFrom && hasTo)
            return written(from) + utf8("至") + written(to);
        if (hasFrom)
            return utf8("自") + written(from) + utf8("起");
        if (hasTo)
            return utf8("截止到") + written(to);
        return utf8("所有日期");
    }
}

} // namespace

// lngGetInfoType chooses what is returned about lngDateRangeType. The date and count parameters
// matter only for a description built by describe, and an unknown info type gives an empty
// Variant.
rt::Variant clsZel::GetDateRangeTypeInfo(int32_t lngGetInfoType, int32_t lngDateRangeType, int32_t lngDateRangeExtInfo,
                                         const rt::Variant& varFromDate, const rt::Variant& varToDate) {
    const DateRange* r = dateRange(lngDateRangeType);
    switch (lngGetInfoType) {
    case zelDateRangeTypeCollection: {
        // The collection lists every type number, 0 to 15, and ignores lngDateRangeType.
        std::vector<int32_t> all;
        for (int32_t v = 0; v < int32_t(kDateRanges.size()); ++v)
            all.push_back(v);
        return collection(all);
    }
    case zelDateRangeTypeName: return text(r ? r->name : "");
    case zelDateRangeTypeDescription:
        if (!r)
            return text("");
        return r->description ? text(r->description)
                              : rt::Variant(describe(*this, lngDateRangeType, lngDateRangeExtInfo, varFromDate, varToDate));
    case zelDateRangeTypeExtInfoLabel1: return text(r ? r->label1 : "");
    case zelDateRangeTypeExtInfoLabel2: return text(r ? r->label2 : "");
    case zelDateRangeTypeIfHasExtInfo: return boolean(r && r->hasExtInfo);
    case zelDateRangeTypeIfHasFromDate: return boolean(r && r->hasFromDate);
    case zelDateRangeTypeIfHasToDate: return boolean(r && r->hasToDate);
    default: return empty();
    }
}
