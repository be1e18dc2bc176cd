#include "components/Forms.h"

#include <algorithm>

#include "components/Menus.h"

// ---- TForm ------------------------------------------------------------

TForm::TForm(const TFormDescription& description)
    : TWinControl(TControlKind::Form, nullptr, description.Name, nullptr, false),
      description_(description)
{
    if (Application)
        Application->RegisterForm(this);
    ReadDescription();
}

TForm::~TForm()
{
    // The controls go before the window that holds them.
    DestroyComponents();
    if (Application)
        Application->UnregisterForm(this);
}

bool TForm::IsMainForm() const
{
    return Application && Application->MainForm() == this;
}

bool TForm::Visible() const
{
    return HandleAllocated() && Widgetset().IsVisible(*this);
}

void TForm::Show(TWindowState state)
{
    Widgetset().ShowForm(*this, state);
}

void TForm::Hide()
{
    Widgetset().HideForm(*this);
}

void TForm::Close()
{
    // The widgetset closes the window the way the user's close command
    // does, and that comes back as CloseRequested.
    Widgetset().CloseForm(*this);
}

void TForm::CloseRequested()
{
    // Nothing is asked: the close always goes ahead.
    if (IsMainForm()) {
        Application->Terminate();
        return;
    }
    const bool wasActive = Widgetset().IsActive(*this);
    Widgetset().HideForm(*this);
    TForm* main = Application ? Application->MainForm() : nullptr;
    if (wasActive && main && main->Visible())
        Widgetset().ActivateForm(*main);
}

void TForm::Activated(bool focusGiven)
{
    if (Application)
        Application->FormActivated(this);
    // The focus comes back to the control that last had it (the first of
    // the cycle, before any had). A minimised window takes no focus: it
    // gets it when restored, which activates it again.
    if (!focusGiven && activeControl_ && Widgetset().WindowState(*this) != TWindowState::wsMinimized)
        Widgetset().SetFocus(*activeControl_, TFocusCause::WindowActivated);
}

void TForm::WindowStateChanged(bool wasMinimized, bool isMinimized)
{
    if (IsMainForm()) {
        // One taskbar entry for the whole program: the other forms go and
        // come back with the main form.
        if (wasMinimized != isMinimized)
            Application->MainFormMinimized(isMinimized);
        return;
    }
    if (!isMinimized)
        return;
    // Without a taskbar entry of its own, a form minimised alone would be
    // lost: the whole program is minimised instead, and this form comes
    // back with the main form.
    Widgetset().QueueCall([this] {
        TForm* main = Application ? Application->MainForm() : nullptr;
        if (!main || Widgetset().WindowState(*this) != TWindowState::wsMinimized)
            return;
        // Hidden while still minimised, and made normal again only when it
        // comes back: made normal first, it would be shown again, and a
        // window manager that handles that after the hide would leave it
        // on the screen.
        Application->HideWithMainForm(this);
        Widgetset().SetWindowState(*main, TWindowState::wsMinimized);
    });
}

std::vector<TWinControl*> TForm::TabCycle() const
{
    std::vector<TWinControl*> cycle;
    TabOrderList(cycle);
    return cycle;
}

TWinControl* TForm::FindNextControl(const TWinControl* current, bool forward) const
{
    const std::vector<TWinControl*> cycle = TabCycle();
    if (cycle.empty())
        return nullptr;
    const auto at = std::find(cycle.begin(), cycle.end(), current);
    if (at == cycle.end())
        return forward ? cycle.front() : cycle.back();
    const std::size_t i = static_cast<std::size_t>(at - cycle.begin());
    return cycle[forward ? (i + 1) % cycle.size() : (i + cycle.size() - 1) % cycle.size()];
}

TSize TForm::ControlsExtent() const
{
    TSize extent;
    for (const TControl* control : Controls()) {
        extent.Width = std::max(extent.Width, control->BoundsRect().Right());
        extent.Height = std::max(extent.Height, control->BoundsRect().Bottom());
    }
    return extent;
}

TSize TForm::ScrollExtent() const
{
    const TSize extent = ControlsExtent();
    return {std::max(extent.Width, clientWidth_), std::max(extent.Height, clientHeight_)};
}

TSize TForm::ClientSizeToShow(TSize designFrame) const
{
    if (outerWidth_ <= 0)
        return {clientWidth_, clientHeight_};
    const TSize extent = ScrollExtent();
    return {std::max(scale_.Scale(outerWidth_ - designFrame.Width), extent.Width),
            std::max(scale_.Scale(outerHeight_ - designFrame.Height), extent.Height)};
}

TNotifyEvent TForm::FindMethod(std::string_view)
{
    return {};
}

namespace {

void BindMenu(TForm& form, const std::vector<TMenuItemDescription>& items,
              const std::function<TNotifyEvent(std::string_view)>& find)
{
    for (const TMenuItemDescription& item : items) {
        if (item.OnClick)
            if (auto* component = dynamic_cast<TControl*>(form.FindComponent(item.Name)))
                component->OnClick = find(item.OnClick);
        BindMenu(form, item.Items, find);
    }
}

}  // namespace

void TForm::BindEvents()
{
    const auto find = [this](std::string_view name) { return FindMethod(name); };
    for (const TControlDescription& control : description_.Controls)
        if (control.Look.OnClick)
            if (auto* component = dynamic_cast<TControl*>(FindComponent(control.Name)))
                component->OnClick = find(control.Look.OnClick);
    BindMenu(*this, description_.Menu, find);
}
