/*
 * Finds the scene's injector, gathers the objects it can inject and serves components as they
 * register. Instance() caches the injector and runs Init() when it finds one, so the list exists
 * before FixDependencies() draws on it. Start callbacks wait in a queue until onStart() has
 * drained it; from then on they run straight from FixDependencies().
 */
#include "framework/MonoDI.h"

#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace game {

namespace {
tl::Ref<MonoDI>& instanceRef() {
  static tl::Ref<MonoDI> instance;
  return instance;
}
const bool registered = [] {
  tl::statics::registerReset("MonoDI._instance", [] { instanceRef().reset(); });
  return true;
}();

// The components of `root` and of its active descendants, in hierarchy order.
void collectBehaviours(tl::GameObject& root, Injectables& out) {
  for (const auto& c : root.components()) out.emplace_back(c.get());
  // An inactive child cuts off its whole subtree. The active state of `root` itself is not tested.
  for (tl::GameObject* child : root.children())
    if (child->activeSelf()) collectBehaviours(*child, out);
}
}  // namespace

MonoDI::MonoDI() : _signal(std::make_unique<SignalBus>()) {}
MonoDI::~MonoDI() = default;

MonoDI* MonoDI::Instance() {
  tl::Ref<MonoDI>& instance = instanceRef();
  if (instance) return instance.get();
  tl::Engine* engine = tl::Engine::currentOrNull();
  if (!engine || !engine->hasScene()) return nullptr;
  MonoDI* found = engine->scene().findObjectOfType<MonoDI>();
  if (found) {
    instance = tl::Ref<MonoDI>(found);
    found->Init();
  }
  return found;
}

void MonoDI::Init() {
  // Emptied first, so a repeated Init() rebuilds the list instead of appending to it.
  _toInject.clear();
  collectBehaviours(gameObject(), _toInject);
  // So far the list holds only the system object's part, so a SingleMono met here is misplaced. It
  // is logged but stays in the list.
  for (const auto& obj : _toInject)
    if (auto* single = dynamic_cast<SingleMono*>(obj.tryGet()))
      tl::log::error("SingleMono " + single->describe() +
                     " must not be placed on the system object: use a plain component there instead");
  for (tl::GameObject* root : scene().roots()) {
    if (!root->activeSelf()) continue;
    for (SingleMono* single : root->getComponentsInChildren<SingleMono>(false)) _toInject.emplace_back(single);
  }
  _toInject.emplace_back(_signal.get());
}

void MonoDI::FixDependencies(InjectedMono& c) {
  // Injection and subscription come before the start callbacks, which can therefore rely on filled
  // fields.
  _generalInstaller.Inject(c, _toInject);
  _generalInstaller.SubscribeSignals(*_signal, c);
  if (!_wasStart) {
    _injectOnStart.emplace_back(&c);
  } else {
    c.OnSyncStart();
    c.OnSyncStartInternal();
  }
}

void MonoDI::ClearObject(InjectedMono& c) { _generalInstaller.UnSubscribeSignals(*_signal, c); }

void MonoDI::ClearAll() { _signal->Clear(); }

void MonoDI::onStart() {
  // Every OnSyncStart of the scene runs before the first OnSyncAfterStart. Components destroyed
  // since they registered are skipped; components that register during these calls are served in
  // a further round, so none is left waiting.
  while (!_injectOnStart.empty()) {
    // The batch is moved out because a callback may register another component, and that append
    // would invalidate the iteration.
    std::vector<tl::Ref<InjectedMono>> waiting = std::move(_injectOnStart);
    _injectOnStart.clear();
    for (auto& ref : waiting)
      if (InjectedMono* c = ref.tryGet()) tl::Engine::guarded(c, "OnSyncStart", [c] { c->OnSyncStart(); });
    // Handles are resolved again, since an OnSyncStart above may have destroyed a waiting
    // component.
    for (auto& ref : waiting)
      if (InjectedMono* c = ref.tryGet())
        tl::Engine::guarded(c, "OnSyncAfterStart", [c] { c->OnSyncStartInternal(); });
  }
  // Set last, so registrations made during the loop still queue.
  _wasStart = true;
}

}  // namespace game
