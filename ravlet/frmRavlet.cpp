/*
 * Builds the hidden form's font holders as named, invisible picture boxes in its client area, each
 * carrying the font that chart and report output takes from it.
 */
#include "ravlet/frmRavlet.h"

#include "platform/chart/Fonts.h"
#include "platform/forms/PictureBox.h"

frmRavlet::frmRavlet(QWidget* owner) : vbf::Form(owner)
{
    const auto holder = [this](const QString& name, const QFont& font) {
        auto* box = new vbf::PictureBox(client());
        box->setName(name);
        box->setFont(font);
        box->setVisible(false);
        return box;
    };
    // The legend and text holders receive the same font, made from the chart library's default
    // name and point size.
    QFont standard(chart::defaultFontName());
    standard.setPointSizeF(chart::kDefaultFontPoints);
    QFont title(QStringLiteral("宋体"));
    title.setPointSizeF(12);
    picLegendFont = holder(QStringLiteral("picLegendFont"), standard);
    picReportTitleFont = holder(QStringLiteral("picReportTitleFont"), title);
    picReportTextFont = holder(QStringLiteral("picReportTextFont"), standard);
}
