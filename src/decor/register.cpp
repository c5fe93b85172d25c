/*
 * Passes one registry through eight decor registration functions in turn, so a caller needs just
 * registerDecor to add them.
 */
#include "decor/register.h"

#include "decor/SOmobileFX.h"
#include "decor/motion.h"

namespace game {

void registerDecor(tb::Registry& r) {
    registerSOmobileFX_MoveBy(r);
    registerSOmobileFX_Rotate(r);
    registerSOMobileFXFlyOutGUI(r);
    registerRotator(r);
    registerGroundRotate(r);
    registerParallax(r);
    registerTFShiftHand(r);
    registerMenuCamera(r);
}

}  // namespace game
