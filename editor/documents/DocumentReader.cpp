// ParseDocument: a document file, section by section in writing order, into
// a DocumentImage. Every count is checked against the table that will hold it
// before anything is read by it, so a bad file is refused whole.
#include "documents/DocumentImage.h"

#include "documents/DocumentFile.h"
#include "documents/TextFormat.h"
#include "shell/ModelCapacities.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <unordered_map>

namespace {

// The texture names of the drawing's points: each distinct line is decoded
// and stored once, and a point keeps its index. A polygon's texture and
// "Нет текстуры" take turns along the stream, so the last two lines met are
// tried before the table.
class PointNameTable {
public:
    // Holds a reference to the caller's name list and appends to it, so that list must outlive the
    // table; an index handed out is always that name's position in the list.
    explicit PointNameTable(std::vector<std::string>& names) : m_Names(names) {}

    // Returns the index of `line`, adding the decoded name on first sight. For example, lines A,
    // B, A, B give 0, 1, 0, 1: the third and fourth calls are answered by the two recent entries
    // without a map lookup.
    int IndexOf(std::string_view line)
    {
        // A hit here returns without touching the ring, so the recent pair keeps alternating as
        // long as the stream alternates between two lines.
        for (const Known& known : m_Recent)
            if (known.index >= 0 && known.line == line)
                return known.index;
        // The candidate index is the list's current size, so a line seen for the first time gets
        // the next free position and a line already in the map keeps its old one.
        const auto [at, added] = m_Index.try_emplace(line, static_cast<int>(m_Names.size()));
        // Only a newly added line is decoded; a repeat costs just the lookup.
        if (added)
            m_Names.push_back(NameToUtf8(line));
        // Overwrites the older of the two recent entries, turn about.
        m_Recent[m_Next] = {line, at->second};
        m_Next = (m_Next + 1) % kRecent;
        return at->second;
    }

private:
    // One remembered line and its index; index -1 marks an empty slot, so an unused slot never
    // matches a line.
    struct Known {
        std::string_view line;
        int index = -1;
    };
    static constexpr int kRecent = 2;

    std::vector<std::string>& m_Names;
    // Keys are string_views, not copies, which is why the bytes being parsed must stay alive while
    // the table is in use; the table lives only inside ReadPoints.
    std::unordered_map<std::string_view, int> m_Index;  // views into the file's bytes
    Known m_Recent[kRecent];
    int m_Next = 0;
};

// Reads one document into the caller's image in a single forward pass over `bytes`. Each section
// method returns false on the first refusal, and the error text is kept from that first failure
// only.
class DocumentParser {
public:
    DocumentParser(std::string_view bytes, int kind, DocumentImage& image)
        : m_in(bytes), m_kind(kind), m_doc(image)
    {
    }

    // Resets the image, then runs the sections in file order, stopping at the first one that
    // fails. On refusal the image keeps whatever was read before the failing token.
    bool Parse()
    {
        // The point records' room is kept: it is written again below.
        std::vector<DrawingPointImage> pointRoom = std::move(m_doc.points);
        // clear() drops the old records but keeps the vector's capacity, so reopening a document
        // of similar size does not reallocate.
        pointRoom.clear();
        m_doc = DocumentImage{};
        m_doc.points = std::move(pointRoom);
        // The kind is recorded before it is checked, so even a refused image carries the requested
        // kind.
        m_doc.kind = m_kind;
        // This refusal comes before m_section is set, so its message names a byte but no section.
        if (m_kind < DOC_PROJECT || m_kind > DOC_STATIC_OBJECT)
            return Refuse("неизвестный вид документа");
        // Every refusal names its section, so that the user can find the
        // damaged place in a file of thousands of numbers.
        struct SectionRow {
            // The section's name, used in refusal messages.
            const char* name;
            // The member function that reads the section; sections that do not apply to this kind
            // return true without reading.
            bool (DocumentParser::*read)();
        };
        static constexpr SectionRow kSections[] = {
            {"заголовок", &DocumentParser::ReadPreamble},
            {"остов", &DocumentParser::ReadSkeleton},
            {"параметры игры", &DocumentParser::ReadGameSettings},
            {"управление", &DocumentParser::ReadControl},
            {"ящики видимости", &DocumentParser::ReadViewBoxes},
            {"вид", &DocumentParser::ReadViewState},
            {"управляемый объект", &DocumentParser::ReadControlledObject},
            {"автономные объекты", &DocumentParser::ReadAutonomousObjects},
            {"неподвижные объекты", &DocumentParser::ReadStaticObjects},
            {"точки", &DocumentParser::ReadPoints},
            {"карты освещения", &DocumentParser::ReadLightmaps},
        };
        for (const SectionRow& section : kSections) {
            // Set before the read, so every Fail during that section names it.
            m_section = section.name;
            if (!(this->*section.read)())
                return false;
        }
        return true;
    }

