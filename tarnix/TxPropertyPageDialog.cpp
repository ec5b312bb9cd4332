/*
 * Builds the dialog with the two pages as tabs above the OK, Cancel and Apply buttons. Every page
 * gets the same selection, which fills its fields. Each page's changedChanged re-evaluates the
 * Apply button. Apply writes the changed pages, OK writes them and then accepts, and Cancel
 * rejects without writing.
 */
#include "tarnix/TxPropertyPageDialog.h"
#include "tarnix/pagAppearance.h"
#include "tarnix/pagGeneral.h"
#include "platform/runtime/ModalSeam.h"
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tarnix {

TxPropertyPageDialog::TxPropertyPageDialog(const QList<TxCommandButton*>& controls, QWidget* parent)
    : QDialog(parent), m_tabs(new QTabWidget(this)), m_general(new pagGeneral), m_appearance(new pagAppearance),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this)) {
    setWindowTitle(QStringLiteral("属性页"));
    m_tabs->addTab(m_general, m_general->windowTitle());
    m_tabs->addTab(m_appearance, m_appearance->windowTitle());
    m_buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    m_buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    m_buttons->button(QDialogButtonBox::Apply)->setText(QStringLiteral("应用(&A)"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(m_buttons);

    // Each page is filled before its signal is connected; updateApplyButton at the end sets
    // Apply's first state.
    for (TxPropertyPage* page : pages()) {
        page->setSelectedControls(controls);
        connect(page, &TxPropertyPage::changedChanged, this, &TxPropertyPageDialog::updateApplyButton);
    }
    connect(m_buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this,
            &TxPropertyPageDialog::applyChanges);
    connect(m_buttons, &QDialogButtonBox::accepted, this, [this] {
        applyChanges();
        accept();
    });
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    updateApplyButton();
}

int TxPropertyPageDialog::editProperties(const QList<TxCommandButton*>& controls, QWidget* parent) {
    // The dialog lives on the stack for the call; the modal seam shows it and gives back its
    // result.
    TxPropertyPageDialog dialog(controls, parent);
    return rt::modalSeam().execDialog(dialog);
}

void TxPropertyPageDialog::applyChanges() {
    for (TxPropertyPage* page : pages()) {
        // Pages without changes are skipped, because their fields show only the first button's
        // values and applying them would copy those to every selected button.
        if (!page->Changed())
            continue;
        page->ApplyChanges();
        // Clearing the mark emits changedChanged, so Apply turns off once neither page holds
        // changes.
        page->SetChanged(false);
    }
}

QList<TxPropertyPage*> TxPropertyPageDialog::pages() const { return {m_general, m_appearance}; }

void TxPropertyPageDialog::updateApplyButton() {
    m_buttons->button(QDialogButtonBox::Apply)->setEnabled(m_general->Changed() || m_appearance->Changed());
}

} // namespace tarnix
