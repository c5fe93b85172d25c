#pragma once
// On a truck model: gives the truck's material the colour stored for that truck.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/component.h"

namespace tb {
class Registry;
}

namespace game {

class ColorLoader : public tb::Component {
public:
    std::vector<tb::Color> Colors;  // the paint shop's colours, same order
    std::shared_ptr<tb::Material> mat;
    std::string CarID;  // the truck's number as text

    void start() override;
};

void registerColorLoader(tb::Registry& registry);

}  // namespace game
