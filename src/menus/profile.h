#pragma once
// The player's profile: the registration form, the menu display of name, company and logo,
// the company name in the world, and the trigger that opens the company menu.
#include "platform/builtin/widgets.h"
#include "platform/core/component.h"

namespace tb {
class Registry;
}

namespace game {

class profilsistem : public tb::Component {
public:
    tb::Ref<tb::InputField> name;
    tb::Ref<tb::InputField> company;
    tb::Ref<tb::GameObject> ilkmenu;
    tb::Ref<tb::GameObject> endmenu;

    void SaveUsername();
    void logobir();
    void logoiki();
    void logouc();
    void profilsave();
    void exitss();
};

class profilcek : public tb::Component {
public:
    tb::Ref<tb::Text> sirket;
    tb::Ref<tb::Text> sahip;
    tb::Ref<tb::Text> para;
    tb::Ref<tb::GameObject> bir;
    tb::Ref<tb::GameObject> iki;
    tb::Ref<tb::GameObject> uc;

    void start() override;
    void update() override;

private:
    void showNames();
    void logoStep();
};

class sirketcek : public tb::Component {
public:
    tb::Ref<tb::Text> plaka;
    tb::Ref<tb::Text3D> isim;
    tb::Ref<tb::Text> veri;
    void start() override;
};

class sirketsistem : public tb::Component {
public:
    tb::Ref<tb::GameObject> sirketalmenu;
    void onTriggerEnter(tb::Component& other) override;
};

void registerProfilsistem(tb::Registry& registry);
void registerProfilcek(tb::Registry& registry);
void registerSirketcek(tb::Registry& registry);
void registerSirketsistem(tb::Registry& registry);

}  // namespace game
