// Chart and report definitions: the built-in rows of every data file and the user's favourites
// (group 4). Every value is checked against what the kind allows, in a fixed order, so that the
// first failing check decides the error; the row is written inside one engine transaction.
#include "zel/ZelNewNumber.h"
#include "zel/ZelRecordFrame.h"
#include "zel/ZelWholeNumber.h"
#include "zel/clsZel.h"

using namespace zel;

namespace {

const QString kTable = QStringLiteral("ChartReportSubType");
const QString kKeyField = QStringLiteral("ChartReportSubTypeNumber");
const QString kNameIndex = QStringLiteral("ChartReportType_ChartReportSubTypeNameIndex");
const QString kPrimary = QStringLiteral("PrimaryIndex");

constexpr long kNotGiven = 255;

bool isValidKind(long kind) { return kind >= 0 && kind <= 59; }
bool isValidGroup(long group) { return group >= 0 && group <= 7; }
bool isValidDateRange(long range) { return range >= 0 && range <= 15; }
bool hasParameters(long group, long kind)
{
    return group == zelCRTMyFavorites && kind >= zelCRSTARESAccountBalance &&
           kind <= zelCRSTARESClassificationActivity;
}

// The table that a favourite's parameter names, by kind; the second table only for kinds 29, 30.
QString parameter1Table(long kind)
{
    switch (kind) {
    case zelCRSTARESAccountBalance:
    case zelCRSTARESAccountPriceHistory: return QStringLiteral("Account");
    case zelCRSTARESAccountItemPriceHistory: return QStringLiteral("AccountItem");
    case zelCRSTARESPayeeActivity: return QStringLiteral("Payee");
    case zelCRSTARESCategoryActivity: return QStringLiteral("Category");
    default: return QStringLiteral("ClassificationItem");
    }
}

QString parameter2Table(long kind)
{
    return kind == zelCRSTARESCategoryActivity ? QStringLiteral("SubCategory")
                                               : QStringLiteral("ClassificationSubItem");
}

// The arguments of one call, and the column rules that write them onto the pending row.
class DefinitionWriter {
public:
    struct Args {
        long kind, group, chartOrReport, chartType, dateRange;
        const rt::Variant &name, &legend, &title, &extInfo, &fromDate, &toDate, &parameter1,
            &parameter2, &comment;
    };

    DefinitionWriter(clsZel& zel, RecordFrame& frame, const Args& args)
        : m_zel(zel), m_f(frame), m_a(args)
    {
    }

    void write(bool isNew, long number)
    {
        m_isNew = isNew;
        m_number = number;
        readStored();
        writeKind();
        applyNewDefaults();
        writeGroup();
        writeName();
        writeChartOrReport();
        writeChartType();
        writeLegend();
        writeTitle();
        writeDateRange();
        writeExtInfo();
        writeDate(QStringLiteral("FromDate"), m_a.fromDate, zelDateRangeTypeIfHasFromDate);
        writeDate(QStringLiteral("ToDate"), m_a.toDate, zelDateRangeTypeIfHasToDate);
        requireDateOrder();
        writeParameters();
        m_f.setTextColumns({{"Comment", &m_a.comment}});
    }

private:
    bool kindInfo(long question, long para = 0) const
    {
        return m_zel.GetChartReportSubTypeInfo(question, m_kind, para, m_reserved).toBool();
    }
    long defaultOf(long question) const
    {
        return m_zel.GetChartReportSubTypeInfo(question, m_kind).toLong();
    }
    bool rangeHas(long question) const
    {
        return m_range != kNotGiven && m_zel.GetDateRangeTypeInfo(question, m_range).toBool();
    }

