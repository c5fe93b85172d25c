/*
 * Ties the common part selection to T_Exhaust as its part.
 */
#pragma once
#include "garage/T_Exhaust.h"
#include "garage/part_selection.h"

namespace game {

class T_ExhaustSelection : public PartSelection<T_Exhaust> {};

}  // namespace game
