/*
 * Pairs the content path of each texture and model with a deferred maker, so listing the catalogue
 * costs nothing but strings and small closures. The helpers supply the folder and extension, and
 * pixels are painted or geometry built when an entry's function is called. Textures go through the
 * PNG encoder, while plain models and trucks both end in writeGlb. Models refer to textures by
 * bare name, so the names given here must match those their materials use.
 */
#include "tools/assetgen/catalogue.h"

#include <stdexcept>

#include "tools/assetgen/glb_writer.h"
#include "tools/assetgen/models.h"
#include "tools/assetgen/props.h"
#include "tools/assetgen/textures.h"
#include "tools/assetgen/trucks.h"

namespace tb::assetgen {

namespace {

// Captures just the function pointer, so each call paints and encodes afresh. An encoder failure
// becomes an exception carrying its message, and no partial bytes are returned.
Asset texture(std::string name, models::Image (*paint)()) {
    return {"textures/" + name + ".png", [paint] {
                std::vector<uint8_t> bytes;
                std::string error;
                if (!models::encodePng(paint(), bytes, error, {.greyWhenPossible = true, .compression = 9}))
                    throw std::runtime_error(error);
                return bytes;
            }};
}

Asset model(std::string name, ModelBuilder (*make)()) {
    return {"models/" + name + ".glb", [make] { return writeGlb(make()); }};
}

// The design is captured by value because the closure outlives the argument; makeTruck then builds
// from that copy.
Asset truck(std::string name, TruckDesign design) {
    return {"models/" + name + ".glb", [design] { return writeGlb(makeTruck(design)); }};
}

}  // namespace

// Built on the first call and kept until the program ends, so references to entries stay valid.
// The tests sort entries by folder prefix and cut the name out by length: "textures/asphalt.png"
// less 9 characters in front and 4 behind gives "asphalt".
const std::vector<Asset>& catalogue() {
    static const std::vector<Asset> all = {
        texture("asphalt", paintAsphalt),
        texture("bricks", paintBricks),
        texture("checker", paintChecker),
        texture("concrete", paintConcrete),
        texture("grid", paintGrid),
        texture("metal", paintMetal),
        texture("paint", paintRoadPaint),
        texture("planks", paintPlanks),
        texture("plate", paintPlate),
        texture("stripes", paintStripes),
        texture("tiles", paintTiles),
        texture("tyre", paintTyre),
        model("barrel", makeBarrel),
        model("barrier", makeBarrier),
        model("bay_lines", makeBayLines),
        model("bollard", makeBollard),
        model("container", makeContainer),
        model("crane", makeCrane),
        model("lamp_post", makeLampPost),
        model("pallet", makePallet),
        model("parked_car", makeParkedCar),
        model("parked_hatch", makeParkedHatch),
        model("parked_pickup", makeParkedPickup),
        model("parked_van", makeParkedVan),
        model("parking_sign", makeParkingSign),
        model("traffic_cone", makeTrafficCone),
        model("truck_cab", makeTruckCab),
        model("truck_wheels", makeTruckWheels),
        // The trucks after the first, in the order the showroom sells them.
        truck("truck_box", {.cab = CabStyle::CabOver, .body = BodyStyle::Box}),
        truck("truck_tractor", {.cab = CabStyle::LongNose, .body = BodyStyle::Tractor}),
        truck("truck_tipper", {.cab = CabStyle::CabOver, .body = BodyStyle::Tipper, .threeAxles = true}),
        truck("truck_tanker", {.cab = CabStyle::LongNose, .body = BodyStyle::Tanker, .threeAxles = true}),
        truck("truck_carrier", {.cab = CabStyle::CabOver, .body = BodyStyle::CarCarrier, .threeAxles = true}),
        truck("truck_dropside", {.cab = CabStyle::LongNose, .body = BodyStyle::Dropside, .highRoof = true}),
        truck("truck_highbox",
              {.cab = CabStyle::CabOver, .body = BodyStyle::Box, .threeAxles = true, .highRoof = true}),
    };
    return all;
}

}  // namespace tb::assetgen
