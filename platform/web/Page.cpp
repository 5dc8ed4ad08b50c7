/*
 * Connects C++ handlers to browser events and timeouts, and supplies page elements, either new or
 * taken from a window already drawn there. Event handlers share one map under integer ids: the
 * browser holds a function bound to an id, and PlatformEvent looks the handler up when an event
 * arrives. Timers bypass the map and pass their own address to the timeout. During the take-over,
 * elements are matched purely by the order of CreateElement calls, so that order must agree with
 * the numbers in the page until EndTakeOver.
 */
#include "Page.h"

#include <emscripten/bind.h>
#include <emscripten/eventloop.h>

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Event.h"

namespace {

std::unordered_map<int, std::function<void(val)>>& Handlers() {
    static std::unordered_map<int, std::function<void(val)>> handlers;
    return handlers;
}

// A handler may remove its own listener (closing the form): it runs from a
// copy.
void PlatformEvent(int id, val event) {
    // An id whose listener is already gone finds nothing here, and the event is dropped.
    const auto found = Handlers().find(id);
    if (found == Handlers().end()) {
        return;
    }
    const std::function<void(val)> handler = found->second;
    RunHandler([&] { handler(event); });
}

}  // namespace

EMSCRIPTEN_BINDINGS(velquist_platform) { emscripten::function("platformEvent", &PlatformEvent); }

namespace {

// The drawn window's elements by their number, and the number the next
// element made will have.
struct TDrawn {
    // Runs once, at the first call of Drawn(). Numbers may come in any order or with gaps: 0 and 3
    // alone give four entries, with 1 and 2 undefined.
    TDrawn() {
        val numbered =
            val::global("document").call<val>("querySelectorAll", std::string("[data-v]"));
        const int count = numbered["length"].as<int>();
        for (int i = 0; i < count; ++i) {
            val element = numbered[i];
            const int number =
                val::global("parseInt")(element.call<val>("getAttribute", std::string("data-v")))
                    .as<int>();
            element.call<void>("removeAttribute", std::string("data-v"));
            // The upper bound keeps a stray number in the page from growing the vector without
            // limit.
            if (number >= 0 && number < (1 << 16)) {
                elements.resize(std::max(elements.size(), static_cast<std::size_t>(number) + 1),
                                val::undefined());
                elements[static_cast<std::size_t>(number)] = element;
            }
        }
    }

    // Empty once the take-over has ended, or where nothing was drawn.
    std::vector<val> elements;
    std::size_t next = 0;
};

TDrawn& Drawn() {
    static TDrawn drawn;
    return drawn;
}

}  // namespace

bool TakingOverDrawn() { return !Drawn().elements.empty(); }

// The static TDrawn is not built again, so a take-over that has ended cannot restart.
void EndTakeOver() { Drawn().elements.clear(); }

val CreateElement(const char* tag) {
    if (TakingOverDrawn()) {
        TDrawn& drawn = Drawn();
        // The number is used up even when the element is missing or has the wrong tag, so later
        // calls stay in step with the page.
        const std::size_t number = drawn.next++;
        if (number < drawn.elements.size() && !drawn.elements[number].isUndefined()) {
            val element = drawn.elements[number];
            // The page was drawn by this build: another element here is a
            // fault of the build, which the site test hears of.
            if (element["localName"].as<std::string>() == tag) {
                return element;
            }
            val::global("console").call<void>(
                "error", "Velquist: drawn element " + std::to_string(number) + " is a " +
                             element["localName"].as<std::string>() + ", not a " + tag);
        }
    }
    return val::global("document").call<val>("createElement", std::string(tag));
}

void Append(val parent, val child) {
    if (!(child["parentNode"] == parent)) {
        parent.call<void>("appendChild", child);
    }
}

val CreateControl(const TForm& form, const char* tag, const char* kind) {
    val element = CreateElement(tag);
    element["classList"].call<void>("add", std::string(kind));
    Append(ClientOf(form), element);
    return element;
}

// Nothing erases this entry from the map, so whatever the handler captures must stay valid as long
// as it can be called.
val Callback(std::function<void(val argument)> handler) {
    static int next = -1;  // below the listeners' ids, which count up from 1
    const int id = next--;
    Handlers()[id] = std::move(handler);
    return val::module_property("platformListener")(id);
}

TListener::TListener(val target, const char* type, std::function<void(val event)> handler,
                     bool capture)
    : target_(std::move(target)), type_(type), capture_(capture) {
    static int next = 0;
    // The first id is 1, which leaves 0 to mean that nothing is registered.
    id_ = ++next;
    Handlers()[id_] = std::move(handler);
    // Kept because removeEventListener finds a listener only by the same type, function object and
    // capture flag.
    function_ = val::module_property("platformListener")(id_);
    target_.call<void>("addEventListener", type_, function_, capture_);
}

TListener::TListener(TListener&& other) noexcept
    : id_(std::exchange(other.id_, 0)),
      target_(std::move(other.target_)),
      function_(std::move(other.function_)),
      type_(std::move(other.type_)),
      capture_(other.capture_) {}

TListener& TListener::operator=(TListener&& other) noexcept {
    if (this != &other) {
        // Must come before id_ is overwritten, or the old listener could no longer be removed.
        Remove();
        id_ = std::exchange(other.id_, 0);
        target_ = std::move(other.target_);
        function_ = std::move(other.function_);
        type_ = std::move(other.type_);
        capture_ = other.capture_;
    }
    return *this;
}

TListener::~TListener() { Remove(); }

void TListener::Remove() {
    if (id_ == 0) {
        return;
    }
    target_.call<void>("removeEventListener", type_, function_, capture_);
    Handlers().erase(id_);
    id_ = 0;
}

void TTimer::Start(double milliseconds) {
    // At most one timeout is pending per timer, since id_ can hold only one.
    Stop();
    id_ = emscripten_set_timeout(&TTimer::Fire, milliseconds, this);
}

void TTimer::Stop() {
    if (id_ != 0) {
        emscripten_clear_timeout(id_);
        id_ = 0;
    }
}

void TTimer::Fire(void* timer) {
    auto& self = *static_cast<TTimer*>(timer);
    // Cleared before the handler runs, so that a handler calling Start keeps its new id.
    self.id_ = 0;
    RunHandler(self.handler_);
}

// This body runs before the members are destroyed, so the element leaves the page while its
// listeners are still registered.
TNative::~TNative() { element.call<void>("remove"); }
