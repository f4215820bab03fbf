// colourcheck: the palette tool of Colour Cubes.
//   colourcheck search VISION [SEED]       ten vivid colours, as far apart as can be found as seen
//                                          in VISION (and still apart in normal vision), printed
//                                          as a JSON array for Config/CubePalettes
//   colourcheck simulate VISION IN OUT     a PNG as seen in VISION (protanopia, deuteranopia,
//                                          tritanopia), written to OUT
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/colour/PaletteSearch.h"
#include "tools/colour/PngVision.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: colourcheck search VISION [SEED]\n"
                 "       colourcheck simulate VISION IN.png OUT.png\n"
                 "VISION: normal, protanopia, deuteranopia, tritanopia\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() < 2) return Usage();
    const auto vision = colour::VisionFromName(args[1]);
    if (!vision) return Usage();
    if (args[0] == "search" && args.size() <= 3) {
        const unsigned seed = args.size() == 3 ? static_cast<unsigned>(std::stoul(args[2])) : 1u;
        const colour::SearchResult found = colour::SearchPalette(*vision, seed);
        std::printf("%s\n", colour::PaletteJson(found.palette).c_str());
        std::fprintf(stderr, "closest pair: %.2f in %s, %.2f in normal vision\n", found.ownMinimum,
                     colour::VisionName(*vision), found.normalMinimum);
        return 0;
    }
    if (args[0] == "simulate" && args.size() == 4) {
        if (colour::SimulatePng(args[2], args[3], *vision)) return 0;
        std::fprintf(stderr, "colourcheck: cannot turn %s into %s\n", args[2].c_str(),
                     args[3].c_str());
        return 1;
    }
    return Usage();
}
