// SPDX-License-Identifier: GPL-3.0-or-later
// Listeners of one kind of event that can also be removed: add() returns a handle for remove().
// They run in the order they were added; a listener may remove itself while it runs. (Signal is
// the widgets' lighter list, whose handlers stay for the widget's life.)
#pragma once
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class Event>
class Listeners {
public:
    using Listener = std::function<void(const Event&)>;

    std::size_t add(Listener listener) {
        listeners_.emplace_back(++lastId_, std::move(listener));
        return lastId_;
    }
    void remove(std::size_t id) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
            if (it->first == id) {
                listeners_.erase(it);
                return;
            }
    }
    void emit(const Event& e) const {
        const auto copy = listeners_;
        for (const auto& [id, l] : copy) l(e);
    }

private:
    std::vector<std::pair<std::size_t, Listener>> listeners_;
    std::size_t lastId_ = 0;
};

}  // namespace engine
