#include "MessageBox.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "Page.h"

namespace {

// An open box: the page's <dialog>, modal by its own means (Show), with the
// listeners that close it again.
struct TBox {
    val dialog = CreateElement("dialog");
    val backdrop = CreateElement("div");  // the page behind, shaded and out of reach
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

// Modal by its own means, not the page's: a modal <dialog> makes the rest
// of the page inert, which Chromium takes out of what a screen reader
// finds and builds anew as the box closes; Orca then said nothing of the
// focus back on "?", and its reading cursor lost its way in the list. So
// the box opens as a plain dialog, told to a screen reader as modal, above
// a backdrop that takes every press on the page behind it; Tab and
// Shift+Tab stay on the box's one button, and Escape closes it. Closed, it
// hands the focus back where it was.
void Show(const char* kind, std::string_view caption, std::string_view text) {
    static int next = 0;
    const int number = ++next;
    TBox& box = Open()[number];
    val dialog = box.dialog;
    const std::string id = "box-" + std::to_string(number);
    dialog["classList"].call<void>("add", std::string("box"), std::string(kind));
    // A dialog named by its caption, its text the description of the button
    // that takes the focus: a screen reader says the box, the text and the
    // button once, as the focus lands there. As an alert dialog it was also
    // read out as it appeared (Chromium: up to three times), and Firefox,
    // whose caret goes into the box first, said only the button.
    dialog.call<void>("setAttribute", std::string("aria-labelledby"), id + "-caption");
    dialog.call<void>("setAttribute", std::string("aria-modal"), std::string("true"));
    val backdrop = box.backdrop;
    backdrop["classList"].call<void>("add", std::string("box-backdrop"));
    val heading = CreateElement("h2");
    heading.set("id", id + "-caption");
    heading.set("textContent", std::string(caption));
    val body = CreateElement("p");
    body.set("id", id + "-text");
    body.set("textContent", std::string(text));
    val ok = CreateElement("button");
    ok.set("type", std::string("button"));
    ok.set("textContent", std::string("OK"));
    ok.call<void>("setAttribute", std::string("aria-describedby"), id + "-text");
    val buttons = CreateElement("div");
    buttons["classList"].call<void>("add", std::string("buttons"));
    buttons.call<void>("append", ok);
    dialog.call<void>("append", heading, body, buttons);

    val before = val::global("document")["activeElement"];
    // The backdrop goes at once, so that a press right after the box closed
    // reaches the page.
    auto close = [dialog, backdrop] {
        backdrop.call<void>("remove");
        dialog.call<void>("close");
    };
    box.listeners.emplace_back(ok, "click", [close](val) { close(); });
    // Its keys are its own: Tab stays on OK, Enter and Escape close it. (The
    // browser's modal box, with a cancel of its own, let WebKit keep the box
    // open on Escape now and then, each time one opened by a double click.)
    box.listeners.emplace_back(dialog, "keydown", [ok, close](val event) {
        const std::string key = event["key"].as<std::string>();
        if (key == "Tab" || event["code"].as<std::string>() == "Tab") {
            event.call<void>("preventDefault");
            ok.call<void>("focus");
        } else if (key == "Enter") {
            event.call<void>("preventDefault");
            ok.call<void>("click");
        } else if (key == "Escape") {
            event.call<void>("preventDefault");
            close();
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
        found->second.backdrop.call<void>("remove");
        Open().erase(found);
        if (lost && !before.isNull() && !before.isUndefined() && before["isConnected"].as<bool>()) {
            before.call<void>("focus");
        }
    });
    val::global("document")["body"].call<void>("append", backdrop, dialog);
    PlaceInView(dialog);
    dialog.call<void>("show");
    ok.call<void>("focus");
}

}  // namespace

void ShowInformation(std::string_view caption, std::string_view text) {
    Show("information", caption, text);
}

void ShowError(std::string_view caption, std::string_view text) { Show("error", caption, text); }
