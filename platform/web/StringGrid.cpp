#include "StringGrid.h"

#include <algorithm>
#include <vector>

#include "GridTexts.h"
#include "Page.h"

namespace {

// A rectangle of selected cells, in grid rows (1 and on) and columns.
struct TRange {
    int left, top, right, bottom;
    bool Contains(int col, int row) const {
        return col >= left && col <= right && row >= top && row <= bottom;
    }
};

TRange Spanning(int col1, int row1, int col2, int row2) {
    return {std::min(col1, col2), std::min(row1, row2), std::max(col1, col2), std::max(row1, row2)};
}

// The grid is the page's <table>, scrolled in its own box below a header row
// that stays in place (velquist.css). It takes the keyboard as one control;
// the current cell is its active descendant, so a screen reader reads each
// cell it moves to with its column's header. Cells are selected as in the
// desktop's list.
struct TGridNative : TNative {
    TGridNative(const TForm& form, int colCount, int colWidth, int rowHeight);

    int RowCount() const { return texts.RowCount(); }
    val CellElement(int col, int row) const;
    void SetRowCount(int rowCount);
    // A new row of the table: one cell of `tag` for each column, each with
    // its role for a screen reader.
    val Row(const char* tag, const char* role) const;

    bool Selected(int col, int row) const;
    void ShowSelection();
    void MoveTo(int col, int row, bool extend, bool add);
    void SelectFilled();
    std::string SelectionText() const;
    void Copy(std::string text);

    void KeyDown(val event);
    void MouseDown(val event);
    void MouseOver(val event);
    bool CellAt(val target, int& col, int& row) const;

    void OpenMenu(double x, double y);
    void CloseMenu(bool focusGrid);

    const TForm& form;
    TGridTexts texts;
    std::size_t columns;
    int rowHeight;
    val body = CreateElement("tbody");
    val headRow = Row("th", "columnheader");

    std::vector<TRange> selection;
    std::vector<std::pair<int, int>> marked;  // the cells shown as selected, sorted
    val current = val::null();                // the current cell's element
    int currentCol = 0, currentRow = 1;
    int anchorCol = 0, anchorRow = 1;
    bool dragging = false;

