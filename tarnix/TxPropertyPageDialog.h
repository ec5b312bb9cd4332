#pragma once
// A small frame that shows the button's two property pages for a selection of buttons, with
// OK, Cancel and Apply. Apply (and OK) writes the pages that hold changes and clears their
// changed marks; Apply is enabled only while a page holds changes.
#include <QDialog>
#include <QList>

class QDialogButtonBox;
class QTabWidget;

namespace tarnix {

class TxCommandButton;
class pagAppearance;
class pagGeneral;
class TxPropertyPage;

class TxPropertyPageDialog : public QDialog {
    Q_OBJECT
public:
    explicit TxPropertyPageDialog(const QList<TxCommandButton*>& controls, QWidget* parent = nullptr);

    // Shows the pages for these buttons modally; the result is QDialog::Accepted after OK.
    static int editProperties(const QList<TxCommandButton*>& controls, QWidget* parent = nullptr);

    pagGeneral* general() const { return m_general; }
    pagAppearance* appearance() const { return m_appearance; }
    QDialogButtonBox* buttons() const { return m_buttons; }

    void applyChanges();
    QList<TxPropertyPage*> pages() const;

private:
    void updateApplyButton();

    QTabWidget* m_tabs;
    pagGeneral* m_general;
    pagAppearance* m_appearance;
    QDialogButtonBox* m_buttons;
};

} // namespace tarnix
