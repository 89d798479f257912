/*
 * Owns the objects of one scene and drives them from creation to removal. `objects_` holds the
 * owning pointers, while the root, component, hook and unstarted lists hold raw ones, so whatever
 * frees an object must first take it out of those lists. New objects are built with hooks held
 * back, then `runCreation` walks the subtree to create and enable its components. Destroy requests
 * only queue a handle; `destroyPendingObjects` later drains the queue through `destroyNow`, which
 * shares its disable and destruction passes with `teardown`.
 */
#include "platform/scene/Scene.h"

#include <algorithm>
#include <unordered_set>

#include "platform/core/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"

namespace tl {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex), scheduler_(engine) {}

// Runs no disable or destruction pass itself; `teardown` does that and has to come earlier if
// those hooks are wanted.
Scene::~Scene() {
  scheduler_.clear();
  // Children before parents does not matter: objects only hold raw links to each other.
  components_.clear();
  for (auto& list : hookLists_) list.clear();
  unstarted_.clear();
  roots_.clear();
  objects_.clear();
}

GameObject& Scene::createObject(const std::string& name, GameObject* parent) {
  auto obj = std::make_unique<GameObject>(*this, name);
  GameObject& o = *obj;
  o.creationIndex_ = nextCreationIndex();
  objects_.push_back(std::move(obj));
  noteHierarchyChanged();
  if (parent) {
    o.parent_ = parent;
    parent->children_.push_back(&o);
    // A child made under an inactive parent starts inactive in the hierarchy, so `runCreation`
    // passes over it.
    o.activeInHierarchy_ = parent->activeInHierarchy_;
  } else {
    roots_.push_back(&o);
  }
  return o;
}

std::vector<GameObject*> Scene::allObjects() const {
  std::vector<GameObject*> out;
  out.reserve(objects_.size());
  for (const auto& o : objects_) out.push_back(o.get());
  return out;
}

void Scene::registerComponent(Component& c) {
  c.creationIndex_ = nextCreationIndex();
  components_.push_back(&c);
  for (auto& list : hookLists_) list.push_back(&c);
  unstarted_.push_back(&c);
}

void Scene::attachRoot(GameObject& o) { roots_.push_back(&o); }

void Scene::detachRoot(GameObject& o) {
  roots_.erase(std::remove(roots_.begin(), roots_.end(), &o), roots_.end());
}

// Testing `activeSelf` is enough because the walk starts at the roots: an inactive object ends its
// branch, so its descendants are not reached. Roots and children are copied before the walk, so
// `fn` may reparent or add objects without breaking the loops, but it must not free any.
void Scene::visit(const std::function<void(GameObject&)>& fn, bool includeInactive) const {
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    if (!includeInactive && !o.activeSelf()) return;
    fn(o);
    std::vector<GameObject*> snapshot = o.children();
    for (GameObject* c : snapshot) walk(*c);
  };
  std::vector<GameObject*> snapshot = roots_;
  for (GameObject* r : snapshot) walk(*r);
}

// The walk is not cut short after a match; the `!found` test keeps the first one in hierarchy
// order.
GameObject* Scene::findWithTag(const std::string& tag) const {
  GameObject* found = nullptr;
  visit([&](GameObject& o) {
    if (!found && o.tag() == tag) found = &o;
  });
  return found;
}

std::vector<GameObject*> Scene::findAllWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  visit([&](GameObject& o) {
    if (o.tag() == tag) out.push_back(&o);
  });
  return out;
}

GameObject* Scene::findObject(const std::string& nameOrPath) const {
  GameObject* found = nullptr;
  if (nameOrPath.find('/') != std::string::npos) {
    visit([&](GameObject& o) {
      if (!found && o.path() == nameOrPath) found = &o;
    });
  } else {
    visit([&](GameObject& o) {
      if (!found && o.name() == nameOrPath) found = &o;
    });
  }
  return found;
}

GameObject& Scene::instantiate(const std::function<GameObject&(Scene&)>& build, const Vec3& position,
                               const Quat& rotation, GameObject* parent) {
  GameObject* root = nullptr;
  {
    BuildScope scope(*this);
    root = &build(*this);
    // With no parent, the local pose set next is also the world pose, which the later `setParent`
    // then keeps.
    if (root->parent_) root->setParent(nullptr, false);
    root->setLocalPosition(position);
    root->setLocalRotation(rotation);
    if (parent) root->setParent(parent, true);
  }
  // The inner block has closed its `BuildScope` by now. If this call is nested in another build,
  // the count is still above zero and the hooks are left to the outer call, which walks the whole
  // subtree.
  if (!building() && root->activeInHierarchy()) runCreation(*root);
  return *root;
}

void Scene::destroy(GameObject& object) {
  if (object.destroyPending_) return;
  object.destroyPending_ = true;
  pendingDestroy_.emplace_back(&object);
}

void Scene::destroy(GameObject& object, double afterSeconds) {
  scheduler_.destroyAfter(object, afterSeconds);
}

void Scene::runCreation(GameObject& root) {
  root.visit([&](GameObject& o) {
    if (!o.activeInHierarchy()) return;
    // Indexed, since a creation hook may add components and grow the list. Activity is tested
    // again before each component because an earlier hook may have switched the object off.
    for (size_t i = 0; i < o.components_.size(); ++i) {
      if (!o.activeInHierarchy()) return;
      Component& c = *o.components_[i];
      if (c.destroyed_) continue;
      if (!c.created_) {
        // Set before the hook, so a nested pass over the same object does not create the component
        // twice.
        c.created_ = true;
        Engine::guarded(&c, "creation", [&c] { c.onCreate(); });
      }
      c.refreshEnableState();
    }
  });
}

