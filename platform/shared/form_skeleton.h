// SPDX-License-Identifier: MIT
#pragma once

#include "controls.h"
#include "form_description.h"
#include "named_controls.h"
#include "tab_order.h"
#include "toolkit.h"

#include <memory>
#include <string_view>

namespace platform {

// What every backend's form does to come to life, in one order, and how its code finds its
// controls by name. A backend fills in how it makes each kind of control, what it does before
// Load (lay out, fit captions, take colours) and how it gives a scroll bar the focus. Its scroll
// bars take `onChange(std::function<void()>)` and `setWords(std::function<
// std::optional<ControlWords>()>)`, its labels `setCaptions(std::vector<std::string>)`.
template <class ScrollBar, class LabelControl, class ShapeControl>
class FormSkeleton : public Controls {
public:
    VScrollBar &scrollBar(std::string_view name) final
    {
        return m_controls.template get<ScrollBar>(name);
    }
    Label &label(std::string_view name) final
    {
        return m_controls.template get<LabelControl>(name);
    }
    Shape &shape(std::string_view name) final
    {
        return m_controls.template get<ShapeControl>(name);
    }

    FormCode &code() const { return *m_code; }

    FormSkeleton(const FormSkeleton &) = delete;
    FormSkeleton &operator=(const FormSkeleton &) = delete;

protected:
    using ControlsByName = NamedControls<ScrollBar, LabelControl, ShapeControl>;

    explicit FormSkeleton(const FormModule &module) : m_module(module) {}
    ~FormSkeleton() = default;

    // Called by the backend once its own part of the form stands:
    // 1. every control, made in the order controls are made (tab_order.h): Tab order first,
    //    which each toolkit's own keyboard navigation follows, then the rest as stored;
    // 2. the code behind the form;
    // 3. every control bound to the code: a scroll bar's Change raises the handler the
    //    description names, and it asks the code for the words a screen reader hears; a label
    //    learns every caption the code may give it;
    // 4. what the backend does before Load;
    // 5. Load;
    // 6. the focus on the first scroll bar in Tab order.
    void start()
    {
        const FormDescription &form = m_module.description;
        for (const ControlDescription *control : inCreationOrder(form.controls))
            m_controls.add(control->name, make(*control));
        m_code = m_module.createCode(*this);
        for (const ControlDescription &control : form.controls) {
            if (auto *bar = m_controls.template getIf<ScrollBar>(control.name))
                bind(*bar, control);
            if (auto *label = m_controls.template getIf<LabelControl>(control.name))
                label->setCaptions(m_code->captionsOf(control.name));
        }
        beforeLoad();
        if (form.load)
            form.load(*m_code);
        if (auto *first = firstInTabOrder<ScrollBar>(form.controls, m_controls))
            focus(*first);
    }

    virtual typename ControlsByName::Control make(const ControlDescription &control) = 0;
    virtual void beforeLoad() {}
    virtual void focus(ScrollBar &bar) = 0;

    const FormDescription &description() const { return m_module.description; }
    const ControlsByName &controls() const { return m_controls; }

private:
    void bind(ScrollBar &bar, const ControlDescription &control)
    {
        bar.setWords([this, name = control.name] { return m_code->describeControl(name); });
        if (control.change)
            bar.onChange([this, handler = control.change] { handler(*m_code); });
    }

    FormModule m_module;
    ControlsByName m_controls;
    std::unique_ptr<FormCode> m_code;
};

} // namespace platform
