/*
 * Edits a copy of the editor lamp table, lamps 0..m_Last, one lamp at a time. The list box mirrors
 * their names, and m_Current picks the lamp whose sliders, swatches, name and kind boxes are
 * shown. Slider moves write both colours straight back into that lamp, while adding, renaming and
 * deleting change the table and then rebuild the list and the display. OnInitDialog sets the
 * slider ranges and swatch frames, then shows the opener's m_Lamp, m_Last and m_Current. m_Added
 * travels with its lamp through each deletion shift.
 */
#include "materials/Svet.h"

#include "materials/Nem_Lamp.h"
#include "platform/qt/Gdi.h"
#include "resources/DialogTemplates.h"
#include "resources/ResourceIds.h"
#include "shell/NumberedNames.h"

#include <algorithm>
#include <iterator>

namespace {

// Colour components run 0..1 and sliders 0..255: 0.5 shows at 127 after truncation and reads back
// as 127/255, about 0.498.
constexpr int kColorSteps = 255;
// Each colour's swatch fills the frame right of its sliders, in the
// template's order: the light's lies at (220, 32)-(344, 106).
enum SwatchFrame { LIGHT_FRAME, HIGHLIGHT_FRAME };

constexpr char kLampBaseName[] = "Лампа";
constexpr char kTooManyMessage[] = "Допускается установка не более восьми ламп.";
constexpr char kDeleteQuestion[] = "\n\nУдалить лампу?";

std::string NameInUseMessage(const std::string& name)
{
    return "Лампа с названием ( " + name + " ) уже существует. Задайте другое название лампы.";
}

int SliderPosition(float component) { return static_cast<int>(component * kColorSteps); }

COLORREF SwatchColor(const float (&color)[3])
{
    return RGB(SliderPosition(color[0]), SliderPosition(color[1]), SliderPosition(color[2]));
}

void ShowColor(CSliderCtrl (&sliders)[3], const float (&color)[3])
{
    for (int c = 0; c < 3; ++c)
        sliders[c].SetPos(SliderPosition(color[c]));
}

void TakeColor(float (&color)[3], const CSliderCtrl (&sliders)[3])
{
    for (int c = 0; c < 3; ++c)
        color[c] = static_cast<float>(sliders[c].GetPos()) / kColorSteps;
}

}  // namespace

CSvet::CSvet(CWnd* parent) : CDialog(IDD_SVET, parent) {}

void CSvet::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    const UINT lightIds[] = {IDC_LAMP_LIGHT_RED, IDC_LAMP_LIGHT_GREEN, IDC_LAMP_LIGHT_BLUE};
    const UINT highlightIds[] = {IDC_LAMP_HIGHLIGHT_RED, IDC_LAMP_HIGHLIGHT_GREEN, IDC_LAMP_HIGHLIGHT_BLUE};
    for (int c = 0; c < 3; ++c) {
        DDX_Control(pDX, static_cast<int>(lightIds[c]), m_LightSliders[c]);
        DDX_Control(pDX, static_cast<int>(highlightIds[c]), m_HighlightSliders[c]);
    }
    DDX_Control(pDX, IDC_LAMPS, m_List);
    DDX_Check(pDX, IDC_LAMP_MOVABLE, m_MovableBox);
    DDX_Check(pDX, IDC_LAMP_FIXED, m_FixedBox);
}

BOOL CSvet::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetFont(&TemplateFont());
    // Both swatch rectangles must exist before ShowCurrentLamp paints, and the ranges before it
    // places the sliders, so these steps come first.
    m_LightRect = SwatchInFrame(IDD_SVET, LIGHT_FRAME);
    m_HighlightRect = SwatchInFrame(IDD_SVET, HIGHLIGHT_FRAME);
    for (int c = 0; c < 3; ++c) {
        m_LightSliders[c].SetRange(0, kColorSteps);
        m_HighlightSliders[c].SetRange(0, kColorSteps);
    }
    FillList();
    ShowCurrentLamp();
    return TRUE;
}

