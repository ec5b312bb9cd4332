#pragma once
// The user's hands on the main window: clicks, typing (Chinese characters as an input method
// delivers them), Tab, menu items and the register's activity buttons; and one value read from the
// open file. Free of GoogleTest, so the benchmarks drive the window with the same hands.
#include "pelora/frmMain.h"
#include "tests/support/Settle.h"
#include "pelora/modGlobal.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Menu.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace peloratest {

// One value of the open file; Null when the query finds no row.
inline rt::Variant scalar(const QString& sql) {
    dao::RecordsetPtr rs = gDb->OpenRecordset(sql, dao::dbOpenSnapshot);
    const rt::Variant v = rs->EOF_() ? rt::Variant::null() : rs->Fields(0);
    rs->Close();
    return v;
}

namespace hands {

// Chooses a menu item the way a user does.
inline void choose(vbf::Menu* m) {
    m->action()->trigger();
    testsupport::settle();
}

// The index of the list entry whose ItemData is `data`; -1 when there is none.
inline int entryWithData(const vbf::ComboBox* list, std::int32_t data) { return list->IndexOfItemData(data); }

// Chooses a list's entry by its text, as a click on it does; false when the list has none.
inline bool chooseEntry(vbf::ComboBox* list, const QString& text) {
    for (int i = 0; i < list->ListCount(); ++i)
        if (list->List(i) == text) {
            list->setListIndex(i);
            return true;
        }
    return false;
}

inline void click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton);
    testsupport::settle();
}

// Types into a box or a list's editor, replacing what it holds.
inline void typeInto(QWidget* w, const QString& text) {
    QWidget* target = w;
    if (auto* c = qobject_cast<QComboBox*>(w); c && c->lineEdit())
        target = c->lineEdit();
    else if (auto* editor = w->findChild<QLineEdit*>())
        target = editor;
    if (!target->hasFocus()) {
        target->setFocus(Qt::MouseFocusReason);
        testsupport::settle();
    }
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(target, Qt::Key_Delete);
    for (const QChar ch : text) {
        if (ch.unicode() < 128)
            QTest::keyClick(target, ch.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
    testsupport::settle();
}

// Tab from the widget with the focus; false when nothing has it.
inline bool tab() {
    QWidget* w = QApplication::focusWidget();
    if (!w)
        return false;
    QTest::keyClick(w, Qt::Key_Tab);
    testsupport::settle();
    return true;
}

// Presses the register's activity button of a transaction type; false when there is none.
inline bool chooseActivity(frmMain& f, int32_t type) {
    for (int i : f.txcARActivity.indices())
        if (f.txcARActivity(i)->Tag() == QString::number(type)) {
            QTest::mousePress(f.txcARActivity(i), Qt::LeftButton);
            QTest::mouseRelease(f.txcARActivity(i), Qt::LeftButton);
            testsupport::settle();
            return true;
        }
    return false;
}

} // namespace hands
} // namespace peloratest
