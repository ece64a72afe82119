// Saving a project near capacity: the document writer against a bare loop
// that formats the same number tokens with std::to_chars and copies the same
// names. Both run inside one benchmark, so the ratio comes from one run.
// Target: the writer takes at most twice the bare loop.
#include "documents/DocumentFile.h"
#include "documents/TextFormat.h"

#include "shell/SceneModel.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <string>
#include <vector>

namespace {

constexpr int kSavePoints = 60000;
constexpr int kPolygonCorners = 3;
constexpr int kPolygonSlots = kPolygonCorners + 1;  // with the closing copy
constexpr double kTargetRatio = 2.0;

// The point stream of a project near capacity: triangles, every one with a
// texture path of its own.
void FillProjectDrawing()
{
    g_PointCount = kSavePoints;
    for (int i = 0; i <= kSavePoints; ++i) {
        const double t = i * 0.3711 + 0.123456789;
        g_PointX[i] = t * 3.1;
        g_PointY[i] = -t * 0.7;
        g_PointZ[i] = t * 1.9 + 1e-4;
        g_PointViewOffsetX[i] = g_PointViewOffsetY[i] = g_PointViewOffsetZ[i] = t * 0.01;
        g_PointColorR[i] = 0.5, g_PointColorG[i] = 0.25, g_PointColorB[i] = 0.125;
        g_PointBlend[i] = 1.0;
        g_PointTexU[i] = (i % kPolygonSlots) * 0.333;
        g_PointTexV[i] = (i % kPolygonSlots) * 0.25;
        g_PolygonEnd[i] = i % kPolygonSlots == 0 ? 1 : 0;
        g_PolygonTransparent[i] = g_PolygonLit[i] = g_PolygonHidden[i] = 0;
        const bool attributeSlot = i % kPolygonSlots == 0;
        g_PolygonTextured[i] = attributeSlot ? 1 : 0;
        g_PolygonTexture[i] = attributeSlot ? "C:\\textures\\level\\wall_" + std::to_string(i) + ".bmp" : "";
    }
    g_LightmapsPresent = 0;
    g_LabelState = 0;
}

// The same tokens the writer produces for the points, gathered from the
// tables once, outside the timing.
struct BareTokens {
    std::vector<double> doubles;
    std::vector<int> ints;
    std::vector<std::string> names;
};

BareTokens GatherPointTokens()
{
    BareTokens t;
    for (int i = 1; i <= g_PointCount; ++i) {
        for (double v : {g_PointColorR[i], g_PointColorG[i], g_PointColorB[i], g_PointBlend[i], g_PointX[i],
                         g_PointY[i], g_PointZ[i], g_PointViewOffsetX[i], g_PointViewOffsetY[i],
                         g_PointViewOffsetZ[i], g_PointTexU[i], g_PointTexV[i]})
            t.doubles.push_back(v);
        for (int v : {g_PolygonTransparent[i], g_PolygonLit[i], g_PolygonHidden[i], g_PolygonEnd[i],
                      g_PolygonTextured[i - 1]})
            t.ints.push_back(v);
        t.names.push_back(g_PolygonTextured[i - 1] == 1 ? g_PolygonTexture[i - 1] : std::string("no texture"));
    }
    return t;
}

std::size_t BareFormat(const BareTokens& t, std::string& out)
{
    out.clear();
    char buffer[40];
    for (double v : t.doubles) {
        char* end = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 15).ptr;
        *end++ = ' ';
        out.append(buffer, end);
    }
    for (int v : t.ints) {
        char* end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
        *end++ = ' ';
        out.append(buffer, end);
    }
    for (const std::string& name : t.names) {
        out += "\r\n!";
        out += name;
        out += "\r\n";
    }
    return out.size();
}

double SecondsOf(const std::chrono::steady_clock::time_point& start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The other benchmarks of this program draw a drawing of their own: the
// tables this one fills are put back as they were.
class DrawingSnapshot {
public:
    DrawingSnapshot()
    {
        for (double* table : kDoubleTables)
            m_Doubles.emplace_back(table, table + kDrawingPointCapacity);
        for (int* table : kIntTables)
            m_Ints.emplace_back(table, table + kDrawingPointCapacity);
        m_Textures.assign(g_PolygonTexture, g_PolygonTexture + kDrawingPointCapacity);
    }
    ~DrawingSnapshot()
    {
        for (std::size_t k = 0; k < m_Doubles.size(); ++k)
            std::copy(m_Doubles[k].begin(), m_Doubles[k].end(), kDoubleTables[k]);
        for (std::size_t k = 0; k < m_Ints.size(); ++k)
            std::copy(m_Ints[k].begin(), m_Ints[k].end(), kIntTables[k]);
        std::copy(m_Textures.begin(), m_Textures.end(), g_PolygonTexture);
        g_PointCount = m_PointCount;
        g_LightmapsPresent = m_LightmapsPresent;
        g_LabelState = m_LabelState;
    }

private:
    static inline double* const kDoubleTables[] = {
        g_PointX, g_PointY, g_PointZ, g_PointViewOffsetX, g_PointViewOffsetY, g_PointViewOffsetZ,
        g_PointColorR, g_PointColorG, g_PointColorB, g_PointBlend, g_PointTexU, g_PointTexV};
    static inline int* const kIntTables[] = {g_PolygonEnd, g_PolygonTransparent, g_PolygonLit, g_PolygonHidden,
                                             g_PolygonTextured};
    std::vector<std::vector<double>> m_Doubles;
    std::vector<std::vector<int>> m_Ints;
    std::vector<std::string> m_Textures;
    int m_PointCount = g_PointCount;
    int m_LightmapsPresent = g_LightmapsPresent;
    int m_LabelState = g_LabelState;
};

void BM_SaveProjectAgainstBareFormat(benchmark::State& state)
{
    const DrawingSnapshot snapshot;
    FillProjectDrawing();
    const BareTokens tokens = GatherPointTokens();
    std::string document;
    std::string bare;
    document.reserve(8u << 20);
    bare.reserve(8u << 20);
    double writerSeconds = 0.0;
    double bareSeconds = 0.0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        document.clear();
        TextWriter writer(document);
        WriteDocument(DOC_PROJECT, writer);
        benchmark::DoNotOptimize(document.data());
        writerSeconds += SecondsOf(start);

        start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(BareFormat(tokens, bare));
        bareSeconds += SecondsOf(start);
    }
    state.counters["points"] = kSavePoints;
    state.counters["bytes"] = static_cast<double>(document.size());
    state.counters["save/bare"] = bareSeconds > 0 ? writerSeconds / bareSeconds : 0.0;
    state.counters["target"] = kTargetRatio;
}
BENCHMARK(BM_SaveProjectAgainstBareFormat)->Unit(benchmark::kMillisecond);

}  // namespace
