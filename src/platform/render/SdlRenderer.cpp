// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/render/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/io/Log.h"
#include "platform/render/ImageDecoder.h"
#include "platform/render/Screenshot.h"
#include "platform/render/SurfaceDrawList.h"
#include "platform/render/WindowRenderDriver.h"

namespace dravel::platform {
namespace {

// Draws pictures, boxes and text either into an offscreen surface or into a window; a null
// `surface_` means the window. Callers give render pixels, which Out and OutWhole turn into output
// pixels before FillPixels and Copy do the drawing. Offscreen, those two keep their work in
// `draws_`, while a few draws still go straight to SDL, so DrawKept has to run before each of
// these to keep the painting order. Textures come from caches stamped with `frame_`, which
// BeginFrame advances and EndFrame uses to decide when to sweep.
constexpr uint64_t kSweepEvery = 45;
constexpr glm::vec4 kOutlineColor{0.0f, 0.0f, 0.0f, 1.0f};

// Rounds to the nearest step, so 0.5 gives 128. The clamp comes first because converting an
// out-of-range float to a byte is undefined.
uint8_t Channel(float v) { return static_cast<uint8_t>(glm::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

SDL_Color ToColor(glm::vec4 c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// A colour times a texture's colour and alpha modulation, as SDL's blitters take it.
SDL_Color Modulated(SDL_Color c, SDL_Color mod) {
    const auto times = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); };
    return {times(c.r, mod.r), times(c.g, mod.g), times(c.b, mod.b), times(c.a, mod.a)};
}

// The pixels SDL's software renderer covers for a rectangle.
SDL_Rect Covered(const SDL_FRect& r) {
    return {static_cast<int>(r.x), static_cast<int>(r.y), std::max(static_cast<int>(r.w), 1),
            std::max(static_cast<int>(r.h), 1)};
}

SDL_FRect ToSdl(const RenderRect& r) { return {r.x, r.y, r.w, r.h}; }

// A twelfth of the font size but at least one pixel, so small text keeps its outline: 1 at size
// 22, 2 at size 30.
int OutlineWidth(int fontSize, bool outline) { return outline ? std::max(1, fontSize / 12) : 0; }

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(glm::ivec2 size,
                                                          const std::filesystem::path& pictures) {
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888));
    // The software renderer draws into the surface without owning it, so the two are handed on
    // together. If the surface could not be made the renderer stays null too, and the one check
    // below covers both failures.
    SdlRendererPtr renderer(surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr);
    if (!renderer) {
        Log::Write(std::string("Offscreen renderer failed: ") + SDL_GetError());
        return nullptr;
    }
    return std::make_unique<SdlRenderer>(std::move(surface), std::move(renderer), size, pictures);
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateForWindow(SDL_Window* window, glm::ivec2 size,
                                                          const std::filesystem::path& pictures) {
    // SDL reads this hint when a texture is created, so it has to be set before the caches make
    // their first one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SdlRendererPtr renderer = WindowRenderDriver::Create(window);
    if (!renderer) {
        Log::Write(std::string("Window renderer failed: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer.get(), &info) == 0) {
        Log::Write(std::string("Window renderer: ") + info.name);
    }
    return std::make_unique<SdlRenderer>(nullptr, std::move(renderer), size, pictures);
}

// `pictures_` and `text_` are built from `renderer_` and `surface_`, so the class must declare
// those two first: members are initialised in declaration order, not in the order of this list.
// The box starts as the render size mapped onto itself, and offscreen it stays that way.
SdlRenderer::SdlRenderer(SurfacePtr surface, SdlRendererPtr renderer, glm::ivec2 size,
                         const std::filesystem::path& pictures)
    : surface_(std::move(surface)),
      renderer_(std::move(renderer)),
      size_(size),
      box_(size, size),
      pictures_(renderer_.get(), pictures, surface_ != nullptr),
      text_(renderer_.get(), fonts_, surface_ != nullptr) {
    if (surface_) draws_ = std::make_unique<SurfaceDrawList>(*surface_);
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
}

// Defined here because destroying `draws_` needs the full type of SurfaceDrawList.
SdlRenderer::~SdlRenderer() = default;

// Kept draws are carried out first, so that the caller finds them in the pixels.
SDL_Surface* SdlRenderer::Surface() {
    DrawKept();
    return surface_.get();
}

// Carries out the draws waiting in `draws_`. Two queues lead to the same surface, SDL's own and
// this one; whoever is about to give SDL a draw calls this first, so that the later draw lands on
// top. In a window there is no list and nothing happens.
void SdlRenderer::DrawKept() {
    if (!draws_ || draws_->Pending() == 0) return;
    // What SDL was given before comes first.
    SDL_RenderFlush(renderer_.get());
    draws_->Flush();
}

SDL_FRect SdlRenderer::Out(const SDL_FRect& render) const {
    const glm::vec2 at = box_.ToOutput({render.x, render.y});
    return {at.x, at.y, render.w * box_.Scale(), render.h * box_.Scale()};
}

// Rounds both edges rather than a position and a size, so rectangles that share an edge still
// share it afterwards. At scale 1.25 with no offset, spans 0–33 and 33–65 become 0–41 and 41–81,
// without gap or overlap. A very thin rectangle can come out with no width or height.
SDL_FRect SdlRenderer::OutWhole(const SDL_FRect& render) const {
    const glm::vec2 low = glm::round(box_.ToOutput({render.x, render.y}));
    const glm::vec2 high = glm::round(box_.ToOutput({render.x + render.w, render.y + render.h}));
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// Font size 22 at scale 1.5 is set at 33; the lower bound keeps a tiny window from asking for size
// 0.
int SdlRenderer::OutFontSize(int fontSize) const {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * box_.Scale())));
}

void SdlRenderer::BeginFrame(glm::vec4 clearColor) {
    ++frame_;
    if (!surface_) {
        int w = 0;
        int h = 0;
        SDL_RenderSetClipRect(renderer_.get(), nullptr);
        // The whole drawable: SDL's own viewport can lag a resize it has not seen.
        SDL_RenderSetViewport(renderer_.get(), nullptr);
        // Measured anew each frame, so a resize takes effect at the next one; if the query fails,
        // the previous box stays in use.
        if (SDL_GetRendererOutputSize(renderer_.get(), &w, &h) == 0)
            box_ = Letterbox(size_, {w, h});
        // The bars beside the render.
        SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
        SDL_RenderClear(renderer_.get());
    }
    const Letterbox::Viewport place = box_.Place();
    const SDL_Rect clip{place.x, place.y, place.w, place.h};
    // In a window, drawing is confined to the render area so that nothing spills onto the bars.
    SDL_RenderSetClipRect(renderer_.get(), surface_ ? nullptr : &clip);
    const SDL_FRect whole{static_cast<float>(place.x), static_cast<float>(place.y),
                          static_cast<float>(place.w), static_cast<float>(place.h)};
    // The alpha is forced to 1 because fills are blended; a translucent clear colour would let
    // what is underneath show through.
    FillPixels(whole, ToColor({clearColor.r, clearColor.g, clearColor.b, 1.0f}));
}

// Takes output pixels, so callers convert first. Offscreen the fill is only kept in the list,
// reduced to the pixels SDL's software renderer would cover.
void SdlRenderer::FillPixels(const SDL_FRect& out, SDL_Color color) {
    if (draws_) {
        draws_->Fill(Covered(out), color);
        return;
    }
    SDL_SetRenderDrawColor(renderer_.get(), color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(renderer_.get(), &out);
}

// `src` is in texture pixels and `dst` in output pixels. Textures with kept pixels join the draw
// list; the others go to SDL.
void SdlRenderer::Copy(const StoredTexture& texture, const SDL_Rect& src, const SDL_FRect& dst,
                       glm::vec4 color, bool flipX) {
    const uint8_t alpha = Channel(color.a);
    // Decided on the rounded byte, not the float: an alpha of 0.999 becomes 255 and counts as
    // full.
    const bool blend = !texture.opaque || alpha != 255;
    if (draws_ && texture.pixels != nullptr) {
        draws_->Copy(*texture.pixels, src, Covered(dst), ToColor(color), blend, flipX);
        return;
    }
    DrawKept();
    // Colour, alpha and blend mode stay set on a texture, and cached textures are shared between
    // draws, so all three are set for every copy.
    SDL_SetTextureColorMod(texture.texture, Channel(color.r), Channel(color.g), Channel(color.b));
    SDL_SetTextureAlphaMod(texture.texture, alpha);
    // An opaque picture drawn at full alpha is copied without blending.
    SDL_SetTextureBlendMode(texture.texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_RenderCopyExF(renderer_.get(), texture.texture, &src, &dst, 0.0, nullptr,
                      flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void SdlRenderer::DrawPicture(const PictureDraw& draw) {
    if (draw.rect.w <= 0.0f || draw.rect.h <= 0.0f || draw.color.a <= 0.0f || draw.fill <= 0.0f) {
        return;
    }
    // An image takes precedence over the named picture; when its texture cannot be made, the draw
    // goes on below with the name.
    if (draw.image != nullptr) {
        if (const StoredTexture* texture = ImageTexture(*draw.image)) {
            const SDL_FRect dst{draw.rect.x, draw.rect.y, draw.rect.w, draw.rect.h};
            Copy(*texture, {0, 0, texture->w, texture->h}, dst, draw.color, draw.flipX);
            return;
        }
    }
    if (draw.sliceBorder > 0.0f) {
        if (const StoredTexture* texture = SlicedTexture(draw)) {
            DrawSliced(*texture, draw);
        } else {
            DrawPlaceholder(draw);
        }
        return;
    }
    // The wanted size is in output pixels and rounded up, so the texture is not rasterised smaller
    // than it is shown.
    if (const StoredTexture* texture =
            pictures_.Get(draw.picture, static_cast<int>(std::ceil(draw.rect.w * box_.Scale())),
                          static_cast<int>(std::ceil(draw.rect.h * box_.Scale())), frame_)) {
        // The same share is cut from source and destination, so a partly filled bar is cropped,
        // not squeezed: at 0.25, a texture 128 wide gives 32 columns for 30 pixels of a rectangle
        // 120 wide.
        const float fill = std::min(draw.fill, 1.0f);
        const SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(texture->w * fill))),
                           texture->h};
        const SDL_FRect dst{draw.rect.x, draw.rect.y, draw.rect.w * fill, draw.rect.h};
        Copy(*texture, src, draw.tile ? OutWhole(dst) : Out(dst), draw.color, draw.flipX);
        return;
    }
    DrawPlaceholder(draw);
}

// Limited to half of each side so that opposite corners cannot overlap: a border of 24 on a 40 ×
// 30 rectangle becomes 15.
float SdlRenderer::SliceSize(const PictureDraw& draw) {
    return std::min({draw.sliceBorder, draw.rect.w * 0.5f, draw.rect.h * 0.5f});
}

int SdlRenderer::SourceSlice(const StoredTexture& texture) {
    return PictureLibrary::Slice(texture.w, texture.h);
}

// The natural size serves only to work out the scale. A 96 × 48 picture has slices of 16; for a
// drawn slice of 24 the scale is 1.5 and the picture is rasterised at 144 × 72, whose own slice is
// 24.
const StoredTexture* SdlRenderer::SlicedTexture(const PictureDraw& draw) {
    const StoredTexture* natural = pictures_.GetNatural(draw.picture, frame_);
    if (natural == nullptr) return nullptr;
    // Rasterised so that its corner slices come out at the drawn size: the
    // rounded corners are copied, never resampled.
    const float scale = SliceSize(draw) / static_cast<float>(SourceSlice(*natural));
    const auto scaled = [scale](int pixels) {
        return std::max(1, static_cast<int>(std::lround(static_cast<float>(pixels) * scale)));
    };
    return pictures_.GetExact(draw.picture, scaled(natural->w), scaled(natural->h), frame_);
}

const StoredTexture* SdlRenderer::ImageTexture(const DecodedImage& image) {
    const std::string key = "image:" + std::to_string(image.id);
    // A failed image is stored as well, with a null texture, so it is not converted again on each
    // draw while its entry lasts.
    if (const StoredTexture* known = images_.Find(key, frame_)) {
        return known->texture != nullptr ? known : nullptr;
    }
    // In the surface's format, so that it is copied without converting.
    SurfacePtr rgba(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()),
                                                       image.width, image.height, 32,
                                                       image.width * 4, SDL_PIXELFORMAT_RGBA32));
    // The surface converted here only wraps the image's own bytes; the conversion makes a copy, so
    // nothing kept afterwards points into `image`.
    SurfacePtr argb(rgba ? SDL_ConvertSurfaceFormat(rgba.get(), SDL_PIXELFORMAT_ARGB8888, 0)
                         : nullptr);
    TexturePtr texture(argb ? TextureStore::MakeTexture(renderer_.get(), *argb) : nullptr);
    StoredTexture view;
    view.w = image.width;
    view.h = image.height;
    // Has to be worked out before `argb` is given away in the insert below.
    view.opaque = argb && TextureStore::Opaque(*argb);
    const StoredTexture& stored = images_.Insert(key, std::move(texture), std::move(view), frame_,
                                                 surface_ ? std::move(argb) : nullptr);
    return stored.texture != nullptr ? &stored : nullptr;
}

// Cuts texture and rectangle into a grid of three by three: corners keep the slice size, edges
// stretch along one axis and the centre along both.
void SdlRenderer::DrawSliced(const StoredTexture& texture, const PictureDraw& draw) {
    const int sc = SourceSlice(texture);
    const float dc = SliceSize(draw);
    const int srcX[4] = {0, sc, texture.w - sc, texture.w};
    const int srcY[4] = {0, sc, texture.h - sc, texture.h};
    const float w = draw.rect.w * std::min(draw.fill, 1.0f);
    // With `fill` below 1 the right-hand slices move left. For a width of 200 and slices of 20,
    // half fill puts the edges at 0, 20, 80 and 100. Below two slices the middle vanishes and the
    // right one narrows, and the left one keeps its full width however small the fill.
    const float dstX[4] = {draw.rect.x, draw.rect.x + dc, draw.rect.x + std::max(dc, w - dc),
                           draw.rect.x + std::max(dc, w)};
    const float dstY[4] = {draw.rect.y, draw.rect.y + dc, draw.rect.y + draw.rect.h - dc,
                           draw.rect.y + draw.rect.h};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const SDL_Rect src{srcX[col], srcY[row], srcX[col + 1] - srcX[col],
                               srcY[row + 1] - srcY[row]};
            // Neighbouring slices are given the same edge values, so rounding them to whole pixels
            // leaves no seams.
            const SDL_FRect dst = OutWhole(
                {dstX[col], dstY[row], dstX[col + 1] - dstX[col], dstY[row + 1] - dstY[row]});
            if (src.w > 0 && src.h > 0 && dst.w > 0.0f && dst.h > 0.0f) {
                DrawSlice(texture, src, dst, draw, col, row);
            }
        }
    }
}