    // The row's kind, group, name and title as stored; a row of group 5 is judged by the
    // narrower reserved rules. A new row has none of them yet.
    void readStored()
    {
        m_kind = m_a.kind;
        m_group = m_a.group;
        m_chartType = m_a.chartType;
        m_dateRange = m_a.dateRange;
        m_reserved = false;
        if (m_isNew)
            return;
        m_kind = m_f.field(QStringLiteral("ChartReportSubTypeAttr")).toLong();
        m_group = m_f.field(QStringLiteral("ChartReportType")).toLong();
        m_storedName = m_f.field(QStringLiteral("ChartReportSubTypeName")).toString();
        m_storedTitle = m_f.field(QStringLiteral("Title")).toString();
        m_reserved = m_group == zelCRTReserved;
    }

    // A given kind or group must be valid and, in an Edit, the row's own.
    void writeFixed(const QString& column, long given, long stored, bool valid)
    {
        if (given == kNotGiven)
            return;
        if (!valid || (!m_isNew && given != stored))
            fail(zelENInvalidPara);
        m_f.setField(column, rt::Variant(given));
    }

    void writeKind()
    {
        writeFixed(QStringLiteral("ChartReportSubTypeAttr"), m_a.kind, m_kind,
                   isValidKind(m_a.kind) && m_a.kind != zelCRSTAUser);
    }

    // A new row of a kind without a chart (or without a date range) stores 255 there; a kind
    // with one needs it given.
    void applyNewDefaults()
    {
        if (!m_isNew)
            return;
        const auto settle = [this](long question, long& value, const char* column) {
            if (defaultOf(question) == kNotGiven) {
                value = kNotGiven;
                m_f.setField(QLatin1String(column), rt::Variant(kNotGiven));
            } else if (value == kNotGiven) {
                fail(zelENInvalidPara);
            }
        };
        settle(zelChartReportSubTypeDefaultChartType, m_chartType, "ChartType");
        settle(zelChartReportSubTypeDefaultDateRangeType, m_dateRange, "DateRangeType");
    }

    void writeGroup()
    {
        writeFixed(QStringLiteral("ChartReportType"), m_a.group, m_group, isValidGroup(m_a.group));
    }

    // Only a favourite may be renamed. The uniqueness seek leaves out the row itself, so a
    // rename that changes letter case only is allowed.
    void writeName()
    {
        if (!given(m_a.name))
            return;
        const QString name = argName(m_a.name);
        const bool changed = m_isNew || name != m_storedName;
        if (!m_isNew && changed && m_group != zelCRTMyFavorites)
            fail(zelENRecordIsReserved);
        if (changed)
            m_f.requireKeyFree(kTable, kNameIndex, {rt::Variant(m_group), rt::Variant(name)},
                               kKeyField, ownKey(m_isNew, m_number));
        m_f.setField(QStringLiteral("ChartReportSubTypeName"), name);
    }

    void writeChartOrReport()
    {
        const long value = m_a.chartOrReport;
        if (value == kNotGiven)
            return;
        if ((value != zelCORTChart && value != zelCORTReport) ||
            !kindInfo(zelChartReportSubTypeIfCanBeChartOrReportType, value))
            fail(zelENInvalidPara);
        m_f.setField(QStringLiteral("ChartOrReportType"), rt::Variant(value));
    }

    void writeChartType()
    {
        if (m_chartType == kNotGiven)
            return;
        if (!IsValidZeroToTwo(m_chartType) ||
            !kindInfo(zelChartReportSubTypeIfCanBeChartType, m_chartType))
            fail(zelENInvalidPara);
        m_f.setField(QStringLiteral("ChartType"), rt::Variant(m_chartType));
    }

    void writeLegend()
    {
        const QString column = QStringLiteral("Legend");
        if (defaultOf(zelChartReportSubTypeDefaultChartType) == kNotGiven) {
            m_f.setField(column, rt::Variant(false));
            return;
        }
        if (!given(m_a.legend))
            return;
        bool legend = false;
        try {
            legend = m_a.legend.toBool();
        } catch (const rt::Error&) {
            fail(zelENInvalidPara);
        }
        m_f.setField(column, rt::Variant(legend));
    }

