// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "scenes/LogoMgrScript.h"

#include "platform/engine/Engine.h"

namespace dravel::scenes {

void LogoMgrScript::Start() { StartRoutine("LoadNext", LoadNext()); }

platform::Routine LogoMgrScript::LoadNext() {
    co_await platform::WaitSeconds(kLogoSeconds);
    engine().LoadScene(_NextSceneString);
}

}  // namespace dravel::scenes
