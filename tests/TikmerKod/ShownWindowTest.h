#pragma once

#include "TikmerKod/TikmerKod.h"
#include "platform/ui/Application.h"
#include "platform/ui/Timer.h"
#include "platform/ui/qt/FormWindow.h"

#include <QTest>
#include <gtest/gtest.h>

// The main window, created as the program creates it, shown, and deleted after each test. With a still
// hand the hand's timer is off, so that no redraw of the dial comes between a test's steps.
class ShownWindowTest : public testing::Test {
protected:
    enum class Hand { Turning, Still };

    explicit ShownWindowTest(Hand hand = Hand::Turning) : hand_(hand) {}

    void SetUp() override {
        BeforeCreate();
        Application->CreateForm(TikmerOkno);
        window = TikmerOkno;
        if (hand_ == Hand::Still)
            window->anim->SetEnabled(false);
        window->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(QtWindowOf(*window).Widget()));
    }

    void TearDown() override {
        delete window;
        TikmerOkno = nullptr;
        AfterDestroy();
    }

    // The program state that a test sets up before the window exists, and takes back after it.
    virtual void BeforeCreate() {}
    virtual void AfterDestroy() {}

    TTikmerOkno* window = nullptr;

private:
    Hand hand_;
};
