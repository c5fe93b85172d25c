/*
 * Fills one registry with the component types of whichever modules this build has. The built-in
 * ones are registered unconditionally and first; each other module is present only when its
 * TB_HAVE macro is defined. The same macro guards both the include and the call, so a build
 * without a module needs neither its header nor its function.
 */
#include "game/register_all.h"

#include "platform/builtin/widgets.h"
#ifdef TB_HAVE_PHYSICS
#include "platform/physics/register.h"
#endif
#ifdef TB_HAVE_VEHICLE
#include "platform/vehicle/register.h"
#endif
#ifdef TB_HAVE_GARAGE
#include "garage/register.h"
#endif
#ifdef TB_HAVE_LEVEL
#include "level/register.h"
#endif
#ifdef TB_HAVE_CAREER
#include "career/register.h"
#endif
#ifdef TB_HAVE_DRIVING
#include "driving/register.h"
#endif
#ifdef TB_HAVE_AD_MANAGER
#include "ads/register.h"
#endif
#ifdef TB_HAVE_MENUS
#include "menus/register.h"
#endif
#ifdef TB_HAVE_DECOR
#include "decor/register.h"
#endif

namespace game {

void registerAll(tb::Registry& r) {
    tb::registerBuiltins(r);
#ifdef TB_HAVE_PHYSICS
    tb::registerPhysics(r);
#endif
#ifdef TB_HAVE_VEHICLE
    tb::registerVehicle(r);
#endif
#ifdef TB_HAVE_GARAGE
    registerGarage(r);
#endif
#ifdef TB_HAVE_LEVEL
    registerLevel(r);
#endif
#ifdef TB_HAVE_CAREER
    registerCareer(r);
#endif
#ifdef TB_HAVE_DRIVING
    registerDriving(r);
#endif
#ifdef TB_HAVE_AD_MANAGER
    registerAds(r);
#endif
#ifdef TB_HAVE_MENUS
    registerMenus(r);
#endif
#ifdef TB_HAVE_DECOR
    registerDecor(r);
#endif
}

}  // namespace game
