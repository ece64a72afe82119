/*
 * Builds the Qt widget behind each ControlKind and carries the MFC-style control classes' calls
 * over to it; each class finds its widget through NativeWidget and a qobject_cast. User actions
 * travel back to the parent CWnd as DispatchCommand, OnControlNotify or OnHScroll, with the parent
 * found through WindowFromNative and GetParent. Changes the program makes run under a
 * QSignalBlocker, or through signals Qt raises only for the user, so handlers hear only of what
 * the user did. g_editBeingTyped and a list box's pending program row are the state shared between
 * a notification and the SetControlText or SetCurSel its handler calls back.
 */
#include "platform/qt/Controls.h"

#include "platform/qt/internal/WindowAccess.h"
#include "platform/qt/internal/WindowState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextCursor>
#include <QTreeWidget>

#include <algorithm>

using namespace platform::internal;

namespace platform::internal {
namespace {

// A track bar's range until SetRange says otherwise.
constexpr int kDefaultSliderMax = 100;

// Null when the widget has no CWnd, or its CWnd has no parent.
CWnd* ParentOf(QWidget* widget)
{
    CWnd* self = WindowFromNative(widget);
    return self ? self->GetParent() : nullptr;
}

// Sends the control's id as a command to its parent; nothing happens when either window is
// missing.
void SendCommand(QWidget* widget)
{
    CWnd* self = WindowFromNative(widget);
    CWnd* parent = ParentOf(widget);
    if (self && parent)
        DispatchCommand(*parent, static_cast<UINT>(self->GetDlgCtrlID()));
}

// Passes the control's id, the notification code and the control itself to the parent's
// OnControlNotify.
void SendNotify(QWidget* widget, UINT code)
{
    CWnd* self = WindowFromNative(widget);
    CWnd* parent = ParentOf(widget);
    if (self && parent)
        parent->OnControlNotify(static_cast<UINT>(self->GetDlgCtrlID()), code, self);
}

// The edit whose typed change its parent is being told of: a text the
// parent sets into it then corrects what the user is typing.
QPointer<QLineEdit> g_editBeingTyped;

void NotifyTypedChange(QLineEdit* edit)
{
    // The previous value is restored rather than cleared, so a notice raised while another is
    // being handled leaves the outer edit still marked when the inner one returns.
    QPointer<QLineEdit> previous = g_editBeingTyped;
    g_editBeingTyped = edit;
    SendNotify(edit, EN_CHANGE);
    g_editBeingTyped = previous;
}

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// An icon static: the image at its own size from the top-left corner, the
// surface showing around it.
class IconView final : public QWidget {
public:
    explicit IconView(QWidget* parent) : QWidget(parent) {}

protected:
    // With no icon set, or no CWnd behind the widget, nothing is painted and the surface beneath
    // shows.
    void paintEvent(QPaintEvent*) override
    {
        CWnd* owner = WindowFromNative(this);
        const QImage image = owner ? IconToImage(owner->State().icon) : QImage();
        if (image.isNull())
            return;
        QPainter painter(this);
        painter.drawImage(0, 0, image);
    }
};

// A frame static: only its edge is painted, so what lies in the window's
// surface under it (an OpenGL picture) shows through.
class FrameView final : public QWidget {
public:
    FrameView(QWidget* parent, bool etched) : QWidget(parent), m_etched(etched) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Nothing is drawn for an empty or negative size, which also keeps the w - 1 and h - 1
        // below from going negative.
        QPainter painter(this);
        const int w = width();
        const int h = height();
        if (w <= 0 || h <= 0)
            return;
        if (!m_etched) {
            // The outline runs from 0 to w - 1, so a 10 x 6 frame has its edge on the outermost
            // pixel ring.
            painter.setPen(Qt::black);
            painter.drawRect(0, 0, w - 1, h - 1);
            return;
        }
        // A sunken outer edge round a raised inner one: shadow, highlight, then
        // highlight, shadow, the top-left lines first so the corners come out right.
        const QColor shadow = ToQColor(GetSysColor(COLOR_BTNSHADOW));
        const QColor highlight = ToQColor(GetSysColor(COLOR_BTNHIGHLIGHT));
        // For a 10 x 6 frame: shadow along row 0 for x 0..8 and column 0 for y 0..4, then
        // highlight along row 1 for x 1..7 and column 1 for y 1..3.
        painter.fillRect(0, 0, w - 1, 1, shadow);
        painter.fillRect(0, 0, 1, h - 1, shadow);
        painter.fillRect(1, 1, std::max(0, w - 3), 1, highlight);
        painter.fillRect(1, 1, 1, std::max(0, h - 3), highlight);
        // The bottom and right highlight lines span the full width and height, so they close the
        // corners the top-left lines left open. The inner shadow lines then sit just inside them.
        painter.fillRect(0, h - 1, w, 1, highlight);
        painter.fillRect(w - 1, 0, 1, h, highlight);
        painter.fillRect(1, h - 2, std::max(0, w - 2), 1, shadow);
        painter.fillRect(w - 2, 1, 1, std::max(0, h - 2), shadow);
    }

private:
    bool m_etched;
};

// A control lower than its font's line shows the line's bottom, so that
// descenders stay whole; what it gives up is the top of the line, the room the
// font keeps above its tallest letters. The toolkit would show the top. An
// edit and the static text beside it both do, so that they keep one line.
template <class Control>
class LineBottomKept : public Control {
public:
    using Control::Control;

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        // The base class handles the resize first, so the adjustment works from the new size.
        Control::resizeEvent(event);
        KeepLineBottomInside();
    }
    void changeEvent(QEvent* event) override
    {
        Control::changeEvent(event);
        if (event->type() == QEvent::FontChange)
            KeepLineBottomInside();
    }
    // Each control decides how to keep the bottom in view; the base class only calls it after a
    // resize and after a font change.
    virtual void KeepLineBottomInside() = 0;
};

