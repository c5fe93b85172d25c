/*
 * Ties the shared selection logic to wheels, whose item ids pick Ring_k groups.
 */
#pragma once
#include "garage/T_Teker.h"
#include "garage/part_selection.h"

namespace game {

class T_TekerSelection : public PartSelection<T_Teker> {};

}  // namespace game
