/*
 * Turns sidecar JSON into a MeshSidecar. Parse reads the flag and the decal list itself and hands
 * each level of detail to ReadLod, which checks its file name and size. Both the checks and the
 * JSON library report trouble by throwing; Parse catches that and returns nothing, with the
 * reason, so a half-filled sidecar never gets out.
 */
#include "engine/render/MeshSidecar.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

using nlohmann::json;

// A name that stays beside the mesh: no separators, no "." or "..", nothing but letters,
// digits and "_-." (so it also reads the same on every file system).
bool IsPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-' || c == '.';
    });
}

MeshSidecar::Lod ReadLod(const json& j) {
    if (!j.is_object()) throw std::runtime_error("a level of detail is not an object");
    MeshSidecar::Lod lod;
    // at() throws when the key is absent, so each level needs both its file and its maxPixels.
    lod.file = j.at("file").get<std::string>();
    if (!IsPlainFileName(lod.file))
        throw std::runtime_error("\"" + lod.file + "\" is not a file name beside the mesh");
    lod.maxPixels = j.at("maxPixels").get<float>();
    // Infinity would pass the second test alone, so finiteness is checked as well.
    if (!std::isfinite(lod.maxPixels) || lod.maxPixels <= 0.0f)
        throw std::runtime_error("maxPixels of " + lod.file + " must be above 0");
    return lod;
}

}  // namespace

std::optional<MeshSidecar> MeshSidecar::Parse(std::string_view text, std::string* error) {
    try {
        const json j = json::parse(text);
        if (!j.is_object()) throw std::runtime_error("not a JSON object");
        MeshSidecar out;
        if (j.contains("closed")) out.closed = j.at("closed").get<bool>();
        if (j.contains("decalBase")) {
            for (const json& base : j.at("decalBase")) {
                const int value = base.get<int>();
                // Only the lower limit can be checked here, as the number of submeshes is not
                // known; Mesh::DecalBase treats a base beyond them as none.
                if (value < -1) throw std::runtime_error("a decal base below -1");
                out.decalBase.push_back(value);
            }
        }
        if (j.contains("lods")) {
            const json& lods = j.at("lods");
            // Looping over a JSON object would visit its values, so anything but an array is
            // refused first.
            if (!lods.is_array()) throw std::runtime_error("lods is not an array");
            for (const json& lod : lods)
                out.lods.push_back(ReadLod(lod));
        }
        return out;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

}  // namespace engine