class StaticText final : public LineBottomKept<QLabel> {
public:
    using LineBottomKept::LineBottomKept;

private:
    void KeepLineBottomInside() override
    {
        // A label 12 pixels tall under a 15-pixel font line is aligned to the bottom; one as tall
        // as the line, or taller, stays top-aligned. The horizontal alignment is kept, and the
        // label is changed only when its vertical alignment differs.
        const Qt::Alignment vertical = height() < fontMetrics().height() ? Qt::AlignBottom : Qt::AlignTop;
        if (!(alignment() & vertical))
            setAlignment((alignment() & Qt::AlignHorizontal_Mask) | vertical);
    }
};

class LineEdit final : public LineBottomKept<QLineEdit> {
public:
    using LineBottomKept::LineBottomKept;

private:
    // The toolkit centres the line in the room its margins leave, so a room
    // grown upwards to the line's height puts the line's bottom on the edit's.
    void KeepLineBottomInside() override
    {
        QStyleOptionFrame option;
        initStyleOption(&option);
        const int room = style()->subElementRect(QStyle::SE_LineEditContents, &option, this).height();
        // Room 10 and font height 14 give a top margin of -4, growing the room upwards to 14. When
        // the room already fits the line, the margin is 0.
        const int top = std::min(0, room - fontMetrics().height());
        if (textMargins().top() != top)
            setTextMargins(0, top, 0, 0);
    }
};

QWidget* MakeStatic(const std::string& text, DWORD style, QWidget* parent)
{
    auto* label = new StaticText(QString::fromStdString(text), parent);
    // Plain text, so a caption containing '<' is shown as typed rather than taken as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setContentsMargins(0, 0, 0, 0);
    Qt::Alignment horizontal = Qt::AlignLeft;
    // Only the SS_ type bits choose the alignment; any other type is left-aligned.
    if ((style & SS_TYPEMASK) == SS_CENTER)
        horizontal = Qt::AlignHCenter;
    else if ((style & SS_TYPEMASK) == SS_RIGHT)
        horizontal = Qt::AlignRight;
    label->setAlignment(horizontal | Qt::AlignTop);
    return label;
}

QWidget* MakeEdit(const std::string& text, DWORD style, QWidget* parent)
{
    if (style & ES_MULTILINE) {
        auto* edit = new QPlainTextEdit(QString::fromStdString(text), parent);
        edit->setReadOnly((style & ES_READONLY) != 0);
        // textChanged also fires when the program sets the text; SetControlText blocks the signals
        // around setPlainText so that only the user's typing notifies.
        QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit] { SendNotify(edit, EN_CHANGE); });
        return edit;
    }
    auto* edit = new LineEdit(QString::fromStdString(text), parent);
    // Starts the caret at the beginning, so a long initial text shows its start.
    edit->setCursorPosition(0);
    edit->setFrame((style & WS_BORDER) != 0);
    edit->setReadOnly((style & ES_READONLY) != 0);
    if (style & ES_NUMBER)
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
    // Typing notifies; texts the program sets do not, so a handler that
    // corrects the text does not call itself again.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit] { NotifyTypedChange(edit); });
    return edit;
}