// Picks filling over stretching where the band colours allow it. Row bands hold only between the
// corners, hence the middle column, and look the same mirrored. Column bands do not, so a flipped
// draw has to be copied.
void SdlRenderer::DrawSlice(const StoredTexture& texture, const SDL_Rect& src, const SDL_FRect& dst,
                            const PictureDraw& draw, int column, int row) {
    const SliceBands& bands = texture.bands;
    if (column == 1 && AllKnown(bands.rows, src.y, src.h)) {
        FillBands(bands.rows, src.y, src.h, dst, ToColor(draw.color), true);
    } else if (row == 1 && !draw.flipX && AllKnown(bands.columns, src.x, src.w)) {
        FillBands(bands.columns, src.x, src.w, dst, ToColor(draw.color), false);
    } else {
        Copy(texture, src, dst, draw.color, draw.flipX);
    }
}

// Every band in the range needs a colour, since FillBands reads them unchecked. Bands that were
// never worked out are an empty list and fail the range test.
bool SdlRenderer::AllKnown(const Bands& bands, int first, int count) {
    if (first < 0 || first + count > static_cast<int>(bands.size())) return false;
    return std::all_of(bands.begin() + first, bands.begin() + first + count,
                       [](const std::optional<SDL_Color>& band) { return band.has_value(); });
}

