/*
 * Builds small scenes in code and checks how the injector fills marked fields, runs the start
 * hooks and connects signal handlers. Each injected class describes its fields and handlers in a
 * static table linked to its base's table; the injector on the system object works from these when
 * the scene starts. Clients write their hooks to a shared log, so the tests can compare exact call
 * order. Later tests cover late activation, misplaced or unsupported declarations, a scene with no
 * injector and a change of scene.
 */
#include <gtest/gtest.h>

#include <list>

#include "TestSupport.h"
#include "framework/CameraInjection.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "framework/MonoDI.h"
#include "framework/SceneProgression.h"
#include "services/AnalyticsHandler.h"

using namespace testing_support;
using game::InjectionClass;
using tl::Engine;
using tl::GameObject;
using tl::Ref;
using tl::Scene;

namespace {

struct StartLevel : game::ISignal {};

class ServiceBase : public tl::Component {
 public:
  std::string_view typeName() const override { return "ServiceBase"; }
};
// The derived half of a pair that separates the marks: a field declared as ServiceBase is filled
// with this class by Get and Find, but not by In.
class DerivedService final : public ServiceBase {
 public:
  std::string_view typeName() const override { return "DerivedService"; }
};
class Marker final : public tl::Component {
 public:
  std::string_view typeName() const override { return "Marker"; }
};

// An injected component that writes each of its start hooks into a shared log.
class Client : public game::InjectedMono {
 public:
  // The log is borrowed, not owned. Each test declares it before the engine, so it is still alive
  // when the components are destroyed.
  Client(HookLog* log, std::string id) : log_(log), id_(std::move(id)) {}
  std::string_view typeName() const override { return "Client"; }
  static const InjectionClass& injectionTable() {
    // Built once, on the first call, and linked to the base table by address. The order of the
    // chained calls is the order in which points() lists them, which the table test relies on.
    static const InjectionClass table = InjectionClass("Client", &InjectedMono::injectionTable())
                                            .in("_analytics", &Client::analytics)
                                            .in("_baseByIn", &Client::baseByIn)
                                            .get("_baseByGet", &Client::baseByGet)
                                            .getChild("_hiddenSingle", &Client::hiddenSingle)
                                            .getChild("_hiddenArray", &Client::hiddenArray)
                                            .find("_firstService", &Client::firstService)
                                            .find("_allServices", &Client::allServices)
                                            .sub("OnStartLevel", &Client::OnStartLevel);
    return table;
  }
  const InjectionClass& injectionClass() const override { return injectionTable(); }

  void OnSyncStart() override { note("syncStart"); }
  void OnSyncAfterStart() override { note("afterStart"); }
  // A coroutine: the part before co_await runs in the frame of the start hooks, the rest one frame
  // later, so the two notes show when it started and when it resumed.
  tl::Routine OnSyncLastCallRoutine() override {
    note("lastCall");
    co_await tl::nextFrame();
    note("lastCallEnd");
  }
  void OnStartLevel(StartLevel) { note("signal"); }

  Ref<game::AnalyticsHandler> analytics;
  Ref<ServiceBase> baseByIn, baseByGet, firstService;
  Ref<Marker> hiddenSingle;
  std::vector<Ref<Marker>> hiddenArray;
  std::vector<Ref<DerivedService>> allServices;