QWidget* MakeButton(ControlKind kind, const std::string& text, QWidget* parent)
{
    const QString caption = QString::fromStdString(text);
    QAbstractButton* button = nullptr;
    switch (kind) {
    case ControlKind::CheckBox:
        button = new QCheckBox(caption, parent);
        break;
    case ControlKind::RadioButton: {
        auto* radio = new QRadioButton(caption, parent);
        // Groups follow the template order (see RadioGroup), not the toolkit's siblings.
        radio->setAutoExclusive(false);
        // This handler is connected before the SendCommand one below, and connections run in that
        // order, so the parent's command arrives with the group already updated.
        QObject::connect(radio, &QRadioButton::clicked, radio, [radio] {
            CWnd* self = WindowFromNative(radio);
            CWnd* parentWindow = ParentOf(radio);
            if (!self || !parentWindow)
                return;
            for (CWnd* member : RadioGroup(*parentWindow, self->GetDlgCtrlID())) {
                if (auto* other = qobject_cast<QAbstractButton*>(NativeWidget(member)))
                    other->setChecked(member == self);
            }
        });
        button = radio;
        break;
    }
    default: {
        auto* push = new QPushButton(caption, parent);
        // Auto-default is off on every push button, so Enter presses only the DefPushButton one.
        push->setAutoDefault(false);
        push->setDefault(kind == ControlKind::DefPushButton);
        button = push;
        break;
    }
    }
    QObject::connect(button, &QAbstractButton::clicked, button, [button] { SendCommand(button); });
    return button;
}

// Marks "no program row pending". It has to differ from -1, which KeepProgramRow stores for a
// program that cleared the list's row.
constexpr int kNoProgramRow = -2;

// The view ends a user's click or key by selecting the row the user went to,
// after it has told the parent of the change; a row the parent chose while
// it was told is put back once the event is over, so that it stays.
class ListWidget final : public QListWidget {
public:
    using QListWidget::QListWidget;

    // Remembers `row` (-1: none) to put back when a user's event is under way.
    void KeepProgramRow(int row)
    {
        // Outside a user's event the program's SetCurSel simply stands, so nothing needs to be
        // remembered.
        if (m_userEventDepth > 0)
            m_programRow = row;
    }

    // Once the parent has chosen a row, the rest of the same event is the
    // view's own steps towards the user's row, not a new choice.
    bool ParentChoseRow() const { return m_programRow != kNoProgramRow; }

protected:
    // A user moves the chosen row but never clears it (Ctrl on the chosen
    // row would, and so would a click on the list below its last row), so
    // the parent always has a row to work on and the list shows it.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override
    {
        const QItemSelectionModel::SelectionFlags command = QListWidget::selectionCommand(index, event);
        // A click below the last row gives an invalid index, and a Ctrl-click on the chosen row
        // asks for a deselect. Both are turned into no change.
        if (!index.isValid() || command.testFlag(QItemSelectionModel::Deselect))
            return QItemSelectionModel::NoUpdate;
        return command;
    }

    // Each handler that can move the selection is wrapped, so a SetCurSel made while it runs is
    // recorded and put back afterwards.
    void keyPressEvent(QKeyEvent* event) override { AsUserEvent([&] { QListWidget::keyPressEvent(event); }); }
    void mousePressEvent(QMouseEvent* event) override { AsUserEvent([&] { QListWidget::mousePressEvent(event); }); }
    void mouseMoveEvent(QMouseEvent* event) override { AsUserEvent([&] { QListWidget::mouseMoveEvent(event); }); }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        AsUserEvent([&] { QListWidget::mouseReleaseEvent(event); });
    }

private:
    template <class Handle>
    void AsUserEvent(Handle&& handle)
    {
        // The depth counts nested events, since a handler may start its own event loop. Only the
        // outermost event puts the program's row back.
        ++m_userEventDepth;
        handle();
        if (--m_userEventDepth > 0 || m_programRow == kNoProgramRow)
            return;
        const int row = m_programRow;
        m_programRow = kNoProgramRow;
        // The row is put back with signals blocked, so the parent is not told of its own choice
        // again. A row out of range clears the list, as SetCurSel does.
        const QSignalBlocker blocker(this);
        if (row < 0 || row >= count()) {
            setCurrentRow(-1);
            clearSelection();
        } else {
            setCurrentRow(row);
        }
    }

    int m_userEventDepth = 0;
    int m_programRow = kNoProgramRow;
};

QWidget* MakeListBox(QWidget* parent)
{
    auto* list = new ListWidget(parent);
    // The program's own changes block the signals, so these are the user's.
    // The view makes a clicked row current before it selects it, so the row
    // the parent reads is whole only once the selection has changed.
    QObject::connect(list, &QListWidget::itemSelectionChanged, list, [list] {
        // Once the parent has chosen a row during this event, later selection steps the view takes
        // are not reported.
        if (!list->ParentChoseRow())
            SendNotify(list, LBN_SELCHANGE);
    });
    QObject::connect(list, &QListWidget::itemDoubleClicked, list, [list] { SendNotify(list, LBN_DBLCLK); });
    return list;
}

QWidget* MakeComboBox(QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setEditable(false);
    // activated is raised only for the user's picks, never for setCurrentIndex, so the program's
    // own changes send no CBN_SELCHANGE.
    QObject::connect(combo, &QComboBox::activated, combo, [combo] { SendNotify(combo, CBN_SELCHANGE); });
    return combo;
}

