// SPDX-License-Identifier: GPL-3.0-or-later
// A list of handlers for one widget event. Handlers run in the order they were connected.
#pragma once
#include <functional>
#include <vector>

namespace engine {

template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;
    void connect(Handler h) { handlers_.push_back(std::move(h)); }
    void clear() { handlers_.clear(); }
    bool empty() const { return handlers_.empty(); }
    void emit(Args... args) const {
        // A handler may connect another; iterate over a copy so that it runs from the next emit on.
        const auto copy = handlers_;
        for (const auto& h : copy) h(args...);
    }

private:
    std::vector<Handler> handlers_;
};

}  // namespace engine