// Draws the stretched slice as plain fills, one for each run of output lines that take their
// colour from the same band. `count` must be above zero and AllKnown must hold for the range.
void SdlRenderer::FillBands(const Bands& bands, int first, int count, const SDL_FRect& dst,
                            SDL_Color mod, bool rows) {
    const SDL_Rect covered = Covered(dst);
    const int length = rows ? covered.h : covered.w;
    // 16.16 fixed point, starting half a step in, as SDL's scaling blitters.
    const uint32_t step = (static_cast<uint32_t>(count) << 16) / static_cast<uint32_t>(length);
    // Four bands over eight pixels give a step of 32768, half a band: pixels 0 and 1 read band 0,
    // pixels 2 and 3 read band 1, and so on.
    const auto source = [&](int i) {
        return first + static_cast<int>((step / 2 + static_cast<uint32_t>(i) * step) >> 16);
    };
    int start = 0;
    // Runs one past the end so that the last run is filled too; the length test comes first, so no
    // band is looked up for that extra step.
    for (int i = 1; i <= length; ++i) {
        const int band = source(start);
        if (i < length && source(i) == band) continue;
        const SDL_Rect run = rows ? SDL_Rect{covered.x, covered.y + start, covered.w, i - start}
                                  : SDL_Rect{covered.x + start, covered.y, i - start, covered.h};
        const SDL_FRect out{static_cast<float>(run.x), static_cast<float>(run.y),
                            static_cast<float>(run.w), static_cast<float>(run.h)};
        FillPixels(out, Modulated(*bands[static_cast<size_t>(band)], mod));
        start = i;
    }
}

