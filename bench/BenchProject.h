// The projects the document benchmarks open: triangles users draw one
// surface after another, written as a save writes them.
#pragma once

#include "documents/DocumentFile.h"
#include "documents/DocumentModel.h"
#include "documents/TextFormat.h"
#include "shell/SceneModel.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

constexpr int kPictures = 17;
constexpr int kTriangleSlots = 4;  // three corners and the closing copy

// A project of `polygons` triangles; `textured` of them (none or up to
// `polygons`), spread evenly, name one of the kPictures pictures in `folder`,
// the others none. Like walls drawn one surface after another, the polygons
// of a picture follow each other in the stream.
inline void WriteSharedProject(const std::filesystem::path& folder, const std::filesystem::path& document, int polygons,
                               int textured)
{
    ClearDocumentModel(ClearFor::New);
    g_PointCount = polygons * kTriangleSlots;
    const int pictureRun = std::max(polygons / kPictures, 1);  // polygons in a row naming one picture
    for (int polygon = 0; polygon < polygons; ++polygon) {
        const int attribute = polygon * kTriangleSlots;
        const double x = (polygon % 120) * 12.0, y = (polygon / 120) * 12.0;
        const double corners[3][2] = {{x, y}, {x + 10.0, y}, {x, y + 10.0}};
        for (int k = 1; k <= kTriangleSlots; ++k) {
            const int i = attribute + k;
            g_PointX[i] = corners[(k - 1) % 3][0];
            g_PointY[i] = corners[(k - 1) % 3][1];
            g_PointZ[i] = 0.0;
            g_PointColorR[i] = g_PointColorG[i] = g_PointColorB[i] = 1.0;
            g_PointBlend[i] = 1.0;
            g_PolygonEnd[i] = k == kTriangleSlots ? 1 : 0;
            g_PolygonTextured[i] = 0;
        }
        const int spacing = textured > 0 ? polygons / textured : 0;
        const bool isTextured = spacing > 0 && polygon % spacing == 0 && polygon / spacing < textured;
        const int picture = std::min(polygon / pictureRun, kPictures - 1);
        g_PolygonTextured[attribute] = isTextured ? 1 : 0;
        g_PolygonTexture[attribute] =
            isTextured ? (folder / ("picture_" + std::to_string(picture) + ".bmp")).string() : "";
    }
    std::string bytes;
    TextWriter writer(bytes);
    WriteDocument(DOC_PROJECT, writer);
    std::ofstream(document, std::ios::binary) << bytes;
    ClearDocumentModel(ClearFor::New);
}
