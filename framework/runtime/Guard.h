#pragma once
// Callbacks that a module hands to the host (permanent packet receivers,
// message-bus subscriptions) stay with the host for its whole run, which may
// outlast the run of the feature layer. A module wraps them with its guard so
// that a callback arriving after the module is gone does nothing.
#include <memory>
#include <utility>

namespace fl {

class Guard {
 public:
  template <class F>
  auto wrap(F f) const {
    return [alive = std::weak_ptr<const int>(token_), f = std::move(f)](auto&&... args) {
      if (alive.expired()) return;
      f(std::forward<decltype(args)>(args)...);
    };
  }

 private:
  std::shared_ptr<const int> token_ = std::make_shared<const int>(0);
};

}  // namespace fl
