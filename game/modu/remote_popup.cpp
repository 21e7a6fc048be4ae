/*
 * Turns a server's JSON list into a popup on screen. The answer becomes a RemotePopupState in the
 * app's list, its pictures start downloading, and a frame listener then builds at most one element
 * per frame, in list order, waiting at an element that is not ready. When all are built the group
 * is shown; if that takes longer than the build limit, the popup is dropped. The stage moves from
 * Building to Shown to Gone, or straight to Gone, and callbacks check it because they can arrive
 * late. All endings go through finish, which gives back what the popup took.
 */
#include "game/modu/remote_popup.h"

#include "engine/render/letterbox.h"
#include "game/app.h"
#include "game/modu/debug_print.h"
#include "game/modu/download.h"
#include "game/modu/link_checks.h"
#include "game/modu/multipart_form_data.h"
#include "game/modu/picture_button.h"
#include "game/modu/remote_popup_actions.h"
#include "game/modu/string_functions.h"
#include "game/modu/timer_additions.h"
#include "game/modu/transition.h"
#include "game/plugin/ads/ads.h"
#include "game/shell/return_true.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>

namespace game {

// One element of the list as the builder keeps it.
struct PopupElement {
    std::string type;
    eng::Json keys;
    // Whether the build may pass this element; set at parsing, or for an image once its pictures
    // have arrived.
    bool resolved = false;
    bool displayed = false;
    int arrived = 0;  // pictures found in the temporary directory
    // For an image 1, or 2 with a pushedImage; other types leave it at 0.
    int needed = 0;
};

// One popup from its answer to its end.
struct RemotePopupState {
    enum class Stage { Building, Shown, Gone };

