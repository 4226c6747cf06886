// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Lays out the active children of its object in cells: left to right, then
// top to bottom, `Columns` to a row (0: one row), the first cell at the
// object's origin, or the whole block centred on it. It lays out when it starts,
// when asked, and whenever the number of active children changes.

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace dravel::platform {

class Grid : public Component {
  public:
    glm::vec2 CellSize() const { return cellSize_; }
    void SetCellSize(glm::vec2 size) { cellSize_ = size; }
    int Columns() const { return columns_; }
    void SetColumns(int columns) { columns_ = columns; }
    bool Centered() const { return centered_; }
    void SetCentered(bool centered) { centered_ = centered; }

    void Reposition();

    void Start() override { Reposition(); }
    void LateUpdate() override;

  private:
    size_t ActiveChildren() const;

    glm::vec2 cellSize_{100.0f, 100.0f};
    int columns_ = 0;
    bool centered_ = false;
    size_t laidOut_ = 0;
};

}  // namespace dravel::platform
