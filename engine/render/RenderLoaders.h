// Teaches engine::Resources to read pictures and meshes:
//   Texture  from "<path>.png"
//   Sprite   from "<path>.png": the whole picture, pivot at the centre, 100 pixels a unit,
//            unless "<path>.sprite.json" beside it says otherwise:
//            {"pivot": [0.5, 0.5], "pixelsPerUnit": 100, "border": [l, b, r, t],
//             "rect": [x, y, w, h]}   (pixels, bottom-left origin; every key optional)
//            The sprite shares the Texture resource of the same path.
//   Mesh     from "<path>.obj" (see ObjParser)
// A missing file loads as null without a word; a file that cannot be decoded logs one line.
// A Texture reads only its picture's size at load and decodes the pixels when they are first
// asked for: a file whose header is fine but whose data is broken loads, and its first pixel
// request logs one line and yields no pixels.
#pragma once

namespace engine {

// Safe to call more than once.
void RegisterRenderLoaders();

}  // namespace engine
