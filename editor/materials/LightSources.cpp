// The game light sources' commands: adding with a proposed name, deleting
// one or all, the properties dialog, the double click that opens it, and
// the toggle of the lightmap layer.
#include "materials/LightSources.h"

#include "documents/TextFormat.h"
#include "shell/PaletteState.h"
#include "shell/PlacementPairs.h"
#include "materials/Nazvanie_Istochnik_Svet.h"
#include "materials/Svoistva_Istochnik_Sveta.h"
#include "shell/NumberedNames.h"
#include "shell/OrtavelDlg.h"

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr char kTooManyMessage[] = "Количество источнико света не может быть более тридцати.";
constexpr char kEmptyNameMessage[] = "Введите название источника света.";
constexpr char kNameInUseMessage[] = "Такое название источника света существует. Задайте другое название.";
constexpr char kNoSourcesMessage[] = "Источники света отсутствуют.";
constexpr char kShowSourcesQuestion[] = "Источники света не показаны.\n  Показать источники света?";
constexpr char kDeleteAllQuestion[] =
    "Источники света будут удалены без возможности востановления.\n"
    "                                         Продолжить?";

// Builds the delete confirmation with the source's name in brackets; 52 spaces are put before the
// closing question word.
std::string DeleteOneQuestion(const std::string& name)
{
    return "Источник света  (" + name + ")  будет удален без возможности востановления.\n" + std::string(52, ' ') +
           "Продолжить?";
}

// A linear scan of names[0..count-1] that skips index `self`, so a source may keep its own name;
// with self -1 no index is skipped. A count of 0 always gives false.
bool NameInUse(const std::string& name, const std::string* names, int count, int self)
{
    for (int i = 0; i < count; ++i)
        if (i != self && names[i] == name)
            return true;
    return false;
}

// A snapshot of the table's names, in table order.
std::vector<std::string> TableNames()
{
    std::vector<std::string> names;
    for (int i = 0; i < g_LightSourceCount; ++i)
        names.push_back(g_LightSource[i].Name);
    return names;
}

// The name is asked until it is acceptable; the dialog cannot refuse, and
// whatever it holds when it closes is the candidate.
std::string AskNewSourceName(COrtavelDlg& dlg)
{
    // The names are taken once, since the table does not change while the naming dialog keeps
    // reopening.
    const std::vector<std::string> names = TableNames();
    const int count = static_cast<int>(names.size());
    CNazvanie_Istochnik_Svet naming(&dlg);
    naming.m_Name = ProposedLightSourceName(names.data(), count);
    // There is no exit but an acceptable name. Each refusal has already shown its stop box, and
    // the dialog reopens with a new proposal.
    for (;;) {
        naming.DoModal();
        if (AcceptableLightSourceName(dlg, naming.m_Name, names.data(), count, -1))
            return naming.m_Name;
        // A taken name leads to the first free numbered one.
        const bool taken = NameInUse(naming.m_Name, names.data(), count, -1);
        // A taken name leads to the first free numbered one: with "Источник света" and "Источник
        // света №2" both taken, it gives "Источник света №3". An empty or unstorable name restarts
        // from the base name.
        naming.m_Name = ProposedLightSourceName(names.data(), count, taken ? naming.m_Name : kLightSourceBaseName);
    }
}

// Resets every field to the LightSource defaults and keeps only the name. The name is taken by
// value, so a caller may pass the slot's own name (as deleting all does) without losing it to the
// reset.
void ClearLightSource(int i, std::string name)
{
    g_LightSource[i] = LightSource{};
    g_LightSource[i].Name = std::move(name);
}

// Only the first g_LightSourceCount entries are copied; the selection is handed over as it stands.
void CopyTableInto(CSvoistva_Istochnik_Sveta& dialog)
{
    dialog.m_Count = g_LightSourceCount;
    dialog.m_Current = g_SelectedLightSource;
    for (int i = 0; i < g_LightSourceCount; ++i) {
        const LightSource& light = g_LightSource[i];
        dialog.m_ColorR[i] = light.ColorR;
        dialog.m_ColorG[i] = light.ColorG;
        dialog.m_ColorB[i] = light.ColorB;
        dialog.m_Range[i] = light.Range;
        dialog.m_Name[i] = light.Name;
    }
}

// m_Count is not read back, so the dialog edits sources but the table keeps its count.
void TakeTableFrom(const CSvoistva_Istochnik_Sveta& dialog)
{
    for (int i = 0; i < g_LightSourceCount; ++i) {
        LightSource& light = g_LightSource[i];
        light.ColorR = dialog.m_ColorR[i];
        light.ColorG = dialog.m_ColorG[i];
        light.ColorB = dialog.m_ColorB[i];
        light.Range = dialog.m_Range[i];
        light.Name = dialog.m_Name[i];
    }
}

// The first source in table order whose marker is under the point wins; -1 when there is none.
int LightSourceUnderMouse(CPoint point)
{
    for (int i = 0; i < g_LightSourceCount; ++i) {
        const LightSource& light = g_LightSource[i];
        if (PointUnderMouse(light.X, light.Y, light.DX, light.DY, point.x, point.y))
            return i;
    }
    return -1;
}

}  // namespace