void CSvet::FillList()
{
    m_List.ResetContent();
    // Inclusive up to m_Last: with m_Last at -1 the list stays empty and SetCurSel is given
    // m_Current of -1.
    for (int i = 0; i <= m_Last; ++i)
        m_List.AddString(m_Lamp[i].Name);
    m_List.SetCurSel(m_Current);
}

// Without a lamp the sliders and swatches show black and neither kind is ticked.
void CSvet::ShowCurrentLamp()
{
    static const EditorLamp kNoLamp;
    const EditorLamp& lamp = HasLamp() ? m_Lamp[m_Current] : kNoLamp;
    m_CurrentName = HasLamp() ? lamp.Name : std::string();
    SetDlgItemText(IDC_LAMP_NAME, m_CurrentName);
    ShowColor(m_LightSliders, lamp.LightColor);
    ShowColor(m_HighlightSliders, lamp.HighlightColor);
    m_LightSwatch = SwatchColor(lamp.LightColor);
    m_HighlightSwatch = SwatchColor(lamp.HighlightColor);
    ShowKind();
    PaintSwatches();
}

// The two boxes exclude each other; a click on the ticked one keeps it ticked.
void CSvet::ShowKind()
{
    // Only a Movable of exactly 1 ticks the movable box; any other value of a present lamp ticks
    // the fixed one.
    m_MovableBox = HasLamp() && m_Lamp[m_Current].Movable == 1 ? 1 : 0;
    m_FixedBox = HasLamp() && m_Lamp[m_Current].Movable != 1 ? 1 : 0;
    CheckDlgButton(IDC_LAMP_MOVABLE, m_MovableBox == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_LAMP_FIXED, m_FixedBox == 1 ? BST_CHECKED : BST_UNCHECKED);
}

void CSvet::OnHScroll(UINT code, UINT position, CWnd* slider)
{
    // Without a lamp the sliders still move, but nothing is stored and the swatches are not
    // repainted.
    if (HasLamp()) {
        EditorLamp& lamp = m_Lamp[m_Current];
        TakeColor(lamp.LightColor, m_LightSliders);
        TakeColor(lamp.HighlightColor, m_HighlightSliders);
        m_LightSwatch = SwatchColor(lamp.LightColor);
        m_HighlightSwatch = SwatchColor(lamp.HighlightColor);
        PaintSwatches();
    }
    CDialog::OnHScroll(code, position, slider);
}

void CSvet::OnPaint()
{
    CPaintDC paint(this);
    PaintSwatches();
}

void CSvet::PaintSwatches()
{
    CClientDC dc(this);
    CBrush light(m_LightSwatch);
    dc.FillRect(&m_LightRect, &light);
    CBrush highlight(m_HighlightSwatch);
    dc.FillRect(&m_HighlightRect, &highlight);
}

BOOL CSvet::OnCommand(UINT id)
{
    switch (id) {
    case IDC_ADD_LAMP: OnAddLamp(); return TRUE;
    case IDC_DELETE_LAMP: OnDeleteLamp(); return TRUE;
    case IDC_LAMP_MOVABLE: OnMovable(); return TRUE;
    case IDC_LAMP_FIXED: OnFixed(); return TRUE;
    default: return CDialog::OnCommand(id);
    }
}

void CSvet::OnControlNotify(UINT id, UINT code, CWnd* control)
{
    // A single click changes the current lamp; a double click renames the lamp under it.
    if (id == IDC_LAMPS && code == LBN_SELCHANGE)
        OnSelectLamp();
    else if (id == IDC_LAMPS && code == LBN_DBLCLK)
        OnRenameLamp();
    else
        CDialog::OnControlNotify(id, code, control);
}

void CSvet::OnSelectLamp()
{
    const int chosen = m_List.GetCurSel();
    if (chosen < 0 || chosen > m_Last)
        return;
    m_Current = chosen;
    ShowCurrentLamp();
}

