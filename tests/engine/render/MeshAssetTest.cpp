/*
 * Checks mesh files from their JSON text up to the renderers that draw them. The first tests parse
 * text in memory: a small two-bone mesh is built, changed in one place, and either read back or
 * refused with a message naming the field. The later tests write files into a temporary content
 * folder and load them by name, through the asset itself or through a renderer's Mesh field. The
 * content path and the mesh cache are shared by the whole process, so that fixture sets the path
 * and clears the cache around each test.
 */
#include "engine/render/MeshAsset.h"

#include "engine/core/Application.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "MeshFileBuilder.h"
#include "support/EngineFixture.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <unistd.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

using test::MeshFileBuilder;

// Two quads on two bones: the smallest skinned mesh.
MeshFileBuilder twoBones() {
    MeshFileBuilder m;
    // Bind positions are in mesh space, not relative to the parent, because the builder simply
    // negates them for the inverse bind matrix. Tip sits at y = 1, where the second quad begins.
    m.bones = {{"Root", -1, {0, 0, 0}}, {"Tip", 0, {0, 1, 0}}};
    m.quad(-0.1f, 0.0f, 0.1f, 1.0f, 0.0f, 0);
    m.quad(-0.1f, 1.0f, 0.1f, 2.0f, 0.0f, 1);
    return m;
}

TEST(MeshAssetFile, ReadsGeometrySkinAndSubmeshes) {
    Json j = twoBones().json();
    // The ranges count indices, not triangles or vertices: a quad has two triangles, so six
    // indices.
    j["submeshes"] = Json::array({{{"name", "Low"}, {"material", "stone"}, {"first", 0}, {"count", 6}},
                                  {{"name", "High"}, {"material", "wood"}, {"first", 6}, {"count", 6}}});
    std::string error;
    auto asset = MeshAsset::parse(j.dump(), "bar.mesh.json", &error);
    ASSERT_TRUE(asset) << error;
    EXPECT_EQ(asset->mesh()->vertexCount(), 8u);
    EXPECT_EQ(asset->mesh()->triangleCount(), 4u);
    EXPECT_TRUE(asset->mesh()->valid());
    ASSERT_TRUE(asset->skinned());
    EXPECT_EQ(asset->skin().bones[1].name, "Tip");
    EXPECT_EQ(asset->skin().bones[1].parent, 0);
    // Matrices are indexed by column first, so [3][1] is the y translation. Tip is bound at y = 1,
    // and its inverse moves by -1.
    EXPECT_FLOAT_EQ(asset->skin().bones[1].inverseBind[3][1], -1.0f);
    ASSERT_EQ(asset->submeshes().size(), 2u);
    EXPECT_EQ(asset->submeshes()[1].material, "wood");
    EXPECT_EQ(asset->submeshes()[1].firstIndex, 6u);
    // Each bone's reach: the farthest of its vertices from its bind position.
    EXPECT_NEAR(asset->skin().reach[0], std::hypot(0.1f, 1.0f), 1e-5f);
    // Tip's quad runs from y = 1 to y = 2 and the bone sits at y = 1, so the farthest corner is
    // (0.1, 1) away, about 1.005.
    EXPECT_NEAR(asset->skin().reach[1], std::hypot(0.1f, 1.0f), 1e-5f);
}

TEST(MeshAssetFile, WeightsAreNormalisedAndAnEmptyOneFollowsItsFirstJoint) {
    MeshFileBuilder m = twoBones();
    // Vertex 0 is shared equally by two bones. Dividing by the sum gives 100 / 200 = 0.5 for each,
    // where dividing by 255 would leave the weights short of 1.
    m.joints[0] = {0, 1, 0, 0};
    m.weights[0] = {100, 100, 0, 0}; // sums to 200 of 255
    m.joints[1] = {1, 0, 0, 0};
    // A sum of zero cannot be divided by. The vertex gets full weight on its first joint instead,
    // which is bone 1 here, so a wrong default to bone 0 would show.
    m.weights[1] = {0, 0, 0, 0};
    m.weights[2] = {255, 255, 255, 255}; // four times too much
    std::string error;
    auto asset = MeshAsset::parse(m.text(), "w.mesh.json", &error);
    ASSERT_TRUE(asset) << error;
    const auto& w = asset->skin().weights;
    EXPECT_FLOAT_EQ(w[0].x, 0.5f);
    EXPECT_FLOAT_EQ(w[0].y, 0.5f);
    EXPECT_EQ(w[1], Vec4(1, 0, 0, 0));
    EXPECT_EQ(asset->skin().joints[1][0], 1);
    EXPECT_FLOAT_EQ(w[2].x + w[2].y + w[2].z + w[2].w, 1.0f);
}