    const std::string& Error() const { return m_error; }

private:
    // Sections for light sources, view boxes and embedded objects exist only in project documents.
    bool Project() const { return m_kind == DOC_PROJECT; }
    // Only the controlled and autonomous object documents carry joints, joint bindings and a
    // skeleton section.
    bool HasSkeleton() const { return m_kind == DOC_CONTROLLED_OBJECT || m_kind == DOC_AUTONOMOUS_OBJECT; }

    // -- Failures ------------------------------------------------------------

    // The reason, then where: "(раздел «вид», байт 812)".
    void Fail(const std::string& reason, std::size_t offset)
    {
        // The first failure wins: a later Fail, for example the reader's own failure reported
        // again by Sound, cannot overwrite the message.
        if (!m_error.empty())
            return;
        m_error = reason + " (";
        if (m_section)
            m_error += std::string("раздел «") + m_section + "», ";
        m_error += "байт " + std::to_string(offset) + ")";
    }
    // Reports at the reader's current offset and returns false, so callers can write `return
    // Refuse(...)`.
    bool Refuse(const std::string& reason)
    {
        Fail(reason, m_in.Offset());
        return false;
    }
    // True while every token so far was sound.
    bool Sound()
    {
        // Token reads do not fail one by one; a run of Double() calls is checked once by a single
        // Sound afterwards, which reports the reader's own reason and offset.
        if (!m_in.Failed())
            return true;
        Fail(m_in.ErrorReason(), m_in.ErrorOffset());
        return false;
    }
    // Builds a message with the value and its allowed range, for example "…: 12, допустимо от 0 до
    // 8".
    bool RefuseOutOfRange(const char* what, long long value, long long lo, long long hi)
    {
        return Refuse(std::string(what) + ": " + std::to_string(value) + ", допустимо от " + std::to_string(lo) +
                      " до " + std::to_string(hi));
    }
    // Reads an int that must lie within lo..hi; `what` names it in the refusal.
    bool Bounded(int& out, int lo, int hi, const char* what)
    {
        // `out` is written even when refused, so callers must not rely on it after false.
        out = m_in.Int();
        if (!Sound())
            return false;
        if (out < lo || out > hi)
            return RefuseOutOfRange(what, out, lo, hi);
        return true;
    }

    // -- Tokens --------------------------------------------------------------

    int Int() { return m_in.Int(); }
    double Double() { return m_in.Double(); }
    // Reads x, y, z in that order; failures surface at the next Sound.
    Vec3 Triple()
    {
        Vec3 v;
        v.x = Double();
        v.y = Double();
        v.z = Double();
        return v;
    }
    // A point is written as its three coordinates followed by its three offsets.
    PlacedPoint Placed()
    {
        PlacedPoint p;
        p.at = Triple();
        p.offset = Triple();
        return p;
    }
    // A placement is a placed position followed by a placed direction: twelve numbers in all.
    PlacementImage Placement()
    {
        PlacementImage p;
        p.position = Placed();
        p.direction = Placed();
        return p;
    }
    // A name line whose marker must be `marker`.
    bool Name(std::string& out, char marker = kNameMarker)
    {
        char seen = 0;
        // `seen` receives the line's leading marker, which Marked compares with the one expected.
        out = m_in.Name(&seen);
        return Marked(seen, marker);
    }
    // A point's name line, as its index in `names`.
    bool PointName(int& index, PointNameTable& names)
    {
        char seen = 0;
        // Takes the raw bytes without decoding, so PointNameTable decodes each distinct name only
        // once.
        const std::string_view line = m_in.NameBytes(&seen);
        if (!Marked(seen, kNameMarker))
            return false;
        index = names.IndexOf(line);
        return true;
    }
    bool Marked(char seen, char marker)
    {
        // A reader failure is reported before the marker is checked, so a truncated file is not
        // reported as a wrong marker.
        if (!Sound())
            return false;
        if (seen != marker)
            return Refuse(std::string("ожидалась строка имени, начинающаяся с «") + marker + "»");
        return true;
    }

