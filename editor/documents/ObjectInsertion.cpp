// Inserting object files into a project. The file is read and checked whole,
// the object named and its moved textures located before it takes a slot, so
// a refused, unreadable or abandoned insertion leaves the project as it was.
#include "documents/DocumentCommands.h"
#include "documents/DocumentFile.h"
#include "documents/DocumentModel.h"
#include "documents/Imy_Obekt.h"
#include "documents/TextFormat.h"
#include "documents/TextureEntries.h"
#include "documents/TextureLocator.h"
#include "geometry/Triangulation.h"
#include "shell/TextureUpload.h"
#include "shell/NumberedNames.h"
#include "shell/ObjectFields.h"
#include "shell/OrtavelDlg.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

constexpr char kWaitForLightmaps[] = "Дождитесь конца рейдинга.";
// Only a project keeps embedded objects: an object document that held one
// could not be read back.
constexpr char kControlledOnlyInProjects[] = "Вставка управляемого объекта допускается только в проект.";
constexpr char kAutonomousOnlyInProjects[] = "Вставка автономно управляемого объекта допускается только в проект.";
constexpr char kStaticOnlyInProjects[] = "Вставка неподвижного объекта допускается только в проект.";
constexpr char kReplaceControlled[] =
    "          Управляемый объект уже присутствует в проекте.\n"
    "Вставка другого управляемого объекта приведет к его замене.\n"
    "                  Заменить управляемый объект новым?";
constexpr char kAutonomousLimit[] =
    "Допускается использование не более пятидесяти\n            автономно управляемых объектов.";
constexpr char kStaticLimit[] = "Допускается использование не более ста пятидесяти неподвижных объектов.";
constexpr char kCannotRead[] = "Не удалось прочитать файл:\n";
constexpr char kAddedTail[] = "), добавлен в проект.";
constexpr char kCollectableHead[] = "Собирательный объект (";
// An object's skeleton pose covers at most this many of its points.
constexpr int kMaxInsertedNeutralPoints = 2000;

// -- The kinds ------------------------------------------------------------------

enum class ObjectKind { Controlled, Autonomous, Static };

struct InsertionKind {
    ObjectKind kind;
    int documentKind;
    const char* onlyInProjects;
    const char* readingStatus;
    const char* processingStatus;
    int maxPoints;
    // Where an uploaded texture of the same path is looked for, in turn.
    std::array<EntryWalk, 4> shareOrder;
    // The table's names and last index, which a new name must not repeat;
    // none for the controlled object, which is alone in its table.
    const std::string* names;
    const int* lastIndex;
    // The name dialog's message begins with this, the name follows.
    const char* addedHead;
    // The refusal of a name an earlier object of the table has.
    const char* presentHead;
    const char* presentTail;
};

const InsertionKind kControlledKind = {
    ObjectKind::Controlled,
    DOC_CONTROLLED_OBJECT,
    kControlledOnlyInProjects,
    "Чтение упр. объекта...",
    "Обработка упр. объекта...",
    kMaxControlledPoints,
    {VisitControlledEntries, VisitStaticEntries, VisitAutonomousEntries, VisitDrawingEntries},
    nullptr,
    nullptr,
    "Управлянмый объект (",
    nullptr,
    nullptr,
};
const InsertionKind kAutonomousKind = {
    ObjectKind::Autonomous,
    DOC_AUTONOMOUS_OBJECT,
    kAutonomousOnlyInProjects,
    "Чтение авт. упр. объекта...",
    "Обработка авт. упр. объекта...",
    kMaxObjectPoints,
    {VisitAutonomousEntries, VisitStaticEntries, VisitControlledEntries, VisitDrawingEntries},
    g_AutonomousName,
    &g_LastAutonomousObject,
    "Автономно управлянмый объект (",
    "Автономно управлянмый объект (",
    "), присутствует в проекте.\n                                      Задайте другое имя объекта.",
};
const InsertionKind kStaticKind = {
    ObjectKind::Static,
    DOC_STATIC_OBJECT,
    kStaticOnlyInProjects,
    "Чтение неподвижного объекта...",
    "Обработка неподвижного объекта...",
    kMaxObjectPoints,
    {VisitStaticEntries, VisitAutonomousEntries, VisitControlledEntries, VisitDrawingEntries},
    g_StaticName,
    &g_LastStaticObject,
    "Неподвижный объект (",
    "Неподвижный объект (",
    "), присутствует в проекте.\n                           Задайте другое имя объекта.",
};

// -- Names ------------------------------------------------------------------------

