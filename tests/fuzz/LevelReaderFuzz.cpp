// libFuzzer entry: any bytes as a level file and as a lightmap image. The
// reader must refuse or accept without touching memory outside its tables,
// and what it accepts must survive the loader's steps that need no OpenGL.
#include "runtime/LevelLoader.h"
#include "runtime/LightmapImage.h"
#include "runtime/RuntimeTextures.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    LightmapImage image;
    ParseLightmapImage(bytes, image);

    std::string error;
    if (!ReadLevelText(bytes, error))
        return 0;
    AssignPointTextures([](const std::string&, const ColorKey*) { return MadeTexture{1, nullptr}; });
    CloseModelPolygons();
    PlanViewCellLists();
    BuildLevelTriangles();
    CompactBlendedPolygons();
    return 0;
}
