#pragma once
// The texture painters: each returns one texture of content/textures/.
#include "platform/models/png.h"

namespace tb::assetgen {

models::Image paintAsphalt();    // asphalt.png: aggregate, polished wear, oil stains, cracks
models::Image paintBricks();     // bricks.png: half-metre bricks in running bond
models::Image paintGrid();       // grid.png: metre-square cladding panels
models::Image paintTiles();      // tiles.png: half-metre floor tiles
models::Image paintStripes();    // stripes.png: half-metre bands
models::Image paintChecker();    // checker.png: metre checks
models::Image paintConcrete();   // concrete.png: cast concrete with pores and board seams
models::Image paintRoadPaint();  // paint.png: road paint worn through in patches
models::Image paintPlanks();     // planks.png: deck boards
models::Image paintTyre();       // tyre.png: tread and sidewalls, four repeats to a turn
models::Image paintPlate();      // plate.png: a number plate, in colour
models::Image paintMetal();      // metal.png: brushed steel

}  // namespace tb::assetgen