    void writeTitle()
    {
        if (!given(m_a.title))
            return;
        const QString title = argText(m_a.title);
        if (title.isEmpty())
            fail(zelENChartReportSubTypeTitleCannotBeEmpty);
        if (!m_isNew && title != m_storedTitle && !kindInfo(zelChartReportSubTypeIfCanChangeTitle))
            fail(zelENRecordIsReserved);
        m_f.setField(QStringLiteral("Title"), title);
    }

    // From here on the range is the one the row holds: the new one, or the stored one.
    void writeDateRange()
    {
        const QString column = QStringLiteral("DateRangeType");
        if (m_dateRange != kNotGiven) {
            if (!isValidDateRange(m_dateRange) ||
                !kindInfo(zelChartReportSubTypeIfCanBeDateRangeType, m_dateRange))
                fail(zelENInvalidPara);
            m_f.setField(column, rt::Variant(m_dateRange));
        }
        m_range = m_f.field(column).toLong();
    }

    void writeExtInfo()
    {
        const QString column = QStringLiteral("DateRangeExtInfo");
        if (!rangeHas(zelDateRangeTypeIfHasExtInfo)) {
            m_f.setField(column, rt::Variant(1L));
            return;
        }
        if (!given(m_a.extInfo))
            return;
        const long days = argWholeLong(m_a.extInfo);
        if (days < 1 || days > 32767)
            fail(zelENInvalidPara);
        m_f.setField(column, rt::Variant(days));
    }

    // A range without this date stores Null; a range with it needs one, given now or stored.
    void writeDate(const QString& column, const rt::Variant& value, long question)
    {
        if (!rangeHas(question)) {
            m_f.setField(column, rt::Variant::null());
            return;
        }
        if (given(value))
            m_f.setField(column, argDateOrNull(value));
        if (m_f.field(column).isNull())
            fail(zelENInvalidPara);
    }

    void requireDateOrder()
    {
        const rt::Variant from = m_f.field(QStringLiteral("FromDate"));
        const rt::Variant to = m_f.field(QStringLiteral("ToDate"));
        if (!from.isNull() && !to.isNull() && to.toDate().serial < from.toDate().serial)
            fail(zelENInvalidPara);
    }

    // True when `table` holds the row `number`; for an account also that its account type
    // has one of the bits of `basicBits`.
    bool recordExists(const QString& table, long number, long basicBits = 0)
    {
        auto rs = m_f.openTable(table);
        rs->setIndex(kPrimary);
        rs->Seek(QStringLiteral("="), rt::Variant(number));
        bool ok = !rs->NoMatch();
        if (ok && basicBits) {
            const long type = rs->Fields(QStringLiteral("AccountType")).toLong();
            ok = (m_zel.GetAccountTypeInfo(zelAccountTypeBasicAccountType, type).toLong() &
                  basicBits) != 0;
        }
        rs->Close();
        return ok;
    }

    long accountBitsOf(long kind) const
    {
        if (kind == zelCRSTARESAccountBalance)
            return zelBATFund;
        return kind == zelCRSTARESAccountPriceHistory ? zelBATInvestment : 0;
    }

    // Only a favourite of kinds 25 to 30 names a record: one in Parameter1, or for kinds 29 and
    // 30 a subcategory or subitem in Parameter2 while Parameter1 is Null.
    void writeParameters()
    {
        const QString p1 = QStringLiteral("Parameter1");
        const QString p2 = QStringLiteral("Parameter2");
        if (!hasParameters(m_group, m_kind)) {
            m_f.setField(p1, rt::Variant::null());
            m_f.setField(p2, rt::Variant::null());
            return;
        }
        if (given(m_a.parameter1))
            m_f.setField(p1, argWholeLongOrNull(m_a.parameter1));
        const rt::Variant first = m_f.field(p1);
        if (!first.isNull()) {
            if (!recordExists(parameter1Table(m_kind), first.toLong(), accountBitsOf(m_kind)))
                fail(zelENInvalidPara);
            m_f.setField(p2, rt::Variant::null());
            return;
        }
        if (m_kind != zelCRSTARESCategoryActivity && m_kind != zelCRSTARESClassificationActivity)
            fail(zelENInvalidPara);
        if (given(m_a.parameter2))
            m_f.setField(p2, argWholeLongOrNull(m_a.parameter2));
        const rt::Variant second = m_f.field(p2);
        if (second.isNull() || !recordExists(parameter2Table(m_kind), second.toLong()))
            fail(zelENInvalidPara);
    }

