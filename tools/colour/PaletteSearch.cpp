/*
 * Searches for a palette by random-restart hill climbing over a fixed grid of RGB colours. The
 * grid is filtered once into candidates that carry their Lab values for the searched vision and
 * for normal vision, so the climb handles only indices into that list and compares pairs with
 * Ciede2000. Each restart draws a random set and swaps one slot at a time while its worst pair
 * keeps improving. The best set over the restarts is returned in hue order.
 */
#include "tools/colour/PaletteSearch.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace colour {
namespace {

// Candy colours only: saturated and bright, as the cubes' look wants them.
constexpr double kMinSaturation = 0.45;
constexpr double kMinValue = 0.72;
// Counts steps, not levels: the loops run from 0 to 17 inclusive, so a channel takes 18 values and
// the grid has 5832 points before filtering. As 255 / 17 = 15, each level is a whole 8-bit value.
constexpr int kGridSteps = 17;
constexpr int kRestarts = 10;
constexpr int kTriesPerSlot = 60;
// Normal vision may come this much closer than the searched vision before it counts.
constexpr double kNormalSlack = 2.0;
// Every colour stays at least this far from the milestone grey in the searched vision.
constexpr double kFromGrey = 12.0;

struct Candidate {
    Srgb colour;
    Lab own, normal;
};

double Hue(Srgb c) {
    const double hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    if (hi == lo) return 0.0;
    double h = 0.0;
    if (hi == c.r)
        h = std::fmod((c.g - c.b) / (hi - lo), 6.0);
    else if (hi == c.g)
        h = (c.b - c.r) / (hi - lo) + 2.0;
    else
        h = (c.r - c.g) / (hi - lo) + 4.0;
    // Hue runs from 0 to 6 here, not in degrees. A red with more blue than green comes out
    // negative and wraps: (1, 0, 0.5) gives -0.5, then 5.5.
    return h < 0.0 ? h + 6.0 : h;
}

bool Vivid(Srgb c) {
    const double hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    // The brightness test comes first, so black never reaches the division by hi.
    return hi >= kMinValue && (hi - lo) / hi >= kMinSaturation;
}

std::vector<Candidate> Candidates(Vision v) {
    const Lab grey = ToLab(Simulate(*ParseHex(kMilestoneGrey), v));
    std::vector<Candidate> out;
    for (int r = 0; r <= kGridSteps; ++r)
        for (int g = 0; g <= kGridSteps; ++g)
            for (int b = 0; b <= kGridSteps; ++b) {
                const Srgb c{r / double(kGridSteps), g / double(kGridSteps),
                             b / double(kGridSteps)};
                if (!Vivid(c)) continue;
                const Lab own = ToLab(Simulate(c, v));
                if (Ciede2000(own, grey) < kFromGrey) continue;
                out.push_back({c, own, ToLab(c)});
            }
    return out;
}

struct Scored {
    double own = 0.0, normal = 0.0;
    // The weaker of the two minima decides. With own 14 and normal 15 the score is min(14, 13) =
    // 13, so normal vision is the limit there.
    double Score() const { return std::min(own, normal - kNormalSlack); }
};

Scored Score(const std::vector<Candidate>& all, const std::vector<std::size_t>& pick) {
    Scored s{1e9, 1e9};
    for (std::size_t i = 0; i < pick.size(); ++i)
        for (std::size_t j = i + 1; j < pick.size(); ++j) {
            s.own = std::min(s.own, Ciede2000(all[pick[i]].own, all[pick[j]].own));
            s.normal = std::min(s.normal, Ciede2000(all[pick[i]].normal, all[pick[j]].normal));
        }
    return s;
}

}  // namespace

SearchResult SearchPalette(Vision v, unsigned seed, int colours) {
    const std::vector<Candidate> all = Candidates(v);
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::size_t> any(0, all.size() - 1);
    std::vector<std::size_t> best;
    Scored bestScore{-1e9, -1e9};
    for (int restart = 0; restart < kRestarts; ++restart) {
        std::vector<std::size_t> pick;
        while (static_cast<int>(pick.size()) < colours) {
            const std::size_t c = any(random);
            // A repeated index would make a pair at distance 0 and sink the whole set's score.
            if (std::find(pick.begin(), pick.end(), c) == pick.end()) pick.push_back(c);
        }
        Scored score = Score(all, pick);
        for (bool improved = true; improved;) {
            improved = false;
            for (std::size_t slot = 0; slot < pick.size(); ++slot)
                for (int t = 0; t < kTriesPerSlot; ++t) {
                    const std::size_t c = any(random);
                    if (std::find(pick.begin(), pick.end(), c) != pick.end()) continue;
                    std::vector<std::size_t> trial = pick;
                    trial[slot] = c;
                    const Scored s = Score(all, trial);
                    // Ties are refused too, so the score rises with every accepted swap and the
                    // climb cannot cycle between equal sets.
                    if (s.Score() <= score.Score()) continue;
                    pick = trial;
                    score = s;
                    improved = true;
                }
        }
        if (score.Score() > bestScore.Score()) {
            best = pick;
            bestScore = score;
        }
    }
    SearchResult result{{}, bestScore.own, bestScore.normal};
    for (std::size_t i : best)
        result.palette.push_back(all[i].colour);
    std::sort(result.palette.begin(), result.palette.end(),
              [](Srgb a, Srgb b) { return Hue(a) < Hue(b); });
    return result;
}

std::string PaletteJson(const std::vector<Srgb>& palette) {
    std::string out = "[";
    for (std::size_t i = 0; i < palette.size(); ++i) {
        if (i) out += ", ";
        out.append("\"").append(ToHex(palette[i])).append("\"");
    }
    return out + "]";
}

}  // namespace colour
