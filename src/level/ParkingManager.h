#pragma once
// The referee of one parking level: watches the six park flags, runs the parked countdown,
// pays the finish, runs the time-limit clock and owns the panels that end a level.
#include <memory>
#include <string>

#include "platform/builtin/audio_source.h"
#include "platform/builtin/render_components.h"
#include "platform/builtin/widgets.h"
#include "platform/core/component.h"

namespace tb {
class Registry;
}

namespace game {

class ParkingManager;
// The fourth counted collision (obstacles and parked cars share it).
void collisionFailure(ParkingManager& manager);

class ParkingManager : public tb::Component {
public:
    bool t1 = false, t2 = false, t3 = false, t0 = false;
    bool tFront = false, tBack = false;
    tb::Ref<tb::GameObject> FinishMenu;
    tb::Ref<tb::GameObject> TimerCountMen;
    tb::Ref<tb::GameObject> Controller;
    tb::Ref<tb::GameObject> FailedMenu;
    tb::Ref<tb::GameObject> bir, iki, uc, dort;
    int CollisionScore0 = 3;
    int CollisionScore1 = 2;
    int CollisionScore2 = 1;
    int CollisionScore3 = 0;
    tb::Ref<tb::Text> CountDownText;
    tb::Ref<tb::Text> CollistionCountText;
    tb::Ref<tb::Text> FinishScoreText;
    int CollisionCount = 0;
    tb::Ref<tb::MeshRenderer> ParkRenderer;
    tb::Ref<tb::GameObject> Helper;
    tb::Ref<tb::AudioSource> AlarmSound;
    tb::Ref<tb::GameObject> star1, star2, star3;
    std::shared_ptr<tb::AudioClip> clipSucces;
    std::shared_ptr<tb::AudioClip> clipLost;
    bool timeLimit = false;
    // The manager of the current scene; reads empty once that manager is gone.
    static tb::Ref<ParkingManager> instance;
    tb::Ref<tb::GameObject> TimeDownMenu;
    tb::Ref<tb::Text> bestTime;
    tb::Ref<tb::Text> currentTime;
    tb::Ref<tb::Text> _text;
    float seconds = 59;
    float minutes = 0;

    void awake() override;
    void start() override;
    void update() override;

    void TimeDown();
    void TimeFailed();
    void surever();
    void finishx();
    void levelbasarili();

    // The level is won: parked through the countdown, or its cargo delivered.
    bool finished() const { return FinisheD || finishShown_; }

private:
    friend void collisionFailure(ParkingManager& manager);
    friend ParkingManager* countingManager(const tb::Ref<ParkingManager>& manager, bool coolingDown,
                                           const tb::Collision& collision);

    tb::Sequence startRoutine();
    tb::Sequence CheckTimeToFinisheD();
    void parked();
    void notParked();
    void showCollisionIndicators();
    void payOut();
    void updateBestTime(int level);
    std::string ReadBestTime();
    std::string ReadCurrentTIme();
    void setBayColour(tb::Color colour);
    void resetCountdown();
    // The finish countdown's panel and label, off once the level has ended either way.
    void hideCountdown();

    bool isFinish = false;
    bool FinisheD = false;
    bool Score = false;
    bool canLoadinnn = true;
    float endTime = 0;
    tb::Ref<tb::AudioSource> As;

    tb::SequenceHandle finishCheck_;
    // The clock ran out and stands at zero until extra time is granted.
    bool clockStopped_ = false;
    // The finish panel is up, after a parked finish or a delivered cargo: the level can no
    // longer fail, and its clock stands.
    bool finishShown_ = false;
    // Condemned by the fourth collision: removed at the end of this frame, quiet until then.
    bool removed_ = false;
};

void registerParkingManager(tb::Registry& registry);

}  // namespace game
