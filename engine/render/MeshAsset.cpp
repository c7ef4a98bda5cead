/*
 * Turns a JSON mesh file with Base64 arrays into a checked asset and caches the outcome by name.
 * The small readers throw BadField at the first bad value, and parse() catches it, so a caller
 * gets either a complete asset or null with a message. Sections are read in order of need: the
 * vertex count sizes the arrays, the index total bounds the submeshes, and positions and bones
 * give each bone its reach. load() adds the name check, the file read and the cache, which keeps
 * failures as well.
 */
#include "engine/render/MeshAsset.h"

#include "engine/core/Application.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Json.h"
#include "engine/platform/Base64.h"

#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>
#include <map>

namespace engine {
namespace {

// Decoded bytes are copied straight into floats and integers below, so a big-endian machine would
// read each value reversed.
static_assert(std::endian::native == std::endian::little, "mesh files hold little-endian arrays");

// Holds either an asset or the reason there is none.
struct Cached {
    std::shared_ptr<const MeshAsset> asset;
    std::string error;
};

std::map<std::string, Cached, std::less<>>& cache() {
    static std::map<std::string, Cached, std::less<>> c;
    return c;
}

// Atomic, so parses on different threads still draw different ids. The first id is 1.
std::atomic<std::uint64_t> nextId{1};

// Not derived from std::exception, so a general handler would miss it; the readers that throw it
// have to run inside the try block of parse().
struct BadField {
    std::string message;
};

[[noreturn]] void fail(const std::string& message) { throw BadField{message}; }

// `where` is a ready prefix with its own dot: "submeshes[0]." and "first" report
// "submeshes[0].first: missing". The result refers into `j` and must not outlive it.
const Json& member(const Json& j, const char* key, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) fail(where + key + ": missing");
    return *it;
}

// The range is tested in 64 bits before narrowing, so 4294967296 is refused instead of turning
// into 0. A number written as 2.0 is not an integer here and is refused too.
std::uint32_t count(const Json& j, const std::string& where) {
    if (!j.is_number_integer() || j.get<std::int64_t>() < 0 || j.get<std::int64_t>() > 0xFFFFFFFFll)
        fail(where + ": expected a whole number >= 0, got " + j.dump());
    return j.get<std::uint32_t>();
}

// A Base64 member holding exactly `elements` items of `elementBytes` each.
std::vector<std::uint8_t> blob(const Json& j, const std::string& where, std::size_t elements, std::size_t elementBytes) {
    if (!j.is_string()) fail(where + ": expected Base64 text");
    std::string problem;
    auto bytes = Base64::decode(j.get_ref<const std::string&>(), &problem);
    if (!bytes) fail(where + ": not Base64 (" + problem + ")");
    // An exact match is required because callers copy all the bytes into a vector of `elements`
    // items. Three positions of 12 bytes need 36; with 35 or 48 the file is rejected.
    const std::size_t expected = elements * elementBytes;
    if (bytes->size() != expected)
        fail(where + ": " + std::to_string(bytes->size()) + " bytes where " + std::to_string(elements) + " items need " +
             std::to_string(expected) + " (truncated or for another vertex count)");
    return std::move(*bytes);
}

// T is a glm vector, whose length() is its number of components. blob() checks the size before
// `out` is allocated, so a huge vertex count with little data behind it fails without claiming the
// memory.
template <class T> std::vector<T> floats(const Json& j, const std::string& where, std::size_t elements) {
    const auto bytes = blob(j, where, elements, sizeof(T));
    std::vector<T> out(elements);
    // Skipped when empty, since data() may then be null and memcpy wants valid pointers even for
    // zero bytes.
    if (elements) std::memcpy(out.data(), bytes.data(), bytes.size());
    for (std::size_t i = 0; i < elements; ++i)
        for (int k = 0; k < T::length(); ++k)
            if (!std::isfinite(out[i][k])) fail(where + ": item " + std::to_string(i) + " is not a finite number");
    return out;
}

// Any byte value is accepted here; joint numbers are compared with the bone count later, in
// parse().
std::vector<std::array<std::uint8_t, 4>> bytes4(const Json& j, const std::string& where, std::size_t elements) {
    const auto bytes = blob(j, where, elements, 4);
    std::vector<std::array<std::uint8_t, 4>> out(elements);
    if (elements) std::memcpy(out.data(), bytes.data(), bytes.size());
    return out;
}

std::string text(const Json& j, const std::string& where) {
    if (!j.is_string()) fail(where + ": expected text, got " + j.dump());
    return j.get<std::string>();
}

} // namespace

