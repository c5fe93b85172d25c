// Fuzz target: any bytes given to the sim script parser end in a script or a clear error that
// names the file, never in another exception.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "app/sim_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        tb::parseSimScript(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
    } catch (const std::runtime_error& e) {
        if (std::string(e.what()).rfind("fuzz.json: ", 0) != 0) std::abort();
    }
    return 0;
}
