/*
 * Opens and closes popups over the page, keeping them in StackPopup with the topmost at the back.
 * Opening first takes focus from the page, header and footer and locks them; the popup joins the
 * stack only when its opening task has finished. Closing works the other way round: the popup
 * leaves the stack first, then animates out. Focus afterwards goes to the new top, or back to the
 * panels when the stack is empty.
 */
#include <algorithm>

#include "framework/menu/menu_manager.h"
#include "platform/core/log.h"

namespace VantorGameEngine {
namespace {
using platform::Log;
using platform::Ref;
}  // namespace

void MenuManager::ShowPopup(const std::string& menuName, bool replaceAll, Callback cbk) {
    WithMenuNamed<Popup>(
        menuName, [this, replaceAll, cbk](Popup* popup) { ShowPopup(popup, replaceAll, cbk); },
        [menuName, cbk] {
            Log::error("Menu missing " + menuName);
            if (cbk) cbk();
        },
        [this] { LockMenu(false); });
}

void MenuManager::ShowPopup(Popup* popup, bool replaceAll, Callback cbk) {
    // Neither open nor closed means the popup is still between the two states. The request is
    // dropped before any panel is locked, and cbk is not called.
    if (popup != nullptr && !popup->IsOpen() && !popup->IsClosed) {
        Log::info("Wait to closed popup");
        return;
    }
    if (popup == nullptr) {
        if (cbk) cbk();
        return;
    }
    YieldPanelsToPopup();
    Ref<Popup> shown(popup);
    auto opened = [this, shown, cbk = std::move(cbk)] {
        if (shown) OnOpenPopup(shown.get(), false, cbk);
    };
    // A popup that is already current is passed as both the one to close and the one to open, so
    // it closes and then reopens. For any other popup nothing closes, and the older ones stay
    // beneath.
    const bool isCurrent = CurrentPopup == popup;
    if (!replaceAll) {
        startTask(OpenPanelDeleyed(shown, isCurrent ? shown : Ref<Popup>(), std::move(opened)));
        return;
    }
    // The popups beneath close first, top first; the new one then opens on an empty stack.
    startTask(RunThenCall(HideAllPopup(), [this, shown, opened = std::move(opened)] {
        startTask(OpenPanelDeleyed(shown, CurrentPopup, opened));
    }));
}

void MenuManager::OnOpenPopup(Popup* popup, bool replaceAll, Callback cbk) {
    CurrentPopup = popup;
    popup->Unlock();
    popup->IsClosed = false;
    // A reopened popup keeps its place in the stack instead of being entered twice.
    if (std::find(StackPopup.begin(), StackPopup.end(), popup) == StackPopup.end()) {
        StackPopup.emplace_back(popup);
    }
    for (auto it = StackPopup.rbegin(); it != StackPopup.rend();) {
        Popup* other = it->get();
        if (other == nullptr || other == popup) {
            ++it;
            continue;
        }
        if (replaceAll) {
            Ref<Menu> closing(other);
            // A reverse iterator's base lies one past its element, hence the std::next. With A, B,
            // C and the loop at B, erase returns C's new position, and reversing that gives A, the
            // next to visit. `closing` keeps a reference, since the stack's own is erased here.
            it = std::make_reverse_iterator(StackPopup.erase(std::next(it).base()));
            startTask(OpenPanelDeleyed(nullptr, closing));
        } else {
            other->Focus(false);
            ++it;
        }
    }
    if (cbk) cbk();
}

void MenuManager::HidePopup(Popup* popup, bool all, Callback callback) {
    if (popup == nullptr) {
        RemoveDestroyedPopups();
        // Checked after the destroyed entries are dropped, so a stack of dead references counts as
        // empty. The panels are given back and the callback still runs.
        if (StackPopup.empty()) {
            Log::error("NO POPUP IN STACK TO HIDE");
            RestorePanelsBehindPopups();
            CurrentPopup = nullptr;
            if (callback) callback();
            return;
        }
        popup = StackPopup.back().get();
        CurrentPopup = popup;
    }
    if (std::find(StackPopup.begin(), StackPopup.end(), popup) == StackPopup.end()) {
        Log::error("POPUP NOT FOUND IN STACK " + popup->nameID);
        return;
    }
    if (all) {
        startTask(HideAllPopup(std::move(callback)));
        return;
    }
    popup->Lock();
    // Taken out before the animation starts, so another HidePopup() during it picks the next popup
    // down.
    std::erase(StackPopup, Ref<Popup>(popup));
    if (CurrentPopup == popup) CurrentPopup = nullptr;
    startTask(OpenPanelDeleyed(nullptr, popup, [this, callback = std::move(callback)] {
        // Others may have been destroyed while this one closed, and back() below must yield a live
        // popup.
        RemoveDestroyedPopups();
        if (StackPopup.empty()) {
            RestorePanelsBehindPopups();
            CurrentPopup = nullptr;
        } else {
            CurrentPopup = StackPopup.back();
            CurrentPopup->Unlock();
            CurrentPopup->Focus(true);
        }
        if (callback) callback();
    }));
}

platform::Task MenuManager::HideAllPopup(Callback callback) {
    CurrentPopup = nullptr;
    // The list is taken over whole, so popups opened during the waits below enter a fresh stack
    // and are not closed by this loop. The clear() guarantees that it is empty, which a move alone
    // does not promise.
    std::vector<Ref<Popup>> removal = std::move(StackPopup);
    StackPopup.clear();
    std::erase_if(removal, [](const auto& p) { return !p; });
    if (removal.empty()) {
        if (callback) callback();
        co_return;
    }
    // Counts an unsigned index down without wrapping: three popups are visited as 2, 1, 0, the
    // topmost first.
    for (std::size_t i = removal.size(); i-- > 0;) {
        if (!removal[i]) continue;
        removal[i]->Lock();
        Callback completion;
        if (i == 0) completion = [this] { RestorePanelsBehindPopups(); };
        co_await OpenPanelDeleyed(nullptr, removal[i], std::move(completion));
    }
    if (callback) callback();
}

void MenuManager::YieldPanelsToPopup() {
    for (Menu* panel : {CurrentMenu.get(), CurrentHeader.get(), CurrentFooter.get()}) {
        if (panel == nullptr) continue;
        panel->Focus(false);
        panel->Lock();
    }
}

void MenuManager::RestorePanelsBehindPopups() {
    for (Menu* panel : {CurrentMenu.get(), CurrentHeader.get(), CurrentFooter.get()}) {
        if (panel == nullptr) continue;
        panel->Focus(true);
        panel->Unlock();
    }
}

void MenuManager::RemoveDestroyedPopups() {
    std::erase_if(StackPopup, [](const auto& p) { return !p; });
}

}  // namespace VantorGameEngine
