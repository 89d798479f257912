/*
 * Builds triangle meshes, either primitives generated in code or authored ones read from JSON, and
 * keeps vertices, normals and triangles consistent with each other. The generators append to a
 * Builder, whose arrays Mesh::primitive moves into a new mesh together with a content id fixed for
 * the shape. meshes::load checks the document field by field, fills a mesh through its setters and
 * caches it by path. Vertices have to be set before triangles and normals, since those two setters
 * check against the current vertices. Changing vertices or triangles draws a new content id and
 * drops the cached bounds.
 */
#include "platform/render/Mesh.h"

#include <atomic>

#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/core/Error.h"
#include "platform/core/JsonLimits.h"
#include "platform/scene/Engine.h"

namespace tl {

namespace {
constexpr float kPi = 3.14159265358979f;

// `v` and `n` grow in step, so one index serves both. Indices count from the start of the builder,
// not of the current shape, so a generator has to add the size it found on entry.
struct Builder {
  std::vector<Vec3> v, n;
  std::vector<uint32_t> t;
  uint32_t add(const Vec3& p, const Vec3& normal) {
    v.push_back(p);
    n.push_back(normal);
    return static_cast<uint32_t>(v.size() - 1);
  }
  // Adds the triangle wound outwards, judged by `outward`.
  void tri(uint32_t a, uint32_t b, uint32_t c, const Vec3& outward) {
    // The cross product shows which side the triangle faces; when it opposes `outward`, swapping
    // two corners turns it round. Callers may therefore give corners in either direction.
    if (glm::dot(glm::cross(v[b] - v[a], v[c] - v[a]), outward) < 0) std::swap(b, c);
    t.insert(t.end(), {a, b, c});
  }
  // Splits along the a-c diagonal, so the corners must be given in order around the edge.
  void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d, const Vec3& outward) {
    tri(a, b, c, outward);
    tri(a, c, d, outward);
  }
  // Rings of `segments + 1` vertices (the seam doubled), joined band by band.
  void joinRings(uint32_t first, int rings, int segments) {
    int per = segments + 1;
    for (int r = 0; r + 1 < rings; ++r)
      for (int s = 0; s < segments; ++s) {
        // With 12 segments a ring holds 13 vertices, so for r = 0 and s = 3 the corners lie 3, 4,
        // 17 and 16 past `first`.
        uint32_t a = first + r * per + s, b = a + 1, c = a + per + 1, d = a + per;
        // The summed corner normals only have to lie on the outer side for the winding test, so
        // they need not be normalized.
        Vec3 out = n[a] + n[b] + n[c] + n[d];
        Vec3 e1 = v[c] - v[a], e2 = v[d] - v[b];
        // The cross product of the diagonals is twice the quad's area in length. A quad with just
        // one collapsed edge still has area and goes on to the tests below.
        if (glm::dot(glm::cross(e1, e2), glm::cross(e1, e2)) < 1e-12f) continue;  // collapsed at a pole
        // Where a ring has shrunk to a point, two corners coincide and one triangle covers the
        // quad; the other would have no area.
        if (glm::length(v[b] - v[a]) < 1e-6f) tri(a, c, d, out);
        else if (glm::length(v[c] - v[d]) < 1e-6f) tri(a, b, c, out);
        else quad(a, b, c, d, out);
      }
  }
};

Vec3 ringPoint(float angle) { return {std::sin(angle), 0, std::cos(angle)}; }

// A sphere whose upper half is raised by `halfBody` and lower half lowered by it.
void roundBody(Builder& b, float radius, float halfBody, int segments, int rings) {
  uint32_t first = static_cast<uint32_t>(b.v.size());
  int ringCount = 0;
  auto ring = [&](float phi, float offset) {
    for (int s = 0; s <= segments; ++s) {
      // `phi` runs from 0 (straight up) to pi (straight down). The direction has unit length, so
      // it doubles as the normal. The last step repeats the first angle, giving the doubled seam
      // joinRings expects.
      Vec3 dir = ringPoint(2 * kPi * s / segments) * std::sin(phi) + Vec3(0, std::cos(phi), 0);
      b.add(dir * radius + Vec3(0, offset, 0), dir);
    }
    ++ringCount;
  };
  int half = rings / 2;
  for (int r = 0; r <= half; ++r) ring(kPi * r / rings, halfBody);
  for (int r = half; r <= rings; ++r) {
    // A capsule emits the equator twice, raised and lowered, and the band between them is its
    // straight side: 8 rings become 5 + 5 = 10. Without a body the second equator would repeat the
    // first, so a sphere has 9.
    if (r == half && halfBody == 0) continue;
    ring(kPi * r / rings, -halfBody);
  }
  b.joinRings(first, ringCount, segments);
}

void box(Builder& b) {
  const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int a = 0; a < 3; ++a)
    for (float sign : {1.0f, -1.0f}) {
      // Each face gets four vertices of its own, 24 in all, so that normals stay flat up to the
      // edges. The other two axes span the face: for a = 1 (Y) they are Z and X.
      Vec3 n = axes[a] * sign, u = axes[(a + 1) % 3], w = axes[(a + 2) % 3];
      Vec3 c = n * 0.5f;
      uint32_t i0 = b.add(c - u * 0.5f - w * 0.5f, n), i1 = b.add(c + u * 0.5f - w * 0.5f, n);
      uint32_t i2 = b.add(c + u * 0.5f + w * 0.5f, n), i3 = b.add(c - u * 0.5f + w * 0.5f, n);
      b.quad(i0, i1, i2, i3, n);
    }
}

