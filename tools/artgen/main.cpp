// artgen: makes the game's pictures, meshes and sounds into an assets folder.
//   artgen ASSETS_DIR                 write everything (only files whose bytes changed)
//   artgen ASSETS_DIR --sheet PREFIX  also write contact sheets PREFIX-1.png, PREFIX-2.png, ...
//   artgen --list                     print the catalogue as Markdown table rows
#include <chrono>
#include <cstdio>
#include <exception>
#include <string>
#include <thread>

#include "tools/artgen/Catalogue.h"
#include "tools/artgen/ContactSheet.h"
#include "tools/artgen/Describe.h"
#include "tools/artgen/Output.h"
#include "tools/artgen/Png.h"

namespace {

// Returns the exit status so that main can hand it straight back: 2 marks a bad command line,
// while 1 is kept for a run that threw.
int Usage() {
    std::fprintf(stderr, "usage: artgen ASSETS_DIR [--sheet PREFIX] | artgen --list\n");
    return 2;
}

// Pairs products[i] with entry i of the catalogue, so products must be in catalogue order and no
// longer than it. The thumbnails point into products, which has to stay unchanged until the pages
// are drawn.
void WriteSheets(const std::vector<artgen::Product>& products, const std::string& prefix) {
    std::vector<artgen::Thumbnail> thumbnails;
    const auto& resources = artgen::Catalogue();
    for (std::size_t i = 0; i < products.size(); ++i) {
        const std::string& path = resources[i].path;
        // Cuts the label after the first slash: "a/b/c.png" becomes "b/c.png". Without a slash,
        // find gives npos, npos + 1 wraps to 0 and the whole path is kept.
        thumbnails.push_back({path.substr(path.find('/') + 1), &products[i].preview});
    }
    const auto pages = artgen::ContactSheets(thumbnails, 6, 4, 200);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const std::string name = prefix + "-" + std::to_string(p + 1) + ".png";
        artgen::WriteIfChanged(".", {name, artgen::EncodePng(pages[p])});
        std::printf("artgen: contact sheet %s\n", name.c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    try {
        // Must come before the argument check below, which would accept "--list" as the name of an
        // assets folder.
        if (argc == 2 && std::string(argv[1]) == "--list") {
            std::fputs(artgen::CatalogueMarkdown(artgen::Catalogue()).c_str(), stdout);
            return 0;
        }
        if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--sheet")) return Usage();
        const auto start = std::chrono::steady_clock::now();
        const std::filesystem::path root = argv[1];
        const bool sheets = argc == 4;
        // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
        // Previews are requested only when sheets will use them.
        const auto products = artgen::ProduceAll(
            artgen::Catalogue(), std::max(1U, std::thread::hardware_concurrency()),
            sheets ? artgen::Preview::Make : artgen::Preview::Skip);
        int files = 0, written = 0;
        for (const auto& product : products) {
            for (const auto& file : product.files) {
                ++files;
                written += artgen::WriteIfChanged(root, file) ? 1 : 0;
            }
        }
        // Runs after the counting loop, so sheets are left out of both totals, though their time
        // is included in the seconds.
        if (sheets) WriteSheets(products, argv[3]);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("artgen: %d files (%d changed) in %s, %.2f s\n", files, written,
                    root.string().c_str(), seconds);
        return 0;
    } catch (const std::exception& e) {
        // Files written before the exception stay on disk, as nothing here rolls them back.
        std::fprintf(stderr, "artgen: %s\n", e.what());
        return 1;
    }
}
