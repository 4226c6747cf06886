// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "services/OfferService.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/io/Log.h"
#include "services/FormFields.h"
#include "services/UrlCodec.h"

namespace dravel::services {
namespace fs = std::filesystem;
using nlohmann::json;
using platform::Log;

namespace {

// The presence test must come first, since the others dereference the optional.
bool IsUser(const std::optional<std::string>& user) {
    return user && !user->empty() && user->size() <= OfferService::kMaxUserBytes &&
           UrlCodec::IsPrintableUtf8(*user);
}

// Compact output. Invalid UTF-8 in a string is replaced instead of making dump throw, so a bad
// byte in the offers file cannot fail a reply.
std::string Dump(const json& document) {
    return document.dump(-1, ' ', false, json::error_handler_t::replace);
}

// The object test comes first because value() throws on other types. A missing or non-string Icon
// or Featured falls back instead of rejecting the offer: a numeric "Featured": 1 is read as "0".
std::optional<Offer> OfferFrom(const json& item) {
    if (!item.is_object() || !item.value("AppName", json()).is_string() ||
        !item.value("Package", json()).is_string()) {
        return std::nullopt;
    }
    const auto text = [&](const char* name, const char* fallback) {
        const json value = item.value(name, json());
        return value.is_string() ? value.get<std::string>() : std::string(fallback);
    };
    return Offer{text("AppName", ""), text("Package", ""), text("Icon", ""), text("Featured", "0")};
}

// Uses the keys that OfferFrom reads, so the default file written by LoadOffers loads back as the
// same offers.
json ToJson(const Offer& offer) {
    return {{"AppName", offer.AppName},
            {"Package", offer.Package},
            {"Icon", offer.Icon},
            {"Featured", offer.Featured}};
}

}  // namespace

OfferService::OfferService(AtomicFileStore& store, OfferInstalls& installs,
                           const ServiceCodes& codes, WallClock clock, RefusalLog& refusals)
    : store_(store),
      installs_(installs),
      codes_(codes),
      clock_(std::move(clock)),
      refusals_(refusals) {}

std::vector<Offer> OfferService::DefaultOffers() {
    return {{"Pocket Orchard", "com.example.pocketorchard", "icons/pocket-orchard.png", "1"},
            {"Lantern Quest", "com.example.lanternquest", "icons/lantern-quest.png", "0"},
            {"Sky Ferry", "com.example.skyferry", "icons/sky-ferry.png", "0"}};
}

// The installs are not loaded when LoadOffers fails, which happens only when the default list
// could not be written.
bool OfferService::Prepare() { return LoadOffers() && installs_.Load(); }

void OfferService::Register(HttpRouter& router) {
    router.Get("/GetList.php", [this](const HttpRequest& request, HttpResponse& response) {
        Handle(request, response);
    });
}

void OfferService::Handle(const HttpRequest& request, HttpResponse& response) {
    // Comes before the checks, so an edited offers file takes effect at the next request, even one
    // that is then refused.
    RefreshOffers();
    // A query that cannot be parsed counts as one without fields and ends in the 400 for an
    // unknown Type.
    const FormFields query = FormFields::FromRequest(request).value_or(FormFields{});
    const std::optional<std::string> type = query.Get("Type");
    if (type != "GetList_V2" && type != "SetPoint") {
        response.SetText(400, "Refused: unknown Type\n");
        return;
    }
    if (!ServiceCodes::Matches(codes_.offerId, query.Get("ID").value_or(""))) {
        refusals_.Note("an offers request with a wrong id");
        response.SetText(403, "Refused: wrong ID\n");
        return;
    }
    const std::optional<std::string> user = query.Get("User");
    if (!IsUser(user)) {
        response.SetText(400, "Refused: malformed User\n");
        return;
    }
    // Type is one of two values by now, so what follows this branch handles SetPoint.
    if (type == "GetList_V2") {
        const std::optional<std::string> list =
            ListText(*user, query.Get("MyPackage").value_or(""));
        if (!list) {
            response.SetText(500, "Could not read the installs\n");
            return;
        }
        response.contentType = "application/json";
        response.body = *list;
        return;
    }
    // Only a package in the current list can be claimed; one that an edit removed from the file is
    // refused.
    const std::optional<std::string> package = query.Get("Package");
    if (!package || !KnowsPackage(*package)) {
        response.SetText(400, "Refused: unknown Package\n");
        return;
    }
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(clock_().time_since_epoch());
    // Record also returns true for a repeated claim, so a client that retries gets the same 200.
    if (!installs_.Record(*user, *package, now.count())) {
        response.SetText(503, "Could not record the install\n");
        return;
    }
    response.SetText(200, "OK\n");
}

// The claims are fetched before mutex_ is taken, so a slow store does not hold up other requests.
// Hidden offers stay in the list with Result 0: with the default offers and a claim on
// com.example.skyferry, the Results are 1, 1, 0.
std::optional<std::string> OfferService::ListText(const std::string& user,
                                                  const std::string& myPackage) {
    const std::optional<std::set<std::string>> claimed = installs_.PackagesOf(user);
    if (!claimed) return std::nullopt;
    std::lock_guard lock(mutex_);
    json list = json::array();
    for (const Offer& offer : offers_) {
        const bool hidden = offer.Package == myPackage || claimed->count(offer.Package) > 0;
        json item = ToJson(offer);
        item["Result"] = hidden ? 0 : 1;
        list.push_back(std::move(item));
    }
    return Dump({{"list", std::move(list)}});
}

// Takes mutex_ itself, because another request's RefreshOffers may be replacing the list.
bool OfferService::KnowsPackage(const std::string& package) const {
    std::lock_guard lock(mutex_);
    return std::any_of(offers_.begin(), offers_.end(),
                       [&](const Offer& offer) { return offer.Package == package; });
}

namespace {

// A file that is missing or cannot be examined has no stamp. Two absent stamps compare equal, so a
// file that stays missing does not count as changed.
std::optional<std::pair<std::uintmax_t, fs::file_time_type>> StampOf(const fs::path& path) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    if (error) return std::nullopt;
    const fs::file_time_type modified = fs::last_write_time(path, error);
    if (error) return std::nullopt;
    return std::pair{size, modified};
}

}  // namespace

