#pragma once
// The level select's pages: the level tiles are shown a page at a time, `perPage` of them, and
// the previous and next buttons turn the pages (each hidden on the page it cannot leave). The
// screen opens on the first page, where the level the Play button starts until a pick is marked.
#include <vector>

#include "platform/builtin/widgets.h"
#include "platform/core/component.h"

namespace tb {
class Registry;
}

namespace game {

class LevelPages : public tb::Component {
public:
    std::vector<tb::Ref<tb::GameObject>> tiles;  // in level order
    int perPage = 8;
    tb::Ref<tb::Text> label;  // "Page 2 / 5"
    tb::Ref<tb::GameObject> previous;
    tb::Ref<tb::GameObject> next;

    void start() override;
    void NextPage();
    void PreviousPage();
    int page() const { return page_; }
    int pageCount() const;

private:
    void show(int page);
    int page_ = 0;
};

void registerLevelPages(tb::Registry& registry);

}  // namespace game
