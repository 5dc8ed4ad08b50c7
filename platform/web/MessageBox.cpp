#include "MessageBox.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "Page.h"

namespace {

// An open box: the page's modal <dialog>, read out as an alert dialog, with
// the listeners that close it again.
struct TBox {
    val dialog = CreateElement("dialog");
    std::vector<TListener> listeners;
};

std::map<int, TBox>& Open() {
    static std::map<int, TBox> boxes;
    return boxes;
}

// The page puts a box in the middle of its whole width and height. Where
// the screen shows only part of that (a phone, on which the window is wider
// than the screen, or a page zoomed in), the box goes in the middle of what
// the screen shows instead, where the player looks. It is placed before it
// opens, since the page then moves the view to the box's button.
void PlaceInView(val dialog) {
    val window = val::global("window");
    val view = window["visualViewport"];
    if (view.isUndefined() || view.isNull()) {
        return;
    }
    const double left = view["offsetLeft"].as<double>(), top = view["offsetTop"].as<double>();
    const double width = view["width"].as<double>(), height = view["height"].as<double>();
    if (left == 0 && top == 0 && width >= window["innerWidth"].as<double>() - 1 &&
        height >= window["innerHeight"].as<double>() - 1) {
        return;
    }
    val style = dialog["style"];
    style.call<void>("setProperty", std::string("visibility"), std::string("hidden"));
    style.call<void>("setProperty", std::string("display"), std::string("block"));
    const double boxWidth = dialog["offsetWidth"].as<double>();
    const double boxHeight = dialog["offsetHeight"].as<double>();
    style.call<void>("removeProperty", std::string("display"));
    style.call<void>("removeProperty", std::string("visibility"));
    style.call<void>("setProperty", std::string("margin"), std::string("0"));
    style.call<void>("setProperty", std::string("left"),
                     std::to_string(left + std::max(0.0, (width - boxWidth) / 2)) + "px");
    style.call<void>("setProperty", std::string("top"),
                     std::to_string(top + std::max(0.0, (height - boxHeight) / 2)) + "px");
}

// The page makes the rest of it inert while the box is open; Tab and
// Shift+Tab stay on the box's one button. Closed, it hands the focus back
// where it was.
void Show(const char* kind, std::string_view caption, std::string_view text) {
    static int next = 0;
    const int number = ++next;
    TBox& box = Open()[number];
    val dialog = box.dialog;
    const std::string id = "box-" + std::to_string(number);
    dialog["classList"].call<void>("add", std::string("box"), std::string(kind));
    dialog.call<void>("setAttribute", std::string("role"), std::string("alertdialog"));
    dialog.call<void>("setAttribute", std::string("aria-labelledby"), id + "-caption");
    dialog.call<void>("setAttribute", std::string("aria-describedby"), id + "-text");
    val heading = CreateElement("h2");
    heading.set("id", id + "-caption");
    heading.set("textContent", std::string(caption));
    val body = CreateElement("p");
    body.set("id", id + "-text");
    body.set("textContent", std::string(text));
    val ok = CreateElement("button");
    ok.set("type", std::string("button"));
    ok.set("textContent", std::string("OK"));
    val buttons = CreateElement("div");
    buttons["classList"].call<void>("add", std::string("buttons"));
    buttons.call<void>("append", ok);
    dialog.call<void>("append", heading, body, buttons);

    val before = val::global("document")["activeElement"];
    box.listeners.emplace_back(ok, "click", [dialog](val) { dialog.call<void>("close"); });
    // Escape closes it here, not through the browser's own cancel: WebKit
    // left the box open on Escape now and then (twice in three random walks
    // of 20,000 steps, each time a box opened by a double click on "?").
    box.listeners.emplace_back(dialog, "keydown", [ok, dialog](val event) {
        const std::string key = event["key"].as<std::string>();
        if (key == "Tab" || event["code"].as<std::string>() == "Tab") {
            event.call<void>("preventDefault");
            ok.call<void>("focus");
        } else if (key == "Enter") {
            event.call<void>("preventDefault");
            ok.call<void>("click");
        } else if (key == "Escape") {
            event.call<void>("preventDefault");
            dialog.call<void>("close");
        }
    });
    // The page hands the focus back as the box closes. This event comes a
    // little later, after what the player may have done since (a right click
    // into the list opens its menu): it steps in only where the focus was
    // left in the box or nowhere, so as not to take it from there.
    box.listeners.emplace_back(dialog, "close", [number, before](val) {
        auto found = Open().find(number);
        if (found == Open().end()) {
            return;
        }
        val document = val::global("document");
        val now = document["activeElement"];
        const bool lost = now.isNull() || now == document["body"] ||
                          found->second.dialog.call<bool>("contains", now);
        found->second.dialog.call<void>("remove");
        Open().erase(found);
        if (lost && !before.isNull() && !before.isUndefined() && before["isConnected"].as<bool>()) {
            before.call<void>("focus");
        }
    });
    val::global("document")["body"].call<void>("append", dialog);
    PlaceInView(dialog);
    dialog.call<void>("showModal");
    ok.call<void>("focus");
}

}  // namespace

void ShowInformation(std::string_view caption, std::string_view text) {
    Show("information", caption, text);
}

void ShowError(std::string_view caption, std::string_view text) { Show("error", caption, text); }