QWidget* MakeSlider(QWidget* parent)
{
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setRange(0, kDefaultSliderMax);
    // Programmatic changes block the signals (SetPos), so these are the user's moves.
    QObject::connect(slider, &QSlider::valueChanged, slider, [slider](int value) {
        CWnd* self = WindowFromNative(slider);
        CWnd* parentWindow = ParentOf(slider);
        if (self && parentWindow)
            parentWindow->OnHScroll(slider->isSliderDown() ? SB_THUMBTRACK : SB_THUMBPOSITION,
                                    static_cast<UINT>(value), self);
    });
    // Releasing the thumb sends a final SB_ENDSCROLL with the slider's value at that moment.
    QObject::connect(slider, &QSlider::sliderReleased, slider, [slider] {
        CWnd* self = WindowFromNative(slider);
        CWnd* parentWindow = ParentOf(slider);
        if (self && parentWindow)
            parentWindow->OnHScroll(SB_ENDSCROLL, static_cast<UINT>(slider->value()), self);
    });
    return slider;
}

QWidget* MakeTree(DWORD style, QWidget* parent)
{
    auto* tree = new QTreeWidget(parent);
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    // A single column with its header hidden. The root decoration follows TVS_LINESATROOT and the
    // frame follows WS_BORDER.
    tree->setRootIsDecorated((style & TVS_LINESATROOT) != 0);
    tree->setFrameShape((style & WS_BORDER) ? QFrame::StyledPanel : QFrame::NoFrame);
    // These connections are not blocked, so SelectItem's setCurrentItem notifies the parent as a
    // user's change would.
    QObject::connect(tree, &QTreeWidget::currentItemChanged, tree, [tree] { SendNotify(tree, TVN_SELCHANGED); });
    QObject::connect(tree, &QTreeWidget::itemDoubleClicked, tree, [tree] { SendNotify(tree, NM_DBLCLK); });
    return tree;
}

// Mouse events pass through to whatever lies underneath.
void MakeMouseTransparent(QWidget* widget) { widget->setAttribute(Qt::WA_TransparentForMouseEvents); }

}  // namespace

QWidget* CreateControlWidget(ControlKind kind, const std::string& text, DWORD style, QWidget* parent)
{
    // Without a parent no widget is made, and null is returned. Otherwise the parent owns the
    // widget in Qt's tree.
    if (!parent)
        return nullptr;
    QWidget* widget = nullptr;
    switch (kind) {
    case ControlKind::Static:
        widget = MakeStatic(text, style, parent);
        MakeMouseTransparent(widget);
        break;
    case ControlKind::IconStatic:
        widget = new IconView(parent);
        MakeMouseTransparent(widget);
        break;
    case ControlKind::Frame:
        // Every frame type except SS_BLACKFRAME is drawn etched.
        widget = new FrameView(parent, (style & SS_TYPEMASK) != SS_BLACKFRAME);
        MakeMouseTransparent(widget);
        break;
    case ControlKind::GroupBox:
        // A group box only draws; clicks go through to the window under it.
        widget = new QGroupBox(QString::fromStdString(text), parent);
        MakeMouseTransparent(widget);
        break;
    case ControlKind::Edit:
        widget = MakeEdit(text, style, parent);
        break;
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
        widget = MakeButton(kind, text, parent);
        break;
    case ControlKind::ListBox:
        widget = MakeListBox(parent);
        break;
    case ControlKind::ComboBox:
        widget = MakeComboBox(parent);
        break;
    case ControlKind::Slider:
        widget = MakeSlider(parent);
        break;
    case ControlKind::Tree:
        widget = MakeTree(style, parent);
        break;
    }
    return widget;
}

void SetControlText(QWidget* widget, ControlKind, const std::string& utf8)
{
    // The widget's real type decides what is set; the kind argument is not used. Labels are tested
    // before buttons and group boxes, and none of these casts overlaps another.
    const QString text = QString::fromStdString(utf8);
    if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(text);
    else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        // setText does not raise textEdited, so setting an edit's text sends no EN_CHANGE.
        line->setText(text);
        // A set text shows from its start, as a number's sign and leading
        // digits matter more than its last decimals; one that corrects what
        // the user is typing leaves the caret at its end, where typing goes on.
        if (line != g_editBeingTyped)
            line->setCursorPosition(0);
    }
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
        const QSignalBlocker blocker(plain);
        plain->setPlainText(text);
    }
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(widget))
        group->setTitle(text);
    else if (auto* combo = qobject_cast<QComboBox*>(widget))
        combo->setCurrentIndex(combo->findText(text));
}

