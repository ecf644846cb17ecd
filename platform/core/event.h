#pragma once
// In-game events: handlers subscribe and unsubscribe; raising with none does nothing. A handler
// may unsubscribe itself or others (or destroy its object) while the event is being raised.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace pf {

template <class... Args>
class Event {
 public:
  using Id = uint64_t;
  Id subscribe(std::function<void(Args...)> fn) {
    entries_->push_back({++next_, std::move(fn), true});
    return next_;
  }
  void unsubscribe(Id id) {
    for (auto& e : *entries_)
      if (e.id == id) e.live = false;
    if (raising_ == 0) compact();
  }
  void clear() {
    for (auto& e : *entries_) e.live = false;
    if (raising_ == 0) compact();
  }
  void raise(Args... args) {
    // Handlers added while raising wait for the next raise.
    auto keep = entries_;
    size_t n = keep->size();
    ++raising_;
    for (size_t i = 0; i < n && i < keep->size(); ++i) {
      if (!(*keep)[i].live) continue;
      auto fn = (*keep)[i].fn;
      fn(args...);
    }
    --raising_;
    if (raising_ == 0) compact();
  }
  size_t count() const {
    size_t c = 0;
    for (auto& e : *entries_) c += e.live ? 1 : 0;
    return c;
  }

 private:
  struct Entry {
    Id id;
    std::function<void(Args...)> fn;
    bool live;
  };
  void compact() {
    std::erase_if(*entries_, [](const Entry& e) { return !e.live; });
  }
  std::shared_ptr<std::vector<Entry>> entries_ = std::make_shared<std::vector<Entry>>();
  Id next_ = 0;
  int raising_ = 0;
};

}  // namespace pf
