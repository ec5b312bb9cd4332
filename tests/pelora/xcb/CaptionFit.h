#pragma once
// Whether every caption of a form or panel is shown whole in its control's box, in the control's
// own font on the platform the test runs on: a label's caption and an option button's or check
// box's caption beside its mark, laid out as the forms draw them (wrapped where they wrap), a
// one-line text box's text,
// a command button's caption, a frame's title; and whether a frame's controls sit below its title
// line and caption rather than on them.
#include "platform/forms/CommandButton.h"
#include "platform/forms/Control.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QImage>

namespace xcbtest {

inline QString controlName(const QWidget* w) {
    const vbf::Control* c = vbf::Control::of(w);
    if (!c)
        return w->objectName();
    return c->Index() >= 0 ? QStringLiteral("%1(%2)").arg(c->Name()).arg(c->Index()) : c->Name();
}

// The width of a caption on one line, its access key's "&" left out.
inline int captionWidth(const QWidget* w, const QString& text) {
    return w->fontMetrics().boundingRect(QRect(0, 0, 100000, 100000), Qt::TextShowMnemonic, text).width();
}

// The controls' captions that do not fit their boxes, one line each.
inline QStringList captionFaults(QWidget* root) {
    QStringList faults;
    const auto tooBig = [&](const QWidget* w, const QString& text, const QSize& need, const QSize& room) {
        if (need.width() > room.width() || need.height() > room.height())
            faults << QStringLiteral("%1 \"%2\" needs %3x%4 px, has %5x%6")
                          .arg(controlName(w), text)
                          .arg(need.width())
                          .arg(need.height())
                          .arg(room.width())
                          .arg(room.height());
    };
    for (QWidget* w : root->findChildren<QWidget*>()) {
        const vbf::Control* c = vbf::Control::of(w);
        if (!c || c->widget() != w || !w->isVisibleTo(root) || w->width() <= 0 || w->height() <= 0)
            continue;
        if (auto* label = dynamic_cast<vbf::Label*>(w)) {
            const QString text = label->Caption();
            if (text.isEmpty())
                continue;
            const QSize room = label->contentsRect().size();
            tooBig(w, text, vbf::Label::captionExtent(label->font(), text, room.width(), label->WordWrap()), room);
        } else if (qobject_cast<QRadioButton*>(w) || qobject_cast<QCheckBox*>(w)) {
            auto* button = static_cast<QAbstractButton*>(w);
            if (button->text().isEmpty())
                continue;
            auto* option = dynamic_cast<vbf::OptionButton*>(w);
            auto* check = dynamic_cast<vbf::CheckBox*>(w);
            const QSize room = (option ? option->captionArea() : check ? check->captionArea() : w->rect()).size();
            tooBig(w, button->text(), vbf::Label::captionExtent(w->font(), button->text(), room.width(), true), room);
        } else if (auto* box = dynamic_cast<vbf::TextBox*>(w); box && box->lineEdit()) {
            // A one-line box shows its whole text, as far as the text is the program's own
            // (what a user types may run past the box and scroll).
            QLineEdit* line = box->lineEdit();
            if (line->text().isEmpty() || line->echoMode() != QLineEdit::Normal)
                continue;
            const int room = box->textRoom();
            tooBig(w, line->text(), QSize(line->fontMetrics().horizontalAdvance(line->text()), 0), QSize(room, 0));
        } else if (auto* button = qobject_cast<QPushButton*>(w)) {
            if (button->text().isEmpty())
                continue;
            const QSize need(captionWidth(w, button->text()) + 6, 0);
            tooBig(w, button->text(), need, w->size());
        } else if (auto* frame = qobject_cast<QGroupBox*>(w)) {
            if (frame->title().isEmpty() || frame->isFlat())
                continue;
            // A frame of the forms draws its caption in the room it gives it on its top line,
            // cut where the caption is longer: measured as it draws it.
            if (auto* drawn = dynamic_cast<vbf::Frame*>(w))
                tooBig(w, frame->title(), QSize(vbf::Label::captionExtent(w->font(), frame->title(), 100000, false).width(), 0),
                       QSize(drawn->captionRoom(), 0));
            else
                tooBig(w, frame->title(), QSize(captionWidth(w, frame->title()) + w->fontMetrics().height(), 0), w->size());
            // What the frame draws itself (its border and caption, without its controls) must
            // leave its controls' places empty: a control is not drawn over its frame's line.
            QImage own(frame->size(), QImage::Format_ARGB32);
            own.fill(Qt::transparent);
            frame->render(&own, QPoint(), QRegion(), QWidget::RenderFlags());
            for (QWidget* inside : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                const vbf::Control* ic = vbf::Control::of(inside);
                if (!ic || ic->widget() != inside || !inside->isVisibleTo(frame))
                    continue;
                const QRect place = inside->geometry() & own.rect();
                bool drawn = false;
                for (int y = place.top(); y <= place.bottom() && !drawn; ++y)
                    for (int x = place.left(); x <= place.right() && !drawn; ++x)
                        drawn = own.pixelColor(x, y).alpha() > 0;
                if (drawn)
                    faults << QStringLiteral("%1 is drawn over %2's border or caption").arg(controlName(inside), controlName(w));
            }
        }
    }
    return faults;
}

} // namespace xcbtest
