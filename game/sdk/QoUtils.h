// Names shared by the SDK facades.
#pragma once

namespace vexo {

class QoUtils {
public:
    // The native library's name; its file is "lib" + VEXO_LIB + ".so".
    static constexpr const char* VEXO_LIB = "vexo";
};

}  // namespace vexo
