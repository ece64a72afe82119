// "Сменить статус": the open document becomes a document of another kind.
// What the new kind cannot hold is removed without asking, the placement
// tool follows the kind, and the document loses its file, so that the next
// save asks where the converted document goes.
#include "documents/DocumentCommands.h"
#include "documents/DocumentFile.h"
#include "documents/Smenit_Statys.h"
#include "shell/OrtavelDlg.h"
#include "shell/PlacementPairs.h"
#include "shell/SkeletonTables.h"

#include <string>

namespace {

constexpr char kNeverSavedName[] = "Новый";
constexpr std::size_t kExtensionLength = 4;  // ".orv"

bool IsObjectWithSkeleton(int kind) { return kind == DOC_CONTROLLED_OBJECT || kind == DOC_AUTONOMOUS_OBJECT; }

bool HasEmbeddedObjects()
{
    return g_ControlledPointCount > 0 || g_LastAutonomousObject >= 0 || g_LastStaticObject >= 0;
}

// Runs a delete command with its silent flag set, so that it neither asks
// nor redraws.
void DeleteSilently(COrtavelDlg& dlg, void (COrtavelDlg::*command)(), int& silentFlag)
{
    silentFlag = 1;
    (dlg.*command)();
    silentFlag = 0;
}

// An object document holds no embedded objects.
void RemoveEmbeddedObjects(COrtavelDlg& dlg)
{
    DeleteSilently(dlg, &COrtavelDlg::OnDeleteAutonomousObjects, g_SilentDeleteAutonomous);
    DeleteSilently(dlg, &COrtavelDlg::OnDeleteStaticObjects, g_SilentDeleteStatic);
    DeleteSilently(dlg, &COrtavelDlg::OnDeleteControlledObject, g_SilentDeleteControlled);
}

void UnbindEveryPoint()
{
    for (int p = 0; p <= g_PointCount && p < kDrawingPointCapacity; ++p)
        g_PointJoint[p] = kNoJoint;
}

void ConvertToProject(COrtavelDlg& dlg, int previous)
{
    if (!IsObjectWithSkeleton(previous))
        return;
    DeleteSilently(dlg, &COrtavelDlg::OnDeleteJoints, g_SilentDeleteJoints);
    SetPlacementToolForKind(dlg, DOC_PROJECT);
}

void ConvertToObject(COrtavelDlg& dlg, int previous, int kind)
{
    if (previous == DOC_PROJECT) {
        RemoveEmbeddedObjects(dlg);
        SetPlacementToolForKind(dlg, kind);
    }
    // Bindings made for another skeleton, or for none, mean nothing to this one.
    if (IsObjectWithSkeleton(kind) && (previous == DOC_PROJECT || previous == DOC_STATIC_OBJECT))
        UnbindEveryPoint();
    if (kind == DOC_CONTROLLED_OBJECT)
        AimObjectCameraAtInsertion();
}

// The file name without its extension; a name too short to have one stays whole.
std::string BaseName(const std::string& fileName)
{
    return fileName.size() > kExtensionLength ? fileName.substr(0, fileName.size() - kExtensionLength) : fileName;
}

std::string ConvertedFileName(int kind)
{
    if (g_DocumentFileName == kNeverSavedName)
        return kNeverSavedName;
    return BaseName(g_DocumentFileName) + "." + KindTexts(kind).extension;
}

// Whether the conversion took away something the view showed: a skeleton,
// embedded objects, or the object camera, which only a controlled-object
// document shows.
bool ConversionChangedView(int previous, int kind, bool hadJoints, bool hadObjects)
{
    const bool cameraShown = g_Palette.ShowCameraButton == BUTTON_DOWN;
    if (kind == DOC_PROJECT && IsObjectWithSkeleton(previous) && hadJoints)
        return true;
    if (previous == DOC_PROJECT && hadObjects)
        return true;
    return cameraShown && (previous == DOC_CONTROLLED_OBJECT || kind == DOC_CONTROLLED_OBJECT);
}

}  // namespace

void COrtavelDlg::OnChangeDocumentKind()
{
    const int previous = g_DocumentKind;
    CSmenit_Statys dialog(this);
    dialog.m_Kind = previous;
    if (dialog.DoModal() != IDOK)
        return;
    const int kind = dialog.m_Kind;
    if (kind < DOC_PROJECT || kind > DOC_STATIC_OBJECT || kind == previous)
        return;
    const bool hadJoints = g_LastJoint >= 0;
    const bool hadObjects = HasEmbeddedObjects();

    g_DocumentKind = kind;
    if (kind == DOC_PROJECT)
        ConvertToProject(*this, previous);
    else
        ConvertToObject(*this, previous, kind);

    g_WindowTitle = DocumentTitle(kind, ConvertedFileName(kind));
    SetWindowText(g_WindowTitle);
    g_DocumentHasPath = 0;
    g_SaveToKnownPath = 0;
    if (ConversionChangedView(previous, kind, hadJoints, hadObjects))
        RedrawScene();
}