void Scene::activateAll() {
  std::vector<GameObject*> snapshot = roots_;
  for (GameObject* r : snapshot)
    if (r->activeSelf()) runCreation(*r);
}

void Scene::runEndOfLifeHooks(const std::function<std::vector<GameObject*>()>& dying,
                              const std::function<bool(GameObject&)>& claim, const std::string& what) {
  // Hooks change what is dying: a disable hook may take a child out (a vehicle dropping its
  // rider), a destruction hook may leave a new child behind, any hook may add components. So the
  // dying objects are listed again before every pass, each object is claimed when its turn comes,
  // and passes go on until one finds no hook left to run.
  constexpr int kMaxRounds = 64;
  // Each round disables every dying component first, then destroys them. A component added by a
  // destruction hook in round 0 is not yet marked `destroyed_`, so the second pass skips it and
  // round 1 handles it in full. Counting starts at 0, so the error comes after 65 rounds that all
  // found work.
  for (int round = 0;; ++round) {
    bool ranHooks = false;
    for (GameObject* o : dying()) {
      if (!claim(*o)) continue;
      for (size_t i = 0; i < o->components_.size(); ++i) {
        Component& c = *o->components_[i];
        if (c.destroyed_) continue;
        c.destroyed_ = true;
        c.refreshEnableState();
        ranHooks = true;
      }
    }
    for (GameObject* o : dying()) {
      if (!claim(*o)) continue;
      for (size_t i = 0; i < o->components_.size(); ++i) {
        Component& c = *o->components_[i];
        if (!c.destroyed_ || c.destructionDone_) continue;
        c.destructionDone_ = true;
        ranHooks = true;
        // A component that never had its creation hook gets no destruction hook either, but still
        // counts as done.
        if (c.created_) Engine::guarded(&c, "destruction", [&c] { c.onDestroy(); });
      }
    }
    if (!ranHooks) return;
    if (round == kMaxRounds) {
      log::error(what + " kept making new components in its disable and destruction hooks; they are removed "
                        "without their hooks");
      return;
    }
  }
}

void Scene::teardown() {
  if (tornDown_) return;
  tornDown_ = true;
  scheduler_.clear();
  // Everything dies, objects and components made by the teardown's own hooks included.
  runEndOfLifeHooks(
      [this] {
        std::vector<GameObject*> all;
        visit([&](GameObject& o) { all.push_back(&o); }, true);
        return all;
      },
      [](GameObject&) { return true; }, "Scene '" + name_ + "'");
  // Cleared a second time because the hooks just run may have started routines or delayed calls.
  scheduler_.clear();
  pendingDestroy_.clear();
}

void Scene::destroyNow(GameObject& object) {
  // Objects whose teardown has begun die, wherever their hooks moved them; an object taken out
  // of the subtree before its turn lives on.
  std::vector<GameObject*> claimed;
  auto dying = [&] {
    std::vector<GameObject*> out;
    std::unordered_set<GameObject*> seen;
    auto add = [&](GameObject& top) {
      top.visit([&](GameObject& o) {
        if (seen.insert(&o).second) out.push_back(&o);
      });
    };
    add(object);
    // A claimed object that a hook moved out of the subtree is no longer reached from `object`, so
    // it is added here with its own descendants.
    for (size_t i = 0; i < claimed.size(); ++i)
      if (!seen.count(claimed[i])) add(*claimed[i]);
    return out;
  };
  auto claim = [&](GameObject& o) {
    if (o.dying_) return true;
    bool inside = o.isDescendantOf(&object) ||
                  std::any_of(claimed.begin(), claimed.end(), [&](GameObject* c) { return o.isDescendantOf(c); });
    if (!inside) return false;
    o.dying_ = true;
    claimed.push_back(&o);
    return true;
  };
  // Taken before the hooks, which may move the object and change its path.
  const std::string what = object.path();
  runEndOfLifeHooks(dying, claim, what);

  // Free what is dying now, after the hooks.
  std::vector<GameObject*> doomed = dying();
  std::unordered_set<GameObject*> dead(doomed.begin(), doomed.end());
  for (GameObject* o : doomed) {
    for (auto& c : o->components_) scheduler_.stopAll(*c);
    // Only the top of each dead subtree is unlinked from a living parent or the roots; links
    // between two dead objects go with them.
    if (o->parent_ && dead.count(o->parent_)) continue;
    if (o->parent_) {
      auto& siblings = o->parent_->children_;
      siblings.erase(std::remove(siblings.begin(), siblings.end(), o), siblings.end());
      o->parent_ = nullptr;
    } else {
      detachRoot(*o);
    }
  }
  // Reads the component's object, so the component lists must be purged before `objects_` frees
  // anything.
  auto isDead = [&](Component* c) { return dead.count(&c->gameObject()) > 0; };
  std::erase_if(components_, isDead);
  for (auto& list : hookLists_) std::erase_if(list, isDead);
  std::erase_if(unstarted_, isDead);
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                [&](const std::unique_ptr<GameObject>& o) { return dead.count(o.get()) > 0; }),
                 objects_.end());
  noteHierarchyChanged();
}

void Scene::destroyPendingObjects() {
  // Hooks of a destroy may ask for more (handles: those asked for may die with this one).
  while (!pendingDestroy_.empty()) {
    // Swapped out so that hooks can queue more without disturbing this loop. If a parent and its
    // child are both queued, destroying the parent frees the child, whose handle then gives null
    // and is skipped.
    std::vector<Ref<GameObject>> batch;
    batch.swap(pendingDestroy_);
    for (auto& ref : batch)
      if (GameObject* o = ref.tryGet()) destroyNow(*o);
  }
}

}  // namespace tl
