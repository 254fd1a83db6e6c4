#pragma once

#include "platform/core/Component.h"

#include <string>
#include <vector>

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* owner) : TComponent(owner) {}

    std::string Caption;
    TNotifyEvent OnClick;
    void Click();

    std::string ClassName() const override { return "TMenuItem"; }
};

// A pop-up menu of items, opened modally at a screen point.
class TPopupMenu : public TComponent {
public:
    explicit TPopupMenu(TComponent* owner) : TComponent(owner) {}

    void Add(TMenuItem* item) { items_.push_back(item); }
    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int index) const { return items_.at(static_cast<std::size_t>(index)); }
    // Opens the menu with its top-left corner at the screen point and, once the user has chosen an
    // entry, runs that entry's OnClick; dismissing the menu runs nothing.
    void Popup(int x, int y);

    std::string ClassName() const override { return "TPopupMenu"; }

private:
    std::vector<TMenuItem*> items_;
};
