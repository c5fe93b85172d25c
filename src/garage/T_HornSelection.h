/*
 * Ties the common part selection to T_Horn as its part.
 */
#pragma once
#include "garage/T_Horn.h"
#include "garage/part_selection.h"

namespace game {

class T_HornSelection : public PartSelection<T_Horn> {};

}  // namespace game