    // -- Sections ------------------------------------------------------------

    bool ReadPreamble()
    {
        // Which fields the preamble holds, and in what order, depends on the kind; a project
        // document has no leading size coefficient.
        if (m_kind != DOC_PROJECT)
            m_doc.sizeCoefficient = Double();
        const unsigned pointCount = m_in.Unsigned();
        if (!Sound())
            return false;
        // Checked while still unsigned, so no count is turned into an int until it is known to fit
        // kMaxDocumentPoints.
        if (pointCount > static_cast<unsigned>(kMaxDocumentPoints))
            return RefuseOutOfRange("число точек", pointCount, 0, kMaxDocumentPoints);
        m_pointCount = static_cast<int>(pointCount);
        if (!ReadLabelAndLightmapFlag())
            return false;
        if (!Bounded(m_doc.controlledPointCount, 0, kMaxControlledPoints, "число точек управляемого объекта") ||
            !Bounded(m_doc.lastAutonomousObject, -1, kMaxDocumentAutonomousObjects - 1,
                     "последний автономный объект"))
            return false;
        // A row count is written only when at least one object of that type exists, so it is read
        // only then; with -1 it keeps its default.
        if (m_doc.lastAutonomousObject >= 0 &&
            !Bounded(m_doc.autonomousRowCount, 0, kMaxStoredRowCount, "число строк автономных объектов"))
            return false;
        if (!Bounded(m_doc.lastStaticObject, -1, kMaxDocumentStaticObjects - 1, "последний неподвижный объект"))
            return false;
        if (m_doc.lastStaticObject >= 0 &&
            !Bounded(m_doc.staticRowCount, 0, kMaxStoredRowCount, "число строк неподвижных объектов"))
            return false;
        // After the counts are read, an object document must report none of them: zero controlled
        // points and -1 for both last indices.
        if (!Project() && (m_doc.controlledPointCount > 0 || m_doc.lastAutonomousObject >= 0 ||
                           m_doc.lastStaticObject >= 0))
            return Refuse("документ объекта не может содержать вложенные объекты");
        if (m_kind == DOC_AUTONOMOUS_OBJECT) {
            m_doc.ownSpeed = Double();
            m_doc.ownStopClarity = Double();
        }
        if (m_kind == DOC_CONTROLLED_OBJECT)
            m_doc.objectCamera = Placement();
        if (m_kind == DOC_PROJECT || m_kind == DOC_CONTROLLED_OBJECT) {
            m_doc.flashPointSet = Int();
            m_doc.flashPoint = Placed();
        }
        // For a static object this value replaces the one read at the start of the preamble.
        if (m_kind == DOC_STATIC_OBJECT)
            m_doc.sizeCoefficient = Double();
        return Sound();
    }

    // The token after the point count: the label marker, or the lightmaps flag itself.
    bool ReadLabelAndLightmapFlag()
    {
        // One token serves two purposes: equal to LabelImageMarker, it announces a label and the
        // flag follows the label; otherwise it is the flag itself.
        const double first = Double();
        if (!Sound())
            return false;
        double flag = first;
        if (first == LabelImageMarker) {
            m_doc.hasLabel = true;
            if (!ReadLabel())
                return false;
            flag = Double();
            if (!Sound())
                return false;
        }
        // The flag must be exactly 0 or 1: 0.5, -1 or 2 are refused, and 1.0 becomes 1.
        if (flag != std::trunc(flag) || flag < 0.0 || flag > 1.0)
            return Refuse("признак карт освещения: " + FormatDouble(flag, kLaterDoubleDigits) + ", допустимо 0 или 1");
        m_doc.lightmapsPresent = static_cast<int>(flag);
        return true;
    }

