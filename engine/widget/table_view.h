// TableView: a vertical list of rows in a scroll view. Each row is a group as wide as the view
// with a background in its colour; the row-render callback fills it (texts, buttons) with the
// row's top-left corner as origin. reloadData renders every row again from its options, so a
// list redraws after its data changed. Rows other than category rows hear touches: "press" at
// began (the over colour), "release" at an ended touch, "cancelled" when a scroll took the drag.
// Not here: rows rendered only while on screen, sticky category rows, swipe-to-delete.
#pragma once
#include "engine/widget/scroll_view.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>

namespace eng {

class TableView;

struct TableRowOptions {
    double rowHeight = 40;
    Color rowColor{1, 1, 1, 1}, rowColorOver{0.7, 0.8, 1, 1};
    std::optional<Color> lineColor{};  // a line under the row when given
    bool isCategory = false;
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
};

// One row as the callbacks see it.
struct TableRow {
    std::size_t index = 0;  // from 1, in insertion order
    Ref<Group> group;       // the row's view: origin at its top-left
    double width = 0, height = 0;
    bool isCategory = false;
    nlohmann::ordered_json params;
};

struct TableRowEvent {
    std::string phase;  // "render", or the touch's "press", "release", "cancelled"
    const TableRow* row = nullptr;
    Ref<TableView> target;
};

struct TableViewOptions {
    double left = 0, top = 0;
    double width = 640, height = 1136;
    bool hideBackground = false;
    Color backgroundColor{1, 1, 1, 1};
    bool isBounceEnabled = true;
    std::function<void(const TableRowEvent&)> onRowRender{}, onRowTouch{};
    std::function<void(const ScrollEvent&)> listener{};
};

class TableView : public ScrollView {
public:
    static Ref<TableView> create(Engine& engine, Ref<Group> parent, TableViewOptions options);

    TableView(Engine& engine, TableViewOptions options);

    // Adds a row under the others and renders it.
    void insertRow(TableRowOptions options);
    // Renders every row again (its group is made afresh).
    void reloadData();
    void deleteAllRows();
    std::size_t getNumRows() const { return rows_.size(); }
    const TableRow* row(std::size_t index) const;  // from 1; null when out of range

private:
    struct Entry {
        TableRowOptions options;
        TableRow row;
        double top = 0;
    };
    static ScrollViewOptions scrollOptions(const TableViewOptions& o);
    void render(std::size_t i);
    bool onRowTouch(std::size_t i, const TouchEvent& e);
    void emit(const std::function<void(const TableRowEvent&)>& fn, const char* phase, std::size_t i);
    void relayout();

    std::function<void(const TableRowEvent&)> onRowRender_, onRowTouch_;
    std::deque<Entry> rows_;  // rows stay put while a callback adds more
    int pressed_ = -1;  // index into rows_ of the row under a touch
};

} // namespace eng
