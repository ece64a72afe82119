/*
 * Implements CMenu as a tree of items held in memory and turns it into Qt menus only when it is
 * shown. LoadMenu copies a registered template through AppendTemplateItems, and AppendMenu with
 * MF_POPUP deep-copies the source menu through CopyItemsFrom, so each CMenu owns its popups
 * outright. Lookups by command search the popups depth-first through FindCommand, while lookups by
 * position see only the menu's own items. TrackPopupMenu asks an installed modal responder for the
 * choice, or else builds a QMenu with AddQtItems whose actions carry command ids in their data.
 * CreateMenuBar builds a window's bar the same way and sends every triggered command to the
 * owner's OnCommand.
 */
#include "platform/qt/Menu.h"

#include "platform/qt/Resources.h"
#include "platform/Responder.h"
#include "platform/qt/Window.h"
#include "platform/qt/internal/MenuBar.h"
#include "platform/qt/internal/ModalParent.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPoint>
#include <QString>

namespace {

// Keeps only the grayed and disabled bits of a flag word, so the stored enableState never holds
// MF_CHECKED, MF_POPUP or MF_BYPOSITION.
constexpr UINT kEnableMask = MF_GRAYED | MF_DISABLED;

void AppendTemplateItems(CMenu& menu, const std::vector<MenuItemTemplate>& items)
{
    for (const MenuItemTemplate& item : items) {
        if (item.separator) {
            menu.AppendMenu(MF_SEPARATOR);
            continue;
        }
        if (item.items.empty()) {
            // A template item with no children becomes a command; its grayed flag maps to
            // MF_GRAYED and never to MF_DISABLED.
            menu.AppendMenu(MF_STRING | (item.grayed ? MF_GRAYED : MF_ENABLED), item.id, item.text);
            continue;
        }
        // The local popup is only a source: AppendMenu copies its items into a popup the menu
        // owns, so it may be destroyed when this iteration ends.
        CMenu popup;
        popup.CreatePopupMenu();
        AppendTemplateItems(popup, item.items);
        menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(&popup), item.text);
    }
}

// The Qt form of the items of `menu`; each command's action carries its id.
void AddQtItems(QMenu& target, const CMenu& menu)
{
    for (const CMenu::Item& item : menu.Items()) {
        if (item.separator) {
            target.addSeparator();
            continue;
        }
        const QString text = QString::fromStdString(item.text);
        // MF_GRAYED and MF_DISABLED both disable the Qt item; only the exact MF_ENABLED state
        // leaves it active.
        const bool enabled = item.enableState == MF_ENABLED;
        if (item.popup) {
            QMenu* sub = target.addMenu(text);
            sub->setEnabled(enabled);
            AddQtItems(*sub, *item.popup);
            continue;
        }
        QAction* action = target.addAction(text);
        // ChooseFromQtPopup and the menu bar's triggered handler read this id back.
        action->setData(item.id);
        action->setEnabled(enabled);
        // Only checked items get a check box, so unchecked ones look plain.
        action->setCheckable(item.checked);
        action->setChecked(item.checked);
    }
}

// Blocks in the menu's own event loop; the result is 0 when the popup is dismissed without a
// choice.
UINT ChooseFromQtPopup(const CMenu& menu, int x, int y)
{
    QMenu popup;
    AddQtItems(popup, menu);
    const QAction* chosen = popup.exec(QPoint(x, y));
    if (chosen == nullptr)
        return 0;
    return chosen->data().toUInt();
}

// A menu bar keeps the keyboard only while the user moves along its titles.
// The toolkit leaves it with the focus once Esc has closed one of its menus
// and a second Esc has left the bar; without this the window would take no
// key after that (not even Esc to close it).
class MenuBarKeyboard final : public QObject {
public:
    // Parented to the bar, so the filter is deleted along with it.
    explicit MenuBarKeyboard(QMenuBar* bar) : QObject(bar), m_bar(bar) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only key presses that arrive while no title is active are redirected; while the user
        // moves along the titles, the bar handles keys itself.
        if (watched != m_bar || event->type() != QEvent::KeyPress || m_bar->activeAction() != nullptr)
            return false;
        // Focus is dropped so that later keys reach the window directly; returning true keeps the
        // bar from handling this press as well.
        m_bar->clearFocus();
        QCoreApplication::sendEvent(m_bar->window(), event);
        return true;
    }

private:
    QMenuBar* m_bar;
};

}  // namespace

CMenu::CMenu() = default;
CMenu::~CMenu() = default;

