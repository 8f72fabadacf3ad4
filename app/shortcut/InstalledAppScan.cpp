/*
 * Turns the downloaded list into scan inputs, asks the platform which of those apps open, and
 * packs the found ones for the found-apps cache. scanAppsFromLists builds the ScanApp values.
 * InstalledAppScan::run filters their schemes through isSkippedScheme and canOpenURL, keeping the
 * first one that opens. foundAppsDictionary writes the result as four arrays of one length, index
 * by index.
 */
#include "shortcut/InstalledAppScan.h"

#include "core/ReplyFields.h"
#include "core/ReplyRows.h"
#include "foundation/URL.h"
#include "ui/Application.h"

bool isSkippedScheme(std::string_view address) {
    static constexpr std::string_view kSkipped[] = {"http:", "https:", "mailto:", "FTP:", "feed:", "tel:"};
    if (address.starts_with("http://")) return true;
    for (std::string_view skipped : kSkipped)
        if (address == skipped) return true;
    return false;
}

std::vector<ScanApp> scanAppsFromLists(const kit::Value& lists) {
    std::vector<ScanApp> apps;
    // A scheme value that is not text is dropped. An app left with no schemes is still listed, but
    // no scan can ever find it.
    for (const kit::Value& entry : rowEntries(lists, {"store_id"})) {
        ScanApp app{ReplyFields::id(entry["store_id"]), entry["name"].stringValue(), entry["image"].stringValue(), {}};
        if (const kit::Array* schemes = entry["schemes"].asArray())
            for (const kit::Value& scheme : *schemes)
                if (const std::string* text = scheme["sheme"].asString()) app.schemes.push_back(*text);
        apps.push_back(std::move(app));
    }
    return apps;
}

std::optional<std::vector<FoundApp>> InstalledAppScan::run(const std::vector<ScanApp>& apps) const {
    const kit::Application& platform = kit::Application::shared();
    std::vector<FoundApp> found;
    const double count = static_cast<double>(apps.size());
    for (std::size_t i = 0; i < apps.size(); ++i) {
        // Ending the scan throws away the apps already found, so a caller never gets a partial
        // list.
        if (goesOn && !goesOn()) return std::nullopt;
        const ScanApp& app = apps[i];
        for (const std::string& scheme : app.schemes) {
            std::string address = scheme + ":";
            if (!isSkippedScheme(address)) {
                const auto url = kit::URL::parse(address);
                if (url && platform.canOpenURL(*url)) {
                    found.push_back(FoundApp{app.id, app.name, app.image, std::move(address)});
                    // Only the first scheme that opens counts. The stored address keeps the
                    // trailing colon, for example "fb:".
                    break;
                }
            }
            // Reported once per scheme that is skipped or does not open. With 4 apps, each such
            // scheme of the third app (i = 2) reports 0.5. An app found at its first scheme
            // reports nothing.
            if (progress) progress(static_cast<double>(i) / count);
        }
    }
    // Checked again so that an end asked during the last app still discards the result.
    if (goesOn && !goesOn()) return std::nullopt;
    return found;
}

kit::Dict foundAppsDictionary(const std::vector<FoundApp>& found) {
    kit::Array names, schemes, images, ids;
    names.reserve(found.size());
    schemes.reserve(found.size());
    images.reserve(found.size());
    ids.reserve(found.size());
    for (const FoundApp& app : found) {
        names.push_back(app.name);
        schemes.push_back(app.scheme);
        images.push_back(app.image);
        // Ids become decimal text, for example 1234 becomes "1234", the form in which the cache
        // keeps them.
        ids.push_back(std::to_string(app.id));
    }
    return kit::Dict{{"name", std::move(names)}, {"scheme", std::move(schemes)}, {"image", std::move(images)},
                     {"id", std::move(ids)}};
}
