#pragma once
// A five-page information panel whose page is remembered between visits, as far as the player
// went forward.
#include "platform/core/component.h"

namespace tb {
class Registry;
}

namespace game {

class aracsec : public tb::Component {
public:
    tb::Ref<tb::GameObject> bir;
    tb::Ref<tb::GameObject> iki;
    tb::Ref<tb::GameObject> uc;
    tb::Ref<tb::GameObject> dort;
    tb::Ref<tb::GameObject> bes;
    int sayi = 0;  // current page, 0 to 4

    static constexpr int kLastPage = 4;

    void start() override;
    void aracdegisileri();
    void aracdegisgeri();

private:
    // The object of page p, or null (said once in the log) for a page that does not exist.
    tb::Ref<tb::GameObject>* page(int p);
    void showPage(int p);
};

void registerAracsec(tb::Registry& registry);

}  // namespace game
