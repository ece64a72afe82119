// Saving and reading a project, each against the least this machine does for
// the same work, in the same run with the two sides alternating, each side's
// best run against the other's:
//  - the writer against std::to_chars of the same number tokens, in file
//    order, into a buffer sized once, the names copied already encoded;
//  - the reader against std::from_chars of the same bytes, each number as the
//    type the file holds it in, the name lines taken as they stand.
// Targets: save at most 1.2 times, read at most 1.3 times its floor.
#include "documents/DocumentFile.h"
#include "documents/DocumentImage.h"
#include "documents/TextFormat.h"

#include "platform/Cp1251.h"
#include "shell/SceneModel.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kPolygonCorners = 3;
constexpr int kPolygonSlots = kPolygonCorners + 1;  // with the closing copy
constexpr int kPictures = 17;
constexpr int kPictureRun = 40;  // polygons in a row naming one picture
constexpr double kSaveTarget = 1.2;
constexpr double kParseTarget = 1.3;
constexpr int kTokenRoom = 40;

// The point stream of a project: triangles whose attribute slots name one of
// a few pictures (one with a Cyrillic name), the other slots no texture. Like
// walls drawn one surface after another, a picture's polygons follow each
// other in the stream.
void FillProjectDrawing(int points)
{
    g_PointCount = points;
    for (int i = 0; i <= points; ++i) {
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
        const int picture = (i / kPolygonSlots / kPictureRun) % kPictures;
        g_PolygonTexture[i] = !attributeSlot ? ""
                              : picture == 0 ? "C:\\textures\\уровень\\кирпич.bmp"
                                             : "C:\\textures\\level\\wall_" + std::to_string(picture) + ".bmp";
    }
    g_LightmapsPresent = 0;
    g_LabelState = 0;
}

double SecondsOf(const std::chrono::steady_clock::time_point& start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The times of one side. The machine is shared with other work, which only
// ever adds time, so each side's best run is what the ratio compares; the
// ratio of the means is reported beside it.
class SideTimes {
public:
    void Add(double seconds)
    {
        m_Best = std::min(m_Best, seconds);
        m_Total += seconds;
    }
    double Ratio(const SideTimes& floor) const { return floor.m_Best > 0.0 ? m_Best / floor.m_Best : 0.0; }
    double MeanRatio(const SideTimes& floor) const { return floor.m_Total > 0.0 ? m_Total / floor.m_Total : 0.0; }

private:
    double m_Best = 1e9;
    double m_Total = 0.0;
};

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

// ---------------------------------------------------------------------------
// The save floor: the point records' tokens straight into a buffer.

char* PutDouble(char* out, double v)
{
    out = std::to_chars(out, out + kTokenRoom, v, std::chars_format::general, kLaterDoubleDigits).ptr;
    *out++ = ' ';
    return out;
}

char* PutInt(char* out, int v)
{
    out = std::to_chars(out, out + kTokenRoom, v).ptr;
    *out++ = ' ';
    return out;
}

char* PutNameLine(char* out, const std::string& encoded)
{
    *out++ = kNameMarker;
    std::memcpy(out, encoded.data(), encoded.size());
    out += encoded.size();
    *out++ = '\r';
    *out++ = '\n';
    return out;
}

// Every point's name already in Windows-1251, gathered outside the timing.
std::vector<std::string> EncodedPointNames()
{
    std::vector<std::string> names(static_cast<std::size_t>(g_PointCount) + 1);
    std::string noTexture;
    platform::Utf8ToCp1251(NoTextureName, noTexture);
    for (int i = 1; i <= g_PointCount; ++i) {
        if (g_PolygonTextured[i - 1] == 1)
            platform::Utf8ToCp1251(g_PolygonTexture[i - 1], names[static_cast<std::size_t>(i)]);
        else
            names[static_cast<std::size_t>(i)] = noTexture;
    }
    return names;
}

[[gnu::noinline]] std::size_t FloorSave(const std::vector<std::string>& names, std::string& buffer)
{
    char* out = buffer.data();
    for (int i = 1; i <= g_PointCount; ++i) {
        out = PutDouble(out, g_PointColorR[i]);
        out = PutDouble(out, g_PointColorG[i]);
        out = PutDouble(out, g_PointColorB[i]);
        out = PutDouble(out, g_PointBlend[i]);
        out = PutInt(out, g_PolygonTransparent[i]);
        out = PutInt(out, g_PolygonLit[i]);
        out = PutInt(out, g_PolygonHidden[i]);
        for (const double* table : {g_PointX, g_PointY, g_PointZ, g_PointViewOffsetX, g_PointViewOffsetY,
                                    g_PointViewOffsetZ})
            out = PutDouble(out, table[i]);
        out = PutInt(out, g_PolygonEnd[i]);
        out = PutDouble(out, g_PointTexU[i]);
        out = PutDouble(out, g_PointTexV[i]);
        out = PutInt(out, g_PolygonTextured[i - 1]);
        *out++ = '\r';
        *out++ = '\n';
        out = PutNameLine(out, names[static_cast<std::size_t>(i)]);
    }
    return static_cast<std::size_t>(out - buffer.data());
}

void BM_SaveProjectAgainstToChars(benchmark::State& state)
{
    const DrawingSnapshot snapshot;
    FillProjectDrawing(static_cast<int>(state.range(0)));
    const std::vector<std::string> names = EncodedPointNames();
    std::string document;
    {
        TextWriter writer(document);
        WriteDocument(DOC_PROJECT, writer);
    }
    std::string floor(document.size(), '\0');
    SideTimes writer, bare;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        document.clear();
        TextWriter w(document);
        WriteDocument(DOC_PROJECT, w);
        benchmark::DoNotOptimize(document.data());
        writer.Add(SecondsOf(start));

        start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(FloorSave(names, floor));
        benchmark::ClobberMemory();
        bare.Add(SecondsOf(start));
    }
    const double ratio = writer.Ratio(bare);
    state.counters["bytes"] = static_cast<double>(document.size());
    state.counters["save/floor"] = ratio;
    state.counters["save/floor_mean"] = writer.MeanRatio(bare);
    state.counters["target"] = kSaveTarget;
    std::printf("save of %d points / to_chars floor: %.3f (target at most %.1f)\n", g_PointCount, ratio,
                kSaveTarget);
}
BENCHMARK(BM_SaveProjectAgainstToChars)->Arg(10000)->Arg(60000)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------
// The read floor: a project's point records as the types they are written in.

