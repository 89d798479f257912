#pragma once
// A scene owns its objects. Searches see components on active objects (enabled or not) in
// hierarchy order: each root in root order, then its children subtrees in child order.
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scheduler.h"

namespace tl {

class Engine;

class Scene {
 public:
  Scene(Engine& engine, std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& engine() const { return engine_; }
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  Scheduler& scheduler() { return scheduler_; }

  // A new root object (or child of `parent`). While the scene is being built no hook runs;
  // afterwards components added to active objects get their creation hook at once.
  GameObject& createObject(const std::string& name, GameObject* parent = nullptr);
  const std::vector<GameObject*>& roots() const { return roots_; }
  // Every live object, in creation order.
  std::vector<GameObject*> allObjects() const;

  // Makes a copy of a template: `build` creates the subtree with hooks held back and returns its
  // root; the root is placed at `position`/`rotation` (world) under `parent`, then the creation and
  // enable hooks of its active objects run inside this call. Start waits for the next start phase.
  GameObject& instantiate(const std::function<GameObject&(Scene&)>& build, const Vec3& position,
                          const Quat& rotation, GameObject* parent = nullptr);

  // Destroys at the end of the frame; the object stays among its parent's children until then.
  void destroy(GameObject& object);
  void destroy(GameObject& object, double afterSeconds);

  // Searches
  template <class T>
  T* findObjectOfType() const;
  template <class T>
  std::vector<T*> findObjectsOfType() const;
  GameObject* findWithTag(const std::string& tag) const;
  std::vector<GameObject*> findAllWithTag(const std::string& tag) const;
  // First active object with this name (a "/" path is walked from the roots).
  GameObject* findObject(const std::string& nameOrPath) const;
  // Pre-order walk of active objects (or all of them).
  void visit(const std::function<void(GameObject&)>& fn, bool includeInactive = false) const;

  // Change tracking for the physics world: while watched, every object whose pose, parent,
  // activity, layer or component enabled flags change is listed once until taken.
  void watchChanges(bool watch) {
    watchChanges_ = watch;
    if (!watch) takeChanged();
  }
  void noteChanged(GameObject& o) {
    if (!watchChanges_ || o.changeNoted_) return;
    o.changeNoted_ = true;
    changed_.emplace_back(&o);
  }
  std::vector<Ref<GameObject>> takeChanged() {
    std::vector<Ref<GameObject>> out;
    out.swap(changed_);
    for (auto& r : out)
      if (GameObject* o = r.tryGet()) o->changeNoted_ = false;
    return out;
  }

  // Hooks are held back while building; `BuildScope` marks the span.
  struct BuildScope {
    explicit BuildScope(Scene& s) : scene(s) { ++scene.building_; }
    ~BuildScope() { --scene.building_; }
    Scene& scene;
  };
  bool building() const { return building_ > 0; }

  // Grows with every change of what the searches can see: objects made, destroyed, moved in the
  // hierarchy, shown or hidden, or tagged; components added, enabled or disabled (not poses). An
  // answer kept with the count it was found at is still the answer while the count holds.
  uint64_t hierarchyRevision() const { return hierarchyRevision_; }

 private:
  friend class GameObject;
  friend class Component;
  friend class Engine;
  friend class Camera;

  void noteHierarchyChanged() { ++hierarchyRevision_; }
  uint64_t nextCreationIndex() { return ++creationCounter_; }
  void registerComponent(Component& c);
  void attachRoot(GameObject& o);
  void detachRoot(GameObject& o);
  // Runs creation and enable hooks of every active object, in hierarchy order.
  void activateAll();
  void runCreation(GameObject& root);
  // Disable then destruction hooks of everything (scene replacement).
  void teardown();
  void runEndOfLifeHooks(const std::function<std::vector<GameObject*>()>& dying,
                         const std::function<bool(GameObject&)>& claim, const std::string& what);
  void destroyPendingObjects();
  void destroyNow(GameObject& object);

  Engine& engine_;
  std::string name_;
  int buildIndex_;
  Scheduler scheduler_;
  int building_ = 0;
  bool tornDown_ = false;
  bool watchChanges_ = false;
  std::vector<Ref<GameObject>> changed_;
  uint64_t creationCounter_ = 0;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
  std::vector<Component*> components_;
  // In registration order, as `components_`: those that may still have a physics-step, per-frame
  // or after-frame hook (one list each), and those not started yet.
  std::vector<Component*> hookLists_[3];
  std::vector<Component*> unstarted_;
  std::vector<Ref<GameObject>> pendingDestroy_;
  uint64_t hierarchyRevision_ = 1;
  // The main camera found at `mainCameraRevision_` (0: not searched yet), kept by Camera::main.
  mutable Ref<Component> mainCamera_;
  mutable uint64_t mainCameraRevision_ = 0;
};

template <class T>
T* Scene::findObjectOfType() const {
  T* found = nullptr;
  std::function<bool(GameObject&)> walk = [&](GameObject& o) {
    if (!o.activeSelf()) return false;
    if ((found = o.getComponent<T>())) return true;
    for (GameObject* c : o.children())
      if (walk(*c)) return true;
    return false;
  };
  for (GameObject* r : roots_)
    if (walk(*r)) break;
  return found;
}

template <class T>
std::vector<T*> Scene::findObjectsOfType() const {
  std::vector<T*> out;
  visit([&](GameObject& o) {
    for (T* t : o.getComponents<T>()) out.push_back(t);
  });
  return out;
}

}  // namespace tl
