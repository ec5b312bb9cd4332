#pragma once
// A control array: controls (or menus, or timers) of one name addressed by index, with elements
// loaded and unloaded at run time and one handler per event that receives the element's index.
//
//   ControlArray<TextBox> txtAD{"txtAD"};
//   txtAD.add(0, new TextBox(this));              // elements made with the form
//   txtAD.on(&TextBox::LostFocus, this, [this](int index) { txtAD_LostFocus(index); });
//   TextBox* t = txtAD.Load(5);                    // a copy of the lowest element, hidden
//   txtAD.Unload(5);
//
// Load copies the lowest element's container, position, size, font, caption and Tag, as the
// forms runtime does (a control with a LoadCopy() member, such as the drawn button, copies
// itself with all of its properties), and leaves the new control hidden (a menu keeps the lowest element's
// visibility and lands after the highest element). Handlers registered with on() also serve
// elements loaded later. Addressing or unloading a missing element raises error 340; loading an
// index in use raises 360; elements made with the form cannot be unloaded (362).
#include "platform/forms/Control.h"
#include "platform/forms/FormsError.h"
#include "platform/forms/Menu.h"

#include <QPointer>
#include <QWidget>
#include <concepts>
#include <functional>
#include <map>
#include <type_traits>
#include <vector>

namespace vbf {

class TextBox;
class ComboBox;

template <class T>
class ControlArray {
public:
    explicit ControlArray(QString name) : m_name(std::move(name)) {}
    ControlArray(const ControlArray&) = delete;
    ControlArray& operator=(const ControlArray&) = delete;

    // Adds an element made with the form (it cannot be unloaded).
    T* add(int index, T* element) {
        if (exists(index))
            raiseForms(errObjectAlreadyLoaded, QStringLiteral("对象“%1(%2)”已经加载").arg(m_name).arg(index));
        adopt(index, element, true);
        return element;
    }

    // Loads a new element as a copy of the lowest one.
    T* Load(int index) {
        if (exists(index))
            raiseForms(errObjectAlreadyLoaded, QStringLiteral("对象“%1(%2)”已经加载").arg(m_name).arg(index));
        T* model = lowest();
        if (!model)
            raiseForms(errControlArrayElementMissing, QStringLiteral("控件数组“%1”没有可复制的元素").arg(m_name));
        T* element = makeCopy(model);
        adopt(index, element, false);
        return element;
    }

    void Unload(int index) {
        auto it = m_elements.find(index);
        if (it == m_elements.end() || !it->second.element)
            raiseForms(errControlArrayElementMissing, missingText(index));
        if (it->second.designTime)
            raiseForms(errCannotUnloadDesignElement, QStringLiteral("不能卸载“%1(%2)”：它是窗体上的元素").arg(m_name).arg(index));
        T* element = it->second.element;
        m_elements.erase(it);
        if constexpr (std::is_base_of_v<QWidget, T>)
            element->hide();
        if constexpr (std::is_same_v<T, Menu>)
            element->setVisible(false);
        element->deleteLater(); // the element's own handler may be running
    }

    T* operator()(int index) const {
        auto it = m_elements.find(index);
        if (it == m_elements.end() || !it->second.element)
            raiseForms(errControlArrayElementMissing, missingText(index));
        return it->second.element;
    }

    bool exists(int index) const {
        auto it = m_elements.find(index);
        return it != m_elements.end() && it->second.element;
    }
    int Count() const { return int(m_elements.size()); }
    int LBound() const { return m_elements.empty() ? 0 : m_elements.begin()->first; }
    int UBound() const { return m_elements.empty() ? -1 : m_elements.rbegin()->first; }
    std::vector<int> indices() const {
        std::vector<int> out;
        for (const auto& [i, e] : m_elements)
            out.push_back(i);
        return out;
    }
    const QString& name() const { return m_name; }

    // Connects a signal of every element, present and future, to handler(index, signal args...).
    template <class Signal, class Handler>
    void on(Signal signal, QObject* context, Handler handler) {
        auto connector = [signal, context, handler](T* element, int index) {
            QObject::connect(element, signal, context, [index, handler](auto&&... args) {
                handler(index, std::forward<decltype(args)>(args)...);
            });
        };
        for (auto& [i, e] : m_elements)
            if (e.element)
                connector(e.element, i);
        m_connectors.push_back(connector);
    }

private:
    struct Entry {
        QPointer<T> element;
        bool designTime = false;
    };

    QString missingText(int index) const {
        return QStringLiteral("控件数组元素“%1(%2)”不存在").arg(m_name).arg(index);
    }

    T* lowest() const {
        for (const auto& [i, e] : m_elements)
            if (e.element)
                return e.element;
        return nullptr;
    }

    T* highest() const {
        for (auto it = m_elements.rbegin(); it != m_elements.rend(); ++it)
            if (it->second.element)
                return it->second.element;
        return nullptr;
    }

    void adopt(int index, T* element, bool designTime) {
        if constexpr (requires { element->setIndex(index); element->setName(m_name); }) {
            element->setIndex(index);
            element->setName(m_name);
        } else {
            element->setObjectName(m_name);
            element->setProperty("vbf.index", index); // a widget of another library: index kept aside
        }
        m_elements[index] = Entry{element, designTime};
        for (const auto& connect : m_connectors)
            connect(element, index);
    }

    T* makeCopy(T* model) const {
        if constexpr (requires { { model->LoadCopy() } -> std::same_as<T*>; }) {
            // A control of another library that knows all of its own properties (the drawn
            // button): it makes the copy itself.
            return model->LoadCopy();
        } else if constexpr (std::is_same_v<T, Menu>) {
            T* m = new T(model->parentMenu(), model->Caption(), highest());
            m->setChecked(model->Checked());
            m->setEnabled(model->Enabled());
            m->setVisible(model->Visible());
            m->setTag(model->Tag());
            return m;
        } else if constexpr (std::is_base_of_v<Control, T>) {
            T* c = construct(model);
            c->widget()->setGeometry(model->widget()->geometry());
            c->widget()->setFont(model->Font());
            c->widget()->setEnabled(model->Enabled());
            c->setTag(model->Tag());
            c->setToolTipText(model->ToolTipText());
            if constexpr (requires { model->Caption(); model->setCaption(model->Caption()); })
                c->setCaption(model->Caption());
            if constexpr (requires { model->Alignment(); c->setAlignment(model->Alignment()); })
                c->setAlignment(model->Alignment());
            c->widget()->hide();
            return c;
        } else if constexpr (std::is_base_of_v<QWidget, T>) {
            // A widget that is no Control: same parent, place, size and font.
            T* w = new T(model->parentWidget());
            w->setGeometry(model->geometry());
            w->setFont(model->font());
            w->setEnabled(model->isEnabled());
            w->hide();
            return w;
        } else {
            T* o = new T(model->parent());
            if constexpr (requires { model->Interval(); })
                o->setInterval(model->Interval());
            return o;
        }
    }

    static T* construct(T* model) {
        if constexpr (std::is_same_v<T, TextBox>)
            return new T(model->Container(), model->MultiLine());
        else if constexpr (std::is_same_v<T, ComboBox>)
            return new T(model->Container(), model->Style());
        else
            return new T(model->Container());
    }

    QString m_name;
    std::map<int, Entry> m_elements;
    std::vector<std::function<void(T*, int)>> m_connectors;
};

} // namespace vbf
