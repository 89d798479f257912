/*
 * Parses a glTF file with tinygltf and turns the result into the engine's Model. loadModel drives
 * two passes: readParts walks the node tree and fills the flat part list, reading each node's mesh
 * on the way, and readAnimations then turns every channel into a track. The passes share
 * partOfNode, which maps a node's index to the part it became, so the parts must be finished
 * before the animations are read. Reader serves both passes with bounds-checked buffer access and
 * error texts. Any failure throws, so a caller never receives a half-filled model.
 */
#include "platform/render/ModelFile.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>

#include "platform/core/Error.h"

namespace tl {

namespace {

// The size test comes first because the subtraction would wrap round for a string shorter than the
// tail. The comparison is case-sensitive: "a.glb" ends with ".glb", "a.GLB" does not.
bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Reads one model file; every refusal names the file and the field.
class Reader {
 public:
  // Keeps a reference to the parsed model, not a copy, so the model must outlive the reader.
  Reader(const std::string& file, const tinygltf::Model& m) : file_(file), m_(m) {}

  // Marked noreturn so that callers can go straight on after a failed check, and so that a switch
  // default such as the one in indices() needs no break.
  [[noreturn]] void fail(const std::string& field, const std::string& why) const {
    throw EngineError(file_ + ": " + field + ": " + why);
  }

  // An accessor's elements as floats, `components` a element, checked against the buffers.
  std::vector<float> floats(int index, int components, const std::string& field) const {
    const tinygltf::Accessor& a = accessor(index, field);
    // Values are copied as they are, without conversion, so positions or keys stored as normalized
    // integers are refused.
    if (a.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT) fail(field, "expected floats (componentType 5126)");
    if (tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type)) != components)
      fail(field, "expected " + std::to_string(components) + " components an element");
    // The result is flat: element i starts at i * components, so 4 elements of 3 components give
    // 12 floats. An accessor with no elements gives an empty list, which callers have to allow
    // for.
    std::vector<float> out(a.count * static_cast<size_t>(components));
    const size_t size = sizeof(float) * static_cast<size_t>(components);
    // Copied bytewise because nothing guarantees that an element in the byte buffer is aligned for
    // a float.
    forEach(a, size, field, [&](size_t i, const unsigned char* p) { std::memcpy(&out[i * components], p, size); });
    return out;
  }

  // Widens indices of one, two or four bytes to 32 bits. They are returned as stored; readMesh
  // checks them against the vertex count.
  std::vector<uint32_t> indices(int index, const std::string& field) const {
    const tinygltf::Accessor& a = accessor(index, field);
    if (a.type != TINYGLTF_TYPE_SCALAR) fail(field, "indices are single numbers (type SCALAR)");
    size_t size = 0;
    switch (a.componentType) {
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: size = 1; break;
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: size = 2; break;
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: size = 4; break;
      default: fail(field, "indices are unsigned bytes, shorts or ints");
    }
    std::vector<uint32_t> out(a.count);
    forEach(a, size, field, [&](size_t i, const unsigned char* p) {
      uint32_t v = 0;
      if (size == 1) v = *p;
      else if (size == 2) { uint16_t s; std::memcpy(&s, p, 2); v = s; }
      else std::memcpy(&v, p, 4);
      out[i] = v;
    });
    return out;
  }

 private:
  const tinygltf::Accessor& accessor(int index, const std::string& field) const {
    if (index < 0 || static_cast<size_t>(index) >= m_.accessors.size())
      fail(field, "names accessor " + std::to_string(index) + ", which the file does not have");
    const tinygltf::Accessor& a = m_.accessors[static_cast<size_t>(index)];
    // A sparse accessor replaces some of its elements from a second list, so reading its buffer
    // view alone would give wrong values.
    if (a.sparse.isSparse) fail("accessors[" + std::to_string(index) + "]", "sparse accessors are not read");
    return a;
  }

