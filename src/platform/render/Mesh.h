#pragma once
// Triangle meshes. Triangles are wound so that cross(b - a, c - a) points out of the surface.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Bounds.h"

namespace tl {

enum class PrimitiveShape { None, Box, Sphere, Capsule, Cylinder, Plane };

class Mesh {
 public:
  explicit Mesh(std::string name = "Mesh") : name(std::move(name)) {}
  std::string name;

  const std::vector<Vec3>& vertices() const { return vertices_; }
  const std::vector<Vec3>& normals() const { return normals_; }
  const std::vector<uint32_t>& triangles() const { return triangles_; }
  // A new vertex list; any length (empty too) as long as every triangle still refers to a vertex,
  // otherwise EngineError and the mesh is unchanged. Normals keep their count with the vertices.
  void setVertices(std::vector<Vec3> vertices);
  // Three indices a triangle, each below the vertex count; otherwise EngineError.
  void setTriangles(std::vector<uint32_t> triangles);
  void setNormals(std::vector<Vec3> normals);
  // Area-weighted vertex normals from the triangles.
  void recalculateNormals();
  Bounds bounds() const;
  // Equal for meshes with the same vertices and triangles: a copy keeps its original's, every
  // unedited primitive of a shape has its shape's, and each edit draws a new one. The window
  // keeps one copy on the GPU per content and draws everything sharing it in one go.
  uint64_t contentId() const { return contentId_; }
  // A closed surface wound outwards (the box, sphere, capsule and cylinder primitives until they
  // are edited): its inside faces never show, so they need not be drawn.
  bool closed() const { return closed_; }

  // Unit box and sphere (radius 0.5), capsule and cylinder of radius 0.5 and height 2 along Y,
  // and a 10 x 10 plane facing up.
  static std::shared_ptr<Mesh> primitive(PrimitiveShape shape);

 private:
  std::vector<Vec3> vertices_;
  std::vector<Vec3> normals_;
  std::vector<uint32_t> triangles_;
  void edited();
  uint64_t contentId_ = newContentId();
  bool closed_ = false;
  mutable bool boundsKnown_ = false;
  mutable Bounds bounds_;
  static uint64_t newContentId();
};

const char* primitiveName(PrimitiveShape shape);

namespace meshes {
// An authored mesh from a JSON file:
//   {"name": "Road", "vertices": [[0, 0, 0], [1, 0, 0], [0, 0, 1]], "triangles": [0, 2, 1],
//    "normals": [[0, 1, 0], [0, 1, 0], [0, 1, 0]]}
// Normals are computed when absent. The same file gives the same shared mesh until a fresh engine
// starts. Throws std::runtime_error naming the file and the field on bad input.
std::shared_ptr<Mesh> load(const std::filesystem::path& file);
}  // namespace meshes

}  // namespace tl
