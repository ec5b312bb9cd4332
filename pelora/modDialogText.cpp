/*
 * Writes the version texts and the failure message the header declares. Both version texts take
 * their minor part from MinorVersionText.
 */
#include "pelora/modDialogText.h"

namespace modDialogText {

namespace {
const QString CRLF = QStringLiteral("\r\n");
}

QString MinorVersionText(int minor)
{
    QString text = QString::number(minor);
    // 3 gives "03", 0 stays "0", 30 gives "3", and numbers of three or more digits stay as
    // written.
    if (text.size() == 1 && text != QLatin1String("0"))
        text.prepend(u'0');
    else if (text.size() == 2 && text.endsWith(u'0'))
        text.chop(1);
    return text;
}

QString FullVersionText(int major, int minor, int revision)
{
    return QString::number(major) + u'.' + MinorVersionText(minor) + u'.' + QString::number(revision);
}

QString AboutVersionText(int major, int minor, int revision)
{
    QString text = QStringLiteral("版本:") + QString::number(major) + u'.' + MinorVersionText(minor);
    if (revision != 0)
        text += u'.' + QString::number(revision);
    return text;
}

QString FailureMessage(const QString& whatFailed, const QString& reason)
{
    return whatFailed + CRLF + CRLF + QStringLiteral("可能原因是：") + CRLF + reason;
}

} // namespace modDialogText
