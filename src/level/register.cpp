#include "level/register.h"

#include "level/CollisionItem.h"
#include "level/CollisionItemCar.h"
#include "level/ParkingManager.h"
#include "level/ParkingTrigger.h"
#include "level/PauseMen.h"
#include "level/Success.h"
#include "level/TimeDown.h"
#include "level/Timer.h"
#include "level/TriggerFrontBack.h"
#include "level/helpers_register.h"
#include "platform/scenes/registry.h"

namespace game {

namespace {

void registerManager(tb::Registry& r) {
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
    r.add<Timer>()
        .field("timerLabel", &Timer::timerLabel)
        .field("timecount", &Timer::timecount)
        .field("starttime", &Timer::starttime)
        .field("fraction", &Timer::fraction)
        .field("minutes", &Timer::minutes)
        .field("seconds", &Timer::seconds);
    r.add<TimeDown>()
        .field("_text", &TimeDown::_text)
        .field("seconds", &TimeDown::seconds)
        .field("minutes", &TimeDown::minutes);
}

void registerSensors(tb::Registry& r) {
    r.enumeration<TriggerType>({"Front", "Back"});
    r.add<ParkingTrigger>().field("tNum", &ParkingTrigger::tNum).field("tManager", &ParkingTrigger::tManager);
    r.add<TriggerFrontBack>()
        .field("finish", &TriggerFrontBack::finish)
        .field("bilgi", &TriggerFrontBack::bilgi)
        .field("manager", &TriggerFrontBack::manager)
        .field("triggerType", &TriggerFrontBack::triggerType);
    r.add<CollisionItem>()
        .field("triggerManager", &CollisionItem::triggerManager)
        .field("CanCollid", &CollisionItem::CanCollid)
        .field("sistem", &CollisionItem::sistem);
    r.add<CollisionItemCar>()
        .field("triggerManager", &CollisionItemCar::triggerManager)
        .field("CanCollid", &CollisionItemCar::CanCollid)
        .field("AlarmLights", &CollisionItemCar::AlarmLights)
        .field("AlarmDelay", &CollisionItemCar::AlarmDelay);
}

void registerMenus(tb::Registry& r) {
    r.add<Success>()
        .field("LoadingTXT", &Success::LoadingTXT)
        .field("manager", &Success::manager)
        .op("Continue", &Success::Continue)
        .op("Continueson", &Success::Continueson)
        .op("Retry", &Success::Retry)
        .op("giris", &Success::giris)
        .op("Exit", &Success::Exit)
        .op("GARAJ", &Success::GARAJ)
        .op("highs", &Success::highs)
        .op("med", &Success::med)
        .op("low", &Success::low)
        .op("ActiveHelper", &Success::ActiveHelper);
    r.add<PauseMen>()
        .field("PauseMenu", &PauseMen::PauseMenu)
        .field("mobileControlls", &PauseMen::mobileControlls)
        .field("startFade", &PauseMen::startFade)
        .field("LoadingText", &PauseMen::LoadingText)
        .field("garageName", &PauseMen::garageName)
        .field("fadeTime", &PauseMen::fadeTime)
        .field("started", &PauseMen::started)
        .op("Pause", &PauseMen::Pause)
        .op("Resume", &PauseMen::Resume)
        .op("Retry", &PauseMen::Retry)
        .op("Exit", &PauseMen::Exit)
        .op("SetTrue", &PauseMen::SetTrue)
        .op("SetFalse", &PauseMen::SetFalse);
}

}  // namespace

void registerLevel(tb::Registry& r) {
    registerManager(r);
    registerSensors(r);
    registerMenus(r);
    registerLevelHelpers(r);
}

}  // namespace game