    bool ReadLabel()
    {
        // The file goes column by column (x outer), while the buffer is addressed row by row: x =
        // 1, y = 0 starts at kLabelChannels, and x = 0, y = 1 starts at kLabelSize *
        // kLabelChannels.
        for (int x = 0; x < kLabelSize; ++x) {
            for (int y = 0; y < kLabelSize; ++y) {
                const int base = (x + y * kLabelSize) * kLabelChannels;
                for (int c = 0; c < kLabelChannels; ++c) {
                    int value = 0;
                    // Each channel value must fit an unsigned char, so the cast below cannot wrap.
                    if (!Bounded(value, 0, std::numeric_limits<unsigned char>::max(), "байт этикетки"))
                        return false;
                    m_doc.label[static_cast<std::size_t>(base + c)] = static_cast<unsigned char>(value);
                }
            }
        }
        return true;
    }

    bool ReadSkeleton()
    {
        if (!HasSkeleton())
            return true;
        if (!Bounded(m_doc.currentAction, 0, kDocumentActionCount - 1, "текущее действие") ||
            !Bounded(m_doc.neutralPointCount, 0, kMaxNeutralSnapshotPoints, "число точек нейтральной позы"))
            return false;
        m_doc.neutralFixed = Int();
        m_doc.skeletonAtNeutral = Int();
        if (!Sound())
            return false;
        // The snapshot points are present only when the neutral pose is fixed; otherwise the
        // snapshot stays empty whatever neutralPointCount says.
        if (m_doc.neutralFixed == 1) {
            m_doc.neutralSnapshot.resize(static_cast<std::size_t>(m_doc.neutralPointCount));
            for (Vec3& p : m_doc.neutralSnapshot)
                p = Triple();
        }
        // For skeleton kinds this replaces the coefficient read in the preamble.
        m_doc.sizeCoefficient = Double();
        int lastJoint = -1;
        if (!Bounded(lastJoint, -1, kMaxDocumentJoints - 1, "последний сустав"))
            return false;
        // A last index of -1 gives no joints; the bound keeps the table at most kMaxDocumentJoints
        // long.
        m_doc.joints.resize(static_cast<std::size_t>(lastJoint + 1));
        for (JointImage& joint : m_doc.joints)
            if (!ReadJoint(joint))
                return false;
        return true;
    }

    bool ReadJoint(JointImage& joint)
    {
        joint.movePlane = Int();
        joint.movedTwoPlanes = Int();
        joint.neutralHandle = Triple();
        joint.pivot.at = Triple();
        joint.pivot.offset = Triple();
        joint.handle.at = Triple();
        joint.handle.offset = Triple();
        // Every joint carries the same fixed number of poses, one for each element of `poses`, all
        // read field by field in this order.
        for (JointPoseImage& pose : joint.poses) {
            pose.angleZY = Double();
            pose.angleXZ = Double();
            pose.angleXY = Double();
            pose.frequency = Double();
            pose.insertionOffset = Triple();
            pose.pivot = Triple();
            pose.startZY = Double();
            pose.startXZ = Double();
            pose.startXY = Double();
            pose.startHandle = Triple();
            pose.state = Int();
        }
        // The joint name ends the record and uses its own marker, which tells it apart from other
        // name lines.
        return Sound() && Name(joint.name, kJointNameMarker);
    }

    bool ReadGameSettings()
    {
        GameSettings& s = m_doc.gameSettings.value;
        // The same member-pointer table drives the comparison in StoredGameSettings::operator==,
        // so what is read and what is compared are one field list; `whole` picks an int field,
        // otherwise the double field is used.
        for (const StoredSettingField& f : kStoredSettings) {
            if (f.whole)
                s.*f.whole = Int();
            else
                s.*f.real = Double();
        }
        return Sound();
    }

