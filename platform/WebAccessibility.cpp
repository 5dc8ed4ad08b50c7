#include "WebAccessibility.h"

#include <QtGlobal>

#ifndef Q_OS_WASM

void ReadWindowsOutInThePage() {}

#else

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

using emscripten::val;

std::string Std(const QString& text) { return text.toStdString(); }

val Create(const char* tag) {
    return val::global("document").call<val>("createElement", std::string(tag));
}

void SetText(val& element, const QString& text) {
    const std::string wanted = Std(text);
    if (element["textContent"].as<std::string>() != wanted) {
        element.set("textContent", wanted);
    }
}

void SetAttribute(val& element, const char* name, const QString& value) {
    const std::string wanted = Std(value);
    const val now = element.call<val>("getAttribute", std::string(name));
    if (now.isNull() || now.as<std::string>() != wanted) {
        element.call<void>("setAttribute", std::string(name), wanted);
    }
}

void DropAttribute(val& element, const char* name) {
    element.call<void>("removeAttribute", std::string(name));
}

// A caption made of signs only ("?") says nothing read out; such a button is
// named by its hint instead.
bool SaysSomething(const QString& caption) {
    return std::any_of(caption.begin(), caption.end(),
                       [](QChar c) { return c.isLetterOrNumber(); });
}

// What the mirror makes of an accessible: an element of its own, or nothing
// (a container whose children are mirrored in its place).
enum class Kind { None, Field, Text, Button, Status, Table, MenuItem };

Kind KindOf(QAccessibleInterface* iface) {
    switch (iface->role()) {
        case QAccessible::EditableText:
            return Kind::Field;
        case QAccessible::StaticText:
            return Kind::Text;
        case QAccessible::Button:
            return Kind::Button;
        case QAccessible::StatusBar:
            return Kind::Status;
        case QAccessible::Table:
            return Kind::Table;
        case QAccessible::MenuItem:
            return Kind::MenuItem;
        default:
            return Kind::None;
    }
}

void OnMirrorEvent(val event);

class TMirror {
public:
    static TMirror& Get() {
        static TMirror mirror;
        return mirror;
    }

    // Brings the mirror up to date once the toolkit is done with what it
    // is doing: one pass for a burst of changes. `changed` is the object
    // that changed (a table is read again only when it or a part of it
    // did: a long list is most of the work).
    void Schedule(QObject* changed) {
        if (changed) {
            changed_.emplace_back(changed);
        }
        if (!scheduled_) {
            scheduled_ = true;
            QTimer::singleShot(0, qApp, [this] {
                // What changes while this pass runs is for the next one.
                scheduled_ = false;
                inThisPass_ = std::move(changed_);
                changed_.clear();
                Sync();
            });
        }
    }

    QAccessibleInterface* Interface(const val& element) const {
        const val id = element["dataset"]["velquist"];
        if (id.isUndefined()) {
            return nullptr;
        }
        return QAccessible::accessibleInterface(std::stoul(id.as<std::string>()));
    }

private:
    TMirror() : root_(Create("div")), alert_(Create("div")) {
        // Out of sight, but read: the usual visually-hidden box.
        val style = root_["style"];
        style.set("position", std::string("absolute"));
        style.set("width", std::string("1px"));
        style.set("height", std::string("1px"));
        style.set("overflow", std::string("hidden"));
        style.set("clipPath", std::string("inset(50%)"));
        style.set("whiteSpace", std::string("nowrap"));
        root_.call<void>("setAttribute", std::string("class"), std::string("velquist-vorlesen"));
        val::global("document")["body"].call<void>("appendChild", root_);
        // A box that opens is read out at once, as a reader does with a
        // desktop's message box: its title and text go to an alert.
        alert_.call<void>("setAttribute", std::string("role"), std::string("alert"));
        root_.call<void>("appendChild", alert_);
    }

    struct Item {
        QAccessibleInterface* iface;
        Kind kind;
        QRect rect;
    };

