/*
 * The caller sets m_Kind to the open document's kind before opening. OnCreate builds the three
 * kind buttons stacked on the right. OnInitDialog sets their font and fills the prompt and button
 * texts from the table row for m_Kind, then pushes them to the controls through DoDataExchange. A
 * press on a kind button swaps m_Kind for the kind that button stands for and ends the dialog with
 * IDOK.
 */
#include "documents/Smenit_Statys.h"

#include "resources/DialogTemplates.h"
#include "resources/ResourceIds.h"
#include "shell/ToolState.h"

namespace {

// CreatePointFont takes tenths of a point, so this is 9 points.
constexpr int kButtonFontTenths = 90;
constexpr char kButtonFontFace[] = "Arial";

// The buttons stand one under another on the dialog's right.
constexpr int kButtonTop = 5;
constexpr int kButtonHeight = 24;
// Pitch 28 over height 24 leaves a 4-pixel gap; the buttons' tops are at 5, 33 and 61.
constexpr int kButtonPitch = 28;

struct KindChoice {
    const char* prompt;
    int kinds[CSmenit_Statys::kKindButtonCount];  // what buttons 139, 140, 141 choose
};

// Indexed by DocumentKind - DOC_PROJECT.
const KindChoice kChoices[] = {
    {"Смените статус (ПРОЕКТ) на любой другой статус путем выбора.\n"
     "                   В случае отказа от смены нажмите (Закрыть).",
     {DOC_CONTROLLED_OBJECT, DOC_AUTONOMOUS_OBJECT, DOC_STATIC_OBJECT}},
    {"Смените статус (УПРАВЛЯЕМЫЙ ОБЪЕКТ) на любой другой статус\n"
     "      путем выбора. В случае отказа от смены нажмите (Закрыть).",
     {DOC_PROJECT, DOC_AUTONOMOUS_OBJECT, DOC_STATIC_OBJECT}},
    {"Смените статус (АВТОНОМНО УПРАВЛЯЕМЫЙ ОБЪЕКТ) на любой\n"
     "  другой статус путем выбора. В случае отказа от смены нажмите\n"
     "                                                (Закрыть).",
     {DOC_PROJECT, DOC_CONTROLLED_OBJECT, DOC_STATIC_OBJECT}},
    {"Смените статус (НЕПОДВИЖНЫЙ ОБЪЕКТ) на любой другой статус\n"
     "       путем выбора. В случае отказа от смены нажмите (Закрыть).",
     {DOC_PROJECT, DOC_CONTROLLED_OBJECT, DOC_AUTONOMOUS_OBJECT}},
};

// Indexed by kind - DOC_PROJECT, in the same order as kChoices.
const char* const kKindNames[] = {"Проект", "Управляемый объект", "Автономно управляемый объект",
                                  "Неподвижный объект"};

// A kind outside the four falls back to the project row, so the index stays within kChoices.
const KindChoice& ChoiceFor(int kind)
{
    if (kind < DOC_PROJECT || kind > DOC_STATIC_OBJECT)
        kind = DOC_PROJECT;
    return kChoices[kind - DOC_PROJECT];
}

}  // namespace

CSmenit_Statys::CSmenit_Statys(CWnd* parent) : CDialog(IDD_SMENIT_STATYS, parent) {}

CSmenit_Statys::~CSmenit_Statys() = default;

// `button` is not checked here; OnCommand only passes 0..2.
int CSmenit_Statys::KindOfButton(int currentKind, int button)
{
    return ChoiceFor(currentKind).kinds[button];
}

void CSmenit_Statys::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The button ids run on from IDC_KIND_BUTTON_FIRST.
    for (int i = 0; i < kKindButtonCount; ++i)
        DDX_Text(pDX, static_cast<int>(IDC_KIND_BUTTON_FIRST) + i, m_KindButtonText[i]);
    DDX_Text(pDX, IDC_KIND_PROMPT, m_Prompt);
}

int CSmenit_Statys::OnCreate()
{
    if (CDialog::OnCreate() == -1)
        return -1;
    // The buttons exist before OnInitDialog sets their font and fills their text.
    for (int i = 0; i < kKindButtonCount; ++i) {
        const int top = kButtonTop + kButtonPitch * i;
        const CRect place(kKindButtonLeft, top, kKindButtonRight, top + kButtonHeight);
        m_KindButton[i].Create("", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, place, this, IDC_KIND_BUTTON_FIRST + i);
    }
    return 0;
}

BOOL CSmenit_Statys::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The prompt's lines are laid out for the template font.
    SetFont(&TemplateFont());
    // The font is a member, so it outlives the buttons that use it.
    m_Font.CreatePointFont(kButtonFontTenths, kButtonFontFace);
    for (CButton& button : m_KindButton)
        button.SetFont(&m_Font);
    const KindChoice& choice = ChoiceFor(m_Kind);
    m_Prompt = choice.prompt;
    for (int i = 0; i < kKindButtonCount; ++i)
        m_KindButtonText[i] = kKindNames[choice.kinds[i] - DOC_PROJECT];
    UpdateData(FALSE);
    return TRUE;
}

BOOL CSmenit_Statys::OnCommand(UINT id)
{
    const int button = static_cast<int>(id) - static_cast<int>(IDC_KIND_BUTTON_FIRST);
    // Any other command, such as the close button, goes to the dialog's default handling.
    if (button < 0 || button >= kKindButtonCount)
        return CDialog::OnCommand(id);
    // m_Kind changes only here, so closing any other way leaves the current kind.
    m_Kind = KindOfButton(m_Kind, button);
    EndDialog(IDOK);
    return TRUE;
}
