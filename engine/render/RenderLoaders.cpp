/*
 * Turns picture and mesh files into Texture, Sprite and Mesh objects, with one loader function for
 * each type handed to Resources at the end. A sprite load goes back through Resources for the
 * texture of the same path, so the sprite points at a texture it does not own. Sprites and meshes
 * then take optional settings from a JSON file beside them, and settings that cannot be read are
 * logged and dropped while the asset itself still loads. A loader reports failure by returning
 * null.
 */
#include "engine/render/RenderLoaders.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshSidecar.h"
#include "engine/render/ObjParser.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::unique_ptr<Texture> LoadTexture(const fs::path& file) {
    const auto text = ReadWholeFile(file);
    if (!text) return nullptr;
    // ReadPng takes the bytes over as a vector of its own, so the text that was read is copied
    // into one first.
    std::vector<std::uint8_t> bytes(text->begin(), text->end());
    // Only the header now: the pixels wait for a renderer that asks for them.
    auto texture = ImageCodec::ReadPng(std::move(bytes), file.stem().string(), file.string());
    if (!texture) {
        Log::Error("Render: cannot decode the picture " + file.string());
        return nullptr;
    }
    return std::make_unique<Texture>(std::move(*texture));
}

// The resource path ("Textures/ball") of a file found under one of the assets folders.
std::string ResourcePathOf(const fs::path& file) {
    // With an error code, weakly_canonical returns an empty path on failure instead of throwing.
    std::error_code ec;
    const fs::path canonical = fs::weakly_canonical(file, ec);
    for (const auto& root : Resources::Roots()) {
        const fs::path r = fs::weakly_canonical(root, ec);
        const fs::path rel = canonical.lexically_relative(r);
        // A file outside this root gives a path that starts with "..", or an empty one when the
        // two share no root name, so the next root is tried. The empty test comes first because
        // begin() of an empty path must not be dereferenced.
        if (rel.empty() || *rel.begin() == "..") continue;
        // For example, "Textures/ball.png" below the root becomes "Textures/ball", with forward
        // slashes on every platform.
        return (rel.parent_path() / rel.stem()).generic_string();
    }
    return {};
}

// N comes from the array passed in, so the JSON list must hold exactly that many numbers. An
// absent key returns false and leaves `out` alone; a wrong size or a value that is not a number
// throws, and the caller has to catch it.
template <int N>
bool ReadFloats(const nlohmann::json& j, const char* key, float (&out)[N]) {
    if (!j.contains(key)) return false;
    const auto& a = j.at(key);
    if (!a.is_array() || a.size() != N) throw std::runtime_error(std::string(key) + " size");
    for (int i = 0; i < N; ++i)
        out[i] = a.at(static_cast<std::size_t>(i)).get<float>();
    return true;
}

void ApplySpriteSettings(Sprite& sprite, const fs::path& file) {
    fs::path sidecar = file;
    // "ball.png" becomes "ball.sprite.json".
    sidecar.replace_extension(".sprite.json");
    const auto text = ReadWholeFile(sidecar);
    if (!text) return;
    try {
        const auto j = nlohmann::json::parse(*text);
        float v2[2], v4[4];
        if (ReadFloats(j, "pivot", v2)) sprite.pivot = {v2[0], v2[1]};
        if (ReadFloats(j, "border", v4)) sprite.border = {v4[0], v4[1], v4[2], v4[3]};
        if (ReadFloats(j, "rect", v4)) sprite.rect = Rect{v4[0], v4[1], v4[2], v4[3]};
        if (j.contains("pixelsPerUnit")) sprite.pixelsPerUnit = j.at("pixelsPerUnit").get<float>();
        // Size() divides by this value. Throwing sends a bad scale down the same path as malformed
        // JSON.
        if (sprite.pixelsPerUnit <= 0.0f) throw std::runtime_error("pixelsPerUnit must be > 0");
    } catch (const std::exception& e) {
        Log::Error("Render: ignored the sprite settings " + sidecar.string() + ": " + e.what());
        // Settings read before the failing one are already in the sprite, so it is built again
        // from its texture rather than left half changed.
        sprite = Sprite::FromTexture(*sprite.texture);
        return;
    }
    // FromTexture made the quad from the default rect, pivot and scale, so it has to be rebuilt
    // once these may have changed.
    sprite.MakeQuadMesh();
}

// Works only for a file under one of the roots, since the texture is found by resource path. The
// texture must outlive the sprite, which keeps just a pointer to it.
std::unique_ptr<Sprite> LoadSprite(const fs::path& file) {
    const std::string path = ResourcePathOf(file);
    const Texture* texture = path.empty() ? nullptr : Resources::Load<Texture>(path);
    if (!texture) return nullptr;
    auto sprite = std::make_unique<Sprite>(Sprite::FromTexture(*texture));
    ApplySpriteSettings(*sprite, file);
    return sprite;
}

// Reads geometry only and leaves the sidecar to the caller. Levels of detail come through here
// too, so a sidecar of their own is not looked at and levels do not nest.
std::optional<Mesh> ReadMesh(const fs::path& file) {
    const auto text = ReadWholeFile(file);
    if (!text) return std::nullopt;
    std::string error;
    auto mesh = ObjParser::Parse(*text, file.stem().string(), &error);
    if (!mesh) Log::Error("Render: cannot read the mesh " + file.string() + ": " + error);
    return mesh;
}

// The sidecar's flags on the mesh and its levels of detail, which are read from beside it.
// A sidecar that cannot be read is left out with one log line: the mesh still draws.
void ApplyMeshSidecar(Mesh& mesh, const fs::path& file) {
    fs::path sidecarFile = file;
    sidecarFile.replace_extension(".mesh.json");
    const auto text = ReadWholeFile(sidecarFile);
    if (!text) return;
    std::string error;
    const auto sidecar = MeshSidecar::Parse(*text, &error);
    if (!sidecar) {
        Log::Error("Render: ignored the mesh settings " + sidecarFile.string() + ": " + error);
        return;
    }
    // Set before the loop, because each level below copies its flags from the mesh.
    mesh.closed = sidecar->closed;
    mesh.decalBase = sidecar->decalBase;
    for (const MeshSidecar::Lod& lod : sidecar->lods) {
        // The sidecar names a level without its extension and relative to the mesh's folder:
        // "ball_low" means "ball_low.obj" beside it.
        const fs::path lodFile = file.parent_path() / (lod.file + ".obj");
        auto version = ReadMesh(lodFile);
        if (!version) {
            Log::Error("Render: the level of detail " + lodFile.string() + " of " + mesh.name +
                       " cannot be read");
            // One unreadable level costs only itself; the later ones are still added.
            continue;
        }
        version->closed = mesh.closed;
        version->decalBase = mesh.decalBase;
        mesh.lods.push_back({std::make_shared<const Mesh>(std::move(*version)), lod.maxPixels});
    }
}

std::unique_ptr<Mesh> LoadMesh(const fs::path& file) {
    auto mesh = ReadMesh(file);
    if (!mesh) return nullptr;
    ApplyMeshSidecar(*mesh, file);
    return std::make_unique<Mesh>(std::move(*mesh));
}

}  // namespace

void RegisterRenderLoaders() {
    // Texture and Sprite share an extension, so the type asked for decides which loader runs.
    Resources::RegisterLoader<Texture>({".png"}, LoadTexture);
    Resources::RegisterLoader<Sprite>({".png"}, LoadSprite);
    Resources::RegisterLoader<Mesh>({".obj"}, LoadMesh);
}

}  // namespace engine
