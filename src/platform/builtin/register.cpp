/*
 * Hands one registry to the registration functions of the five built-in component groups in turn,
 * render components first and the action button last.
 */
#include "platform/builtin/register.h"

#include "platform/builtin/action_button.h"
#include "platform/builtin/animation.h"
#include "platform/builtin/audio_source.h"
#include "platform/builtin/render_components.h"
#include "platform/builtin/widgets.h"

namespace tb {

void registerBuiltins(Registry& r) {
    registerRenderComponents(r);
    registerAudioSource(r);
    registerAnimation(r);
    registerWidgets(r);
    registerActionButton(r);
}

}  // namespace tb