// Returns false for widgets with no text, such as list boxes, sliders, trees, icons and frames,
// and leaves `utf8` untouched.
bool GetControlText(const QWidget* widget, ControlKind, std::string& utf8)
{
    QString text;
    if (auto* label = qobject_cast<const QLabel*>(widget))
        text = label->text();
    else if (auto* line = qobject_cast<const QLineEdit*>(widget))
        text = line->text();
    else if (auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        text = plain->toPlainText();
    else if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        text = button->text();
    else if (auto* group = qobject_cast<const QGroupBox*>(widget))
        text = group->title();
    else if (auto* combo = qobject_cast<const QComboBox*>(widget))
        text = combo->currentText();
    else
        return false;
    utf8 = text.toStdString();
    return true;
}

std::vector<CWnd*> RadioGroup(const CWnd& parent, int memberId)
{
    // A group is a run of radio buttons in creation order; another kind of
    // control, or a radio button with WS_GROUP, starts the next one.
    std::vector<CWnd*> group;
    bool found = false;
    for (CWnd* child : ChildWindows(parent)) {
        const bool radio = child->GetControlKind() == ControlKind::RadioButton;
        // Example: children R1, R2, an edit, R3, R4, and the id of R4. R1 and R2 make [R1, R2];
        // the edit ends that group and it is dropped because R4 is not in it. R3 starts [R3], R4
        // joins it, and the loop ends with [R3, R4].
        const bool startsGroup = !radio || (child->GetStyle() & WS_GROUP) || group.empty();
        if (startsGroup && !group.empty()) {
            if (found)
                return group;
            group.clear();
        }
        if (!radio)
            continue;
        group.push_back(child);
        found = found || child->GetDlgCtrlID() == memberId;
    }
    // An id that belongs to no radio button gives an empty group.
    if (!found)
        group.clear();
    return group;
}

}  // namespace platform::internal

namespace {

template <typename Widget>
Widget* As(const CWnd& window)
{
    // Null when the window has no widget, or its widget is of another type.
    return qobject_cast<Widget*>(NativeWidget(&window));
}

ControlKind StaticKind(DWORD style)
{
    const DWORD type = style & SS_TYPEMASK;
    if (type == SS_ICON)
        return ControlKind::IconStatic;
    if (type == SS_ETCHEDFRAME || type == SS_BLACKFRAME)
        return ControlKind::Frame;
    return ControlKind::Static;
}

ControlKind ButtonKind(DWORD style)
{
    switch (style & BS_TYPEMASK) {
    case BS_DEFPUSHBUTTON: return ControlKind::DefPushButton;
    case BS_AUTOCHECKBOX: return ControlKind::CheckBox;
    case BS_AUTORADIOBUTTON: return ControlKind::RadioButton;
    case BS_GROUPBOX: return ControlKind::GroupBox;
    default: return ControlKind::PushButton;
    }
}

// A handle is the item's own pointer, cast each way; Owns checks a handle before it is used.
QTreeWidgetItem* ToItem(HTREEITEM item) { return reinterpret_cast<QTreeWidgetItem*>(item); }
HTREEITEM ToHandle(QTreeWidgetItem* item) { return reinterpret_cast<HTREEITEM>(item); }

bool IsSpecialItem(HTREEITEM item) { return item == TVI_ROOT || item == TVI_FIRST || item == TVI_LAST; }

// True when `item` is one of the tree's items (handles from elsewhere are refused).
bool Owns(QTreeWidget* tree, HTREEITEM item)
{
    // Walks every item in the tree, so each check costs time in proportion to the tree's size.
    if (!tree || !item || IsSpecialItem(item))
        return false;
    QTreeWidgetItem* candidate = ToItem(item);
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if (*it == candidate)
            return true;
    }
    return false;
}

// Where a new child of `host` goes: first, after a sibling, or else last.
int InsertionIndex(QTreeWidget* tree, QTreeWidgetItem* host, HTREEITEM after)
{
    // TVI_LAST, null, a handle that is not the tree's own, and a sibling under another parent all
    // insert at the end.
    if (after == TVI_FIRST)
        return 0;
    if (Owns(tree, after)) {
        const int sibling = host->indexOfChild(ToItem(after));
        if (sibling >= 0)
            return sibling + 1;
    }
    return host->childCount();
}

}  // namespace

// CStatic --------------------------------------------------------------------

BOOL CStatic::Create(const std::string& text, DWORD style, const CRect& rect, CWnd* parent, UINT id)
{
    return CreateControl(StaticKind(style), text, style, rect, parent, id);
}

HICON CStatic::SetIcon(HICON icon)
{
    const HICON previous = State().icon;
    // The widget is asked to repaint, so an IconView draws the new icon; the old icon is returned
    // to the caller.
    State().icon = icon;
    if (QWidget* widget = NativeWidget(this))
        widget->update();
    return previous;
}

HICON CStatic::GetIcon() const { return State().icon; }

// CEdit ----------------------------------------------------------------------

BOOL CEdit::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id)
{
    return CreateControl(ControlKind::Edit, "", style, rect, parent, id);
}