void cylinder(Builder& b, int segments) {
  uint32_t first = static_cast<uint32_t>(b.v.size());
  for (float y : {1.0f, -1.0f})
    for (int s = 0; s <= segments; ++s) {
      Vec3 d = ringPoint(2 * kPi * s / segments);
      b.add(d * 0.5f + Vec3(0, y, 0), d);
    }
  b.joinRings(first, 2, segments);
  // The caps can't reuse the side's vertices, whose normals point sideways. Their rims have no
  // doubled seam, so the modulo joins the last triangle back to the first rim vertex.
  for (float y : {1.0f, -1.0f}) {
    Vec3 n(0, y, 0);
    uint32_t centre = b.add(Vec3(0, y, 0), n);
    uint32_t rim = static_cast<uint32_t>(b.v.size());
    for (int s = 0; s < segments; ++s) b.add(ringPoint(2 * kPi * s / segments) * 0.5f + Vec3(0, y, 0), n);
    for (int s = 0; s < segments; ++s) b.tri(centre, rim + s, rim + (s + 1) % segments, n);
  }
}

void plane(Builder& b) {
  const int cells = 10;
  const Vec3 up(0, 1, 0);
  for (int z = 0; z <= cells; ++z)
    for (int x = 0; x <= cells; ++x) b.add(Vec3(x - cells / 2.0f, 0, z - cells / 2.0f), up);
  for (int z = 0; z < cells; ++z)
    for (int x = 0; x < cells; ++x) {
      // A row has 11 vertices for 10 cells: the cell at x = 2, z = 1 starts at 13 and has corners
      // 13, 14, 25 and 24.
      uint32_t a = z * (cells + 1) + x;
      b.quad(a, a + 1, a + cells + 2, a + cells + 1, up);
    }
}
}  // namespace

const char* primitiveName(PrimitiveShape shape) {
  switch (shape) {
    case PrimitiveShape::Box: return "Box";
    case PrimitiveShape::Sphere: return "Sphere";
    case PrimitiveShape::Capsule: return "Capsule";
    case PrimitiveShape::Cylinder: return "Cylinder";
    case PrimitiveShape::Plane: return "Plane";
    case PrimitiveShape::None: break;
  }
  return "None";
}

