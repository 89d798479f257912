/*
 * Walks agents over a navigation mesh with a Detour crowd. A build collects geometry from sources,
 * surfaces and motionless colliders, makes the mesh, query and crowd, then places obstacles and
 * adds agents. After that, lateFrame carves obstacle changes, takes in outside moves and new agent
 * settings, steps the crowd and writes the results to the objects. The query and crowd point into
 * the mesh, so the three are replaced together. Agents and obstacles stay listed across a rebuild;
 * crowdIndex_ and pending_ record which of them still have to enter.
 */
#include "platform/navigation/NavWorld.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/DetourTileCache.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavObstacle.h"
#include "platform/navigation/NavSurface.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"

namespace tl {

namespace {

// Search nodes for one path. When they run out, Detour returns the partial path it has so far.
constexpr int kQueryNodes = 4096;
constexpr int kMaxPathPolys = 1024;
constexpr float kMovedEpsilon = 1e-4f;
// A destination moved by at most this much keeps the agent's path and drags its end.
constexpr float kFollowDistance = 1.0f;
// The crowd's avoidance settings: Detour's own (careful), and the quicker one for the open.
constexpr unsigned char kCarefulAvoidance = 0, kOpenAvoidance = 1;

// Ignores height, so an agent above or below its destination can still be near it: (0, 5, 0) and
// (3, 0, 4) are 5 apart.
float flatDistance(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

Vec3 toVec(const float* v) { return Vec3(v[0], v[1], v[2]); }

}  // namespace

NavWorld::NavWorld(Engine& engine) : engine_(engine) {}

NavWorld::~NavWorld() { clear(); }

// The id stored with the source is the one returned, since the counter goes up only after the
// return value is taken. A new source counts from the next build.
int NavWorld::addGeometrySource(GeometrySource source) {
  sources_.emplace_back(nextSourceId_, std::move(source));
  return nextSourceId_++;
}

void NavWorld::removeGeometrySource(int id) {
  std::erase_if(sources_, [id](const auto& s) { return s.first == id; });
}

void NavWorld::sceneLoaded(Scene& scene) { build(scene); }

// Back pointers are cleared before the lists are, so an obstacle disabled later finds no world and
// returns early. Agents need no removal one by one because their crowd is freed whole.
void NavWorld::sceneUnloading(Scene&) {
  for (NavAgent* a : agents_) a->crowdIndex_ = -1, a->world_ = nullptr;
  for (NavObstacle* o : obstacles_) o->placed_ = o->pending_ = false, o->world_ = nullptr;
  agents_.clear();
  obstacles_.clear();
  clear();
}

// The crowd and query go first because they use the mesh that data_ owns. The pointers are nulled
// because other methods test them to learn whether a mesh exists, and because clear can run again.
void NavWorld::clear() {
  dtFreeCrowd(crowd_);
  crowd_ = nullptr;
  dtFreeNavMeshQuery(query_);
  query_ = nullptr;
  data_.reset();
}

void NavWorld::rebuild(Scene& scene) { build(scene); }

void NavWorld::addStaticColliders(Scene& scene, NavGeometry& geometry) {
  for (Collider* c : scene.findObjectsOfType<Collider>()) {
    if (!c->enabled() || c->isTrigger || c->navigation == NavArea::None) continue;
    if (c->getComponent<Body>()) continue;  // only what never moves shapes the mesh
    const GameObject& o = c->gameObject();
    Vec3 scale = o.lossyScale();
    Quat rotation = o.rotation();
    Vec3 center = o.transformPoint(c->center);
    if (c->shape == ColliderShape::Box) {
      Vec3 half = glm::abs(c->size * scale) * 0.5f;
      if (c->navigation == NavArea::Walkable) {
        geometry.addBox(center, half, rotation);
      } else {
        // An obstacle box can only turn about the vertical axis, so the rotation is reduced to the
        // heading of its forward vector. A forward of (1, 0, 0) gives atan2(1, 0), or 90 degrees.
        Vec3 fwd = rotation * math::kForward;
        geometry.addObstacleBox({center, half, glm::degrees(std::atan2(fwd.x, fwd.z))});
      }
    } else if (c->shape == ColliderShape::Mesh && c->navigation == NavArea::Walkable) {
      const auto& v = c->meshVertices;
      const auto& idx = c->meshIndices;
      // Leftover indices that make no whole triangle are ignored: seven indices give two
      // triangles.
      for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        // One index out of range ends this mesh; triangles added before it stay.
        if (idx[i] >= v.size() || idx[i + 1] >= v.size() || idx[i + 2] >= v.size()) break;
        geometry.addTriangle(o.transformPoint(v[idx[i]]), o.transformPoint(v[idx[i + 1]]), o.transformPoint(v[idx[i + 2]]));
      }
    } else {
      // Spheres and capsules are bodies, props and fighters: they never shape the mesh.
      log::warning("Collider on " + o.path() + " is marked for the navigation mesh but only boxes and meshes count");
    }
  }
}

void NavWorld::build(Scene& scene) {
  // The indices belong to the crowd that clear is about to free. At -1 each agent counts as new to
  // addToCrowd.
  for (NavAgent* a : agents_) a->crowdIndex_ = -1;
  // Pending obstacles outlast a build that ends early and are placed by the next one that
  // succeeds.
  for (NavObstacle* o : obstacles_) o->placed_ = false, o->pending_ = true;
  clear();

  NavGeometry geometry;
  for (auto& entry : sources_) {
    auto& source = entry.second;
    Engine::guarded(nullptr, "navigation geometry source", [&] { source(scene, geometry); });
  }
  for (NavSurface* surface : scene.findObjectsOfType<NavSurface>())
    if (surface->enabled()) surface->addTo(geometry);
  addStaticColliders(scene, geometry);
  // A scene without geometry is no error: path queries return false and lateFrame does nothing.
  if (geometry.empty()) return;

  std::string error;
  data_ = buildNavMesh(geometry, settings_.build, &error);
  if (!data_) {
    log::error("The navigation mesh of scene \"" + scene.name() + "\" was not built: " + error);
    return;
  }
  query_ = dtAllocNavMeshQuery();
  crowd_ = dtAllocCrowd();
  // Any failure here drops everything, so after a build the query, crowd and mesh either all exist
  // or none do. That is why methods that test only query_ may also use crowd_.
  if (!query_ || dtStatusFailed(query_->init(data_->mesh(), kQueryNodes)) || !crowd_ ||
      !crowd_->init(settings_.maxAgents, settings_.maxAgentRadius, data_->mesh())) {
    log::error("The navigation crowd of scene \"" + scene.name() + "\" could not be set up");
    clear();
    return;
  }
  // Agents in the open use the quicker of the two ways around each other (see `openAvoidance`).
  dtObstacleAvoidanceParams open = *crowd_->getObstacleAvoidanceParams(kCarefulAvoidance);
  // Clamping comes before the narrowing cast: a setting of 300 would otherwise wrap to 44 in an
  // unsigned char.
  open.adaptiveDivs = static_cast<unsigned char>(std::clamp(settings_.openAvoidance.divisions, 1, DT_MAX_PATTERN_DIVS));
  open.adaptiveRings = static_cast<unsigned char>(std::clamp(settings_.openAvoidance.rings, 1, DT_MAX_PATTERN_RINGS));
  open.adaptiveDepth = static_cast<unsigned char>(std::clamp(settings_.openAvoidance.refinements, 1, 8));
  crowd_->setObstacleAvoidanceParams(kOpenAvoidance, &open);
  // Obstacles are queued and tiles rebuilt before agents join, so agents snap to ground that is
  // already carved. Tiles still waiting are continued in lateFrame.
  for (NavObstacle* o : obstacles_) place(*o);
  data_->updateObstacles();
  for (NavAgent* a : agents_) addToCrowd(*a);
}

bool NavWorld::nearestPoint(const Vec3& point, const Vec3& halfExtents, Vec3& onMesh) const {
  if (!query_) return false;
  dtPolyRef ref = 0;
  float nearest[3];
  // Detour can succeed without finding a polygon, so the reference is checked too. On failure
  // onMesh is left as it was.
  if (dtStatusFailed(query_->findNearestPoly(&point.x, &halfExtents.x, crowd_->getFilter(0), &ref, nearest)) || !ref)
    return false;
  onMesh = toVec(nearest);
  return true;
}

bool NavWorld::snap(const Vec3& point, float reach, Vec3& onMesh, unsigned int& ref) const {
  // The extent grows fourfold, so a reach of 20 tries 1, 4 and 16, and a reach below 1 tries
  // nothing. The vertical extent is at least 2, which lets the first narrow pass still bridge a
  // height difference.
  if (!query_) return false;
  // Close first, then ever further out, so a far target still lands on the nearest ground.
  for (float extent = 1.0f; extent <= reach; extent *= 4.0f) {
    const float half[3] = {extent, std::max(2.0f, extent), extent};
    float nearest[3];
    dtPolyRef found = 0;
    if (dtStatusSucceed(query_->findNearestPoly(&point.x, half, crowd_->getFilter(0), &found, nearest)) && found) {
      onMesh = toVec(nearest);
      ref = found;
      return true;
    }
  }
  return false;
}

// The path is cleared first, so a false return leaves it invalid and without corners. Both ends
// must lie near the mesh; a target that cannot be reached still returns true, with a partial path.
bool NavWorld::findPath(const Vec3& from, const Vec3& to, NavPath& path) const {
  path.clear();
  if (!query_) return false;
  const float half[3] = {2.0f, 4.0f, 2.0f};
  const dtQueryFilter* filter = crowd_->getFilter(0);
  dtPolyRef startRef = 0, endRef = 0;
  float start[3], end[3];
  if (dtStatusFailed(query_->findNearestPoly(&from.x, half, filter, &startRef, start)) || !startRef) return false;
  if (dtStatusFailed(query_->findNearestPoly(&to.x, half, filter, &endRef, end)) || !endRef) return false;

  std::vector<dtPolyRef> polys(kMaxPathPolys);
  int count = 0;
  dtStatus status = query_->findPath(startRef, endRef, start, end, filter, polys.data(), &count, kMaxPathPolys);
  if (dtStatusFailed(status) || count == 0) return false;
  // Checking the last polygon as well as the flag also catches a path cut short by the polygon
  // limit.
  bool complete = polys[static_cast<size_t>(count - 1)] == endRef && !(status & DT_PARTIAL_RESULT);
  // The end is pulled onto the last polygon reached, so the corners stop there instead of heading
  // for a target outside the corridor.
  if (!complete) query_->closestPointOnPoly(polys[static_cast<size_t>(count - 1)], end, end, nullptr);

  constexpr int kMaxCorners = 256;
  float corners[kMaxCorners * 3];
  int ncorners = 0;
  query_->findStraightPath(start, end, polys.data(), count, corners, nullptr, nullptr, &ncorners, kMaxCorners);
  for (int i = 0; i < ncorners; ++i) path.corners.push_back(toVec(&corners[i * 3]));
  path.status = complete ? NavPathStatus::complete : NavPathStatus::partial;
  return true;
}

// Joining twice keeps one entry. An agent that cannot enter the crowd yet stays listed, and
// lateFrame tries it again.
void NavWorld::join(NavAgent& agent) {
  if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
  agent.world_ = this;
  addToCrowd(agent);
}

void NavWorld::leave(NavAgent& agent) {
  removeFromCrowd(agent);
  std::erase(agents_, &agent);
  agent.world_ = nullptr;
}

static dtCrowdAgentParams crowdParams(const NavAgent& agent, float maxRadius) {
  dtCrowdAgentParams p{};
  // The crowd was set up for agents no larger than maxRadius, so a bigger radius is cut to it.
  p.radius = std::clamp(agent.radius, 0.0f, maxRadius);
  p.height = std::max(agent.height, 0.01f);
  p.maxAcceleration = std::max(agent.acceleration, 0.0f);
  p.maxSpeed = std::max(agent.speed, 0.0f);
  // Ranges grow with the body but have a floor: radius 0.4 gives 4.8 and 12, while radius 0.1
  // counts as 0.25 and gives 3 and 7.5.
  const float reach = std::max(p.radius, 0.25f);
  p.collisionQueryRange = reach * 12.0f;
  p.pathOptimizationRange = reach * 30.0f;
  p.separationWeight = 2.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  // Starts with the careful avoidance; applyParameters overrides it once the agent is in the
  // crowd.
  p.obstacleAvoidanceType = 0;
  p.queryFilterType = 0;
  p.userData = const_cast<NavAgent*>(&agent);
  return p;
}

bool NavWorld::addToCrowd(NavAgent& agent) {
  if (agent.crowdIndex_ >= 0) return true;
  if (!crowd_) return false;
  // The crowd tracks the feet, so baseOffset is taken off here and added again in writeBack.
  Vec3 feet = agent.transform().position() - Vec3(0, agent.baseOffset, 0);
  Vec3 onMesh;
  dtPolyRef ref = 0;
  if (!snap(feet, 4.0f, onMesh, ref)) {
    // Entry is retried every frame, so one flag limits both failures to a single message until the
    // agent gets in.
    if (!agent.warnedOffMesh_)
      log::warning("NavAgent on " + agent.gameObject().path() + " is not on the navigation mesh");
    agent.warnedOffMesh_ = true;
    return false;
  }
  dtCrowdAgentParams params = crowdParams(agent, settings_.maxAgentRadius);
  int index = crowd_->addAgent(&onMesh.x, &params);
  if (index < 0) {
    if (!agent.warnedOffMesh_)
      log::error("NavAgent on " + agent.gameObject().path() + " finds the crowd full (" +
                 std::to_string(settings_.maxAgents) + " agents)");
    agent.warnedOffMesh_ = true;
    return false;
  }
  agent.crowdIndex_ = index;
  agent.warnedOffMesh_ = false;
  // The object has not moved to the snapped point yet. Recording its present position keeps
  // followExternalMove from taking the entry for an outside move.
  agent.lastWritten_ = agent.transform().position();
  agent.appliedSpeed_ = agent.speed, agent.appliedAcceleration_ = agent.acceleration;
  agent.appliedRadius_ = agent.radius, agent.appliedHeight_ = agent.height;
  // An agent still on its way resumes after a rebuild or a return to the mesh; one that has
  // arrived stays put.
  if (agent.hasDestination_ && !agent.arrived_) requestTarget(agent);
  return true;
}

void NavWorld::removeFromCrowd(NavAgent& agent) {
  if (agent.crowdIndex_ >= 0 && crowd_) crowd_->removeAgent(agent.crowdIndex_);
  agent.crowdIndex_ = -1;
}

// A zero ref means the polygon under the destination is looked up here. If none is near, the crowd
// target is dropped but the destination is kept.
void NavWorld::requestTarget(NavAgent& agent, unsigned int ref) {
  if (agent.crowdIndex_ < 0) return;
  Vec3 onMesh;
  // The stored destination is on the mesh, but obstacles may have rebuilt its tile since.
  if (!ref && !snap(agent.destination_, 4.0f, onMesh, ref)) {
    crowd_->resetMoveTarget(agent.crowdIndex_);
    return;
  }
  if (!followTarget(agent)) crowd_->requestMoveTarget(agent.crowdIndex_, ref, &agent.destination_.x);
  agent.arrived_ = false;
}

// A destination that moved a little (an agent chasing another) drags the end of the agent's
// path along with it instead of planning the whole path again.
bool NavWorld::followTarget(NavAgent& agent) {
  dtCrowdAgent* ag = crowd_->getEditableAgent(agent.crowdIndex_);
  if (!ag || ag->targetState != DT_CROWDAGENT_TARGET_VALID || ag->partial || ag->corridor.getPathCount() == 0)
    return false;
  const float* target = ag->corridor.getTarget();
  // A corridor that ends elsewhere than the requested target cannot simply be dragged. This also
  // turns down agents whose corridor followExternalMove has just reset, so they get a whole new
  // path.
  if (dtVdistSqr(target, ag->targetPos) > 1e-6f) return false;
  if (dtVdistSqr(target, &agent.destination_.x) > kFollowDistance * kFollowDistance) return false;
  if (!ag->corridor.moveTargetPosition(&agent.destination_.x, query_, crowd_->getFilter(ag->params.queryFilterType)))
    return false;
  // Walls in the way leave the end short of the destination: then the path is planned anew.
  if (dtVdist2DSqr(ag->corridor.getTarget(), &agent.destination_.x) > 1e-4f) return false;
  // The crowd's own record of the target must match the corridor's new end, or the check above
  // would fail on the next small move.
  dtVcopy(ag->targetPos, ag->corridor.getTarget());
  ag->targetRef = ag->corridor.getLastPoly();
  return true;
}

// An agent in the open, chasing something or still far from where it goes, steers around the
// others the quick way; settling at a fixed destination, or among walls and obstacles, it takes
// the careful way.
unsigned char NavWorld::avoidanceFor(const NavAgent& agent) const {
  const dtCrowdAgent* ag = crowd_->getAgent(agent.crowdIndex_);
  if (!agent.hasDestination_ || agent.arrived_) return kCarefulAvoidance;
  const auto& open = settings_.openAvoidance;
  // Wide agents look further for walls: radius 0.5 makes the reach at least 2.
  const float wallReach = std::max(open.wallDistance, 4.0f * agent.radius);
  for (int i = 0; i < ag->boundary.getSegmentCount(); ++i) {
    const float* wall = ag->boundary.getSegment(i);
    float along = 0;
    if (dtDistancePtSegSqr2D(ag->npos, wall, wall + 3, along) < wallReach * wallReach) return kCarefulAvoidance;
  }
  // A destination set within the last settledFrames frames counts as being chased. The max keeps a
  // negative setting from becoming a huge unsigned number, which would make every destination look
  // fresh.
  if (frames_ - agent.destinationFrame_ <= static_cast<uint64_t>(std::max(open.settledFrames, 0))) return kOpenAvoidance;
  const float near = std::max(open.arrivingDistance, 4.0f * agent.radius);
  return flatDistance(toVec(ag->npos), agent.destination_) > near ? kOpenAvoidance : kCarefulAvoidance;
}

void NavWorld::applyParameters(NavAgent& agent) {
  const unsigned char avoidance = avoidanceFor(agent);
  // The raw agent values are compared, not the clamped ones, so a radius above the maximum does
  // not look changed every frame.
  if (agent.appliedSpeed_ == agent.speed && agent.appliedAcceleration_ == agent.acceleration &&
      agent.appliedRadius_ == agent.radius && agent.appliedHeight_ == agent.height &&
      crowd_->getAgent(agent.crowdIndex_)->params.obstacleAvoidanceType == avoidance)
    return;
  dtCrowdAgentParams params = crowdParams(agent, settings_.maxAgentRadius);
  // updateAgentParameters replaces the whole set, so the chosen avoidance has to be put over the
  // default from crowdParams.
  params.obstacleAvoidanceType = avoidance;
  crowd_->updateAgentParameters(agent.crowdIndex_, &params);
  agent.appliedSpeed_ = agent.speed, agent.appliedAcceleration_ = agent.acceleration;
  agent.appliedRadius_ = agent.radius, agent.appliedHeight_ = agent.height;
}

void NavWorld::followExternalMove(NavAgent& agent) {
  Vec3 now = agent.transform().position();
  // lastWritten_ is where writeBack left the object, so any larger difference came from elsewhere.
  if (glm::length(now - agent.lastWritten_) < kMovedEpsilon) return;
  // Something else moved the object (a tween, a teleport): carry on from where it is now.
  Vec3 onMesh;
  dtPolyRef ref = 0;
  if (!snap(now - Vec3(0, agent.baseOffset, 0), 4.0f, onMesh, ref)) {
    // Too far from the mesh to carry on, the agent leaves the crowd but stays listed, and
    // lateFrame tries to add it again from the next frame.
    removeFromCrowd(agent);
    return;
  }
  // The agent is moved within its crowd slot. Its path, nearby walls, neighbours and corners were
  // worked out for the old place, so all are reset before it steers again.
  dtCrowdAgent* ag = crowd_->getEditableAgent(agent.crowdIndex_);
  dtVcopy(ag->npos, &onMesh.x);
  ag->corridor.reset(ref, &onMesh.x);
  ag->boundary.reset();
  ag->partial = false;
  ag->topologyOptTime = 0;
  ag->targetReplanTime = 0;
  ag->nneis = 0;
  ag->ncorners = 0;
  ag->state = DT_CROWDAGENT_STATE_WALKING;
  agent.lastWritten_ = now;
  // Knocked away from where it stopped, it walks back.
  if (agent.hasDestination_) requestTarget(agent);
}

void NavWorld::writeBack(NavAgent& agent, float dt) {
  const dtCrowdAgent* ag = crowd_->getAgent(agent.crowdIndex_);
  GameObject& object = agent.transform();
  Vec3 position = toVec(ag->npos) + Vec3(0, agent.baseOffset, 0);
  if (glm::length(position - object.position()) > 1e-6f) object.setPosition(position);
  // Read back from the object rather than copied from position, so rounding in its transform is
  // not mistaken for an outside move.
  agent.lastWritten_ = object.position();

  Vec3 flatVelocity(ag->vel[0], 0, ag->vel[2]);
  // Below this speed the direction of travel is mostly noise, and turning to it would make the
  // agent twitch.
  if (agent.updateRotation && glm::length(flatVelocity) > 0.1f) {
    Quat target = math::lookRotation(flatVelocity);
    float angle = math::angleBetween(object.rotation(), target);
    float maxTurn = agent.angularSpeed * dt;
    // Turns by a share of the remaining angle: with 24 left and a limit of 2.4, slerp goes a tenth
    // of the way. An angle of zero takes the first branch and avoids the division.
    object.setRotation(angle <= maxTurn ? target : math::slerp(object.rotation(), target, maxTurn / angle));
  }

  // arrived_ makes this happen once per request; requestTarget clears it. With a stoppingDistance
  // of zero it is never set here.
  if (agent.hasDestination_ && !agent.arrived_ && agent.stoppingDistance > 0 &&
      flatDistance(toVec(ag->npos), agent.destination_) <= agent.stoppingDistance) {
    crowd_->resetMoveTarget(agent.crowdIndex_);
    agent.arrived_ = true;
  }
}

// Before there is a mesh the obstacle only waits as pending.
void NavWorld::place(NavObstacle& obstacle) {
  if (!data_) {
    obstacle.pending_ = true;
    return;
  }
  dtTileCache* cache = data_->tileCache();
  const GameObject& o = obstacle.gameObject();
  Vec3 scale = glm::abs(o.lossyScale());
  Vec3 worldCenter = o.transformPoint(obstacle.center);
  // Agents are steered by their centres, so the hole is widened by their radius to keep bodies out
  // of the obstacle.
  const float margin = settings_.build.agentRadius;
  dtObstacleRef ref = 0;
  auto add = [&]() -> dtStatus {
    if (obstacle.shape == NavObstacleShape::cylinder) {
      float height = obstacle.height * scale.y;
      // The cache takes a cylinder by the middle of its base but a box by its centre: a centre at
      // height 1 and a height of 2 put the base at 0.
      Vec3 base = worldCenter - Vec3(0, height * 0.5f, 0);
      return cache->addObstacle(&base.x, obstacle.radius * std::max(scale.x, scale.z) + margin, height, &ref);
    }
    // Only the sides get the margin: size 1 at scale 2 with margin 0.4 gives half extents of 1.4,
    // 1 and 1.4.
    Vec3 half = obstacle.size * scale * 0.5f + Vec3(margin, 0, margin);
    return cache->addBoxObstacle(&worldCenter.x, &half.x, glm::radians(o.euler().y), &ref);
  };
  dtStatus status = add();
  if (dtStatusFailed(status) && dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {
    // The request queue is full: let the cache take in what is queued, then try again.
    cache->update(0, data_->mesh());
    status = add();
  }
  // Cleared even when the cache refuses, so a failed obstacle is not retried and logged every
  // frame.
  obstacle.pending_ = false;
  obstacle.placedPosition_ = o.position();
  obstacle.placedRotation_ = o.rotation();
  // Keeps the signed scale, as updateObstacles compares it with lossyScale; absolute values would
  // make a mirrored object look moved every frame.
  obstacle.placedScale_ = o.lossyScale();
  if (dtStatusFailed(status)) {
    log::error("NavObstacle on " + o.path() + " was not carved: the mesh holds at most " +
               std::to_string(settings_.build.maxObstacles) + " obstacles");
    obstacle.placed_ = false;
    return;
  }
  obstacle.ref_ = ref;
  obstacle.placed_ = true;
}

void NavWorld::removeObstacle(NavObstacle& obstacle) {
  obstacle.pending_ = false;
  // An obstacle that was never carved, or whose mesh is gone, only has its flags cleared.
  if (!obstacle.placed_ || !data_) {
    obstacle.placed_ = false;
    return;
  }
  dtTileCache* cache = data_->tileCache();
  dtStatus status = cache->removeObstacle(obstacle.ref_);
  if (dtStatusFailed(status) && dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {
    cache->update(0, data_->mesh());
    cache->removeObstacle(obstacle.ref_);
  }
  obstacle.placed_ = false;
  obstacle.ref_ = 0;
}

void NavWorld::updateObstacles() {
  for (NavObstacle* o : obstacles_) {
    const GameObject& g = o->gameObject();
    bool moved = o->placed_ && (glm::length(g.position() - o->placedPosition_) > kMovedEpsilon ||
                                math::angleBetween(g.rotation(), o->placedRotation_) > 0.01f ||
                                glm::length(g.lossyScale() - o->placedScale_) > kMovedEpsilon);
    // The cache cannot shift an obstacle, so a moved one is removed and added again at its new
    // place.
    if (moved) removeObstacle(*o);
    if (moved || o->pending_) place(*o);
  }
  // Runs even when nothing moved, to go on with tiles left waiting by earlier frames.
  data_->updateObstacles();
}

void NavWorld::lateFrame(float dt) {
  if (!crowd_) return;
  ++frames_;
  updateObstacles();
  // Works on a copy, because a join or leave during the loops would change agents_.
  std::vector<NavAgent*> agents = agents_;
  for (NavAgent* a : agents) {
    if (a->crowdIndex_ < 0) {
      // A new agent skips the checks below, since addToCrowd has just taken its position and
      // settings, but it is still stepped and written back this frame.
      addToCrowd(*a);
      continue;
    }
    followExternalMove(*a);
    // Tested again because followExternalMove may have taken the agent out.
    if (a->crowdIndex_ >= 0) applyParameters(*a);
  }
  // A long frame is cut short so agents do not leap. With no time passing, obstacles and outside
  // moves have still been handled above.
  const float step = std::min(dt, settings_.maxAgentStep);
  if (step <= 0) return;
  crowd_->update(step, nullptr);
  for (NavAgent* a : agents)
    if (a->crowdIndex_ >= 0) writeBack(*a, step);
}

}  // namespace tl
