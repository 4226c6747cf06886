// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "online/CPI.h"

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

#include "data/SimpleScript.h"
#include "data/UserMgr.h"
#include "online/CPI_Slot.h"
#include "online/GameServices.h"
#include "platform/engine/Engine.h"
#include "platform/io/JsonReader.h"
#include "platform/io/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/UrlEncoding.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace dravel::online {
namespace {

using Query = std::initializer_list<std::pair<std::string_view, std::string_view>>;

// Builds every request of this screen on the same GetList.php address; the Type value tells the
// service which action is meant. The first pair is joined with '?' and later ones with '&', as in
// GetList.php?Type=GetList_V2&ID=x. Only values are encoded, so names must be plain URL-safe text.
std::string ServiceUrl(Query query) {
    std::string url = platform::HttpClient::JoinUrl(GameServices::Config().offerUrl, "GetList.php");
    char separator = '?';
    for (const auto& [name, value] : query) {
        url += separator;
        url += name;
        url += '=';
        url += platform::UrlEncoding::Form(value);
        separator = '&';
    }
    return url;
}

}  // namespace

void CPI::Awake() {
    // The first screen to wake keeps the role; a second one opened meanwhile does not replace it.
    if (!instance) instance = this;
    if (const data::UserMgr* user = data::UserMgr::Singleton) user_id = user->_TocID;
    _List = gameObject().FindComponent<platform::Grid>("UI/List/Grid");
    _Loading = gameObject().Find("Loading");
    _PageUI = gameObject().Find("UI/Page");
    _PageLabel = gameObject().FindComponent<platform::Label>("UI/Page/Number");
}

void CPI::Start() { StartRoutine("IE_GetList", IE_GetList()); }

void CPI::OnDestroy() {
    // A screen that did not hold the role must not clear it for the one that does, hence the
    // identity check.
    if (instance.Is(this)) instance.Reset();
}

std::string CPI::ListUrl() const { return ListUrlFor(cpi_id, user_id, my_Package_ID); }

std::string CPI::ListUrlFor(std::string_view gameId, std::string_view user,
                            std::string_view package) {
    return ServiceUrl(
        {{"Type", "GetList_V2"}, {"ID", gameId}, {"User", user}, {"MyPackage", package}});
}

// Checks run from cheapest to dearest: the request's own error, then the size, then parsing. A
// reply of exactly kMaxListBytes still passes, and a longer one is refused before the parser sees
// it.
std::optional<CPIList> CPI::ReadList(const platform::HttpRequest& request, std::string& error) {
    error = request.Error();
    if (error.empty() && request.Text().size() > kMaxListBytes) error = "the reply is too long";
    if (!error.empty()) return std::nullopt;
    std::optional<CPIList> list = platform::FromJson<CPIList>(request.Text(), error);
    if (list) {
        for (CPIData& offer : list->list) offer.Icon = IconUrl(offer.Icon);
    }
    return list;
}

// An empty icon stays empty, since joining it would yield the service's bare address. Text holding
// "://" counts as a full URL and is kept, while something like icons/a.png is joined to the offer
// address.
std::string CPI::IconUrl(std::string_view icon) {
    const bool relative = !icon.empty() && icon.find("://") == std::string_view::npos;
    return relative ? platform::HttpClient::JoinUrl(GameServices::Config().offerUrl, icon)
                    : std::string(icon);
}

std::string CPI::InstallUrl(std::string_view package) const {
    return ServiceUrl({{"Type", "SetPoint"},
                       {"ID", cpi_id},
                       {"MyPackage", my_Package_ID},
                       {"User", user_id},
                       {"Package", package}});
}

platform::Routine CPI::IE_GetList() {
    _Loading.SetActive(true);
    const std::shared_ptr<platform::HttpRequest> request = engine().Http().Get(ListUrl());
    co_await platform::WaitForReply(request);
    std::string error;
    std::optional<CPIList> list = ReadList(*request, error);
    // A failed read becomes an empty list, so ShowAppList still runs and takes the loading sign
    // down. Moving the value out leaves the optional engaged, so the test below still tells
    // success from failure.
    cpi_list = list ? std::move(*list) : CPIList{};
    if (!list) platform::Log::Write("CPI Err: no offers: " + error);
    ShowAppList();
}

void CPI::ShowAppList() {
    if (platform::Grid* grid = _List.Get()) {
        for (const CPIData& offer : cpi_list.list) {
            if (offer.Result == 0) continue;
            platform::GameObject* row =
                data::SimpleScript::MakeObjectWithParent(_SlotPrefab, &grid->gameObject());
            if (row == nullptr) continue;
            row->GetTransform().SetLocalScale(glm::vec3(1.0f));
            if (CPI_Slot* slot = row->GetComponent<CPI_Slot>()) slot->SetCPIData(offer);
        }
    }
    // Paging comes after the loop because Pages counts the rows already under the grid.
    ShowPage(0);
    _Loading.SetActive(false);
}

size_t CPI::Pages() const {
    const platform::Grid* grid = _List.Get();
    const size_t rows = grid != nullptr ? grid->gameObject().ChildCount() : 0;
    // Rounds up: 9 rows give 17 / 9 = 1 page and 10 rows give 18 / 9 = 2. The minimum of 1 keeps
    // Pages() - 1 in ShowPage and TouchPrevPage from wrapping below zero.
    return std::max<size_t>(1, (rows + kRowsPerPage - 1) / kRowsPerPage);
}

void CPI::ShowPage(size_t page) {
    _Page = std::min(page, Pages() - 1);
    if (platform::Grid* grid = _List.Get()) {
        const std::vector<platform::GameObject*> rows = grid->gameObject().Children();
        // Integer division maps rows 0 to 8 to page 0 and rows 9 to 17 to page 1. The grid is laid
        // out again afterwards, once the visible set has changed.
        for (size_t i = 0; i < rows.size(); ++i) rows[i]->SetActive(i / kRowsPerPage == _Page);
        grid->Reposition();
    }
    _PageUI.SetActive(Pages() > 1);
    if (platform::Label* label = _PageLabel.Get()) {
        label->SetText(std::to_string(_Page + 1) + " / " + std::to_string(Pages()));
    }
}

// Wraps around: with 3 pages, index 2 goes on to 0, and TouchPrevPage goes from 0 back to 2.
void CPI::TouchNextPage() { ShowPage(_Page + 1 < Pages() ? _Page + 1 : 0); }

void CPI::TouchPrevPage() { ShowPage(_Page > 0 ? _Page - 1 : Pages() - 1); }

void CPI::InstallApp(const std::string& Package) {
    StartRoutine("IE_InstallApp", IE_InstallApp(Package));
}

// The package is taken by value so that the routine owns its text and does not depend on the
// caller's string while suspended.
platform::Routine CPI::IE_InstallApp(std::string Package) {
    install_package_id = std::move(Package);
    const std::shared_ptr<platform::HttpRequest> request =
        engine().Http().Get(InstallUrl(install_package_id));
    co_await platform::WaitForReply(request);
}

void CPI::DestroyUI() { gameObject().GetWorld().Destroy(gameObject()); }

}  // namespace dravel::online