    bool ReadControl()
    {
        if (!Project())
            return true;
        // Only a project has a control section; for other kinds `control` stays at its default.
        ControlParameters& c = m_doc.control.value;
        c.ViewMode = Int();
        c.StopClarity = Double();
        c.StopClarityMaximal = Int();
        int count = 0;
        if (!Bounded(count, 0, kMaxDocumentLightSources, "число источников света"))
            return false;
        m_doc.lightSources.resize(static_cast<std::size_t>(count));
        // Each light source ends with its name line; a missing marker stops the read at that
        // light.
        for (LightSourceImage& light : m_doc.lightSources) {
            light.point = Placed();
            light.colorR = Int();
            light.colorG = Int();
            light.colorB = Int();
            light.range = Double();
            if (!Sound() || !Name(light.name))
                return false;
        }
        c.Scheme = Int();
        // The remaining control values come in the order of kStoredControlValues, the list also
        // used by StoredControl::operator==.
        for (const StoredControlValue& f : kStoredControlValues)
            c.*f.value = Double();
        return Sound();
    }

    bool ReadViewBoxes()
    {
        if (!Project())
            return true;
        int lastGroup = -1;
        // Group and box counts are stored as last indices, so -1 means none and the resize below
        // gets last + 1.
        if (!Bounded(lastGroup, -1, kMaxDocumentViewBoxGroups - 1, "последняя группа ящиков видимости"))
            return false;
        m_doc.viewBoxGroups.resize(static_cast<std::size_t>(lastGroup + 1));
        for (ViewBoxGroupImage& group : m_doc.viewBoxGroups) {
            group.viewpoint = Placed();
            int lastBox = -1;
            if (!Bounded(lastBox, -1, kMaxDocumentViewBoxes - 1, "последний ящик видимости группы"))
                return false;
            group.boxes.resize(static_cast<std::size_t>(lastBox + 1));
            // Every box has the same fixed number of corners, each a placed point.
            for (ViewBoxImage& box : group.boxes)
                for (PlacedPoint& corner : box.corners)
                    corner = Placed();
        }
        return Sound();
    }

    bool ReadViewState()
    {
        ViewStateImage& v = m_doc.view;
        for (int k = 0; k < kDocumentGlyphPoints; ++k) {
            v.glyph[static_cast<std::size_t>(k)] = Triple();
            v.glyphShift[static_cast<std::size_t>(k)] = Triple();
        }
        v.camera = Placement();
        v.cameraHeading = Double();
        v.insertion = Placement();
        v.insertionHeading = Double();
        v.screenPanX = Double();
        v.screenPanY = Double();
        v.modelPan = Triple();
        v.screenOffsetX = Double();
        v.screenOffsetY = Double();
        v.zoom = Double();
        v.origin = Triple();
        // The plane and the button must lie within their enum ranges before they are stored as
        // valid choices.
        if (!Sound() || !Bounded(v.drawingPlane, PLANE_YX, PLANE_FREE, "плоскость рисования") ||
            !Bounded(v.parallelButton, BUTTON_UP, BUTTON_DOWN, "кнопка параллельной проекции"))
            return false;
        v.viewYaw = Double();
        v.viewPitch = Double();
        // Each coordinate is followed by its own offset.
        v.originMarker.at.x = Double();
        v.originMarker.offset.x = Double();
        v.originMarker.at.y = Double();
        v.originMarker.offset.y = Double();
        v.originMarker.at.z = Double();
        v.originMarker.offset.z = Double();
        v.background = Triple();
        return Sound();
    }

    bool ReadControlledObject()
    {
        // Nothing is read when a project reports zero controlled points; hasControlledObject then
        // stays false.
        if (!Project() || m_doc.controlledPointCount == 0)
            return true;
        m_doc.hasControlledObject = true;
        ControlledObjectImage& o = m_doc.controlled;
        int frames = 0;
        // The shot texture comes first, then the explosion frame count, then that many frame
        // names.
        if (!Name(o.shotTexture) || !Bounded(frames, 0, kMaxDocumentExplosionFrames, "число кадров взрыва"))
            return false;
        o.explosionTextures.resize(static_cast<std::size_t>(frames));
        for (std::string& frame : o.explosionTextures)
            if (!Name(frame))
                return false;
        if (!Name(o.flashTexture) || !Name(o.name) || !Name(o.path))
            return false;
        o.headingOffset = Double();
        // Joint poses follow the heading offset; their count comes from ReadObjectJointCount.
        if (!Sound() || !ReadObjectJointCount(o.joints))
            return false;
        for (ObjectJointPoses& joint : o.joints) {
            for (ObjectPoseImage& pose : joint) {
                pose.angleZY = Double();
                pose.angleXZ = Double();
                pose.angleXY = Double();
                pose.origin = Triple();
                pose.startZY = Double();
                pose.startXZ = Double();
                pose.startXY = Double();
                pose.frequency = Double();
            }
        }
        o.objectCamera = Placement();
        o.sizeCoefficient = Double();
        // The point count is the one read in the preamble, and these points carry joint bindings.
        return Sound() && ReadObjectPoints(o.points, m_doc.controlledPointCount, true);
    }

