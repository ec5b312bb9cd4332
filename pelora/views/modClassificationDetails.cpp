/*
 * Supplies the details view of window 13, where the shown record is a classification (kind 1), an
 * item (kind 2) or a sub-item (kind 3). The shared ParentDetailsView base drives the view through
 * the overrides below. takeKeys first sets the kind and number from the three navigation keys.
 * Every other override then answers from that pair, which lives in globals reached through
 * number() and kind(). Items are parents whose children are sub-items, and items and sub-items
 * also list the transactions that name them in either classification slot. One static instance
 * serves both the installer and ClassificationDetails().
 */
#include "pelora/views/modClassificationDetails.h"

#include "pelora/frmMain.h"
#include "pelora/modGlobal.h"
#include "pelora/ViewInstaller.h"
#include "pelora/views/frmModifyClassification.h"
#include "pelora/views/frmModifyClassificationItem.h"
#include "pelora/views/frmModifyClassificationSubItem.h"
#include "pelora/views/modPayeesAndCategories.h"
#include "pelora/views/modPayeesAndCategoriesNew.h"
#include "pelora/views/modViewRecords.h"
#include "zel/ZelEnums.h"

#include <array>

using modPayeesAndCategories::SqlNumber;

namespace {
// Keeps no state of its own: the record it shows is the global pair behind number() and kind(), so
// other modules and later visits see the same record.
class ClassificationDetailsView : public ParentDetailsView {
protected:
    // Hands the base, in the order of the Controls fields, this window's number, the
    // classification-activity chart kind and the form's labels, buttons, text box, grids and
    // chart.
    Controls controls(frmMain& f) const override {
        return {wndClassificationDetails, zelCRSTARESClassificationActivity, f.lblCLD(1), f.lblCLD(2), f.lblCLD(7),
                f.lblCLD(3), f.lblCLD(4), f.lblCLD(5), f.lblCLD(10), f.cmdCLD(0), f.cmdCLD(1), f.cmdCLD(2),
                f.txtCLD(0), f.msgCLD(0), f.msgCLD(1), f.msgCLD(2), f.mscCLD(0)};
    }
    // The shown record and its kind are the globals themselves, returned by reference so the base
    // and takeKeys can assign through them. The kind is 1, 2 or 3 as takeKeys sets it.
    int32_t& number() const override { return gClassificationDetailsNumber; }
    int32_t& kind() const override { return gClassificationDetailsRowType; }

    // The classification the record belongs to.
    int32_t classificationOf() const {
        // A classification is its own classification. A sub-item is first traced to its item, and
        // the item to its classification. If the sub-item is not found, the item becomes 0 and the
        // item seek then yields 0 as well.
        int32_t item = number();
        if (kind() == 1)
            return number();
        if (kind() == 3)
            item = viewrec::Seek(rsClassificationSubItem, number())
                       ? rt::CLng(rsClassificationSubItem->Fields("ClassificationItemNumber"))
                       : 0;
        return viewrec::Seek(rsClassificationItem, item) ? rt::CLng(rsClassificationItem->Fields("ClassificationNumber")) : 0;
    }
    // The lowest classification number stands for the first classification. An empty table gives a
    // null MIN and so -1, which differs from the 0 that classificationOf returns when a seek
    // fails.
    static int32_t firstClassification() {
        dao::RecordsetPtr rs = viewrec::Query(gDb, QStringLiteral("SELECT MIN(ClassificationNumber) FROM Classification"));
        const rt::Variant v = rs->EOF_() ? rt::Variant::null() : rs->Fields(0);
        rs->Close();
        return v.isNull() ? -1 : rt::CLng(v);
    }

