#pragma once

#include "platform/core/Persistent.h"

#include <string>
#include <vector>

// A component has an owner that frees it, a name, and a loading state that is set while its values
// are read from a stream.
class TComponent : public TPersistent {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return owner_; }
    const std::string& Name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    virtual std::string ClassName() const { return "TComponent"; }

    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int index) const { return components_.at(static_cast<std::size_t>(index)); }

    bool Loading() const { return loading_; }
    void BeginLoading() { loading_ = true; }
    // Runs when the whole description has been read: leaves the loading state.
    virtual void Loaded() { loading_ = false; }

private:
    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);

    TComponent* owner_ = nullptr;
    std::string name_;
    std::vector<TComponent*> components_;
    bool loading_ = false;
    bool destroying_ = false;
};
