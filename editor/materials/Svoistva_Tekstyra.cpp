/*
 * Edits a copy of a texture mapping. Two groups of boxes, each with one box ticked, choose
 * positioning and replication. Three toggles give the drawing colour and the flips, and four edits
 * give the counts and block sizes. Small tables tie each box, edit and click to its member, and
 * they drive the data exchange, the initial ticks and command dispatch alike. Positioning and
 * replication change in the copy at each click; the toggles and numbers reach it only in OnOK,
 * which cleans the number texts before the exchange and replaces unusable values after it.
 */
#include "materials/Svoistva_Tekstyra.h"

#include "resources/DialogTemplates.h"
#include "resources/ResourceIds.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace {

// What an entry of a count or block size becomes when it is unusable.
constexpr double kFallbackEntry = 1.0;
// Parses to the same 1 as kFallbackEntry, so a replaced text and a replaced value agree.
constexpr char kFallbackText[] = "1";

// A box of one of the two groups in which exactly one is ticked.
struct ExclusiveBox {
    UINT id;
    // Pointer to the dialog's int for the box, which holds BST_CHECKED or BST_UNCHECKED.
    int CSvoistva_Tekstyra::*box;
    int value;
};

const ExclusiveBox kPositionBoxes[] = {
    {IDC_POSITION_SCREEN, &CSvoistva_Tekstyra::m_PositionScreenBox, POSITION_SCREEN},
    {IDC_POSITION_XY, &CSvoistva_Tekstyra::m_PositionXYBox, POSITION_XY},
    {IDC_POSITION_ZY, &CSvoistva_Tekstyra::m_PositionZYBox, POSITION_ZY},
    {IDC_POSITION_XZ, &CSvoistva_Tekstyra::m_PositionXZBox, POSITION_XZ},
};

const ExclusiveBox kReplicationBoxes[] = {
    {IDC_REPLICATE_NONE, &CSvoistva_Tekstyra::m_ReplicateNoneBox, REPLICATE_NONE},
    {IDC_REPLICATE_BY_COUNT, &CSvoistva_Tekstyra::m_ReplicateByCountBox, REPLICATE_BY_COUNT},
    {IDC_REPLICATE_BY_SIZE, &CSvoistva_Tekstyra::m_ReplicateBySizeBox, REPLICATE_BY_SIZE},
};

struct NumberEntry {
    UINT id;
    double TextureMapping::*field;
};

const NumberEntry kNumberEntries[] = {
    {IDC_COUNT_ACROSS, &TextureMapping::CountAcross},
    {IDC_COUNT_DOWN, &TextureMapping::CountDown},
    {IDC_BLOCK_WIDTH, &TextureMapping::BlockWidth},
    {IDC_BLOCK_HEIGHT, &TextureMapping::BlockHeight},
};

struct ClickHandler {
    UINT id;
    void (CSvoistva_Tekstyra::*handler)();
};

const ClickHandler kClickHandlers[] = {
    {IDC_POSITION_SCREEN, &CSvoistva_Tekstyra::OnPositionScreen},
    {IDC_POSITION_XY, &CSvoistva_Tekstyra::OnPositionXY},
    {IDC_POSITION_ZY, &CSvoistva_Tekstyra::OnPositionZY},
    {IDC_POSITION_XZ, &CSvoistva_Tekstyra::OnPositionXZ},
    {IDC_REPLICATE_NONE, &CSvoistva_Tekstyra::OnReplicateNone},
    {IDC_REPLICATE_BY_COUNT, &CSvoistva_Tekstyra::OnReplicateByCount},
    {IDC_REPLICATE_BY_SIZE, &CSvoistva_Tekstyra::OnReplicateBySize},
    {IDC_USE_DRAWING_COLOR, &CSvoistva_Tekstyra::OnUseDrawingColor},
    {IDC_FLIP_HORIZONTAL, &CSvoistva_Tekstyra::OnFlipHorizontal},
    {IDC_FLIP_VERTICAL, &CSvoistva_Tekstyra::OnFlipVertical},
};

// The flips are stored as a sign: -1 flipped, 1 not.
constexpr int kFlipped = -1;
constexpr int kUnflipped = 1;

int Ticked(bool on) { return on ? BST_CHECKED : BST_UNCHECKED; }

// Ticks the box whose value is `value` and clears the others of its group;
// none is ticked for a value the group does not have.
template <std::size_t N>
void TickOneOf(CSvoistva_Tekstyra& dialog, const ExclusiveBox (&group)[N], int value)
{
    for (const ExclusiveBox& g : group) {
        dialog.*g.box = Ticked(g.value == value);
        // Both the int and the button are set, so a later data exchange finds them agreeing.
        dialog.CheckDlgButton(static_cast<int>(g.id), static_cast<UINT>(dialog.*g.box));
    }
}

// "inf", "nan" and numbers beyond a double's range: the data exchange would
// refuse them or take them as they are, and neither gives a usable size.
bool NamesNonFiniteNumber(std::string_view text)
{
    // Spaces and a leading '+' are stripped because from_chars accepts neither.
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0.0;
    // Examples: " +inf " trims to "inf" and parses to infinity, giving true; "1e999" is out of
    // range, true; "12" is finite, false; "12abc" stops early, false.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Text that is not wholly a number, or is empty, is left to the data exchange.
    if (end != text.data() + text.size() || text.empty())
        return false;
    return error == std::errc::result_out_of_range || (error == std::errc() && !std::isfinite(value));
}

// Counts and block sizes divide and multiply the coordinates; zero, negative
// and non-finite ones would fold or lose the texture.
double Usable(double entry) { return std::isfinite(entry) && entry > 0.0 ? entry : kFallbackEntry; }

}  // namespace

