// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// A renderer that draws nothing and records each request of the last frame, so
// tests can check what the frame asked for and in which order.

#include <string>
#include <vector>

#include "platform/render/Renderer.h"

namespace dravel::platform {

class NullRenderer : public Renderer {
  public:
    struct Command {
        enum class Kind { Picture, Rect, Text };
        Kind kind = Kind::Picture;
        std::string name;  // picture name, or the text with its codes removed
        RenderRect rect;
        glm::vec4 color{1.0f};
        bool flipX = false;
    };

    // The name recorded for a downloaded picture.
    static constexpr std::string_view kDownloaded = "(downloaded)";

    explicit NullRenderer(glm::ivec2 size = {520, 924}) : size_(size) {}

    glm::ivec2 Size() const override { return size_; }
    void BeginFrame(glm::vec4 clearColor) override;
    void DrawPicture(const PictureDraw& draw) override;
    void FillRect(const RenderRect& rect, glm::vec4 color) override;
    void DrawText(const TextDraw& draw) override;
    float TextWidth(std::string_view text, int fontSize, bool bold) override;
    bool SaveScreenshot(const std::filesystem::path& file) override;
    void EndFrame() override {}

    const std::vector<Command>& Commands() const { return commands_; }

  private:
    glm::ivec2 size_;
    std::vector<Command> commands_;
};

}  // namespace dravel::platform