  // Calls fn with the number and first byte of each element, after checking that the whole run
  // fits. Both readers go through here, so neither checks bounds itself.
  void forEach(const tinygltf::Accessor& a, size_t elementSize, const std::string& field,
               const std::function<void(size_t, const unsigned char*)>& fn) const {
    // Must come before the arithmetic below: count - 1 would wrap round for zero. It also lets an
    // empty accessor do without a buffer view.
    if (a.count == 0) return;
    if (a.bufferView < 0 || static_cast<size_t>(a.bufferView) >= m_.bufferViews.size())
      fail(field, "its accessor has no buffer view");
    const tinygltf::BufferView& view = m_.bufferViews[static_cast<size_t>(a.bufferView)];
    if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= m_.buffers.size()) fail(field, "its buffer view has no buffer");
    const std::vector<unsigned char>& data = m_.buffers[static_cast<size_t>(view.buffer)].data;
    // A stride of 0 means the elements are packed tightly, one element size apart.
    const size_t stride = view.byteStride ? view.byteStride : elementSize;
    const size_t start = view.byteOffset + a.byteOffset;
    // The last element needs only its own size, not a full stride. Three 12-byte positions
    // interleaved at a stride of 32 end at start + 32 * 2 + 12 = start + 76, which may be less
    // than three whole strides.
    const size_t end = start + stride * (a.count - 1) + elementSize;
    // Two limits apply: the elements must stay inside their view, and also inside the bytes really
    // loaded, as a view may claim more than its buffer holds.
    if (end > view.byteOffset + view.byteLength || end > data.size())
      fail(field, "its " + std::to_string(a.count) + " elements run past the end of their buffer");
    for (size_t i = 0; i < a.count; ++i) fn(i, data.data() + start + stride * i);
  }

  std::string file_;
  const tinygltf::Model& m_;
};

// glTF's right is -X; the engine's is +X.
Vec3 mirrored(float x, float y, float z) { return Vec3(-x, y, z); }
// Mirroring X keeps the x and w terms and negates y and z: a quarter turn about Y, (0, 0.707, 0,
// 0.707), becomes the opposite quarter turn, (0, -0.707, 0, 0.707). glTF stores w last, while Quat
// takes it first.
Quat mirroredRotation(double x, double y, double z, double w) {
  return glm::normalize(Quat(static_cast<float>(w), static_cast<float>(x), static_cast<float>(-y), static_cast<float>(-z)));
}