// Numbering starts at 2, since the unnumbered base name stands for the first source.
std::string ProposedLightSourceName(const std::string* names, int count, const std::string& first)
{
    return FirstFreeName(first, kLightSourceBaseName + std::string(kNameNumberSign), 2,
                         [&](const std::string& name) { return NameInUse(name, names, count, -1); });
}

// The document stores names in Windows-1251 within its readers' byte limit;
// a name that would not come back unchanged is refused here, where it is typed.
bool AcceptableLightSourceName(CWnd& owner, const std::string& name, const std::string* names, int count, int self)
{
    // The checks run in this order, and the first refusal stops the others.
    if (name.empty()) {
        owner.MessageBox(kEmptyNameMessage, "", MB_OK | MB_ICONSTOP);
        return false;
    }
    if (NameInUse(name, names, count, self)) {
        owner.MessageBox(kNameInUseMessage, "", MB_OK | MB_ICONSTOP);
        return false;
    }
    return CheckStorableName(name);
}

void COrtavelDlg::OnAddLightSource()
{
    // The capacity is checked before the name is asked, so the user never names a source that
    // cannot be added.
    if (g_LightSourceCount >= kLightSourceCapacity) {
        MessageBox(kTooManyMessage, "", MB_OK | MB_ICONSTOP);
        return;
    }
    const std::string name = AskNewSourceName(*this);
    const int i = g_LightSourceCount;
    ClearLightSource(i, name);
    g_LightSource[i].X = g_OriginMarkerX;
    g_LightSource[i].Y = g_OriginMarkerY;
    g_LightSource[i].Z = g_OriginMarkerZ;
    g_SelectedLightSource = i;
    // The count grows only after the new slot is filled and selected.
    g_LightSourceCount = i + 1;
    // Only the free view moves to plane ZX, so only there is the move announced.
    CloseOpenPolygonAnnounced(g_DrawingPlane == PLANE_FREE);
    if (g_DrawingPlane == PLANE_FREE)
        ShowStandardPlaneView();
    // The sources are shown so the new one, placed at the origin marker, can be seen.
    PutPaletteButtonDown(*this, PALETTE_SHOW_CAMERA);
    UpdateViewOffsets();
}

void COrtavelDlg::OnDeleteLightSource()
{
    // Without a valid selection nothing happens.
    if (g_LightSourceCount == 0 || g_SelectedLightSource < 0 || g_SelectedLightSource >= g_LightSourceCount)
        return;
    const std::string question = DeleteOneQuestion(g_LightSource[g_SelectedLightSource].Name);
    if (MessageBox(question, "", MB_YESNO | MB_ICONWARNING) != IDYES)
        return;
    // Later sources shift down one. For example, deleting slot 0 of 3 moves slots 1 and 2 into 0
    // and 1, then clears slot 2. The selection is dropped because its index now names another
    // source.
    --g_LightSourceCount;
    for (int i = g_SelectedLightSource; i < g_LightSourceCount; ++i)
        g_LightSource[i] = g_LightSource[i + 1];
    ClearLightSource(g_LightSourceCount, kLightSourceBaseName);
    g_SelectedLightSource = -1;
    RedrawScene();
}

void COrtavelDlg::OnDeleteAllLightSources()
{
    if (g_LightSourceCount == 0)
        return;
    if (MessageBox(kDeleteAllQuestion, "", MB_YESNO | MB_ICONWARNING) != IDYES)
        return;
    // Each slot is reset but keeps its name; only the count says the sources are gone.
    for (int i = 0; i < g_LightSourceCount; ++i)
        ClearLightSource(i, g_LightSource[i].Name);
    g_LightSourceCount = 0;
    g_SelectedLightSource = -1;
    RedrawScene();
}

void COrtavelDlg::OnLightSourceProperties()
{
    if (g_LightSourceCount == 0) {
        MessageBox(kNoSourcesMessage, "", MB_OK | MB_ICONSTOP);
        return;
    }
    // The dialog needs the sources shown; declining cancels it.
    if (g_Palette.ShowCameraButton != BUTTON_DOWN) {
        if (MessageBox(kShowSourcesQuestion, "", MB_YESNO) != IDYES)
            return;
        PutPaletteButtonDown(*this, PALETTE_SHOW_CAMERA);
    }
    // With a missing or stale selection, the first source is chosen and the scene is redrawn
    // before the dialog opens.
    if (g_SelectedLightSource < 0 || g_SelectedLightSource >= g_LightSourceCount) {
        g_SelectedLightSource = 0;
        RedrawScene();
    }
    CSvoistva_Istochnik_Sveta dialog(this);
    CopyTableInto(dialog);
    // Cancelling leaves the table untouched.
    if (dialog.DoModal() != IDOK)
        return;
    TakeTableFrom(dialog);
    RedrawScene();
}

void COrtavelDlg::OpenLightSourceAt(CPoint point)
{
    // The dialog opens only over a source, which is selected first so that the properties open on
    // it.
    const int i = LightSourceUnderMouse(point);
    if (i < 0)
        return;
    g_SelectedLightSource = i;
    OnLightSourceProperties();
}

void COrtavelDlg::OnShowLighting()
{
    // This toggle relies on the flag being 0 or 1.
    g_ShowLightmap = 1 - g_ShowLightmap;
    RedrawScene();
}
