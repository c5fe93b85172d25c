#include "decor/register.h"

#include "decor/SOmobileFX.h"
#include "decor/motion.h"

namespace game {

void registerDecor(tb::Registry& r) {
    r.add<SOmobileFX_MoveBy>().field("moveby", &SOmobileFX_MoveBy::moveby);
    r.add<SOmobileFX_Rotate>().field("rotation", &SOmobileFX_Rotate::rotation);
    r.add<SOMobileFXFlyOutGUI>()
        .field("animatedObject", &SOMobileFXFlyOutGUI::animatedObject)
        .op("FlyOutEnded", &SOMobileFXFlyOutGUI::FlyOutEnded);
    r.add<Rotator>().field("target", &Rotator::target).field("dir", &Rotator::dir).field("speed", &Rotator::speed);
    r.add<GroundRotate>().field("localTransform", &GroundRotate::localTransform);
    r.add<Parallax>().field("speed", &Parallax::speed).field("start", &Parallax::start_).field("offset", &Parallax::offset);
    r.add<TFShiftHand>()
        .field("rightHandObjects", &TFShiftHand::rightHandObjects)
        .field("leftHandObjects", &TFShiftHand::leftHandObjects)
        .field("leftHandObjectsJapan", &TFShiftHand::leftHandObjectsJapan)
        .op("rightHand", &TFShiftHand::rightHand);
    r.add<MenuCamera>();
}

}  // namespace game