// Joins all primitives of a glTF mesh into one Mesh and sets the part's colour and material name
// as a side effect. Each call builds a new Mesh, so two nodes naming the same glTF mesh do not
// share one.
std::shared_ptr<Mesh> readMesh(const Reader& r, const tinygltf::Model& m, int meshIndex, ModelPart& part) {
  const std::string where = "meshes[" + std::to_string(meshIndex) + "]";
  if (meshIndex < 0 || static_cast<size_t>(meshIndex) >= m.meshes.size()) r.fail(where, "the file has no such mesh");
  const tinygltf::Mesh& mesh = m.meshes[static_cast<size_t>(meshIndex)];
  std::vector<Vec3> vertices;
  std::vector<uint32_t> triangles;
  for (size_t p = 0; p < mesh.primitives.size(); ++p) {
    const tinygltf::Primitive& prim = mesh.primitives[p];
    const std::string field = where + ".primitives[" + std::to_string(p) + "]";
    // A mode of -1 means none was given, and glTF's default is triangles.
    if (prim.mode != -1 && prim.mode != TINYGLTF_MODE_TRIANGLES) r.fail(field + ".mode", "only triangles (4) are drawn");
    if (!prim.targets.empty()) r.fail(field + ".targets", "morph targets are not supported");
    auto position = prim.attributes.find("POSITION");
    if (position == prim.attributes.end()) r.fail(field + ".attributes", "needs POSITION");
    const std::vector<float> xyz = r.floats(position->second, 3, field + ".attributes.POSITION");
    // Indices in the file count from 0 in each primitive. After a first primitive of 4 vertices,
    // index 2 of the second becomes 4 + 2 = 6.
    const uint32_t first = static_cast<uint32_t>(vertices.size());
    for (size_t i = 0; i + 2 < xyz.size(); i += 3) vertices.push_back(mirrored(xyz[i], xyz[i + 1], xyz[i + 2]));
    const uint32_t count = static_cast<uint32_t>(vertices.size()) - first;
    std::vector<uint32_t> idx;
    if (prim.indices >= 0) {
      idx = r.indices(prim.indices, field + ".indices");
    } else {
      // Without indices the vertices are used in order, three to a triangle.
      for (uint32_t i = 0; i < count; ++i) idx.push_back(i);
    }
    // The loop below reads idx[i + 2] unchecked and relies on this.
    if (idx.size() % 3 != 0) r.fail(field + ".indices", "the count is not a multiple of 3");
    for (size_t i = 0; i < idx.size(); i += 3) {
      // Compared with this primitive's own count, so that an index cannot reach a neighbouring
      // primitive's vertices once the offset is added.
      for (size_t k = 0; k < 3; ++k)
        if (idx[i + k] >= count) r.fail(field + ".indices", "index " + std::to_string(idx[i + k]) + " is past the " + std::to_string(count) + " vertices");
      // The mirror turns the winding over; swapping two corners turns it back.
      triangles.insert(triangles.end(), {first + idx[i], first + idx[i + 2], first + idx[i + 1]});
    }
    // One part has one colour, so the first primitive decides. If it names no material the part
    // stays white with an empty material name, whatever later primitives name.
    if (p == 0 && prim.material >= 0) {
      if (static_cast<size_t>(prim.material) >= m.materials.size()) r.fail(field + ".material", "the file has no such material");
      const tinygltf::Material& mat = m.materials[static_cast<size_t>(prim.material)];
      const std::vector<double>& c = mat.pbrMetallicRoughness.baseColorFactor;
      if (c.size() == 4)
        part.color = Color(static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]), static_cast<float>(c[3]));
      // The index keeps unnamed materials apart, which matters because ModelInstance shares
      // materials by this name.
      part.materialName = mat.name.empty() ? "Material" + std::to_string(prim.material) : mat.name;
    }
  }
  auto out = std::make_shared<Mesh>(mesh.name.empty() ? part.name : mesh.name);
  // Vertices go in before triangles, since setTriangles refuses an index at or above the vertex
  // count. Normals come last and are computed from the triangles; any in the file are not read.
  out->setVertices(std::move(vertices));
  out->setTriangles(std::move(triangles));
  out->recalculateNormals();
  return out;
}