    std::string copyCaption, selectAllCaption, copyListCaption;
    val menu = val::null();
    std::vector<TListener> menuListeners;
    std::string pendingCopy;
};

TGridNative::TGridNative(const TForm& owner, int colCount, int colWidth, int height)
    : TNative(CreateControl(owner, "table", "grid")),
      form(owner),
      texts(colCount, 1),
      columns(static_cast<std::size_t>(texts.Columns())),
      rowHeight(height) {
    element.call<void>("setAttribute", std::string("role"), std::string("grid"));
    element.call<void>("setAttribute", std::string("aria-multiselectable"), std::string("true"));
    element.call<void>("setAttribute", std::string("aria-colcount"), static_cast<int>(columns));
    element.set("tabIndex", 0);
    // The columns' widths, for the rows (velquist.css).
    element["style"].call<void>(
        "setProperty", std::string("grid-template-columns"),
        "repeat(" + std::to_string(columns) + ", " + std::to_string(colWidth) + "px)");
    val head = CreateElement("thead");
    val th = headRow["cells"];
    for (std::size_t c = 0; c < columns; ++c) {
        th[c].call<void>("setAttribute", std::string("scope"), std::string("col"));
    }
    Append(head, headRow);
    for (val part : {head, body}) {
        Append(element, part);
    }

    listeners.emplace_back(element, "keydown", [this](val event) { KeyDown(event); });
    listeners.emplace_back(element, "mousedown", [this](val event) { MouseDown(event); });
    listeners.emplace_back(element, "mouseover", [this](val event) { MouseOver(event); });
    listeners.emplace_back(val::global("document"), "mouseup", [this](val) { dragging = false; });
    listeners.emplace_back(element, "focus", [this](val) { ShowSelection(); });
    // Ctrl+C in the list, and a copy asked for by the menu.
    listeners.emplace_back(val::global("document"), "copy", [this](val event) {
        std::string text;
        if (!pendingCopy.empty()) {
            text = std::move(pendingCopy);
            pendingCopy.clear();
        } else if (val::global("document")["activeElement"] == element && !selection.empty()) {
            text = SelectionText();
        } else {
            return;
        }
        event["clipboardData"].call<void>("setData", std::string("text/plain"), text);
        event.call<void>("preventDefault");
    });
    listeners.emplace_back(element, "contextmenu", [this](val event) {
        event.call<void>("preventDefault");
        if (menu.isNull()) {
            int col, row;
            if (CellAt(event["target"], col, row) && !Selected(col, row)) {
                MoveTo(col, row, false, false);
            }
            OpenMenu(event["clientX"].as<double>(), event["clientY"].as<double>());
        }
    });
}

val TGridNative::CellElement(int col, int row) const {
    val tr = row == 0 ? headRow : body["rows"][row - 1];
    return tr["cells"][col];
}

void TGridNative::SetRowCount(int rowCount) {
    rowCount = std::max(rowCount, 1);  // the header row always stays
    const int old = RowCount();
    texts.SetRowCount(rowCount);
    for (int row = old; row < rowCount; ++row) {
        val tr = Row("td", "gridcell");
        for (std::size_t c = 0; c < columns; ++c) {
            tr["cells"][c].call<void>("setAttribute", std::string("aria-selected"),
                                      std::string("false"));
        }
        Append(body, tr);
    }
    for (int row = old - 1; row >= rowCount; --row) {
        body["rows"][row - 1].call<void>("remove");
    }
    // The last row is always the empty one the next Add fills: a screen
    // reader neither counts it nor lands on it.
    for (int row = 1; row < rowCount; ++row) {
        val tr = body["rows"][row - 1];
        if (row == rowCount - 1) {
            tr.call<void>("setAttribute", std::string("aria-hidden"), std::string("true"));
        } else if (row >= old - 1) {
            tr.call<void>("removeAttribute", std::string("aria-hidden"));
        }
    }
    element.call<void>("setAttribute", std::string("aria-rowcount"), std::max(1, rowCount - 1));
    if (rowCount < old) {
        currentRow = std::min(currentRow, rowCount - 1);
        ShowSelection();
    } else if (old == 1 && rowCount > 1) {
        selection = {{0, 1, 0, 1}};  // the first cell, as when the grid was made
        ShowSelection();
    }
}

val TGridNative::Row(const char* tag, const char* role) const {
    val tr = CreateElement("tr");
    tr.call<void>("setAttribute", std::string("role"), std::string("row"));
    for (std::size_t c = 0; c < columns; ++c) {
        val cell = CreateElement(tag);
        cell.call<void>("setAttribute", std::string("role"), std::string(role));
        Append(tr, cell);
    }
    return tr;
}

bool TGridNative::Selected(int col, int row) const {
    return std::any_of(selection.begin(), selection.end(),
                       [&](const TRange& r) { return r.Contains(col, row); });
}

// Every cell says whether it is selected, and the current one is the grid's
// active descendant. Only the cells whose state changes are touched: a long
// list costs nothing for a move.
void TGridNative::ShowSelection() {
    std::vector<std::pair<int, int>> now;
    for (const TRange& r : selection) {
        for (int row = r.top; row <= std::min(r.bottom, RowCount() - 1); ++row) {
            for (int col = r.left; col <= r.right; ++col) {
                now.emplace_back(col, row);
            }
        }
    }
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end()), now.end());
    for (const auto& [col, row] : marked) {
        if (row < RowCount() && !std::binary_search(now.begin(), now.end(), std::pair{col, row})) {
            CellElement(col, row).call<void>("setAttribute", std::string("aria-selected"),
                                             std::string("false"));
        }
    }
    for (const auto& [col, row] : now) {
        if (!std::binary_search(marked.begin(), marked.end(), std::pair{col, row})) {
            CellElement(col, row).call<void>("setAttribute", std::string("aria-selected"),
                                             std::string("true"));
        }
    }
    marked = std::move(now);

    // The current cell is touched only when it changes: a screen reader
    // takes a new active descendant as a move, and the list's focus alone
    // (Chromium gives it the focus when a screen reader's reading cursor
    // enters it) moves nothing.
    // Its id is made of the grid's, which it has once named; a grid is
    // focused (and this is shown again) only after that.
    const std::string name = element["id"].as<std::string>();
    const bool inList = !name.empty() && currentRow >= 1 && currentRow < RowCount() - 1;
    val cell = inList ? CellElement(currentCol, currentRow) : val::null();
    if (!current.isNull() && !(inList && current == cell)) {
        current["classList"].call<void>("remove", std::string("current"));
        current.call<void>("removeAttribute", std::string("id"));
        current = val::null();
    }
    if (inList && current.isNull()) {
        const std::string id =
            name + "-" + std::to_string(currentRow) + "-" + std::to_string(currentCol);
        current = cell;
        current["classList"].call<void>("add", std::string("current"));
        current.set("id", id);
        element.call<void>("setAttribute", std::string("aria-activedescendant"), id);
    } else if (!inList) {
        element.call<void>("removeAttribute", std::string("aria-activedescendant"));
    }
}

