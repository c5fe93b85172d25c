// `truckbay components`: each field with its type and the class's real default, lists included.
#include <gtest/gtest.h>

#include <sstream>

#include "app/commands.h"
#include "platform/builtin/register.h"
#include "platform/builtin/widgets.h"

namespace {

// A component made only for this test, with one list for each of four element types: three hold
// items and trucks is empty. The initialisers are the sole source of the values expected below, so
// changing one means changing the expected text too.
class Convoy : public tb::Component {
public:
    std::vector<int> seats{2, 4};
    std::vector<std::string> names{"Ali", "Veli"};
    std::vector<tb::Vec3> stops{{1, 2, 3}};
    std::vector<tb::Ref<tb::GameObject>> trucks;
};

TEST(Components, ListDefaultsArePrintedWithTheirItems) {
    tb::Registry registry;
    tb::registerBuiltins(registry);
    registry.add<Convoy>()
        .field("seats", &Convoy::seats)
        .field("names", &Convoy::names)
        .field("stops", &Convoy::stops)
        .field("trucks", &Convoy::trucks);
    std::ostringstream out;
    tb::listComponents(registry, false, out);
    std::string text = out.str();
    // Each piece is searched for separately, so the order of classes in the listing is free, but
    // inside a piece the field order, indents and line breaks must match exactly.
    for (const char* line : {"Convoy\n  seats : list<int> = [2,4]\n  names : list<string> = [\"Ali\",\"Veli\"]\n"
                             "  stops : list<Vec3> = [[1.0,2.0,3.0]]\n  trucks : list<GameObject> = []\n",
                             "  options : list<string> = []\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\nnot in:\n" << text;
}

}  // namespace
