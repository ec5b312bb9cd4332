/*
 * Supplies the category details view: a ParentDetailsView subclass that answers the base view's
 * hooks for either a category or a subcategory record. The record's number and kind are kept in
 * gCategoryDetailsNumber and gCategoryDetailsRowType. takeKeys reads the navigation keys and sets
 * a provisional kind, and showKind refines it from the category's income or expense type. Every
 * other hook branches on that kind to choose the table, field, SQL, dialog or label text. One
 * static instance is installed on each main window and is also returned by CategoryDetails().
 */
#include "pelora/views/modCategoryDetails.h"

#include "pelora/frmMain.h"
#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/ViewInstaller.h"
#include "pelora/views/frmModifyCategory.h"
#include "pelora/views/frmModifySubCategory.h"
#include "pelora/views/modPayeesAndCategories.h"
#include "pelora/views/modPayeesAndCategoriesNew.h"
#include "pelora/views/modViewRecords.h"
#include "zel/ZelEnums.h"

using modPayeesAndCategories::SqlNumber;

namespace {
// Kinds 3 and 6 are subcategories (income, expense); 2 and 5 are categories.
bool isSub(int kind) { return kind == 3 || kind == 6; }

class CategoryDetailsView : public ParentDetailsView {
protected:
    Controls controls(frmMain& f) const override {
        return {wndCategoryDetails, zelCRSTARESCategoryActivity, f.lblCD(1), f.lblCD(2), f.lblCD(7), f.lblCD(3),
                f.lblCD(4), f.lblCD(5), f.lblCD(10), f.cmdCD(0), f.cmdCD(1), f.cmdCD(2), f.txtCD(0), f.msgCD(0),
                f.msgCD(1), f.msgCD(2), f.mscCD(0)};
    }
    // Both return references to globals, so assigning through them changes the state the whole
    // view shares.
    int32_t& number() const override { return gCategoryDetailsNumber; }
    int32_t& kind() const override { return gCategoryDetailsRowType; }

    // The category of the record shown.
    int32_t categoryNumber() const {
        if (!isSub(kind()))
            return number();
        // Gives 0 when the subcategory record is not found.
        return viewrec::Seek(rsSubCategory, number()) ? rt::CLng(rsSubCategory->Fields("CategoryNumber")) : 0;
    }

    void takeKeys(const rt::Variant& key1, const rt::Variant& key2, const rt::Variant&) override {
        // An empty or Null first key means the second key is a subcategory number. The kind starts
        // at 3 or 2 and the first button's caption is set before showKind settles the final kind.
        const bool sub = key1.isNull() || key1.isEmpty();
        number() = rt::CLng(sub ? key2 : key1);
        kind() = sub ? 3 : 2;
        MainWindow()->cmdCD(0)->setCaption(sub ? QStringLiteral("更名...") : QStringLiteral("更改..."));
        showKind();
    }

