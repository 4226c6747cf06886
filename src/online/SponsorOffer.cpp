// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "online/SponsorOffer.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "data/UserMgr.h"
#include "online/CPI.h"
#include "online/GameServices.h"
#include "platform/ads/AdServices.h"
#include "platform/ads/SponsorVideo.h"
#include "platform/engine/Engine.h"
#include "platform/io/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace dravel::online {
namespace {

// Finds the built-in video component by its object's name, and feeds it one sponsor taken from the
// offer list. Start asks for the list only when that component exists, and FetchOffer looks it up
// again once the reply is in. The component pointer is not held across the wait, because the
// object could be gone by then.
platform::ads::SponsorVideo* BuiltInVideo(platform::World& world) {
    platform::GameObject* services = world.FindByName(platform::ads::AdServices::kObjectName);
    return services != nullptr ? services->GetComponent<platform::ads::SponsorVideo>() : nullptr;
}

}  // namespace

void SponsorOffer::Start() {
    if (BuiltInVideo(engine().GetWorld()) != nullptr) StartRoutine("FetchOffer", FetchOffer());
}

platform::Routine SponsorOffer::FetchOffer() {
    const platform::Settings& settings = GameServices::Config();
    // Without a profile the request goes out with an empty user id.
    const data::UserMgr* user = data::UserMgr::Singleton;
    const std::shared_ptr<platform::HttpRequest> request = engine().Http().Get(CPI::ListUrlFor(
        settings.offerGameId, user != nullptr ? user->_TocID : "", settings.offerPackageId));
    co_await platform::WaitForReply(request);
    std::string error;
    // The request's success is not tested here; the whole request goes to ReadList, and no list
    // means that the sponsor is left as it was.
    const std::optional<CPIList> list = CPI::ReadList(*request, error);
    if (!list) {
        platform::Log::Write("Sponsor card: no offer to show: " + error);
        co_return;
    }
    // The first offer with a nonzero Result wins, in the order of the list.
    const auto promoted = std::find_if(list->list.begin(), list->list.end(),
                                       [](const CPIData& offer) { return offer.Result != 0; });
    platform::ads::SponsorVideo* video = BuiltInVideo(engine().GetWorld());
    if (video == nullptr) co_return;
    if (promoted == list->list.end()) {
        // A list that was read but promotes nothing clears the sponsor, unlike a failed read.
        video->SetSponsor(std::nullopt);
        co_return;
    }
    video->SetSponsor(platform::ads::Sponsor{promoted->AppName, promoted->Icon});
}

}  // namespace dravel::online
