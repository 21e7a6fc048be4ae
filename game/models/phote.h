// Phote: the outline of a photo model in the style of the other models, over the resource file
// "JSON/photess.json", whose content is held as decoded. Nothing in the game loads it yet.
#pragma once
#include "engine/io/json.h"
#include "game/models/event_target.h"
#include "game/models/model_services.h"

#include <memory>
#include <string>

namespace game {

struct PhoteEvent {
    std::string name;
};
inline eng::Json eventData(const PhoteEvent&) { return eng::Json::object(); }
inline std::any eventObject(const PhoteEvent&) { return {}; }

class Phote final : public EventTarget<PhoteEvent> {
public:
    explicit Phote(std::string id) : photeId(std::move(id)) {}

    const std::string photeId;

    void getData() const {}
    void get() const {}
    void getHint() const {}
};

// The list read from "JSON/photess.json".
class PhoteModel {
public:
    // Throws eng::ScriptError when the file is missing or does not decode.
    void load(const ModelServices& services);
    const eng::Json& getList() const { return list_; }
    // The module's `new`.
    std::unique_ptr<Phote> create(std::string photeId) const { return std::make_unique<Phote>(std::move(photeId)); }

private:
    eng::Json list_;
};

} // namespace game
