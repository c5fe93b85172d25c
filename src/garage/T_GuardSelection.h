/*
 * Ties the common part selection to T_Guard as its part.
 */
#pragma once
#include "garage/T_Guard.h"
#include "garage/part_selection.h"

namespace game {

class T_GuardSelection : public PartSelection<T_Guard> {};

}  // namespace game