    // The final kind from the category's type, and the kind label.
    void showKind() {
        // A category type other than income or expense keeps the provisional kind. For example, a
        // subcategory of an expense category goes from 3 to 6.
        if (viewrec::Seek(rsCategory, categoryNumber())) {
            const int32_t type = rt::CLng(rsCategory->Fields("CategoryType"));
            if (type == zelCTIncome)
                kind() = isSub(kind()) ? 3 : 2;
            else if (type == zelCTExpense)
                kind() = isSub(kind()) ? 6 : 5;
        }
    }
    bool isParent() const override { return !isSub(kind()); }
    bool readOnly() const override {
        // Only a category can be read-only, and only when its CategoryAttr is not zelCACommon. A
        // category that is not found counts as writable.
        return !isSub(kind()) && viewrec::Seek(rsCategory, number()) && rt::CLng(rsCategory->Fields("CategoryAttr")) != zelCACommon;
    }
    QString titleText() const override {
        const QString category = viewrec::TextOf(rsCategory, categoryNumber(), "CategoryName");
        if (!isSub(kind()))
            return category;
        return category + QLatin1Char(':') + viewrec::TextOf(rsSubCategory, number(), "SubCategoryName");
    }
    QString kindText() const override {
        // Any kind other than 2, 3 or 5 shows the expense subcategory label.
        switch (kind()) {
        case 2: return QStringLiteral("(收入类别)");
        case 3: return QStringLiteral("(收入子类别)");
        case 5: return QStringLiteral("(支出类别)");
        default: return QStringLiteral("(支出子类别)");
        }
    }
    QString commentTable() const override { return isSub(kind()) ? QStringLiteral("SubCategory") : QStringLiteral("Category"); }
    rt::Variant commentOf() const override {
        const dao::RecordsetPtr& rs = isSub(kind()) ? rsSubCategory : rsCategory;
        return viewrec::Seek(rs, number()) ? rs->Fields("Comment") : rt::Variant::null();
    }
    void writeComment(const QString& text) override {
        // Only the comment text is passed; the other fields get missing arguments, plus zelCANone
        // and zelCTNone for a category.
        rt::Variant n(number());
        if (isSub(kind()))
            gZel.ModifySubCategoryTableRecord(zelMTRTEdit, gDb, rsSubCategory, n, rt::Variant::missing(),
                                              rt::Variant::missing(), rt::Variant(text));
        else
            gZel.ModifyCategoryTableRecord(zelMTRTEdit, gDb, rsCategory, n, zelCANone, zelCTNone, rt::Variant::missing(),
                                           rt::Variant(text));
    }
    QString commentFailure() const override { return QStringLiteral("不能更改收支类别的注释。请与程序开发商联系。"); }
    QString field() const { return isSub(kind()) ? QStringLiteral("SubCategoryNumber=") : QStringLiteral("CategoryNumber="); }
    QString transactionSql() const override {
        // Counts only transaction record types 0, 1, 4 and 5 whose category or subcategory number
        // equals the shown one.
        return QStringLiteral("SELECT * FROM TransactionRecord WHERE (TransactionRecordType= 0 OR TransactionRecordType= 1 "
                              "OR TransactionRecordType= 4 OR TransactionRecordType= 5) AND ") +
               field() + SqlNumber(number());
    }
    QString splitPartCondition() const override { return QStringLiteral("T1.") + field() + SqlNumber(number()); }
    bool carriesCurrent() const override {
        // False when no number is read from the current transaction record.
        const auto v = viewrec::Long(rsTransactionRecord, isSub(kind()) ? "SubCategoryNumber" : "CategoryNumber");
        return v && *v == number();
    }
    QString childSql() const override {
        return QStringLiteral("SELECT SubCategoryNumber FROM SubCategory WHERE CategoryNumber=") + SqlNumber(number());
    }
    const char* childNumberField() const override { return "SubCategoryNumber"; }
    QString childName(int32_t child) const override { return viewrec::TextOf(rsSubCategory, child, "SubCategoryName"); }
    int32_t parentOfChild(int32_t child) const override {
        return viewrec::Seek(rsSubCategory, child) ? rt::CLng(rsSubCategory->Fields("CategoryNumber")) : -1;
    }
    void chartParameters(rt::Variant& p1, rt::Variant& p2) const override {
        (isSub(kind()) ? p2 : p1) = rt::Variant(number());
    }
    bool renameShown() override {
        // A subcategory can only be renamed. The category dialog may also change the type; the
        // kind is then recomputed (for example, 2 becomes 5) and the kind label rewritten. The
        // result is true unless the dialog was cancelled.
        if (isSub(kind())) {
            auto* d = new frmModifySubCategory;
            d->SubCategoryNumber = number();
            d->Show(vbf::vbModal, MainWindow());
            const bool done = !d->Cancel;
            vbf::Unload(d);
            return done;
        }
        auto* d = new frmModifyCategory;
        d->CategoryNumber = number();
        d->Show(vbf::vbModal, MainWindow());
        const bool done = !d->Cancel, typeChanged = d->TypeModified;
        vbf::Unload(d);
        if (typeChanged) {
            showKind();
            SetLabelCaption(MainWindow()->lblCD(2), kindText(), true, 0, false, true);
        }
        return done;
    }
    bool renameChild(int32_t child) override {
        auto* d = new frmModifySubCategory;
        d->SubCategoryNumber = child;
        d->Show(vbf::vbModal, MainWindow());
        const bool done = !d->Cancel;
        vbf::Unload(d);
        return done;
    }
    std::optional<std::pair<int32_t, int32_t>> newChild() override {
        // Pairs the new subcategory's number with its parent's number; gives nothing when none was
        // made.
        if (const auto made = modPayeesAndCategories::NewSubCategory(number()))
            return std::make_pair(made->number, made->parent);
        return std::nullopt;
    }
    void deleteChild(int32_t child) override {
        rt::Variant n(child);
        gZel.ModifySubCategoryTableRecord(zelMTRTDel, gDb, rsSubCategory, n);
    }
    QString deleteQuestion() const override {
        return QStringLiteral("删除此收支子类别后将不能恢复；且交易记录中此收支子类别的信息将被设置为空。\r\n\r\n确实要删除此收支子类别吗？");
    }
    QString deleteFailure() const override { return QStringLiteral("不能删除此收支子类别。请与程序开发商联系。"); }
    void gotoChild(int32_t child) override {
        // The child goes as the second key with a Null first key, which takeKeys reads as a
        // subcategory.
        MainWindow()->GotoWindow(wndCategoryDetails, rt::Variant::null(), rt::Variant(child), rt::Variant::null(), false);
    }
};

// One instance for the process, made on first use and shared by every main window.
CategoryDetailsView& view() {
    static CategoryDetailsView v;
    return v;
}

const ViewInstaller installModCategoryDetails([](frmMain& f) { view().Install(f); });
} // namespace

// Exposes the shared instance through its base class.
ParentDetailsView& CategoryDetails() { return view(); }
