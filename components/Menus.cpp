/*
 * Gives each menu level its own set of access keys and makes the native items only afterwards.
 * Items add themselves to their parent's list when constructed, so construction order is menu
 * order. Once the whole tree stands, AssignAccessKeys walks it level by level, stores the marked
 * captions and then creates the handles.
 */
#include "components/Menus.h"

#include <set>

#include "components/Utf8.h"

namespace {

// The character in upper case where that is a digit or a letter A-Z, else
// 0: the dotless i and the long s are the only other letters whose capital
// is one of them.
char AccessKeyCharacter(char32_t c)
{
    if ((c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z'))
        return static_cast<char>(c);
    if (c >= U'a' && c <= U'z')
        return static_cast<char>(c - U'a' + U'A');
    if (c == U'\u0131')
        return 'I';
    if (c == U'\u017F')
        return 'S';
    return 0;
}

}  // namespace

std::vector<int> MenuAccessKeys(const std::vector<std::string>& captions)
{
    std::vector<int> keys;
    keys.reserve(captions.size());
    std::set<char> taken;
    for (const std::string& caption : captions) {
        int key = -1;
        int index = 0;
        // Counts characters, not bytes: in "Über" the Ü gives no key and the b is taken at index
        // 1, though it starts at byte 2.
        for (std::size_t at = 0; at < caption.size(); at += Utf8CharLength(caption, at), ++index) {
            const char upper = AccessKeyCharacter(Utf8CodePoint(caption, at));
            // insert both tests and claims the letter, so after "File" has taken F, "Format" gets
            // its o, index 1. Zero is sifted out first and never enters the set.
            if (upper && taken.insert(upper).second) {
                key = index;
                break;
            }
        }
        keys.push_back(key);
    }
    return keys;
}

std::string CaptionWithAccessKey(std::string_view caption, int accessKey)
{
    std::string marked;
    marked.reserve(caption.size() + 2);
    int index = 0;
    for (std::size_t at = 0; at < caption.size(); ++index) {
        const std::size_t length = Utf8CharLength(caption, at);
        // A key of -1 matches no index, so nothing is marked. The marker goes before any doubling:
        // "R&D" with key 0 becomes "&R&&D".
        if (index == accessKey)
            marked += '&';
        if (caption[at] == '&')
            marked += '&';
        marked.append(caption.substr(at, length));
        at += length;
    }
    return marked;
}

TMenuItem::TMenuItem(TComponent* owner, std::string name, TControl* parentMenu, std::string caption)
    : TControl(TControlKind::MenuItem, owner, std::move(name), nullptr), parentMenu_(parentMenu)
{
    SetCaption(std::move(caption));
    if (auto* bar = dynamic_cast<TMainMenu*>(parentMenu))
        bar->items_.push_back(this);
    else if (auto* item = dynamic_cast<TMenuItem*>(parentMenu))
        item->items_.push_back(this);
}

TMainMenu::TMainMenu(TComponent* owner, std::string name, TWinControl* form)
    : TControl(TControlKind::MainMenu, owner, std::move(name), form)
{
    CreateHandle();
}

namespace {

// One level at a time: the level's keys, then each item's native control
// and the level below it, in menu order.
void MarkLevel(const std::vector<TMenuItem*>& level, std::vector<TMenuItem*>& inOrder)
{
    std::vector<std::string> captions;
    for (const TMenuItem* item : level)
        captions.push_back(item->Caption());
    const std::vector<int> keys = MenuAccessKeys(captions);
    for (std::size_t i = 0; i < level.size(); ++i) {
        // The parent is listed before the call for its children, so its native item is made before
        // theirs.
        inOrder.push_back(level[i]);
        level[i]->SetShownCaption(CaptionWithAccessKey(captions[i], keys[i]));
        MarkLevel(level[i]->Items(), inOrder);
    }
}

}  // namespace

void TMainMenu::AssignAccessKeys()
{
    std::vector<TMenuItem*> inOrder;
    // Every caption is marked before the first handle is made.
    MarkLevel(items_, inOrder);
    for (TMenuItem* item : inOrder)
        item->CreateMenuHandle();
}

void TMenuItem::CreateMenuHandle()
{
    CreateHandle();
}
