// Price types of investment items. The system price type (attribute not 0) is never changed or
// deleted; a deleted user price type takes its links and its price records with it.
#include "zel/clsZel.h"
#include "zel/ZelRecordFrame.h"

using namespace zel;

// typedNameSpec builds the shared part of the spec from the five names: table, key, attribute
// column, name column, and an index pairing basic account type with name. It also receives the
// attribute, basic account type, name and comment. This function then replaces only the delete
// statements.
bool clsZel::ModifyPriceTypeTableRecord(int32_t lngModifyType, const dao::DatabasePtr& dbZel,
                                        dao::RecordsetPtr& recPriceType,
                                        rt::Variant& varPriceTypeNumber, int32_t lngPriceTypeAttr,
                                        int32_t lngBasicAccountType,
                                        const rt::Variant& varPriceTypeName,
                                        const rt::Variant& varComment)
{
    RecordFrame f(dbZel, recPriceType);
    const TypedNameColumns columns{QStringLiteral("PriceType"),
                                   QStringLiteral("PriceTypeNumber"),
                                   QStringLiteral("PriceTypeAttr"),
                                   QStringLiteral("PriceTypeName"),
                                   QStringLiteral("BasicAccountType_PriceTypeNameIndex")};
    RecordSpec spec = typedNameSpec(f, columns, lngPriceTypeAttr, lngBasicAccountType,
                                    varPriceTypeName, varComment);
    // The delete runs in three steps. It removes the links in AccountItemPriceType first, then the
    // PriceRecord rows of the type, and the PriceType row itself last. So no link or price record
    // is left pointing at a deleted type number.
    spec.deleteStatements = [](const QString& n) {
        return QStringList{
            QStringLiteral("DELETE FROM AccountItemPriceType WHERE PriceTypeNumber=") + n,
            QStringLiteral("DELETE FROM PriceRecord WHERE PriceTypeNumber=") + n,
            QStringLiteral("DELETE FROM PriceType WHERE PriceTypeNumber=") + n};
    };
    return runRecordOperation(f, lngModifyType, outNumber(varPriceTypeNumber), spec);
}