BOOL CMenu::LoadMenu(UINT resourceId)
{
    // A menu that has been loaded or created refuses a second load; after DestroyMenu it can be
    // loaded again.
    if (m_created)
        return FALSE;
    const MenuTemplate* menu = platform::FindMenu(resourceId);
    if (menu == nullptr)
        return FALSE;
    // Must be set before the items are appended, because AppendMenu refuses a menu that is not
    // created.
    m_created = true;
    AppendTemplateItems(*this, *menu);
    return TRUE;
}

BOOL CMenu::CreatePopupMenu()
{
    if (m_created)
        return FALSE;
    m_created = true;
    return TRUE;
}

BOOL CMenu::DestroyMenu()
{
    if (!m_created)
        return FALSE;
    // The object stays usable: LoadMenu or CreatePopupMenu may be called on it again.
    m_items.clear();
    m_created = false;
    return TRUE;
}

CMenu* CMenu::GetSubMenu(int pos)
{
    return const_cast<CMenu*>(static_cast<const CMenu*>(this)->GetSubMenu(pos));
}

const CMenu* CMenu::GetSubMenu(int pos) const
{
    // GetMenuItemCount returns -1 for a menu that is not created, so every pos fails here in that
    // case.
    if (pos < 0 || pos >= GetMenuItemCount())
        return nullptr;
    return m_items[static_cast<std::size_t>(pos)].popup.get();
}

int CMenu::GetMenuItemCount() const
{
    if (!m_created)
        return -1;
    return static_cast<int>(m_items.size());
}

UINT CMenu::GetMenuItemID(int pos) const
{
    // A negative pos is turned away before the conversion to UINT.
    const Item* item = pos < 0 ? nullptr : FindItem(static_cast<UINT>(pos), MF_BYPOSITION);
    if (item == nullptr || item->popup)
        return kMenuItemNotFound;
    return item->separator ? 0 : item->id;
}

std::string CMenu::GetMenuString(UINT idOrPos, UINT flags) const
{
    const Item* item = FindItem(idOrPos, flags);
    return item == nullptr ? std::string() : item->text;
}

UINT CMenu::GetMenuState(UINT idOrPos, UINT flags) const
{
    const Item* item = FindItem(idOrPos, flags);
    if (item == nullptr)
        return kMenuItemNotFound;
    // The stored enable bits are combined with bits taken from the item's kind; a checked, grayed
    // command gives MF_GRAYED | MF_CHECKED = 0x9.
    UINT state = item->enableState;
    if (item->checked)
        state |= MF_CHECKED;
    if (item->popup)
        state |= MF_POPUP;
    if (item->separator)
        state |= MF_SEPARATOR;
    return state;
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, const std::string& text)
{
    if (!m_created)
        return FALSE;
    Item item;
    item.checked = (flags & MF_CHECKED) != 0;
    item.enableState = flags & kEnableMask;
    // When both flags are given, MF_SEPARATOR wins over MF_POPUP; a separator keeps no text or id.
    if (flags & MF_SEPARATOR) {
        item.separator = true;
    } else if (flags & MF_POPUP) {
        const auto* source = reinterpret_cast<const CMenu*>(id);
        // `id` must be the address of a created CMenu other than this one; the copy is deep, so
        // later changes to the source never reach this popup.
        if (source == nullptr || source == this || !source->m_created)
            return FALSE;
        item.text = text;
        item.popup = std::make_unique<CMenu>();
        item.popup->m_created = true;
        item.popup->CopyItemsFrom(*source);
    } else {
        item.text = text;
        item.id = static_cast<UINT>(id);
    }
    m_items.push_back(std::move(item));
    return TRUE;
}

UINT CMenu::CheckMenuItem(UINT idOrPos, UINT check)
{
    // `check` also serves as the lookup flags: CheckMenuItem(2, MF_BYPOSITION | MF_CHECKED) checks
    // the third item of this menu.
    Item* item = FindItem(idOrPos, check);
    if (item == nullptr)
        return kMenuItemNotFound;
    const UINT previous = item->checked ? MF_CHECKED : MF_UNCHECKED;
    item->checked = (check & MF_CHECKED) != 0;
    return previous;
}

