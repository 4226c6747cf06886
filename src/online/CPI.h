// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The offer screen: lists the apps the cross-promotion service promotes
// (those with a non-zero Result), one CPI_Slot row each, and reports claimed
// installs back to the service. Every query value is percent-encoded. One
// screen at a time is the instance rows report through.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "online/CPIList.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRef.h"
#include "platform/scene/Routine.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Label.h"

namespace dravel::platform {
class HttpRequest;
}

namespace dravel::online {

class CPI : public platform::Component {
  public:
    static constexpr std::string_view kPath = "UI/TOC/TOC_UI";
    static constexpr std::string_view kSlotPath = "UI/TOC/CPI_Slot";
    // Far beyond any real offer list; a longer reply is not a list.
    static constexpr size_t kMaxListBytes = 256 * 1024;
    // Rows the panel holds; longer lists turn pages.
    static constexpr size_t kRowsPerPage = 9;

    static inline platform::ComponentRef<CPI> instance;

    std::string _SlotPrefab{kSlotPath};
    platform::ComponentRef<platform::Grid> _List;        // "UI/List/Grid"
    platform::ObjectRef _Loading;                        // "Loading"
    platform::ObjectRef _PageUI;                         // "UI/Page": the page buttons and label
    platform::ComponentRef<platform::Label> _PageLabel;  // "UI/Page/Number"
    std::string cpi_id;
    std::string my_Package_ID;
    std::string user_id;
    std::string install_package_id;
    CPIList cpi_list;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    platform::Routine IE_GetList();
    void ShowAppList();
    void InstallApp(const std::string& Package);
    platform::Routine IE_InstallApp(std::string Package);
    // The close button.
    void DestroyUI();
    // The page buttons.
    void TouchNextPage();
    void TouchPrevPage();
    // Shows the rows of page `page` (from 0, kept in range) and its number.
    void ShowPage(size_t page);
    size_t Pages() const;

    std::string ListUrl() const;
    // The list query of the service for a game, a player and the game's own package.
    static std::string ListUrlFor(std::string_view gameId, std::string_view user,
                                  std::string_view package);
    // The offer list of a finished list request; none, with `error` set, for a
    // failed request, an over-long reply or one that is not a list. An icon given
    // relative to the service's address is made whole.
    static std::optional<CPIList> ReadList(const platform::HttpRequest& request,
                                           std::string& error);
    static std::string IconUrl(std::string_view icon);
    std::string InstallUrl(std::string_view package) const;

  private:
    size_t _Page = 0;
};

}  // namespace dravel::online
