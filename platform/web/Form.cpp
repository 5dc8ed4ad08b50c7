#include "Form.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Button.h"
#include "Page.h"

// The form leaves the page with its region.
void TNativeFormDeleter::operator()(TNativeForm* native) const {
    native->region.call<void>("remove");
    delete native;
}

namespace {

// What takes the focus when pressed: a control that can be used, a text
// that can be selected, the box's and the menu's buttons. A caption tied to
// its field hands the focus on when clicked, not when pressed (and not at
// all in Firefox with Ctrl or Shift held).
constexpr const char* kTakesFocus =
    "input:enabled, button:enabled, select:enabled, textarea:enabled, a[href], [tabindex]";

bool Held(val event, const char* modifier) { return event[modifier].as<bool>(); }

// Tab and Shift+Tab: WebKit reports the latter's key as "Unidentified", its
// code as "Tab".
bool IsTab(val event) {
    return event["key"].as<std::string>() == "Tab" || event["code"].as<std::string>() == "Tab";
}

bool Usable(const TControl& control) {
    val element = ElementOf(control);
    return !element["disabled"].as<bool>() && element["isConnected"].as<bool>();
}

// Tab and Shift+Tab go round the form's controls, as in a window, skipping
// the ones that cannot be used; from anywhere else in the form (the menu
// has its own keys) to the first.
void MoveFocus(const TNativeForm& form, bool forward) {
    const std::vector<const TControl*>& order = form.tabOrder;
    if (order.empty()) {
        return;
    }
    val active = val::global("document")["activeElement"];
    std::size_t at = order.size();
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (ElementOf(*order[i]) == active) {
            at = i;
        }
    }
    const std::size_t n = order.size();
    for (std::size_t step = 1; step <= n; ++step) {
        const std::size_t next = at == n ? (forward ? step - 1 : n - step)
                                         : (forward ? (at + step) % n : (at + n - step) % n);
        if (Usable(*order[next])) {
            val element = ElementOf(*order[next]);
            element.call<void>("focus");
            // As the page's own Tab does, and a window's: a field reached by
            // the keyboard has its text selected, so that typing replaces it.
            if (element["tagName"].as<std::string>() == "INPUT") {
                element.call<void>("select");
            }
            return;
        }
    }
}

}  // namespace

// The form is a region of the page: a caption with the close box above its
// client area, where every control sits at its place in the design's pixels
// (velquist.css). The page keeps it where it is; its zoom and pixel ratio
// scale it as they scale any page.
TForm::TForm() : native_(new TNativeForm) {
    TNativeForm& n = *native_;
    n.pause.SetHandler([this] {
        const std::string due = announcements_.Take();
        if (!due.empty()) {
            Announce(due);
        }
    });
    n.region["classList"].call<void>("add", std::string("form"));
    n.caption["classList"].call<void>("add", std::string("caption"));
    n.title["classList"].call<void>("add", std::string("title"));
    n.close["classList"].call<void>("add", std::string("close"));
    n.client["classList"].call<void>("add", std::string("client"));
    n.announcer["classList"].call<void>("add", std::string("announcer"));
    n.announcer.call<void>("setAttribute", std::string("role"), std::string("status"));
    n.close.set("type", std::string("button"));
    n.close.set("textContent", std::string("\u00D7"));  // ×
    // Like a window's close box: for the mouse, not in the tab order.
    n.close.set("tabIndex", -1);
    for (val part : {n.title, n.close}) {
        Append(n.caption, part);
    }
    for (val part : {n.caption, n.client, n.announcer}) {
        Append(n.region, part);
    }

    // A press on what takes no focus (the caption, the client area between
    // the controls, a caption label, the page beside the window, a box's
    // text or the page behind it) leaves the keyboard where it was,
    // as in a window, rather than on the page itself, where no key reaches
    // the form.
    n.listeners.emplace_back(val::global("document"), "mousedown", [](val event) {
        val target = event["target"];
        if (target["closest"].isUndefined() ||
            target.call<val>("closest", std::string(kTakesFocus)).isNull()) {
            event.call<void>("preventDefault");
        }
    });
    n.listeners.emplace_back(n.close, "click", [this](val) {
        if (native_->closed) {
            native_->closed();
        }
    });
    n.listeners.emplace_back(n.region, "keydown", [this](val event) {
        if (event["defaultPrevented"].as<bool>() || event["isComposing"].as<bool>()) {
            return;
        }
        const bool plain = !Held(event, "shiftKey") && !Held(event, "ctrlKey") &&
                           !Held(event, "altKey") && !Held(event, "metaKey");
        const std::string key = event["key"].as<std::string>();
        if (IsTab(event) && !Held(event, "ctrlKey") && !Held(event, "altKey")) {
            event.call<void>("preventDefault");
            MoveFocus(*native_, !Held(event, "shiftKey"));
            return;
        }
        if (!plain) {
            return;
        }
        TButton* target = nullptr;
        if (key == "Enter") {
            // A focused button takes Enter itself, as any button on a page.
            if (val::global("document")["activeElement"]["tagName"].as<std::string>() == "BUTTON") {
                return;
            }
            target = defaultButton_;
        } else if (key == "Escape") {
            target = cancelButton_;
        }
        if (target) {
            event.call<void>("preventDefault");
            if (!target->Enabled() && target == defaultButton_) {
                EnterRefused();
            }
            target->Click();  // does nothing while the button is disabled
        }
    });
}

