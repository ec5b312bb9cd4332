#pragma once
// The dialog "加入“我的最爱”": names a copy of a chart or report definition and stores it among the
// favourites, as a new favourite or in place of one of the same name (letter case ignored, as the
// data file's names are unique), asking first. A name of a favourite of another kind is refused,
// and every refusal leaves the dialog open for another name.
#include "platform/db/Dao.h"
#include "platform/forms/Form.h"
#include "platform/runtime/Variant.h"

class _clsZel;

namespace vbf {
class ComboBox;
class CommandButton;
class Label;
} // namespace vbf

class frmAddToFavorites : public vbf::Form {
    Q_OBJECT
public:
    frmAddToFavorites(_clsZel& zel, QWidget* owner = nullptr);

    dao::DatabasePtr ZelDb;
    dao::RecordsetPtr ChartReportSubTypeRec;
    int32_t ChartReportSubTypeNumber = 0;
    QString DefaultName;
    rt::Variant Parameter1 = rt::Variant::missing();
    rt::Variant Parameter2 = rt::Variant::missing();
    bool Cancel = true;  // False only after a favourite was stored

    vbf::Label* lblDescription = nullptr;
    vbf::Label* lblName = nullptr;
    vbf::ComboBox* cboName = nullptr;
    vbf::CommandButton* cmdOK = nullptr;
    vbf::CommandButton* cmdCancel = nullptr;

public slots:
    void Form_FirstPaint();
    void cboName_Change();
    void cboName_Click();
    void cboName_LostFocus();
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    // The listed favourite whose name equals the name regardless of letter case, or -1.
    int listedIndexOf(const QString& name) const;
    void refuse(const QString& message);

    _clsZel& zel_;
};