void TGridNative::MoveTo(int col, int row, bool extend, bool add) {
    col = std::clamp(col, 0, static_cast<int>(columns) - 1);
    row = std::clamp(row, 1, std::max(1, RowCount() - 1));
    if (RowCount() < 2) {
        return;
    }
    currentCol = col;
    currentRow = row;
    if (extend) {
        const TRange range = Spanning(anchorCol, anchorRow, col, row);
        if (selection.empty()) {
            selection.push_back(range);
        } else {
            selection.back() = range;
        }
    } else {
        anchorCol = col;
        anchorRow = row;
        if (!add) {
            selection.clear();
        }
        selection.push_back({col, row, col, row});
    }
    ShowSelection();
    val where = val::object();
    where.set("block", std::string("nearest"));
    where.set("inline", std::string("nearest"));
    CellElement(col, row).call<void>("scrollIntoView", where);
}

void TGridNative::SelectFilled() {
    const int rows = texts.FilledRows();
    selection.clear();
    if (rows > 0) {
        selection.push_back({0, 1, static_cast<int>(columns) - 1, rows});
    }
    ShowSelection();
}

std::string TGridNative::SelectionText() const {
    if (selection.empty()) {
        return {};
    }
    TRange around = selection.front();
    for (const TRange& r : selection) {
        around = {std::min(around.left, r.left), std::min(around.top, r.top),
                  std::max(around.right, r.right), std::max(around.bottom, r.bottom)};
    }
    return texts.SelectionText(around.left, around.top, around.right, around.bottom,
                               [this](int col, int row) { return Selected(col, row); });
}

// Through the page's copy event, which needs no permission and gives no
// warning: the text is handed over there.
void TGridNative::Copy(std::string text) {
    pendingCopy = std::move(text);
    val::global("document").call<bool>("execCommand", std::string("copy"));
    pendingCopy.clear();
}

bool TGridNative::CellAt(val target, int& col, int& row) const {
    if (target.isNull() || target.isUndefined() || !target["closest"].as<bool>()) {
        return false;
    }
    val td = target.call<val>("closest", std::string("td"));
    if (td.isNull() || !element.call<bool>("contains", td)) {
        return false;
    }
    col = td["cellIndex"].as<int>();
    row = td["parentElement"]["sectionRowIndex"].as<int>() + 1;
    return true;
}