void CEdit::SetSel(int start, int end, BOOL /*noScroll*/)
{
    if (auto* line = As<QLineEdit>(*this)) {
        const int length = static_cast<int>(line->text().size());
        // A negative start clears the selection. An end that is negative or past the text means
        // the end of the text: in "12345", SetSel(1, -1) selects "2345".
        if (start < 0) {
            line->deselect();
            return;
        }
        const int last = end < 0 || end > length ? length : end;
        const int first = std::min(start, length);
        line->setSelection(first, std::max(0, last - first));
        return;
    }
    if (auto* plain = As<QPlainTextEdit>(*this)) {
        QTextCursor cursor = plain->textCursor();
        const int length = static_cast<int>(plain->toPlainText().size());
        // The multi-line edit clamps start into the text, and an end before the start gives an
        // empty selection at the start.
        const int first = std::clamp(start, 0, length);
        const int last = end < 0 || end > length ? length : std::max(end, first);
        cursor.setPosition(first);
        cursor.setPosition(last, QTextCursor::KeepAnchor);
        plain->setTextCursor(cursor);
    }
}

void CEdit::ReplaceSel(const std::string& text, BOOL /*canUndo*/)
{
    // Both widgets replace the selection with the text, or insert it at the caret when nothing is
    // selected.
    if (auto* line = As<QLineEdit>(*this))
        line->insert(QString::fromStdString(text));
    else if (auto* plain = As<QPlainTextEdit>(*this))
        plain->insertPlainText(QString::fromStdString(text));
}

BOOL CEdit::SetReadOnly(BOOL readOnly)
{
    if (auto* line = As<QLineEdit>(*this)) {
        line->setReadOnly(readOnly != FALSE);
        return TRUE;
    }
    if (auto* plain = As<QPlainTextEdit>(*this)) {
        plain->setReadOnly(readOnly != FALSE);
        return TRUE;
    }
    return FALSE;
}

// CButton --------------------------------------------------------------------

BOOL CButton::Create(const std::string& text, DWORD style, const CRect& rect, CWnd* parent, UINT id)
{
    return CreateControl(ButtonKind(style), text, style, rect, parent, id);
}

int CButton::GetCheck() const
{
    auto* button = As<QAbstractButton>(*this);
    // A window with no button widget reads as unchecked.
    return button && button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void CButton::SetCheck(int check)
{
    // Any value other than BST_CHECKED unchecks. Radios are not auto-exclusive, so the other
    // members of the group are left as they are.
    if (auto* button = As<QAbstractButton>(*this))
        button->setChecked(check == BST_CHECKED);
}

// CTreeCtrl ------------------------------------------------------------------

BOOL CTreeCtrl::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id)
{
    return CreateControl(ControlKind::Tree, "", style, rect, parent, id);
}

HTREEITEM CTreeCtrl::InsertItem(const std::string& text, HTREEITEM parent, HTREEITEM after)
{
    auto* tree = As<QTreeWidget>(*this);
    if (!tree)
        return nullptr;
    QTreeWidgetItem* host = nullptr;
    // A null parent or TVI_ROOT puts the item at the top level. A parent that is not the tree's
    // own inserts nothing and returns null.
    if (parent == TVI_ROOT || parent == nullptr)
        host = tree->invisibleRootItem();
    else if (Owns(tree, parent))
        host = ToItem(parent);
    else
        return nullptr;
    auto* item = new QTreeWidgetItem(QStringList(QString::fromStdString(text)));
    host->insertChild(InsertionIndex(tree, host, after), item);
    return ToHandle(item);
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM item)
{
    auto* tree = As<QTreeWidget>(*this);
    // TVI_ROOT empties the whole tree. Deleting an item also removes its children, so their
    // handles stop being valid.
    if (item == TVI_ROOT)
        return DeleteAllItems();
    if (!Owns(tree, item))
        return FALSE;
    delete ToItem(item);
    return TRUE;
}

BOOL CTreeCtrl::DeleteAllItems()
{
    auto* tree = As<QTreeWidget>(*this);
    if (!tree)
        return FALSE;
    tree->clear();
    return TRUE;
}

std::string CTreeCtrl::GetItemText(HTREEITEM item) const
{
    auto* tree = As<QTreeWidget>(*this);
    return Owns(tree, item) ? ToItem(item)->text(0).toStdString() : std::string();
}

BOOL CTreeCtrl::SetItemText(HTREEITEM item, const std::string& text)
{
    auto* tree = As<QTreeWidget>(*this);
    if (!Owns(tree, item))
        return FALSE;
    ToItem(item)->setText(0, QString::fromStdString(text));
    return TRUE;
}

BOOL CTreeCtrl::SelectItem(HTREEITEM item)
{
    auto* tree = As<QTreeWidget>(*this);
    if (!tree)
        return FALSE;
    // A null handle clears the current item.
    if (!item) {
        tree->setCurrentItem(nullptr);
        return TRUE;
    }
    if (!Owns(tree, item))
        return FALSE;
    tree->setCurrentItem(ToItem(item));
    return TRUE;
}

HTREEITEM CTreeCtrl::GetSelectedItem() const
{
    auto* tree = As<QTreeWidget>(*this);
    return tree ? ToHandle(tree->currentItem()) : nullptr;
}

