#include "platform/forms/ComboBox.h"

#include "platform/forms/Focus.h"
#include "platform/forms/FormsError.h"
#include "platform/forms/FormsStyle.h"
#include "platform/forms/KeyRouting.h"
#include "platform/forms/Units.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <QWheelEvent>

namespace vbf {

namespace {
// Counts nested code changes so that the widget's own signals are told apart from the user's.
struct Syncing {
    explicit Syncing(int& n) : n(n) { ++n; }
    ~Syncing() { --n; }
    int& n;
};
} // namespace

ComboBox::ComboBox(QWidget* container, int style) : QComboBox(hostOf(container)), Control(this) {
    QWidget::setStyle(formsStyle());
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(12);
    connect(this, &QComboBox::currentIndexChanged, this, &ComboBox::onUserIndexChanged);
    setStyle(style);
}

void ComboBox::setStyle(int style) {
    Syncing s(m_syncing);
    m_style = style;
    const bool editable = style != vbComboDropdownList;
    if (editable == isEditable())
        return;
    setEditable(editable);
    if (editable)
        connectEditor();
}

void ComboBox::connectEditor() {
    QLineEdit* le = lineEdit();
    le->setStyle(formsStyle());
    setCompleter(nullptr); // no automatic completion: what the user types stays as typed
    // Nor does a typed text that equals a line select that line when the box is left or Enter is
    // pressed: only a pick from the list, the arrow keys or code change ListIndex and raise Click.
    disconnect(le, &QLineEdit::editingFinished, this, nullptr);
    disconnect(le, &QLineEdit::returnPressed, this, nullptr);
    le->setReadOnly(m_locked);
    connect(le, &QLineEdit::textChanged, this, [this] {
        if (m_syncing == 0)
            noteTextChange();
    });
}

// Raises Change when the editable text differs from the text last reported. Code that rewrites the
// box in passing (inserting the first item makes Qt show it) restores the text and reports nothing.
void ComboBox::noteTextChange() {
    m_dataChanged = true;
    const QString now = lineEdit()->text();
    if (now == m_reportedText)
        return;
    m_reportedText = now;
    emit Change();
}

QString ComboBox::Text() const {
    if (isEditable())
        return lineEdit()->text();
    return ListIndex() >= 0 ? QComboBox::itemText(ListIndex()) : QString();
}

void ComboBox::setText(const QString& text) {
    if (isEditable()) {
        m_dataChanged = true;
        lineEdit()->setText(text); // Change runs when the text differs
        return;
    }
    for (int i = 0; i < count(); ++i) {
        if (QComboBox::itemText(i).compare(text, Qt::CaseInsensitive) == 0) {
            setListIndex(i);
            return;
        }
    }
    raiseForms(errPropertyReadOnly, QStringLiteral("“Text”属性是只读的"));
}

void ComboBox::setLocked(bool on) {
    m_locked = on;
    if (isEditable())
        lineEdit()->setReadOnly(on);
}

int ComboBox::SelStart() const {
    if (!isEditable())
        return 0;
    QLineEdit* le = lineEdit();
    return le->hasSelectedText() ? le->selectionStart() : le->cursorPosition();
}

void ComboBox::setSelStart(int start) {
    if (isEditable())
        lineEdit()->setCursorPosition(std::clamp(start, 0, int(lineEdit()->text().size())));
}

int ComboBox::SelLength() const { return isEditable() ? int(lineEdit()->selectedText().size()) : 0; }

void ComboBox::setSelLength(int length) {
    if (isEditable()) {
        const int start = SelStart();
        const int size = int(lineEdit()->text().size());
        const int n = std::clamp(length, 0, size - start);
        // The whole text selected is shown from its start (the caret at the start), so that a box
        // narrower than its text shows the beginning of the name, not its end.
        if (start == 0 && n == size && size > 0)
            lineEdit()->setSelection(size, -size);
        else
            lineEdit()->setSelection(start, n);
    }
}

QString ComboBox::SelText() const { return isEditable() ? lineEdit()->selectedText() : QString(); }

void ComboBox::setSelText(const QString& text) {
    if (!isEditable())
        raiseForms(errPropertyReadOnly, QStringLiteral("下拉列表“%1”的 SelText 是只读的").arg(Name()));
    lineEdit()->insert(text);
}

// Runs a change of the items with the widget's signals treated as code's, and puts back the text
// the box showed: Qt shows an item's text in the box when the first item arrives or data changes.
template <class F>
void ComboBox::keepingText(F&& change) {
    Syncing s(m_syncing);
    const QString typed = isEditable() ? lineEdit()->text() : QString();
    change();
    if (isEditable() && lineEdit()->text() != typed)
        lineEdit()->setText(typed);
}

void ComboBox::setItemText(int i, const QString& t) {
    keepingText([&] { QComboBox::setItemText(i, t); });
}

std::int32_t ComboBox::itemData(int i) const { return QComboBox::itemData(i).toInt(); }

void ComboBox::setItemDataValue(int i, std::int32_t v) {
    keepingText([&] { QComboBox::setItemData(i, v); });
}

void ComboBox::insertItemAt(int i, const QString& t) {
    keepingText([&] { insertItem(i, t); });
}

void ComboBox::removeItemAt(int i) {
    keepingText([&] { removeItem(i); });
}

void ComboBox::clearItems() {
    keepingText([&] { clear(); });
    m_dataChanged = true;
    if (isEditable()) {
        lineEdit()->clear();
        noteTextChange();
    }
}

void ComboBox::showListIndex(int index) {
    // The text is put back too: writing ListIndex sets the text afterwards, in listIndexWritten.
    keepingText([&] { setCurrentIndex(index); });
}

void ComboBox::listIndexWritten() {
    m_dataChanged = true;
    if (isEditable()) {
        if (ListIndex() >= 0 && lineEdit()->text() != QComboBox::itemText(ListIndex())) {
            Syncing s(m_syncing);
            lineEdit()->setText(QComboBox::itemText(ListIndex()));
        }
        noteTextChange();
    }
    emit Click();
}

void ComboBox::onUserIndexChanged(int index) {
    if (m_syncing > 0 || index < 0)
        return;
    userChoseIndex(index);
}

double ComboBox::widthToShow(const QString& text) const {
    // Around the text: the frame and the drop button, and what the line edit keeps (a drop-down
    // list's label keeps less).
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    const int around = opt.rect.width() - field.width() + lineEditTextMargins + lineEditCaretWidth;
    return (around + fontMetrics().horizontalAdvance(text)) * twipsPerPixelX(this);
}

void ComboBox::showPopup() {
    if (m_locked)
        return;
    emit DropDown();
    // The list is at least as wide as its widest line, never eliding a name: a box may be
    // narrower than the names it offers.
    if (QAbstractItemView* v = view()) {
        const int lines = v->sizeHintForColumn(0) + 2 * v->frameWidth() +
                          (count() > maxVisibleItems() ? v->verticalScrollBar()->sizeHint().width() : 0);
        v->setMinimumWidth(std::max(width(), lines));
    }
    QComboBox::showPopup();
}

// The box has the focus in both styles and hands typed keys on to its line edit, so the key
// events are raised here.
void ComboBox::keyPressEvent(QKeyEvent* e) {
    if (routeKeyEvent(this, this, e))
        return;
    if (m_locked) {
        const int k = e->key();
        if (k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_PageUp || k == Qt::Key_PageDown ||
            k == Qt::Key_Home || k == Qt::Key_End || k == Qt::Key_F4 || !e->text().isEmpty())
            return;
    }
    QComboBox::keyPressEvent(e);
}

void ComboBox::keyReleaseEvent(QKeyEvent* e) {
    if (routeKeyEvent(this, this, e))
        return;
    QComboBox::keyReleaseEvent(e);
}

void ComboBox::wheelEvent(QWheelEvent* e) {
    if (m_locked)
        return;
    QComboBox::wheelEvent(e);
}

void ComboBox::mousePressEvent(QMouseEvent* e) {
    if (m_locked)
        return;
    QComboBox::mousePressEvent(e);
}

// The editable text keeps its selection while a menu opened from the keyboard holds the focus.
void ComboBox::focusOutEvent(QFocusEvent* e) {
    if (!keepSelectionForMenuBar(this, e))
        QComboBox::focusOutEvent(e);
}

} // namespace vbf
