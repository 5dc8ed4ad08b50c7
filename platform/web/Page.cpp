#include "Page.h"

#include <emscripten/bind.h>
#include <emscripten/eventloop.h>

#include <unordered_map>
#include <utility>

#include "Event.h"

namespace {

std::unordered_map<int, std::function<void(val)>>& Handlers() {
    static std::unordered_map<int, std::function<void(val)>> handlers;
    return handlers;
}

// A handler may remove its own listener (closing the form): it runs from a
// copy.
void PlatformEvent(int id, val event) {
    const auto found = Handlers().find(id);
    if (found == Handlers().end()) {
        return;
    }
    const std::function<void(val)> handler = found->second;
    RunHandler([&] { handler(event); });
}

}  // namespace

EMSCRIPTEN_BINDINGS(velquist_platform) { emscripten::function("platformEvent", &PlatformEvent); }

val CreateElement(const char* tag) {
    return val::global("document").call<val>("createElement", std::string(tag));
}

val CreateControl(const TForm& form, const char* tag, const char* kind) {
    val element = CreateElement(tag);
    element["classList"].call<void>("add", std::string(kind));
    ClientOf(form).call<void>("appendChild", element);
    return element;
}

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
    id_ = ++next;
    Handlers()[id_] = std::move(handler);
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
    self.id_ = 0;
    RunHandler(self.handler_);
}

TNative::~TNative() { element.call<void>("remove"); }
