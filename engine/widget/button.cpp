/*
 * Builds a shape and a label as children of a group and turns touches on the shape into callbacks
 * and colour changes. Touches enter through the shape's listener and go to onTouch, which keeps
 * pressed_ as the one record of a press in progress. Colours are painted from the options, so
 * setters change the options first and then the children.
 */
#include "engine/widget/button.h"

#include "engine/core/engine.h"
#include "engine/display/transform.h"

namespace eng {

// An empty parent means the root, but a parent whose group is gone yields an empty Ref.
Ref<Button> Button::create(Engine& engine, Ref<Group> parent, ButtonOptions options) {
    Group* p = parent.empty() ? &engine.registry().root() : parent.get();
    if (!p) return {};
    auto* b = engine.registry().create<Button>(engine, std::move(options));
    p->insert(Ref<DisplayObject>(b));
    // Runs after the insert, not in the constructor: the children and the listener need a Ref to a
    // button the registry already holds.
    b->build();
    return Ref<Button>(b);
}

Button::Button(Engine& engine, ButtonOptions options) : engine_(engine), opt_(std::move(options)) {
    // left and top each override their own axis: left 10 with width 100 puts the centre at 60.
    x = opt_.left ? *opt_.left + opt_.width / 2 : opt_.x;
    y = opt_.top ? *opt_.top + opt_.height / 2 : opt_.y;
}

void Button::build() {
    Display& d = engine_.display();
    Ref<Button> self(this);
    if (opt_.shape == ButtonOptions::Shape::RoundedRect)
        shape_ = d.newRoundedRect(self, 0, 0, opt_.width, opt_.height, opt_.cornerRadius);
    else
        shape_ = d.newRect(self, 0, 0, opt_.width, opt_.height);
    shape_->strokeWidth = opt_.strokeWidth;
    TextOptions t;
    t.text = opt_.label;
    t.font = opt_.font;
    t.fontBase = opt_.fontBase;
    t.fontSize = opt_.fontSize;
    t.align = TextAlign::Center;
    label_ = d.newText(self, t);
    showOver(false);
    shape_->addTouchListener([self](const TouchEvent& e) {
        Button* b = self.get();
        return b ? b->onTouch(e) : false;
    });
}

void Button::setLabel(const std::string& text) {
    opt_.label = text;
    if (label_) label_->setText(text);
}

std::string Button::getLabel() const { return opt_.label; }

// Without over, the pressed fill keeps its former value.
void Button::setFillColor(const Color& normal, std::optional<Color> over) {
    opt_.fillColor = normal;
    if (over) opt_.fillColorOver = *over;
    showOver(pressed_);
}

void Button::showOver(bool over) {
    const Color& f = over ? opt_.fillColorOver : opt_.fillColor;
    const Color& s = over ? opt_.strokeColorOver : opt_.strokeColor;
    const Color& l = over ? opt_.labelColorOver : opt_.labelColor;
    if (Rect* r = shape_.get()) {
        r->DisplayObject::setFillColor(f.r, f.g, f.b, f.a);
        r->setStrokeColor(s.r, s.g, s.b, s.a);
    }
    if (Text* t = label_.get()) t->DisplayObject::setFillColor(l.r, l.g, l.b, l.a);
}

bool Button::contains(double cx, double cy) const {
    const Rect* r = shape_.get();
    return r && contentBounds(*r).contains({cx, cy});
}

void Button::call(const std::function<void(const ButtonEvent&)>& fn, const TouchEvent& e) {
    if (!fn) return;
    ButtonEvent be{e.phase, e.x, e.y, Ref<Button>(this)};
    engine_.errors().run("button", [&] { fn(be); });
}

bool Button::onTouch(const TouchEvent& e) {
    // A button disabled during a press still gets the rest of that touch, so pressed_ and the
    // colours are reset; only onRelease is withheld.
    if (!opt_.isEnabled && !pressed_) return true;
    switch (e.phase) {
    case TouchPhase::Began:
        pressed_ = true;
        // With the focus, moves still arrive once the finger is off the shape, which is when the
        // over colours must go.
        engine_.input().setFocus(shape_);
        showOver(true);
        call(opt_.onPress, e);
        call(opt_.onEvent, e);
        break;
    case TouchPhase::Moved:
        if (!pressed_) break;
        showOver(contains(e.x, e.y));
        call(opt_.onEvent, e);
        break;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled: {
        if (!pressed_) break;
        pressed_ = false;
        showOver(false);
        // Decided before onEvent runs, so a handler that moves or disables the button does not
        // change the outcome of this touch. pressed_ is already false in both callbacks.
        bool release = e.phase == TouchPhase::Ended && contains(e.x, e.y) && opt_.isEnabled;
        call(opt_.onEvent, e);
        if (release) call(opt_.onRelease, e);
        break;
    }
    }
    return true;
}

} // namespace eng