    void Sync() {
        seen_.clear();
        std::vector<val> windows;
        QString alert;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible()) {
                continue;
            }
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(window);
            if (!iface) {
                continue;
            }
            val section = Element(iface, WindowTag(iface));
            SetWindow(section, iface, window);
            std::vector<Item> items;
            Collect(iface, items);
            std::vector<val> children;
            const std::vector<Item> ordered = ReadingOrder(std::move(items));
            for (const Item& item : ordered) {
                children.push_back(Update(item));
            }
            Order(section, children);
            windows.push_back(section);
            if (iface->role() == QAccessible::Dialog ||
                iface->role() == QAccessible::AlertMessage) {
                alert = window->windowTitle();
                for (const Item& item : ordered) {
                    if (item.kind == Kind::Text) {
                        alert += QLatin1Char('\n') + item.iface->text(QAccessible::Name);
                    }
                }
            }
        }
        Order(root_, windows);
        SetText(alert_, alert);
        for (auto it = elements_.begin(); it != elements_.end();) {
            if (seen_.count(it->first)) {
                ++it;
            } else {
                it->second.call<void>("remove");
                it = elements_.erase(it);
            }
        }
    }

    static const char* WindowTag(QAccessibleInterface* iface) {
        return iface->role() == QAccessible::PopupMenu ? "div" : "section";
    }

    static void SetWindow(val& section, QAccessibleInterface* iface, const QWidget* window) {
        switch (iface->role()) {
            case QAccessible::PopupMenu:
                SetAttribute(section, "role", QStringLiteral("menu"));
                break;
            case QAccessible::Dialog:
            case QAccessible::AlertMessage:
                SetAttribute(section, "role", QStringLiteral("alertdialog"));
                SetAttribute(section, "aria-modal", QStringLiteral("true"));
                break;
            default:
                break;
        }
        const QString title = window->windowTitle();
        if (title.isEmpty()) {
            DropAttribute(section, "aria-label");
        } else {
            SetAttribute(section, "aria-label", title);
        }
    }

    // The accessibles of a window that get an element, depth first; what
    // lies inside a field, a table or the status bar is theirs.
    static void Collect(QAccessibleInterface* iface, std::vector<Item>& items) {
        for (int i = 0; i < iface->childCount(); ++i) {
            QAccessibleInterface* child = iface->child(i);
            if (!child || child->state().invisible) {
                continue;
            }
            const Kind kind = KindOf(child);
            if (kind == Kind::None) {
                Collect(child, items);
            } else {
                items.push_back({child, kind, child->rect()});
            }
        }
    }

    // As a sighted player reads the window: line by line from the top, each
    // line from the left. Whatever starts within an item's height shares its
    // line.
    static std::vector<Item> ReadingOrder(std::vector<Item> items) {
        std::stable_sort(items.begin(), items.end(),
                         [](const Item& a, const Item& b) { return a.rect.top() < b.rect.top(); });
        auto line = items.begin();
        while (line != items.end()) {
            const int bottom = line->rect.top() + std::max(line->rect.height(), 1);
            auto end = std::find_if(line, items.end(), [&](const Item& item) {
                return item.rect.top() + item.rect.height() / 2 >= bottom;
            });
            std::stable_sort(line, end, [](const Item& a, const Item& b) {
                return a.rect.left() < b.rect.left();
            });
            line = end;
        }
        return items;
    }

    val Update(const Item& item) {
        QAccessibleInterface* iface = item.iface;
        switch (item.kind) {
            case Kind::Field: {
                val input = Element(iface, "input", "focus");
                SetAttribute(input, "aria-label", iface->text(QAccessible::Name));
                const std::string value = Std(iface->text(QAccessible::Value));
                if (input["value"].as<std::string>() != value) {
                    input.set("value", value);
                }
                return input;
            }
            case Kind::Text: {
                val text = Element(iface, "div");
                SetText(text, iface->text(QAccessible::Name));
                return text;
            }
            case Kind::Button: {
                val button = Element(iface, "button", "focus");
                const QString caption = iface->text(QAccessible::Name);
                SetText(button, caption);
                const QString hint = iface->text(QAccessible::Description);
                if (!SaysSomething(caption) && !hint.isEmpty()) {
                    SetAttribute(button, "aria-label", hint);
                } else {
                    DropAttribute(button, "aria-label");
                }
                button.set("disabled", bool(iface->state().disabled));
                return button;
            }
            case Kind::MenuItem: {
                val entry = Element(iface, "div");
                SetAttribute(entry, "role", QStringLiteral("menuitem"));
                SetText(entry, iface->text(QAccessible::Name));
                if (iface->state().disabled) {
                    SetAttribute(entry, "aria-disabled", QStringLiteral("true"));
                } else {
                    DropAttribute(entry, "aria-disabled");
                }
                return entry;
            }
            case Kind::Status: {
                val status = Element(iface, "div");
                SetAttribute(status, "role", QStringLiteral("status"));
                SetAttribute(status, "aria-live", QStringLiteral("polite"));
                QStringList texts;
                for (int i = 0; i < iface->childCount(); ++i) {
                    QAccessibleInterface* child = iface->child(i);
                    if (child && !child->state().invisible) {
                        texts << child->text(QAccessible::Name);
                    }
                }
                SetText(status, texts.join(QLatin1Char(' ')));
                return status;
            }
            case Kind::Table:
                return UpdateTable(iface);
            case Kind::None:
                break;
        }
        return val::undefined();
    }

    // A table of the rows the toolkit's table holds, the header row first.
    val UpdateTable(QAccessibleInterface* iface) {
        const bool known = elements_.count(QAccessible::uniqueId(iface)) > 0;
        val table = Element(iface, "table");
        if (!known) {
            WatchModel(iface->object());
        } else if (!Changed(iface->object())) {
            return table;
        }
        const QString name = iface->text(QAccessible::Name);
        if (name.isEmpty()) {
            DropAttribute(table, "aria-label");
        } else {
            SetAttribute(table, "aria-label", name);
        }
        QAccessibleTableInterface* cells = iface->tableInterface();
        const int columns = cells ? cells->columnCount() : 0;
        const int rows = cells ? cells->rowCount() : 0;
        val body = table["tBodies"]["length"].as<int>() > 0 ? table["tBodies"][0]
                                                            : table.call<val>("createTBody");
        Rows(table.call<val>("createTHead"), 1, columns, "th");
        Rows(body, rows, columns, "td");
        val header = table["tHead"]["rows"][0];
        for (int column = 0; column < columns; ++column) {
            val cell = header["cells"][column];
            SetText(cell, cells->columnDescription(column));
            SetAttribute(cell, "scope", QStringLiteral("col"));
        }
        for (int row = 0; row < rows; ++row) {
            val line = body["rows"][row];
            for (int column = 0; column < columns; ++column) {
                QAccessibleInterface* cell = cells->cellAt(row, column);
                val element = line["cells"][column];
                SetText(element, cell ? cell->text(QAccessible::Name) : QString());
            }
        }
        return table;
    }

    // Gives a table section exactly `rows` rows of `columns` cells.
    static void Rows(val section, int rows, int columns, const char* tag) {
        while (section["rows"]["length"].as<int>() > rows) {
            section.call<void>("deleteRow", -1);
        }
        while (section["rows"]["length"].as<int>() < rows) {
            section.call<val>("insertRow", -1);
        }
        for (int row = 0; row < rows; ++row) {
            val line = section["rows"][row];
            while (line["cells"]["length"].as<int>() > columns) {
                line.call<void>("deleteCell", -1);
            }
            while (line["cells"]["length"].as<int>() < columns) {
                line.call<void>("appendChild", Create(tag));
            }
        }
    }

    // The element that stands for the accessible, made the first time;
    // `listen` names the event that hands the focus (or a press) on.
    val Element(QAccessibleInterface* iface, const char* tag, const char* listen = nullptr) {
        const QAccessible::Id id = QAccessible::uniqueId(iface);
        seen_.insert(id);
        auto found = elements_.find(id);
        if (found != elements_.end()) {
            return found->second;
        }
        val element = Create(tag);
        element["dataset"].set("velquist", std::to_string(id));
        if (listen) {
            // Reachable by a screen reader's focus, not by Tab.
            element.set("tabIndex", -1);
            element.call<void>("addEventListener", std::string(listen),
                               val::module_property("velquistMirrorEvent"));
        }
        if (std::string(tag) == "button" || iface->role() == QAccessible::MenuItem) {
            element.call<void>("addEventListener", std::string("click"),
                               val::module_property("velquistMirrorEvent"));
        }
        elements_.emplace(id, element);
        return element;
    }

    // Puts the children in the parent in that order, moving only what is
    // out of place (a node moved anew would be read out anew).
    static void Order(val parent, const std::vector<val>& children) {
        for (size_t i = 0; i < children.size(); ++i) {
            const val now = parent["children"][i];
            if (now.isUndefined() || !now.strictlyEquals(children[i])) {
                parent.call<void>("insertBefore", children[i],
                                  now.isUndefined() ? val::null() : now);
            }
        }
    }

    // A view's rows can change with no accessibility event (rows added
    // while a key from the page is handled): the mirror hears of them from
    // the view's model itself.
    void WatchModel(QObject* object) {
        auto* view = qobject_cast<QAbstractItemView*>(object);
        QAbstractItemModel* model = view ? view->model() : nullptr;
        if (!model) {
            return;
        }
        const auto changed = [this, view] { Schedule(view); };
        QObject::connect(model, &QAbstractItemModel::rowsInserted, view, changed);
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, view, changed);
        QObject::connect(model, &QAbstractItemModel::dataChanged, view, changed);
        QObject::connect(model, &QAbstractItemModel::headerDataChanged, view, changed);
        QObject::connect(model, &QAbstractItemModel::modelReset, view, changed);
    }

    // Whether the object or one inside it changed since the last pass.
    bool Changed(const QObject* object) const {
        for (const QPointer<QObject>& changed : inThisPass_) {
            for (const QObject* o = changed.data(); o; o = o->parent()) {
                if (o == object) {
                    return true;
                }
            }
        }
        return false;
    }

    val root_;
    val alert_;
    std::vector<QPointer<QObject> > changed_;  // gone when deleted meanwhile
    std::vector<QPointer<QObject> > inThisPass_;
    std::unordered_map<QAccessible::Id, val> elements_;
    std::unordered_set<QAccessible::Id> seen_;
    bool scheduled_ = false;
};

