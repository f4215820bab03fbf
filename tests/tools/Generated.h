// Generating one resource of the catalogue by name, for the tests to take apart.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tools/artgen/Catalogue.h"
#include "tools/artgen/Output.h"

namespace artgentest {

inline const artgen::Resource& Find(std::string_view path) {
    for (const auto& r : artgen::Catalogue())
        if (r.path == path) return r;
    ADD_FAILURE() << "no resource " << path;
    return artgen::Catalogue().front();
}

// The bytes of the file of `path` that ends in `extension` (".png", ".obj", ...).
inline std::string FileOf(std::string_view path, std::string_view extension) {
    const artgen::Product product = artgen::Produce(Find(path));
    for (const auto& f : product.files)
        if (f.relativePath == std::string(path) + std::string(extension))
            return {f.bytes.begin(), f.bytes.end()};
    ADD_FAILURE() << path << " has no " << extension << " file";
    return {};
}

}  // namespace artgentest
