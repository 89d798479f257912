// The engine's built-in components from level data: a scene using them loads, runs in the frame
// loop, refuses bad asset paths and operations by file, object and field, and saves back.
#include "DataFixture.h"
#include "TestSupport.h"
#include "platform/animation/AnimationController.h"
#include "platform/audio/SoundSource.h"
#include "platform/input/InputScript.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Effects.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphics.h"

namespace data_test {
namespace {

using testing_support::kFrame;
// Path within the content folder, used both to load the scene and to edit its text before loading.
constexpr const char* kScene = "scenes/Builtins.json";

class Builtins : public DataFixture {
 protected:
  // The built-ins scene as the only level, loaded and started.
  void start(tl::Engine& engine, std::shared_ptr<tl::InputScript> script = nullptr) {
    // Project settings are applied before the scene is built.
    lib().project().applyTo(engine);
    // The build function runs later than this one is set up, so it holds the document through a
    // shared pointer instead of referring to a local.
    auto doc = std::make_shared<tl::data::SceneDoc>(lib().loadScene(kScene));
    engine.setBuildList({{doc->name, [doc](tl::Scene& s) { tl::data::buildScene(*doc, s); }}});
    // Attached before the first step, so that no frame runs without the script.
    if (script) tl::InputScript::attach(engine, std::move(script));
    engine.loadScene(0);
    engine.step(kFrame);
  }
  template <class C>
  static C* on(tl::Engine& engine, const std::string& path) {
    // Gives null both for a missing object and for a missing component, so one assertion covers
    // either case.
    tl::GameObject* o = engine.scene().findObject(path);
    return o ? o->getComponent<C>() : nullptr;
  }
  // The saved fields of the first component of `type` on the object named `name`.
  static const tl::data::Json* savedFields(const tl::data::Json& objects, const std::string& name, const std::string& type) {
    for (auto& o : objects) {
      // An object with the right name but without the component does not end the search; its
      // children and the objects after it are still tried.
      if (o["name"] == name)
        for (auto& c : o["components"])
          if (c["type"] == type) return &c["fields"];
      // Goes depth first through the children. The pointer returned leads into the caller's
      // document and is good only while that document is alive and unchanged.
      if (auto* f = savedFields(o["children"], name, type)) return f;
    }
    return nullptr;
  }
};

TEST_F(Builtins, TheSceneLoadsAndRunsInTheFrameLoop) {
  // A press and release over the play button in the middle of the 1080 x 1920 screen at frame 30.
  auto script = std::make_shared<tl::InputScript>(tl::InputScript::parse(
      nlohmann::json::parse(R"({"events": [{"frame": 30, "pointer": "down", "position": [540, 960], "frames": 2}]})"),
      "click"));
  tl::Engine engine;
  start(engine, script);

  auto* camera = tl::Camera::main(engine.scene());
  ASSERT_NE(camera, nullptr);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 50);
  EXPECT_EQ(on<tl::Light>(engine, "Sun")->shadows, tl::ShadowMode::Hard);
  EXPECT_EQ(on<tl::Collider>(engine, "Floor")->navigation, tl::NavArea::Walkable);
  // FreezeRotation stands for the three rotation axes together; the saving test below shows it
  // written out as three names.
  EXPECT_EQ(on<tl::Body>(engine, "Crate")->constraints, uint32_t(tl::Body::FreezeRotation));

  auto* renderer = on<tl::MeshRenderer>(engine, "Statue");
  ASSERT_NE(renderer->sharedMaterial(), nullptr);
  EXPECT_EQ(renderer->sharedMaterial()->name, "Red");
  EXPECT_EQ(renderer->sharedMaterial()->color(), tl::Color(1, 0, 0, 1));

  auto* music = on<tl::SoundSource>(engine, "Music");
  ASSERT_NE(music->clip, nullptr);
  EXPECT_NEAR(music->clip->length(), 0.5f, 0.01f);
  EXPECT_FLOAT_EQ(music->volume(), 0.25f);
  EXPECT_FLOAT_EQ(on<tl::Image>(engine, "Canvas/PlayButton")->fillAmount(), 0.5f);

  // The animation graph and clips came from their files: the idle clip poses the body part.
  auto* hero = on<tl::AnimationController>(engine, "Hero");
  EXPECT_TRUE(hero->isInState("Idle"));
  EXPECT_NEAR(engine.scene().findObject("Hero/Body")->localPosition().y, 1.5f, 1e-4);

  auto* sparks = on<tl::ParticleEffect>(engine, "Sparks");
  // With the step made by start this is 21 frames, still before the press at frame 30, so neither
  // bound operation may have run.
  for (int i = 0; i < 20; ++i) engine.step(kFrame);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(sparks->playCount(), 0);

