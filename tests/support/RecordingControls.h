#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ListView.h"

#include <string>
#include <utility>
#include <vector>

// Controls that write down what happens to them, alike over every backend, so that the shared rules
// and each backend's tests compare the same records.

// A picture on the form that records its pointer events: "enter NAME", "leave NAME", "click NAME" and
// "down NAME BUTTON[ double] at X,Y".
inline TImage* AddRecordingImage(TForm& form, const std::string& name, const TRect& bounds,
                                 std::vector<std::string>& events) {
    auto* image = new TImage(&form);
    image->SetName(name);
    image->SetBounds(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
    image->SetParent(&form);
    image->OnMouseEnter = [&events, name](TPersistent*) { events.push_back("enter " + name); };
    image->OnMouseLeave = [&events, name](TPersistent*) { events.push_back("leave " + name); };
    image->OnClick = [&events, name](TPersistent*) { events.push_back("click " + name); };
    image->OnMouseDown = [&events, name](TPersistent*, TMouseButton button, TShiftState shift, int x, int y) {
        events.push_back("down " + name + " " + std::to_string(button) + (shift & ssDouble ? " double" : "") +
                         " at " + std::to_string(x) + "," + std::to_string(y));
    };
    return image;
}

// A list of the lap list's shape (a number and a time column) that records each selection notice as
// the row's caption and whether it was selected.
inline TListView* AddRecordingList(TForm& form, std::vector<std::pair<std::string, bool>>& notices) {
    auto* list = new TListView(&form);
    list->SetBounds(10, 10, 200, 145);
    list->AddColumn("#", 22);
    list->AddColumn("Czas", 80);
    list->SetParent(&form);
    list->OnSelectItem = [&notices](TPersistent*, TListItem* item, bool selected) {
        notices.emplace_back(item->Caption(), selected);
    };
    return list;
}