void SdlRenderer::DrawPlaceholder(const PictureDraw& draw) {
    const glm::vec4 tint = draw.color;
    RenderRect rect = draw.rect;
    rect.w *= std::min(draw.fill, 1.0f);
    FillRect(rect, {tint.r * 0.6f, tint.g * 0.4f, tint.b * 0.7f, tint.a * 0.8f});
    // The fill above may still be waiting in the list, and the border goes straight to SDL;
    // without this the fill would cover it.
    DrawKept();
    SDL_SetRenderDrawColor(renderer_.get(), Channel(tint.r), Channel(tint.g), Channel(tint.b),
                           Channel(tint.a));
    const SDL_FRect frame = Out(ToSdl(rect));
    SDL_RenderDrawRectF(renderer_.get(), &frame);
}

void SdlRenderer::FillRect(const RenderRect& rect, glm::vec4 color) {
    FillPixels(Out(ToSdl(rect)), ToColor(color));
}

// Pieces are views into the caller's text, not copies, so they are good only while that text
// lives. Joining works by stretching the last view, which is why the new text must begin exactly
// where it ends in memory.
void SdlRenderer::Append(std::string_view text, glm::vec4 color, int line) {
    if (text.empty()) return;
    // Words of one run on one line join into one piece, drawn as one texture.
    if (!pieces_.empty()) {
        TextPiece& last = pieces_.back();
        if (last.line == line && last.color == color &&
            last.text.data() + last.text.size() == text.data()) {
            last.text = std::string_view(last.text.data(), last.text.size() + text.size());
            return;
        }
    }
    pieces_.push_back({text, color, line, nullptr, nullptr});
}

