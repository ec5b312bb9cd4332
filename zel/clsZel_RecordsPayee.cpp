// Payees: names need not be unique; deleting one clears it from transactions and removes its
// payee-activity favourites.
#include "zel/clsZel.h"
#include "zel/ZelRecordFrame.h"

using namespace zel;

// Builds a RecordSpec for the Payee table, keyed by PayeeNumber, and passes it to
// runRecordOperation together with the modify type and varPayeeNumber wrapped by outNumber. The
// spec sets no checkFound or initNew hook.
bool clsZel::ModifyPayeeTableRecord(int32_t lngModifyType, const dao::DatabasePtr& dbZel,
                                    dao::RecordsetPtr& recPayee, rt::Variant& varPayeeNumber,
                                    const rt::Variant& varPayeeName,
                                    const rt::Variant& varProvince, const rt::Variant& varCity,
                                    const rt::Variant& varAddress, const rt::Variant& varPC,
                                    const rt::Variant& varPhoneNumber,
                                    const rt::Variant& varBankName,
                                    const rt::Variant& varAccountNames,
                                    const rt::Variant& varAccounts,
                                    const rt::Variant& varComment)
{
    RecordFrame f(dbZel, recPayee);
    RecordSpec spec;
    spec.table = QStringLiteral("Payee");
    spec.keyField = QStringLiteral("PayeeNumber");
    // Only the payee name is checked as required. Every other column may be left out.
    spec.requireNew = [&] {
        if (!given(varPayeeName))
            fail(zelENWantingPara);
    };
    // The key n is appended as text to each statement. The payee is first cleared from
    // transactions, then the favourite rows with ChartReportType 4 and attribute 28 whose
    // Parameter1 is the payee are removed, and only then is the payee row deleted. For n "17" the
    // last statement reads "DELETE FROM Payee WHERE PayeeNumber=17".
    spec.deleteStatements = [](const QString& n) {
        return QStringList{
            QStringLiteral("UPDATE TransactionRecord SET PayeeNumber=NULL WHERE PayeeNumber=") + n,
            QStringLiteral("DELETE FROM ChartReportSubType WHERE ChartReportType= 4 AND "
                           "ChartReportSubTypeAttr= 28 AND Parameter1=") + n,
            QStringLiteral("DELETE FROM Payee WHERE PayeeNumber=") + n};
    };
    // Both arguments are ignored. The name is written through argName only when given, and it is
    // never tested for duplicates. The other text columns go through setTextColumns.
    spec.columns = [&](bool, long) {
        if (given(varPayeeName))
            f.setField(QStringLiteral("PayeeName"), argName(varPayeeName));
        f.setTextColumns({{"Province", &varProvince}, {"City", &varCity},
                          {"Address", &varAddress}, {"PC", &varPC},
                          {"PhoneNumber", &varPhoneNumber}, {"BankName", &varBankName},
                          {"AccountNames", &varAccountNames}, {"Accounts", &varAccounts},
                          {"Comment", &varComment}});
    };
    return runRecordOperation(f, lngModifyType, outNumber(varPayeeNumber), spec);
}
