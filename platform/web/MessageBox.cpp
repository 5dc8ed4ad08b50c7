#include "MessageBox.h"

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
    box.listeners.emplace_back(dialog, "keydown", [ok](val event) {
        const std::string key = event["key"].as<std::string>();
        if (key == "Tab" || event["code"].as<std::string>() == "Tab") {
            event.call<void>("preventDefault");
            ok.call<void>("focus");
        } else if (key == "Enter") {
            event.call<void>("preventDefault");
            ok.call<void>("click");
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
    dialog.call<void>("showModal");
    ok.call<void>("focus");
}

}  // namespace

void ShowInformation(std::string_view caption, std::string_view text) {
    Show("information", caption, text);
}

void ShowError(std::string_view caption, std::string_view text) { Show("error", caption, text); }
