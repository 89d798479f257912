#include "platform/scene/Scene.h"

#include <algorithm>
#include <unordered_set>

#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"

namespace tl {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex), scheduler_(engine) {}

Scene::~Scene() {
  scheduler_.clear();
  // Children before parents does not matter: objects only hold raw links to each other.
  components_.clear();
  roots_.clear();
  objects_.clear();
}

GameObject& Scene::createObject(const std::string& name, GameObject* parent) {
  auto obj = std::make_unique<GameObject>(*this, name);
  GameObject& o = *obj;
  o.creationIndex_ = nextCreationIndex();
  objects_.push_back(std::move(obj));
  if (parent) {
    o.parent_ = parent;
    parent->children_.push_back(&o);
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
}

void Scene::attachRoot(GameObject& o) { roots_.push_back(&o); }

void Scene::detachRoot(GameObject& o) {
  roots_.erase(std::remove(roots_.begin(), roots_.end(), &o), roots_.end());
}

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
    if (root->parent_) root->setParent(nullptr, false);
    root->setLocalPosition(position);
    root->setLocalRotation(rotation);
    if (parent) root->setParent(parent, true);
  }
  if (!building() && root->activeInHierarchy()) runCreation(*root);
  return *root;
}

void Scene::destroy(GameObject& object) {
  if (object.destroyPending_) return;
  object.destroyPending_ = true;
  pendingDestroy_.push_back(&object);
}

void Scene::destroy(GameObject& object, double afterSeconds) {
  scheduler_.destroyAfter(object, afterSeconds);
}

void Scene::runCreation(GameObject& root) {
  root.visit([&](GameObject& o) {
    if (!o.activeInHierarchy()) return;
    for (size_t i = 0; i < o.components_.size(); ++i) {
      if (!o.activeInHierarchy()) return;
      Component& c = *o.components_[i];
      if (c.destroyed_) continue;
      if (!c.created_) {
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

void Scene::teardown() {
  if (tornDown_) return;
  tornDown_ = true;
  scheduler_.clear();
  std::vector<GameObject*> order;
  visit([&](GameObject& o) { order.push_back(&o); }, true);
  for (GameObject* o : order)
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      c.destroyed_ = true;
      c.refreshEnableState();
    }
  for (GameObject* o : order)
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (c.created_) Engine::guarded(&c, "destruction", [&c] { c.onDestroy(); });
    }
  scheduler_.clear();
  pendingDestroy_.clear();
}

void Scene::destroyNow(GameObject& object) {
  std::vector<GameObject*> subtree;
  object.visit([&](GameObject& o) { subtree.push_back(&o); });
  for (GameObject* o : subtree)
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      c.destroyed_ = true;
      c.refreshEnableState();
    }
  for (GameObject* o : subtree)
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (c.created_) Engine::guarded(&c, "destruction", [&c] { c.onDestroy(); });
      scheduler_.stopAll(c);
    }
  // Unlink from the hierarchy.
  if (object.parent_) {
    auto& siblings = object.parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &object), siblings.end());
    object.parent_ = nullptr;
  } else {
    detachRoot(object);
  }
  std::unordered_set<GameObject*> dead(subtree.begin(), subtree.end());
  components_.erase(std::remove_if(components_.begin(), components_.end(),
                                   [&](Component* c) { return dead.count(&c->gameObject()) > 0; }),
                    components_.end());
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                [&](const std::unique_ptr<GameObject>& o) { return dead.count(o.get()) > 0; }),
                 objects_.end());
}

void Scene::destroyPendingObjects() {
  while (!pendingDestroy_.empty()) {
    std::vector<Ref<GameObject>> batch;
    for (GameObject* o : pendingDestroy_) batch.emplace_back(o);
    pendingDestroy_.clear();
    for (auto& ref : batch)
      if (GameObject* o = ref.tryGet()) destroyNow(*o);
  }
}

}  // namespace tl
