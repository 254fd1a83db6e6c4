/*
 * Registers one TApplicationEnvironment with gtest during static initialisation, so that a single
 * application object lives from before the first test until after the last.
 */
#include "tests/platform/ui/win32/ApplicationEnvironment.h"

#include "platform/ui/Application.h"

namespace {

[[maybe_unused]] testing::Environment* const Registered =
    testing::AddGlobalTestEnvironment(new TApplicationEnvironment);

} // namespace

// Defined here, where TApplication is complete, as the unique_ptr member needs.
TApplicationEnvironment::TApplicationEnvironment() = default;

TApplicationEnvironment::~TApplicationEnvironment() = default;

void TApplicationEnvironment::SetUp() {
    application_ = std::make_unique<TApplication>();
    Application->Initialize();
}

void TApplicationEnvironment::TearDown() {
    application_.reset();
}
