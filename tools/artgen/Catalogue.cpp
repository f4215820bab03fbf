/*
 * Builds the list of resources and fills in its number textures, meshes and sounds. Catalogue runs
 * the Add functions one after another on a single vector, so their call order is the order of the
 * entries. The entries added here carry functions instead of finished art, so listing a resource
 * does not yet draw, build or synthesise it.
 */
#include "tools/artgen/Catalogue.h"

#include "tools/artgen/BallMeshes.h"
#include "tools/artgen/CubeMeshes.h"
#include "tools/artgen/LevelNames.h"
#include "tools/artgen/NumberBadges.h"
#include "tools/artgen/Sounds.h"

namespace artgen {

const std::vector<Resource>& Catalogue() {
    // A function-local static is initialised on the first call, and later calls return the same
    // vector. References to it and its entries stay valid because nothing changes it afterwards.
    static const std::vector<Resource> all = [] {
        std::vector<Resource> out;
        AddNumberTextures(out);
        AddCubeSheen(out);
        AddSkins(out);
        AddShopIcons(out);
        AddPropIcons(out);
        AddMeshes(out);
        AddSounds(out);
        AddPanels(out);
        AddUiIcons(out);
        AddBanners(out);
        AddDial(out);
        AddLogo(out);
        AddSplash(out);
        AddModeArt(out);
        AddBoardArt(out);
        AddShopArt(out);
        AddPanelArt(out);
        return out;
    }();
    return all;
}

void AddNumberTextures(std::vector<Resource>& out) {
    for (int level = 1; level <= kLevelCount; ++level) {
        const std::string caption = LevelCaption(level);
        // The lambda captures `level` by value because it runs after the loop has ended, when a
        // reference would dangle.
        out.push_back({"Textures/ballNum/" + NumberTextureName(level),
                       "level " + std::to_string(level) + ": white rounded badge showing \"" +
                           caption + "\"" + (IsMilestone(level) ? " with a golden rim" : ""),
                       Texture(kBadgeSize, kBadgeSize, [level] { return SharedBadge(level); })});
    }
}

void AddMeshes(std::vector<Resource>& out) {
    for (const BallStyle& style : BallStyles())
        out.push_back({"Cube/Ball/" + style.name, style.look + "; slot0 number decals, slot1 body",
                       MeshArt{style.build, 4}});
    out.push_back({"Cube/cube", "rounded-edge number cube; slot0 front/back decals, slot1 body",
                   MeshArt{NumberCube, 5}});
    out.push_back({"Cube/cube_yj2048",
                   "milestone trophy cube: gem-bevelled block under a crown with four jewels; "
                   "slot0 decals, slot1 body",
                   MeshArt{TrophyCube, 11}});
    // Number textures start at level 1, so the decal level 0 given to the plank and the ring names
    // none of them.
    out.push_back({"Cube/plank",
                   "barrier plank 1 x 0.18 x 0.12; slot0 front/back faces with UVs 0..1 for the "
                   "skin, slot1 the wooden board",
                   MeshArt{Plank, 0}});
    out.push_back(
        {"Cube/ring", "lock ring: torus in the xy plane, one submesh", MeshArt{LockRing, 0}});
}

void AddSounds(std::vector<Resource>& out) {
    out.push_back(
        {"Music/ball_spring", "contact: soft rubbery boing, 120 ms, quiet", SoundArt{BallSpring}});
    out.push_back({"Music/ball_boom", "merge: bright pop then a rising two-note chime, 250 ms",
                   SoundArt{BallBoom}});
}

}  // namespace artgen
