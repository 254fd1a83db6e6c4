/*
 * Stands in for the application's system: Create makes the fake one and remembers it, so tests
 * reach the latest through Current, and the error boxes it keeps are handed out by TakeErrors.
 */
#include "tests/support/fake/FakeApplicationSystem.h"

#include "tests/support/ExpectedErrorBox.h"

#include <stdexcept>
#include <utility>

namespace {

TFakeApplicationSystem* current = nullptr;

} // namespace

std::unique_ptr<TApplicationSystem> TApplicationSystem::Create() {
    auto system = std::make_unique<TFakeApplicationSystem>();
    current = system.get();
    return system;
}

TFakeApplicationSystem& TFakeApplicationSystem::Current() {
    if (current == nullptr)
        throw std::logic_error("no application object has been made");
    return *current;
}

// Only the latest one clears the pointer, so freeing an older system leaves a newer one reachable.
TFakeApplicationSystem::~TFakeApplicationSystem() {
    if (current == this)
        current = nullptr;
}

void TFakeApplicationSystem::ShowError(const std::string&, const std::string& message) {
    if (TExpectedErrorBox::Shown(message))
        errors_.push_back(message);
}

std::vector<std::string> TFakeApplicationSystem::TakeErrors() {
    return std::exchange(errors_, {});
}