  // 121 frames in total, well past the press and its release. The music clip lasts only half a
  // second, so the check that it still plays needs a source that outlasts one pass of its clip,
  // such as a looping one.
  for (int i = 0; i < 100; ++i) engine.step(kFrame);
  // The click ran both bound operations once.
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(sparks->playCount(), 1);
  // The crate fell through the trigger area and rests on the floor.
  EXPECT_NEAR(engine.scene().findObject("Crate")->position().y, 0.5f, 0.05f);
  // A crate still falling could pass the expected height by chance; the low speed shows that it
  // has come to rest.
  EXPECT_LT(on<tl::Body>(engine, "Crate")->speed(), 0.1f);
}

TEST_F(Builtins, AMoveTweenWalksBackAndForthForever) {
  tl::Engine engine;
  start(engine);
  tl::GameObject* patrol = engine.scene().findObject("Patrol");
  ASSERT_NE(patrol, nullptr);
  // 4 units a second out along +X from x = 0 and back, one second each way.
  struct Sample {
    float seconds, x;
  };
  float elapsed = 0;
  // At 4 units a second, 1.5 s is half a second into the way back, at 4 - 2 = 2. At 2.75 s the
  // second round is 0.75 s old, which gives 3 and shows that the movement repeats.
  for (Sample s : {Sample{0.5f, 2}, {1.0f, 4}, {1.5f, 2}, {2.0f, 0}, {2.75f, 3}}) {
    // The small margin keeps a float sum just short of the sample time from costing an extra
    // frame.
    while (elapsed < s.seconds - 1e-4f) {
      engine.step(kFrame);
      elapsed += kFrame;
    }
    // The tolerance is one frame of travel plus rounding, because the step made by start is not
    // counted in the elapsed time.
    EXPECT_NEAR(patrol->position().x, s.x, 4 * kFrame + 1e-3f) << "at " << s.seconds << " s";
    EXPECT_FLOAT_EQ(patrol->position().z, 5);
  }
}

TEST_F(Builtins, ValuesBehindAccessorsKeepTheirRule) {
  struct Case {
    const char* from;
    const char* to;
    float volume, fill;
  };
  const Case cases[] = {
      {"\"volume\": 0.25", "\"volume\": 3", 1, 0.5f},
      {"\"volume\": 0.25", "\"volume\": -1", 0, 0.5f},
      {"\"fillAmount\": 0.5", "\"fillAmount\": 2", 0.25f, 1},
      {"\"fillAmount\": 0.5", "\"fillAmount\": -0.5", 0.25f, 0},
  };
  const std::string original = read(kScene);
  for (const Case& c : cases) {
    // Restores the scene first, so that each case changes one value and the edit of the case
    // before is gone.
    write(kScene, original);
    replace(kScene, c.from, c.to);
    // Comes after the edit and before the load, so that start does not work with content read for
    // an earlier case.
    tl::data::resetLibraries();
    tl::Engine engine;
    start(engine);
    EXPECT_FLOAT_EQ(on<tl::SoundSource>(engine, "Music")->volume(), c.volume) << c.to;
    EXPECT_FLOAT_EQ(on<tl::Image>(engine, "Canvas/PlayButton")->fillAmount(), c.fill) << c.to;
    // What is saved is the kept value.
    tl::data::Json saved = tl::data::saveScene(engine.scene());
    // A volume of 3 in the file is held as 1, and 1 is also what gets saved, so the value out of
    // range does not come back.
    EXPECT_FLOAT_EQ((*savedFields(saved["objects"], "Music", "SoundSource"))["volume"].get<float>(), c.volume) << c.to;
  }
}

// One faulty edit of the scene text and the problem it must cause: from is replaced by to, and
// object, field and message describe the expected report.
struct BadBuiltin {
  const char* what;
  const char* from;
  const char* to;
  const char* object;
  const char* field;
  const char* message;
};

// GoogleTest calls this to print a parameter; without it a failing case would be shown as raw
// bytes.
void PrintTo(const BadBuiltin& c, std::ostream* os) { *os << c.what; }

// Each row spoils one reference or value in the scene. The material row names a file that exists
// but is not a material, which keeps a failed load apart from a missing file. Item numbers in the
// messages count from zero.
const BadBuiltin kBad[] = {
    {"missing sound", "sounds/beep.sound.json", "sounds/boop.sound.json", "Music", "SoundSource.clipFile",
     "missing sound file 'sounds/boop.sound.json'"},
    {"missing material slot", "[\"materials/red.json\"]", "[\"materials/red.json\", \"materials/blue.json\"]", "Statue",
     "MeshRenderer.sharedMaterials", "item 1: missing material file 'materials/blue.json'"},
    {"missing animation graph", "animation/hero.graph.json", "animation/villain.graph.json", "Hero",
     "AnimationController.graphFile", "missing animation graph file 'animation/villain.graph.json'"},
    {"material that does not parse", "materials/red.json", "animation/hero.graph.json", "Statue",
     "MeshRenderer.sharedMaterials", "material 'animation/hero.graph.json' does not load"},
    {"path leaving the content folder", "sounds/beep.sound.json", "sounds/../../sounds/beep.sound.json", "Music",
     "SoundSource.clipFile", "sound path 'sounds/../../sounds/beep.sound.json' is outside the content folder"},
    {"absolute path", "sounds/beep.sound.json", "/etc/beep.sound.json", "Music", "SoundSource.clipFile",
     "is outside the content folder"},
    {"unknown operation", "\"op\": \"Play\"}", "\"op\": \"Blast\"}", "Canvas/PlayButton", "Button.onClick",
     "item 0: unknown operation 'Blast' of SoundSource"},
    {"operation of another component", "{\"ref\": \"sparks\", \"component\": \"ParticleEffect\"}",
     "{\"ref\": \"sparks\", \"component\": \"SoundSource\"}", "Canvas/PlayButton", "Button.onClick",
     "item 1: object 'sparks' has no SoundSource"},
    {"unknown constraint", "[\"FreezeRotation\"]", "[\"FreezeEverything\"]", "Crate", "Body.constraints",
     "item 0: expects one of FreezePositionX"},
};

class BuiltinErrors : public DataFixture, public ::testing::WithParamInterface<BadBuiltin> {};

TEST_P(BuiltinErrors, NameFileObjectAndField) {
  const BadBuiltin& c = GetParam();
  // The edit is made before the library is asked for the scene, so the load sees the faulty text.
  replace(kScene, c.from, c.to);
  try {
    lib().loadScene(kScene);
    FAIL() << c.what << ": loaded";
  } catch (const tl::data::DataError& e) {
    // Loading reports a list of problems, so it is enough that one of them matches. File, object
    // and field must match exactly, the message only in part.
    bool found = false;
    for (auto& p : e.problems())
      found = found || (p.file == kScene && p.object == c.object && p.field == c.field &&
                        p.message.find(c.message) != std::string::npos);
    EXPECT_TRUE(found) << c.what << " gave:\n" << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, BuiltinErrors, ::testing::ValuesIn(kBad), [](const auto& info) {
  std::string n = info.param.what;
  // GoogleTest allows only letters, digits and underscores here, so "missing sound" becomes
  // "missing_sound". The cast matters because isalnum is undefined for negative char values.
  for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return n;
});

TEST_F(Builtins, SavingKeepsAssetPathsAndBindings) {
  tl::Engine engine;
  start(engine);
  // The renderer's own copies save as the asset they were made from.
  auto* renderer = on<tl::MeshRenderer>(engine, "Statue");
  // Asking for material() gives the renderer its own copy. This has to happen before saving, since
  // the test is about how such a copy is saved.
  EXPECT_EQ(renderer->material()->name, "Red (Instance)");
  tl::data::Json saved = tl::data::saveScene(engine.scene());
  const tl::data::Json& objects = saved["objects"];
  // The path of the original asset is written, not the name of the copy.
  EXPECT_EQ((*savedFields(objects, "Statue", "MeshRenderer"))["sharedMaterials"], tl::data::Json::array({"materials/red.json"}));
  EXPECT_EQ((*savedFields(objects, "Music", "SoundSource"))["clipFile"], "sounds/beep.sound.json");
  EXPECT_EQ((*savedFields(objects, "Hero", "AnimationController"))["animationsFile"], "animation/hero.clips.json");
  EXPECT_EQ((*savedFields(objects, "Crate", "Body"))["constraints"],
            tl::data::Json::array({"FreezeRotationX", "FreezeRotationY", "FreezeRotationZ"}));

  // Loaded again, the saved scene binds the same operations.
  write("scenes/Saved.json", saved.dump(2));
  // A second engine makes sure that whatever works below comes from the saved file and not from
  // objects of the first one.
  tl::Engine again;
  lib().project().applyTo(again);
  auto doc = std::make_shared<tl::data::SceneDoc>(lib().loadScene("scenes/Saved.json"));
  again.setBuildList({{doc->name, [doc](tl::Scene& s) { tl::data::buildScene(*doc, s); }}});
  again.loadScene(0);
  again.step(kFrame);
  auto* button = on<tl::Button>(again, "Canvas/PlayButton");
  // Stops the test on a wrong count, before the second binding is read by index.
  ASSERT_EQ(button->onClick.bindings.size(), 2u);
  EXPECT_EQ(button->onClick.bindings[1].operation, "Play");
  // Clicks through the button's own call, so no pointer script is needed to run the bindings.
  button->click();
  EXPECT_TRUE(on<tl::SoundSource>(again, "Music")->isPlaying());
  EXPECT_EQ(on<tl::ParticleEffect>(again, "Sparks")->playCount(), 1);
  EXPECT_EQ(on<tl::MeshRenderer>(again, "Statue")->sharedMaterial()->color(), tl::Color(1, 0, 0, 1));
}

TEST_F(Builtins, ACopyOfALiveObjectKeepsItsLoadedAssetsAndValues) {
  tl::Engine engine;
  start(engine);
  auto* music = on<tl::SoundSource>(engine, "Music");
  // Differs from the 0.25 in the level file, so the copy's 0.75 can only come from the live
  // object.
  music->setVolume(0.75f);
  tl::GameObject& copy = tl::data::cloneObject(music->gameObject(), {0, 0, 5}, tl::math::identity());
  auto* copied = copy.getComponent<tl::SoundSource>();
  ASSERT_NE(copied, nullptr);
  // Compares pointers: the copy shares the loaded clip instead of loading another.
  EXPECT_EQ(copied->clip, music->clip);
  EXPECT_EQ(copied->clipFile, "sounds/beep.sound.json");
  EXPECT_FLOAT_EQ(copied->volume(), 0.75f);

  tl::GameObject& hero = tl::data::cloneObject(*engine.scene().findObject("Hero"), {0, 0, 0}, tl::math::identity());
  auto* controller = hero.getComponent<tl::AnimationController>();
  EXPECT_EQ(controller->graph, on<tl::AnimationController>(engine, "Hero")->graph);
  // The copy's controller needs a frame of its own before its state and pose can be checked.
  engine.step(kFrame);
  EXPECT_TRUE(controller->isInState("Idle"));
  // Reached through the copy's own children, because a search by path could find the original's
  // body part instead.
  EXPECT_NEAR(hero.children().front()->localPosition().y, 1.5f, 1e-4);
}

TEST_F(Builtins, TheContentCheckLoadsEveryAssetFile) {
  // The untouched content must give no problems, otherwise the count below would prove nothing.
  EXPECT_TRUE(tl::data::checkContent(dir()).empty());
  replace("sounds/beep.sound.json", "\"sine\"", "\"hum\"");
  // No scene uses this material, so it shows that files are checked even when nothing refers to
  // them.
  write("materials/broken.json", "{\"color\": [1, 0]}");
  std::vector<std::string> lines;
  for (auto& p : tl::data::checkContent(dir())) lines.push_back(p.line());
  // Two broken files give three problems because the sound is also reported by the scene that uses
  // it. The lines are expected in path order: materials, scenes, sounds.
  ASSERT_EQ(lines.size(), 3u) << ::testing::PrintToString(lines);
  // The broken file itself, and the scene that names the sound.
  EXPECT_NE(lines[0].find("materials/broken.json: material does not load"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("scenes/Builtins.json: object 'Music': field 'SoundSource.clipFile': sound "
                          "'sounds/beep.sound.json' does not load"), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find("sounds/beep.sound.json: sound does not load"), std::string::npos) << lines[2];
}

// Every built-in field's default, as a fresh instance holds it, is a value level data accepts.
TEST_F(Builtins, EveryDefaultPassesItsOwnCheck) {
  tl::data::CheckContext ctx;
  // Borrowed, not copied: the library's project has to outlive the context.
  ctx.layers = &lib().project().layers;
  int checked = 0;
  // Kept by hand: a built-in type is covered here only once its name is added.
  for (const char* name : {"Collider", "CharacterMover", "Body", "NavAgent", "NavObstacle", "NavSurface",
                           "AnimationController", "SoundSource", "Camera", "Light", "MeshRenderer", "MeshFilter",
                           "ParticleEffect", "LineStrip", "Canvas", "Rect", "Image", "Label", "Button", "Joystick",
                           "MoveTween"}) {
    const tl::data::TypeInfo* type = tl::data::registry().find(name);
    ASSERT_NE(type, nullptr) << name;
    for (auto& f : type->fields) {
      EXPECT_FALSE(f.help.empty()) << name << "." << f.name;
      auto problem = f.check(f.defaultValue, ctx);
      // The text after the check is evaluated only when the check fails, so the problem is not
      // read when there is none.
      EXPECT_FALSE(problem) << name << "." << f.name << ": " << *problem;
      ++checked;
    }
  }
  // Guards against types that register few or no fields, for which the loops above would pass
  // without checking anything.
  EXPECT_GT(checked, 80);
}

}  // namespace
}  // namespace data_test