// The file name without its extension; the whole name when it has none.
std::string ProposedObjectName(const std::string& fileName)
{
    const std::size_t dot = fileName.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? fileName : fileName.substr(0, dot);
}

bool NameTaken(const std::string& name, const std::string* names, int count)
{
    return std::find(names, names + count, name) != names + count;
}

// The proposed name, or the first of "name №2", "name №3", … no earlier object has.
std::string UniqueObjectName(const std::string& proposed, const std::string* names, int count)
{
    return FirstFreeName(proposed, proposed + kNameNumberSign, 2,
                         [&](const std::string& name) { return NameTaken(name, names, count); });
}

// -- From an object document to an object's record -----------------------------------

// The drawing of an object document as an embedded object's points. A fixed
// neutral pose gives the points its coordinates; the placement recomputes
// their offsets.
std::vector<ObjectPointImage> ObjectPointsOf(const DocumentImage& d)
{
    std::vector<ObjectPointImage> points;
    points.reserve(d.points.size());
    for (std::size_t p = 0; p < d.points.size(); ++p) {
        const DrawingPointImage& in = d.points[p];
        ObjectPointImage out;
        out.colorR = in.colorR;
        out.colorG = in.colorG;
        out.colorB = in.colorB;
        out.joint = in.joint;
        out.point = in.point;
        if (d.neutralFixed == 1)
            out.point = PlacedPoint{p < d.neutralSnapshot.size() ? d.neutralSnapshot[p] : Vec3{}, Vec3{}};
        out.end = in.end;
        out.u = in.u;
        out.v = in.v;
        out.textured = in.textured;
        out.texture = d.TextureOf(in);
        points.push_back(std::move(out));
    }
    return points;
}

std::vector<ObjectJointPoses> ObjectPosesOf(const DocumentImage& d)
{
    std::vector<ObjectJointPoses> joints(d.joints.size());
    for (std::size_t j = 0; j < d.joints.size(); ++j) {
        for (std::size_t k = 0; k < joints[j].size(); ++k) {
            const JointPoseImage& in = d.joints[j].poses[k];
            ObjectPoseImage& out = joints[j][k];
            out.angleZY = in.angleZY;
            out.angleXZ = in.angleXZ;
            out.angleXY = in.angleXY;
            out.frequency = in.frequency;
            out.origin = in.insertionOffset;
            out.startZY = in.startZY;
            out.startXZ = in.startXZ;
            out.startXY = in.startXY;
        }
    }
    return joints;
}

// What the document reader does not bound for an object file: its points
// against the object table's rows and its neutral pose against its points.
bool CheckObjectFile(const DocumentImage& d, int maxPoints, std::string& error)
{
    const int points = static_cast<int>(d.points.size());
    if (points > maxPoints) {
        error = "число точек объекта: " + std::to_string(points) + ", допустимо не более " + std::to_string(maxPoints);
        return false;
    }
    const int maxNeutral = std::min(points, kMaxInsertedNeutralPoints);
    if (d.neutralPointCount > maxNeutral) {
        error = "число точек нейтральной позы: " + std::to_string(d.neutralPointCount) + ", допустимо не более " +
                std::to_string(maxNeutral);
        return false;
    }
    return true;
}

// -- The command ---------------------------------------------------------------------

class ObjectInsertion {
public:
    ObjectInsertion(COrtavelDlg& dlg, const InsertionKind& kind) : m_Dlg(dlg), m_Kind(kind) {}

    void Run()
    {
        if (Refused() || !ChooseDocumentFile(m_Kind.documentKind, m_Path, m_FileName) || !Admitted())
            return;
        m_Dlg.ShowStatusText(m_Kind.readingStatus);
        // The boxes and dialogs below pump messages; nothing half-inserted may be drawn.
        g_ModelBusy = 1;
        if (!ReadObjectFile()) {
            Abandon();
            return;
        }
        m_Points = ObjectPointsOf(m_File);
        m_PointCount = static_cast<int>(m_Points.size());
        AskName();
        if (!LocateTextures()) {
            Abandon();
            return;
        }
        Commit();
        UploadTextures();
        Finish();
    }

private:
    // Shows the stop box; true, so that a test of refusals can return it.
    bool Refuse(const char* text)
    {
        m_Dlg.MessageBox(text, "", MB_OK | MB_ICONSTOP);
        return true;
    }

    bool Refused()
    {
        if (g_LightmapRendering == 1)
            return Refuse(kWaitForLightmaps);
        if (g_DocumentKind != DOC_PROJECT)
            return Refuse(m_Kind.onlyInProjects);
        return false;
    }

