// Every resource artgen makes, under the name the game loads it by, with what it shows.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "tools/artgen/Canvas.h"
#include "tools/artgen/Mesh.h"
#include "tools/artgen/Vorbis.h"

namespace artgen {

struct TextureArt {
    int width = 0, height = 0;
    std::function<Canvas()> draw;
    // Nine-slice border in pixels (left, bottom, right, top), written as a sprite sidecar.
    std::optional<glm::ivec4> border;
};

inline TextureArt Texture(int width, int height, std::function<Canvas()> draw,
                          std::optional<glm::ivec4> border = std::nullopt) {
    return {width, height, std::move(draw), border};
}

struct MeshArt {
    // The mesh at a level of detail; Detail::Fine is the one pictures show.
    std::function<Mesh(Detail)> build;
    // What the contact sheet and icons show on slot0: the number texture of this level.
    int decalLevel = 0;
    // Which submesh each submesh is a decal on (-1 for none); empty for none at all.
    std::vector<int> decalBase;
    // Also written: the Medium and Small versions, which the game draws while the body is small.
    bool levelsOfDetail = false;
};

struct SoundArt {
    std::function<std::vector<float>()> synthesise;
};

// A looping track, written as Ogg Vorbis.
struct MusicArt {
    std::function<Stereo()> render;
};

struct Resource {
    std::string path;  // As the game names it, e.g. "Textures/coin" (no extension).
    std::string shows;
    std::variant<TextureArt, MeshArt, SoundArt, MusicArt> art;
};

// The wordmark (1024 × 512), also drawn into the splash picture.
Canvas Logo();

// All resources, in catalogue order, built once.
const std::vector<Resource>& Catalogue();

// The parts of the catalogue, each filled by the file that draws them.
void AddNumberTextures(std::vector<Resource>& out);
void AddCubeSheen(std::vector<Resource>& out);
void AddCubeSymbols(std::vector<Resource>& out);
void AddSkins(std::vector<Resource>& out);
void AddShopIcons(std::vector<Resource>& out);
void AddPropIcons(std::vector<Resource>& out);
void AddMeshes(std::vector<Resource>& out);
void AddSounds(std::vector<Resource>& out);
void AddPanels(std::vector<Resource>& out);
void AddUiIcons(std::vector<Resource>& out);
void AddBanners(std::vector<Resource>& out);
void AddDial(std::vector<Resource>& out);
void AddLogo(std::vector<Resource>& out);
void AddSplash(std::vector<Resource>& out);
void AddModeArt(std::vector<Resource>& out);
void AddBoardArt(std::vector<Resource>& out);
void AddShopArt(std::vector<Resource>& out);
void AddPanelArt(std::vector<Resource>& out);
// The desktop icon at the hicolor theme's sizes (installed, and the window's icon).
void AddAppIcons(std::vector<Resource>& out);

}  // namespace artgen
