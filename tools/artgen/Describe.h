// The catalogue as Markdown, for docs/art.md.
#pragma once

#include <string>
#include <vector>

#include "tools/artgen/Catalogue.h"

namespace artgen {

// One table row per resource: name, file(s), size, what it shows.
std::string CatalogueMarkdown(const std::vector<Resource>& resources);

}  // namespace artgen