    // The table has room, or the user agrees to replace the controlled object.
    bool Admitted()
    {
        switch (m_Kind.kind) {
        case ObjectKind::Controlled:
            return g_ControlledPointCount == 0 || m_Dlg.MessageBox(kReplaceControlled, "", MB_YESNO) == IDYES;
        case ObjectKind::Autonomous:
            return g_LastAutonomousObject + 1 < kAutonomousObjectCapacity || !Refuse(kAutonomousLimit);
        case ObjectKind::Static:
            return g_LastStaticObject + 1 < kStaticObjectCapacity || !Refuse(kStaticLimit);
        }
        return false;
    }

    bool ReadObjectFile()
    {
        std::string error;
        if (ReadDocumentFile(m_Path, m_Kind.documentKind, m_File, error) &&
            CheckObjectFile(m_File, m_Kind.maxPoints, error))
            return true;
        m_Dlg.MessageBox(kCannotRead + m_Path + "\n" + error, "", MB_OK | MB_ICONSTOP);
        return false;
    }

    // Nothing was taken: only the status line and the busy flag go back.
    void Abandon()
    {
        g_ModelBusy = 0;
        m_Dlg.ShowStatusText("");
    }

    // -- Naming --

    int TableCount() const { return *m_Kind.lastIndex + 1; }

    std::string AddedMessage(const std::string& name) const
    {
        const bool collectable = m_Kind.kind == ObjectKind::Static && g_InsertStatus == STATIC_COLLECTABLE;
        return (collectable ? kCollectableHead : m_Kind.addedHead) + name + kAddedTail;
    }

    // The proposed (and for a table, unique) name, or one the user gives
    // that no earlier object has and that a document can store.
    void AskName()
    {
        const std::string proposed = ProposedObjectName(m_FileName);
        const std::string unique =
            m_Kind.names ? UniqueObjectName(proposed, m_Kind.names, TableCount()) : proposed;
        const std::string message = AddedMessage(unique);
        m_Name = unique;
        for (;;) {
            CImy_Obekt dialog(&m_Dlg);
            dialog.m_Message = message;
            dialog.m_Name = unique;
            if (dialog.DoModal() != IDOK)
                return;
            if (!CheckStorableName(dialog.m_Name))
                continue;
            if (!m_Kind.names || !NameTaken(dialog.m_Name, m_Kind.names, TableCount())) {
                m_Name = dialog.m_Name;
                return;
            }
            m_Dlg.MessageBox(m_Kind.presentHead + dialog.m_Name + m_Kind.presentTail, "", MB_OK | MB_ICONSTOP);
        }
    }

    // -- Textures --

    // The entries that can hold a polygon's attributes: all but the last point's.
    bool LocateTextures()
    {
        std::vector<std::string*> entries;
        for (std::size_t p = 0; p + 1 < m_Points.size(); ++p)
            entries.push_back(&m_Points[p].texture);
        return TextureLocator(m_Dlg).Locate(entries);
    }

    bool ShareTexture(const TextureEntry& entry) const
    {
        const EntryVisit match = [&entry](const TextureEntry& other) {
            if (other.textured != 1 || other.id == 0 || other.path != entry.path)
                return false;
            entry.id = other.id;
            entry.image = other.image;
            return true;
        };
        for (EntryWalk walk : m_Kind.shareOrder)
            if (walk(match))
                return true;
        return false;
    }

    // One upload per path across every table; an image that cannot be read
    // leaves its polygon untextured.
    void UploadTextures()
    {
        const EntryVisit upload = [this](const TextureEntry& entry) {
            if (entry.textured != 1 || ShareTexture(entry))
                return false;
            const UploadedTexture texture = UploadTexture(entry.path, ColorKey{});
            if (!texture.Valid()) {
                entry.textured = 0;
                return false;
            }
            entry.id = texture.name;
            entry.image = texture.image;
            return false;
        };
        switch (m_Kind.kind) {
        case ObjectKind::Controlled:
            VisitControlledEntries(upload);
            break;
        case ObjectKind::Autonomous:
            VisitAutonomousColumn(g_LastAutonomousObject, m_PointCount, upload);
            break;
        case ObjectKind::Static:
            VisitStaticColumn(g_LastStaticObject, m_PointCount, upload);
            break;
        }
    }

    // -- Taking the slot --

