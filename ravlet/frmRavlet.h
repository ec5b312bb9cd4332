#pragma once
// The library's hidden form. It is never shown; its three invisible picture boxes hold the fonts of
// charts and reports: the legend font, the report title font ("宋体" 12 points) and the report text
// font. The legend and text holders keep the controls' default font.
#include "platform/forms/Form.h"

namespace vbf {
class PictureBox;
}

class frmRavlet : public vbf::Form {
    Q_OBJECT
public:
    explicit frmRavlet(QWidget* owner = nullptr);

    vbf::PictureBox* picLegendFont = nullptr;
    vbf::PictureBox* picReportTitleFont = nullptr;
    vbf::PictureBox* picReportTextFont = nullptr;
};
