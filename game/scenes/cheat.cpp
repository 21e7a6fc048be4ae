/*
 * Draws a screen of buttons that change the game's progress, with two tables that reflect it.
 * create lays down the backdrop, the top buttons and both tables. A table row carries just an id,
 * so rendering looks up the stage or ending in the progress models and derives its buttons from
 * the state found there. A handler therefore changes the model first and reloads afterwards,
 * through redraw when both tables are affected. The two previews share openResult, which sets
 * _stage before it opens the result overlay, and send their event only once that has succeeded.
 */
#include "game/scenes/cheat.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/models/ending.h"
#include "game/models/progress.h"
#include "game/models/stage.h"
#include "game/modu/positions.h"
#include "game/shell/return_true.h"
#include "game/shell/shell.h"

#include <iostream>

namespace game {

namespace {

const eng::Color kBlack{0, 0, 0, 1}, kPink{1, 0.5, 0.5, 1}, kLightBlue{0.5, 0.8, 1, 1};

// The screen's button look: white, black 4-unit outline; grey and dark red while pressed.
eng::ButtonOptions buttonLook(const std::string& label, double fontSize, double width, double height) {
    eng::ButtonOptions o;
    o.shape = eng::ButtonOptions::Shape::RoundedRect;
    o.label = label;
    o.font = app().settings.NormalFont;
    o.fontSize = fontSize;
    o.width = width;
    o.height = height;
    o.strokeWidth = 4;
    o.strokeColor = kBlack;
    o.strokeColorOver = {0.5, 0, 0, 1};
    o.fillColor = {1, 1, 1, 1};
    o.fillColorOver = {0.5, 0.5, 0.5, 0.5};
    o.labelColor = o.labelColorOver = kBlack;
    return o;
}

eng::Ref<eng::Button> addButton(eng::Ref<eng::Group> parent, eng::ButtonOptions o) {
    return eng::Button::create(app().engine(), parent, std::move(o));
}

// A row button that acts on release; once done it reads doneLabel on doneColor and is disabled.
void rowButton(eng::Ref<eng::Group> row, double left, double width, double fontSize, bool done,
               const std::string& label, const std::string& doneLabel, const eng::Color& doneColor,
               std::function<void()> action) {
    // The done state is fixed when the button is built, so a change shows only after the table
    // renders the row again. Top 10 and height 80 cover 10 to 90 of a 100-unit row, which centres
    // the button.
    auto o = buttonLook(done ? doneLabel : label, fontSize, width, 80);
    o.left = left;
    o.top = 10;
    o.isEnabled = !done;
    o.onRelease = [action](const eng::ButtonEvent&) { action(); };
    auto b = addButton(row, std::move(o));
    if (done) b->setFillColor(doneColor);
}

void rowLabel(eng::Ref<eng::Group> row, const std::string& text, double y) {
    eng::TextOptions t;
    t.text = text;
    t.x = 100;
    t.y = y;
    t.font = app().settings.NormalFont;
    t.fontSize = 18;
    auto label = newText(row, t);
    label->setFillColor(0, 0, 0, 1);
}

StageModel& stages() { return app().progress().stages(); }
EndingModel& endings() { return app().progress().endings(); }

// Without a shell this gives an empty reference, so callers test the result before they set any
// text.
eng::Ref<eng::Text> debugText() { return app().hasShell() ? app().shell().DEBUG_TEXT : eng::Ref<eng::Text>(); }

} // namespace

CheatScene::CheatScene(RoadPtr road) : road_(std::move(road)) {}

void CheatScene::create(const eng::SceneEvent&) {
    const auto& s = app().settings;
    // The backdrop goes in first: what is added to the view later lies above it and keeps its
    // touches, while touches that miss those stop here.
    auto back = app().engine().display().newRect(view(), s.CENTER_X, s.CENTER_Y, s.W, s.H);
    back->setFillColor(1, 1, 1, 1);
    blockTouches(back);
    buildTopButtons();
    buildLists();
}

void CheatScene::show(const eng::SceneEvent& e) {
    if (e.phase != "will") return;
    // Clears the message that unlockAllBut may have left behind.
    if (auto t = debugText()) t->setText("");
    redraw();  // the progress may have moved on since the last visit
}

void CheatScene::buildTopButtons() {
    const auto& s = app().settings;
    // Copies the action into the button's handler, because the local tops array is gone by the
    // time a button is pressed. These buttons act on press, the row buttons on release.
    auto onPress = [](std::function<void()> fn) { return [fn](const eng::ButtonEvent&) { fn(); }; };
    struct Top {
        const char* label;
        double x, y, width, height, fontSize;
        std::function<void()> action;
    };
    const Top tops[] = {
        {"ノーマルエンド視聴", 110, 50, 200, 60, 20, [this] { previewNormalEnd(); }},
        {"TRUEエンド視聴", 330, 50, 200, 60, 20, [this] { previewTrueEnd(); }},
        {"リセット", 540, 50, 180, 60, 20, [this] { reset(); }},
        {"ステージ一覧", 160, 150, 200, 40, 24, [this] { showEndingList(false); }},
        {"エンド一覧", 480, 150, 200, 40, 24, [this] { showEndingList(true); }},
        {"閉じる", s.CENTER_X, s.H - 50, 200, 80, 40, [this] { road_->gotoScene("scenes.stage_list"); }},
    };
    for (const auto& t : tops) {
        auto o = buttonLook(t.label, t.fontSize, t.width, t.height);
        o.x = t.x;
        o.y = t.y;
        o.onPress = onPress(t.action);
        addButton(view(), std::move(o));
    }
}

void CheatScene::buildLists() {
    const auto& s = app().settings;
    auto make = [&](bool endingRows) {
        eng::TableViewOptions o;
        o.left = 0;
        o.top = 200;
        o.width = s.W;
        o.height = s.H - 320;
        o.hideBackground = true;
        if (endingRows) o.onRowRender = [this](const eng::TableRowEvent& e) { renderEndingRow(e); };
        else o.onRowRender = [this](const eng::TableRowEvent& e) { renderStageRow(e); };
        return eng::TableView::create(app().engine(), view(), std::move(o));
    };
    stageList_ = make(false);
    endingList_ = make(true);
    // Both tables occupy the same area, so one must start hidden; showEndingList then always flips
    // the two together.
    endingList_->isVisible = false;
    fillLists();
}

void CheatScene::fillLists() {
    const eng::Color white{1, 1, 1, 1}, pressed{1, 0.5, 0, 0.2};
    for (Stage* st : stages().getList()) {
        eng::TableRowOptions r;
        r.rowHeight = 100;
        r.rowColor = white;
        r.rowColorOver = pressed;
        // The row stores the id alone, and renderStageRow fetches the stage again, so a reload
        // shows the current state without refilling the table.
        r.params = {{"stage", st->stageId}};
        stageList_->insertRow(r);
    }
    for (Stage* st : stages().getList()) {
        eng::TableRowOptions c;
        // A heading row is half as high as an ending row, which is why renderEndingRow puts its
        // label at 25 and an ending's label at 50, the middle in both cases.
        c.rowHeight = 50;
        c.isCategory = true;
        c.rowColor = c.rowColorOver = {0.5, 0.5, 1, 1};
        c.params = {{"stage", st->stageId}};
        endingList_->insertRow(c);
        for (auto& [n, ending] : st->endings) {
            if (!ending) continue;
            eng::TableRowOptions r;
            r.rowHeight = 100;
            r.rowColor = white;
            r.rowColorOver = pressed;
            r.params = {{"ending", ending->endingId}};
            endingList_->insertRow(r);
        }
    }
}

void CheatScene::renderStageRow(const eng::TableRowEvent& e) {
    Stage* st = stages().findById(e.row->params.value("stage", std::string()));
    if (!st) return;
    auto row = e.row->group;
    rowLabel(row, st->getTitle(), 50);
    // The handlers keep the id instead of the pointer and look the stage up when released, so they
    // change nothing if it is not found.
    std::string id = st->stageId;
    rowButton(row, 300, 90, 20, st->isUnlocked(), "解放する", "解放済", kPink, [this, id] {
        if (Stage* s = stages().findById(id)) s->unlock();
        stageList_->reloadData();
    });
    rowButton(row, 400, 140, 24, st->isUnlockedEnding(1), "クリアする", "クリア済み", kLightBlue, [this, id] {
        if (Stage* s = stages().findById(id)) s->clear();
        stageList_->reloadData();
    });
}

void CheatScene::renderEndingRow(const eng::TableRowEvent& e) {
    auto row = e.row->group;
    if (e.row->isCategory) {
        if (Stage* st = stages().findById(e.row->params.value("stage", std::string()))) rowLabel(row, st->getTitle(), 25);
        return;
    }
    Ending* ending = endings().findById(e.row->params.value("ending", std::string()));
    if (!ending) return;
    rowLabel(row, ending->getTitle(), 50);
    std::string id = ending->endingId;
    rowButton(row, 300, 90, 20, ending->isUnlocked(), "解放する", "解放済", kLightBlue, [this, id] {
        if (Ending* en = endings().findById(id)) en->unlock();
        endingList_->reloadData();
    });
    rowButton(row, 400, 200, 20, false, "このエンド以外解放", "", kLightBlue, [this, id] {
        if (Ending* en = endings().findById(id)) unlockAllBut(*en);
    });
}

void CheatScene::redraw() {
    if (stageList_) stageList_->reloadData();
    if (endingList_) endingList_->reloadData();
}

void CheatScene::showEndingList(bool endingRows) {
    endingList_->isVisible = endingRows;
    stageList_->isVisible = !endingRows;
}

bool CheatScene::openResult(const std::string& result) {
    // Set before the overlay opens, because the overlay asks for its stage through resultStage. It
    // stays set if the registration check below fails, so the return value tells whether the
    // preview is open, not _stage.
    _stage = stages().findById(kPreviewStage);
    if (!_stage) return false;
    if (!manager()->isRegistered(kResult)) {
        std::cerr << "scenes.cheat: " << kResult << " is not there\n";
        return false;
    }
    eng::SceneOptions o;
    o.params = {{"result", result}};
    road_->showOverlay(kResult, o);
    return true;
}

void CheatScene::previewNormalEnd() {
    if (!openResult("clear")) return;
    // Sent after the overlay was requested, so that listeners it adds while opening can receive
    // the event. openResult has already ruled out a null _stage.
    _stage->dispatchEvent({"stage-clearAll", _stage});
}

void CheatScene::previewTrueEnd() {
    if (!openResult("miss")) return;
    endings().unlockCheat();
    // rbegin may not be dereferenced on an empty container. The last entry can also be null, hence
    // the second test below.
    if (_stage->endings.empty()) return;
    Ending* last = _stage->endings.rbegin()->second;
    if (last) last->dispatchEvent({"ending-unlock", last, true});
}

void CheatScene::reset() {
    for (Stage* st : stages().getList()) {
        // With the limit at 5, a stage of order 4 keeps its flags and one of order 5 loses both.
        // The ending loop below is outside this condition and runs for every stage.
        if (st->order >= kResetFromOrder) st->setFlagsForDebug(false, false);
        for (auto& [n, ending] : st->endings)
            if (ending) ending->setUnlockedForDebug(false);
    }
    stages().save();
    endings().save();
    redraw();
}

void CheatScene::unlockAllBut(Ending& ending) {
    // Everything is locked first, so an earlier unlock of the chosen ending cannot survive;
    // unlockCheat then receives its id as the one to treat differently. Calling them the other way
    // round would lock again what unlockCheat had opened.
    for (Stage* st : stages().getList()) {
        for (auto& [n, e] : st->endings)
            if (e) e->setUnlockedForDebug(false);
        st->setFlagsForDebug(true, st->isUnlockedEnding(1));
    }
    endings().unlockCheat(ending.endingId);
    stages().save();
    endings().save();
    std::string text = ending.stageId() + "-" + ending.getTitle() + "のエンド解放でTRUEエンド";
    if (auto t = debugText()) t->setText(text);
    // The alert's callback gets its own copy of the road and does not capture this, so answering
    // the alert never touches the scene object.
    RoadPtr road = road_;
    app().platform().native().alerts().show("TRUEエンド", text + "できます", {"OK"},
                                            [road](const eng::AlertEvent&) { road->gotoScene("scenes.stage_list"); });
    redraw();
}

} // namespace game
