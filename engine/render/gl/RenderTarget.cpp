/*
 * Owns up to two framebuffers of one size: a resolved one whose colour is a texture, and a
 * multisampled one when samples are in use, which then takes the drawing. Ensure must succeed
 * before the others are of use; a frame then goes BindForDrawing, draw, Resolve, and only after
 * that do the resolved texture and ScaleTo see the new picture. Remaking the buffers leaves
 * framebuffer 0 bound, so callers bind again before drawing. The generation count tells holders of
 * an older picture that its pixels are gone.
 */
#include "engine/render/gl/RenderTarget.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/gl/GlCheck.h"

namespace engine::gl {

RenderTarget::~RenderTarget() {
    Free(m_multisampled);
    Free(m_resolved);
}

// Resets the names to 0 after deleting, so freeing twice is harmless and Make can fill the same
// struct again.
void RenderTarget::Free(Buffers& b) {
    if (b.fbo) glDeleteFramebuffers(1, &b.fbo);
    if (b.color) glDeleteRenderbuffers(1, &b.color);
    if (b.texture) glDeleteTextures(1, &b.texture);
    if (b.depth) glDeleteRenderbuffers(1, &b.depth);
    b = Buffers{};
}

bool RenderTarget::Make(Buffers& b, int width, int height, int samples) {
    GL_CALL(glGenFramebuffers(1, &b.fbo));
    GL_CALL(glGenRenderbuffers(1, &b.depth));
    GL_CALL(glBindFramebuffer(GL_FRAMEBUFFER, b.fbo));
    if (samples > 0) {
        GL_CALL(glGenRenderbuffers(1, &b.color));
        GL_CALL(glBindRenderbuffer(GL_RENDERBUFFER, b.color));
        GL_CALL(
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height));
        GL_CALL(glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                          b.color));
    } else {
        GL_CALL(glGenTextures(1, &b.texture));
        GL_CALL(glBindTexture(GL_TEXTURE_2D, b.texture));
        GL_CALL(glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA,
                             GL_UNSIGNED_BYTE, nullptr));
        // The default minifying filter expects mipmaps; with level 0 alone the texture would be
        // incomplete and could not be sampled.
        GL_CALL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR));
        GL_CALL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR));
        GL_CALL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
        GL_CALL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
        GL_CALL(glBindTexture(GL_TEXTURE_2D, 0));
        GL_CALL(glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                                       b.texture, 0));
    }
    GL_CALL(glBindRenderbuffer(GL_RENDERBUFFER, b.depth));
    // Depth must have the same sample count as colour or the framebuffer is incomplete; 0 samples
    // gives plain storage.
    GL_CALL(glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width,
                                             height));
    GL_CALL(glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                      b.depth));
    // The status is that of the bound framebuffer, so it is read before unbinding.
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    GL_CALL(glBindFramebuffer(GL_FRAMEBUFFER, 0));
    if (!complete) Free(b);
    return complete;
}

bool RenderTarget::Ensure(int width, int height, int samples) {
    // Compares the samples asked for, not those obtained: if 8 were clamped to 4, comparing with 4
    // would rebuild the buffers on every call.
    if (width == m_width && height == m_height && samples == m_requestedSamples && m_resolved.fbo)
        return true;
    Free(m_multisampled);
    Free(m_resolved);
    ++m_generation;
    // Stays 0 if anything below fails, so Width() tells whether there is a picture and the next
    // call tries again.
    m_width = m_height = 0;
    m_requestedSamples = samples;
    if (width <= 0 || height <= 0) return false;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    m_samples = std::clamp(samples, 0, static_cast<int>(maxSamples));
    if (!Make(m_resolved, width, height, 0)) {
        Log::Error("Render: cannot make a " + std::to_string(width) + " x " +
                   std::to_string(height) + " framebuffer");
        return false;
    }
    if (m_samples > 0 && !Make(m_multisampled, width, height, m_samples)) {
        Log::Warning("Render: multisampling is not available; edges will be rough");
        // From here DrawingFramebuffer() gives the resolved buffers, which have a depth buffer of
        // their own.
        m_samples = 0;
    }
    m_width = width;
    m_height = height;
    return true;
}

