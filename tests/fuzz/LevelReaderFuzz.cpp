// libFuzzer entry: any bytes as a level file and its lightmap image (see
// LevelFuzzInput.h). The readers must refuse or accept without touching
// memory outside their tables, and what the level reader accepts must survive
// the loader's steps that need no OpenGL.
#include "LevelFuzzInput.h"

#include "runtime/LevelArrays.h"
#include "runtime/LevelLoader.h"
#include "runtime/LightmapImage.h"
#include "runtime/ModelFills.h"
#include "runtime/RuntimeTextures.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const LevelFuzzInput input = SplitLevelFuzzInput({reinterpret_cast<const char*>(data), size});
    LightmapImage image;
    ParseLightmapImage(input.lightmap, image);

    std::string error;
    if (!ReadLevelText(input.level, error))
        return 0;
    AssignPointTextures([](const std::string&, const ColorKey*) { return MadeTexture{1, nullptr}; });
    CloseModelPolygons();
    BuildModelFills();
    BuildLevelArrays();
    BuildLevelTriangles();
    CompactBlendedPolygons();
    return 0;
}