 private:
  void note(const char* what) { log_->add(id_ + ":" + what); }
  HookLog* log_;
  std::string id_;
};

// Declares std::list fields under three marks. Vectors are the supported form for several results;
// lists have to be refused.
class ListClient final : public game::InjectedMono {
 public:
  std::string_view typeName() const override { return "ListClient"; }
  static const InjectionClass& injectionTable() {
    static const InjectionClass table = InjectionClass("ListClient", &InjectedMono::injectionTable())
                                            .get("_got", &ListClient::got)
                                            .getChild("_children", &ListClient::children)
                                            .find("_found", &ListClient::found);
    return table;
  }
  const InjectionClass& injectionClass() const override { return injectionTable(); }
  std::list<Ref<Marker>> got, children, found;
};

// A SingleMono belongs in the scene, outside the system object; one test puts it there on purpose.
class Lone final : public game::SingleMono {
 public:
  std::string_view typeName() const override { return "Lone"; }
};

// The object that carries the injector, making it the system object of the scene. Components on it
// and on its children count as system components.
GameObject& systems(Scene& s) {
  auto& sys = s.createObject("Systems");
  sys.addComponent<game::MonoDI>();
  sys.addComponent<game::SceneProgression>();
  sys.addComponent<game::AnalyticsHandler>();
  return sys;
}

// Plain pointers into the scene, which owns the objects. They hold until the object is destroyed
// or another scene is loaded.
struct InjectedScene {
  Client* p = nullptr;
  Client* q = nullptr;
  game::AnalyticsHandler* first = nullptr;
  DerivedService* systemService = nullptr;
  DerivedService* playerService = nullptr;
  Marker* hidden = nullptr;
};

// Creation order matters here, as it becomes the hierarchy order that In and Find follow: Systems
// and its child first, then Player, then Other.
InjectedScene buildInjectedScene(Scene& s, HookLog& log) {
  InjectedScene out;
  auto& sys = systems(s);
  out.first = sys.getComponent<game::AnalyticsHandler>();
  out.systemService = &sys.addComponent<DerivedService>();
  // A second handler, later in the hierarchy, so that In has a choice and must take the first.
  s.createObject("More", &sys).addComponent<game::AnalyticsHandler>();
  auto& player = s.createObject("Player");
  out.p = &player.addComponent<Client>(&log, "p");
  out.playerService = &player.addComponent<DerivedService>();
  auto& hidden = s.createObject("Hidden", &player);
  out.hidden = &hidden.addComponent<Marker>();
  // Switched off after the marker is added, to tell a single GetChild field from an array one.
  hidden.setActive(false);
  out.q = &s.createObject("Other").addComponent<Client>(&log, "q");
  return out;
}

// All fields are checked on p, whose object has a service beside it and a hidden child, so each
// mark has something to find or to pass over.
TEST(Injection, FillsEachMarkByItsRule) {
  HookLog log;
  Engine engine;
  InjectedScene sc;
  loadAndStep(engine, [&](Scene& s) { sc = buildInjectedScene(s, log); });
  const Client& p = *sc.p;

  EXPECT_TRUE(p.signalBus() == &game::MonoDI::Instance()->signal());
  EXPECT_NE(p.sceneProgression(), nullptr);
  // In: the first handler in hierarchy order; a base-class field stays empty under In ...
  EXPECT_TRUE(p.analytics == sc.first);
  EXPECT_FALSE(p.baseByIn);
  // ... while Get on the same class finds the derived component on its own object.
  EXPECT_TRUE(p.baseByGet == sc.playerService);
  // GetChild: a single field reaches an inactive child, an array does not.
  EXPECT_TRUE(p.hiddenSingle == sc.hidden);
  EXPECT_TRUE(p.hiddenArray.empty());
  // Find: the first in the scene, and all of them.
  EXPECT_TRUE(p.firstService == sc.systemService);
  // The size is asserted first because the next line indexes the second element. The system
  // object's service takes the first place, the player's the second.
  ASSERT_EQ(p.allServices.size(), 2u);
  EXPECT_TRUE(p.allServices[1] == sc.playerService);
}

// The hooks run in two passes. The first calls OnSyncStart on all clients; the second takes them
// one by one, calling OnSyncAfterStart and starting the last call before moving on, hence
// p:lastCall before q:afterStart.
TEST(Injection, EverySyncStartRunsBeforeTheFirstAfterStartAndLastCallsEndAFrameLater) {
  HookLog log;
  Engine engine;
  loadAndStep(engine, [&](Scene& s) { buildInjectedScene(s, log); });
  EXPECT_EQ(log.calls, (std::vector<std::string>{"p:syncStart", "q:syncStart", "p:afterStart", "p:lastCall",
                                                 "q:afterStart", "q:lastCall"}));
  engine.step(kFrame);
  EXPECT_EQ(log.count("p:lastCallEnd"), 1);
  EXPECT_EQ(log.count("q:lastCallEnd"), 1);
}

TEST(Injection, HandlersHearSignalsInRegistrationOrderUntilTheirComponentIsDestroyed) {
  HookLog log;
  Engine engine;
  InjectedScene sc;
  loadAndStep(engine, [&](Scene& s) { sc = buildInjectedScene(s, log); });
  log.calls.clear();
  game::SignalBus& bus = game::MonoDI::Instance()->signal();
  bus.Fire(StartLevel{});
  EXPECT_EQ(log.calls, (std::vector<std::string>{"p:signal", "q:signal"}));

  // Only Player goes; the injector and its bus stay, so the reference remains valid. The step lets
  // the destruction take effect before the bus fires again.
  engine.scene().destroy(sc.p->gameObject());
  engine.step(kFrame);
  log.calls.clear();
  bus.Fire(StartLevel{});
  EXPECT_EQ(log.calls, (std::vector<std::string>{"q:signal"}));
}

// Nothing is logged during 3600 frames, a minute at 60 a second, because the object is inactive.
// No frame is stepped after setActive(true), so all three hooks and the injection must happen
// inside that call.
TEST(Injection, AComponentFirstActivatedAMinuteInRunsItsStartHooksDuringCreation) {
  HookLog log;
  Engine engine;
  GameObject* late = nullptr;
  loadAndStep(engine, [&](Scene& s) {
    systems(s);
    late = &s.createObject("Late");
    late->addComponent<Client>(&log, "late");
    late->setActive(false);
  });
  engine.run(3600);
  EXPECT_TRUE(log.calls.empty());

  late->setActive(true);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"late:syncStart", "late:afterStart", "late:lastCall"}));
  EXPECT_TRUE(late->getComponent<Client>()->analytics);
}

