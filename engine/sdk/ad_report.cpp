/*
 * Turns an ad report into JSON and outcome words into AdOutcome values.
 */
#include "engine/sdk/ad_report.h"

namespace eng {

nlohmann::ordered_json AdReport::toJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["response"] = response;
    // Empty texts are left out, so a reader must expect the key to be missing.
    if (!adType.empty()) j["type"] = adType;
    j["isError"] = isError;
    if (!errorMessage.empty()) j["errorMessage"] = errorMessage;
    return j;
}

// Case matters, and an unknown word leaves out unchanged.
bool parseAdOutcome(const std::string& word, AdOutcome& out) {
    if (word == "reward") out = AdOutcome::Reward;
    else if (word == "fail") out = AdOutcome::Fail;
    else if (word == "nofill") out = AdOutcome::NoFill;
    else if (word == "close") out = AdOutcome::Close;
    else return false;
    return true;
}

} // namespace eng
