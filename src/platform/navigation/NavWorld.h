#pragma once
// The navigation world of the active scene: its mesh (built when the scene loads from the
// geometry sources and the scene's NavSurface objects), the tile cache that obstacles carve, and
// the crowd that walks the agents. Agents move after the frame's per-frame hooks, by scaled time.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavPath.h"
#include "platform/scene/Engine.h"

class dtCrowd;
class dtNavMeshQuery;

namespace tl {

class NavAgent;
class NavObstacle;

struct NavWorldSettings {
  NavBuildSettings build;
  int maxAgents = 1024;
  // Radii above this are clamped (agents find neighbours within a multiple of it).
  float maxAgentRadius = 2.0f;
  // A frame longer than this moves the agents as if it lasted this long.
  float maxAgentStep = 0.1f;
  // How agents in the open (no wall within `wallDistance` or four radii, and chasing a moving
  // destination or farther than `arrivingDistance` or four radii from it) look for a way around
  // each other: velocities sampled in `divisions`
  // directions on `rings` rings, refined `refinements` times, which costs about (divisions x
  // rings + 1) x refinements samples per agent and neighbour a step. Arriving agents and agents
  // among walls sample 7 x 2 directions 5 times, so that they settle and find gaps.
  struct OpenAvoidance {
    int divisions = 5, rings = 2, refinements = 1;
    float arrivingDistance = 3.0f;
    float wallDistance = 1.5f;
    // A destination unchanged for this many crowd updates is one the agent settles at.
    int settledFrames = 30;
  } openAvoidance;
};

class NavWorld final : public EngineModule {
 public:
  // Adds what it finds in the scene to the geometry of the mesh.
  using GeometrySource = std::function<void(Scene&, NavGeometry&)>;

  explicit NavWorld(Engine& engine);
  ~NavWorld() override;

  // Settings apply to the next mesh built.
  NavWorldSettings& settings() { return settings_; }
  int addGeometrySource(GeometrySource source);
  void removeGeometrySource(int id);
  // Builds the mesh of `scene` again (agents and obstacles of the scene rejoin it).
  void rebuild(Scene& scene);

  bool hasMesh() const { return data_ != nullptr; }
  const NavMeshData* meshData() const { return data_.get(); }
  // The nearest point on the mesh within `halfExtents` of `point`.
  bool nearestPoint(const Vec3& point, const Vec3& halfExtents, Vec3& onMesh) const;
  // A path from `from` to `to`; false (and an invalid path) when either end is off the mesh.
  bool findPath(const Vec3& from, const Vec3& to, NavPath& path) const;

  void sceneLoaded(Scene& scene) override;
  void sceneUnloading(Scene& scene) override;
  ModuleOrder order() const override { return ModuleOrder::Agents; }
  void lateFrame(float dt) override;

 private:
  friend class NavAgent;
  friend class NavObstacle;

  void build(Scene& scene);
  // Static colliders marked walkable or as obstacles.
  void addStaticColliders(Scene& scene, NavGeometry& geometry);
  void clear();
  void join(NavAgent& agent);
  void leave(NavAgent& agent);
  bool addToCrowd(NavAgent& agent);
  void removeFromCrowd(NavAgent& agent);
  // Snaps a point to the mesh, looking further out when nothing is close.
  bool snap(const Vec3& point, float radius, Vec3& onMesh, unsigned int& ref) const;
  // `ref` is the polygon under the destination when the caller just found it.
  void requestTarget(NavAgent& agent, unsigned int ref = 0);
  bool followTarget(NavAgent& agent);
  void applyParameters(NavAgent& agent);
  unsigned char avoidanceFor(const NavAgent& agent) const;
  void followExternalMove(NavAgent& agent);
  void writeBack(NavAgent& agent, float dt);
  void place(NavObstacle& obstacle);
  void removeObstacle(NavObstacle& obstacle);
  void updateObstacles();

  Engine& engine_;
  NavWorldSettings settings_;
  std::vector<std::pair<int, GeometrySource>> sources_;
  int nextSourceId_ = 1;
  std::unique_ptr<NavMeshData> data_;
  dtNavMeshQuery* query_ = nullptr;
  dtCrowd* crowd_ = nullptr;
  std::vector<NavAgent*> agents_;
  std::vector<NavObstacle*> obstacles_;
  uint64_t frames_ = 0;  // crowd updates so far
};

}  // namespace tl
