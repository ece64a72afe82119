// The runtime's read of the lightmap atlas image; the format and its checks
// are the platform's, shared with the editor.
#pragma once

#include "platform/LightmapImageFile.h"

#include <string>

// Reads and parses the file at `path`. False when it cannot be read (`fault`
// stays empty: a missing image is not reported) or is refused (`fault` says why).
bool ReadLightmapImage(const std::string& path, LightmapImage& image, std::string* fault = nullptr);