TEST(MeshAssetFile, BrokenFilesAreRefusedWithTheFieldNamed) {
    struct Case {
        const char* what;
        // The text is made by a function, so each case builds its own file when the loop reaches
        // it and no case sees another's change.
        std::function<std::string()> text;
        const char* message;
    };
    // Turns a single change to the JSON into a text maker that starts from a good file, so the
    // change is the only thing wrong. The inner lambda holds a copy of the change because it is
    // called long after this one has returned.
    auto edit = [](std::function<void(Json&)> change) {
        return [change] {
            Json j = twoBones().json();
            change(j);
            return j.dump();
        };
    };
    auto tooManyBones = [] {
        MeshFileBuilder m = twoBones();
        // The mesh starts with two bones and the loop adds kMaxBones - 1, which makes 65 for a
        // limit of 64. Each new bone names the one before it as parent, so only the count is at
        // fault.
        for (int i = 2; i <= MeshAsset::kMaxBones; ++i) m.bones.push_back({"Bone" + std::to_string(i), i - 1, {0, 0, 0}});
        return m.text();
    };
    const Case cases[] = {
        {"cut off", [] { const std::string t = twoBones().text(); return t.substr(0, t.size() / 2); }, "bad JSON"},
        {"not JSON", [] { return std::string("\x89PNG\r\n"); }, "bad JSON"},
        {"another format", edit([](Json& j) { j["format"] = "obj"; }), "format"},
        {"a newer version", edit([](Json& j) { j["version"] = 2; }), "version"},
        {"an unknown key", edit([](Json& j) { j["tangents"] = ""; }), "tangents: unknown key"},
        {"no vertex count", edit([](Json& j) { j.erase("vertexCount"); }), "vertexCount: missing"},
        {"more vertices than data", edit([](Json& j) { j["vertexCount"] = 9; }), "positions: 96 bytes where 9 items"},
        {"truncated normals", edit([](Json& j) {
             // Eight Base64 characters hold six bytes, so the text still decodes but the last
             // normal is incomplete.
             std::string s = j["normals"]; j["normals"] = s.substr(0, s.size() - 8); }), "normals:"},
        {"not Base64", edit([](Json& j) { j["uvs"] = "@@@@"; }), "uvs: not Base64"},
        {"a torn triangle", edit([](Json& j) { j["indices"] = Base64::encode(std::string_view("\1\0\2\0", 4)); }),
         "not a whole number of triangles"},
        {"an index past the end", edit([](Json& j) {
             // Three 16-bit indices, low byte first: 0, 1 and 9. The length is passed because the
             // bytes contain zeros, which would end a plain C string.
             j["indices"] = Base64::encode(std::string_view("\0\0\1\0\x09\0", 6)); }), "names vertex 9 of 8"},
        {"a position not a number", [] {
             MeshFileBuilder m = twoBones();
             // JSON has no way to write NaN, but the packed bytes can carry one, so the values
             // have to be checked after decoding.
             m.positions[3].y = std::numeric_limits<float>::quiet_NaN();
             return m.text(); }, "positions: item 3 is not a finite number"},
        {"a submesh past the indices", edit([](Json& j) {
             // The range would end at 6 + 9 = 15, while the two quads have 12 indices.
             j["submeshes"] = Json::array({{{"first", 6}, {"count", 9}}}); }), "submeshes[0]: reaches past the 12"},
        {"too many bones", tooManyBones, "65 bones, more than the 64"},
        {"a parent after its child", edit([](Json& j) { j["skin"]["bones"][0]["parent"] = 1; }),
         "skin.bones[0].parent"},
        {"two bones of one name", edit([](Json& j) { j["skin"]["bones"][1]["name"] = "Root"; }),
         "a second bone named 'Root'"},
        {"a short inverse bind", edit([](Json& j) { j["skin"]["bones"][1]["inverseBind"] = Json::array({1, 0}); }),
         "inverseBind: expected 16 numbers"},
        {"a joint past the bones", [] {
             MeshFileBuilder m = twoBones();
             // Bone 7 stands in the second slot, whose weight is 0 in the built mesh. The joint is
             // refused even though it would not move the vertex.
             m.joints[5] = {0, 7, 0, 0};
             return m.text(); }, "skin.joints: vertex 5 names bone 7 of 2"},
        {"weights for fewer vertices", edit([](Json& j) {
             // Four bytes are the weights of one vertex; eight vertices need 32.
             j["skin"]["weights"] = Base64::encode(std::string_view("\xff\0\0\0", 4)); }), "skin.weights: 4 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(MeshAsset::parse(c.text(), "broken.mesh.json", &error));
        // Searching backwards from position 0 can only match at the start, so the message must
        // begin with the file name.
        EXPECT_EQ(error.rfind("broken.mesh.json: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

// Files in a content folder of its own, read by name.
class MeshAssetLoadTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        folder = std::filesystem::temp_directory_path() / ("mm-mesh-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "meshes");
        Application::setContentPath(folder);
        // A mesh cached under the same name by an earlier test must not stand in for the file
        // written here.
        MeshAsset::clearCache();
        emptyScene();
    }
    void TearDown() override {
        MeshAsset::clearCache();
        // With an error code the removal does not throw, so the base class is still torn down if
        // the folder cannot be deleted.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        EngineFixture::TearDown();
    }
    void write(const std::string& name, const std::string& text) {
        ASSERT_TRUE(FileUtil::writeFileAtomically(folder / "meshes" / (name + ".mesh.json"), text));
    }
    std::filesystem::path folder;
    LogCapture log;
};

TEST_F(MeshAssetLoadTest, ABadFileIsReportedByItsPathAndNothingIsDrawn) {
    // Forty characters end in the middle of the JSON, like a file whose copying was cut short.
    write("Cut", twoBones().text().substr(0, 40));
    std::string error;
    EXPECT_FALSE(MeshAsset::load("Cut", &error));
    EXPECT_NE(error.find((folder / "meshes" / "Cut.mesh.json").string()), std::string::npos) << error;
    EXPECT_FALSE(MeshAsset::load("Missing", &error));
    EXPECT_NE(error.find("cannot read the mesh"), std::string::npos) << error;
    EXPECT_FALSE(MeshAsset::load("../Cut", &error));
    EXPECT_NE(error.find("not a plain name"), std::string::npos) << error;

    GameObject* o = scene().createObject("Figure");
    auto* r = o->addComponent<SkinnedMeshRenderer>();
    r->Mesh = "Cut";
    EXPECT_FALSE(r->asset());
    EXPECT_TRUE(log.contains("SkinnedMeshRenderer on Figure")) << "the scene object is named";
    EXPECT_TRUE(r->bounds().empty());
}

TEST_F(MeshAssetLoadTest, SkinnedRendererFindsItsBonesByNameOrDrawsNothing) {
    write("Bar", twoBones().text());
    GameObject* figure = scene().createObject("Figure");
    GameObject* body = scene().createObject("Body", &figure->transform());
    GameObject* root = scene().createObject("Root", &figure->transform());
    auto* r = body->addComponent<SkinnedMeshRenderer>();
    r->Mesh = "Bar";
    r->RootBone = figure;
    // Bones are looked up by object name below RootBone. Root is found, but a single missing bone
    // is enough to leave the renderer without an asset.
    EXPECT_FALSE(r->asset()) << "no Tip yet";
    EXPECT_TRUE(log.contains("bone 'Tip' of mesh 'Bar' is not below Figure"));
    GameObject* tip = scene().createObject("Tip", &root->transform());
    tip->transform().setLocalPosition({0, 1, 0});
    r->Mesh = "Bar";
    // The search now starts at the object that is itself the bone Root, so the starting object has
    // to count as a match too.
    r->RootBone = root;
    ASSERT_TRUE(r->asset());
    // The caller provides the room: the palette needs one matrix for each bone before it is
    // filled.
    std::vector<Mat4> palette(r->boneCount());
    r->boneMatrices(palette);
    EXPECT_EQ(palette[1], Mat4(1.0f)) << "in the bind pose every bone matrix is the identity";
    figure->transform().setPosition({2, 0, 0});
    r->boneMatrices(palette);
    // Figure carries both the bones and the body, and the move still shows in full. The matrices
    // are therefore in world space, not relative to the object that holds the renderer.
    EXPECT_FLOAT_EQ(palette[1][3][0], 2.0f);
}

TEST_F(MeshAssetLoadTest, MeshRendererDrawsAMeshFileLikeAPrimitive) {
    MeshFileBuilder prop = twoBones();
    Json j = prop.json();
    // Without the skin block the same geometry is a plain mesh, the kind a MeshRenderer can draw.
    j.erase("skin");
    std::vector<std::array<std::uint8_t, 4>> colours(prop.positions.size(), {255, 0, 0, 255});
    j["colors"] = MeshFileBuilder::pack(colours);
    write("Prop", j.dump());
    GameObject* o = scene().createObject("Prop");
    auto* r = o->addComponent<MeshRenderer>();
    r->Mesh = "Prop";
    ASSERT_TRUE(r->mesh());
    EXPECT_EQ(r->mesh()->vertexCount(), 8u);
    EXPECT_EQ(r->mesh()->colors.size(), 8u);
    r->Mesh = "NoSuchProp";
    // A box has four vertices for each of its six faces, so 24. The count differs from the prop's
    // 8, which shows that the old mesh was let go.
    EXPECT_EQ(r->mesh()->vertexCount(), 24u) << "a box, as for any unknown name";
    EXPECT_TRUE(log.contains("nor a mesh file"));
}

} // namespace
} // namespace engine
