#pragma once
// The category and classification details views are built alike: a record with a name, a kind
// label, a rename button, for a parent record (a category, an item) its list of children
// (subcategories, sub-items) with a button that makes one, a comment edited in place, and the
// transactions booked to it with their total and the reserved activity chart. This class holds
// that common behaviour over the view's controls; each view gives its records and texts.
#include <QPointer>
#include "pelora/views/modDetailsList.h"

#include <QString>

#include <cstdint>
#include <optional>

class frmMain;
namespace vbf {
class Label;
class TextBox;
class CommandButton;
class FlexGrid;
} // namespace vbf

class ParentDetailsView {
public:
    virtual ~ParentDetailsView() = default;

    // Shows the record the view switcher resolved (exactly one key is not Null).
    void Show(const rt::Variant& key1, const rt::Variant& key2, const rt::Variant& key3);
    bool CanLeave();
    void ShowTitle();
    // After an edit, move, flag or void of the selected transaction (modify kind 2).
    void RefreshTransactions(int modifyType);
    // New (1, value = the child's number), Edit (2) or Delete (4, value = a row of the child list).
    void RefreshChildren(int modifyType, int32_t value);
    bool FitPayeeColumn(int mode) { return detailslist::FitElasticColumn(mTx, mode); }
    bool FitChildColumn(int mode) { return detailslist::FitNameColumn(mChildren, mode); }

    // The commands of the view's buttons and Edit menu.
    void RenameShown();
    void NewChild();
    void CommitComment();
    void ChildDetails();
    void RenameChild();
    void DeleteChild();
    void EditTransaction();
    bool SetFlag(int32_t flag);
    bool ToggleVoid();
    bool MoveTransaction();

    detailslist::TxList& transactions() { return mTx; }
    detailslist::NameList& children() { return mChildren; }
    void Install(frmMain& f);

protected:
    struct Controls {
        int window;
        int chartAttribute;
        vbf::Label *title, *kind, *chartTitle, *childHeadingLeft, *childHeading, *commentLabel, *total;
        vbf::CommandButton *rename, *create, *commit;
        vbf::TextBox* comment;
        vbf::FlexGrid *childGrid, *txHeader, *txGrid;
        chart::ChartControl* chart;
    };
    virtual Controls controls(frmMain& f) const = 0;

    // The record shown: its number and kind live in the view's globals.
    virtual int32_t& number() const = 0;
    virtual int32_t& kind() const = 0;
    // Sets number and kind from the switcher's keys; false when no key names a record.
    virtual void takeKeys(const rt::Variant& key1, const rt::Variant& key2, const rt::Variant& key3) = 0;
    virtual bool isParent() const = 0;          // shows a child list
    virtual bool hasTransactions() const { return true; }
    virtual bool readOnly() const { return false; } // a reserved record: no rename, comment or children
    virtual QString titleText() const = 0;
    virtual QString kindText() const = 0;
    virtual void afterShow() {}
    virtual QString commentTable() const = 0;
    virtual rt::Variant commentOf() const = 0;
    virtual void writeComment(const QString& text) = 0;
    virtual QString commentFailure() const = 0;
    virtual QString transactionSql() const = 0;
    // The condition on T1 of the split parts of one transaction that belong to the record.
    virtual QString splitPartCondition() const = 0;
    // Whether the current record of rsTransactionRecord belongs to the record.
    virtual bool carriesCurrent() const = 0;
    virtual QString childSql() const = 0;
    virtual const char* childNumberField() const = 0;
    virtual QString childName(int32_t child) const = 0;
    virtual int32_t parentOfChild(int32_t child) const = 0;
    virtual void chartParameters(rt::Variant& p1, rt::Variant& p2) const = 0;
    // Dialogs: a rename of the shown record (true when it changed something) and of a child;
    // a new child (its number and the parent the user chose).
    virtual bool renameShown() = 0;
    virtual bool renameChild(int32_t child) = 0;
    virtual std::optional<std::pair<int32_t, int32_t>> newChild() = 0;
    virtual void deleteChild(int32_t child) = 0; // raises the library's refusal
    virtual QString deleteQuestion() const = 0;
    virtual QString deleteFailure() const = 0;
    virtual void gotoChild(int32_t child) = 0;

    void arrange();
    void showChart();
    void showComment();
    void fillTransactions();
    frmMain& form() const;

    // Connects the view's Edit-menu items, once (the menu is made when the window is).
    void connectEditMenu();
    // The main window whose Edit-menu items are connected to this view (a new window needs its own).
    QPointer<QObject> mEditMenuConnectedTo;

    detailslist::TxList mTx;
    detailslist::NameList mChildren;
    int mCommentCommits = 0;  // times the comment was offered to the library
};
