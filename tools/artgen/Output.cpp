/*
 * Turns catalogue resources into finished file bytes in memory, and puts such bytes on disk as a
 * separate step. Produce picks the encoder from the kind of art a resource holds and gathers the
 * main file, any sidecar and any coarser meshes into one Product. ProduceAll runs Produce over a
 * list on several threads, which share only a counter and write to separate result slots.
 * WriteIfChanged then takes one file at a time and leaves an identical one untouched.
 */
#include "tools/artgen/Output.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

#include "tools/artgen/Lod.h"
#include "tools/artgen/Obj.h"
#include "tools/artgen/Png.h"
#include "tools/artgen/Preview.h"
#include "tools/artgen/Vorbis.h"
#include "tools/artgen/Wave.h"

namespace artgen {

namespace {

std::string SpriteSidecar(const glm::ivec4& border) {
    return "{\"border\":[" + std::to_string(border.x) + "," + std::to_string(border.y) + "," +
           std::to_string(border.z) + "," + std::to_string(border.w) +
           "],\"pixelsPerUnit\":100,\"pivot\":[0.5,0.5]}\n";
}

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

std::string BaseName(const std::string& path) {
    // Without a slash, rfind gives npos, and npos + 1 wraps to 0, so the whole path is the name.
    return path.substr(path.rfind('/') + 1);
}

std::size_t TriangleCount(const Mesh& mesh) {
    std::size_t count = 0;
    for (const auto& sub : mesh.submeshes)
        count += sub.indices.size() / 3;
    return count;
}

// The coarser versions of a mesh, each drawn up to the size at which it still looks the same.
std::vector<LodEntry> WriteLevelsOfDetail(const Resource& resource, const MeshArt& art,
                                          const Mesh& finest, Product& product) {
    std::vector<LodEntry> lods;
    if (!art.levelsOfDetail) return lods;
    // The count to beat, lowered with each version kept. Counts of 1000 for the finest, then 1000,
    // 400 and 100, skip the first version and keep the other two.
    std::size_t triangles = TriangleCount(finest);
    for (Detail detail : {Detail::Medium, Detail::Small, Detail::Tiny}) {
        const Mesh version = art.build(detail);
        // A shape that is already as simple as it gets (the cut gem) has no coarser version.
        if (TriangleCount(version) >= triangles) continue;
        triangles = TriangleCount(version);
        // Numbered by versions kept, not by detail, so a skipped version leaves no gap: if Medium
        // is skipped, Small becomes _lod1.
        const std::string suffix = "_lod" + std::to_string(lods.size() + 1);
        // Measured against the finest mesh rather than the previous version, so the limit covers
        // the whole error and not just one step of it.
        const LodEntry entry{BaseName(resource.path) + suffix,
                             MaxPixels(SurfaceDeviation(version, finest, art.decalBase))};
        // Limits must fall strictly from one version to the next; an equal one would mean fewer
        // triangles that gain nothing in order of use, so it stops the run.
        if (!lods.empty() && entry.maxPixels >= lods.back().maxPixels)
            throw std::logic_error("artgen: " + resource.path + suffix + " is no coarser than " +
                                   lods.back().file);
        lods.push_back(entry);
        product.files.push_back(
            {resource.path + suffix + ".obj", Bytes(WriteObj(version, entry.file))});
    }
    return lods;
}

}  // namespace

Product Produce(const Resource& resource, Preview preview) {
    Product product;
    const std::string name = BaseName(resource.path);
    if (const auto* texture = std::get_if<TextureArt>(&resource.art)) {
        // Drawn even under Preview::Skip, because the picture is itself what gets encoded.
        product.preview = texture->draw();
        if (product.preview.Width() != texture->width ||
            product.preview.Height() != texture->height)
            throw std::logic_error("artgen: " + resource.path + " drawn at the wrong size");
        product.files.push_back({resource.path + ".png", EncodePng(product.preview)});
        if (texture->border)
            product.files.push_back(
                {resource.path + ".sprite.json", Bytes(SpriteSidecar(*texture->border))});
    } else if (const auto* mesh = std::get_if<MeshArt>(&resource.art)) {
        const Mesh built = mesh->build(Detail::Fine);
        product.files.push_back({resource.path + ".obj", Bytes(WriteObj(built, name))});
        const std::vector<LodEntry> lods = WriteLevelsOfDetail(resource, *mesh, built, product);
        // Written even when no coarser version was kept, since it also carries the decal bases.
        product.files.push_back(
            {resource.path + ".mesh.json", Bytes(MeshSidecar(mesh->decalBase, lods))});
        if (preview == Preview::Make) product.preview = MeshPreview(built, mesh->decalLevel);
    } else if (const auto* sound = std::get_if<SoundArt>(&resource.art)) {
        const std::vector<float> samples = sound->synthesise();
        product.files.push_back({resource.path + ".wav", EncodeWav(samples)});
        if (preview == Preview::Make) product.preview = Waveform(samples);
    } else if (const auto* music = std::get_if<MusicArt>(&resource.art)) {
        const Stereo track = music->render();
        product.files.push_back({resource.path + ".ogg", EncodeVorbis(track)});
        if (preview == Preview::Make) product.preview = Waveform(track.left);
    }
    return product;
}

std::vector<Product> ProduceAll(const std::vector<Resource>& resources, unsigned threads,
                                Preview preview) {
    std::vector<Product> products(resources.size());
    std::atomic<std::size_t> next{0};
    std::vector<std::exception_ptr> errors(resources.size());
    auto work = [&] {
        // The atomic increment hands each index to exactly one worker, so the slots need no lock.
        // Each worker stops at its first index past the end: 3 resources on 2 threads leave the
        // counter at 5.
        for (std::size_t i = next++; i < resources.size(); i = next++) {
            try {
                products[i] = Produce(resources[i], preview);
            } catch (...) {
                // An exception leaving a thread's function would end the program, so it is kept
                // here and the worker goes on to the next resource.
                errors[i] = std::current_exception();
            }
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < std::max(1U, threads); ++t)
        pool.emplace_back(work);
    // The workers use this function's locals by reference, so they must finish before the errors
    // are read or the results returned.
    for (auto& t : pool)
        t.join();
    // The error reported is the first in catalogue order, not in time: if resources 5 and 2 both
    // fail, 2 is the one thrown, whichever failed first.
    for (const auto& error : errors)
        if (error) std::rethrow_exception(error);
    return products;
}

bool WriteIfChanged(const std::filesystem::path& root, const OutputFile& file) {
    const std::filesystem::path path = root / file.relativePath;
    {
        std::ifstream in(path, std::ios::binary);
        // A file that can't be opened, such as one not there yet, counts as changed.
        if (in) {
            const std::vector<std::uint8_t> existing{std::istreambuf_iterator<char>(in),
                                                     std::istreambuf_iterator<char>()};
            if (existing == file.bytes) return false;
        }
    }
    std::filesystem::create_directories(path.parent_path());
    // Written beside the target and renamed, so a reader never sees half a file.
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.bytes.data()),
                  std::streamsize(file.bytes.size()));
        if (!out) throw std::runtime_error("artgen: cannot write " + temporary.string());
    }
    // Both streams are closed by the ends of their blocks before this, so the buffered bytes are
    // handed over and no handle of ours holds either file during the rename.
    std::filesystem::rename(temporary, path);
    return true;
}

}  // namespace artgen
