// Where frames are drawn: an offscreen framebuffer of a chosen size, multisampled when asked
// (edges of balls and cubes stay smooth), resolved into a plain one whose colour is a texture:
// screenshots read it, the window is filled from it, and the UI can show it (a camera's view).
#pragma once

#include <epoxy/gl.h>

#include <vector>

namespace engine::gl {

// A rectangle of a frame in pixels from the bottom-left corner: [x0, x1) x [y0, y1).
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Makes the buffers for this size unless they are already so; false (and one log line)
    // when the GPU refuses. Falls back to no multisampling when that is what fails.
    bool Ensure(int width, int height, int samples);
    void BindForDrawing() const;
    // Copies the multisampled picture into the resolved one (nothing without multisampling).
    void Resolve() const;
    GLuint ResolvedFramebuffer() const { return m_resolved.fbo; }
    // The framebuffer drawing goes to (the multisampled one, when there is one).
    GLuint DrawingFramebuffer() const {
        return m_samples > 0 ? m_multisampled.fbo : m_resolved.fbo;
    }
    // Copies this target's drawing buffers, colour and depth, into `other`'s of the same size
    // and samples (only within `rects` when given), and leaves `other` bound for drawing.
    void CopyTo(const RenderTarget& other, std::vector<PixelRect>* rects = nullptr) const;
    // Scales this target's resolved colour over the whole of `other`'s drawing buffer
    // (filtered), and leaves `other` bound for drawing.
    void ScaleTo(const RenderTarget& other) const;
    // Frees the buffers (nothing when there are none).
    void Release();
    // The resolved picture as a texture (linear filtering, clamped edges).
    GLuint ResolvedTexture() const { return m_resolved.texture; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Samples() const { return m_samples; }
    // Counts the times the buffers were made anew (what they held is gone each time).
    int Generation() const { return m_generation; }

private:
    struct Buffers {
        GLuint fbo = 0;
        GLuint color = 0;    // a renderbuffer (multisampled)
        GLuint texture = 0;  // or a texture (resolved)
        GLuint depth = 0;
    };

    static bool Make(Buffers& b, int width, int height, int samples);
    static void Free(Buffers& b);

    Buffers m_multisampled;
    Buffers m_resolved;
    int m_width = 0;
    int m_height = 0;
    int m_samples = 0;
    int m_requestedSamples = -1;
    int m_generation = 0;
};

}  // namespace engine::gl
