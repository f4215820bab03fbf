// Pages of thumbnails of everything artgen made, each labelled with its name, on a checkerboard
// so transparency shows: for looking over the whole set at once.
#pragma once

#include <string>
#include <vector>

#include "tools/artgen/Canvas.h"

namespace artgen {

struct Thumbnail {
    std::string label;
    const Canvas* picture;
};

// `columns` × `rows` cells a page; as many pages as needed.
std::vector<Canvas> ContactSheets(const std::vector<Thumbnail>& thumbnails, int columns, int rows,
                                  int cell);

}  // namespace artgen
