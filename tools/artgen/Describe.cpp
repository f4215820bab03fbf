/*
 * Turns the resource list into a Markdown table: a heading, then one row per resource in the order
 * given. Files and Size each look at which kind of art a resource holds and give the text of their
 * column.
 */
#include "tools/artgen/Describe.h"

namespace artgen {

namespace {

std::string Files(const Resource& r) {
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path becomes the
    // base name.
    const std::string base = r.path.substr(r.path.rfind('/') + 1);
    if (const auto* t = std::get_if<TextureArt>(&r.art))
        return base + ".png" + (t->border ? " + " + base + ".sprite.json" : "");
    if (const auto* m = std::get_if<MeshArt>(&r.art))
        return base + ".obj" + (m->levelsOfDetail ? " + " + base + "_lod1.obj … _lodN.obj" : "") +
               " + " + base + ".mesh.json";
    if (std::holds_alternative<MusicArt>(r.art)) return base + ".ogg";
    // Art that is neither texture, mesh nor music ends here; Size has the matching fallback.
    return base + ".wav";
}

std::string Size(const Resource& r) {
    if (const auto* t = std::get_if<TextureArt>(&r.art)) {
        std::string size = std::to_string(t->width) + " × " + std::to_string(t->height);
        if (t->border)
            size += ", nine-slice [" + std::to_string(t->border->x) + "," +
                    std::to_string(t->border->y) + "," + std::to_string(t->border->z) + "," +
                    std::to_string(t->border->w) + "]";
        return size;
    }
    if (std::holds_alternative<MeshArt>(r.art)) return "unit box";
    if (std::holds_alternative<MusicArt>(r.art)) return "44.1 kHz stereo Ogg Vorbis";
    return "44.1 kHz mono 16-bit";
}

}  // namespace

std::string CatalogueMarkdown(const std::vector<Resource>& resources) {
    std::string out = "| resource | file | size | shows |\n| --- | --- | --- | --- |\n";
    for (const Resource& r : resources)
        out += "| `" + r.path + "` | " + Files(r) + " | " + Size(r) + " | " + r.shows + " |\n";
    return out;
}

}  // namespace artgen