    void takeKeys(const rt::Variant& key1, const rt::Variant& key2, const rt::Variant& key3) override {
        const auto set = [](const rt::Variant& v) { return !v.isNull() && !v.isEmpty(); };
        // The first key that is neither null nor empty decides the kind. key3 is taken whenever
        // key1 and key2 are unset, even if it is empty too. For example, (null, 7, null) gives
        // kind 2 and number 7.
        kind() = set(key1) ? 1 : set(key2) ? 2 : 3;
        number() = rt::CLng(kind() == 1 ? key1 : kind() == 2 ? key2 : key3);
        // The payees-and-categories view opens that classification's list on this record.
        if (classificationOf() == firstClassification()) {
            gClassification1Number = number();
            gClassification1RowType = kind();
        } else {
            gClassification2Number = number();
            gClassification2RowType = kind();
        }
    }
    // Only items have children (sub-items), and only items and sub-items list transactions.
    bool isParent() const override { return kind() == 2; }
    bool hasTransactions() const override { return kind() != 1; }
    // Shows the transaction part of the view (the listed labels, grids, chart and shapes) for
    // items and sub-items, and hides it for a classification.
    void afterShow() override {
        frmMain& f = *MainWindow();
        const bool shown = hasTransactions();
        for (QWidget* w : std::initializer_list<QWidget*>{f.lblCLD(6), f.lblCLD(7), f.mscCLD(0), f.shpCLD(2), f.shpCLD(3),
                                                          f.msgCLD(1), f.msgCLD(2), f.lblCLD(8), f.lblCLD(9),
                                                          f.lblCLD(10), f.shpCLD(4), f.shpCLD(5)})
            w->setVisible(shown);
    }
    QString titleText() const override {
        if (kind() == 1)
            return viewrec::TextOf(rsClassification, number(), "ClassificationName");
        if (kind() == 2)
            return viewrec::TextOf(rsClassificationItem, number(), "ClassificationItemName");
        // A sub-item's title is its item's name, a colon and its own name. A sub-item that is not
        // found gives an empty title.
        if (!viewrec::Seek(rsClassificationSubItem, number()))
            return {};
        const QString sub = viewrec::Text(rsClassificationSubItem, "ClassificationSubItemName");
        return viewrec::TextOf(rsClassificationItem, rt::CLng(rsClassificationSubItem->Fields("ClassificationItemNumber")),
                               "ClassificationItemName") +
               QLatin1Char(':') + sub;
    }
    QString kindText() const override {
        return kind() == 1 ? QStringLiteral("(交易分类)") : kind() == 2 ? QStringLiteral("(分类项目)") : QStringLiteral("(分类子项目)");
    }
    // The recordset that holds rows of the shown kind. commentOf seeks the record in it and yields
    // null when it is not there.
    const dao::RecordsetPtr& table() const {
        return kind() == 1 ? rsClassification : kind() == 2 ? rsClassificationItem : rsClassificationSubItem;
    }
    QString commentTable() const override {
        return kind() == 1 ? QStringLiteral("Classification")
                           : kind() == 2 ? QStringLiteral("ClassificationItem") : QStringLiteral("ClassificationSubItem");
    }
    rt::Variant commentOf() const override {
        return viewrec::Seek(table(), number()) ? table()->Fields("Comment") : rt::Variant::null();
    }
    // Passes missing for every field except the comment, and calls the library routine that
    // matches the kind.
    void writeComment(const QString& text) override {
        rt::Variant n(number());
        const rt::Variant m = rt::Variant::missing();
        if (kind() == 1)
            gZel.ModifyClassificationTableRecord(zelMTRTEdit, gDb, rsClassification, n, m, rt::Variant(text));
        else if (kind() == 2)
            gZel.ModifyClassificationItemTableRecord(zelMTRTEdit, gDb, rsClassificationItem, n, m, m, rt::Variant(text));
        else
            gZel.ModifyClassificationSubItemTableRecord(zelMTRTEdit, gDb, rsClassificationSubItem, n, m, m, rt::Variant(text));
    }
    QString commentFailure() const override { return QStringLiteral("不能更改交易分类的注释。请与程序开发商联系。"); }
    // Matches the record in either classification slot. Items test the ItemNumber columns and
    // sub-items the SubItemNumber columns, and the prefix qualifies the columns for the split-part
    // query. For example, item 12 with prefix "T1." gives (T1.Classification1ItemNumber=12 OR
    // T1.Classification2ItemNumber=12), with the number written by SqlNumber.
    QString slotCondition(const QString& prefix) const {
        const QString what = kind() == 2 ? QStringLiteral("ItemNumber=") : QStringLiteral("SubItemNumber=");
        return QStringLiteral("(") + prefix + QStringLiteral("Classification1") + what + SqlNumber(number()) +
               QStringLiteral(" OR ") + prefix + QStringLiteral("Classification2") + what + SqlNumber(number()) +
               QStringLiteral(")");
    }
    // Lists only record types 0, 1, 4 and 5 that pass the slot test.
    QString transactionSql() const override {
        return QStringLiteral("SELECT * FROM TransactionRecord WHERE (TransactionRecordType= 0 OR TransactionRecordType= 1 "
                              "OR TransactionRecordType= 4 OR TransactionRecordType= 5) AND ") +
               slotCondition(QString());
    }
    QString splitPartCondition() const override { return slotCondition(QStringLiteral("T1.")); }
    // Tests the current rsTransactionRecord row against the shown record in both slots, using the
    // item columns for kind 2 and the sub-item columns otherwise. A null column never matches.
    bool carriesCurrent() const override {
        static constexpr std::array<const char*, 2> itemFields{"Classification1ItemNumber", "Classification2ItemNumber"};
        static constexpr std::array<const char*, 2> subItemFields{"Classification1SubItemNumber",
                                                                  "Classification2SubItemNumber"};
        for (const char* field : kind() == 2 ? itemFields : subItemFields) {
            const auto v = viewrec::Long(rsTransactionRecord, field);
            if (v && *v == number())
                return true;
        }
        return false;
    }
    // The children are the sub-items whose item is the shown record.
    QString childSql() const override {
        return QStringLiteral("SELECT ClassificationSubItemNumber FROM ClassificationSubItem WHERE ClassificationItemNumber=") +
               SqlNumber(number());
    }
    const char* childNumberField() const override { return "ClassificationSubItemNumber"; }
    QString childName(int32_t child) const override {
        return viewrec::TextOf(rsClassificationSubItem, child, "ClassificationSubItemName");
    }
    // Returns -1 when the sub-item is not found.
    int32_t parentOfChild(int32_t child) const override {
        return viewrec::Seek(rsClassificationSubItem, child)
                   ? rt::CLng(rsClassificationSubItem->Fields("ClassificationItemNumber"))
                   : -1;
    }
    // A sub-item goes to the chart as its second parameter, and any other kind as its first. The
    // other parameter keeps whatever the caller gave it.
    void chartParameters(rt::Variant& p1, rt::Variant& p2) const override {
        (kind() == 3 ? p2 : p1) = rt::Variant(number());
    }
    // Shows the dialog modally and reads Cancel before unloading it. Returns true when the user
    // confirmed.
    template <class D>
    static bool rename(D* d) {
        d->Show(vbf::vbModal, MainWindow());
        const bool done = !d->Cancel;
        vbf::Unload(d);
        return done;
    }
    // Kind 3 uses the sub-item dialog on its own number, the same path as renaming a child.
    bool renameShown() override {
        if (kind() == 1) {
            auto* d = new frmModifyClassification;
            d->ClassificationNumber = number();
            return rename(d);
        }
        if (kind() == 2) {
            auto* d = new frmModifyClassificationItem;
            d->ClassificationItemNumber = number();
            return rename(d);
        }
        return renameChild(number());
    }
    bool renameChild(int32_t child) override {
        auto* d = new frmModifyClassificationSubItem;
        d->ClassificationSubItemNumber = child;
        return rename(d);
    }
    std::optional<std::pair<int32_t, int32_t>> newChild() override {
        // Slot 0 when the item belongs to the first classification and 1 otherwise, the same split
        // takeKeys makes. Returns the new sub-item's number and parent, or nothing when none was
        // made.
        const int type = classificationOf() == firstClassification() ? 0 : 1;
        if (const auto made = modPayeesAndCategories::NewClassificationSubItem(type, number()))
            return std::make_pair(made->number, made->parent);
        return std::nullopt;
    }
    void deleteChild(int32_t child) override {
        rt::Variant n(child);
        gZel.ModifyClassificationSubItemTableRecord(zelMTRTDel, gDb, rsClassificationSubItem, n);
    }
    QString deleteQuestion() const override {
        return QStringLiteral("删除此分类子项目后将不能恢复；且交易记录中此分类子项目的信息将被设置为空。\r\n\r\n确实要删除此分类子项目吗？");
    }
    QString deleteFailure() const override { return QStringLiteral("不能删除此分类子项目。请与程序开发商联系。"); }
    // Opens window 13 again with the child as the third key, which takeKeys turns into a kind-3
    // record.
    void gotoChild(int32_t child) override {
        MainWindow()->GotoWindow(wndClassificationDetails, rt::Variant::null(), rt::Variant::null(), rt::Variant(child), false);
    }
};

// A function-local static: one view, created on first use, shared by the installer and
// ClassificationDetails().
ClassificationDetailsView& view() {
    static ClassificationDetailsView v;
    return v;
}

// Built during static initialisation, it holds the lambda that installs the view on a main window.
const ViewInstaller installModClassificationDetails([](frmMain& f) { view().Install(f); });
} // namespace

ParentDetailsView& ClassificationDetails() { return view(); }
