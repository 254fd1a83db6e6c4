/*
 * Ties components to their owners. Constructing with an owner appends the new component to the
 * owner's list, and destroying an owner frees every owned component, newest first.
 */
#include "platform/core/Component.h"

#include "platform/core/Exception.h"
#include "platform/core/Reader.h"
#include "platform/core/Writer.h"

#include <algorithm>

void TPersistent::DefineProperties(TFiler&) {}

void TPersistent::WriteProperties(TWriter&) {}

void TPersistent::ReadProperty(const std::string& name, TReader&) {
    throw EReadError("Error reading: property " + name + " does not exist");
}

TComponent::TComponent(TComponent* owner) : owner_(owner) {
    if (owner_ != nullptr)
        owner_->InsertComponent(this);
}

TComponent::~TComponent() {
    // While this is set, RemoveComponent leaves the list alone, so nothing else changes it while
    // the loop below empties it.
    destroying_ = true;
    // Owned components go in the reverse order of their creation.
    while (!components_.empty()) {
        TComponent* last = components_.back();
        components_.pop_back();
        // With its owner cleared, the child's destructor makes no call back into this owner.
        last->owner_ = nullptr;
        delete last;
    }
    if (owner_ != nullptr)
        owner_->RemoveComponent(this);
}

void TComponent::InsertComponent(TComponent* component) {
    components_.push_back(component);
}

void TComponent::RemoveComponent(TComponent* component) {
    if (destroying_)
        return;
    components_.erase(std::remove(components_.begin(), components_.end(), component), components_.end());
}
