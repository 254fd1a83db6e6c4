#include "platform/ui/Application.h"

#include <gtest/gtest.h>

namespace {

// The window tests run under the title that the program gives its application object.
class ProgramTitle : public testing::Environment {
public:
    void SetUp() override { Application->SetTitle("Tikmer"); }
};

[[maybe_unused]] testing::Environment* const programTitle =
    testing::AddGlobalTestEnvironment(new ProgramTitle);

} // namespace
