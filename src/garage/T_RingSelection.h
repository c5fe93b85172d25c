/*
 * Ties the common part selection to T_Rings as its part.
 */
#pragma once
#include "garage/T_Rings.h"
#include "garage/part_selection.h"

namespace game {

class T_RingSelection : public PartSelection<T_Rings> {};

}  // namespace game
