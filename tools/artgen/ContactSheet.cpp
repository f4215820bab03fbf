/*
 * Lays thumbnails out in a grid, row by row, and starts a new page whenever one is full. Each cell
 * gets a checkerboard first, then the picture scaled to fit over it, then its label in the strip
 * below.
 */
#include "tools/artgen/ContactSheet.h"

#include "tools/artgen/Font.h"
#include "tools/artgen/Paint.h"

namespace artgen {

namespace {

// Height in pixels of the label strip, added to every row on top of the cell size.
constexpr int kLabel = 22;

void Checkerboard(Canvas& canvas, Vec2 origin, int size) {
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const bool dark = ((x / 12) + (y / 12)) % 2 == 0;
            // Writes pixels directly without clipping, so the whole square must lie on the canvas.
            canvas.At(int(origin.x) + x, int(origin.y) + y) =
                dark ? Vec4(0.78f, 0.8f, 0.84f, 1.0f) : Vec4(0.9f, 0.91f, 0.93f, 1.0f);
        }
    }
}

void Label(Canvas& canvas, const std::string& text, Vec2 centre, float width) {
    const TextStyle style = FitText(text, Vec2(width, 13.0f), 15.0f);
    Fill(canvas, TextShape(Font::Bold().Layout(text, style), centre, 3.0f), Hex("#e8ecf4"));
}

}  // namespace

std::vector<Canvas> ContactSheets(const std::vector<Thumbnail>& thumbnails, int columns, int rows,
                                  int cell) {
    std::vector<Canvas> pages;
    const int perPage = columns * rows;
    // An empty list gives no pages, and a partly filled last page keeps its full size.
    for (std::size_t start = 0; start < thumbnails.size(); start += std::size_t(perPage)) {
        Canvas page(columns * cell, rows * (cell + kLabel));
        Fill(page,
             RoundedBox(Vec2(page.Width(), page.Height()) * 0.5f, Vec2(page.Width(), page.Height()),
                        0),
             Hex("#2a2f3a"));
        for (int i = 0; i < perPage && start + std::size_t(i) < thumbnails.size(); ++i) {
            const Thumbnail& t = thumbnails[start + std::size_t(i)];
            const Vec2 origin(float((i % columns) * cell), float((i / columns) * (cell + kLabel)));
            const int inner = cell - 8;
            Checkerboard(page, origin + Vec2(4.0f), inner);
            const Vec2 size(t.picture->Width(), t.picture->Height());
            // The smaller ratio keeps the proportions: with a cell of 128, a 512 × 256 picture is
            // shown at 120 × 60, leaving 30 pixels above and below. Small pictures are enlarged
            // the same way.
            const float fit = std::min(float(inner) / size.x, float(inner) / size.y);
            const Vec2 shown = size * fit;
            page.Place(*t.picture, origin + Vec2(4.0f) + (Vec2(float(inner)) - shown) * 0.5f,
                       shown);
            Label(page, t.label, origin + Vec2(cell * 0.5f, float(cell) + kLabel * 0.5f - 2.0f),
                  float(cell - 10));
        }
        pages.push_back(std::move(page));
    }
    return pages;
}

}  // namespace artgen