// A screen reader moved its focus onto a mirrored field or button (the
// window's own focus follows), or pressed a mirrored button or menu entry.
void OnMirrorEvent(val event) {
    QAccessibleInterface* iface = TMirror::Get().Interface(event["currentTarget"]);
    if (!iface) {
        return;
    }
    if (event["type"].as<std::string>() == "focus") {
        if (QWidget* widget = qobject_cast<QWidget*>(iface->object())) {
            widget->activateWindow();
            widget->setFocus(Qt::OtherFocusReason);
        }
    } else if (QAccessibleActionInterface* actions = iface->actionInterface()) {
        actions->doAction(QAccessibleActionInterface::pressAction());
    }
}

EMSCRIPTEN_BINDINGS(velquist_mirror) {
    emscripten::function("velquistMirrorEvent", &OnMirrorEvent);
}

}  // namespace

void ReadWindowsOutInThePage() {
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    // Every change the widgets report brings the mirror up to date (and a
    // list's model, which reports what the list may not: UpdateTable); the
    // toolkit's own layer for the page gets none of them.
    QAccessible::installUpdateHandler(
        [](QAccessibleEvent* event) { TMirror::Get().Schedule(event->object()); });
    QAccessible::setActive(true);
    TMirror::Get().Schedule(nullptr);
}

#endif
