/*
 * Decides how a parking level ends, frame by frame: update reads the six flags set from outside
 * and calls parked or notParked, and parked keeps one CheckTimeToFinisheD sequence waiting while
 * the label counts down. If that wait survives, payOut records coins, stars and times, and finishx
 * puts up the finish panel. The clock runs beside this through TimeDown, which ends in TimeFailed
 * unless finishShown_ is already set.
 */
#include "level/ParkingManager.h"

#include <cmath>

#include "level/clock_text.h"
#include "level/counters.h"
#include "level/truck.h"
#include "platform/core/engine.h"
#include "platform/scenes/registry.h"
#include "state/keys.h"

namespace game {

tb::Ref<ParkingManager> ParkingManager::instance;

namespace {
void show(const tb::Ref<tb::GameObject>& o, bool on) { o->setActive(on); }
}  // namespace

void ParkingManager::awake() { instance = this; }

void ParkingManager::start() { startSequence(startRoutine()); }

tb::Sequence ParkingManager::startRoutine() {
    show(TimeDownMenu, timeLimit);
    resetCountdown();
    tb::AudioSource& source = gameObject().addComponent<tb::AudioSource>();
    source.playOnAwake = false;
    source.loop = false;
    // payOut and TimeFailed play their clips through this source, so it has to exist before either
    // of them runs.
    As = &source;
    co_await tb::WaitSeconds(0.03);
}

void ParkingManager::resetCountdown() {
    endTime = float(time().time) + 4.0f;
    CountDownText->text = "3";
}

void ParkingManager::update() {
    // Comes before the early return so the indicators still follow the count once the level is
    // finished or the manager is condemned.
    showCollisionIndicators();
    if (FinisheD || removed_) return;
    if (t0 && t1 && t2 && t3 && tFront && tBack)
        parked();
    else
        notParked();
    if (timeLimit && !finishShown_) TimeDown();
}

void ParkingManager::showCollisionIndicators() {
    // Outside 1 to 4 nothing is touched; inside, one indicator is on and the other three are off.
    if (CollisionCount < 1 || CollisionCount > 4) return;
    show(bir, CollisionCount == 1);
    show(iki, CollisionCount == 2);
    show(uc, CollisionCount == 3);
    show(dort, CollisionCount == 4);
}

void ParkingManager::parked() {
    // parked runs every frame the truck stands in the bay, so the handle check keeps the first
    // wait going instead of starting another each frame.
    if (!isSequenceRunning(finishCheck_)) finishCheck_ = startSequence(CheckTimeToFinisheD());
    isFinish = true;
    setBayColour(tb::Color::green());
    if (canLoadinnn) {
        show(TimerCountMen, true);
        CountDownText->gameObject().setActive(true);
    }
    // endTime was set on the last unparked frame, so this reads 3, 2, 1 and finally 0.
    float left = std::max(0.0f, std::trunc(endTime - float(time().time)));
    // With endTime set to 14.0 at time 10.0, a parked frame at 10.02 leaves 3.98 and shows 3; past
    // 14.0 the max holds it at 0.
    CountDownText->text = std::to_string(int(left));
}

void ParkingManager::notParked() {
    // One missing flag for a single frame is enough: the wait is dropped and the next parked frame
    // starts the full four seconds again.
    stopSequence(finishCheck_);
    finishCheck_ = {};
    isFinish = false;
    show(TimerCountMen, false);
    resetCountdown();
    setBayColour(tb::Color::white());
}

void ParkingManager::setBayColour(tb::Color colour) {
    const std::shared_ptr<tb::Material>& material = ParkRenderer->material;
    if (!material)
        throw tb::ScriptError("the bay marking " + ParkRenderer->gameObject().path() + " has no material");
    material->color = colour;
}

tb::Sequence ParkingManager::CheckTimeToFinisheD() {
    co_await tb::WaitSeconds(4.0);
    // Score lets the level pay once; isFinish confirms the truck is still parked when the wait
    // ends.
    if (!isFinish || Score) co_return;
    FinisheD = true;
    Score = true;
    // More than three collisions cannot reach here: the fourth ends the level first.
    if (CollisionCount >= 0 && CollisionCount <= 3) payOut();
    addToKey(prefs(), state::kTotalPassed, 1);
    int level = state::get(prefs(), state::kTruckLevelId);
    // Only the newest unlocked level opens another: level 4 with 5 unlocked raises the count to 6,
    // while replaying level 2 leaves it at 5.
    if (level + 1 == state::get(prefs(), state::kTruckLevelNum)) {
        addToKey(prefs(), state::kTruckLevelNum, 1);
        addToKey(prefs(), state::kPassedLevels, 1);
    }
    finishx();
    show(Controller, false);
}

void ParkingManager::payOut() {
    struct Row {
        int amount;
        const char* prefix;
        tb::Ref<tb::GameObject>* stars;
        int starCount;
        const std::shared_ptr<tb::AudioClip>* clip;
    };
    const Row rows[4] = {
        {CollisionScore0, "", &star3, 3, &clipSucces},
        {CollisionScore1, "$", &star2, 2, &clipSucces},
        {CollisionScore2, " ", &star1, 1, &clipSucces},
        {CollisionScore3, "", nullptr, 0, &clipLost},
    };
    // The caller's range check keeps this index inside the four rows. With the default scores, one
    // collision pays 2 coins, shows "$2" and saves 2 stars.
    const Row& row = rows[CollisionCount];
    int level = state::get(prefs(), state::kTruckLevelId);
    addToKey(prefs(), state::kCoins, row.amount);
    FinishScoreText->text = row.prefix + std::to_string(row.amount);
    if (row.stars) {
        show(*row.stars, true);
        state::set(prefs(), state::starKey(level), row.starCount);
    }
    As->clip = *row.clip;
    As->Play();
    // Has to precede ReadBestTime, which reads the saved keys back; the other way round the panel
    // would show the old best.
    updateBestTime(level);
    addToKey(prefs(), state::kLevelXp, row.amount);
    bestTime->text = ReadBestTime();
    currentTime->text = ReadCurrentTIme();
    freezeTruck(engine());
}

// Minutes and seconds are what the clock had left, so larger is better. Against a saved 1:20,
// finishing with 1:35 changes the seconds alone; against 1:50, finishing with 2:05 replaces both,
// though 5 is less than 50.
void ParkingManager::updateBestTime(int level) {
    const state::FloatKey minutesKey = state::truckMinutesKey(level);
    const state::FloatKey secondsKey = state::truckSecondsKey(level);
    float storedSeconds = state::get(prefs(), secondsKey);
    if (state::get(prefs(), minutesKey) == minutes && storedSeconds != seconds && storedSeconds < seconds)
        state::set(prefs(), secondsKey, seconds);
    if (state::get(prefs(), minutesKey) < minutes) {
        state::set(prefs(), minutesKey, minutes);
        state::set(prefs(), secondsKey, seconds);
    }
}

std::string ParkingManager::ReadBestTime() {
    int level = state::get(prefs(), state::kTruckLevelId);
    return " " + paddedClock(state::get(prefs(), state::truckMinutesKey(level)),
                             state::get(prefs(), state::truckSecondsKey(level)));
}

std::string ParkingManager::ReadCurrentTIme() { return paddedClock(minutes, seconds); }

void ParkingManager::TimeDown() {
    // Once run out, the clock stands at zero and reports nothing more until time is added.
    if (clockStopped_) return;
    if (stepCountdown(minutes, seconds, float(time().deltaTime), _text->text, paddedClock)) {
        // Set before TimeFailed so that later frames return at the top and the failure is counted
        // once.
        clockStopped_ = true;
        TimeFailed();
    }
}

void ParkingManager::TimeFailed() {
    // The standalone countdown runs on past a finish, and a cargo finish leaves the park
    // detection running; neither may turn a finished level into a failed one.
    if (finishShown_) return;
    As->clip = clipLost;
    As->Play();
    show(FailedMenu, true);
    addToKey(prefs(), state::kTotalFailed, 1);
    hideCountdown();
    _text->text = "00:00";
}

void ParkingManager::surever() {
    log().info("sure verildi");
    minutes += 5;
    // Without clearing this, TimeDown would go on returning early and the added minutes would
    // never run.
    clockStopped_ = false;
    setEnabled(true);
    show(FailedMenu, false);
}

void ParkingManager::finishx() {
    // Stops the clock in update and blocks TimeFailed; it also makes finished() true for a finish
    // that never set FinisheD.
    finishShown_ = true;
    show(FinishMenu, true);
    hideCountdown();
}

void ParkingManager::hideCountdown() {
    show(TimerCountMen, false);
    CountDownText->gameObject().setActive(false);
}

void ParkingManager::levelbasarili() {
    addToKey(prefs(), state::kTruckLevelId, 1);
    engine().reloadActiveScene();
}

void registerParkingManager(tb::Registry& r) {
    using M = ParkingManager;
    r.add<M>()
        .field("t1", &M::t1)
        .field("t2", &M::t2)
        .field("t3", &M::t3)
        .field("t0", &M::t0)
        .field("tFront", &M::tFront)
        .field("tBack", &M::tBack)
        .field("FinishMenu", &M::FinishMenu)
        .field("TimerCountMen", &M::TimerCountMen)
        .field("Controller", &M::Controller)
        .field("FailedMenu", &M::FailedMenu)
        .field("bir", &M::bir)
        .field("iki", &M::iki)
        .field("uc", &M::uc)
        .field("dort", &M::dort)
        .field("CollisionScore0", &M::CollisionScore0)
        .field("CollisionScore1", &M::CollisionScore1)
        .field("CollisionScore2", &M::CollisionScore2)
        .field("CollisionScore3", &M::CollisionScore3)
        .field("CountDownText", &M::CountDownText)
        .field("CollistionCountText", &M::CollistionCountText)
        .field("FinishScoreText", &M::FinishScoreText)
        .field("CollisionCount", &M::CollisionCount)
        .field("ParkRenderer", &M::ParkRenderer)
        .field("Helper", &M::Helper)
        .field("AlarmSound", &M::AlarmSound)
        .field("star1", &M::star1)
        .field("star2", &M::star2)
        .field("star3", &M::star3)
        .field("clipSucces", &M::clipSucces)
        .field("clipLost", &M::clipLost)
        .field("timeLimit", &M::timeLimit)
        .field("TimeDownMenu", &M::TimeDownMenu)
        .field("bestTime", &M::bestTime)
        .field("currentTime", &M::currentTime)
        .field("_text", &M::_text)
        .field("seconds", &M::seconds)
        .field("minutes", &M::minutes)
        .op("TimeDown", &M::TimeDown)
        .op("TimeFailed", &M::TimeFailed)
        .op("surever", &M::surever)
        .op("finishx", &M::finishx)
        .op("levelbasarili", &M::levelbasarili);
}

}  // namespace game