    eng::Ref<eng::Group> group;
    std::vector<PopupElement> elements;
    // Index of the element to build next; equal to the list's size once all are built.
    std::size_t next = 0;
    Stage stage = Stage::Building;
    // Set when showing hides the adverts, so that a popup ended during the build does not bring
    // them back.
    bool hidAds = false;
    std::optional<std::uint32_t> frameListener;
    eng::TimerHandle buildLimit;
    // One cancel function per picture asked for, called if the popup ends during the build.
    std::vector<std::function<void()>> cancelDownloads;
    // Called at the end of showing, not when the popup closes.
    std::function<void()> endAction;
};

namespace {

using Popup = std::shared_ptr<RemotePopupState>;
using Stage = RemotePopupState::Stage;

// This list is the lasting owner of the states. The frame, timer and download callbacks hold weak
// pointers, so they do not keep a finished popup alive.
std::vector<Popup>& popups() { return app().modu.remotePopups; }

Popup popupOf(const eng::Ref<eng::Group>& group) {
    for (const Popup& p : popups())
        if (p->group == group) return p;
    return nullptr;
}

void raise(const char* phase) { app().platform().bus().dispatchEvent(eng::Event("remote_popup", {{"phase", phase}})); }

// Every way out: the group, the build's frame step and downloads, and the advert hide it took.
void finish(const Popup& p) {
    // The stage is set before anything is undone, so a second call made during the clean-up
    // returns here.
    if (p->stage == Stage::Gone) return;
    p->stage = Stage::Gone;
    auto& e = app().engine();
    if (p->frameListener) e.removeFrameListener(*p->frameListener);
    p->frameListener.reset();
    e.timers().cancel(p->buildLimit);
    for (auto& cancel : p->cancelDownloads) cancel();
    p->cancelDownloads.clear();
    if (auto* g = p->group.get()) g->removeSelf();
    if (p->hidAds) app().ads().display();
    p->hidAds = false;
    // Here p must be the caller's own pointer, not a reference to an entry of the list, because
    // erasing moves the entries. That pointer also keeps the state alive until the caller is done.
    std::erase(popups(), p);
}

void closeWebPopup() { app().platform().native().web().cancelWebPopup(); }

// A picture counts once its file lies in the temporary directory.
void pictureArrived(const std::weak_ptr<RemotePopupState>& weak, std::size_t index, const std::string& url) {
    auto p = weak.lock();
    if (!p || p->stage != Stage::Building) return;
    const std::string name = basename(url);
    // The name comes from a server address, so it must be a plain file name before it is looked
    // up. A picture whose file is absent is not counted, and its element stays unresolved.
    if (!isPlainFileName(name) || !app().files().exists(eng::BaseDir::Temporary, name)) return;
    PopupElement& el = p->elements[index];
    // With a pushedImage the first arrival makes 1 of 2 and the build still waits; the second
    // resolves the element.
    if (++el.arrived >= el.needed) el.resolved = true;
}

// A missing key and a value that is not a string both give an empty string.
std::string text(const eng::Json& el, const char* key) {
    auto it = el.find(key);
    return it != el.end() && it->is_string() ? it->get<std::string>() : std::string();
}

PopupElement parse(const eng::Json& entry) {
    PopupElement el;
    // An entry that is not an object is kept as an empty one, so it has no type. Like an unknown
    // type it never resolves, and the build waits there until the limit drops the popup.
    el.keys = entry.is_object() ? entry : eng::Json::object();
    el.type = text(el.keys, "type");
    static const char* const readyAtOnce[] = {"text", "rect", "web", "url", "action", "ads", "id"};
    el.resolved = std::any_of(std::begin(readyAtOnce), std::end(readyAtOnce), [&](const char* t) { return el.type == t; });
    if (el.type == "image") el.needed = el.keys.contains("pushedImage") ? 2 : 1;
    return el;
}

// The pictures of an image element, into the temporary directory; one already there counts at once.
void fetchPictures(const Popup& p, std::size_t index) {
    const eng::Json& keys = p->elements[index].keys;
    std::vector<std::string> urls{text(keys, "normalImage")};
    if (keys.contains("pushedImage")) urls.push_back(text(keys, "pushedImage"));
    // The downloads may outlast the popup, so they find it through a weak pointer and do nothing
    // once it is gone.
    std::weak_ptr<RemotePopupState> weak = p;
    for (const std::string& url : urls)
        p->cancelDownloads.push_back(checkDownload(url, [weak, index, url] { pictureArrived(weak, index, url); }));
}

// A release action: "close", or a list of {action, parameter} run in turn (what they give back
// is dropped).
std::function<void()> releaseOf(const eng::Json& el, eng::Ref<eng::Group> group) {
    auto it = el.find("releaseAction");
    // No releaseAction, or one that is neither "close" nor a list, gives an empty function, which
    // tappable skips.
    if (it == el.end()) return {};
    if (*it == "close") return [group] { closeRemotePopup(group); };
    if (!it->is_array()) return {};
    // Copied because the returned function runs on a later tap, when the popup's elements may no
    // longer exist.
    eng::Json list = *it;
    return [list, group] {
        for (const auto& a : list)
            if (a.is_object()) setAction(text(a, "action"), group, a.value("parameter", eng::Json()));
    };
}

void buildImage(const eng::Json& el, eng::Ref<eng::Group> group) {
    prePrepareResource3(text(el, "normalImage"), text(el, "pushedImage"), popupNumber(el, "x", 0),
                        popupNumber(el, "y", 0), group, releaseOf(el, group));
}

void buildText(const eng::Json& el, eng::Ref<eng::Group> group) {
    eng::TextOptions o;
    // Translated here because this calls the engine's text constructor, not the game's newText.
    o.text = app().translation.get(text(el, "str"));
    o.font = text(el, "family");
    o.fontSize = popupNumber(el, "size", 24);
    auto t = app().engine().display().newText(group, o);
    if (!t) return;
    // With both anchors at 0, x and y give the top-left corner; placedRect does the same.
    t->anchorX = 0;
    t->anchorY = 0;
    t->x = popupNumber(el, "x", 0);
    t->y = popupNumber(el, "y", 0);
    t->setFillColor(popupNumber(el, "r", 0), popupNumber(el, "g", 0), popupNumber(el, "b", 0));
}

eng::Ref<eng::Rect> placedRect(const eng::Json& el, eng::Ref<eng::Group> group) {
    auto r = app().engine().display().newRect(group, 0, 0, popupNumber(el, "width", 100), popupNumber(el, "height", 100));
    if (!r) return r;
    r->anchorX = 0;
    r->anchorY = 0;
    r->x = popupNumber(el, "x", 0);
    r->y = popupNumber(el, "y", 0);
    return r;
}

// Touches and taps that reach it stop there; a tap runs action first.
void tappable(eng::Ref<eng::Rect> r, std::function<void()> action) {
    r->addTouchListener([](const eng::TouchEvent&) { return returnTrue(); });
    r->addTapListener([action](const eng::TapEvent&) {
        if (action) action();
        return returnTrue();
    });
}

void buildRect(const eng::Json& el, eng::Ref<eng::Group> group) {
    auto* g = group.get();
    if (!g || !g->alive()) return;
    auto r = placedRect(el, group);
    // It stops taps from the frame the popup shows, while the popup still fades in from 0.
    r->isHitTestable = true;
    r->setFillColor(rectComponent(el, "r"), rectComponent(el, "g"), rectComponent(el, "b"), popupNumber(el, "alpha", 255));
    auto release = releaseOf(el, group);
    const bool closes = el.value("releaseAction", eng::Json()) == "close";
    // A closing rectangle gets no action of its own: the cover added after it has the same place
    // and size, lies on top and takes the tap.
    tappable(r, closes ? std::function<void()>() : release);
    // The close area keeps the platform's default fill, as the server's popups expect.
    if (closes) {
        auto cover = placedRect(el, group);
        cover->isHitTestable = true;
        tappable(cover, release);
    }
}

// The web view is the platform's, not part of the group. It opens when the build reaches it,
// before the group shows, and closeRemotePopup has to cancel it separately. A missing size means
// the whole content area.
void buildWeb(const eng::Json& el) {
    eng::WebPopup w;
    w.x = popupNumber(el, "x", 0);
    w.y = popupNumber(el, "y", 0);
    w.width = popupNumber(el, "width", eng::kContentWidth);
    w.height = popupNumber(el, "height", eng::kContentHeight);
    w.page.url = text(el, "url");
    app().platform().native().web().showWebPopup(w);
}

std::vector<PopupField> urlFields(const eng::Json& el) {
    std::vector<PopupField> fields;
    auto params = el.find("params");
    if (params != el.end() && params->is_array())
        for (const auto& kv : *params)
            if (kv.is_object()) fields.push_back({text(kv, "key"), kv.value("value", eng::Json(""))});
    // The user id and the language follow the server's own params, so the form keeps that order.
    addUid(fields);
    fields.push_back({"language", nullptr});
    return fields;
}

void buildUrl(const eng::Json& el, eng::Ref<eng::Group> group) {
    const std::string url = text(el, "url");
    // An address on another host is logged and skipped, and the build goes on with the next
    // element.
    if (!mayPostTo(url)) {
        print({"remote popup: no post to", url, "(not the game's server)"});
        return;
    }
    const bool closes = el.value("endAction", eng::Json()) == "close";
    networkRequest2(url, text(el, "method"), [closes, group](const eng::NetworkEvent&) {
        // The answer can come while the popup is still building, or after it has ended; in that
        // case closeRemotePopup finds no state and returns false.
        if (closes) closeRemotePopup(group);
    }, popupBody(urlFields(el)));
}

void buildAction(const eng::Json& el, eng::Ref<eng::Group> group) {
    // The action runs during the build, before the popup is seen. When setAction gives back a
    // function, that is called at once too.
    ActionResult result = setAction(text(el, "action"), group, el.value("params", eng::Json()));
    if (auto* fn = std::get_if<std::function<void()>>(&result)) (*fn)();
}

void build(const PopupElement& el, eng::Ref<eng::Group> group) {
    if (el.type == "image") buildImage(el.keys, group);
    else if (el.type == "text") buildText(el.keys, group);
    else if (el.type == "rect") buildRect(el.keys, group);
    else if (el.type == "web") buildWeb(el.keys);
    else if (el.type == "url") buildUrl(el.keys, group);
    else if (el.type == "action") buildAction(el.keys, group);
}

void show(const Popup& p) {
    auto& e = app().engine();
    // Building is over, so its frame step and time limit are taken away; the limit would otherwise
    // still be pending.
    if (p->frameListener) e.removeFrameListener(*p->frameListener);
    p->frameListener.reset();
    e.timers().cancel(p->buildLimit);
    // Dropped without being called: each image had its pictures before the last element was built.
    p->cancelDownloads.clear();
    p->stage = Stage::Shown;
    p->group->isVisible = true;
    raise("showed");
    app().ads().hide();
    p->hidAds = true;
    // A tag of its own: a scene change must not leave the popup half faded in.
    for (double ms : {kFadeInMs, kFadeInLongMs})
        transition::with(transition::to, p->group, eng::TweenParams{.alpha = 1, .time = ms, .tag = kRemotePopupTag});
    // Called last, so an endAction that closes the popup finds it Shown with hidAds set, and
    // finish brings the adverts back.
    if (p->endAction) p->endAction();
}

// One frame of the build: the next element when it is ready, or the popup once all are built.
void step(const std::weak_ptr<RemotePopupState>& weak) {
    auto p = weak.lock();
    if (!p || p->stage != Stage::Building) return;
    auto* g = p->group.get();
    if (!g || !g->alive()) return finish(p);
    // Checked a frame after the last element was built, so three ready elements take three frames
    // and the popup shows on the fourth.
    if (p->next == p->elements.size()) return show(p);
    PopupElement& el = p->elements[p->next];
    if (!el.resolved) return;
    // Moved on before building, so the element is not built again. The local p keeps el valid even
    // if the build closes the popup.
    ++p->next;
    build(el, p->group);
    el.displayed = true;
}

} // namespace

// Accepts a number or a string that is a number from end to end: "12.5" gives 12.5, while "12px",
// " 12" and an empty string give the fallback.
double popupNumber(const eng::Json& el, const char* key, double fallback) {
    auto it = el.find(key);
    if (it == el.end()) return fallback;
    if (it->is_number()) return it->get<double>();
    if (!it->is_string()) return fallback;
    const std::string s = it->get<std::string>();
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && end == s.data() + s.size() ? v : fallback;
}

// Takes both colour scales: 51 becomes 0.2, while 0.5 stays as it is. Exactly 1 counts as full,
// not as 1 of 255, and a missing value is full as well.
double rectComponent(const eng::Json& el, const char* key) {
    double v = popupNumber(el, key, 255);
    return v > 1 ? v / 255 : v;
}

Network::Prepared popupBody(const std::vector<PopupField>& fields) {
    MultipartFormData form;
    for (const PopupField& f : fields) {
        if (f.value.is_null()) form.addField(f.key, {});
        else if (f.value.is_number()) form.addField(f.key, f.value.get<double>());
        else if (f.value.is_string()) form.addField(f.key, f.value.get<std::string>());
        else form.addField(f.key, f.value.dump());
    }
    Network::Prepared p;
    p.body = form.getBody();
    p.headers = form.getHeaders();
    return p;
}

void addUid(std::vector<PopupField>& fields) {
    auto id = app().userInfoData.find("id");
    // Without a user id no uid field is added at all.
    if (id != app().userInfoData.end() && !id->is_null()) fields.push_back({"uid", *id});
}

bool mayPostTo(const std::string& url) { return sameHost(url, app().settings.serverAddress); }

void networkRequest2(const std::string& url, const std::string& method, Network::Listener listener,
                     Network::Prepared params, int /*errorCode*/) {
    app().twinNetwork.requestPrepared(url, method, std::move(listener), std::move(params));
}

void showRemotePopup(const std::string& url) {
    auto& info = app().platform().info();
    // The content size and platform name go with the request, and the answer's text goes straight
    // to the builder.
    networkRequest2(url, "POST", [](const eng::NetworkEvent& e) { ResourceManeger(e.response); },
                    popupBody({{"width", eng::kContentWidth}, {"height", eng::kContentHeight}, {"platform", info.platformName}}));
}

void remotePopupCommand(const eng::Json& url) {
    if (url.is_string())
        showRemotePopup(url.get<std::string>());
    else
        print({"remote_popup", "is not an address; ignored:", url.dump()});
}

eng::Ref<eng::Group> ResourceManeger(const std::string& text, std::function<void()> endAction) {
    auto& a = app();
    auto group = a.engine().display().newGroup();
    group->alpha = 0;
    eng::Json list;
    try {
        list = eng::Json::parse(text);
    } catch (const std::exception&) {
        // Text that is not JSON, like an empty list below, gives back an empty group that was
        // never registered, so closing or dropping it returns false.
        return group;
    }
    if (!list.is_array() || list.empty()) return group;
    group->isVisible = false;
    auto p = std::make_shared<RemotePopupState>();
    p->group = group;
    p->endAction = std::move(endAction);
    popups().push_back(p);
    for (const auto& entry : list) p->elements.push_back(parse(entry));
    // A separate loop, because a picture already present may be counted during the call: the
    // elements must all be in place, and the vector must not grow while references into it are in
    // use.
    for (std::size_t i = 0; i < p->elements.size(); ++i)
        if (p->elements[i].type == "image") fetchPictures(p, i);
    std::weak_ptr<RemotePopupState> weak = p;
    p->frameListener = a.engine().addFrameListener([weak](const eng::FrameEvent&) { step(weak); });
    p->buildLimit = timer::performWithDelay(kBuildLimitMs, [weak](const eng::TimerEvent&) {
        auto popup = weak.lock();
        if (!popup || popup->stage != Stage::Building) return;
        // Counted from 1 for the log: with next at 2, it names element 3.
        print({"remote popup: dropped, element", static_cast<double>(popup->next + 1), "never became ready"});
        finish(popup);
    });
    return group;
}

// A popup closed before it showed (a "url" element answered first) goes without a "closed": it
// never said "showed".
bool closeRemotePopup(eng::Ref<eng::Group> group) {
    Popup p = popupOf(group);
    if (!p) return false;
    // Read before finish, which sets the stage to Gone.
    const bool shown = p->stage == Stage::Shown;
    finish(p);
    closeWebPopup();
    if (shown) raise("closed");
    return true;
}

// Ends a popup quietly: unlike closeRemotePopup it raises no "closed" and leaves the web view
// alone.
bool dropRemotePopup(eng::Ref<eng::Group> group) {
    Popup p = popupOf(group);
    if (!p) return false;
    finish(p);
    return true;
}

// Counts popups still building as well as those shown.
std::size_t openRemotePopups() { return popups().size(); }

} // namespace game