// Adds a stretch of text without line breaks, wrapping at spaces. `line` and `x` carry over
// between calls, so a new colour run continues where the last one stopped. Widths are measured at
// the render font size, which keeps line breaks independent of the window's size.
void SdlRenderer::Place(std::string_view part, glm::vec4 color, const TextDraw& draw, int& line,
                        float& x) {
    if (part.empty()) return;
    const float width = text_.Width(part, draw.fontSize, draw.bold, frame_);
    if (!draw.wrap || x + width <= draw.box.w) {
        Append(part, color, line);
        x += width;
        return;
    }
    size_t start = 0;
    while (start < part.size()) {
        const size_t space = part.find(' ', start);
        const size_t end = space == std::string_view::npos ? part.size() : space + 1;
        const std::string_view word = part.substr(start, end - start);
        // For a word of nothing but spaces the search gives npos, and adding 1 wraps to 0, leaving
        // an empty view.
        const std::string_view bare = word.substr(0, word.find_last_not_of(' ') + 1);
        // Trailing spaces do not count towards the fit: at x = 60 in a box of 100, a word 38 wide
        // stays even if its space would reach 105. A word at the start of a line is placed even
        // when too wide, as a new line would not help.
        if (x > 0.0f && x + text_.Width(bare, draw.fontSize, draw.bold, frame_) > draw.box.w) {
            // The space that ended the line is not drawn (it would shift centred text).
            if (!pieces_.empty() && pieces_.back().line == line &&
                pieces_.back().text.ends_with(' ')) {
                pieces_.back().text.remove_suffix(1);
            }
            ++line;
            x = 0.0f;
        }
        Append(word, color, line);
        x += text_.Width(word, draw.fontSize, draw.bold, frame_);
        start = end;
    }
}

