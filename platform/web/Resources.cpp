#include "Resources.h"

#include <algorithm>
#include <utility>

#include "Page.h"

namespace {

TResourceFailure& FailureHandler() {
    static TResourceFailure handler;
    return handler;
}

std::vector<std::string>& Added() {
    static std::vector<std::string> families;
    return families;
}

// A resource's path in the site: its name without the ":/" of Qt's.
std::string InTheSite(std::string_view resource) {
    if (resource.substr(0, 2) == ":/") {
        resource.remove_prefix(2);
    }
    return std::string(resource);
}

}  // namespace

TResourceFailure OnResourceFailure(TResourceFailure handler) {
    return std::exchange(FailureHandler(), std::move(handler));
}

std::string InstalledFontFamily(const std::vector<std::string>& families) {
    for (const std::string& family : families) {
        if (std::find(Added().begin(), Added().end(), family) != Added().end()) {
            return family;
        }
    }
    return {};
}

// The page loads the font from the site as a web font, in the background;
// the text shows in the next family of its list until it has come.
bool AddFont(std::string_view family, std::string_view resource) {
    const std::string name(resource);
    val face =
        val::global("FontFace").new_(std::string(family), "url(\"" + InTheSite(resource) + "\")");
    val::global("document")["fonts"].call<void>("add", face);
    face.call<val>("load").call<void>("catch", Callback([name](val) {
                                          if (FailureHandler()) {
                                              FailureHandler()(name);
                                          }
                                      }));
    Added().emplace_back(family);
    return true;
}

bool InstallToolkitTranslation(std::string_view /*resource*/) { return true; }

void UseToolkitTexts() {}
