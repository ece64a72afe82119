// Complete level files of chosen counts for the loader's tests: every section
// holds exactly the records its counts declare, so a file refused for one
// count is refused for that count alone, and the same file one below the
// limit loads.
#pragma once

#include <sstream>
#include <string>

struct LevelShape {
    int levelPoints = 4;  // one polygon, closed by the last point
    double levelTransparency = 0;
    int levelBlended = 0;
    int playerPoints = 0;
    int playerLastJoint = 0;
    int lastActor = -1;
    int actorRowBound = 5;  // M
    int actorPoints = 4;    // of every actor
    int actorPathPoints = 0;
    int actorLastJoint = 0;
    int lastCollectable = -1;
    int collectableRowBound = 4;  // T
    int collectablePoints = 4;    // of every collectable
    int fieldOfView = 60;
    std::string clipDepth = "1000";  // as the file holds it
    int lights = 0;
    int wallPoints = 0;
    int explosionFrames = 0;
    int lastViewGroup = -1;
    int lastViewBox = 0;  // of every group
    int modelPointJoint = 0;
    double poseValue = 0;  // every pose value but the duration
    double poseDuration = 2;
};

namespace level_text {

constexpr int kJointActions = 7;
constexpr int kControlDoubles = 26;

// A model point list of one polygon, coloured on its first point.
inline void ModelPoints(std::ostringstream& out, int count, int joint)
{
    for (int p = 1; p <= count; ++p)
        out << (p == 1 ? "1 0 0 " : "") << joint << " 0 " << p << " 0 " << (p == count) << " 0 0 0 \n!x\n";
}

// `transparencyAndBlended` is "0 0" in integer form for the collectables.
inline void LevelPoints(std::ostringstream& out, int count, const std::string& transparencyAndBlended)
{
    for (int p = 1; p <= count; ++p)
        out << "1 1 0 " << transparencyAndBlended << " -30 " << p % 7 << ' ' << p % 5 << ' ' << (p == count)
            << " 0 0 0 \n!x\n";
}

inline void Poses(std::ostringstream& out, int lastJoint, int doublesPerPose, double value, double duration)
{
    for (int record = 0; record < (lastJoint + 1) * kJointActions; ++record) {
        for (int i = 1; i < doublesPerPose; ++i)
            out << value << ' ';
        out << duration << " \n";
    }
}

}  // namespace level_text

inline std::string LevelText(const LevelShape& s)
{
    using namespace level_text;
    std::ostringstream out;
    out << s.levelPoints << ' ' << s.playerPoints << ' ' << s.lastActor << ' ' << s.actorRowBound << ' '
        << s.lastCollectable << ' ' << s.collectableRowBound << " 5 0 0 0 " << s.fieldOfView << " 0 0 " << s.clipDepth
        << " 1000 0 1 0 0 " << s.lights;
    for (int light = 0; light < s.lights; ++light)
        out << " 0 -20 " << light;
    out << " 1 0.18 0 -10 0 10 -10 0 90 11 1 20 10 0 -20 -30 0 -20 -10 1";
    for (int i = 0; i < kControlDoubles; ++i)
        out << " 1";
    out << " \n0 \n" << s.wallPoints << ' ';
    for (int p = 0; p < s.wallPoints; ++p)
        out << "0 0 ";
    out << '\n';
    for (int a = 0; a <= s.lastActor; ++a)
        out << "0 0 0 0 1 0 1 0 1 10 5 " << s.actorPathPoints << " \n";
    for (int a = 0; a <= s.lastActor; ++a)
        for (int k = 0; k < s.actorPathPoints; ++k)
            out << "0 0 ";
    out << "\n0.1 0.2 0.3 \n0 \n!!?\n" << s.explosionFrames << " \n";
    for (int frame = 0; frame < s.explosionFrames; ++frame)
        out << "!boom.bmp\n";
    out << "0 \n!!?\n";
    if (s.playerPoints != 0) {
        out << "180 " << s.playerLastJoint << " \n";
        Poses(out, s.playerLastJoint, 10, s.poseValue, s.poseDuration);
        out << "0 \n";
        ModelPoints(out, s.playerPoints, s.modelPointJoint);
    }
    for (int a = 0; a <= s.lastActor; ++a)
        out << s.actorPoints << " " << a * 10 << " -10 0 " << a * 10 << " -10 5 0 90 \n";
    for (int a = 0; a <= s.lastActor; ++a)
        ModelPoints(out, s.actorPoints, s.modelPointJoint);
    for (int a = 0; a <= s.lastActor; ++a) {
        out << "3 11 " << s.actorLastJoint << " \n";
        Poses(out, s.actorLastJoint, 7, s.poseValue, s.poseDuration);
    }
    out << s.lastViewGroup << " \n";
    for (int g = 0; g <= s.lastViewGroup; ++g) {
        out << s.lastViewBox << " \n";
        for (int b = 0; b <= s.lastViewBox; ++b)
            out << "0 0 1 1 \n";
    }
    LevelPoints(out, s.levelPoints, std::to_string(s.levelTransparency) + ' ' + std::to_string(s.levelBlended));
    for (int o = 0; o <= s.lastCollectable; ++o) {
        out << s.collectablePoints << " 2 0 2 \n";
        LevelPoints(out, s.collectablePoints, "0 0");
    }
    return out.str();
}
