// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The logo scene's behaviour: 1.5 s after the scene starts it loads the scene
// named in its settings.

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

namespace dravel::scenes {

class LogoMgrScript : public platform::Component {
  public:
    static constexpr double kLogoSeconds = 1.5;

    std::string _NextSceneString;

    void Start() override;

  private:
    platform::Routine LoadNext();
};

}  // namespace dravel::scenes
