// One search in the register: the register's own query with the find condition, walked in the
// register's order from the top or after the selected row; the first row the register lists is
// selected.
#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/register/modAccountRegister_Internal.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/MsgBox.h"
#include "zel/ZelEnums.h"

using namespace regview;

namespace {

QString number(long n) { return rt::Str(rt::Variant(int32_t(n))); }
QString quoted(QString text) { return text.replace(u'\'', QStringLiteral("''")); }

// The keys of the register's order as SQL: the second key is the number in a fund register and
// the transaction type in any other.
struct OrderKeys {
    QStringList columns;  // in order, the record number last
};

OrderKeys orderKeys(bool fund, int order) {
    const QString second = fund ? QStringLiteral("TransactionNumber") : QStringLiteral("TransactionType");
    switch (order) {
    case 0: return {{QStringLiteral("TransactionDate"), second, QStringLiteral("TransactionRecordNumber")}};
    case 1: return {{second, QStringLiteral("TransactionDate"), QStringLiteral("TransactionRecordNumber")}};
    default: return {{QStringLiteral("TransactionRecordNumber")}};
    }
}

// The value of a key of the selected row as SQL text.
QString keyValue(const QString& column, const RegisterRecord& r) {
    if (column == u"TransactionDate") return gZel.DateStr(r.transactionDate).toString();
    if (column == u"TransactionNumber") return u'\'' + quoted(r.transactionNumber) + u'\'';
    if (column == u"TransactionType") return number(r.transactionType);
    return number(r.transactionRecordNumber);
}

// " AND (k1>v1 OR (k1=v1 AND k2>v2) OR (k1=v1 AND k2=v2 AND k3>v3))": the rows after the selected
// one in the register's order.
QString continuation(const OrderKeys& keys, const RegisterRecord& r) {
    QStringList alternatives;
    for (int i = 0; i < keys.columns.size(); ++i) {
        QStringList parts;
        for (int j = 0; j < i; ++j) parts << keys.columns[j] + u'=' + keyValue(keys.columns[j], r);
        parts << keys.columns[i] + u'>' + keyValue(keys.columns[i], r);
        alternatives << (parts.size() > 1 ? u'(' + parts.join(QStringLiteral(" AND ")) + u')' : parts.first());
    }
    return keys.columns.size() > 1 ? QStringLiteral(" AND (") + alternatives.join(QStringLiteral(" OR ")) + u')'
                                    : QStringLiteral(" AND ") + alternatives.first();
}

void finished() { rt::MsgBox(QStringLiteral("查找完毕！"), rt::vbInformation, gAppTitle); }

} // namespace

bool FindNextTransaction(const QString& condition, bool newSearch) {
    vbf::FlexGrid* g = RegisterGrid();
    const bool fund = isFundRegister();
    const OrderKeys keys = orderKeys(fund, fund ? gFundOrderType : gInvestmentOrderType);
    QString query = gRegisterQuery + condition;
    if (!newSearch) {
        const auto selected = RegisterSelectedRecordNumber();
        const auto record = selected ? RegisterRecordOf(*selected) : std::nullopt;
        if (!record) {
            finished();
            return false;
        }
        query += continuation(keys, *record);
    }
    query += QStringLiteral(" ORDER BY ") + keys.columns.join(u',');
    dao::RecordsetPtr q = gDb->OpenRecordset(query, dao::dbOpenSnapshot);
    std::optional<int32_t> found;
    for (; !q->EOF_() && !found; q->MoveNext()) {
        const RegisterRecord r = ReadRegisterRecord(*q);
        // The register's own predicate: only a row the register lists can be found.
        if (!rows().contains(int32_t(r.transactionRecordNumber)) || !RegisterListsRow(r)) continue;
        found = int32_t(r.transactionRecordNumber);
    }
    q->Close();
    if (found) {
        SelectGridRow(1, g, gGridEventsEnabled, false, *found);
        OnRegisterSelectionChanged();
    } else {
        SelectGridRow(0, g, gGridEventsEnabled, false, g->Rows() - 1);
        OnRegisterSelectionChanged();
        finished();
    }
    return true;
}
