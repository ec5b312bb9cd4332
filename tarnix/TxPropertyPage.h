#pragma once
// A property page of the button: it shows the values of the first selected button, marks
// itself changed when the user edits a field, and on apply writes its fields to every
// selected button through the button's own setters, so that several buttons are set at once.
// Filling and applying skip any single field that fails (a text that is no number) and go on.
#include <QHash>
#include <QList>
#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;

namespace tarnix {

class TxCommandButton;

class TxPropertyPage : public QWidget {
    Q_OBJECT
public:
    explicit TxPropertyPage(QWidget* parent = nullptr);

    // The buttons the page edits; showing a new selection fills the fields from the first.
    void setSelectedControls(const QList<TxCommandButton*>& controls);
    const QList<TxCommandButton*>& SelectedControls() const { return m_selected; }

    // True once the user has edited a field; only the frame that applies the changes clears it.
    bool Changed() const { return m_changed; }
    void SetChanged(bool changed);

    // Fills the fields from the first selected button (nothing with none selected).
    virtual void SelectionChanged() = 0;
    // Writes the fields to every selected button.
    virtual void ApplyChanges() = 0;

signals:
    void changedChanged(bool changed);

protected:
    // True only while the fields are filled, so that the fill does not mark the page changed.
    bool Loading = false;

    QLabel* addLabel(const QString& caption, int leftTwips, int topTwips, int heightTwips);
    QLineEdit* addTextBox(int leftTwips, int topTwips, int widthTwips);
    QComboBox* addList(int topTwips, const QStringList& suffixes);

    // Filling: a number shown as text in the user's locale; a list shows a value only when
    // it has an item for it, and otherwise keeps what it showed.
    void showNumber(QLineEdit* box, float value);
    void showListValue(QComboBox* list, int value);
    // Applying: each call sets one property of one button; a failure skips only that call.
    static void applyStep(const std::function<void()>& step);
    static float numberOf(const QLineEdit* box);

private:
    void markChanged();
    void listActivated(QComboBox* list, int index);

    QList<TxCommandButton*> m_selected;
    bool m_changed = false;
    // The index each list showed before the user's last pick, so that picking the item
    // already shown is no change.
    QHash<QComboBox*, int> m_shownIndex;
};

} // namespace tarnix
