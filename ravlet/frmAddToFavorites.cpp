/*
 * Builds a fixed dialog that stores a copy of one chart or report definition as a favourite under
 * a name chosen from, or typed into, a sorted list of existing favourites. Form_FirstPaint seeks
 * the source row by ChartReportSubTypeNumber and fills the list. cmdOK_Click trims the name and
 * either adds a new row or, after a question, replaces the listed favourite of that name, copying
 * every setting of the source row through the library's ModifyChartReportSubTypeTableRecord. The
 * caller must set ZelDb, ChartReportSubTypeRec and ChartReportSubTypeNumber before the first
 * paint.
 */
#include "ravlet/frmAddToFavorites.h"

#include "platform/forms/App.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Label.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/Text.h"
#include "ravlet/builders/BuilderConventions.h"
#include "ravlet/output/ChartReportText.h"
#include "zel/ZelEnums.h"
#include "zel/clsZel.h"

frmAddToFavorites::frmAddToFavorites(_clsZel& zel, QWidget* owner) : vbf::Form(owner), zel_(zel)
{
    setCaption(QStringLiteral("加入“我的最爱”"));
    setBorderStyle(vbf::vbFixedDialog);
    setStartUpPosition(vbf::vbStartUpOwner);
    setWidth(4560 + 120);
    setHeight(1995 + 420);
    lblDescription = new vbf::Label(client(), QStringLiteral("请为您加入“我的最爱”的图形报表取一个名称。加入“我的最爱”后，您还可根据需要来定制此图形报表的设置。"));
    lblDescription->setName(QStringLiteral("lblDescription"));
    lblDescription->Move(120, 120, 4335, 615);
    lblDescription->setWordWrap(true);
    lblName = new vbf::Label(client(), QStringLiteral("名称(&N):"));
    lblName->setName(QStringLiteral("lblName"));
    lblName->Move(120, 960, 735, 195);
    cboName = new vbf::ComboBox(client(), vbf::vbComboDropdown);
    cboName->setName(QStringLiteral("cboName"));
    cboName->setSorted(true);
    cboName->Move(900, 900, 3555, 300);
    cmdOK = new vbf::CommandButton(client(), QStringLiteral("确定"));
    cmdOK->setName(QStringLiteral("cmdOK"));
    cmdOK->Move(2100, 1440, 1095, 315);
    cmdOK->setDefault(true);
    // OK starts disabled; cboName_Change and cboName_Click are what enable it.
    cmdOK->setEnabled(false);
    cmdCancel = new vbf::CommandButton(client(), QStringLiteral("取消"));
    cmdCancel->setName(QStringLiteral("cmdCancel"));
    cmdCancel->Move(3360, 1440, 1095, 315);
    cmdCancel->setCancel(true);
    connect(this, &vbf::Form::FirstPaint, this, &frmAddToFavorites::Form_FirstPaint);
    connect(cboName, &vbf::ComboBox::Change, this, &frmAddToFavorites::cboName_Change);
    connect(cboName, &vbf::ComboBox::Click, this, &frmAddToFavorites::cboName_Click);
    connect(cboName, &vbf::ComboBox::LostFocus, this, &frmAddToFavorites::cboName_LostFocus);
    connect(cmdOK, &vbf::CommandButton::Click, this, &frmAddToFavorites::cmdOK_Click);
    connect(cmdCancel, &vbf::CommandButton::Click, this, &frmAddToFavorites::cmdCancel_Click);
}

void frmAddToFavorites::Form_FirstPaint()
{
    // The source definition is sought first; if its row no longer exists the dialog hides at once
    // with the list unfilled and Cancel still true.
    ChartReportSubTypeRec->setIndex(QStringLiteral("PrimaryIndex"));
    ChartReportSubTypeRec->Seek(u"=", rt::Variant(ChartReportSubTypeNumber));
    if (ChartReportSubTypeRec->NoMatch()) {
        Hide();
        return;
    }
    // Each favourite's row number is kept as its item data so that cmdOK_Click can find the row
    // behind a listed name; the list is sorted, so NewIndex rather than the item count locates the
    // item just added.
    ravlet::ForEachRow(ZelDb, QStringLiteral("SELECT * FROM ChartReportSubType WHERE ChartReportType= 4"),
                       [&](const dao::Recordset& row) {
                           cboName->AddItem(row.Fields(u"ChartReportSubTypeName").toString());
                           cboName->vbf::ListCore::setItemData(cboName->NewIndex(), row.Fields(u"ChartReportSubTypeNumber").toLong());
                       });
    cboName->setText(DefaultName);
    // Runs the change rule once by hand so OK matches DefaultName; a blank or all-space default
    // leaves OK disabled.
    cboName_Change();
}

// Text of spaces only counts as empty.
void frmAddToFavorites::cboName_Change() { cmdOK->setEnabled(!rt::Trim(cboName->Text()).isEmpty()); }

void frmAddToFavorites::cboName_Click() { cmdOK->setEnabled(true); }

// Trimming on leaving makes the box show the name that cmdOK_Click will use.
void frmAddToFavorites::cboName_LostFocus() { cboName->setText(rt::Trim(cboName->Text())); }

void frmAddToFavorites::cmdCancel_Click() { Hide(); }