void TGridNative::KeyDown(val event) {
    const std::string key = event["key"].as<std::string>();
    const bool shift = event["shiftKey"].as<bool>();
    const bool ctrl = event["ctrlKey"].as<bool>() || event["metaKey"].as<bool>();
    const bool alt = event["altKey"].as<bool>();
    if (alt) {
        return;
    }
    const int lastRow = RowCount() - 1;
    const int page = std::max(1, element["clientHeight"].as<int>() / rowHeight - 1);
    int col = currentCol, row = currentRow;
    if (key == "ArrowUp") {
        row -= 1;
    } else if (key == "ArrowDown") {
        row += 1;
    } else if (key == "ArrowLeft") {
        col -= 1;
    } else if (key == "ArrowRight") {
        col += 1;
    } else if (key == "PageUp") {
        row -= page;
    } else if (key == "PageDown") {
        row += page;
    } else if (key == "Home") {
        col = 0;
        row = ctrl ? 1 : row;
    } else if (key == "End") {
        col = static_cast<int>(columns) - 1;
        row = ctrl ? lastRow : row;
    } else if (ctrl && !shift && (key == "a" || key == "A")) {
        SelectFilled();
        event.call<void>("preventDefault");
        return;
    } else if (key == "ContextMenu" || (shift && !ctrl && key == "F10")) {
        event.call<void>("preventDefault");
        val cell = CellElement(currentCol, currentRow).call<val>("getBoundingClientRect");
        OpenMenu(cell["left"].as<double>() + cell["width"].as<double>() / 2,
                 cell["top"].as<double>() + cell["height"].as<double>() / 2);
        return;
    } else {
        return;  // Tab, Enter and Escape go on to the form; Ctrl+C is the copy event
    }
    event.call<void>("preventDefault");
    // The keys stay among the filled rows where there are any; the empty one
    // is for the mouse.
    if (lastRow > 1) {
        row = std::min(row, lastRow - 1);
    }
    MoveTo(col, row, shift, false);
}

void TGridNative::MouseDown(val event) {
    int col, row;
    if (!CellAt(event["target"], col, row)) {
        return;
    }
    const int button = event["button"].as<int>();
    if (button == 2) {
        if (!Selected(col, row)) {
            MoveTo(col, row, false, false);
        }
        return;
    }
    if (button != 0) {
        return;
    }
    event.call<void>("preventDefault");  // no text selection; the focus is set here
    val how = val::object();
    how.set("preventScroll", true);
    element.call<void>("focus", how);
    const bool shift = event["shiftKey"].as<bool>();
    const bool ctrl = event["ctrlKey"].as<bool>() || event["metaKey"].as<bool>();
    MoveTo(col, row, shift, ctrl && !shift);
    dragging = true;
}

void TGridNative::MouseOver(val event) {
    int col, row;
    if (dragging && (event["buttons"].as<int>() & 1) && CellAt(event["target"], col, row)) {
        MoveTo(col, row, true, false);
    }
}

