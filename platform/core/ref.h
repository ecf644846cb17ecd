#pragma once
// Weak handles to scene objects and components. A handle to a destroyed thing reads as empty;
// using it through -> throws NullReference, which the frame loop catches and logs.
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace pf {

class NullReference : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Base of everything a handle can point to. Destroying it expires every handle at once.
class Lifetime {
 public:
  Lifetime() : token_(std::make_shared<char>(0)) {}
  Lifetime(const Lifetime&) : token_(std::make_shared<char>(0)) {}
  Lifetime& operator=(const Lifetime&) { return *this; }
  virtual ~Lifetime() = default;

  const std::shared_ptr<char>& lifetimeToken() const { return token_; }
  // True once Destroy was asked for; the thing goes away at the end of the frame.
  bool isDestroying() const { return destroying_; }

 protected:
  void expireHandles() { token_.reset(); }
  bool destroying_ = false;
  friend class World;

 private:
  std::shared_ptr<char> token_;
};

class RefBase;

// While a template is copied, every handle copied into the new tree is recorded so that
// handles to things inside the template can be pointed at their copies afterwards.
class CloneContext {
 public:
  static CloneContext* current;
  std::unordered_map<const Lifetime*, Lifetime*> map;
  std::vector<RefBase*> refs;
  void remapAll();
};

class RefBase {
 public:
  RefBase() = default;
  explicit RefBase(Lifetime* p) : p_(p) {
    if (p) tok_ = p->lifetimeToken();
  }
  RefBase(const RefBase& o) : p_(o.p_), tok_(o.tok_) {
    if (CloneContext::current && p_) CloneContext::current->refs.push_back(this);
  }
  RefBase& operator=(const RefBase& o) {
    p_ = o.p_;
    tok_ = o.tok_;
    return *this;
  }
  Lifetime* rawLifetime() const { return (p_ && !tok_.expired()) ? p_ : nullptr; }
  void rebind(Lifetime* p) {
    p_ = p;
    tok_ = p ? std::weak_ptr<char>(p->lifetimeToken()) : std::weak_ptr<char>();
  }

 protected:
  Lifetime* p_ = nullptr;
  std::weak_ptr<char> tok_;
};

template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : RefBase(p) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : RefBase(static_cast<T*>(o.get())) {}

  T* get() const { return static_cast<T*>(rawLifetime()); }
  T* operator->() const {
    T* q = get();
    if (!q) throw NullReference("null or destroyed reference");
    return q;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
};

// A list of handles that skips destroyed entries when asked.
template <class T>
std::vector<T*> alive(const std::vector<Ref<T>>& refs) {
  std::vector<T*> out;
  for (auto& r : refs)
    if (T* p = r.get()) out.push_back(p);
  return out;
}

}  // namespace pf
