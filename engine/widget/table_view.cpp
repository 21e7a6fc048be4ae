/*
 * Stacks rows in a scroll view and reports their rendering and touches to two callbacks. Inserting
 * a row places it under the last one, grows the scroll height, then builds its group and hands it
 * to the render callback. Each touchable background passes its row's index to the touch handler,
 * which tracks one pressed row at a time. Callbacks may call back into the table, so its own state
 * is settled before each one runs.
 */
#include "engine/widget/table_view.h"

#include "engine/core/engine.h"

namespace eng {

Ref<TableView> TableView::create(Engine& engine, Ref<Group> parent, TableViewOptions options) {
    Group* p = parent.empty() ? &engine.registry().root() : parent.get();
    if (!p) return {};
    auto* t = engine.registry().create<TableView>(engine, std::move(options));
    p->insert(Ref<DisplayObject>(t));
    t->build();
    return Ref<TableView>(t);
}

// Runs while the base class is being constructed, hence static: no member of the table exists yet.
// It only reads the options, so the constructor can still move the row callbacks out of them
// afterwards.
ScrollViewOptions TableView::scrollOptions(const TableViewOptions& o) {
    ScrollViewOptions s;
    s.left = o.left;
    s.top = o.top;
    s.width = o.width;
    s.height = o.height;
    s.scrollHeight = 0;  // set from the rows
    s.horizontalScrollDisabled = true;
    s.hideBackground = o.hideBackground;
    s.backgroundColor = o.backgroundColor;
    s.isBounceEnabled = o.isBounceEnabled;
    s.listener = o.listener;
    return s;
}

TableView::TableView(Engine& engine, TableViewOptions options)
    : ScrollView(engine, scrollOptions(options)), onRowRender_(std::move(options.onRowRender)),
      onRowTouch_(std::move(options.onRowTouch)) {}

const TableRow* TableView::row(std::size_t index) const {
    // The public index starts at 1 and the deque's at 0, so row(1) is rows_[0]; 0 and anything
    // past the last row give null.
    return index >= 1 && index <= rows_.size() ? &rows_[index - 1].row : nullptr;
}

void TableView::insertRow(TableRowOptions options) {
    Entry e;
    e.row.index = rows_.size() + 1;
    e.row.width = viewWidth();
    e.row.height = options.rowHeight;
    e.row.isCategory = options.isCategory;
    e.row.params = options.params;
    // Tops accumulate: rows 40, 40 and 60 high get tops 0, 40 and 80, and the scroll height
    // becomes 140.
    e.top = rows_.empty() ? 0 : rows_.back().top + rows_.back().row.height;
    // The options are moved last, after the row has copied its height, category flag and params
    // from them.
    e.options = std::move(options);
    rows_.push_back(std::move(e));
    relayout();
    render(rows_.size() - 1);
}

void TableView::reloadData() {
    // The groups are about to be replaced, so a press in progress is forgotten; its later end then
    // reports no release.
    pressed_ = -1;
    // The size is read again on every pass because a render callback can change the number of
    // rows.
    for (std::size_t i = 0; i < rows_.size(); ++i) render(i);
}

void TableView::deleteAllRows() {
    for (Entry& e : rows_)
        if (Group* g = e.row.group.get()) g->removeSelf();
    rows_.clear();
    pressed_ = -1;
    relayout();
}

void TableView::relayout() {
    double h = rows_.empty() ? 0 : rows_.back().top + rows_.back().row.height;
    setScrollHeight(h);
}

void TableView::render(std::size_t i) {
    Entry& e = rows_[i];
    // The old group goes first, so rendering a row again does not leave two views on top of each
    // other.
    if (Group* old = e.row.group.get()) old->removeSelf();
    Display& d = engine().display();
    Ref<Group> g = d.newGroup(content());
    g->y = e.top;
    e.row.group = g;
    double w = e.row.width, h = e.row.height;
    // The background must be the group's first child: the touch handler recolours child 0.
    // Rectangles are placed by their centre, hence the halves.
    auto bg = d.newRect(g, w / 2, h / 2, w, h);
    const Color& c = e.options.rowColor;
    bg->setFillColor(c.r, c.g, c.b, c.a);
    bg->name = "row background";
    if (e.options.lineColor) {
        auto line = d.newLine(g, 0, h, w, h);
        const Color& l = *e.options.lineColor;
        line->setStrokeColor(l.r, l.g, l.b, l.a);
    }
    if (!e.options.isCategory) {
        Ref<TableView> self(this);
        // The listener keeps the row's index and a Ref to the table, not a pointer to the entry,
        // so it can find that either has gone.
        bg->addTouchListener([self, i](const TouchEvent& ev) {
            TableView* t = self.get();
            return t ? t->onRowTouch(i, ev) : false;
        });
    }
    // Comes last, so the callback draws over the background and nothing here uses the entry after
    // it has run.
    emit(onRowRender_, "render", i);
}

bool TableView::onRowTouch(std::size_t i, const TouchEvent& e) {
    // A touch can still arrive from a row that has since been deleted.
    if (i >= rows_.size()) return false;
    auto colour = [&](bool over) {
        Group* g = rows_[i].row.group.get();
        if (!g || g->numChildren() == 0) return;
        const Color& c = over ? rows_[i].options.rowColorOver : rows_[i].options.rowColor;
        g->child(0)->setFillColor(c.r, c.g, c.b, c.a);
    };
    switch (e.phase) {
    case TouchPhase::Began:
        pressed_ = static_cast<int>(i);
        engine().input().setFocus(e.target);  // its end comes here, wherever the finger goes
        colour(true);
        emit(onRowTouch_, "press", i);
        break;
    case TouchPhase::Moved: break;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
        // Only the row that took the press may end it; after a reload or delete pressed_ is -1 and
        // the touch ends silently.
        if (pressed_ != static_cast<int>(i)) break;
        // The press is cleared and the colour restored before the callback, which may itself
        // reload or delete the rows.
        pressed_ = -1;
        colour(false);
        emit(onRowTouch_, e.phase == TouchPhase::Ended ? "release" : "cancelled", i);
        break;
    }
    return true;
}

void TableView::emit(const std::function<void(const TableRowEvent&)>& fn, const char* phase, std::size_t i) {
    if (!fn) return;
    // The event points straight at the stored row, so a callback must not keep that pointer beyond
    // the rows' deletion.
    TableRowEvent ev{phase, &rows_[i].row, Ref<TableView>(this)};
    engine().errors().run("table view", [&] { fn(ev); });
}

} // namespace eng
