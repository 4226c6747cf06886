// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The SDL2 renderer: pictures from the picture library, text from the text
// cache, drawn either into a window or, headless, by SDL's software renderer
// into an offscreen surface. In a window the portrait render is letterboxed
// into the drawable at its full pixel size (Letterbox): pictures are
// rasterised and text is set for the pixels they cover, so they stay sharp at
// any window size and on high-DPI displays; layout stays in render pixels.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/render/FontLibrary.h"
#include "platform/render/Letterbox.h"
#include "platform/render/PictureLibrary.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlDeleter.h"
#include "platform/render/TextCache.h"

namespace dravel::platform {

class SurfaceDrawList;

class SdlRenderer : public Renderer {
  public:
    // A software renderer on a surface of `size`; nullptr (logged) on failure.
    static std::unique_ptr<SdlRenderer> CreateOffscreen(glm::ivec2 size,
                                                        const std::filesystem::path& pictures);
    // A renderer for `window` with a logical size of `size`; nullptr (logged) on failure.
    static std::unique_ptr<SdlRenderer> CreateForWindow(SDL_Window* window, glm::ivec2 size,
                                                        const std::filesystem::path& pictures);

    SdlRenderer(SurfacePtr surface, SdlRendererPtr renderer, glm::ivec2 size,
                const std::filesystem::path& pictures);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    glm::ivec2 Size() const override { return size_; }
    void BeginFrame(glm::vec4 clearColor) override;
    void DrawPicture(const PictureDraw& draw) override;
    void FillRect(const RenderRect& rect, glm::vec4 color) override;
    void DrawText(const TextDraw& draw) override;
    float TextWidth(std::string_view text, int fontSize, bool bold) override;
    bool SaveScreenshot(const std::filesystem::path& file) override;
    void EndFrame() override;

    // Where the render sits in the output this frame.
    const Letterbox& Box() const { return box_; }
    // The offscreen surface with everything drawn so far (nullptr for a window).
    SDL_Surface* Surface();
    FontLibrary& Fonts() { return fonts_; }
    size_t CachedTextures() const {
        return pictures_.TextureCount() + text_.Count() + images_.Count();
    }

  private:
    struct TextPiece {
        std::string_view text;
        glm::vec4 color;
        int line = 0;
        const StoredTexture* fill = nullptr;
        const StoredTexture* outline = nullptr;
    };

    // Draws what the surface's draw list keeps.
    void DrawKept();
    // `dst` in output pixels.
    void Copy(const StoredTexture& texture, const SDL_Rect& src, const SDL_FRect& dst,
              glm::vec4 color, bool flipX);
    // A rectangle of render pixels in output pixels.
    SDL_FRect Out(const SDL_FRect& render) const;
    // The same with its edges on whole output pixels: rectangles that share an
    // edge in render pixels share it in output pixels too, with no gap between.
    SDL_FRect OutWhole(const SDL_FRect& render) const;
    // A font size in render pixels as set for the output.
    int OutFontSize(int fontSize) const;
    void DrawSliced(const StoredTexture& texture, const PictureDraw& draw);
    // The picture of a sliced draw, rasterised for its corner size.
    const StoredTexture* SlicedTexture(const PictureDraw& draw);
    // Drawn size of the kept corners.
    static float SliceSize(const PictureDraw& draw);
    static int SourceSlice(const StoredTexture& texture);
    // One slice of a sliced draw (`column`, `row` 0 to 2): a slice that is
    // stretched across (the middle column) and made of rows of one colour is
    // filled row by row, one stretched down (the middle row, at the sides) and
    // made of columns of one colour column by column; others are copied.
    void DrawSlice(const StoredTexture& texture, const SDL_Rect& src, const SDL_FRect& dst,
                   const PictureDraw& draw, int column, int row);
    // Bands `first` to `first + count` of `bands` stretched over `dst` (output
    // pixels) as SDL's software renderer samples them (nearest band), tinted by
    // `mod`: rows down the rect, or columns across it.
    void FillBands(const Bands& bands, int first, int count, const SDL_FRect& dst, SDL_Color mod,
                   bool rows);
    // Whether bands `first` to `first + count` all have a colour.
    static bool AllKnown(const Bands& bands, int first, int count);
    // Fills `out` (output pixels), blending by the colour's alpha.
    void FillPixels(const SDL_FRect& out, SDL_Color color);
    // The texture of a downloaded picture, made on first use; nullptr on failure.
    const StoredTexture* ImageTexture(const DecodedImage& image);
    void DrawPlaceholder(const PictureDraw& draw);
    // Breaks the runs into pieces of one colour on one line, wrapping at spaces.
    void LayOutText(const TextDraw& draw, int outline);
    void Place(std::string_view part, glm::vec4 color, const TextDraw& draw, int& line, float& x);
    void Append(std::string_view text, glm::vec4 color, int line);

    SurfacePtr surface_;  // outlives the software renderer drawing into it
    SdlRendererPtr renderer_;
    // The offscreen surface's draws until the frame ends.
    std::unique_ptr<SurfaceDrawList> draws_;
    glm::ivec2 size_;
    Letterbox box_;
    FontLibrary fonts_;
    PictureLibrary pictures_;
    TextCache text_;
    TextureStore images_;
    std::vector<TextPiece> pieces_;
    std::vector<float> lineWidths_;
    uint64_t frame_ = 0;
};

}  // namespace dravel::platform
