// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "online/CouponUI.h"

#include <array>
#include <memory>
#include <utility>

#include "data/MyUtil.h"
#include "data/UserMgr.h"
#include "online/GameServices.h"
#include "platform/engine/Engine.h"
#include "platform/io/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace dravel::online {
namespace {

// Sends a typed coupon code to the coupon service and acts on the answer. TouchDone raises the
// loading sign and starts ConnectServer, which posts the code, turns the reply text into a Reply
// through ReadReply and passes it to Handle. Handle adds crystals where due and closes the screen
// with an alert through CloseWith. A failed request or an unknown reply is only logged and leaves
// the screen open, so the player can try again.
constexpr std::array<std::string_view, 4> kNotUsable{"-303", "-300", "-302", "-301"};

bool Holds(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

}  // namespace

void CouponUI::Awake() {
    _CouponLabel = gameObject().FindComponent<platform::TextInput>("UI/Code");
    _LoadingObj = gameObject().Find("UI/Loading");
}

void CouponUI::TouchDone() {
    _LoadingObj.SetActive(true);
    // Without a bound input field an empty code is sent.
    StartRoutine("ConnectServer", ConnectServer(_CouponLabel ? _CouponLabel->Text() : ""));
}

// The text is a by-value parameter, so the routine keeps its own copy however long the reply
// takes.
platform::Routine CouponUI::ConnectServer(std::string text) {
    const platform::Settings& settings = GameServices::Config();
    const data::UserMgr* user = data::UserMgr::Singleton;
    const std::shared_ptr<platform::HttpRequest> request =
        engine().Http().Post(platform::HttpClient::JoinUrl(settings.couponUrl, kPath),
                             {{"key", settings.couponKey},
                              {"coupon", std::move(text)},
                              {"id", user != nullptr ? user->_TocID : std::string()}});
    co_await platform::WaitForReply(request);
    if (request->Succeeded()) {
        Handle(ReadReply(request->Text()));
    } else {
        platform::Log::Write("Coupon Err: " + request->Error());
    }
    _LoadingObj.SetActive(false);
}

// Codes are matched anywhere in the text, so the order decides. Refusals are tested first: a reply
// with both -201 and 300C counts as AlreadyUsed and pays nothing. The two reward codes cannot be
// confused, because "1000C" does not contain "300C".
CouponUI::Reply CouponUI::ReadReply(std::string_view text) {
    if (Holds(text, "-201")) return Reply::AlreadyUsed;
    for (std::string_view code : kNotUsable) {
        if (Holds(text, code)) return Reply::NotUsable;
    }
    if (Holds(text, "300C")) return Reply::Crystals300;
    if (Holds(text, "1000C")) return Reply::Crystals1000;
    return Reply::Unknown;
}

void CouponUI::Handle(Reply reply) {
    data::UserMgr* user = data::UserMgr::Singleton;
    switch (reply) {
        case Reply::AlreadyUsed:
            ShowNoCouponUI_A();
            return;
        case Reply::NotUsable:
            ShowNoCouponUI_B();
            return;
        case Reply::Crystals300:
            if (user != nullptr) user->_Crystal += 300;
            ShowUseCouponUI();
            return;
        case Reply::Crystals1000:
            if (user != nullptr) user->_Crystal += 1000;
            ShowUseCouponUI();
            return;
        case Reply::Unknown:
            platform::Log::Write("Coupon: the service's reply holds no known code");
            return;
    }
}

void CouponUI::ShowNoCouponUI_A() { CloseWith("UseCoupon_03"); }

void CouponUI::ShowNoCouponUI_B() { CloseWith("UseCoupon_02"); }

void CouponUI::ShowUseCouponUI() { CloseWith("UseCoupon_01"); }

// Shared ending of the three known outcomes; the alert is raised first, then the screen is
// destroyed.
void CouponUI::CloseWith(std::string_view term) {
    data::MyUtil::ShowAlertUI(data::MyAlertType::Normal, term);
    DestroyUI();
}

void CouponUI::DestroyUI() { gameObject().GetWorld().Destroy(gameObject()); }

}  // namespace dravel::online