// The menu: the page's own buttons in a menu of their own, at the cell or
// the mouse. Escape, a click elsewhere or the keyboard leaving it close it
// again, and nothing else happens then.
void TGridNative::OpenMenu(double x, double y) {
    CloseMenu(false);
    menu = CreateElement("div");
    menu["classList"].call<void>("add", std::string("menu"));
    menu.call<void>("setAttribute", std::string("role"), std::string("menu"));
    // Placed inside the region's border, which the page's point is measured
    // from too.
    val region = form.Native().region;
    val box = region.call<val>("getBoundingClientRect");
    const double originX = box["left"].as<double>() + region["clientLeft"].as<double>();
    const double originY = box["top"].as<double>() + region["clientTop"].as<double>();
    const double insideWidth = region["clientWidth"].as<double>();
    const double insideHeight = region["clientHeight"].as<double>();
    menu["style"].call<void>("setProperty", std::string("left"),
                             std::to_string(x - originX) + "px");
    menu["style"].call<void>("setProperty", std::string("top"), std::to_string(y - originY) + "px");
    std::vector<val> items;
    auto item = [&](const std::string& caption, bool enabled, std::function<void()> action) {
        val button = CreateElement("button");
        button.set("type", std::string("button"));
        button.call<void>("setAttribute", std::string("role"), std::string("menuitem"));
        button.set("textContent", caption);
        button.set("tabIndex", -1);
        if (!enabled) {
            button.set("disabled", true);
        } else {
            items.push_back(button);
        }
        menuListeners.emplace_back(button, "click", [this, action](val) {
            CloseMenu(true);
            action();
        });
        menu.call<void>("append", button);
    };
    item(copyCaption, !selection.empty(), [this] { Copy(SelectionText()); });
    item(selectAllCaption, true, [this] { SelectFilled(); });
    val line = CreateElement("div");
    line.call<void>("setAttribute", std::string("role"), std::string("separator"));
    menu.call<void>("append", line);
    item(copyListCaption, true, [this] { Copy(texts.ListText()); });
    region.call<void>("append", menu);
    // Keep the whole menu inside the form's region.
    const double width = menu["offsetWidth"].as<double>(),
                 height = menu["offsetHeight"].as<double>();
    const double left = std::clamp(x - originX, 0.0, std::max(0.0, insideWidth - width));
    const double top = std::clamp(y - originY, 0.0, std::max(0.0, insideHeight - height));
    menu["style"].call<void>("setProperty", std::string("left"), std::to_string(left) + "px");
    menu["style"].call<void>("setProperty", std::string("top"), std::to_string(top) + "px");

    menuListeners.emplace_back(menu, "keydown", [this, items](val event) {
        const std::string key = event["key"].as<std::string>();
        val active = val::global("document")["activeElement"];
        std::size_t at = 0;
        while (at < items.size() && !(items[at] == active)) {
            ++at;
        }
        if (key == "Escape" || key == "Tab") {
            event.call<void>("preventDefault");
            event.call<void>("stopPropagation");
            CloseMenu(true);
        } else if (key == "ArrowDown" || key == "ArrowUp") {
            event.call<void>("preventDefault");
            event.call<void>("stopPropagation");
            if (!items.empty()) {
                const std::size_t n = items.size();
                at = at >= n ? 0 : (key == "ArrowDown" ? (at + 1) % n : (at + n - 1) % n);
                items[at].call<void>("focus");
            }
        } else if (key == "Enter" || key == " ") {
            event.call<void>("stopPropagation");  // the focused item's own click
        }
    });
    // A press anywhere outside closes the menu and goes on to what it hit.
    menuListeners.emplace_back(
        val::global("document"), "pointerdown",
        [this](val event) {
            if (!menu.isNull() && !menu.call<bool>("contains", event["target"])) {
                CloseMenu(false);
            }
        },
        true);
    menuListeners.emplace_back(menu, "focusout", [this](val event) {
        val next = event["relatedTarget"];
        if (!next.isNull() && !menu.isNull() && !menu.call<bool>("contains", next)) {
            CloseMenu(false);
        }
    });
    if (!items.empty()) {
        items.front().call<void>("focus");
    }
}

void TGridNative::CloseMenu(bool focusGrid) {
    if (menu.isNull()) {
        return;
    }
    val closing = menu;
    menu = val::null();
    const bool hadFocus = closing.call<bool>("contains", val::global("document")["activeElement"]);
    std::vector<TListener> gone = std::move(menuListeners);
    menuListeners.clear();
    closing.call<void>("remove");
    if (focusGrid || hadFocus) {
        element.call<void>("focus");
    }
}

TGridNative& GridOf(const TStringGrid& grid) { return static_cast<TGridNative&>(grid.Native()); }

}  // namespace

TStringGrid::TStringGrid(TForm& owner, int colCount, int rowCount, int colWidth, int rowHeight)
    : TControl(new TGridNative(owner, colCount, colWidth, rowHeight)),
      owner_(owner),
      columns_(colCount) {
    GridOf(*this).SetRowCount(rowCount);
}

int TStringGrid::RowCount() const { return GridOf(*this).RowCount(); }
void TStringGrid::SetRowCount(int rowCount) {
    const int old = RowCount();
    GridOf(*this).SetRowCount(rowCount);
    RowsAdded(old);
}
std::string TStringGrid::Cell(int col, int row) const { return GridOf(*this).texts.Cell(col, row); }

void TStringGrid::SetCell(int col, int row, std::string_view text) {
    TGridNative& native = GridOf(*this);
    if (native.texts.SetCell(col, row, text)) {
        native.CellElement(col, row).set("textContent", std::string(text));
    }
}

void TStringGrid::SetMenuCaptions(std::string_view copy, std::string_view selectAll,
                                  std::string_view copyList) {
    TGridNative& native = GridOf(*this);
    native.copyCaption = copy;
    native.selectAllCaption = selectAll;
    native.copyListCaption = copyList;
}
