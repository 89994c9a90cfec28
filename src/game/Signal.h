#pragma once
// A synchronous event: play tells what happens in a level and the screens listen, in the same
// step and in the order things happen, so the teller includes nothing of its listeners. A
// listener holds its Subscription; the listening ends when the Subscription goes.
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class Subscription {
  public:
    Subscription() = default;
    void Reset() { token_.reset(); }
    bool active() const { return token_ != nullptr; }

  private:
    template <class...>
    friend class Signal;
    explicit Subscription(std::shared_ptr<void> token) : token_(std::move(token)) {}
    std::shared_ptr<void> token_;
};

template <class... Args>
class Signal {
  public:
    [[nodiscard]] Subscription Subscribe(std::function<void(Args...)> call) {
        std::erase_if(slots_, [](const Slot& s) { return s.token.expired(); });
        auto token = std::make_shared<char>();
        slots_.push_back({token, std::move(call)});
        return Subscription(token);
    }

    // Tells those listening now, first come first told. One that leaves while another is told is
    // not told after; one that comes meanwhile hears from the next event on.
    void Emit(Args... args) const {
        std::vector<Slot> now = slots_;
        for (const Slot& s : now)
            if (!s.token.expired()) s.call(args...);
    }

  private:
    struct Slot {
        std::weak_ptr<void> token;
        std::function<void(Args...)> call;
    };
    std::vector<Slot> slots_;
};