// Another lamp's name is allowed here: only adding looks for duplicates.
void CSvet::OnRenameLamp()
{
    // Selecting first makes the double-clicked row current, so the rename applies to it.
    OnSelectLamp();
    if (!HasLamp())
        return;
    CNem_Lamp naming(this);
    naming.m_Name = m_Lamp[m_Current].Name;
    if (naming.DoModal() != IDOK)
        return;
    m_Lamp[m_Current].Name = naming.m_Name;
    FillList();
    ShowCurrentLamp();
}

bool CSvet::NameTaken(const std::string& name) const
{
    return std::any_of(m_Lamp, m_Lamp + (m_Last + 1), [&name](const EditorLamp& lamp) { return lamp.Name == name; });
}

bool CSvet::AskNewName(std::string& name)
{
    for (;;) {
        CNem_Lamp naming(this);
        const std::string numbered = kLampBaseName + std::string(kNameNumberSign);
        // The suggestion is recomputed on each pass against the table as it stands, with NameTaken
        // as the test of a free name.
        naming.m_Name = FirstFreeName(numbered + "1", numbered, 2, [this](const std::string& n) { return NameTaken(n); });
        if (naming.DoModal() != IDOK)
            return false;
        // The user may have typed over the suggestion, so the chosen name is checked again; a
        // taken one brings a stop box, and then the naming dialog reopens.
        if (!NameTaken(naming.m_Name)) {
            name = naming.m_Name;
            return true;
        }
        MessageBox(NameInUseMessage(naming.m_Name), "", MB_OK | MB_ICONSTOP);
    }
}

void CSvet::OnAddLamp()
{
    // m_Last is the last used index, so the table is full once it reaches kEditorLampCapacity - 1;
    // a name is asked for only when there is room.
    if (m_Last >= kEditorLampCapacity - 1) {
        MessageBox(kTooManyMessage, "", MB_OK | MB_ICONSTOP);
        return;
    }
    std::string name;
    if (!AskNewName(name))
        return;
    m_Current = ++m_Last;
    EditorLamp& lamp = m_Lamp[m_Current];
    // The slot is reset first so nothing of an earlier lamp in it remains; both colours then start
    // white, which puts every slider at 255.
    lamp = EditorLamp{};
    lamp.Name = name;
    std::fill(std::begin(lamp.LightColor), std::end(lamp.LightColor), 1.0f);
    std::fill(std::begin(lamp.HighlightColor), std::end(lamp.HighlightColor), 1.0f);
    m_Added[m_Current] = true;
    FillList();
    ShowCurrentLamp();
}

// The later lamps move down one place; the new last lamp becomes current.
void CSvet::OnDeleteLamp()
{
    if (!HasLamp())
        return;
    if (MessageBox(m_Lamp[m_Current].Name + kDeleteQuestion, "", MB_YESNO) != IDYES)
        return;
    // Example with lamps 0..3 and lamp 1 deleted: lamps 2 and 3 move to 1 and 2, slot 3 is reset,
    // m_Last becomes 2 and lamp 2 becomes current; m_Added shifts the same way.
    std::move(m_Lamp + m_Current + 1, m_Lamp + m_Last + 1, m_Lamp + m_Current);
    std::move(m_Added + m_Current + 1, m_Added + m_Last + 1, m_Added + m_Current);
    m_Lamp[m_Last] = EditorLamp{};
    m_Added[m_Last] = false;
    // Deleting the only lamp takes m_Last and m_Current to -1, the no-lamp state.
    m_Current = --m_Last;
    FillList();
    ShowCurrentLamp();
}

void CSvet::OnMovable()
{
    if (HasLamp())
        m_Lamp[m_Current].Movable = 1;
    // ShowKind runs even without a lamp, clearing the tick the click gave the box.
    ShowKind();
}

// A fixed lamp stays where it is seen: its displayed position becomes its place.
void CSvet::OnFixed()
{
    if (HasLamp()) {
        EditorLamp& lamp = m_Lamp[m_Current];
        lamp.Movable = 0;
        // Example: X 10 with DX 3 becomes X 7 and DX 0.
        lamp.X -= lamp.DX;
        lamp.Y -= lamp.DY;
        lamp.Z -= lamp.DZ;
        lamp.DX = lamp.DY = lamp.DZ = 0.0;
    }
    ShowKind();
}