TForm::TForm(const std::vector<std::string>& fontFamilies, int fontPixels) : TForm() {
    SetFont(fontFamilies, fontPixels);
}

TForm::~TForm() = default;

void TForm::SetCaption(std::string_view caption) {
    native_->title.set("textContent", std::string(caption));
    native_->region.call<void>("setAttribute", std::string("aria-label"), std::string(caption));
}

void TForm::SetName(std::string_view name) { native_->region.set("id", std::string(name)); }

void TForm::SetCloseHint(std::string_view hint) {
    native_->close.set("title", std::string(hint));
    native_->close.call<void>("setAttribute", std::string("aria-label"), std::string(hint));
}

// A page has no screen position: the form sits at the top of the page.
void TForm::SetBounds(int /*left*/, int /*top*/, int clientWidth, int clientHeight) {
    val style = native_->client["style"];
    style.call<void>("setProperty", std::string("width"), std::to_string(clientWidth) + "px");
    style.call<void>("setProperty", std::string("height"), std::to_string(clientHeight) + "px");
}

// The first of the families the browser has, as CSS picks it; the font the
// program carries counts once added (AddFont).
void TForm::SetFont(const std::vector<std::string>& families, int pixels) {
    std::string list;
    for (const std::string& family : families) {
        list += "\"" + family + "\", ";
    }
    list += "sans-serif";
    val style = native_->client["style"];
    style.call<void>("setProperty", std::string("font-family"), list);
    style.call<void>("setProperty", std::string("font-size"), std::to_string(pixels) + "px");
}

void TForm::AnnouncementsChanged() { native_->pause.Start(TAnnouncer::kPause); }

// Politely, through the page's live region: once the screen reader has
// finished what it says. The same text twice in a row is still a change.
void TForm::Announce(std::string_view text) {
    TNativeForm& n = *native_;
    std::string said(text);
    if (n.announcer["textContent"].as<std::string>() == said) {
        said += "\u00A0";
    }
    n.announcer.set("textContent", said);
    n.quiet.Start(5000);
}

void TForm::SetActiveControl(const TControl& control) {
    native_->active = &control;
    // The drawn window has the keyboard where the page or the player put
    // it; Show leaves it there.
    if (ElementOf(control)["isConnected"].as<bool>() && !TakingOverDrawn()) {
        ElementOf(control).call<void>("focus");
    }
}

void TForm::SetTabOrder(std::initializer_list<const TControl*> controls) {
    native_->tabOrder.assign(controls.begin(), controls.end());
}

// The page reads the form in the order its keyboard goes: each control after
// the caption that names it, then what is outside the tab order as it is
// read, line by line from the top, each after its caption too (a result
// after the caption beside it).
void TForm::Show() {
    TNativeForm& n = *native_;
    val client = n.client;
    std::vector<val> order;
    auto withCaptions = [&](val element) {
        const std::string id = element["id"].as<std::string>();
        if (!id.empty()) {
            val labels = client.call<val>("querySelectorAll", "label[for=\"" + id + "\"]");
            const int count = labels["length"].as<int>();
            for (int i = 0; i < count; ++i) {
                order.push_back(labels[i]);
            }
        }
        order.push_back(element);
    };
    val rest = val::global("Array")["from"](client["children"]);
    for (const TControl* control : n.tabOrder) {
        withCaptions(ElementOf(*control));
    }
    auto place = [](val element, const char* edge) {
        const double pixels = val::global("parseFloat")(element["style"][edge]).as<double>();
        return pixels == pixels ? pixels : 0.0;  // NaN where no place is set
    };
    std::vector<std::pair<std::pair<double, double>, val>> others;
    const int count = rest["length"].as<int>();
    for (int i = 0; i < count; ++i) {
        val element = rest[i];
        const bool inOrder = [&] {
            for (const TControl* control : n.tabOrder) {
                if (ElementOf(*control) == element) {
                    return true;
                }
            }
            return false;
        }();
        const bool tiedLabel = element["tagName"].as<std::string>() == "LABEL" &&
                               !element["htmlFor"].as<std::string>().empty();
        if (!inOrder && !tiedLabel) {
            others.push_back({{place(element, "top"), place(element, "left")}, element});
        }
    }
    std::stable_sort(others.begin(), others.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [where, element] : others) {
        withCaptions(element);
    }
    // Only what is out of its place moves: a drawn window is in order
    // already, and an element moved would lose the keyboard.
    val at = client["firstElementChild"];
    for (val& element : order) {
        if (element == at) {
            at = at["nextElementSibling"];
        } else {
            client.call<void>("insertBefore", element, at);
        }
    }

    if (!TakingOverDrawn()) {
        val::global("document")["body"].call<void>("prepend", n.region);
        if (n.active) {
            ElementOf(*n.active).call<void>("focus");
        }
        return;
    }
    EndTakeOver();
    // What the player typed before the program ran is reported as typed.
    val fields = n.region.call<val>("querySelectorAll", std::string("input"));
    const int typed = fields["length"].as<int>();
    for (int i = 0; i < typed; ++i) {
        val how = val::object();
        how.set("bubbles", true);
        fields[i].call<bool>("dispatchEvent",
                             val::global("InputEvent").new_(std::string("input"), how));
    }
    if (n.active && !n.region.call<bool>("contains", val::global("document")["activeElement"])) {
        ElementOf(*n.active).call<void>("focus");
    }
}
