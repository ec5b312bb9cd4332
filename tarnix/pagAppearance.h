#pragma once
// The "外观" page: the widths of the bands and shadow strip and the face distances.
#include "tarnix/TxPropertyPage.h"

namespace tarnix {

class pagAppearance : public TxPropertyPage {
    Q_OBJECT
public:
    explicit pagAppearance(QWidget* parent = nullptr);

    void SelectionChanged() override;
    void ApplyChanges() override;

    QLineEdit* txtWidthHeight1;
    QLineEdit* txtWidthHeight2;
    QLineEdit* txtWidthHeight3;
    QLineEdit* txtFaceTop;
    QLineEdit* txtFaceBottom;
    QLineEdit* txtFaceLeft;
    QLineEdit* txtFaceRight;
    QLabel* lblShow[7];

private:
    struct Field {
        QLineEdit* box;
        float (TxCommandButton::*get)() const;
        void (TxCommandButton::*set)(float);
    };
    QList<Field> fields() const;
};

} // namespace tarnix