void RenderTarget::BindForDrawing() const {
    GL_CALL(glBindFramebuffer(GL_FRAMEBUFFER, DrawingFramebuffer()));
}

namespace {

// Rectangles that overlap become the one around both, until none overlaps another.
void MergeOverlapping(std::vector<PixelRect>& rects) {
    // A grown rectangle may reach one already passed, hence the repeats. With x spans 0-4, 10-14
    // and 3-11 in the same rows, the first pass joins the first and third into 0-11, the second
    // pass joins that with 10-14 into 0-14.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < rects.size(); ++i) {
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                PixelRect& a = rects[i];
                const PixelRect& b = rects[j];
                // Strict comparisons, so rectangles that merely share an edge are joined too.
                if (a.x0 > b.x1 || b.x0 > a.x1 || a.y0 > b.y1 || b.y0 > a.y1) continue;
                a = {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1),
                     std::max(a.y1, b.y1)};
                rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
                // The next rectangle has moved into slot j; j is at least 1 here, so this cannot
                // wrap.
                --j;
            }
        }
    }
}

}  // namespace

void RenderTarget::CopyTo(const RenderTarget& other, std::vector<PixelRect>* rects) const {
    GL_CALL(glBindFramebuffer(GL_READ_FRAMEBUFFER, DrawingFramebuffer()));
    GL_CALL(glBindFramebuffer(GL_DRAW_FRAMEBUFFER, other.DrawingFramebuffer()));
    // Depth with stencil: the whole of each pixel, which a software renderer copies as memory
    // rather than drawing.
    const GLbitfield all = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    if (!rects) {
        GL_CALL(
            glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, m_width, m_height, all, GL_NEAREST));
    } else {
        // Changes the caller's list. An empty list copies nothing, whereas null copies the whole
        // frame.
        MergeOverlapping(*rects);
        for (const PixelRect& r : *rects) {
            // Rectangles may stick out of the frame: at width 100, -5 to 120 becomes 0 to 100, and
            // one wholly outside is dropped.
            const int x0 = std::max(r.x0, 0), y0 = std::max(r.y0, 0);
            const int x1 = std::min(r.x1, m_width), y1 = std::min(r.y1, m_height);
            if (x1 > x0 && y1 > y0)
                GL_CALL(glBlitFramebuffer(x0, y0, x1, y1, x0, y0, x1, y1, all, GL_NEAREST));
        }
    }
    other.BindForDrawing();
}

void RenderTarget::ScaleTo(const RenderTarget& other) const {
    // GL cannot scale a multisampled blit, so this reads the resolved picture (call Resolve first)
    // and `other` must have no samples.
    GL_CALL(glBindFramebuffer(GL_READ_FRAMEBUFFER, m_resolved.fbo));
    GL_CALL(glBindFramebuffer(GL_DRAW_FRAMEBUFFER, other.DrawingFramebuffer()));
    GL_CALL(glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, other.m_width, other.m_height,
                              GL_COLOR_BUFFER_BIT, GL_LINEAR));
    other.BindForDrawing();
}

void RenderTarget::Release() {
    // Called every frame the scene is not scaled; returning here keeps the generation from moving
    // when nothing was freed.
    if (!m_resolved.fbo && !m_multisampled.fbo) return;
    Free(m_multisampled);
    Free(m_resolved);
    ++m_generation;
    m_width = m_height = 0;
    m_requestedSamples = -1;
}

void RenderTarget::Resolve() const {
    // Without samples the drawing already went into the resolved buffers.
    if (m_samples == 0) return;
    GL_CALL(glBindFramebuffer(GL_READ_FRAMEBUFFER, m_multisampled.fbo));
    GL_CALL(glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_resolved.fbo));
    GL_CALL(glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, m_width, m_height, GL_COLOR_BUFFER_BIT,
                              GL_NEAREST));
    // Later drawing would land in the resolved buffers until BindForDrawing is called again.
    GL_CALL(glBindFramebuffer(GL_FRAMEBUFFER, m_resolved.fbo));
}

}  // namespace engine::gl