uint64_t Mesh::newContentId() {
  // Ids below this are the primitives'.
  static std::atomic<uint64_t> next{64};
  // The atomic increment keeps ids distinct even when meshes are made on several threads.
  return next++;
}

void Mesh::edited() {
  contentId_ = newContentId();
  closed_ = false;
  boundsKnown_ = false;
}

void Mesh::setVertices(std::vector<Vec3> vertices) {
  // To shrink a mesh below the indices in use, empty its triangle list first: 5 vertices are
  // refused while a triangle names vertex 5.
  for (uint32_t i : triangles_)
    if (i >= vertices.size())
      throw EngineError("mesh '" + name + "': " + std::to_string(vertices.size()) + " vertices leave triangles referring to vertex " + std::to_string(i));
  vertices_ = std::move(vertices);
  // Kept vertices retain their old normals and added ones point up, so a changed shape needs
  // setNormals or recalculateNormals afterwards.
  normals_.resize(vertices_.size(), Vec3(0, 1, 0));
  edited();
}

void Mesh::setTriangles(std::vector<uint32_t> triangles) {
  if (triangles.size() % 3 != 0) throw EngineError("mesh '" + name + "': the triangle list is not a multiple of three");
  for (uint32_t i : triangles)
    if (i >= vertices_.size()) throw EngineError("mesh '" + name + "': triangle index " + std::to_string(i) + " beyond the vertices");
  triangles_ = std::move(triangles);
  edited();
}

void Mesh::setNormals(std::vector<Vec3> normals) {
  if (normals.size() != vertices_.size()) throw EngineError("mesh '" + name + "': a normal is needed for every vertex");
  // Normals affect neither bounds nor winding, so edited() is not called and the content id stays.
  normals_ = std::move(normals);
}

void Mesh::recalculateNormals() {
  std::vector<Vec3> sum(vertices_.size(), Vec3(0.0f));
  for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
    uint32_t a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
    // Left unnormalized on purpose: its length is twice the triangle's area, which is what weights
    // the sums.
    Vec3 n = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    sum[a] += n;
    sum[b] += n;
    sum[c] += n;
  }
  // A vertex used by no triangle has a zero sum, which a plain normalize would turn into NaN.
  for (auto& n : sum) n = math::normalizeOrZero(n);
  normals_ = std::move(sum);
}

Bounds Mesh::bounds() const {
  if (vertices_.empty()) return {};
  if (boundsKnown_) return bounds_;
  // Starting from a real vertex rather than zero keeps the origin out of the box when the mesh
  // lies away from it.
  Vec3 lo = vertices_.front(), hi = lo;
  for (const Vec3& v : vertices_) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  bounds_ = Bounds::fromMinMax(lo, hi);
  boundsKnown_ = true;
  return bounds_;
}

namespace {
constexpr int kRoundSegments = 12, kRoundRings = 8;
}  // namespace

std::shared_ptr<Mesh> Mesh::primitive(PrimitiveShape shape) {
  Builder b;
  switch (shape) {
    case PrimitiveShape::Box: box(b); break;
    // Low-poly: flat-shaded facets, and few triangles for the software renderer.
    case PrimitiveShape::Sphere: roundBody(b, 0.5f, 0, kRoundSegments, kRoundRings); break;
    case PrimitiveShape::Capsule: roundBody(b, 0.5f, 0.5f, kRoundSegments, kRoundRings); break;
    case PrimitiveShape::Cylinder: cylinder(b, kRoundSegments); break;
    case PrimitiveShape::Plane: plane(b); break;
    case PrimitiveShape::None: break;
  }
  auto mesh = std::make_shared<Mesh>(primitiveName(shape));
  // The fields are filled directly because the setters would call edited(), drawing a fresh id and
  // clearing the closed flag.
  mesh->vertices_ = std::move(b.v);
  mesh->normals_ = std::move(b.n);
  mesh->triangles_ = std::move(b.t);
  // Box gets 2 and Plane 6, all below the first id handed out by newContentId().
  mesh->contentId_ = 1 + static_cast<uint64_t>(shape);
  mesh->closed_ = shape != PrimitiveShape::Plane && shape != PrimitiveShape::None;
  return mesh;
}