    // Reads a last joint index (-1 for none) and sizes the pose table to last + 1.
    bool ReadObjectJointCount(std::vector<ObjectJointPoses>& joints)
    {
        int lastJoint = -1;
        if (!Bounded(lastJoint, -1, kMaxDocumentJoints - 1, "последний сустав объекта"))
            return false;
        joints.resize(static_cast<std::size_t>(lastJoint + 1));
        return true;
    }

    // Sizes `points` to `count` and reads each record. Static objects pass withJoint false because
    // their records have no joint field.
    bool ReadObjectPoints(std::vector<ObjectPointImage>& points, int count, bool withJoint)
    {
        points.resize(static_cast<std::size_t>(count));
        for (ObjectPointImage& p : points) {
            p.colorR = Double();
            p.colorG = Double();
            p.colorB = Double();
            if (withJoint && !ReadJointBinding(p.joint))
                return false;
            p.point = Placed();
            p.end = Int();
            p.u = Double();
            p.v = Double();
            p.textured = Int();
            if (!Sound() || !Name(p.texture))
                return false;
        }
        return true;
    }

    // A point's joint: none, or one of the joints a skeleton can have.
    bool ReadJointBinding(int& joint)
    {
        joint = Int();
        if (!Sound())
            return false;
        // kNoJoint is accepted; any other value must be a joint index below kMaxDocumentJoints.
        if (joint != kNoJoint && (joint < 0 || joint >= kMaxDocumentJoints))
            return Refuse("неверный номер сустава точки: " + std::to_string(joint));
        return true;
    }

    bool ReadAutonomousObjects()
    {
        if (!Project())
            return true;
        // The file holds two passes over the objects: first every object's motion, point count and
        // placement, then every object's poses, names and points.
        m_doc.autonomous.resize(static_cast<std::size_t>(m_doc.lastAutonomousObject + 1));
        std::vector<int> pointCounts;
        for (AutonomousObjectImage& o : m_doc.autonomous) {
            int count = 0;
            if (!ReadAutonomousMotion(o) ||
                !Bounded(count, 0, kMaxObjectPoints, "число точек автономного объекта"))
                return false;
            // An object may not have more points than the row count from the preamble, since its
            // table is created with that many rows.
            if (count > m_doc.autonomousRowCount)
                return Refuse("число строк автономных объектов меньше числа точек объекта");
            // Kept for the second pass, where the points are finally read.
            pointCounts.push_back(count);
            o.placement = Placement();
            o.insertHeading = Double();
            o.heading = Double();
        }
        for (std::size_t a = 0; a < m_doc.autonomous.size(); ++a)
            if (!ReadAutonomousPoses(m_doc.autonomous[a], pointCounts[a]))
                return false;
        return Sound();
    }

    bool ReadAutonomousMotion(AutonomousObjectImage& o)
    {
        AutonomousMotionImage& m = o.motion;
        m.hideFar = Int();
        m.hideBeyond = Double();
        m.avoidBounds = Int();
        m.avoidWalls = Int();
        m.hitControlled = Int();
        m.computeLimitOn = Int();
        m.computeBeyond = Double();
        m.lineOfSight = Int();
        m.attackKind = Int();
        m.approachDistance = Double();
        m.attackDistance = Double();
        m.wallOwner = Int();
        m.otherWallsOn = Int();
        int bounds = 0;
        if (!Sound() || !Bounded(bounds, 0, kMaxDocumentBoundSegments, "число отрезков границ движения"))
            return false;
        // Each bound segment stores its end before its start.
        o.bounds.resize(static_cast<std::size_t>(bounds));
        for (MotionBoundImage& b : o.bounds) {
            b.end = Placed();
            b.start = Placed();
        }
        return Sound();
    }

