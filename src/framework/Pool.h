#pragma once
// Process-wide object pools: `Pool<T>` per object type and `PoolWithSO<Id, T>` per type grouped by
// an id object. Pools outlive scenes; a fresh engine starts them empty. Pooled objects are held by
// handle, so an object destroyed with its scene is never handed out again: it is dropped when it
// comes up.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"

namespace game {

class IPoolObject {
 public:
  virtual ~IPoolObject() = default;
  virtual void OnEnterPool() = 0;
  virtual void OnExitPool() = 0;
};

namespace pool_detail {
template <class T>
void takeLive(std::vector<tl::Ref<T>>& list) {
  list.erase(std::remove_if(list.begin(), list.end(), [](const tl::Ref<T>& r) { return !r; }), list.end());
}
}  // namespace pool_detail

template <class T>
class Pool {
 public:
  // The oldest pooled object (after its OnExitPool), or what `onMissing` makes when none is left.
  static T* GetFromPool(const std::function<T*()>& onMissing) {
    auto& pool = items();
    pool_detail::takeLive(pool);
    if (pool.empty()) return onMissing ? onMissing() : nullptr;
    T* obj = pool.front().get();
    pool.erase(pool.begin());
    obj->OnExitPool();
    return obj;
  }
  // Calls OnEnterPool, then keeps one copy of the object.
  static void SetInPool(T* obj) {
    if (!obj) return;
    obj->OnEnterPool();
    auto& pool = items();
    if (std::find(pool.begin(), pool.end(), tl::Ref<T>(obj)) == pool.end()) pool.emplace_back(obj);
  }
  static void ForceClearAll() { items().clear(); }
  static size_t count() { return items().size(); }

 private:
  static std::vector<tl::Ref<T>>& items() {
    static std::vector<tl::Ref<T>> pool;
    static const bool registered = [] {
      tl::statics::registerReset(std::string("Pool:") + typeid(T).name(), [] { pool.clear(); });
      return true;
    }();
    (void)registered;
    return pool;
  }
};

template <class Id, class T>
class PoolWithSO {
 public:
  // The oldest object of the group of `id`. With none, `onMissing` is called and has to put one
  // into the pool for `id`; if it does not, the take fails with an error and nullptr.
  static T* GetFromPool(const Id* id, const std::function<void()>& onMissing) {
    Group* group = find(id);
    if (group) pool_detail::takeLive(group->List);
    if ((!group || group->List.empty()) && onMissing) onMissing();
    group = find(id);
    if (group) pool_detail::takeLive(group->List);
    if (!group || group->List.empty()) {
      tl::log::error("PoolWithSO: nothing was pooled for the requested id, so nothing can be taken");
      return nullptr;
    }
    T* obj = group->List.front().get();
    group->List.erase(group->List.begin());
    obj->OnExitPool();
    return obj;
  }
  static void SetInPool(const Id* id, T* obj) {
    if (!obj) return;
    obj->OnEnterPool();
    Group* group = find(id);
    if (!group) {
      groups().push_back(Group{id, {tl::Ref<T>(obj)}});
      return;
    }
    if (std::find(group->List.begin(), group->List.end(), tl::Ref<T>(obj)) == group->List.end())
      group->List.emplace_back(obj);
  }
  static void ForceClearAll() { groups().clear(); }
  static size_t groupCount() { return groups().size(); }

 private:
  struct Group {
    const Id* Id_;
    std::vector<tl::Ref<T>> List;
  };
  static Group* find(const Id* id) {
    for (auto& g : groups())
      if (g.Id_ == id) return &g;
    return nullptr;
  }
  static std::vector<Group>& groups() {
    static std::vector<Group> all;
    static const bool registered = [] {
      tl::statics::registerReset(std::string("PoolWithSO:") + typeid(Id).name() + ":" + typeid(T).name(),
                                 [] { all.clear(); });
      return true;
    }();
    (void)registered;
    return all;
  }
};

}  // namespace game
