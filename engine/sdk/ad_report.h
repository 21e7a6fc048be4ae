// What a simulated ad network reports to its adapter, and the behaviour the host gives it
// (inventory, outcome of a show, delays on the virtual clock). Shared by every simulated network
// in this folder; each network names its own reports (`response`) as its real SDK would.
#pragma once
#include <nlohmann/json.hpp>

#include <string>

namespace eng {

// The kind of a report, which the adapters map to their own events.
enum class AdReportKind { Started, Loaded, Failed, Displayed, Completed, Closed, Other };

struct AdReport {
    AdReportKind kind = AdReportKind::Other;
    std::string response;  // the network's own name for the report ("adDisplayed"...)
    std::string adType;    // the ad kind or placement the report is about
    bool isError = false;  // the network marks the report as an error
    std::string errorMessage;

    // The report as the adapters hand it on (`origin_response`).
    nlohmann::ordered_json toJson() const;
};

// What a show ends in: watched to the end, a failed show, no ad to show at all, or a video the
// player closes half way (shown, then closed without its end).
enum class AdOutcome { Reward, Fail, NoFill, Close };

// Parses "reward", "fail", "nofill", "close"; false for anything else.
bool parseAdOutcome(const std::string& word, AdOutcome& out);

struct AdBehaviour {
    AdOutcome outcome = AdOutcome::Reward;
    bool answers = true;     // false: a show gets no report at all (a network that hangs)
    double startMs = 0;      // from init to the start report
    double loadMs = 0;       // from a load request (or the start) to the ad being loaded
    double playMs = 5000;    // from "displayed" to the end of the video
};

} // namespace eng
