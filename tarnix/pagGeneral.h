#pragma once
// The "通用" page: style, enabled, border, caption, alignments and the caption-picture distance.
#include "tarnix/TxPropertyPage.h"

class QCheckBox;

namespace tarnix {

class pagGeneral : public TxPropertyPage {
    Q_OBJECT
public:
    explicit pagGeneral(QWidget* parent = nullptr);

    void SelectionChanged() override;
    void ApplyChanges() override;

    QComboBox* cboStyle;
    QCheckBox* chkEnabled;
    QComboBox* cboBorderStyle;
    QLineEdit* txtBorderWidth;
    QLineEdit* txtCaption;
    QComboBox* cboCaptionAlign;
    QComboBox* cboPictureAlign;
    QLineEdit* txtCaptionPictureDistance;
    QLabel* lblGeneral[8];
};

} // namespace tarnix
