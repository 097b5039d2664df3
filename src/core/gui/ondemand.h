#pragma once
// A window made when it is first needed. Until then there is nothing on the
// screen to keep in step (what it shows lives in a model), and the program
// starts without building it.

#include <QPointer>

#include <functional>
#include <utility>

namespace zl604 {

template <typename Window> class OnDemand {
public:
    explicit OnDemand(std::function<Window*()> make) : m_make(std::move(make)) {}

    // The window, made now if it was not yet.
    Window* get()
    {
        if (m_window.isNull())
            m_window = m_make();
        return m_window.data();
    }
    // The window if it was made; none otherwise.
    [[nodiscard]] Window* made() const { return m_window.data(); }
    // Made and on the screen.
    [[nodiscard]] bool shown() const { return !m_window.isNull() && m_window->isVisible(); }

private:
    std::function<Window*()> m_make;
    QPointer<Window> m_window;
};

} // namespace zl604
