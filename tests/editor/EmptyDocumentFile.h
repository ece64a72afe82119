// An empty document of a kind on disk, written by the editor's own writer,
// for a test that needs a file to open or a library object to show.
#pragma once

#include "documents/DocumentFile.h"
#include "documents/TextFormat.h"
#include "shell/SceneModel.h"

#include <filesystem>
#include <fstream>
#include <string>

inline void WriteEmptyDocumentFile(const std::filesystem::path& path, int kind)
{
    const int pointCount = g_PointCount;
    g_PointCount = 0;
    std::string bytes;
    TextWriter writer(bytes);
    WriteDocument(kind, writer);
    g_PointCount = pointCount;
    std::ofstream(path, std::ios::binary) << bytes;
}