    bool ReadAutonomousPoses(AutonomousObjectImage& o, int pointCount)
    {
        o.speed = Double();
        o.stopClarity = Double();
        if (!Sound() || !ReadObjectJointCount(o.joints))
            return false;
        for (ObjectJointPoses& joint : o.joints) {
            for (ObjectPoseImage& pose : joint) {
                pose.angleZY = Double();
                pose.angleXZ = Double();
                pose.angleXY = Double();
                pose.frequency = Double();
                pose.origin = Triple();
            }
            // Written once after every joint's actions.
            o.sizeCoefficient = Double();
            o.hasSizeCoefficient = true;
        }
        return Sound() && Name(o.name) && Name(o.path) && ReadObjectPoints(o.points, pointCount, true);
    }

    bool ReadStaticObjects()
    {
        if (!Project())
            return true;
        // With lastStaticObject -1 this is empty and the loop reads nothing.
        m_doc.statics.resize(static_cast<std::size_t>(m_doc.lastStaticObject + 1));
        for (StaticObjectImage& o : m_doc.statics) {
            o.status = Int();
            o.placement = Placement();
            o.yaw = Double();
            int count = 0;
            if (!Sound() || !Bounded(count, 0, kMaxObjectPoints, "число точек неподвижного объекта"))
                return false;
            // Same rule as for autonomous objects: the preamble's row count must cover this
            // object's points.
            if (count > m_doc.staticRowCount)
                return Refuse("число строк неподвижных объектов меньше числа точек объекта");
            if (!Name(o.name) || !Name(o.path) || !ReadObjectPoints(o.points, count, false))
                return false;
        }
        return true;
    }

    bool ReadPoints()
    {
        // With no points, even the slot-0 fields before the records are absent.
        if (m_pointCount == 0)
            return true;
        // The slot-0 fields come before the first record and follow the same kind-dependent layout
        // as the records.
        if (HasSkeleton() && !ReadJointBinding(m_doc.slot0Joint))
            return false;
        m_doc.slot0Transparent = Int();
        if (Project()) {
            m_doc.slot0Lit = Int();
            m_doc.slot0Hidden = Int();
        }
        // Each record is built as it is read: the table is written once.
        m_doc.points.reserve(static_cast<std::size_t>(m_pointCount));
        // Fills m_doc.pointTextures, which Parse emptied, so point texture indices start at 0.
        PointNameTable names(m_doc.pointTextures);
        for (int k = 0; k < m_pointCount; ++k) {
            // The record is built in place; on refusal the partly filled last record stays in the
            // table.
            DrawingPointImage& p = m_doc.points.emplace_back();
            p.colorR = Double();
            p.colorG = Double();
            p.colorB = Double();
            p.blend = Double();
            if (HasSkeleton() && !ReadJointBinding(p.joint))
                return false;
            p.transparent = Int();
            if (Project()) {
                p.lit = Int();
                p.hidden = Int();
            }
            p.point = Placed();
            p.end = Int();
            p.u = Double();
            p.v = Double();
            p.textured = Int();
            if (!Sound() || !PointName(p.texture, names))
                return false;
        }
        return true;
    }

    bool ReadLightmaps()
    {
        if (m_doc.lightmapsPresent != 1)
            return true;
        // Object lightmaps can number at most the total point rows of all static objects, summed
        // here.
        int staticPolygonRows = 0;
        for (const StaticObjectImage& o : m_doc.statics)
            staticPolygonRows += static_cast<int>(o.points.size());
        // Level rectangles can number at most the drawing's points.
        if (!Bounded(m_doc.levelLightmapCount, 0, m_pointCount, "число карт освещения уровня") ||
            !Bounded(m_doc.objectLightmapCount, 0, staticPolygonRows, "число карт освещения объектов"))
            return false;
        // Level rectangles come first and object rectangles after: with 2 level and 1 object
        // rectangle, rectangles 0 and 1 are level and 2 belongs to a static object.
        m_doc.lightmapRects.resize(static_cast<std::size_t>(m_doc.levelLightmapCount + m_doc.objectLightmapCount));
        for (std::size_t r = 0; r < m_doc.lightmapRects.size(); ++r) {
            LightmapRectImage& rect = m_doc.lightmapRects[r];
            rect.width = Int();
            rect.height = Int();
            rect.x = Int();
            rect.y = Int();
            rect.start = Int();
            rect.owner = Int();
            if (!Sound())
                return false;
            const bool level = r < static_cast<std::size_t>(m_doc.levelLightmapCount);
            if (!(level ? ReadLevelRectPoints(rect) : ReadStaticRectPoints(rect)))
                return false;
        }
        return true;
    }