// The name becomes part of a file path in load(). Leaving out the dot rules out "..", and
// "props/lamp" passes while "props//lamp" and "/lamp" do not.
bool MeshAsset::validName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '/')) return false;
    return name.find("//") == std::string_view::npos;
}

std::shared_ptr<const MeshAsset> MeshAsset::parse(std::string_view source, const std::string& label, std::string* error) {
    Json j;
    try {
        j = Json::parse(source);
    } catch (const Json::exception& e) {
        if (error) *error = label + ": bad JSON (" + e.what() + ")";
        return nullptr;
    }
    auto asset = std::make_shared<MeshAsset>();
    try {
        if (!j.is_object()) fail("a mesh file holds one JSON object");
        // Format and version come before the key check, so a file of another kind is reported as
        // that and not by its first unfamiliar key. contains() goes first because indexing a
        // non-const object would insert the missing key.
        if (!j.contains("format") || j["format"] != "marrowmere-mesh") fail("format: expected \"marrowmere-mesh\"");
        if (!j.contains("version") || j["version"] != 1) fail("version: this build reads version 1");
        // Optional keys have silent defaults, so a misspelt one, say "color" for "colors", would
        // otherwise go unnoticed.
        for (auto it = j.begin(); it != j.end(); ++it) {
            static const char* keys[] = {"format", "version", "name", "vertexCount", "positions", "normals", "uvs",
                                         "colors", "indexType", "indices", "submeshes", "skin"};
            bool known = false;
            for (const char* k : keys) known = known || it.key() == k;
            if (!known) fail(it.key() + ": unknown key");
        }
        asset->name_ = j.contains("name") ? text(j["name"], "name") : std::string();
        const std::uint32_t n = count(member(j, "vertexCount", ""), "vertexCount");
        auto mesh = std::make_shared<Mesh>(asset->name_);
        mesh->positions = floats<Vec3>(member(j, "positions", ""), "positions", n);
        mesh->normals = floats<Vec3>(member(j, "normals", ""), "normals", n);
        for (Vec3& normal : mesh->normals) {
            // Brings stored normals back to unit length; one too short to have a direction points
            // up, which avoids dividing by almost zero.
            const float len = glm::length(normal);
            normal = len > 1e-6f ? normal / len : Vec3(0.0f, 1.0f, 0.0f);
        }
        // Mesh needs one uv per position, so missing ones are filled with zeros. Colours may stay
        // empty, which Mesh takes as white.
        mesh->uvs = j.contains("uvs") ? floats<Vec2>(j["uvs"], "uvs", n) : std::vector<Vec2>(n, Vec2(0.0f));
        if (j.contains("colors")) mesh->colors = bytes4(j["colors"], "colors", n);

        const std::string indexType = text(member(j, "indexType", ""), "indexType");
        if (indexType != "u16" && indexType != "u32") fail("indexType: expected \"u16\" or \"u32\"");
        // The file states no index count, so blob(), which needs one, does not fit; the count
        // follows from the decoded size.
        const Json& indexJson = member(j, "indices", "");
        if (!indexJson.is_string()) fail("indices: expected Base64 text");
        std::string problem;
        auto raw = Base64::decode(indexJson.get_ref<const std::string&>(), &problem);
        if (!raw) fail("indices: not Base64 (" + problem + ")");
        const std::size_t width = indexType == "u16" ? 2 : 4;
        // A triangle takes 6 bytes as u16 and 12 as u32: 36 bytes of u16 are 18 indices, or 6
        // triangles.
        if (raw->size() % (width * 3) != 0)
            fail("indices: " + std::to_string(raw->size()) + " bytes is not a whole number of triangles (truncated?)");
        mesh->indices.resize(raw->size() / width);
        for (std::size_t i = 0; i < mesh->indices.size(); ++i) {
            std::uint32_t v = 0;
            if (width == 2) {
                std::uint16_t s;
                std::memcpy(&s, raw->data() + i * 2, 2);
                v = s;
            } else {
                std::memcpy(&v, raw->data() + i * 4, 4);
            }
            // markChanged() would catch this as well, but without saying which item is wrong. With
            // no vertices, any index fails.
            if (v >= n) fail("indices: item " + std::to_string(i) + " names vertex " + std::to_string(v) + " of " +
                             std::to_string(n));
            mesh->indices[i] = v;
        }

        const auto total = static_cast<std::uint32_t>(mesh->indices.size());
        if (j.contains("submeshes")) {
            const Json& list = j["submeshes"];
            if (!list.is_array() || list.empty()) fail("submeshes: expected a non-empty list");
            for (std::size_t i = 0; i < list.size(); ++i) {
                const std::string where = "submeshes[" + std::to_string(i) + "]";
                const Json& s = list[i];
                if (!s.is_object()) fail(where + ": expected an object");
                Submesh sub;
                if (s.contains("name")) sub.name = text(s["name"], where + ".name");
                if (s.contains("material")) sub.material = text(s["material"], where + ".material");
                sub.firstIndex = count(member(s, "first", where + "."), where + ".first");
                sub.indexCount = count(member(s, "count", where + "."), where + ".count");
                if (sub.firstIndex % 3 || sub.indexCount % 3) fail(where + ": first and count must be whole triangles");
                // Added in 64 bits because 32 would wrap: first 4294967295 and count 3, both
                // multiples of 3, would come to 2 and seem to fit.
                if (std::uint64_t(sub.firstIndex) + sub.indexCount > total)
                    fail(where + ": reaches past the " + std::to_string(total) + " indices");
                asset->submeshes_.push_back(std::move(sub));
            }
        } else {
            // Without a list, one submesh covers all the indices and names no material, so a
            // parsed asset has at least one submesh.
            asset->submeshes_.push_back({asset->name_, "", 0, total});
        }

        if (j.contains("skin")) {
            const Json& skin = j["skin"];
            if (!skin.is_object()) fail("skin: expected an object");
            const Json& bones = member(skin, "bones", "skin.");
            if (!bones.is_array() || bones.empty()) fail("skin.bones: expected a non-empty list");
            if (bones.size() > std::size_t(kMaxBones))
                fail("skin.bones: " + std::to_string(bones.size()) + " bones, more than the " +
                     std::to_string(kMaxBones) + " a skinned mesh may have");
            // Filled in place inside the asset; a failure further on discards the asset with it.
            Skin& out = asset->skin_;
            for (std::size_t i = 0; i < bones.size(); ++i) {
                const std::string where = "skin.bones[" + std::to_string(i) + "]";
                const Json& b = bones[i];
                if (!b.is_object()) fail(where + ": expected an object");
                Bone bone;
                bone.name = text(member(b, "name", where + "."), where + ".name");
                if (bone.name.empty()) fail(where + ".name: empty");
                for (const Bone& other : out.bones)
                    if (other.name == bone.name) fail(where + ".name: a second bone named '" + bone.name + "'");
                const Json& parent = member(b, "parent", where + ".");
                // Bone 0 can only have -1, and later bones can name only those before them. That
                // rules out cycles and lets a single forward pass meet parents before their
                // children.
                if (!parent.is_number_integer() || parent.get<int>() < -1 || parent.get<int>() >= int(i))
                    fail(where + ".parent: expected -1 or the index of an earlier bone, got " + parent.dump());
                bone.parent = parent.get<int>();
                const Json& m = member(b, "inverseBind", where + ".");
                if (!m.is_array() || m.size() != 16) fail(where + ".inverseBind: expected 16 numbers");
                for (int k = 0; k < 16; ++k) {
                    if (!m[std::size_t(k)].is_number() || !std::isfinite(m[std::size_t(k)].get<double>()))
                        fail(where + ".inverseBind: item " + std::to_string(k) + " is not a finite number");
                    // glm indexes by column first, so the file lists the matrix column by column:
                    // item 13 lands in column 3, row 1, the y part of the translation.
                    bone.inverseBind[k / 4][k % 4] = m[std::size_t(k)].get<float>();
                }
                out.bones.push_back(std::move(bone));
            }
            out.joints = bytes4(member(skin, "joints", "skin."), "skin.joints", n);
            const auto weights = bytes4(member(skin, "weights", "skin."), "skin.weights", n);
            out.weights.resize(n);
            // A bone that moves no vertex keeps a reach of 0.
            out.reach.assign(out.bones.size(), 0.0f);
            for (std::uint32_t v = 0; v < n; ++v) {
                Vec4 w(0.0f);
                float sum = 0.0f;
                for (int k = 0; k < 4; ++k) {
                    // Tested even where the weight is 0, so unused slots still need a valid bone
                    // number, such as 0.
                    if (out.joints[v][std::size_t(k)] >= out.bones.size())
                        fail("skin.joints: vertex " + std::to_string(v) + " names bone " +
                             std::to_string(out.joints[v][std::size_t(k)]) + " of " + std::to_string(out.bones.size()));
                    // Bytes map to 0..1 and are then divided by their sum: 128, 64, 64, 0 add up
                    // to 256/255 and end as 0.5, 0.25, 0.25, 0.
                    w[k] = float(weights[v][std::size_t(k)]) / 255.0f;
                    sum += w[k];
                }
                // Quantised weights rarely sum to exactly 1; a vertex with none at all follows its first joint.
                w = sum > 0.0f ? w / sum : Vec4(1.0f, 0.0f, 0.0f, 0.0f);
                out.weights[v] = w;
                for (int k = 0; k < 4; ++k) {
                    // A slot without weight does not move the vertex, so it must not stretch that
                    // bone's reach.
                    if (w[k] <= 0.0f) continue;
                    const std::size_t bone = out.joints[v][std::size_t(k)];
                    // The vertex in the bone's own space: its distance from the bone's origin.
                    const Vec3 local = Vec3(out.bones[bone].inverseBind * Vec4(mesh->positions[v], 1.0f));
                    // Keeps the farthest vertex seen for the bone: one at (3, 4, 0) in its space
                    // raises a reach of 2 to 5.
                    out.reach[bone] = std::max(out.reach[bone], glm::length(local));
                }
            }
        }
        // Runs once the arrays are final, since it computes the bounds and the valid flag from
        // them. The asset takes the mesh only if it passes.
        if (!mesh->markChanged()) fail("the arrays do not fit together");
        asset->mesh_ = std::move(mesh);
    } catch (const BadField& e) {
        if (error) *error = label + ": " + e.message;
        return nullptr;
    } catch (const Json::exception& e) {
        if (error) *error = label + ": " + e.what();
        return nullptr;
    }
    // Taken only on success, so failed parses use up no ids.
    asset->id_ = nextId++;
    return asset;
}

// Failures are cached too: asking again returns the stored reason without touching the file until
// clearCache() is called.
std::shared_ptr<const MeshAsset> MeshAsset::load(std::string_view name, std::string* error) {
    if (auto it = cache().find(name); it != cache().end()) {
        if (!it->second.asset && error) *error = it->second.error;
        return it->second.asset;
    }
    Cached entry;
    if (!validName(name)) {
        entry.error = "mesh name '" + std::string(name) + "' is not a plain name (letters, digits, '-', '_', '/')";
    } else {
        const auto file = Application::contentPath() / "meshes" / (std::string(name) + ".mesh.json");
        std::string readError;
        if (auto contents = FileUtil::readWholeFile(file, &readError))
            entry.asset = parse(*contents, file.string(), &entry.error);
        else
            entry.error = file.string() + ": cannot read the mesh (" + readError + ")";
    }
    if (!entry.asset && error) *error = entry.error;
    // The entry is moved into the cache here, so its error has to be copied out beforehand.
    return cache().emplace(std::string(name), std::move(entry)).first->second.asset;
}

// Assets still held elsewhere stay alive. Loading the same name again parses the file anew and
// gives a separate asset with another id.
void MeshAsset::clearCache() { cache().clear(); }

} // namespace engine