// The first two hooks run even though the object is inactive by then; only the last call needs an
// active one.
TEST(Injection, AComponentInactiveAtTheInjectorsStartGetsNoLastCall) {
  HookLog log;
  Engine engine;
  loadAndStep(engine, [&](Scene& s) {
    systems(s);
    auto& sleeper = s.createObject("Sleeper");
    sleeper.addComponent<Client>(&log, "s");
    // Registered at creation, then switched off before the injector starts.
    s.createObject("Switch").addComponent<Probe>(nullptr, "switch").onCreateFn = [&sleeper] {
      sleeper.setActive(false);
    };
  });
  EXPECT_EQ(log.calls, (std::vector<std::string>{"s:syncStart", "s:afterStart"}));
}

// The mistake is only reported: the component stays in the list of injectables, and because it is
// collected by both routes it appears there twice.
TEST(Injection, ASingleMonoOnTheSystemObjectIsReportedAndStillInjectable) {
  Engine engine;
  tl::log::startCapture();
  loadAndStep(engine, [&](Scene& s) {
    auto& sys = systems(s);
    s.createObject("Wrong", &sys).addComponent<Lone>();
    s.createObject("Client").addComponent<ListClient>();
  });
  tl::log::stopCapture();
  EXPECT_TRUE(tl::log::capturedContains("must not be placed on the system object"));
  int listed = 0;
  // A reference whose object is gone gives null, and dynamic_cast of null is null, so such entries
  // add 0.
  for (const auto& obj : game::MonoDI::Instance()->injectables()) listed += dynamic_cast<Lone*>(obj.tryGet()) != nullptr;
  EXPECT_EQ(listed, 2) << "once as a system component, once as a SingleMono of the scene";
}