void SdlRenderer::LayOutText(const TextDraw& draw, int outline) {
    pieces_.clear();
    int line = 0;
    float x = 0.0f;
    for (const ColorRun& run : draw.runs) {
        size_t start = 0;
        for (;;) {
            const size_t newline = run.text.find('\n', start);
            // Without a further newline the length is npos less `start`, which substr cuts to the
            // rest of the text.
            Place(run.text.substr(start, newline - start), run.color, draw, line, x);
            if (newline == std::string_view::npos) break;
            ++line;
            x = 0.0f;
            start = newline + 1;
        }
    }
    // Sized by the line counter, not by the pieces, so blank lines still take up height.
    lineWidths_.assign(static_cast<size_t>(line) + 1, 0.0f);
    const int size = OutFontSize(draw.fontSize);
    for (TextPiece& piece : pieces_) {
        piece.fill = text_.Get(piece.text, size, piece.color, draw.bold, 0, frame_);
        if (piece.fill == nullptr) continue;
        if (outline > 0) {
            piece.outline = text_.Get(piece.text, size, kOutlineColor, draw.bold, outline, frame_);
        }
        // Summed from the finished textures in output pixels, because DrawText aligns in those;
        // the widths used for wrapping are in render pixels.
        lineWidths_[static_cast<size_t>(piece.line)] += static_cast<float>(piece.fill->w);
    }
}

void SdlRenderer::DrawText(const TextDraw& draw) {
    if (draw.runs.empty() || draw.alpha <= 0.0f) return;
    // Laid out in render pixels, set and placed in output pixels.
    const int outline = OutlineWidth(OutFontSize(draw.fontSize), draw.outline);
    LayOutText(draw, outline);
    const SDL_FRect box = Out(ToSdl(draw.box));
    const float skip = static_cast<float>(text_.LineSkip(OutFontSize(draw.fontSize), draw.bold));
    // Centres the block of lines: two lines of 30 in a box 100 high start 20 below its top. Text
    // taller than the box sticks out equally above and below.
    const float top = box.y + (box.h - skip * static_cast<float>(lineWidths_.size())) * 0.5f;
    int line = -1;
    float x = 0.0f;
    for (const TextPiece& piece : pieces_) {
        if (piece.fill == nullptr) continue;
        if (piece.line != line) {
            line = piece.line;
            const float slack = box.w - lineWidths_[static_cast<size_t>(line)];
            x = box.x + (draw.align == TextAlign::Left    ? 0.0f
                         : draw.align == TextAlign::Right ? slack
                                                          : slack * 0.5f);
        }
        const float y = top + skip * static_cast<float>(line);
        const float w = static_cast<float>(piece.fill->w);
        const float h = static_cast<float>(piece.fill->h);
        // The outline goes first so that the letters lie on top, shifted left and up by its own
        // width. The tint is white because the colour was already given when the texture was
        // requested; only the alpha is applied here.
        if (piece.outline != nullptr) {
            const SDL_FRect dst{x - static_cast<float>(outline), y - static_cast<float>(outline),
                                static_cast<float>(piece.outline->w),
                                static_cast<float>(piece.outline->h)};
            Copy(*piece.outline, {0, 0, piece.outline->w, piece.outline->h}, dst,
                 {1.0f, 1.0f, 1.0f, draw.alpha * piece.color.a}, false);
        }
        Copy(*piece.fill, {0, 0, piece.fill->w, piece.fill->h}, {x, y, w, h},
             {1.0f, 1.0f, 1.0f, draw.alpha * piece.color.a}, false);
        x += w;
    }
}

// Measured at the render font size, like the wrapping in Place, so callers can compare the result
// with a box in render pixels.
float SdlRenderer::TextWidth(std::string_view text, int fontSize, bool bold) {
    return text_.Width(text, fontSize, bold, frame_);
}

bool SdlRenderer::SaveScreenshot(const std::filesystem::path& file) {
    if (surface_) return Screenshot::SaveSurface(Surface(), file);
    // A window's shot is its whole drawable, bars and all, as the player sees it.
    glm::ivec2 output = size_;
    // Passing the output's own size makes the scale in Screenshot::Save 1, so nothing is cut off
    // or resampled.
    SDL_GetRendererOutputSize(renderer_.get(), &output.x, &output.y);
    return Screenshot::Save(renderer_.get(), output, file);
}

void SdlRenderer::EndFrame() {
    // Presenting shows only what SDL and the surface already hold, so kept draws must be carried
    // out before it.
    DrawKept();
    SDL_RenderPresent(renderer_.get());
    if (frame_ % kSweepEvery == 0) {
        pictures_.Sweep(frame_);
        text_.Sweep(frame_);
        images_.Sweep(frame_, 4 * kSweepEvery);
    }
}

}  // namespace dravel::platform
