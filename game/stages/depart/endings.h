// The four endings' sequences, each started by its trigger (or by a replay, which sets the
// stage up first): 1 the mannequin too hot to pose (clear), 2 the aunt behind the right curtain,
// 3 the fan that blows the couple through the window, 4 the chubby man who breathes fire.
// Each shows the skip button and hides the bars at its first step and ends with the frame's
// natural end.
#pragma once

namespace game::depart {

class DepartScene;

// Lengths from the trigger to the natural end (ending 3's waits for its skeletons).
inline constexpr double kClearLength = 10600, kCurtainLength = 9100, kGekikaraLength = 16000;
inline constexpr double kCurtainReplayLate = 1000;  // a replay plays every step of ending 2 this much later
inline constexpr double kFanCover = 6000, kFanAfterSkeletons = 1500;

void playClearEnding(DepartScene& scene);
void playCurtainEnding(DepartScene& scene);
void playFanEnding(DepartScene& scene);
void playGekikaraEnding(DepartScene& scene);

} // namespace game::depart
