/*
 * Turns the action name of a popup's control or element into its effect. setAction looks the name
 * up in one table and calls its entry, which either does its work at once or hands back a function
 * for the caller to run; true and nothing are the other results. "request" goes on after it has
 * returned: it puts up the loading panel and posts its fields, and the answer takes the panel
 * down, may drop the popup and may start a further action through setAction.
 */
#include "game/modu/remote_popup_actions.h"

#include "engine/render/letterbox.h"
#include "game/app.h"
#include "game/modu/debug_print.h"
#include "game/modu/link_checks.h"
#include "game/modu/loading_panel.h"
#include "game/modu/remote_popup.h"
#include "game/shell/return_true.h"

#include <map>

namespace game {

namespace {

using Action = std::function<ActionResult(eng::Ref<eng::Group>, const eng::Json&)>;

std::string textOf(const eng::Json& j, const char* key) {
    if (!j.is_object()) return "";
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// An action whose component belongs to another app: said and left.
Action absent(const char* what) {
    // The function keeps the bare pointer, so the text behind it must live as long as the table;
    // the entries pass string literals.
    return [what](eng::Ref<eng::Group>, const eng::Json&) -> ActionResult {
        print({"remote popup:", what, "is not part of this game"});
        return {};
    };
}

void closeWeb() { app().platform().native().web().cancelWebPopup(); }

ActionResult openScheme(eng::Ref<eng::Group>, const eng::Json& parameter) {
    const std::string url = textOf(parameter, "url");
    if (openableOutsideLink(url))
        app().platform().native().openURL(url);
    else
        print({"remote popup: not opened:", url});
    return {};
}

ActionResult point(eng::Ref<eng::Group>, const eng::Json& parameter) {
    if (!parameter.is_object() || !parameter.contains("point")) return {};
    // The text "12" is stored as the number 12, and a text that does not read as a number as 0.
    // Without the key the stored value stays as it was.
    const double value = popupNumber(parameter, "point", 0);
    app().userInfoData["point"] = value;
    return {};
}

ActionResult page(eng::Ref<eng::Group> group, const eng::Json& parameter) {
    print({"remote popup: no scene", parameter.dump(), "in this game"});
    dropRemotePopup(group);
    return true;
}

// The fields of "request": uid, language, then each entry of the parameter's `param` (a list of
// {key, value} or an object).
std::vector<PopupField> requestFields(const eng::Json& parameter) {
    std::vector<PopupField> fields;
    addUid(fields);
    fields.push_back({"language", app().buildFlags.defaultLanguage});
    const eng::Json param = parameter.is_object() ? parameter.value("param", eng::Json()) : eng::Json();
    // The list [{"key": "a", "value": 1}] and the object {"a": 1} both add the field a = 1. List
    // entries that are not objects are skipped. An entry without a value sends an empty text,
    // because null would write a field without a value.
    if (param.is_array()) {
        for (const auto& kv : param)
            if (kv.is_object()) fields.push_back({textOf(kv, "key"), kv.value("value", eng::Json(""))});
    } else if (param.is_object()) {
        for (const auto& [k, v] : param.items()) fields.push_back({k, v});
    }
    return fields;
}

// parameter must be an object here, since value() throws on other JSON types; request checks that
// before it posts.
void requestAnswered(eng::Ref<eng::Group> group, const eng::Json& parameter) {
    removeLoadingModal();
    if (parameter.contains("resPopup")) print({"remote popup: no response popup", parameter["resPopup"].dump()});
    // Only the JSON boolean true closes the popup; 1 or "true" does not. The drop comes before the
    // end action, which therefore finds the popup already taken away.
    if (parameter.value("close", eng::Json()) == true) dropRemotePopup(group);
    auto end = parameter.find("endAction");
    if (end != parameter.end() && end->is_object())
        setAction(textOf(*end, "action"), group, parameter.value("parameter", eng::Json()));
}

ActionResult request(eng::Ref<eng::Group> group, const eng::Json& parameter) {
    if (!parameter.is_object()) return {};
    const std::string url = textOf(parameter, "url");
    // Checked before the loading panel goes up, because only an answer takes the panel down again.
    if (!mayPostTo(url)) {
        print({"remote popup: no post to", url, "(not the game's server)"});
        return {};
    }
    loadingModal(eng::kContentWidth / 2, eng::kContentHeight / 2, {}, 0, -5, eng::kContentWidth, eng::kContentHeight,
                 false, 1);
    // group and parameter are captured by value: the references belong to the caller and may be
    // gone when the answer arrives.
    networkRequest2(url, "POST", [group, parameter](const eng::NetworkEvent&) { requestAnswered(group, parameter); },
                    popupBody(requestFields(parameter)));
    return {};
}

// Built on the first call and kept from then on. An entry that returns a std::function has done
// nothing yet: "closeWeb" waits for the caller to run it, while "closeAll" closes the web popup at
// once.
const std::map<std::string, Action>& actions() {
    static const std::map<std::string, Action> table{
        {"returnTrue", [](eng::Ref<eng::Group>, const eng::Json&) -> ActionResult {
             return std::function<void()>([] { returnTrue(); });
         }},
        {"closeWeb", [](eng::Ref<eng::Group>, const eng::Json&) -> ActionResult { return std::function<void()>(closeWeb); }},
        {"closeAll", [](eng::Ref<eng::Group> g, const eng::Json&) -> ActionResult {
             dropRemotePopup(g);
             closeWeb();
             return {};
         }},
        {"closeGroup", [](eng::Ref<eng::Group> g, const eng::Json&) -> ActionResult {
             dropRemotePopup(g);
             return {};
         }},
        {"openScheme", openScheme},
        {"tw_follow", absent("tw_follow (Twitter follow)")},
        {"point", point},
        {"res_popup", absent("res_popup (response popup)")},
        {"cus_popup", absent("cus_popup (response popup)")},
        {"tw_connect", absent("tw_connect (Twitter account)")},
        {"tw_post", absent("tw_post (Twitter post)")},
        {"fb_connect", absent("fb_connect (Facebook account)")},
        {"set_mic", [](eng::Ref<eng::Group> g, const eng::Json& p) -> ActionResult {
             return std::function<void()>([g, p] { absent("set_mic (record button)")(g, p); });
         }},
        {"set_stamp", absent("set_stamp (stamp area)")},
        {"page", page},
        {"stampDL", [](eng::Ref<eng::Group> g, const eng::Json&) -> ActionResult {
             return std::function<void()>([g] {
                 print({"remote popup: no stamp shop in this game"});
                 dropRemotePopup(g);
             });
         }},
        {"request", request},
    };
    return table;
}

} // namespace

// An unknown name gives the same empty result as an action that has nothing to return, so the
// caller cannot tell the two apart.
ActionResult setAction(const std::string& action, eng::Ref<eng::Group> group, const eng::Json& parameter) {
    auto it = actions().find(action);
    if (it == actions().end()) return {};
    return it->second(group, parameter);
}

} // namespace game