CSvoistva_Tekstyra::CSvoistva_Tekstyra(CWnd* parent) : CDialog(IDD_SVOISTVA_TEKSTYRA, parent) {}

void CSvoistva_Tekstyra::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (const ExclusiveBox& g : kPositionBoxes)
        DDX_Check(pDX, static_cast<int>(g.id), this->*g.box);
    for (const ExclusiveBox& g : kReplicationBoxes)
        DDX_Check(pDX, static_cast<int>(g.id), this->*g.box);
    DDX_Check(pDX, IDC_USE_DRAWING_COLOR, m_UseDrawingColorBox);
    DDX_Check(pDX, IDC_FLIP_HORIZONTAL, m_FlipHorizontalBox);
    DDX_Check(pDX, IDC_FLIP_VERTICAL, m_FlipVerticalBox);
    for (const NumberEntry& entry : kNumberEntries)
        DDX_Text(pDX, static_cast<int>(entry.id), m_Mapping.*entry.field);
}

BOOL CSvoistva_Tekstyra::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetFont(&TemplateFont());
    // A Positioning or Replication value that matches no box leaves its whole group unticked.
    for (const ExclusiveBox& g : kPositionBoxes)
        this->*g.box = Ticked(g.value == m_Mapping.Positioning);
    for (const ExclusiveBox& g : kReplicationBoxes)
        this->*g.box = Ticked(g.value == m_Mapping.Replication);
    // Only a UseDrawingColor of 1 and flips of -1 tick their boxes; any other value shows
    // unticked.
    m_UseDrawingColorBox = Ticked(m_Mapping.UseDrawingColor == 1);
    m_FlipHorizontalBox = Ticked(m_Mapping.FlipHorizontal == kFlipped);
    m_FlipVerticalBox = Ticked(m_Mapping.FlipVertical == kFlipped);
    UpdateData(FALSE);
    return TRUE;
}

BOOL CSvoistva_Tekstyra::OnCommand(UINT id)
{
    // The click table is scanned in order, and the first id that matches runs; ids not in it go to
    // the base.
    for (const ClickHandler& click : kClickHandlers) {
        if (click.id == id) {
            (this->*click.handler)();
            return TRUE;
        }
    }
    return CDialog::OnCommand(id);
}

void CSvoistva_Tekstyra::ChoosePositioning(int positioning)
{
    // The copy changes at the click, not at acceptance, and the group's ticks are redrawn from the
    // value.
    m_Mapping.Positioning = positioning;
    TickOneOf(*this, kPositionBoxes, positioning);
}

void CSvoistva_Tekstyra::ChooseReplication(int replication)
{
    m_Mapping.Replication = replication;
    TickOneOf(*this, kReplicationBoxes, replication);
}

void CSvoistva_Tekstyra::TakeToggle(UINT id, int& box)
{
    // The button has already toggled itself; its state is read back into the int.
    box = Ticked(IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED);
}

void CSvoistva_Tekstyra::OnPositionScreen() { ChoosePositioning(POSITION_SCREEN); }
void CSvoistva_Tekstyra::OnPositionXY() { ChoosePositioning(POSITION_XY); }
void CSvoistva_Tekstyra::OnPositionZY() { ChoosePositioning(POSITION_ZY); }
void CSvoistva_Tekstyra::OnPositionXZ() { ChoosePositioning(POSITION_XZ); }
void CSvoistva_Tekstyra::OnReplicateNone() { ChooseReplication(REPLICATE_NONE); }
void CSvoistva_Tekstyra::OnReplicateByCount() { ChooseReplication(REPLICATE_BY_COUNT); }
void CSvoistva_Tekstyra::OnReplicateBySize() { ChooseReplication(REPLICATE_BY_SIZE); }
void CSvoistva_Tekstyra::OnUseDrawingColor() { TakeToggle(IDC_USE_DRAWING_COLOR, m_UseDrawingColorBox); }
void CSvoistva_Tekstyra::OnFlipHorizontal() { TakeToggle(IDC_FLIP_HORIZONTAL, m_FlipHorizontalBox); }
void CSvoistva_Tekstyra::OnFlipVertical() { TakeToggle(IDC_FLIP_VERTICAL, m_FlipVerticalBox); }

void CSvoistva_Tekstyra::ReplaceNonFiniteEntries()
{
    // Runs before the exchange, so "inf" or "1e999" reaches it as "1".
    for (const NumberEntry& entry : kNumberEntries)
        if (NamesNonFiniteNumber(GetDlgItemText(static_cast<int>(entry.id))))
            SetDlgItemText(static_cast<int>(entry.id), kFallbackText);
}

void CSvoistva_Tekstyra::OnOK()
{
    ReplaceNonFiniteEntries();
    // A text that is no number fails the exchange and keeps the dialog open.
    if (!UpdateData(TRUE))
        return;
    // Example: a count across of 0 or -2 becomes 1; 3.5 stays 3.5.
    for (const NumberEntry& entry : kNumberEntries)
        m_Mapping.*entry.field = Usable(m_Mapping.*entry.field);
    // The toggles reach the mapping only here, from the ints the exchange has just read.
    m_Mapping.UseDrawingColor = m_UseDrawingColorBox == BST_CHECKED ? 1 : 0;
    m_Mapping.FlipHorizontal = m_FlipHorizontalBox == BST_CHECKED ? kFlipped : kUnflipped;
    m_Mapping.FlipVertical = m_FlipVerticalBox == BST_CHECKED ? kFlipped : kUnflipped;
    EndDialog(IDOK);
}
