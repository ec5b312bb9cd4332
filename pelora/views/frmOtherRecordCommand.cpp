// The title bar's other-record button: the pick dialog of the view shown, and the picked record
// shown in that view. A pick of the record already shown does nothing.
#include "pelora/frmMain.h"
#include "pelora/modGlobal.h"
#include "pelora/ViewInstaller.h"
#include "pelora/views/frmOtherAccount.h"
#include "pelora/views/frmOtherAccountItem.h"
#include "pelora/views/frmOtherCategory.h"
#include "pelora/views/frmOtherClassification.h"
#include "pelora/views/frmOtherPayee.h"
#include "pelora/views/modViewRecords.h"
#include "zel/ZelEnums.h"

namespace {
// Shows a dialog modally, reads it through `read` and unloads it.
template <class D, class Read>
void runPick(D* d, Read read) {
    // A modal Show returns only after the dialog hides, so read sees its final out-members before
    // the dialog is unloaded.
    d->Show(vbf::vbModal, MainWindow());
    read(*d);
    vbf::Unload(d);
}

// Passed for the GotoWindow arguments that a pick leaves unused.
const rt::Variant none = rt::Variant::null();

// Each case presets the dialog's default from the record the view shows, runs the dialog, and
// navigates only when a different record was confirmed. Any other window does nothing.
void pickOther(frmMain& f, int window) {
    switch (window) {
    case wndAccountRegister:
    case wndAccountDetails: {
        auto* d = new frmOtherAccount;
        d->DefaultAccountNumber = gCurrentAccountNumber;
        // When gCurrentAccountType is 255, no default is given. The check below then navigates on
        // any confirmed pick, even of the same number.
        d->HasDefaultAccountNumber = gCurrentAccountType != 255;
        runPick(d, [&](frmOtherAccount& r) {
            if (!r.Cancel && !(d->HasDefaultAccountNumber && r.AccountNumber == gCurrentAccountNumber))
                f.GotoWindow(window, rt::Variant(r.AccountNumber), none, none, false);
        });
        return;
    }
    case wndAccountItemDetails: {
        auto* d = new frmOtherAccountItem;
        d->DefaultAccountItemNumber = gAccountItemDetailsNumber;
        d->HasDefaultAccountItemNumber = true;
        // The item's basic account type is looked up through its item type, so the dialog lists
        // only items of that type. If either seek fails, the dialog keeps the BasicAccountType it
        // was built with.
        if (viewrec::Seek(rsAccountItem, gAccountItemDetailsNumber) &&
            viewrec::Seek(rsAccountItemType, rt::CLng(rsAccountItem->Fields("AccountItemTypeNumber"))))
            d->BasicAccountType = rt::CLng(rsAccountItemType->Fields("BasicAccountType"));
        runPick(d, [&](frmOtherAccountItem& r) {
            if (!r.Cancel && r.AccountItemNumber != gAccountItemDetailsNumber)
                f.GotoWindow(window, rt::Variant(r.AccountItemNumber), none, none, false);
        });
        return;
    }
    case wndPayeeDetails: {
        auto* d = new frmOtherPayee;
        d->DefaultPayeeNumber = gPayeeDetailsNumber;
        d->HasDefaultPayeeNumber = true;
        runPick(d, [&](frmOtherPayee& r) {
            if (!r.Cancel && r.PayeeNumber != gPayeeDetailsNumber)
                f.GotoWindow(window, rt::Variant(r.PayeeNumber), none, none, false);
        });
        return;
    }
    case wndCategoryDetails: {
        auto* d = new frmOtherCategory;
        d->DefaultCategoryNumber = gCategoryDetailsNumber;
        d->DefaultCategoryViewRowType = gCategoryDetailsRowType;
        d->HasDefaultCategoryNumber = true;
        runPick(d, [&](frmOtherCategory& r) {
            // A pick counts as the record already shown only when both number and row kind match,
            // because a number alone does not name a tree row.
            if (r.Cancel || (r.CategoryNumber == gCategoryDetailsNumber && r.CategoryViewRowType == gCategoryDetailsRowType))
                return;
            // Kinds 3 and 6 are the subcategory rows that fill adds. Their number goes in the
            // second GotoWindow argument, and every other kind's number goes in the first.
            const bool sub = r.CategoryViewRowType == 3 || r.CategoryViewRowType == 6;
            const rt::Variant n(r.CategoryNumber);
            f.GotoWindow(window, sub ? none : n, sub ? n : none, none, false);
        });
        return;
    }
    case wndClassificationDetails: {
        auto* d = new frmOtherClassification;
        d->DefaultClassificationNumber = gClassificationDetailsNumber;
        d->DefaultClassificationViewRowType = gClassificationDetailsRowType;
        d->HasDefaultClassificationNumber = true;
        runPick(d, [&](frmOtherClassification& r) {
            const int kind = r.ClassificationViewRowType;
            if (r.Cancel || (r.ClassificationNumber == gClassificationDetailsNumber && kind == gClassificationDetailsRowType))
                return;
            const rt::Variant n(r.ClassificationNumber);
            // Kinds 1, 2 and 3 put the number in the first, second and third argument
            // respectively. For example, item 12 picked as kind 2 becomes GotoWindow(window, none,
            // 12, none, false).
            f.GotoWindow(window, kind == 1 ? n : none, kind == 2 ? n : none, kind == 3 ? n : none, false);
        });
        return;
    }
    default: return;
    }
}

// When the installer's lambda runs for a form, it points that form's otherRecordCommand at
// pickOther.
const ViewInstaller installFrmOtherRecordCommand([](frmMain& f) {
    // The form is captured by pointer, so the command must not be called after that frmMain is
    // gone.
    frmMain* form = &f;
    f.otherRecordCommand = [form](int window) { pickOther(*form, window); };
});
} // namespace
