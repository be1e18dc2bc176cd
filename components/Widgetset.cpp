/*
 * Holds the program's one widgetset in a function-local static; SetWidgetset must run before
 * Widgetset() is called, while HasWidgetset may be asked earlier.
 */
#include "components/Widgetset.h"

#include <cassert>

namespace {

std::unique_ptr<TWidgetset>& Current()
{
    static std::unique_ptr<TWidgetset> widgetset;
    return widgetset;
}

}  // namespace

TWidgetset& Widgetset()
{
    assert(Current() && "no widgetset chosen");
    return *Current();
}

bool HasWidgetset()
{
    return Current() != nullptr;
}

void SetWidgetset(std::unique_ptr<TWidgetset> widgetset)
{
    Current() = std::move(widgetset);
}
