#pragma once

#include "platform/ui/ApplicationSystem.h"

#include <functional>
#include <string>
#include <vector>

// The application's system without a window system: it records the error boxes that a test expects
// instead of showing them (any other fails the test), and its loop returns at once.
class TFakeApplicationSystem : public TApplicationSystem {
public:
    ~TFakeApplicationSystem() override;

    void Initialize(const std::string&, const std::string&, TWindowSystem) override { initialized_ = true; }
    void SetTitle(const std::string&) override {}
    void SetIcon(const std::string&) override {}
    void SetDesktopFileName(const std::string&) override {}
    int RunLoop() override { return 0; }
    void Quit() override { ++quits_; }
    bool CanShowMessages() const override { return initialized_; }
    void ShowError(const std::string& title, const std::string& message) override;
    // Questions get no answer but the one that changes nothing; notices are recorded with the errors.
    bool Ask(const std::string&, const std::string& question, const std::string&,
             const std::string&) override {
        errors_.push_back("question: " + question);
        return false;
    }
    void OnSessionEnd(std::function<void()>) override {}
    void ShowNotice(const std::string&, const std::string& message) override {
        errors_.push_back("notice: " + message);
    }

    // The messages of the error boxes asked for, oldest first; taking them empties the list.
    std::vector<std::string> TakeErrors();
    int Quits() const { return quits_; }

    // The system of the application object made last.
    static TFakeApplicationSystem& Current();

private:
    bool initialized_ = false;
    int quits_ = 0;
    std::vector<std::string> errors_;
};
