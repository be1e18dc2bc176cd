// The menu bar and its items. The stored captions mark no access key: the
// menu gives each level its keys itself.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "components/Controls.h"

class TMenuItem : public TControl {
public:
    // parentMenu: the menu bar (for a menu of the bar) or the item it drops
// from. The native item is made once its level has its access keys.
    TMenuItem(TComponent* owner, std::string name, TControl* parentMenu, std::string caption);

    TControl* ParentMenu() const { return parentMenu_; }
    const std::vector<TMenuItem*>& Items() const { return items_; }
    // The caption with "&" before its access key and every "&" of its own
    // doubled, as native menus take it; the key is given when the level is
    // complete (TMainMenu::AssignAccessKeys).
    const std::string& CaptionWithAccessKey() const { return shownCaption_; }

    void SetShownCaption(std::string caption) { shownCaption_ = std::move(caption); }
    void CreateMenuHandle();

private:
    TControl* parentMenu_;
    std::vector<TMenuItem*> items_;
    std::string shownCaption_;
};

class TMainMenu : public TControl {
public:
    TMainMenu(TComponent* owner, std::string name, TWinControl* form);
    const std::vector<TMenuItem*>& Items() const { return items_; }

    // Gives every level its access keys, then makes the native items.
    void AssignAccessKeys();

private:
    friend class TMenuItem;
    std::vector<TMenuItem*> items_;
};

// For the captions of one menu level in menu order: the byte offset within
// each caption of its access key, or -1 when it gets none. Each item takes
// the first character that, in upper case, is a digit 0-9 or a letter A-Z
// not taken yet by an earlier item of the level.
std::vector<int> MenuAccessKeys(const std::vector<std::string>& captions);

// The caption as native menus take it: "&" before the access key, every
// "&" of the caption itself doubled so that it shows as it stands.
std::string CaptionWithAccessKey(std::string_view caption, int accessKey);
