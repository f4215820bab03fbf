// Turning resources into files under the assets folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/artgen/Catalogue.h"

namespace artgen {

struct OutputFile {
    std::string relativePath;  // With extension, '/'-separated.
    std::vector<std::uint8_t> bytes;
};

struct Product {
    std::vector<OutputFile> files;
    // A picture of the resource for the contact sheet, when asked for.
    Canvas preview;
};

enum class Preview { Skip, Make };

Product Produce(const Resource& resource, Preview preview = Preview::Skip);
// Produces every resource on `threads` threads; results in catalogue order.
std::vector<Product> ProduceAll(const std::vector<Resource>& resources, unsigned threads,
                                Preview preview);
// Writes a file only if its bytes differ from what is there. Returns whether it wrote.
bool WriteIfChanged(const std::filesystem::path& root, const OutputFile& file);

}  // namespace artgen
