#pragma once
// The plate text and the garage name: typed once, shown on every plate and sign each frame.
#include <string>

#include "platform/builtin/widgets.h"
#include "platform/core/component.h"

namespace tb {
class Registry;
}

namespace game {

class plakasistem : public tb::Component {
public:
    tb::Ref<tb::InputField> yazi;
    std::string tag;
    void SaveUsername();
};

class plakacek : public tb::Component {
public:
    tb::Ref<tb::Text3D> plaka;
    void update() override;
};

class garajad : public tb::Component {
public:
    tb::Ref<tb::InputField> yazi;
    std::string tag;
    tb::Ref<tb::Text3D> plaka;
    tb::Ref<tb::Text> asd;
    void SaveUsername();
    void update() override;
};

void registerPlakasistem(tb::Registry& registry);
void registerPlakacek(tb::Registry& registry);
void registerGarajad(tb::Registry& registry);

}  // namespace game
