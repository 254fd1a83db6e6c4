#pragma once

#include <gtest/gtest.h>

#include <memory>

class TApplication;

// The one application object of a test program, initialised before the first test and freed after
// the last, so that CallHandler shows a handler's exception in the application's error box as the
// program does.
class TApplicationEnvironment : public testing::Environment {
public:
    TApplicationEnvironment();
    ~TApplicationEnvironment() override;

    void SetUp() override;
    void TearDown() override;

private:
    std::unique_ptr<TApplication> application_;
};
