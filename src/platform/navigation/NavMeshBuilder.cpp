/*
 * Builds a tiled navigation mesh from triangles with Recast and Detour. The ground is cut into
 * square tiles; the triangles near a tile are rasterised, filtered, shrunk by the agent's radius,
 * cut by the obstacle boxes and split into layers. The layers go into a tile cache, and a last
 * pass turns them into mesh tiles. The cache stays with the mesh in NavMeshData, so
 * updateObstacles can later rebuild the affected tiles from the stored layers.
 */
#include "platform/navigation/NavMeshBuilder.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourTileCache.h>
#include <recastnavigation/DetourTileCacheBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tl {

namespace {

constexpr int kMaxVertsPerPoly = 6;
constexpr unsigned short kWalkableFlag = 1;

// Tiles are kept as they are: the package ships no compressor, and the tiles are small.
struct PassThroughCompressor final : dtTileCacheCompressor {
  int maxCompressedSize(const int bufferSize) override { return bufferSize; }
  dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                    const int maxCompressedSize, int* compressedSize) override {
    // Output is exactly as long as the input, so an equal buffer is enough and a shorter one is
    // refused before anything is copied.
    if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
    *compressedSize = bufferSize;
    return DT_SUCCESS;
  }
  dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                      const int maxBufferSize, int* bufferSize) override {
    if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(buffer, compressed, static_cast<size_t>(compressedSize));
    *bufferSize = compressedSize;
    return DT_SUCCESS;
  }
};

// Every polygon the tile cache builds is walkable ground.
struct WalkableFlags final : dtTileCacheMeshProcess {
  void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override {
    (void)polyAreas;
    // Detour's query filter accepts a polygon only when its flags share a bit with the include
    // mask, so one left at 0 could not be walked on.
    for (int i = 0; i < params->polyCount; ++i) polyFlags[i] = kWalkableFlag;
  }
};

// Smallest power of two not below v: 100 gives 128, and 0 or 1 gives 1.
int nextPow2(int v) {
  int p = 1;
  while (p < v) p <<= 1;
  return p;
}

// Logarithm rounded down: 128 gives 7 and 100 gives 6. v must be at least 1 to have one; smaller
// values give 0.
int ilog2(int v) {
  int r = 0;
  while ((1 << (r + 1)) <= v) ++r;
  return r;
}

// Working data of one tile. The destructor frees it on every way out of the loop body, including
// the early failures.
struct HeightfieldParts {
  rcHeightfield* solid = rcAllocHeightfield();
  rcCompactHeightfield* compact = rcAllocCompactHeightfield();
  rcHeightfieldLayerSet* layers = rcAllocHeightfieldLayerSet();
  ~HeightfieldParts() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(compact);
    rcFreeHeightfieldLayerSet(layers);
  }
};

void markObstacleBox(rcContext& ctx, const NavObstacleBox& box, float agentRadius, float below,
                     rcCompactHeightfield& chf) {
  float yaw = glm::radians(box.yawDegrees);
  float c = std::cos(yaw), s = std::sin(yaw);
  // The area has already been eroded when boxes are marked, so the agent's radius is added here.
  // Half extents of 1 by 2 with a radius of 0.5 block 1.5 by 2.5.
  float hx = box.halfExtents.x + agentRadius, hz = box.halfExtents.z + agentRadius;
  float verts[12];
  const float corners[4][2] = {{-hx, -hz}, {hx, -hz}, {hx, hz}, {-hx, hz}};
  for (int i = 0; i < 4; ++i) {
    // Positive yaw turns +Z toward +X.
    float lx = corners[i][0], lz = corners[i][1];
    verts[i * 3 + 0] = box.center.x + lx * c + lz * s;
    verts[i * 3 + 1] = box.center.y;
    verts[i * 3 + 2] = box.center.z - lx * s + lz * c;
  }
  // The blocked height range starts `below` under the box, so ground slightly lower than its base
  // is cut as well. RC_NULL_AREA makes the spans unwalkable.
  rcMarkConvexPolyArea(&ctx, verts, 4, box.center.y - box.halfExtents.y - below,
                       box.center.y + box.halfExtents.y, RC_NULL_AREA, chf);
}

}  // namespace

// The tile cache keeps pointers to these three objects, so they must live as long as it does.
struct NavMeshData::Support {
  dtTileCacheAlloc allocator;
  PassThroughCompressor compressor;
  WalkableFlags meshProcess;
};

NavMeshData::NavMeshData() : support_(std::make_unique<Support>()) {}

// This body runs before the members are destroyed, so support_ still exists while the cache is
// being freed.
NavMeshData::~NavMeshData() {
  dtFreeTileCache(tileCache_);
  dtFreeNavMesh(mesh_);
}

bool NavMeshData::updateObstacles() {
  bool upToDate = false;
  // Each call rebuilds at most one tile; an obstacle touches a handful.
  for (int i = 0; i < 4096 && !upToDate; ++i)
    if (dtStatusFailed(tileCache_->update(0, mesh_, &upToDate))) break;
  // False means that work is still waiting; another call goes on from there.
  return upToDate;
}

