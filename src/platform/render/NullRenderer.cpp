// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/render/NullRenderer.h"

#include "platform/io/Log.h"

namespace dravel::platform {

// Records draw requests as a list of commands instead of drawing them. Each frame start clears the
// list, so it can still be read after the frame ends.
void NullRenderer::BeginFrame(glm::vec4 /*clearColor*/) { commands_.clear(); }

void NullRenderer::DrawPicture(const PictureDraw& draw) {
    // A downloaded image takes precedence over a picture name.
    const std::string name =
        draw.image != nullptr ? std::string(kDownloaded) : std::string(draw.picture);
    commands_.push_back({Command::Kind::Picture, name, draw.rect, draw.color, draw.flipX});
}

void NullRenderer::FillRect(const RenderRect& rect, glm::vec4 color) {
    commands_.push_back({Command::Kind::Rect, {}, rect, color, false});
}

void NullRenderer::DrawText(const TextDraw& draw) {
    Command command{Command::Kind::Text, {}, draw.box, glm::vec4{1.0f}, false};
    // The runs are joined into one string, and only the first run's colour is kept; without runs
    // it stays white.
    for (const ColorRun& run : draw.runs) command.name += run.text;
    if (!draw.runs.empty()) command.color = draw.runs.front().color;
    commands_.push_back(std::move(command));
}

float NullRenderer::TextWidth(std::string_view text, int fontSize, bool /*bold*/) {
    // Half an em per code point: enough for layout in tests.
    size_t codePoints = 0;
    // UTF-8 continuation bytes are skipped, so a three-byte Hangul syllable counts once.
    for (const char c : text) codePoints += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return static_cast<float>(codePoints) * static_cast<float>(fontSize) * 0.5f;
}

bool NullRenderer::SaveScreenshot(const std::filesystem::path& file) {
    Log::Write("Screenshot not written (no drawing renderer): " + file.string());
    return false;
}

}  // namespace dravel::platform