    clsZel& m_zel;
    RecordFrame& m_f;
    const Args& m_a;
    bool m_isNew = false;
    long m_number = 0;
    long m_kind = kNotGiven;
    long m_group = kNotGiven;
    long m_chartType = kNotGiven;
    long m_dateRange = kNotGiven;
    long m_range = kNotGiven;
    bool m_reserved = false;
    QString m_storedName;
    QString m_storedTitle;
};

} // namespace

bool clsZel::ModifyChartReportSubTypeTableRecord(
    int32_t lngModifyType, const dao::DatabasePtr& dbZel, dao::RecordsetPtr& recChartReportSubType,
    rt::Variant& varChartReportSubTypeNumber, int32_t lngChartReportSubTypeAttr,
    int32_t lngChartReportType, const rt::Variant& varChartReportSubTypeName,
    int32_t lngChartOrReportType, int32_t lngChartType, const rt::Variant& varLegend,
    const rt::Variant& varTitle, int32_t lngDateRangeType, const rt::Variant& varDateRangeExtInfo,
    const rt::Variant& varFromDate, const rt::Variant& varToDate, const rt::Variant& varParameter1,
    const rt::Variant& varParameter2, const rt::Variant& varComment)
{
    RecordFrame f(dbZel, recChartReportSubType);
    const DefinitionWriter::Args args{lngChartReportSubTypeAttr, lngChartReportType,
                                      lngChartOrReportType,      lngChartType,
                                      lngDateRangeType,          varChartReportSubTypeName,
                                      varLegend,                 varTitle,
                                      varDateRangeExtInfo,       varFromDate,
                                      varToDate,                 varParameter1,
                                      varParameter2,             varComment};
    DefinitionWriter writer(*this, f, args);

    RecordSpec spec;
    spec.table = kTable;
    spec.keyField = kKeyField;
    spec.requireNew = [&] {
        if (lngChartReportSubTypeAttr == kNotGiven || lngChartReportSubTypeAttr == zelCRSTAUser ||
            lngChartOrReportType == kNotGiven)
            fail(zelENInvalidPara);
        if (!given(varChartReportSubTypeName) || !given(varTitle))
            fail(zelENWantingPara);
        recChartReportSubType->setIndex(kPrimary);  // the caller's recordset keeps PrimaryIndex
    };
    spec.initNew = [&] {
        f.setField(QStringLiteral("Legend"), rt::Variant(false));
        f.setField(QStringLiteral("DateRangeExtInfo"), rt::Variant(1L));
    };
    spec.checkFound = [&](long) {
        // The own number was rounded by the seek; a fractional number names no row.
        argWholeLong(varChartReportSubTypeNumber);
    };
    spec.checkDelete = [&](long) {
        if (f.field(QStringLiteral("ChartReportType")).toLong() != zelCRTMyFavorites)
            fail(zelENRecordIsReserved);
    };
    spec.deleteStatements = [](const QString& n) {
        return QStringList{QStringLiteral("DELETE FROM ChartReportSubType WHERE "
                                          "ChartReportSubTypeNumber=") + n};
    };
    spec.columns = [&](bool isNew, long number) { writer.write(isNew, number); };
    return runRecordOperation(f, lngModifyType, outNumber(varChartReportSubTypeNumber), spec);
}