// Fills model.parts depth first, each parent before its children. Nodes the chosen scene does not
// reach keep -1 in partOfNode and make no part.
void readParts(const Reader& r, const tinygltf::Model& m, Model& model, std::vector<int>& partOfNode) {
  partOfNode.assign(m.nodes.size(), -1);
  std::vector<int> roots;
  if (!m.scenes.empty()) {
    const size_t scene = m.defaultScene >= 0 ? static_cast<size_t>(m.defaultScene) : 0;
    if (scene >= m.scenes.size()) r.fail("scene", "names scene " + std::to_string(scene) + ", which the file does not have");
    roots = m.scenes[scene].nodes;
  } else {
    // With no scene listed, the roots are the nodes that no other node names as a child. Child
    // indices out of range are passed over here and reported by visit.
    std::vector<bool> child(m.nodes.size(), false);
    for (const auto& n : m.nodes)
      for (int c : n.children)
        if (c >= 0 && static_cast<size_t>(c) < child.size()) child[static_cast<size_t>(c)] = true;
    for (size_t i = 0; i < m.nodes.size(); ++i)
      if (!child[i]) roots.push_back(static_cast<int>(i));
  }
  std::function<void(int, int)> visit = [&](int nodeIndex, int parent) {
    const std::string field = "nodes[" + std::to_string(nodeIndex) + "]";
    if (nodeIndex < 0 || static_cast<size_t>(nodeIndex) >= m.nodes.size()) r.fail(field, "the file has no such node");
    // This also stops a cycle: a node is marked before its children are visited, so coming back to
    // it fails instead of recursing without end.
    if (partOfNode[static_cast<size_t>(nodeIndex)] >= 0) r.fail(field, "the node is placed twice (a node has one parent)");
    const tinygltf::Node& n = m.nodes[static_cast<size_t>(nodeIndex)];
    if (n.skin >= 0) r.fail(field + ".skin", "skinned meshes are not supported; animate the parts instead");
    if (!n.matrix.empty()) r.fail(field + ".matrix", "give translation, rotation and scale instead of a matrix");
    ModelPart part;
    part.name = n.name.empty() ? "Node" + std::to_string(nodeIndex) : n.name;
    // Paths are joined with '/', so a name holding one could not be told from a parent and its
    // child.
    if (part.name.find('/') != std::string::npos) r.fail(field + ".name", "a part's name cannot hold '/'");
    part.parent = parent;
    part.path = parent < 0 ? part.name : model.parts[static_cast<size_t>(parent)].path + "/" + part.name;
    if (n.translation.size() == 3)
      part.position = mirrored(static_cast<float>(n.translation[0]), static_cast<float>(n.translation[1]), static_cast<float>(n.translation[2]));
    if (n.rotation.size() == 4) part.rotation = mirroredRotation(n.rotation[0], n.rotation[1], n.rotation[2], n.rotation[3]);
    // Scale needs no mirroring: it acts along each axis separately, and flipping X before and
    // after it cancels out.
    if (n.scale.size() == 3)
      part.scale = Vec3(static_cast<float>(n.scale[0]), static_cast<float>(n.scale[1]), static_cast<float>(n.scale[2]));
    // Needs part.name to be set already, as an unnamed mesh takes it.
    if (n.mesh >= 0) part.mesh = readMesh(r, m, n.mesh, part);
    // Children get the parent's index rather than a reference, because adding parts can move the
    // vector's storage.
    const int index = static_cast<int>(model.parts.size());
    partOfNode[static_cast<size_t>(nodeIndex)] = index;
    model.parts.push_back(std::move(part));
    for (int c : n.children) visit(c, index);
  };
  for (int root : roots) visit(root, -1);
}

