#include "zel/frmMessage.h"

#include "platform/forms/TextBox.h"

frmMessage::frmMessage(QWidget* owner) : vbf::Form(owner), lblMessage(new vbf::Label(this))
{
    setObjectName(QStringLiteral("frmMessage"));
    setBorderStyle(vbf::vbFixedDialog);
    // No control box, no minimise or maximise button: the notice goes away by itself.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setStartUpPosition(vbf::vbStartUpScreen);
    setMousePointer(vbf::vbHourglass);
    setWidth(3180);
    setHeight(975);

    lblMessage->setName(QStringLiteral("lblMessage"));
    lblMessage->setAlignment(vbf::vbCenter);
    lblMessage->Move(263, 390, 2655, 195);
    lblMessage->setCaption(QStringLiteral("正修复Lumarin文件，请稍侯..."));
}