UINT CMenu::EnableMenuItem(UINT idOrPos, UINT enable)
{
    // As in CheckMenuItem, `enable` carries both the lookup mode and the new state; the previous
    // state is returned so callers can restore it.
    Item* item = FindItem(idOrPos, enable);
    if (item == nullptr)
        return kMenuItemNotFound;
    const UINT previous = item->enableState;
    item->enableState = enable & kEnableMask;
    return previous;
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner)
{
    if (!m_created)
        return FALSE;
    // The owner's top-level window is told it is going idle with MSGF_MENU before the choice is
    // made.
    platform::internal::NotifyOwnerIdle(owner, MSGF_MENU);
    platform::ModalResponder* responder = platform::GetModalResponder();
    const UINT command = responder != nullptr ? responder->OnPopupMenu(*this, CPoint(x, y))
                                              : ChooseFromQtPopup(*this, x, y);
    // With TPM_RETURNCMD the id comes back cast to BOOL and the owner is not told of the choice.
    if (flags & TPM_RETURNCMD)
        return static_cast<BOOL>(command);
    if (command == 0)
        return FALSE;
    if (owner != nullptr)
        owner->OnCommand(command);
    return TRUE;
}

bool CMenu::IsCommandChoosable(UINT id) const
{
    for (const Item& item : m_items) {
        // Grayed or disabled items are skipped before recursing, so a command inside a disabled
        // popup is never choosable, even when it is enabled itself.
        if (item.separator || item.enableState != MF_ENABLED)
            continue;
        if (item.popup ? item.popup->IsCommandChoosable(id) : item.id == id)
            return true;
    }
    return false;
}

CMenu::Item* CMenu::FindItem(UINT idOrPos, UINT flags)
{
    return const_cast<Item*>(static_cast<const CMenu*>(this)->FindItem(idOrPos, flags));
}

const CMenu::Item* CMenu::FindItem(UINT idOrPos, UINT flags) const
{
    // Only the command lookup recurses into popups; a position indexes this menu's own items.
    if (!(flags & MF_BYPOSITION))
        return FindCommand(idOrPos);
    if (idOrPos >= m_items.size())
        return nullptr;
    return &m_items[idOrPos];
}

const CMenu::Item* CMenu::FindCommand(UINT id) const
{
    // Depth-first: the first match in item order wins, matches inside earlier popups included; the
    // id of a popup item itself is never compared.
    for (const Item& item : m_items) {
        if (item.separator)
            continue;
        if (!item.popup) {
            if (item.id == id)
                return &item;
            continue;
        }
        if (const Item* inner = item.popup->FindCommand(id))
            return inner;
    }
    return nullptr;
}

// Copies field by field because Item holds a unique_ptr and cannot be copied; nested popups are
// copied recursively, so nothing is shared with the source.
void CMenu::CopyItemsFrom(const CMenu& source)
{
    for (const Item& from : source.m_items) {
        Item copy;
        copy.text = from.text;
        copy.id = from.id;
        copy.separator = from.separator;
        copy.checked = from.checked;
        copy.enableState = from.enableState;
        if (from.popup) {
            copy.popup = std::make_unique<CMenu>();
            copy.popup->m_created = true;
            copy.popup->CopyItemsFrom(*from.popup);
        }
        m_items.push_back(std::move(copy));
    }
}

namespace platform::internal {

QMenuBar* CreateMenuBar(UINT menuId, CWnd* owner, QWidget* parent)
{
    CMenu menu;
    if (!menu.LoadMenu(menuId))
        return nullptr;
    auto* bar = new QMenuBar(parent);
    // Top-level popups become bar menus and plain commands become bar actions carrying their id;
    // separators are left out of the bar.
    for (const CMenu::Item& item : menu.Items()) {
        if (item.separator)
            continue;
        const QString text = QString::fromStdString(item.text);
        if (item.popup) {
            QMenu* popup = bar->addMenu(text);
            AddQtItems(*popup, *item.popup);
            continue;
        }
        bar->addAction(text)->setData(item.id);
    }
    bar->installEventFilter(new MenuBarKeyboard(bar));
    // One connection for the whole bar: actions of every popup report here.
    QObject::connect(bar, &QMenuBar::triggered, bar, [owner](QAction* action) {
        // Actions without data, such as submenu titles, give 0 and are not passed to the owner.
        const UINT id = action->data().toUInt();
        if (owner != nullptr && id != 0)
            owner->OnCommand(id);
    });
    return bar;
}

bool TriggerMenuBarCommand(QMenuBar* bar, UINT id)
{
    if (bar == nullptr || id == 0)
        return false;
    // Searches every action of the bar and its popups; the first enabled command with the id is
    // triggered as if clicked and reaches the owner through the triggered handler, while a
    // disabled match gives false.
    for (QAction* action : bar->findChildren<QAction*>()) {
        if (action->menu() == nullptr && !action->isSeparator() && action->data().toUInt() == id) {
            if (!action->isEnabled())
                return false;
            action->trigger();
            return true;
        }
    }
    return false;
}

}  // namespace platform::internal