// Returns null on failure and puts the reason in `error`, which may be null itself. Whatever was
// built up to then is released with `data`.
std::unique_ptr<NavMeshData> buildNavMesh(const NavGeometry& geometry, const NavBuildSettings& settings,
                                          std::string* error) {
  auto fail = [&](const std::string& why) -> std::unique_ptr<NavMeshData> {
    if (error) *error = why;
    return nullptr;
  };
  if (geometry.empty()) return fail("no walkable geometry");
  const float* verts = geometry.vertices().data();
  const int nverts = static_cast<int>(geometry.vertices().size() / 3);
  const int* tris = geometry.triangles().data();
  const int ntris = geometry.triangleCount();

  float bmin[3], bmax[3];
  rcCalcBounds(verts, nverts, bmin, bmax);
  // Spans end at least one cell above where they start: this puts the top of the lowest ground
  // within a hair of its true height.
  bmin[1] -= settings.cellHeight * 0.999f;
  bmax[1] += settings.agentHeight;

  rcConfig cfg{};
  cfg.cs = settings.cellSize;
  cfg.ch = settings.cellHeight;
  cfg.walkableSlopeAngle = settings.agentMaxSlope;
  // Height and radius round up and climb rounds down, so the grid never grants the agent more than
  // its settings do. With cells 0.3 high, a height of 2.0 becomes 7 cells and a climb of 0.5
  // becomes 1.
  cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = settings.maxSimplificationError;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = kMaxVertsPerPoly;
  cfg.tileSize = settings.tileSize;
  // The border lets filtering and erosion at a tile's edge see the ground beyond it. A radius of 3
  // cells gives a border of 6, so a tile of 48 is rasterised 60 wide.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.tileSize + cfg.borderSize * 2;
  // Layer sizes and bounds are stored in single bytes further down; this limit keeps them in
  // range.
  if (cfg.width > 255) return fail("tile size too large");

  int gridW = 0, gridH = 0;
  rcCalcGridSize(bmin, bmax, cfg.cs, &gridW, &gridH);
  // Rounds up so that a partial tile at the far edge is covered: 100 cells in tiles of 48 need 3.
  const int tilesX = (gridW + cfg.tileSize - 1) / cfg.tileSize;
  const int tilesZ = (gridH + cfg.tileSize - 1) / cfg.tileSize;
  const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;

  auto data = std::make_unique<NavMeshData>();
  data->tilesX_ = tilesX;
  data->tilesZ_ = tilesZ;

  const int layerSlots = std::max(1, settings.maxLayersPerTile);
  // A 32-bit polygon reference holds a salt, a tile and a polygon index. Tile and polygon share 22
  // bits, which leaves 10 for the salt. 5 by 5 tiles with 4 layers are 100 slots, so 7 tile bits
  // and 15 polygon bits; the cap of 14 leaves at least 8 for polygons.
  const int tileBits = std::min(ilog2(nextPow2(tilesX * tilesZ * layerSlots)), 14);
  const int polyBits = 22 - tileBits;

  dtTileCacheParams tcParams{};
  dtVcopy(tcParams.orig, bmin);
  tcParams.cs = cfg.cs;
  tcParams.ch = cfg.ch;
  tcParams.width = cfg.tileSize;
  tcParams.height = cfg.tileSize;
  // The tile cache takes the agent's sizes in world units, unlike rcConfig above, which takes
  // cells.
  tcParams.walkableHeight = settings.agentHeight;
  tcParams.walkableRadius = settings.agentRadius;
  tcParams.walkableClimb = settings.agentMaxClimb;
  tcParams.maxSimplificationError = settings.maxSimplificationError;
  tcParams.maxTiles = tilesX * tilesZ * layerSlots;
  tcParams.maxObstacles = settings.maxObstacles;
  data->tileCache_ = dtAllocTileCache();
  if (!data->tileCache_ ||
      dtStatusFailed(data->tileCache_->init(&tcParams, &data->support_->allocator, &data->support_->compressor,
                                            &data->support_->meshProcess)))
    return fail("the tile cache could not be set up");

  dtNavMeshParams meshParams{};
  // Origin and tile size must agree with the tile cache, or its tiles would land in the wrong
  // place on the mesh.
  dtVcopy(meshParams.orig, bmin);
  meshParams.tileWidth = tileWorld;
  meshParams.tileHeight = tileWorld;
  meshParams.maxTiles = 1 << tileBits;
  meshParams.maxPolys = 1 << polyBits;
  data->mesh_ = dtAllocNavMesh();
  if (!data->mesh_ || dtStatusFailed(data->mesh_->init(&meshParams)))
    return fail("the navigation mesh could not be set up");

  // False turns off Recast's logging and timers.
  rcContext ctx(false);
  std::vector<int> tileTris;
  std::vector<unsigned char> areas;
  for (int tz = 0; tz < tilesZ; ++tz) {
    for (int tx = 0; tx < tilesX; ++tx) {
      // With cells of 0.2, tiles of 48 and a border of 6, tile 1 covers 9.6 to 19.2 from the
      // origin and is widened to 8.4 to 20.4.
      float tmin[3] = {bmin[0] + tx * tileWorld - cfg.borderSize * cfg.cs, bmin[1],
                       bmin[2] + tz * tileWorld - cfg.borderSize * cfg.cs};
      float tmax[3] = {bmin[0] + (tx + 1) * tileWorld + cfg.borderSize * cfg.cs, bmax[1],
                       bmin[2] + (tz + 1) * tileWorld + cfg.borderSize * cfg.cs};
      tileTris.clear();
      for (int t = 0; t < ntris; ++t) {
        float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
        for (int k = 0; k < 3; ++k) {
          const float* v = &verts[tris[t * 3 + k] * 3];
          lo[0] = std::min(lo[0], v[0]), hi[0] = std::max(hi[0], v[0]);
          lo[1] = std::min(lo[1], v[2]), hi[1] = std::max(hi[1], v[2]);
        }
        // Compares bounding rectangles on the ground plane, so a triangle that only comes near the
        // tile may be kept; rasterising clips it.
        if (hi[0] < tmin[0] || lo[0] > tmax[0] || hi[1] < tmin[2] || lo[1] > tmax[2]) continue;
        tileTris.insert(tileTris.end(), {tris[t * 3], tris[t * 3 + 1], tris[t * 3 + 2]});
      }
      // Without triangles the tile gets no layers, and the final pass has nothing to build there.
      if (tileTris.empty()) continue;
      const int nt = static_cast<int>(tileTris.size() / 3);

      HeightfieldParts hf;
      if (!rcCreateHeightfield(&ctx, *hf.solid, cfg.width, cfg.height, tmin, tmax, cfg.cs, cfg.ch))
        return fail("out of memory for a heightfield");
      // The marking call sets walkable triangles only, so the rest must start at 0, which means
      // unwalkable. This also clears the previous tile's values.
      areas.assign(static_cast<size_t>(nt), 0);
      rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, tileTris.data(), nt, areas.data());
      if (!rcRasterizeTriangles(&ctx, verts, nverts, tileTris.data(), areas.data(), nt, *hf.solid,
                                cfg.walkableClimb))
        return fail("rasterising a tile failed");
      // The filters change the areas of the solid spans and so must run before the compact
      // heightfield copies them. The first lets the agent step onto low obstacles, the second
      // removes ledges, and the third removes ground without headroom.
      rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf.solid);
      rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf.solid);
      rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf.solid);
      if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf.solid, *hf.compact))
        return fail("out of memory for a compact heightfield");
      // Shrinks the ground by the radius, so an agent whose centre is on the mesh keeps its body
      // clear of walls and edges.
      if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *hf.compact)) return fail("eroding a tile failed");
      for (const NavObstacleBox& box : geometry.obstacles())
        markObstacleBox(ctx, box, settings.agentRadius, settings.agentMaxClimb + cfg.ch, *hf.compact);
      // Floors above one another, such as a bridge over a road, become separate layers, since one
      // layer holds a single height per cell. The border is dropped here.
      if (!rcBuildHeightfieldLayers(&ctx, *hf.compact, cfg.borderSize, cfg.walkableHeight, *hf.layers))
        return fail("splitting a tile into layers failed");

      // Layers beyond the limit are left out: with 4 slots, a tile that splits into 6 layers keeps
      // the first 4.
      for (int i = 0; i < std::min(hf.layers->nlayers, layerSlots); ++i) {
        const rcHeightfieldLayer& layer = hf.layers->layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        // Detour names the second grid axis y; here it runs along world z.
        header.ty = tz;
        header.tlayer = i;
        dtVcopy(header.bmin, layer.bmin);
        dtVcopy(header.bmax, layer.bmax);
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        unsigned char* tileData = nullptr;
        int tileDataSize = 0;
        if (dtStatusFailed(dtBuildTileCacheLayer(&data->support_->compressor, &header, layer.heights, layer.areas,
                                                 layer.cons, &tileData, &tileDataSize)))
          return fail("packing a tile layer failed");
        // On success the flag makes the cache the owner of the buffer. On failure it is still ours
        // and has to be freed here.
        if (dtStatusFailed(data->tileCache_->addTile(tileData, tileDataSize, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
          dtFree(tileData);
          return fail("the tile cache is full");
        }
      }
    }
  }
  // Runs once all layers are stored; each call builds the mesh tiles for every layer at that grid
  // position.
  for (int tz = 0; tz < tilesZ; ++tz)
    for (int tx = 0; tx < tilesX; ++tx) data->tileCache_->buildNavMeshTilesAt(tx, tz, data->mesh_);
  return data;
}

}  // namespace tl
