#pragma once
// The scene's injector, on the scene's system object next to the shared services. Its list of
// injectables is made once, at the scene's first registration: the components of the system
// object and its active descendants (hierarchy order), then every `SingleMono` of the scene, then
// the signal bus.
#include <memory>
#include <vector>

#include "framework/InjectedMono.h"

namespace game {

class MonoDI final : public tl::Component {
 public:
  MonoDI();
  ~MonoDI() override;
  std::string_view typeName() const override { return "MonoDI"; }

  // The injector of the active scene, found (and initialised) on first use after a scene change;
  // nullptr when the scene has none.
  static MonoDI* Instance();

  void Init();
  void FixDependencies(InjectedMono& c);
  void ClearObject(InjectedMono& c);
  void ClearAll();

  SignalBus& signal() { return *_signal; }
  const Injectables& injectables() const { return _toInject; }
  bool wasStart() const { return _wasStart; }

 protected:
  void onStart() override;

 private:
  Injectables _toInject;
  GeneralInstaller _generalInstaller;
  std::vector<tl::Ref<InjectedMono>> _injectOnStart;
  bool _wasStart = false;
  std::unique_ptr<SignalBus> _signal;
};

}  // namespace game