    void Commit()
    {
        switch (m_Kind.kind) {
        case ObjectKind::Controlled:
            CommitControlled();
            break;
        case ObjectKind::Autonomous:
            CommitAutonomous();
            break;
        case ObjectKind::Static:
            CommitStatic();
            break;
        }
    }

    // Every value the file gives the project's own insertion point, flash
    // point and object camera, with the object.
    void CommitControlled()
    {
        ReallocateControlledPointTables(m_PointCount + kControlledTableSpare);
        ControlledObjectImage record;
        record.name = m_Name;
        record.path = m_Path;
        record.headingOffset = g_ControlledHeadingOffset;  // the placement sets it
        record.joints = ObjectPosesOf(m_File);
        record.objectCamera = m_File.objectCamera;
        record.sizeCoefficient = m_File.sizeCoefficient;
        record.points = std::move(m_Points);
        StoreControlledObjectRecord(record);
        g_FlashPointSet = m_File.flashPointSet;
        StorePlaced(m_File.flashPoint, g_FlashPointX, g_FlashPointY, g_FlashPointZ, g_FlashPointOffsetX,
                    g_FlashPointOffsetY, g_FlashPointOffsetZ);
        StorePlacementPair(m_File.view.insertion, g_InsertionX, g_InsertionY, g_InsertionZ, g_InsertionOffsetX,
                           g_InsertionOffsetY, g_InsertionOffsetZ);
        g_InsertionHeading = m_File.view.insertionHeading;
    }

    void CommitAutonomous()
    {
        const int rows = std::max(g_AutonomousRowCount, m_PointCount);
        GrowAutonomousPointTables(rows + 1, g_LastAutonomousObject + 2);
        g_AutonomousRowCount = rows;
        g_AutonomousOldRowCount = rows + 1;
        const int a = ++g_LastAutonomousObject;
        g_CurrentAutonomousObject = a;

        AutonomousObjectImage record;
        record.placement = m_File.view.insertion;
        record.insertHeading = m_File.view.insertionHeading;
        record.heading = g_AutonomousHeading[a];  // the placement sets it
        record.speed = m_File.ownSpeed;
        record.stopClarity = m_File.ownStopClarity;
        record.joints = ObjectPosesOf(m_File);
        record.hasSizeCoefficient = true;
        record.sizeCoefficient = m_File.sizeCoefficient;
        record.name = m_Name;
        record.path = m_Path;
        record.points = std::move(m_Points);
        StoreAutonomousObjectRecord(a, record);
    }

    void CommitStatic()
    {
        const int rows = std::max(g_StaticRowCount, m_PointCount);
        GrowStaticPointTables(rows + 1, g_LastStaticObject + 2);
        g_StaticRowCount = rows;
        g_StaticOldRowCount = rows + 1;
        const int s = ++g_LastStaticObject;
        g_SelectedStaticObject = s;

        StaticObjectImage record;
        record.status = g_InsertStatus;
        record.placement = m_File.view.insertion;
        record.yaw = m_File.view.insertionHeading;
        record.name = m_Name;
        record.path = m_Path;
        record.points = std::move(m_Points);
        StoreStaticObjectRecord(s, record);
        g_StaticSizeCoefficient[s] = m_File.sizeCoefficient;
    }

    void Finish()
    {
        m_Dlg.ShowStatusText(m_Kind.processingStatus);
        switch (m_Kind.kind) {
        case ObjectKind::Controlled:
            m_Dlg.PlaceInsertedControlledObject();
            break;
        case ObjectKind::Autonomous:
            m_Dlg.PlaceInsertedAutonomousObject();
            break;
        case ObjectKind::Static:
            m_Dlg.PlaceInsertedStaticObject();
            AddStaticObjectTriangles(g_LastStaticObject);
            g_StaticObjectsHidden = 0;
            break;
        }
        g_ModelBusy = 0;
        m_Dlg.RedrawScene();
        m_Dlg.ShowStatusText("");
    }

    COrtavelDlg& m_Dlg;
    const InsertionKind& m_Kind;
    std::string m_Path, m_FileName, m_Name;
    DocumentImage m_File;
    std::vector<ObjectPointImage> m_Points;  // until they are stored
    int m_PointCount = 0;
};

}  // namespace

void COrtavelDlg::OnInsertControlledObject() { ObjectInsertion(*this, kControlledKind).Run(); }
void COrtavelDlg::OnInsertAutonomousObject() { ObjectInsertion(*this, kAutonomousKind).Run(); }
void COrtavelDlg::OnInsertStaticObject() { ObjectInsertion(*this, kStaticKind).Run(); }