std::shared_ptr<const AnimationSet> readAnimations(const Reader& r, const tinygltf::Model& m, const Model& model,
                                                   const std::vector<int>& partOfNode) {
  auto set = std::make_shared<AnimationSet>();
  set->source = model.source;
  for (size_t a = 0; a < m.animations.size(); ++a) {
    const tinygltf::Animation& anim = m.animations[a];
    const std::string where = "animations[" + std::to_string(a) + "]";
    AnimationClip clip;
    clip.name = anim.name.empty() ? "Clip" + std::to_string(a) : anim.name;
    clip.length = 0;
    for (size_t c = 0; c < anim.channels.size(); ++c) {
      const tinygltf::AnimationChannel& ch = anim.channels[c];
      const std::string field = where + ".channels[" + std::to_string(c) + "]";
      // A channel aimed at a node outside the loaded scene is refused too, since no part exists
      // for it to move.
      if (ch.target_node < 0 || static_cast<size_t>(ch.target_node) >= partOfNode.size() || partOfNode[static_cast<size_t>(ch.target_node)] < 0)
        r.fail(field + ".target.node", "names no node of the model's scene");
      if (ch.sampler < 0 || static_cast<size_t>(ch.sampler) >= anim.samplers.size()) r.fail(field + ".sampler", "the animation has no such sampler");
      const tinygltf::AnimationSampler& s = anim.samplers[static_cast<size_t>(ch.sampler)];
      const std::string sfield = where + ".samplers[" + std::to_string(ch.sampler) + "]";
      if (s.interpolation == "CUBICSPLINE") r.fail(sfield + ".interpolation", "cubic-spline keys are not supported; use LINEAR");
      AnimationTrack track;
      track.part = model.parts[static_cast<size_t>(partOfNode[static_cast<size_t>(ch.target_node)])].path;
      const bool rotation = ch.target_path == "rotation";
      if (ch.target_path == "translation") track.property = TrackProperty::Position;
      else if (rotation) track.property = TrackProperty::Rotation;
      else if (ch.target_path == "scale") track.property = TrackProperty::Scale;
      else r.fail(field + ".target.path", "\"" + ch.target_path + "\" is not animated; use translation, rotation or scale");
      track.times = r.floats(s.input, 1, sfield + ".input");
      if (track.times.empty()) r.fail(sfield + ".input", "needs at least one key");
      for (size_t i = 0; i < track.times.size(); ++i) {
        if (track.times[i] < 0) r.fail(sfield + ".input", "key times cannot be negative");
        // Equal neighbouring times pass; only a step backwards is refused.
        if (i > 0 && track.times[i] < track.times[i - 1]) r.fail(sfield + ".input", "key times must be in order");
      }
      const std::vector<float> values = r.floats(s.output, rotation ? 4 : 3, sfield + ".output");
      const size_t width = rotation ? 4 : 3;
      // Every time needs one whole value: 5 rotation keys take 5 * 4 = 20 floats. The loop below
      // indexes values by time and depends on it.
      if (values.size() != track.times.size() * width)
        r.fail(sfield + ".output", "holds " + std::to_string(values.size() / width) + " keys for " + std::to_string(track.times.size()) + " times");
      for (size_t i = 0; i < track.times.size(); ++i) {
        const float* v = &values[i * width];
        if (rotation) track.rotations.push_back(mirroredRotation(v[0], v[1], v[2], v[3]));
        else if (track.property == TrackProperty::Position) track.values.push_back(mirrored(v[0], v[1], v[2]));
        else track.values.emplace_back(v[0], v[1], v[2]);
      }
      // The clip lasts until the latest key of any track: tracks ending at 1.0 and 1.5 give 1.5.
      // This has to be read before the track is moved away.
      clip.length = std::max(clip.length, track.times.back());
      clip.tracks.push_back(std::move(track));
    }
    // Also catches an animation without channels, whose length is still 0.
    if (clip.length <= 0) r.fail(where, "needs keys after time 0");
    // emplace leaves the first clip in place on a duplicate. The clash can come from a generated
    // name, such as an unnamed animation 0 beside one called "Clip0".
    if (!set->clips.emplace(clip.name, clip).second) r.fail(where + ".name", "a second animation named \"" + clip.name + "\"");
  }
  return set;
}

}  // namespace

bool isModelFile(const std::string& path) { return endsWith(path, ".gltf") || endsWith(path, ".glb"); }

// Reads the file afresh on each call and keeps no cache; callers wanting one shared Model must
// pass the pointer on.
std::shared_ptr<const Model> loadModel(const std::filesystem::path& file) {
  const std::string name = file.string();
  tinygltf::TinyGLTF loader;
  // Pictures are not drawn on models; leave them undecoded.
  loader.SetImageLoader([](tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) { return true; },
                        nullptr);
  tinygltf::Model m;
  std::string err, warn;
  const bool binary = endsWith(name, ".glb");
  if (!binary && !endsWith(name, ".gltf")) throw EngineError(name + ": a model is a .gltf or .glb file");
  const bool ok = binary ? loader.LoadBinaryFromFile(&m, &err, &warn, name) : loader.LoadASCIIFromFile(&m, &err, &warn, name);
  if (!ok) {
    // Trailing newlines and spaces are trimmed so that the parser's text fits into a one-line
    // message.
    std::string why = err.empty() ? warn : err;
    while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
    throw EngineError(name + ": not a readable glTF 2.0 file: " + (why.empty() ? "unknown error" : why));
  }
  // Refused even if no node uses the skin; readParts checks each node as well.
  if (!m.skins.empty()) throw EngineError(name + ": skins: skinned meshes are not supported; animate the parts instead");
  Reader reader(name, m);
  auto model = std::make_shared<Model>();
  model->source = name;
  std::vector<int> partOfNode;
  readParts(reader, m, *model, partOfNode);
  if (model->parts.empty()) throw EngineError(name + ": nodes: the model has no parts");
  model->animations = readAnimations(reader, m, *model, partOfNode);
  return model;
}

}  // namespace tl