    // The u, v of rows start + 1 up to the first closing one, of a run of `ends`.
    template <class Point>
    bool ReadRectPoints(LightmapRectImage& rect, const std::vector<Point>& points)
    {
        // Reads one u, v pair per row, starting at row start + 1 (index start) and ending at the
        // first row whose end flag is 1. Example: start 3 and end at index 5 read three pairs, for
        // indices 3, 4 and 5.
        const int count = static_cast<int>(points.size());
        if (rect.start < 0 || rect.start >= count)
            return Refuse("неверный многоугольник карты освещения: " + std::to_string(rect.start));
        for (int row = rect.start + 1;; ++row) {
            // Running past the last point without meeting an end flag means the polygon never
            // closes, and the rectangle is refused.
            if (row > count)
                return Refuse("многоугольник карты освещения не замкнут");
            rect.uv.push_back(Double());
            rect.uv.push_back(Double());
            if (points[static_cast<std::size_t>(row - 1)].end == 1)
                break;
        }
        return Sound();
    }

    bool ReadLevelRectPoints(LightmapRectImage& rect) { return ReadRectPoints(rect, m_doc.points); }

    bool ReadStaticRectPoints(LightmapRectImage& rect)
    {
        // The owner must name an existing static object; statics has lastStaticObject + 1 entries,
        // so the index below is in range.
        if (rect.owner < 0 || rect.owner > m_doc.lastStaticObject)
            return Refuse("неверный объект карты освещения: " + std::to_string(rect.owner));
        return ReadRectPoints(rect, m_doc.statics[static_cast<std::size_t>(rect.owner)].points);
    }

    // Reads tokens from the bytes in order and keeps the first failure's reason and offset.
    TextReader m_in;
    int m_kind;
    DocumentImage& m_doc;
    // The drawing's point count from the preamble; it decides whether ReadPoints reads anything
    // and bounds the level lightmap count.
    int m_pointCount = 0;
    // Null until the section loop starts; Fail leaves the section out of the message while it is
    // null.
    const char* m_section = nullptr;
    // The first failure's message; it stays empty on success.
    std::string m_error;
};

}  // namespace

bool StoredGameSettings::operator==(const StoredGameSettings& other) const
{
    // Compares only the fields listed in kStoredSettings, each as int or as double according to
    // its entry.
    return std::all_of(std::begin(kStoredSettings), std::end(kStoredSettings), [&](const StoredSettingField& f) {
        return f.whole ? value.*f.whole == other.value.*f.whole : value.*f.real == other.value.*f.real;
    });
}

bool StoredControl::operator==(const StoredControl& other) const
{
    // Copies of both values are compared: four fields directly, then every field in
    // kStoredControlValues.
    ControlParameters a = value;
    ControlParameters b = other.value;
    if (std::tie(a.ViewMode, a.StopClarity, a.StopClarityMaximal, a.Scheme) !=
        std::tie(b.ViewMode, b.StopClarity, b.StopClarityMaximal, b.Scheme))
        return false;
    return std::all_of(std::begin(kStoredControlValues), std::end(kStoredControlValues),
                       [&](const StoredControlValue& f) { return a.*f.value == b.*f.value; });
}

// Returns true with `image` filled in. On refusal `error` gets the message with its section and
// byte offset, and `image` holds whatever was read before the failure; `error` is left unchanged
// on success.
bool ParseDocument(std::string_view bytes, int kind, DocumentImage& image, std::string& error)
{
    DocumentParser parser(bytes, kind, image);
    if (parser.Parse())
        return true;
    error = parser.Error();
    return false;
}
