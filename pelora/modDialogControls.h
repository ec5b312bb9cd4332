#pragma once
// Small helpers the shell's dialogs use to put their controls in place.
#include <QString>
#include <QWidget>

#include "platform/forms/Form.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Units.h"

namespace modDialogControls {

// Names a control and places it (twips, in its container).
template <class C>
C* placed(C* control, const QString& name, double left, double top, double width, double height, int index = -1)
{
    control->setName(name);
    if (index >= 0)
        control->setIndex(index);
    control->Move(left, top, width, height);
    return control;
}

// A fixed dialog of the given inner size in twips, without minimise and maximise boxes.
inline void makeFixedDialog(vbf::Form* form, const QString& name, const QString& caption, double width,
                            double height)
{
    form->setObjectName(name);
    form->setCaption(caption);
    form->setBorderStyle(vbf::vbFixedDialog);
    form->setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    form->setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    form->setFixedSize(vbf::twipsToPixelsX(width, form), vbf::twipsToPixelsY(height, form));
}

// Selects a text box's whole text (without moving the focus).
inline void SelectAllText(vbf::TextBox* box)
{
    box->setSelStart(0);
    box->setSelLength(box->Text().length());
}

} // namespace modDialogControls