// One point record of a project as the floor keeps it.
struct FloorPoint {
    double color[4];
    int marks[3];
    double point[6];
    int end;
    double uv[2];
    int textured;
    std::string_view name;
};

const char* SkipBlanks(const char* p, const char* end)
{
    while (p < end && (*p == ' ' || *p == '\r' || *p == '\n'))
        ++p;
    return p;
}

template <class T>
const char* Take(const char* p, const char* end, T& v)
{
    p = SkipBlanks(p, end);
    return std::from_chars(p, end, v).ptr;
}

const char* TakeNameLine(const char* p, const char* end, std::string_view& name)
{
    p = SkipBlanks(p, end) + 1;
    const char* line = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
    if (!line)
        line = end;
    name = std::string_view(p, static_cast<std::size_t>(line - p - (line > p && line[-1] == '\r' ? 1 : 0)));
    return line == end ? end : line + 1;
}

// Every token before the first name line as a double: the sections before
// the points are a few hundred numbers.
const char* TakeLeadingTokens(const char* p, const char* end, std::vector<double>& values)
{
    for (p = SkipBlanks(p, end); p < end && *p != kNameMarker; p = SkipBlanks(p, end)) {
        double v = 0.0;
        p = std::from_chars(p, end, v).ptr;
        values.push_back(v);
    }
    std::string_view name;
    return TakeNameLine(p, end, name);
}

// Into arrays of its own, as any reader of a new document must.
[[gnu::noinline]] std::size_t FloorParse(std::string_view bytes, std::size_t pointCount)
{
    std::vector<double> leading;
    std::vector<FloorPoint> points(pointCount);
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    p = TakeLeadingTokens(p, end, leading);
    for (FloorPoint& r : points) {
        for (double& v : r.color)
            p = Take(p, end, v);
        for (int& v : r.marks)
            p = Take(p, end, v);
        for (double& v : r.point)
            p = Take(p, end, v);
        p = Take(p, end, r.end);
        p = Take(p, end, r.uv[0]);
        p = Take(p, end, r.uv[1]);
        p = Take(p, end, r.textured);
        p = TakeNameLine(p, end, r.name);
    }
    benchmark::DoNotOptimize(points.data());
    benchmark::ClobberMemory();
    return static_cast<std::size_t>(p - bytes.data());
}

void BM_ParseProjectAgainstFromChars(benchmark::State& state)
{
    std::string bytes;
    {
        const DrawingSnapshot snapshot;
        FillProjectDrawing(static_cast<int>(state.range(0)));
        TextWriter writer(bytes);
        WriteDocument(DOC_PROJECT, writer);
    }
    // The first point's record is among the leading tokens.
    const std::size_t floorPoints = static_cast<std::size_t>(state.range(0)) - 1;
    SideTimes reader, bare;
    bool parsed = true;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        {
            DocumentImage image;
            std::string error;
            parsed = ParseDocument(bytes, DOC_PROJECT, image, error) && parsed;
            benchmark::DoNotOptimize(image.points.data());
        }
        reader.Add(SecondsOf(start));

        start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(FloorParse(bytes, floorPoints));
        benchmark::ClobberMemory();
        bare.Add(SecondsOf(start));
    }
    const double ratio = reader.Ratio(bare);
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.counters["parse/floor"] = ratio;
    state.counters["parse/floor_mean"] = reader.MeanRatio(bare);
    state.counters["target"] = kParseTarget;
    state.counters["parsed"] = parsed ? 1 : 0;
    std::printf("read of %d points / from_chars floor: %.3f (target at most %.1f)\n",
                static_cast<int>(state.range(0)), ratio, kParseTarget);
}
BENCHMARK(BM_ParseProjectAgainstFromChars)->Arg(10000)->Arg(60000)->Unit(benchmark::kMillisecond);

}  // namespace
