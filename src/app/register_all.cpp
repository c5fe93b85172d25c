/*
 * Fills a registry with the component types of the platform's modules and then of the game's own,
 * by handing it to each module's register function.
 */
#include "app/register_all.h"

#include "ads/register.h"
#include "career/register.h"
#include "decor/register.h"
#include "driving/register.h"
#include "garage/register.h"
#include "level/register.h"
#include "menus/register.h"
#include "platform/builtin/register.h"
#include "platform/physics/register.h"
#include "platform/vehicle/register.h"

namespace game {

// A new module needs its call here: GameSession fills its registry through this function alone.
void registerAll(tb::Registry& r) {
    tb::registerBuiltins(r);
    tb::registerPhysics(r);
    tb::registerVehicle(r);
    registerDecor(r);
    registerGarage(r);
    registerDriving(r);
    registerCareer(r);
    registerLevel(r);
    registerAds(r);
    registerMenus(r);
}

}  // namespace game
