/*
 * Exercises navigation through whole scenes: ground, obstacles and agents are placed in a load
 * callback, then the engine is stepped and the result is read from path corners, path status and
 * agent positions. Orders go in through setDestination, and walkTo or a fixed run of frames lets
 * the agent act on them. Changes made between steps, such as toggling or moving an obstacle, get a
 * step before the next path query. The last tests replace the surface components with other
 * geometry: raw planes given by a source, and colliders marked for navigation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "TestSupport.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavObstacle.h"
#include "platform/navigation/NavSurface.h"
#include "platform/navigation/NavWorld.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"

using namespace testing_support;
using tl::Engine;
using tl::GameObject;
using tl::NavAgent;
using tl::NavObstacle;
using tl::NavPath;
using tl::NavPathStatus;
using tl::NavSurface;
using tl::Scene;
using tl::Vec3;

namespace {

// The size is filled in after the component is attached, so the mesh has to be built later than
// the load callback for this ground to count. Most grounds have height 0 and lie at y = 0.
void addGround(Scene& s, const Vec3& center, const Vec3& size, const char* name = "Ground") {
  auto& g = s.createObject(name);
  g.setPosition(center);
  g.addComponent<NavSurface>().size = size;
}

NavAgent& addAgent(Scene& s, const char* name, const Vec3& at) {
  auto& o = s.createObject(name);
  o.setPosition(at);
  return o.addComponent<NavAgent>();
}

// Height is left out, so a difference between the mesh surface and a target given at y = 0 does
// not count as distance.
float flatDistance(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Runs until the agent is within `reach` of `target` or the frames run out; returns the frames
// taken (or -1) and the widest sideways step along the way.
struct Walk {
  // Stays -1 when the walk never ends in reach. A successful walk takes at least 1 frame, so
  // callers check for more than 0.
  int frames = -1;
  // Measured from the line x = 0, so it only means "sideways" for walks that start and end on that
  // line.
  float widestX = 0;
};
// Each round steps first and looks afterwards, so an agent already in reach still costs one frame.
// The walk ends on first coming within reach, when the agent may still be moving; on a timeout
// widestX covers all maxFrames.
Walk walkTo(Engine& engine, NavAgent& agent, const Vec3& target, float reach, int maxFrames) {
  Walk w;
  for (int f = 0; f < maxFrames; ++f) {
    engine.step(kFrame);
    Vec3 p = agent.transform().position();
    w.widestX = std::max(w.widestX, std::abs(p.x));
    if (flatDistance(p, target) < reach) {
      w.frames = f + 1;
      return w;
    }
  }
  return w;
}

// Something 10 wide across the way from z = -10 to z = +10: a wall or a round tower toggled while
// the scene runs, or a static wall in the ground data.
enum class Blocker { wall, tower, staticWall };

TEST(NavAgent, WalksAroundAnEnabledObstacleAndStraightThroughADisabledOne) {
  struct Case {
    Blocker blocker;
    bool enabledAtLoad;
    bool enabledForTheWalk;
  };
  // The mixed pairs toggle the blocker after loading, in both directions, and the equal pairs
  // leave it as loaded. The static wall has only the pair true, true, because it has no obstacle
  // component to switch.
  for (Case c : {Case{Blocker::wall, false, true}, Case{Blocker::wall, true, false}, Case{Blocker::wall, true, true},
                 Case{Blocker::wall, false, false}, Case{Blocker::tower, false, true},
                 Case{Blocker::tower, true, false}, Case{Blocker::staticWall, true, true}}) {
    SCOPED_TRACE(testing::Message() << "blocker " << static_cast<int>(c.blocker) << ", at load " << c.enabledAtLoad
                                    << ", walking " << c.enabledForTheWalk);
    Engine engine;
    NavAgent* agent = nullptr;
    NavObstacle* obstacle = nullptr;
    loadAndStep(engine, [&](Scene& s) {
      addGround(s, Vec3(0), Vec3(40, 0, 40));
      auto& w = s.createObject("Blocker");
      if (c.blocker == Blocker::staticWall) {
        auto& wall = w.addComponent<NavSurface>();
        wall.obstacle = true;
        wall.size = Vec3(10, 2, 1);
        w.setPosition(Vec3(0, 1, 0));
      } else {
        // Stays null for the static wall, which is what makes the toggle after loading skip that
        // case.
        obstacle = &w.addComponent<NavObstacle>();
        obstacle->shape = c.blocker == Blocker::wall ? tl::NavObstacleShape::box : tl::NavObstacleShape::cylinder;
        obstacle->size = Vec3(10, 2, 1);
        // Size and radius are both set whatever the shape. A radius of 5 makes the tower 10
        // across, as wide as the box, so one width limit serves both.
        obstacle->radius = 5;
        obstacle->setEnabled(c.enabledAtLoad);
      }
      agent = &addAgent(s, "Walker", Vec3(0, 0, -10));
    });
    if (obstacle) obstacle->setEnabled(c.enabledForTheWalk);
    engine.step(kFrame);  // the tile cache takes the change in

    const Vec3 target(0, 0, 10);
    NavPath path;
    ASSERT_TRUE(agent->calculatePath(target, path));
    EXPECT_EQ(path.status, NavPathStatus::complete);
    // A straight way has just two corners, its start and its end. A third one means the path bends
    // round something.
    EXPECT_EQ(path.corners.size() > 2, c.enabledForTheWalk) << "corners " << path.corners.size();

    ASSERT_TRUE(agent->setDestination(target));
    Walk w = walkTo(engine, *agent, target, 0.3f, 60 * 20);
    ASSERT_GT(w.frames, 0) << "never arrived";
    if (c.enabledForTheWalk) {
      // The blocker reaches from x = -5 to x = 5, so a walker that rounds either end must at some
      // point be more than 5 off the centre line.
      EXPECT_GT(w.widestX, 5.0f) << "the path must go round the 10-wide blocker";
    } else {
      EXPECT_LT(w.widestX, 0.3f) << "nothing is in the way";
      // 20 units at 3.5 per second, with the start and the slow-down on arrival.
      EXPECT_LT(w.frames, 60 * 8);
    }
  }
}

// Only the object's position changes here; nothing is called on the obstacle itself. One engine
// step is all the time the mesh gets to close the old hole and cut the new one.
TEST(NavObstacle, MovingTheObjectMovesTheHole) {
  Engine engine;
  NavAgent* agent = nullptr;
  GameObject* wall = nullptr;
  loadAndStep(engine, [&](Scene& s) {
    addGround(s, Vec3(0), Vec3(40, 0, 40));
    wall = &s.createObject("Wall");
    wall->addComponent<NavObstacle>().size = Vec3(10, 2, 1);
    agent = &addAgent(s, "Walker", Vec3(0, 0, -10));
  });
  NavPath path;
  ASSERT_TRUE(agent->calculatePath(Vec3(0, 0, 10), path));
  EXPECT_GT(path.corners.size(), 2u);
  wall->setPosition(Vec3(15, 0, 0));
  engine.step(kFrame);
  ASSERT_TRUE(agent->calculatePath(Vec3(0, 0, 10), path));
  EXPECT_EQ(path.corners.size(), 2u) << "the way is clear once the wall has moved aside";
  // The agent still stands at x = 0, so the world is asked directly for a path along x = 15. The
  // moved wall covers x from 10 to 20, right up to the edge of the ground, which leaves only the
  // inner side to go round.
  ASSERT_TRUE(engine.module<tl::NavWorld>()->findPath(Vec3(15, 0, -10), Vec3(15, 0, 10), path));
  EXPECT_GT(path.corners.size(), 2u) << "and blocked where it went";
}

TEST(NavAgent, PathTestTellsCompleteFromPartialAndNone) {
  Engine engine;
  NavAgent* agent = nullptr;
  loadAndStep(engine, [&](Scene& s) {
    addGround(s, Vec3(0), Vec3(20, 0, 20));
    // The main ground ends at x = 10 and the island begins at x = 36, so the gap is far too wide
    // to be bridged by chance.
    addGround(s, Vec3(40, 0, 0), Vec3(8, 0, 8), "Island");  // nothing leads there
    agent = &addAgent(s, "Walker", Vec3(0));
  });
  struct Case {
    Vec3 target;
    bool found;
    NavPathStatus status;
  };
  for (Case c : {Case{Vec3(8, 0, 8), true, NavPathStatus::complete},
                 Case{Vec3(40, 0, 0), true, NavPathStatus::partial},
                 Case{Vec3(200, 0, 200), false, NavPathStatus::invalid}}) {
    SCOPED_TRACE(testing::Message() << "target x " << c.target.x);
    NavPath path;
    // A partial path also returns true, so the return value alone does not say that the target can
    // be reached; the status does. Only the target far from both grounds gives false.
    EXPECT_EQ(agent->calculatePath(c.target, path), c.found);
    EXPECT_EQ(path.status, c.status);
    if (c.status == NavPathStatus::partial) {
      ASSERT_FALSE(path.corners.empty());
      // The agent's ground ends at x = 10; the extra 0.1 is tolerance.
      EXPECT_LT(path.corners.back().x, 10.1f) << "a partial path ends on the agent's own ground";
    }
  }
}

TEST(NavAgent, DisabledAgentIgnoresCallsAndLeavesTheCrowd) {
  Engine engine;
  NavAgent* agent = nullptr;
  NavAgent* other = nullptr;
  loadAndStep(engine, [&](Scene& s) {
    addGround(s, Vec3(0), Vec3(20, 0, 20));
    agent = &addAgent(s, "Disabled", Vec3(0, 0, 0));
    // The straight line from here to (5, 0, 0) runs through the disabled agent's spot at the
    // origin.
    other = &addAgent(s, "Passer", Vec3(-5, 0, 0));
  });
  // The checks that follow come without a step in between, so disabling has to take effect at
  // once.
  agent->setEnabled(false);
  EXPECT_FALSE(agent->onMesh());
  EXPECT_FALSE(agent->setDestination(Vec3(5, 0, 5)));
  NavPath path;
  EXPECT_FALSE(agent->calculatePath(Vec3(5, 0, 5), path));
  EXPECT_EQ(path.status, NavPathStatus::invalid);

  // Out of the crowd, it is no obstacle: the other agent walks straight through its spot.
  ASSERT_TRUE(other->setDestination(Vec3(5, 0, 0)));
  Walk w = walkTo(engine, *other, Vec3(5, 0, 0), 0.3f, 60 * 10);
  ASSERT_GT(w.frames, 0);
  EXPECT_LT(flatDistance(agent->transform().position(), Vec3(0)), 1e-4f);
  EXPECT_NEAR(agent->transform().position().y, 0.0f, 0.01f) << "stands on the ground";
  EXPECT_FALSE(agent->hasDestination());
  EXPECT_EQ(agent->currentSpeed(), 0.0f);

  // Enabled again it stands still: the ignored destination was not kept.
  agent->setEnabled(true);
  EXPECT_TRUE(agent->onMesh());
  engine.run(60);
  // The ignored destination lies about 7 units away, so an agent that had kept it would show by
  // leaving this 0.6 circle. The slack leaves room for a small shift on rejoining the crowd.
  EXPECT_LT(flatDistance(agent->transform().position(), Vec3(0)), 0.6f);
}

TEST(NavAgent, TwoAgentsGivenTheSameDestinationEveryFrameBothArrive) {
  Engine engine;
  NavAgent* a = nullptr;
  NavAgent* b = nullptr;
  const Vec3 target(0, 0, 12);
  loadAndStep(engine, [&](Scene& s) {
    addGround(s, Vec3(0), Vec3(40, 0, 40));
    a = &addAgent(s, "A", Vec3(-4, 0, -12));
    b = &addAgent(s, "B", Vec3(4, 0, -12));
    auto& driver = s.createObject("Driver").addComponent<Probe>(nullptr, "driver");
    // The order is repeated on every frame, so a repeat must not keep the agents from getting
    // under way or from settling at the end. The lambda reads the agent pointers by reference, and
    // both are set before the first frame runs.
    driver.onFrameFn = [&] {
      a->setDestination(target);
      b->setDestination(target);
    };
  });
  engine.run(60 * 15);
  for (NavAgent* agent : {a, b}) {
    SCOPED_TRACE(agent->gameObject().name());
    // They cannot both stand on the point: each ends within a body's width of it.
    EXPECT_LT(flatDistance(agent->transform().position(), target), 2 * agent->radius + 0.3f);
    EXPECT_LT(agent->currentSpeed(), 0.1f);
    // Only x and z are compared with the request; the destination's own height is put into the
    // expected value because it need not equal the y that was asked for.
    EXPECT_EQ(agent->destination(), Vec3(0, agent->destination().y, 12));
  }
  // Two bodies that touch have centres two radii apart, and 0.2 of overlap is tolerated.
  EXPECT_GT(flatDistance(a->transform().position(), b->transform().position()), 2 * a->radius - 0.2f);
}

TEST(NavAgent, FarAndOffMeshDestinationsAreReachedOnTheNearestGround) {
  struct Case {
    Vec3 asked;
    Vec3 reached;
  };
  // A long strip 200 by 10: far ends, and a target beside the strip snapped onto it.
  for (Case c : {Case{Vec3(95, 0, 0), Vec3(95, 0, 0)}, Case{Vec3(-90, 0, 0), Vec3(-90, 0, 0)},
                 Case{Vec3(0, 0, 9), Vec3(0, 0, 4.6f)}}) {
    SCOPED_TRACE(testing::Message() << "asked x " << c.asked.x << " z " << c.asked.z);
    Engine engine;
    NavAgent* agent = nullptr;
    loadAndStep(engine, [&](Scene& s) {
      addGround(s, Vec3(0), Vec3(200, 0, 10));
      agent = &addAgent(s, "Walker", Vec3(-95, 0, 0));
      // Posts along the strip so the way crosses many polygons.
      for (int i = 0; i < 18; ++i) {
        auto& post = s.createObject("Post");
        // Posts stand at x = -85, -75 and so on to 85, alternately at z = -2.5 and 2.5. Each is 3
        // deep and covers z from -4 to -1 or from 1 to 4, so the middle of the strip stays open.
        post.setPosition(Vec3(-85.0f + i * 10.0f, 0, (i % 2) ? 2.5f : -2.5f));
        post.addComponent<NavObstacle>().size = Vec3(1, 2, 3);
      }
      // Marching orders are sent again every frame, as units do.
      s.createObject("Orders").addComponent<Probe>(nullptr, "orders").onFrameFn = [&] {
        agent->setDestination(c.asked);
      };
    });
    ASSERT_TRUE(agent->setDestination(c.asked));
    EXPECT_LT(flatDistance(agent->destination(), c.reached), 0.5f);
    // The longest way is 190 units, about 54 seconds at 3.5 per second, so 90 seconds of frames
    // leave room for the turns between the posts.
    Walk w = walkTo(engine, *agent, c.reached, 0.5f, 60 * 90);
    EXPECT_GT(w.frames, 0) << "ended at x " << agent->transform().position().x;
  }
}

TEST(NavAgent, DestroyedAgentLeavesTheCrowdAndTheOthersWalkOn) {
  Engine engine;
  NavAgent* doomed = nullptr;
  NavAgent* walker = nullptr;
  loadAndStep(engine, [&](Scene& s) {
    addGround(s, Vec3(0), Vec3(40, 0, 40));
    doomed = &addAgent(s, "Doomed", Vec3(3, 0, -10));
    walker = &addAgent(s, "Walker", Vec3(0, 0, -10));
  });
  ASSERT_TRUE(doomed->setDestination(Vec3(3, 0, 10)));
  ASSERT_TRUE(walker->setDestination(Vec3(0, 0, 10)));
  engine.run(30);
  // The agent is destroyed in mid-walk with its order still active, while the other walks 3 units
  // beside it. The pointer must not be used after this line.
  engine.scene().destroy(doomed->gameObject());
  EXPECT_GT(walkTo(engine, *walker, Vec3(0, 0, 10), 0.3f, 60 * 10).frames, 0);
}

TEST(NavAgent, ContinuesFromWhereSomethingElseMovedIt) {
  Engine engine;
  NavAgent* agent = nullptr;
  loadAndStep(engine, [&](Scene& s) {
    addGround(s, Vec3(0), Vec3(40, 0, 40));
    agent = &addAgent(s, "Walker", Vec3(0, 0, -10));
  });
  const Vec3 target(0, 0, 10);
  ASSERT_TRUE(agent->setDestination(target));
  engine.run(60);
  // Knocked far to the side, as a tween or a teleport would.
  agent->transform().setPosition(Vec3(12, 0, 0));
  engine.step(kFrame);
  EXPECT_LT(flatDistance(agent->transform().position(), Vec3(12, 0, 0)), 0.2f) << "no snap back";
  engine.run(30);
  Vec3 toTarget = glm::normalize(target - agent->transform().position());
  // A dot product above 0.9 means the agent faces within about 26 degrees of the target.
  EXPECT_GT(glm::dot(agent->transform().forward(), toTarget), 0.9f) << "it turns to face its way";
  Walk w = walkTo(engine, *agent, target, 0.3f, 60 * 10);
  EXPECT_GT(w.frames, 0);
}

TEST(NavAgent, StopsAtItsStoppingDistance) {
  Engine engine;
  NavAgent* agent = nullptr;
  loadAndStep(engine, [&](Scene& s) {
    addGround(s, Vec3(0), Vec3(40, 0, 40));
    agent = &addAgent(s, "Walker", Vec3(0, 0, -10));
    agent->stoppingDistance = 3;
  });
  ASSERT_TRUE(agent->setDestination(Vec3(0, 0, 10)));
  engine.run(60 * 10);
  float left = flatDistance(agent->transform().position(), Vec3(0, 0, 10));
  EXPECT_GT(left, 2.0f);
  EXPECT_LT(left, 3.0f);
  EXPECT_LT(agent->currentSpeed(), 0.01f);

  // Put back at the start, it walks up to the same distance again.
  agent->transform().setPosition(Vec3(0, 0, -10));
  // No new order is given: the destination has to outlast the first arrival for the agent to set
  // off again from the start.
  engine.run(60 * 10);
  EXPECT_NEAR(flatDistance(agent->transform().position(), Vec3(0, 0, 10)), left, 0.5f);
}

TEST(NavAgent, MovesByScaledTimeAndStandsStillWhenTimeStops) {
  Engine engine;
  NavAgent* agent = nullptr;
  loadAndStep(engine, [&](Scene& s) {
    addGround(s, Vec3(0), Vec3(40, 0, 40));
    agent = &addAgent(s, "Walker", Vec3(0, 0, -10));
  });
  ASSERT_TRUE(agent->setDestination(Vec3(0, 0, 10)));
  engine.run(30);
  engine.time().setTimeScale(0);
  // Taken once time has stopped, so the 120 frames that follow must leave the position exactly
  // equal, without tolerance.
  Vec3 before = agent->transform().position();
  engine.run(120);
  EXPECT_EQ(agent->transform().position(), before);

  engine.time().setTimeScale(1);
  // One very long frame moves no further than the clamped step allows.
  engine.step(0.3f);
  // The 0.3 second frame counts as 0.1 at most. At a speed of 3.5 that allows 0.35 units, where
  // the full frame would allow 1.05.
  EXPECT_LE(flatDistance(agent->transform().position(), before), agent->speed * 0.1f + 1e-3f);
  EXPECT_GT(flatDistance(agent->transform().position(), before), 0.0f);
}

TEST(NavAgent, RadiusChangedWhileRunningKeepsNeighboursApart) {
  Engine engine;
  NavAgent* a = nullptr;
  NavAgent* b = nullptr;
  loadAndStep(engine, [&](Scene& s) {
    addGround(s, Vec3(0), Vec3(40, 0, 40));
    a = &addAgent(s, "A", Vec3(-0.6f, 0, 0));
    b = &addAgent(s, "B", Vec3(0.6f, 0, 0));
  });
  // The agents start 1.2 apart and have no destination, so only keeping clear of each other can
  // move them. Radii of 0.1 need just 0.2 between centres, and the pair may stay put; radii of
  // 1.75 need 3.5, so they must part to beyond 3.
  a->radius = b->radius = 0.1f;
  engine.run(120);
  float near = flatDistance(a->transform().position(), b->transform().position());
  a->radius = b->radius = 1.75f;
  engine.run(180);
  float far = flatDistance(a->transform().position(), b->transform().position());
  EXPECT_LT(near, 1.4f);
  EXPECT_GT(far, 3.0f);
}

TEST(NavWorld, NothingWalkableBuildsNoMesh) {
  tl::NavGeometry empty;
  std::string error;
  EXPECT_EQ(tl::buildNavMesh(empty, {}, &error), nullptr);
  EXPECT_EQ(error, "no walkable geometry");

  // Too steep to walk: a mesh with no polygon to stand on.
  tl::NavGeometry wall;
  wall.addPlane(Vec3(0), tl::Vec2(10, 10), tl::math::angleAxis(80, tl::math::kRight));
  auto mesh = tl::buildNavMesh(wall, {}, &error);
  ASSERT_NE(mesh, nullptr);
  Engine engine;
  // The source is added before the scene loads, so that the mesh built for the scene already uses
  // it. It hands over the steep plane as the whole geometry.
  engine.moduleOrAdd<tl::NavWorld>().addGeometrySource([&](Scene&, tl::NavGeometry& g) { g = wall; });
  loadAndStep(engine, [](Scene&) {});
  Vec3 onMesh;
  EXPECT_FALSE(engine.module<tl::NavWorld>()->nearestPoint(Vec3(0), Vec3(10), onMesh));
}

TEST(NavWorld, GeometrySourcesFeedTheMeshAndAgentsOffItAreReported) {
  // Capture brackets the engine's whole life, including its teardown, and the text is searched
  // after capture has stopped.
  tl::log::startCapture();
  {
    Engine engine;
    NavAgent* agent = nullptr;
    engine.moduleOrAdd<tl::NavWorld>().addGeometrySource([](Scene&, tl::NavGeometry& g) {
      g.addPlane(Vec3(0), tl::Vec2(30, 30), tl::math::identity());
    });
    loadAndStep(engine, [&](Scene& s) { agent = &addAgent(s, "Walker", Vec3(-10, 0, 0)); });
    ASSERT_TRUE(engine.module<tl::NavWorld>()->hasMesh());
    ASSERT_TRUE(agent->setDestination(Vec3(10, 0, 0)));
    EXPECT_GT(walkTo(engine, *agent, Vec3(10, 0, 0), 0.3f, 60 * 10).frames, 0);

    NavAgent* stray = nullptr;
    // The plane reaches only 15 units from the centre, so an agent at (100, 100) has no mesh near
    // it. This load brings a new scene, and the first agent is not used again.
    loadAndStep(engine, [&](Scene& s) { stray = &addAgent(s, "Stray", Vec3(100, 0, 100)); });
    EXPECT_FALSE(stray->onMesh());
    EXPECT_FALSE(stray->setDestination(Vec3(0)));
  }
  tl::log::stopCapture();
  EXPECT_TRUE(tl::log::capturedContains("NavAgent on Stray is not on the navigation mesh", tl::LogLevel::Warning));
}

}  // namespace

namespace {

// Static colliders marked in scene data shape the mesh: a walkable floor and a wall marked as an
// obstacle make the agent walk around; a moving body marked the same way is ignored.
TEST(NavAgent, StaticCollidersMarkedForNavigationShapeTheMesh) {
  for (bool wallIsStatic : {true, false}) {
    SCOPED_TRACE(wallIsStatic ? "static wall" : "wall with a body");
    Engine engine;
    NavAgent* agent = nullptr;
    loadAndStep(engine, [&](Scene& s) {
      auto& floor = s.createObject("Floor");
      // The floor is 1 thick, so lowering it by half puts its top at y = 0, where the agent
      // starts.
      floor.setPosition({0, -0.5f, 0});
      auto& fc = floor.addComponent<tl::Collider>();
      fc.size = {40, 1, 40};
      fc.navigation = tl::NavArea::Walkable;
      auto& wall = s.createObject("Wall");
      auto& wc = wall.addComponent<tl::Collider>();
      wc.size = {10, 3, 1};
      wc.navigation = tl::NavArea::Obstacle;
      // Having a body is what makes the wall count as moving. Kinematic keeps it from falling, so
      // the two runs differ only in whether the wall shapes the mesh.
      if (!wallIsStatic) wall.addComponent<tl::Body>().isKinematic = true;
      agent = &addAgent(s, "Walker", {0, 0, -10});
    });
    Vec3 target{0, 0, 10};
    tl::NavPath path;
    agent->calculatePath(target, path);
    ASSERT_EQ(path.status, NavPathStatus::complete);
    EXPECT_EQ(path.corners.size() > 2, wallIsStatic) << "corners round the wall only when it shapes the mesh";
  }
}

}  // namespace
