// A text label: UTF-8 text in a TrueType font at a pixel size (layout units), aligned in the
// rectangle, wrapped at its width or let overflow. Glyphs come from the face's shared atlas, so
// labels of one font and size batch together.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {

class Font;
class FontFace;

class Text : public Graphic {
public:
    // The text shown. A caption's is its message's translation, fetched again whenever the
    // language changed since.
    const std::string& GetText() const;
    // Shows `text` as it is (and ends a caption).
    void SetText(std::string text);
    // Shows the translation of `msgid` now and after every change of language.
    void SetCaption(std::string msgid);
    // The message a caption shows; empty for a text set as it is.
    const std::string& Caption() const { return m_caption; }
    // Null means the default font.
    Font* GetFont() const { return m_font; }
    void SetFont(Font* font);
    int FontSize() const { return m_fontSize; }
    void SetFontSize(int size);
    TextAnchor Alignment() const { return m_settings.alignment; }
    void SetAlignment(TextAnchor alignment);
    HorizontalWrapMode HorizontalOverflow() const { return m_settings.horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode VerticalOverflow() const { return m_settings.verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode mode);
    float LineSpacing() const { return m_settings.lineSpacing; }
    void SetLineSpacing(float spacing);

    // The size the text wants: its widest line unwrapped, and its height when wrapped to the
    // current width.
    float PreferredWidth();
    float PreferredHeight();
    // The layout of the current text in the current rectangle.
    TextLayout Layout();

    const Texture* MainTexture() const override;
    void OnPopulateMesh(VertexHelper& vh) override;

protected:
    bool IsMeshStale() const override;

private:
    FontFace* Face() const;
    void RefreshCaption() const;

    // A caption's text is fetched lazily, from const readers too.
    mutable std::string m_text;
    std::string m_caption;
    mutable int m_captionGeneration = -1;
    Font* m_font = nullptr;
    int m_fontSize = 32;
    TextSettings m_settings;
    int m_builtGeneration = -1;
};

}  // namespace engine::ui
