/*
 * Base of the property pages. It builds labels, text boxes and lists placed in twips, keeps the
 * page's changed mark, and offers helpers to show values and to apply them. Text edits and list
 * picks mark the page changed only while Loading is false. SetChanged emits changedChanged only
 * when the mark really flips, which the dialog uses to enable Apply.
 */
#include "tarnix/TxPropertyPage.h"
#include "tarnix/TarnixTypes.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include "platform/runtime/Error.h"
#include "platform/runtime/Variant.h"

namespace tarnix {

namespace {
// Twips to pixels; the int conversion truncates toward zero.
int px(int twips) { return int(twips / kTwipsPerPixel); }
} // namespace

TxPropertyPage::TxPropertyPage(QWidget* parent) : QWidget(parent) {}

void TxPropertyPage::setSelectedControls(const QList<TxCommandButton*>& controls) {
    m_selected = controls;
    SelectionChanged();
}

void TxPropertyPage::SetChanged(bool changed) {
    if (m_changed == changed)
        return;
    m_changed = changed;
    emit changedChanged(changed);
}

void TxPropertyPage::markChanged() {
    if (!Loading)
        SetChanged(true);
}

QLabel* TxPropertyPage::addLabel(const QString& caption, int leftTwips, int topTwips, int heightTwips) {
    auto* label = new QLabel(caption, this);
    label->move(px(leftTwips), px(topTwips));
    label->adjustSize();
    // The label is at least as tall as the given height, and taller if its text needs it.
    label->resize(label->width(), std::max(label->height(), px(heightTwips)));
    return label;
}

QLineEdit* TxPropertyPage::addTextBox(int leftTwips, int topTwips, int widthTwips) {
    auto* box = new QLineEdit(this);
    // Every text box is 300 twips high. Any text change, including one made by the fill, goes to
    // markChanged, which ignores it while Loading.
    box->setGeometry(px(leftTwips), px(topTwips), px(widthTwips), px(300));
    connect(box, &QLineEdit::textChanged, this, &TxPropertyPage::markChanged);
    return box;
}

QComboBox* TxPropertyPage::addList(int topTwips, const QStringList& suffixes) {
    auto* list = new QComboBox(this);
    list->setGeometry(px(2640), px(topTwips), px(2415), px(300));
    // Each item is its value in digits and its name; the item's index is the value.
    for (int value = 0; value < suffixes.size(); ++value)
        list->addItem(QString::number(value) + suffixes[value]);
    // No item is shown until showListValue sets one, and -1 is recorded as the shown index.
    list->setCurrentIndex(-1);
    m_shownIndex.insert(list, -1);
    connect(list, &QComboBox::activated, this, [this, list](int index) { listActivated(list, index); });
    return list;
}

void TxPropertyPage::listActivated(QComboBox* list, int index) {
    // activated fires even when the user picks the item already shown. Comparing with the recorded
    // index makes that pick no change.
    if (!Loading && index != m_shownIndex.value(list, -1))
        SetChanged(true);
    m_shownIndex[list] = index;
}

void TxPropertyPage::showNumber(QLineEdit* box, float value) {
    // Formatted through the platform's variant, not QString::number.
    box->setText(rt::Variant(value).toString());
}

void TxPropertyPage::showListValue(QComboBox* list, int value) {
    // A value with no item leaves both the list and its recorded index as they were.
    if (value < 0 || value >= list->count())
        return;
    list->setCurrentIndex(value);
    m_shownIndex[list] = value;
}

void TxPropertyPage::applyStep(const std::function<void()>& step) {
    try {
        step();
    } catch (const rt::Error&) {
    }
}

// Text that does not convert raises rt::Error here, which applyStep catches so that only that one
// property is skipped.
float TxPropertyPage::numberOf(const QLineEdit* box) { return rt::Variant(box->text()).toSingle(); }

} // namespace tarnix
