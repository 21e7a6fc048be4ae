/*
 * Builds a three-row list and checks it from two sides: how rows are laid out, rendered and
 * replaced, and which touches reach the row listener. The list's callbacks write into the fixture,
 * onRowRender into renders and rendered, onRowTouch into log, and the tests compare those records
 * with the rows. The log is emptied by take, so each check sees the touches since the one before.
 */
#include "engine/widget/table_view.h"
#include "widget_fixture.h"

using namespace eng;

namespace {

struct TableViewTest : WidgetTest {
    int renders = 0;
    // These references do not keep the groups alive, so alive() tells whether the table has
    // destroyed a row's view.
    std::vector<Ref<Group>> rendered;

    // A developer-screen list: one category row over two rows with a text each.
    Ref<TableView> list() {
        TableViewOptions o;
        o.left = 0, o.top = 200, o.width = 640, o.height = 816, o.hideBackground = true, o.isBounceEnabled = false;
        o.onRowRender = [this](const TableRowEvent& e) {
            ++renders;
            rendered.push_back(e.row->group);
            TextOptions t;
            t.text = e.row->params.value("name", "");
            t.x = 100;
            t.y = e.row->height / 2;
            d.newText(e.row->group, t);
        };
        o.onRowTouch = [this](const TableRowEvent& e) {
            log.push_back(e.phase + " " + std::to_string(e.row->index));
        };
        auto t = TableView::create(engine, {}, o);
        // Heights of 50, 100 and 100 put the row tops at 0, 50 and 150. The 250 in total is well
        // below the list's height of 816.
        t->insertRow({.rowHeight = 50, .rowColor = {0.5, 0.5, 1, 1}, .isCategory = true, .params = {{"name", "ゴミ箱"}}});
        for (const char* n : {"エンド1", "エンド2"})
            t->insertRow({.rowHeight = 100, .rowColorOver = {1, 0.5, 0, 0.2}, .params = {{"name", n}}});
        return t;
    }
};

} // namespace

TEST_F(TableViewTest, RowsAreRenderedInOrderBelowEachOtherAndRedrawnOnReload) {
    auto t = list();
    ASSERT_EQ(t->getNumRows(), 3u);
    EXPECT_EQ(renders, 3);
    EXPECT_EQ(t->row(1)->group->y, 0);
    EXPECT_EQ(t->row(2)->group->y, 50);
    EXPECT_EQ(t->row(3)->group->y, 150);
    EXPECT_TRUE(t->row(1)->isCategory);
    EXPECT_EQ(t->row(3)->params["name"], "エンド2");
    EXPECT_EQ(t->row(4), nullptr);
    // The category row's background has its colour; every row holds its rendered text.
    EXPECT_EQ(t->row(1)->group->child(0)->fillColor(), (Color{0.5, 0.5, 1, 1}));
    EXPECT_EQ(refCast<Text>(Ref<DisplayObject>(t->row(2)->group->child(1)))->text(), "エンド1");

    t->reloadData();
    EXPECT_EQ(renders, 6);
    // Three renders per pass: entries 0 to 2 are the first views, 3 to 5 those made by reloadData.
    EXPECT_FALSE(rendered[0].alive());  // the old row views are gone
    EXPECT_TRUE(rendered[3].alive());
    EXPECT_EQ(t->row(2)->group->numChildren(), 2u);

    t->deleteAllRows();
    EXPECT_EQ(t->getNumRows(), 0u);
    EXPECT_FALSE(rendered[4].alive());
}

TEST_F(TableViewTest, RowTouchesPressAndReleaseButCategoriesAndScrollsDoNot) {
    auto t = list();
    // Screen y = 200 (the list's top) + the row's place.
    tap(320, 200 + 50 + 50);  // row 2
    EXPECT_EQ(take(), (Log{"press 2", "release 2"}));
    tap(320, 200 + 25);  // the category row
    EXPECT_TRUE(take().empty());

    // Screen y 400 is 200 inside the list, the middle of row 3 (150 to 250). The touch also ends
    // inside the row, at 180, so it is the movement that turns the release into a cancel.
    touch(TouchPhase::Began, 320, 200 + 150 + 50);  // row 3
    EXPECT_EQ(t->row(3)->group->child(0)->fillColor(), (Color{1, 0.5, 0, 0.2}));
    touch(TouchPhase::Moved, 320, 420);
    touch(TouchPhase::Moved, 320, 380);
    touch(TouchPhase::Ended, 320, 380);
    EXPECT_EQ(take(), (Log{"press 3", "cancelled 3"}));
    EXPECT_EQ(t->row(3)->group->child(0)->fillColor(), (Color{1, 1, 1, 1}));
    EXPECT_EQ(t->getContentPosition().y, 0);  // three rows fit: nothing to scroll
}