namespace meshes {

namespace {
using nlohmann::json;

[[noreturn]] void fail(const std::string& where, const std::string& what) { throw std::runtime_error(where + ": " + what); }

std::vector<Vec3> readPoints(const json& list, const std::string& where) {
  if (!list.is_array()) fail(where, "expected a list of [x, y, z]");
  std::vector<Vec3> out;
  for (size_t i = 0; i < list.size(); ++i) {
    const json& p = list[i];
    if (!p.is_array() || p.size() != 3 || !isDataFloat(p[0]) || !isDataFloat(p[1]) || !isDataFloat(p[2]))
      fail(where + "[" + std::to_string(i) + "]", "expected three finite numbers within the float range");
    out.emplace_back(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
  }
  return out;
}

std::map<std::string, std::shared_ptr<Mesh>>& cache() {
  static std::map<std::string, std::shared_ptr<Mesh>> loaded;
  return loaded;
}
}  // namespace

std::shared_ptr<Mesh> load(const std::filesystem::path& file) {
  statics::registerReset("meshes", [] { cache().clear(); });
  const std::string source = file.string();
  // Callers share one object, so an edit made through this pointer shows for every holder;
  // MeshFilter::mesh() gives a separate copy.
  if (auto it = cache().find(source); it != cache().end()) return it->second;
  json doc = readJsonFile(file, "mesh");
  if (!doc.is_object()) fail(source, "expected a mesh object");
  // Rejecting unknown keys catches a misspelt "normals", which would otherwise pass silently and
  // be replaced by computed ones.
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "name" && it.key() != "vertices" && it.key() != "triangles" && it.key() != "normals")
      fail(source + ": " + it.key(), "unknown field");
  auto mesh = std::make_shared<Mesh>(file.stem().string());
  if (doc.contains("name")) {
    if (!doc["name"].is_string()) fail(source + ": name", "expected text");
    mesh->name = doc["name"].get<std::string>();
  }
  if (!doc.contains("vertices")) fail(source + ": vertices", "missing");
  mesh->setVertices(readPoints(doc["vertices"], source + ": vertices"));
  std::vector<uint32_t> triangles;
  if (doc.contains("triangles")) {
    const json& t = doc["triangles"];
    if (!t.is_array()) fail(source + ": triangles", "expected a list of vertex indices");
    for (size_t i = 0; i < t.size(); ++i) {
      // Compared as 64 bits before narrowing, so 4294967296 is refused instead of wrapping to 0.
      // Negative and fractional numbers fail the type test.
      if (!t[i].is_number_unsigned() || t[i].get<uint64_t>() >= mesh->vertices().size())
        fail(source + ": triangles[" + std::to_string(i) + "]", "expected a vertex index below " + std::to_string(mesh->vertices().size()));
      triangles.push_back(t[i].get<uint32_t>());
    }
    if (triangles.size() % 3 != 0) fail(source + ": triangles", "expected three indices a triangle");
  }
  mesh->setTriangles(std::move(triangles));
  if (doc.contains("normals")) {
    auto normals = readPoints(doc["normals"], source + ": normals");
    if (normals.size() != mesh->vertices().size()) fail(source + ": normals", "expected one normal a vertex");
    mesh->setNormals(std::move(normals));
  } else {
    mesh->recalculateNormals();
  }
  // Stored only once everything has passed, so a file that failed is read again on the next call.
  cache()[source] = mesh;
  return mesh;
}

}  // namespace meshes
}  // namespace tl
