// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "online/CPI_Slot.h"

#include "data/MyUtil.h"
#include "data/UserMgr.h"
#include "online/CPI.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/system/StoreLink.h"

namespace dravel::online {

// Shows one offer and runs its claim. SetCPIData fills the row and keeps the offer, whose package
// CheckApp later asks about. The answer comes back through a subscription to OnPackageCheckResult,
// which pays the crystals, reports the install through the CPI screen and closes it. _Subscription
// ties these steps together: 0 means no claim is waiting.
void CPI_Slot::Awake() {
    const platform::GameObject& self = gameObject();
    _TitleLabel = self.FindComponent<platform::Label>("Title");
    _RewardLabel = self.FindComponent<platform::Label>("Reward");
    DownloadTex = self.FindComponent<platform::UrlImage>("Icon/TEX");
}

void CPI_Slot::OnDestroy() { Unsubscribe(); }

void CPI_Slot::SetCPIData(const CPIData& data) {
    // The reward shown comes from the row's own _RewardValue, not from the offer, and it is the
    // same amount that is paid out.
    if (_RewardLabel) {
        _RewardLabel->SetText(data::MyUtil::ConvertDoubleToCommaStr(
            static_cast<double>(_RewardValue), data::MyNumType::NoPoint));
    }
    myCPIData = data;
    if (_TitleLabel) _TitleLabel->SetText(data.AppName);
    if (DownloadTex) DownloadTex->SetUrl(data.Icon);
    DownloadURL = platform::StoreLink::For(data.Package);
}

void CPI_Slot::DownLoadGame() {
    if (!DownloadURL.empty()) engine().OpenURL(DownloadURL);
}

void CPI_Slot::CheckApp() {
    platform::PackageCheck& packages = engine().System().Packages();
    // Pressing claim again while an answer is pending sends another check but reuses the
    // subscription, so answers are not delivered twice.
    if (_Subscription == 0) {
        // The callback holds a component reference rather than a raw pointer, so an answer
        // arriving after the row is gone finds nothing to call.
        _Subscription = packages.Subscribe(
            [self = platform::ComponentRef<CPI_Slot>(this)](const platform::PackageCheckResult& r) {
                if (CPI_Slot* slot = self.Get()) slot->OnPackageCheckResult(r);
            });
    }
    packages.Check(myCPIData.Package);
}

void CPI_Slot::OnPackageCheckResult(const platform::PackageCheckResult& result) {
    // The answer goes to every waiting row; only this row's package pays it.
    if (result.package != myCPIData.Package || _Subscription == 0) return;
    // Ending the subscription before paying sets it to 0, so a further answer for the same package
    // stops at the guard above. After a "not installed" answer, the next claim subscribes afresh.
    Unsubscribe();
    if (!result.installed) {
        data::MyUtil::ShowAlertUI(data::MyAlertType::Normal, "Toc_Alert_02");
        return;
    }
    CPI* screen = CPI::instance.Get();
    if (screen != nullptr) screen->InstallApp(result.package);
    if (data::UserMgr* user = data::UserMgr::Singleton) user->_Crystal += _RewardValue;
    data::MyUtil::ShowAlertUI(data::MyAlertType::Normal, "Toc_Alert_01");
    // Closing comes last, since this row belongs to the screen being destroyed.
    if (screen != nullptr) screen->DestroyUI();
}

void CPI_Slot::Unsubscribe() {
    if (_Subscription == 0) return;
    engine().System().Packages().Unsubscribe(_Subscription);
    _Subscription = 0;
}

}  // namespace dravel::online