int frmAddToFavorites::listedIndexOf(const QString& name) const
{
    for (int i = 0; i < cboName->ListCount(); ++i)
        if (cboName->List(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Callers return this directly, so every refusal ends the click with the dialog still open and the
// focus back on the name.
void frmAddToFavorites::refuse(const QString& message)
{
    rt::MsgBox(message, rt::vbExclamation, vbf::App::ProductName());
    cboName->SetFocus();
}

void frmAddToFavorites::cmdOK_Click()
{
    QString name = rt::Trim(cboName->Text());
    cboName->setText(name);
    if (name.isEmpty())
        return refuse(QStringLiteral("名称不能为空。请输入一个非空的名称。"));

    // The recordset is shared with the caller and may have moved since the first paint, so the
    // source row is sought again; if it is gone the dialog closes with Cancel still true.
    ChartReportSubTypeRec->setIndex(QStringLiteral("PrimaryIndex"));
    ChartReportSubTypeRec->Seek(u"=", rt::Variant(ChartReportSubTypeNumber));
    if (ChartReportSubTypeRec->NoMatch()) {
        Hide();
        return;
    }
    // Reads a field of whatever row the recordset is on when called, so it is valid only while the
    // recordset rests on the source row.
    const auto source = [&](const char* field) { return ChartReportSubTypeRec->Fields(QLatin1StringView(field)); };
    const int32_t kind = source("ChartReportSubTypeAttr").toLong();

    // Favourites' names are unique whatever their letter case: a name that differs from a listed
    // one only in case is that favourite's.
    const int listed = listedIndexOf(name);
    // Defaults for a new favourite: a null number and an empty comment.
    int32_t mode = zelMTRTNew;
    rt::Variant number = rt::Variant::null();
    rt::Variant comment = QString();
    if (listed < 0) {
        const int32_t limit = zel_.GetEditTableFieldCtrMaxLength(QStringLiteral("ChartReportSubType"),
                                                                 QStringLiteral("ChartReportSubTypeName"));
        // Only new names are checked against the field's limit, and the name is measured by
        // ravlet::ByteWidth rather than by QString length.
        if (ravlet::ByteWidth(name) > limit)
            return refuse(QStringLiteral("图形报表名称最多只能有%1个字符（注：一个汉字视为2个字符）。请输入一个在此范围内的名称。").arg(limit));
    } else {
        // The listed spelling replaces the typed one, so typing "sales" over a listed "Sales"
        // stores the favourite as "Sales".
        name = cboName->List(listed);
        const int32_t existing = cboName->vbf::ListCore::ItemData(listed);
        int32_t existingKind = 0;
        // The replaced favourite's comment is carried into the new values so that replacing keeps
        // it; a null comment becomes an empty string, and with no row found existingKind stays 0.
        ravlet::ForEachRow(ZelDb,
                           QStringLiteral("SELECT ChartReportSubTypeAttr,Comment FROM ChartReportSubType WHERE ChartReportSubTypeNumber=%1")
                               .arg(ravlet::NumberText(existing)),
                           [&](const dao::Recordset& row) {
                               existingKind = row.Fields(0).toLong();
                               comment = row.Fields(1).isNull() ? rt::Variant(QString()) : row.Fields(1);
                           });
        // A favourite can only be replaced by a definition with the same ChartReportSubTypeAttr.
        if (existingKind != kind)
            return refuse(QStringLiteral("“%1”是另一种图形报表的名称，不能用此图形报表替换它。请输入另一个名称。").arg(name));
        if (rt::MsgBox(QStringLiteral("您真的要替换“%1”吗？").arg(name), rt::vbQuestion | rt::vbYesNo,
                       vbf::App::ProductName()) != rt::vbYes) {
            cboName->SetFocus();
            return;
        }
        // Replacing edits the existing row under its own number instead of adding one.
        mode = zelMTRTEdit;
        number = existing;
        // The seek of the favourite's own row moved the caller's recordset: read the source again.
        ChartReportSubTypeRec->Seek(u"=", rt::Variant(ChartReportSubTypeNumber));
    }

    // The saved pointer is restored on both the success and the error path.
    const int saved = MousePointer();
    setMousePointer(vbf::vbHourglass);
    try {
        // The new or replaced row is filed under zelCRTMyFavorites; all other chart settings come
        // from the source row, and the two parameters come from the caller.
        zel_.ModifyChartReportSubTypeTableRecord(
            mode, ZelDb, ChartReportSubTypeRec, number, kind, zelCRTMyFavorites, name, source("ChartOrReportType").toLong(),
            source("ChartType").toLong(), source("Legend"), source("Title"), source("DateRangeType").toLong(),
            source("DateRangeExtInfo"), source("FromDate"), source("ToDate"), Parameter1, Parameter2, comment);
    } catch (const rt::Error& error) {
        setMousePointer(saved);
        // The refusal keeps the dialog open, so that another name can be tried.
        if (error.number() == rt::errorNumber(zelENTableIsFull))
            return refuse(QStringLiteral("您已建立了很多的图形报表类型，因此已不能新建图形报表类型。您可以先删除其他图形报表类型，然后建立此图形报表类型。"));
        // Any other library error shows a message whose wording depends on whether a row was being
        // added or changed.
        rt::MsgBox((mode == zelMTRTNew ? QStringLiteral("不能建立") : QStringLiteral("不能更改"))
                       + QStringLiteral("图形报表类型，您可以用其他图形报表类型名称试一试。如果还有问题，请与程序开发商联系。"),
                   rt::vbCritical, vbf::App::ProductName());
        cboName->SetFocus();
        return;
    }
    setMousePointer(saved);
    // Cancel is cleared only here, after the store succeeded.
    Cancel = false;
    Hide();
}