void OfferService::RefreshOffers() {
    std::lock_guard lock(mutex_);
    if (StampOf(store_.Root() / kOffersFile) == offersStamp_) return;
    // LoadOffers appends what it parses, so without this the old offers would be listed twice. The
    // lock is held throughout, and no request sees the half-filled list.
    offers_.clear();
    LoadOffers();
    Log::Write("Offers: " + std::string(kOffersFile) + " changed; " +
               std::to_string(offers_.size()) + " offers listed");
}

// Takes no lock: RefreshOffers already holds mutex_, and Prepare calls it without, so Prepare
// belongs before requests are served.
bool OfferService::LoadOffers() {
    const std::string file(kOffersFile);
    // Stamped before reading, so an edit made between the two leaves an older stamp and is picked
    // up by the next refresh.
    offersStamp_ = StampOf(store_.Root() / kOffersFile);
    const std::optional<std::string> text = store_.Read(file);
    // Without a stored text the defaults are listed and written out as a file to edit. They stay
    // listed even when the write fails.
    if (!text) {
        offers_ = DefaultOffers();
        json list = json::array();
        for (const Offer& offer : offers_) list.push_back(ToJson(offer));
        const bool written =
            store_.Write(file, json{{"list", std::move(list)}}.dump(1, '\t') + "\n");
        // The write changed the file's stamp; without a new one the next refresh would take it for
        // an edit and reload.
        offersStamp_ = StampOf(store_.Root() / kOffersFile);
        return written;
    }
    // With exceptions off, malformed JSON gives a discarded value, which is no object and so lands
    // in the branch below.
    const json document = json::parse(*text, nullptr, false);
    if (!document.is_object() || !document.contains("list") || !document["list"].is_array()) {
        Log::Write("Offers: " + file + " is unreadable; no offers are listed");
        // Still a success, so a broken file does not make Prepare fail; the list stays empty until
        // the file changes.
        return true;
    }
    for (const json& item : document["list"]) {
        // A bad entry costs only itself; the others keep their order in the file.
        if (std::optional<Offer> offer = OfferFrom(item)) {
            offers_.push_back(std::move(*offer));
        } else {
            Log::Write("Offers: skipped an entry of " + file + " without AppName and Package");
        }
    }
    return true;
}

}  // namespace dravel::services