HTREEITEM CTreeCtrl::GetRootItem() const
{
    auto* tree = As<QTreeWidget>(*this);
    return tree && tree->topLevelItemCount() > 0 ? ToHandle(tree->topLevelItem(0)) : nullptr;
}

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM item) const
{
    auto* tree = As<QTreeWidget>(*this);
    // The root's first child is the first top-level item.
    if (item == TVI_ROOT || item == nullptr)
        return GetRootItem();
    if (!Owns(tree, item) || ToItem(item)->childCount() == 0)
        return nullptr;
    return ToHandle(ToItem(item)->child(0));
}

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM item) const
{
    auto* tree = As<QTreeWidget>(*this);
    if (!Owns(tree, item))
        return nullptr;
    QTreeWidgetItem* node = ToItem(item);
    // Top-level items have no parent() and are found among the invisible root's children.
    QTreeWidgetItem* host = node->parent() ? node->parent() : tree->invisibleRootItem();
    const int next = host->indexOfChild(node) + 1;
    return next < host->childCount() ? ToHandle(host->child(next)) : nullptr;
}

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM item) const
{
    auto* tree = As<QTreeWidget>(*this);
    // A top-level item's parent() is null, so it returns a null handle.
    return Owns(tree, item) ? ToHandle(ToItem(item)->parent()) : nullptr;
}

UINT CTreeCtrl::GetCount() const
{
    auto* tree = As<QTreeWidget>(*this);
    UINT count = 0;
    if (!tree)
        return 0;
    // Counts items at every depth, not only the top level.
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        ++count;
    return count;
}

BOOL CTreeCtrl::Expand(HTREEITEM item, BOOL expand)
{
    auto* tree = As<QTreeWidget>(*this);
    if (!Owns(tree, item))
        return FALSE;
    ToItem(item)->setExpanded(expand != FALSE);
    return TRUE;
}

// CListBox -------------------------------------------------------------------

BOOL CListBox::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id)
{
    return CreateControl(ControlKind::ListBox, "", style, rect, parent, id);
}

int CListBox::AddString(const std::string& text)
{
    auto* list = As<QListWidget>(*this);
    if (!list)
        return LB_ERR;
    // Adding and removing are blocked, so neither sends LBN_SELCHANGE.
    const QSignalBlocker blocker(list);
    list->addItem(QString::fromStdString(text));
    // The new item is always appended, so its index is the last one.
    return list->count() - 1;
}

int CListBox::DeleteString(UINT index)
{
    auto* list = As<QListWidget>(*this);
    if (!list || index >= static_cast<UINT>(list->count()))
        return LB_ERR;
    const QSignalBlocker blocker(list);
    delete list->takeItem(static_cast<int>(index));
    // Returns the number of items left after the removal.
    return list->count();
}

void CListBox::ResetContent()
{
    if (auto* list = As<QListWidget>(*this)) {
        const QSignalBlocker blocker(list);
        list->clear();
    }
}

int CListBox::GetCount() const
{
    auto* list = As<QListWidget>(*this);
    return list ? list->count() : LB_ERR;
}

// The selected row, not the current one: a drag selects a row before it
// makes it current.
int CListBox::GetCurSel() const
{
    auto* list = As<QListWidget>(*this);
    const QList<QListWidgetItem*> selected = list ? list->selectedItems() : QList<QListWidgetItem*>();
    // With several rows selected, the first item in the selection is the one reported.
    return selected.isEmpty() ? LB_ERR : list->row(selected.front());
}

int CListBox::SetCurSel(int index)
{
    auto* list = As<QListWidget>(*this);
    if (!list)
        return LB_ERR;
    // Records the row before changing it, so a call made while a user's click is being handled
    // still stands once the click is over. Only list boxes built by MakeListBox have this
    // behaviour.
    if (auto* kept = dynamic_cast<ListWidget*>(list))
        kept->KeepProgramRow(index);
    const QSignalBlocker blocker(list);
    // -1, or any row out of range, clears both the current row and the selection and returns
    // LB_ERR.
    if (index < 0 || index >= list->count()) {
        list->setCurrentRow(-1);
        list->clearSelection();
        return LB_ERR;
    }
    list->setCurrentRow(index);
    return index;
}

int CListBox::GetText(int index, std::string& text) const
{
    auto* list = As<QListWidget>(*this);
    if (!list || index < 0 || index >= list->count())
        return LB_ERR;
    text = list->item(index)->text().toStdString();
    // The length returned is that of the UTF-8 text in bytes, which is more than the number of
    // characters for Cyrillic.
    return static_cast<int>(text.size());
}

std::string CListBox::GetText(int index) const
{
    std::string text;
    GetText(index, text);
    return text;
}

