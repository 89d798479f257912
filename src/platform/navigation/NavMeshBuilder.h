#pragma once
// Builds a tiled navigation mesh and its tile cache from scene geometry. The tile cache keeps
// each tile's walkable layers so obstacles can be added and removed at run time; only the tiles
// an obstacle touches are rebuilt.
#include <memory>
#include <string>

#include "platform/navigation/NavGeometry.h"

class dtNavMesh;
class dtTileCache;

namespace tl {

struct NavBuildSettings {
  float cellSize = 0.25f;
  float cellHeight = 0.2f;
  // The body every agent is assumed to have when the walkable area is carved.
  float agentHeight = 2.0f;
  float agentRadius = 0.4f;
  float agentMaxClimb = 0.45f;
  float agentMaxSlope = 45.0f;
  int tileSize = 48;  // cells along a tile side
  float maxSimplificationError = 1.3f;
  int maxObstacles = 512;
  int maxLayersPerTile = 8;
};

// A built mesh with everything the tile cache needs to rebuild tiles later.
class NavMeshData {
 public:
  NavMeshData();
  ~NavMeshData();
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  dtNavMesh* mesh() const { return mesh_; }
  dtTileCache* tileCache() const { return tileCache_; }
  int tilesX() const { return tilesX_; }
  int tilesZ() const { return tilesZ_; }
  // Rebuilds the tiles whose obstacles changed; false if some are still waiting.
  bool updateObstacles();

 private:
  friend std::unique_ptr<NavMeshData> buildNavMesh(const NavGeometry&, const NavBuildSettings&, std::string*);
  struct Support;
  std::unique_ptr<Support> support_;
  dtNavMesh* mesh_ = nullptr;
  dtTileCache* tileCache_ = nullptr;
  int tilesX_ = 0, tilesZ_ = 0;
};

// Null when the geometry holds nothing walkable or a step fails; `error` then says why.
std::unique_ptr<NavMeshData> buildNavMesh(const NavGeometry& geometry, const NavBuildSettings& settings,
                                          std::string* error = nullptr);

}  // namespace tl
