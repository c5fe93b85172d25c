/*
 * Ties the common part selection to T_Roof as its part.
 */
#pragma once
#include "garage/T_Roof.h"
#include "garage/part_selection.h"

namespace game {

class T_RoofSelection : public PartSelection<T_Roof> {};

}  // namespace game
