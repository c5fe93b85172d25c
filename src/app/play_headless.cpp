/*
 * Has no window to offer, so the caller falls back to headless.
 */
#include "app/play_window.h"

namespace tb {

std::optional<int> playInWindow(GameSession&, const PlayInWindow&, const SimScript&, std::ostream&) {
    return std::nullopt;
}

}  // namespace tb