int CListBox::GetItemRect(int index, CRect* rect) const
{
    auto* list = As<QListWidget>(*this);
    if (!list || index < 0 || index >= list->count() || rect == nullptr)
        return LB_ERR;
    const QRect shown = list->visualItemRect(list->item(index));
    // visualItemRect is in the viewport's coordinates; mapping it puts the rectangle in the list
    // box's own coordinates, frame included.
    const QPoint topLeft = list->viewport()->mapTo(list, shown.topLeft());
    *rect = CRect(topLeft.x(), topLeft.y(), topLeft.x() + shown.width(), topLeft.y() + shown.height());
    return 0;
}

// CComboBox ------------------------------------------------------------------

BOOL CComboBox::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id)
{
    return CreateControl(ControlKind::ComboBox, "", style, rect, parent, id);
}

int CComboBox::AddString(const std::string& text)
{
    auto* combo = As<QComboBox>(*this);
    if (!combo)
        return CB_ERR;
    // A list-style combo box starts with nothing chosen, so the program decides what shows.
    const int current = combo->currentIndex();
    // Adding to an empty combo makes the new item current. Restoring the saved index, -1 there,
    // keeps nothing chosen until the program chooses.
    combo->addItem(QString::fromStdString(text));
    // setCurrentIndex does not raise activated, so adding an item sends no CBN_SELCHANGE.
    combo->setCurrentIndex(current);
    return combo->count() - 1;
}

int CComboBox::DeleteString(UINT index)
{
    auto* combo = As<QComboBox>(*this);
    if (!combo || index >= static_cast<UINT>(combo->count()))
        return CB_ERR;
    combo->removeItem(static_cast<int>(index));
    return combo->count();
}

void CComboBox::ResetContent()
{
    if (auto* combo = As<QComboBox>(*this))
        combo->clear();
}

int CComboBox::GetCount() const
{
    auto* combo = As<QComboBox>(*this);
    return combo ? combo->count() : CB_ERR;
}

int CComboBox::GetCurSel() const
{
    auto* combo = As<QComboBox>(*this);
    return combo && combo->currentIndex() >= 0 ? combo->currentIndex() : CB_ERR;
}

int CComboBox::SetCurSel(int index)
{
    auto* combo = As<QComboBox>(*this);
    if (!combo)
        return CB_ERR;
    // An index out of range leaves nothing chosen and returns CB_ERR.
    if (index < 0 || index >= combo->count()) {
        combo->setCurrentIndex(-1);
        return CB_ERR;
    }
    combo->setCurrentIndex(index);
    return index;
}

int CComboBox::GetLBText(int index, std::string& text) const
{
    auto* combo = As<QComboBox>(*this);
    if (!combo || index < 0 || index >= combo->count())
        return CB_ERR;
    text = combo->itemText(index).toStdString();
    // As with the list box, the count returned is in UTF-8 bytes.
    return static_cast<int>(text.size());
}

std::string CComboBox::GetLBText(int index) const
{
    std::string text;
    GetLBText(index, text);
    return text;
}

// Another name for GetLBText: the item's text, or "" when the index is out of range.
std::string CComboBox::GetText(int index) const { return GetLBText(index); }

// CSliderCtrl ----------------------------------------------------------------

BOOL CSliderCtrl::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id)
{
    return CreateControl(ControlKind::Slider, "", style, rect, parent, id);
}

namespace {

// Changes the program makes are not the user's moves: no OnHScroll.
template <typename Change>
void QuietlyChange(QSlider* slider, Change change)
{
    // A window without a slider widget ignores the change.
    if (!slider)
        return;
    const QSignalBlocker blocker(slider);
    change(*slider);
}

}  // namespace

void CSliderCtrl::SetRange(int minimum, int maximum, BOOL)
{
    // A new range pulls the value inside it; because signals are blocked, that move reaches no
    // OnHScroll either.
    QuietlyChange(As<QSlider>(*this), [&](QSlider& s) { s.setRange(minimum, maximum); });
}

void CSliderCtrl::SetRangeMin(int minimum, BOOL)
{
    QuietlyChange(As<QSlider>(*this), [&](QSlider& s) { s.setMinimum(minimum); });
}

void CSliderCtrl::SetRangeMax(int maximum, BOOL)
{
    QuietlyChange(As<QSlider>(*this), [&](QSlider& s) { s.setMaximum(maximum); });
}

int CSliderCtrl::GetRangeMin() const
{
    auto* slider = As<QSlider>(*this);
    // Both range getters return 0 when there is no slider widget, as GetPos does.
    return slider ? slider->minimum() : 0;
}

int CSliderCtrl::GetRangeMax() const
{
    auto* slider = As<QSlider>(*this);
    return slider ? slider->maximum() : 0;
}

void CSliderCtrl::SetPos(int position)
{
    QuietlyChange(As<QSlider>(*this), [&](QSlider& s) { s.setValue(position); });
}

int CSliderCtrl::GetPos() const
{
    auto* slider = As<QSlider>(*this);
    return slider ? slider->value() : 0;
}