// The two texts differ by one word and both must appear. SceneProgression is a point of the base
// table, so finding it filled shows that refusing the class's own fields did not stop the rest.
TEST(Injection, ListFieldsAreRefusedWithAnErrorAndRegistrationGoesOn) {
  Engine engine;
  ListClient* client = nullptr;
  tl::log::startCapture();
  loadAndStep(engine, [&](Scene& s) {
    systems(s);
    client = &s.createObject("Client").addComponent<ListClient>();
  });
  tl::log::stopCapture();
  EXPECT_TRUE(tl::log::capturedContains("No support for list"));
  EXPECT_TRUE(tl::log::capturedContains("Not support for list"));
  EXPECT_NE(client->sceneProgression(), nullptr);
}

// Without an injector none of the client's start hooks run, though the scene itself goes on
// stepping.
TEST(Injection, ASceneWithoutAnInjectorLogsAnErrorAndRuns) {
  HookLog log;
  Engine engine;
  tl::log::startCapture();
  loadAndStep(engine, [&](Scene& s) { s.createObject("Orphan").addComponent<Client>(&log, "o"); });
  engine.step(kFrame);
  tl::log::stopCapture();
  EXPECT_TRUE(tl::log::capturedContains("has no MonoDI"));
  EXPECT_TRUE(log.calls.empty());
}

TEST(Injection, TheNextScenesInjectorServesTheNextScene) {
  HookLog log;
  Engine engine;
  loadAndStep(engine, [&](Scene& s) { buildInjectedScene(s, log); });
  game::MonoDI* first = game::MonoDI::Instance();
  Client* next = nullptr;
  loadAndStep(engine, [&](Scene& s) {
    systems(s);
    next = &s.createObject("Next").addComponent<Client>(&log, "n");
  });
  // From here on the first pointer is only compared, never followed, since its scene has been
  // replaced.
  game::MonoDI* second = game::MonoDI::Instance();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_TRUE(next->signalBus() == &second->signal());
}

}  // namespace

namespace {

// Base entries are not merged in: points() holds the class's own, and the rest is reached through
// base(). An array field is listed by its element type, so the vector of DerivedService references
// reads "Find DerivedService".
TEST(InjectionTable, DescribesEachPointAndHandlerOfTheClassBeforeItsBase) {
  const InjectionClass& table = Client::injectionTable();
  ASSERT_NE(table.base(), nullptr);
  EXPECT_EQ(table.base()->className(), "InjectedMono");
  std::vector<std::string> points;
  for (const auto& p : table.points())
    points.push_back(p.field + " " + game::injectMarkName(p.mark) + " " + game::readableTypeName(p.declaredType));
  EXPECT_EQ(points, (std::vector<std::string>{"_analytics In AnalyticsHandler", "_baseByIn In ServiceBase",
                                              "_baseByGet Get ServiceBase", "_hiddenSingle GetChild Marker",
                                              "_hiddenArray GetChild Marker", "_firstService Find ServiceBase",
                                              "_allServices Find DerivedService"}));
  ASSERT_EQ(table.handlers().size(), 1u);
  EXPECT_EQ(game::readableTypeName(table.handlers()[0].signal), "StartLevel");
}

}  // namespace

namespace {

// The canvas is created before the camera, so the link has to be made once the whole scene exists,
// not while the canvas is being built.
TEST(CameraInjection, TheCanvasGetsTheSceneCameraAsItsWorldCamera) {
  Engine engine;
  tl::Camera* camera = nullptr;
  tl::Canvas* canvas = nullptr;
  loadAndStep(engine, [&](Scene& s) {
    systems(s);
    auto& ui = s.createObject("UICanvas");
    canvas = &ui.addComponent<tl::Canvas>();
    ui.addComponent<game::InjectCameraInCanvas>();
    auto& cam = s.createObject("Main Camera");
    camera = &cam.addComponent<tl::Camera>();
    cam.addComponent<game::CameraHandler>();
  });
  EXPECT_TRUE(canvas->worldCamera == camera);
}

}  // namespace
