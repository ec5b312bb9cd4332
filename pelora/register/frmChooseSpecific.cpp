/*
 * Builds the shared choose-a-record dialog from a Layout supplied by each subclass, then runs the
 * choice through the subclass's virtual methods. The constructor places the prompt, list, frame
 * and buttons in twips and wires the events. The first paint calls beforeQuery and runs query().
 * It lists each row that listed() accepts, with entryText() as its text and numberField() as its
 * item data, then highlights preselected(). A click on an entry passes that entry's number to
 * showInfo(), which fills the frame; OK passes it to setNumber(), clears Cancel and hides the
 * dialog.
 */
#include "pelora/register/frmChooseSpecific.h"

#include "pelora/modGlobal.h"
#include "platform/db/Dao.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/Units.h"
#include "platform/runtime/Convert.h"

frmChooseSpecific::frmChooseSpecific(QWidget* owner, const Layout& l)
    : vbf::Form(owner),
      lblPrompt(new vbf::Label(this, l.prompt)),
      lstRecords(new vbf::ListBox(this)),
      fraInfo(new vbf::Frame(this, l.frameCaption)),
      cmdOK(new vbf::CommandButton(this, QStringLiteral("确定"))),
      cmdCancel(new vbf::CommandButton(this, QStringLiteral("取消"))) {
    setObjectName(QString::fromLatin1(l.name));
    setCaption(l.caption);
    setBorderStyle(vbf::vbFixedDialog);
    setStartUpPosition(vbf::vbStartUpOwner);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    // The layout gives the client area; the border is whatever the window system adds to it.
    resize(qRound(l.clientWidth / vbf::twipsPerPixelX(this)), qRound(l.clientHeight / vbf::twipsPerPixelY(this)));

    lblPrompt->setName(QString::fromLatin1(l.promptName));
    lblPrompt->setWordWrap(true);
    lblPrompt->Move(120, 120, l.promptWidth, l.promptHeight);
    lstRecords->setName(QString::fromLatin1(l.listName));
    lstRecords->setSorted(l.sorted);
    lstRecords->Move(120, l.listTop, l.listWidth, l.listHeight);
    fraInfo->setName(QString::fromLatin1(l.frameName));
    fraInfo->Move(120, l.frameTop, l.frameWidth, l.frameHeight);
    cmdOK->setName(QStringLiteral("cmdOK"));
    cmdOK->Move(l.okLeft, l.okTop, 1095, 315);
    cmdOK->setDefault(true);
    cmdCancel->setName(QStringLiteral("cmdCancel"));
    cmdCancel->Move(l.cancelLeft, l.cancelTop, 1095, 315);
    cmdCancel->setCancel(true);

    connect(this, &vbf::Form::FirstPaint, this, &frmChooseSpecific::Form_FirstPaint);
    connect(lstRecords, &vbf::ListBox::Click, this, &frmChooseSpecific::lstRecords_Click);
    connect(cmdOK, &vbf::CommandButton::Click, this, &frmChooseSpecific::cmdOK_Click);
    connect(cmdCancel, &vbf::CommandButton::Click, this, &frmChooseSpecific::cmdCancel_Click);
}

// The title label is always 195 twips high and shares the value's top. The value wraps only when
// it is taller than that one line: a comment of height 975 wraps, the default 195 does not. The
// value label takes `name`, and the title takes `name` plus "Title", such as lblComment and
// lblCommentTitle.
vbf::Label* frmChooseSpecific::addInfo(const char* name, const QString& title, double titleLeft, double top,
                                       double titleWidth, double valueLeft, double valueWidth, double height) {
    auto* titleLabel = new vbf::Label(fraInfo, title);
    titleLabel->setName(QString::fromLatin1(name) + QStringLiteral("Title"));
    titleLabel->Move(titleLeft, top, titleWidth, 195);
    auto* value = new vbf::Label(fraInfo);
    value->setName(QString::fromLatin1(name));
    value->setWordWrap(height > 195);
    value->Move(valueLeft, top, valueWidth, height);
    return value;
}

// Null is tested before conversion and comes back as an empty string; any other value goes through
// CStr.
QString frmChooseSpecific::fieldText(const dao::Recordset& rs, const char* field) {
    const rt::Variant v = rs.Fields(field);
    return v.isNull() ? QString() : rt::CStr(v);
}

QString frmChooseSpecific::sqlText(const QString& name) {
    // Each single quote is doubled inside the literal, so O'Neil becomes 'O''Neil' and the quote
    // in the name cannot end the literal early.
    return QLatin1Char('\'') + QString(name).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

void frmChooseSpecific::Form_FirstPaint() {
    // m_setUp is set only after a non-empty list is built, so a later paint does nothing and the
    // user's highlight stays; a dialog that hid itself would query again on a later paint.
    if (m_setUp)
        return;
    // beforeQuery runs first because a subclass may change the members its query reads; the
    // account-item dialog narrows BasicAccountType here.
    beforeQuery();
    // Clearing first keeps rows from an earlier fill out of the list.
    lstRecords->Clear();
    try {
        dao::RecordsetPtr rs = gDb->OpenRecordset(query(), dao::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            // Rows the subclass refuses are skipped, so the list can end up empty even when the
            // query returned rows.
            if (!listed(*rs))
                continue;
            lstRecords->AddItem(entryText(*rs));
            // The record number goes into the item data because entries can share their text.
            // NewIndex is the position AddItem used, which in a sorted list need not be the last
            // one.
            lstRecords->setItemData(lstRecords->NewIndex(), rt::CLng(rs->Fields(numberField())));
        }
        rs->Close();
    } catch (const std::exception&) {
        // an unreadable name lists nothing: the dialog goes away and the caller sees Cancel
    }
    // With nothing to list, the dialog hides at once and Cancel stays True, so the caller treats
    // it as cancelled.
    if (lstRecords->ListCount() == 0) {
        Hide();
        return;
    }
    // The base choice is the first entry; the category dialog picks the entry of its default type
    // instead.
    const int first = preselected();
    if (lstRecords->ListIndex() != first)
        lstRecords->setListIndex(first);
    m_setUp = true;
}

void frmChooseSpecific::lstRecords_Click() {
    // With no entry highlighted, the frame is left as it is.
    if (lstRecords->ListIndex() < 0)
        return;
    try {
        // A failed read while filling the frame is dropped, and the labels keep whatever they
        // showed before.
        showInfo(lstRecords->ItemData(lstRecords->ListIndex()));
    } catch (const std::exception&) {
    }
}

void frmChooseSpecific::cmdOK_Click() {
    // OK with nothing highlighted does nothing, and the dialog stays open.
    if (lstRecords->ListIndex() < 0)
        return;
    setNumber(lstRecords->ItemData(lstRecords->ListIndex()));
    // This is the only place Cancel becomes False; every other way out leaves it as it stands.
    Cancel = false;
    Hide();
}

void frmChooseSpecific::cmdCancel_Click() {
    Hide();
}
